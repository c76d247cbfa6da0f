// Instantiate: deep copy of a GameObject tree through the per-type clone hooks, references remapped to the copy.
#include "platform/engine/instantiate.h"

#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "platform/engine/internal/world.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {

// Copies a GameObject tree by building it first and filling in fields afterwards. CheckHooks walks
// the original and throws if a component type lacks a create hook, so nothing has been built when
// it fails. CopyTree then makes the objects and blank components, recording originals and copies
// in the InstantiateMap and the pair list. Only after that do the copy hooks run, so a reference
// to something later in the tree already finds its copy. Building and field copying share one
// CreationBatch.
std::unordered_map<std::type_index, ComponentCloneHook>& Hooks() {
  static std::unordered_map<std::type_index, ComponentCloneHook> hooks;
  return hooks;
}

// typeid matches the exact class, so a subclass of Transform still needs a create hook.
bool IsPlainTransform(const Component& component) { return typeid(component) == typeid(Transform); }

void CheckHooks(const GameObject& original) {
  for (Component* component : original.AllComponents()) {
    if (component->IsDestroyed() || IsPlainTransform(*component)) continue;
    const ComponentCloneHook* hook = ComponentCloning::Find(typeid(*component));
    if (hook == nullptr || !hook->create) {
      throw System::InvalidOperationException(std::string("Cannot instantiate '") + original.name() +
                                              "': no clone hook for component type " + typeid(*component).name() +
                                              ".");
    }
  }
  for (Transform* child : original.transform()->children()) {
    if (!child->gameObject()->IsDestroyed()) CheckHooks(*child->gameObject());
  }
}

struct CopyPair {
  const Component* original;
  Component* copy;
};

// Recurses depth-first and appends to pairs as it goes, so a parent's components come before its
// children's when Instantiate runs the copy hooks.
GameObject* CopyTree(const GameObject& original, Transform* parent, InstantiateMap& map,
                     std::vector<CopyPair>& pairs) {
  GameObject* copy = GameObject::Create(original.name(), parent);
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  copy->SetHideFlags(original.hideFlags());
  map.Add(&original, copy);
  for (Component* component : original.AllComponents()) {
    if (component->IsDestroyed()) continue;
    Component* made;
    if (IsPlainTransform(*component)) {
      made = copy->transform();
    } else {
      // Find's result is used unchecked because CheckHooks has already passed over the same
      // components.
      made = copy->AddComponent(ComponentCloning::Find(typeid(*component))->create());
    }
    if (auto* originalTransform = dynamic_cast<const Transform*>(component)) {
      ObjectAccess::CopyLocal(*static_cast<Transform*>(made), *originalTransform);
    }
    if (auto* behaviour = dynamic_cast<const Behaviour*>(component)) {
      static_cast<Behaviour*>(made)->SetEnabled(behaviour->enabled());
    }
    map.Add(component, made);
    pairs.push_back({component, made});
  }
  for (Transform* child : original.transform()->children()) {
    if (!child->gameObject()->IsDestroyed()) CopyTree(*child->gameObject(), copy->transform(), map, pairs);
  }
  copy->SetActive(original.activeSelf());
  return copy;
}

}  // namespace

Object* InstantiateMap::Remap(Object* original) const {
  auto it = map_.find(original);
  return it != map_.end() ? it->second : original;
}

void ComponentCloning::Register(std::type_index type, ComponentCloneHook hook) { Hooks()[type] = std::move(hook); }

const ComponentCloneHook* ComponentCloning::Find(std::type_index type) {
  auto it = Hooks().find(type);
  // The address of an unordered_map element survives rehashing, so registering further types
  // leaves the returned pointer valid.
  return it != Hooks().end() ? &it->second : nullptr;
}

namespace Detail {

GameObject* InstantiateComponentOwner(const Component& original, Transform* parent, bool worldSpace,
                                      Component** copyOfOriginal) {
  GameObject* copy = Object::Instantiate(*original.gameObject(), parent, worldSpace);
  if (copyOfOriginal != nullptr) {
    // The matching component sits at the same place in the copy's list.
    const auto& originals = original.gameObject()->AllComponents();
    // Destroyed components were not copied, so they are not counted. With Transform, a destroyed X
    // and Y in the list, looking up Y gives index 1, and the copy holds Transform, Y.
    std::size_t index = 0;
    for (Component* component : originals) {
      if (component == &original) break;
      if (!component->IsDestroyed()) ++index;
    }
    const auto& copies = copy->AllComponents();
    *copyOfOriginal = index < copies.size() ? copies[index] : nullptr;
  }
  return copy;
}

}  // namespace Detail

GameObject* Object::Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace) {
  if (original.IsDestroyed()) Detail::ThrowMissingReference("destroyed GameObject");
  if (parent != nullptr && parent->gameObject()->IsDestroyed()) Detail::ThrowMissingReference("destroyed parent");
  CheckHooks(original);
  InstantiateMap map;
  std::vector<CopyPair> pairs;
  GameObject* copy;
  {
    CreationBatch batch;
    copy = CopyTree(original, parent, map, pairs);
    const Transform* from = original.transform();
    Transform* to = copy->transform();
    if (parent == nullptr || instantiateInWorldSpace) {
      to->SetPositionAndRotation(from->position(), from->rotation());
      // Without a parent, local scale is world scale: an original scaled 2 under a parent scaled 3
      // gives a copy scaled 6.
      if (parent == nullptr) to->SetLocalScale(from->lossyScale());
    } else {
      // CopyLocal wrote the local fields directly, without MarkChanged, and this branch calls no
      // setter on the root that could report the change.
      ObjectAccess::MarkChanged(*to);
    }
    for (const CopyPair& pair : pairs) {
      const ComponentCloneHook* hook = ComponentCloning::Find(typeid(*pair.original));
      // A plain Transform may have no hook, and a hook may omit copy; such components keep what
      // CopyTree gave them.
      if (hook != nullptr && hook->copy) {
        FrameLoop::Guard([&] { hook->copy(*pair.original, *pair.copy, map); });
      }
    }
  }  // Awake and OnEnable of the copy run here, after every field is in place.
  return copy;
}

}  // namespace Engine
