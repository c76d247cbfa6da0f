// Template instantiation: objects first, then components, then fields (references can point anywhere in the
// tree), all inside one creation batch so no engine call sees a half-built copy.
#include "platform/assets/template_instantiate.h"

#include "platform/log/debug.h"

namespace Engine {
namespace {

// Hands each reference read the object of the node the compiler recorded for it, in read order.
class BuildContext : public ReadContext {
public:
  // Keeps references to both vectors, so they must outlive it. It serves a single field value, as
  // its position in the refs starts at 0.
  BuildContext(const std::vector<int>& refs, const std::vector<GameObject*>& objects)
      : refs_(refs), objects_(objects) {}

  // The path is used only in messages; it is not walked again. The object can be null when the
  // recorded node lies outside the roots being built.
  GameObject* ResolveObject(const JsonReader& at, const std::string& path) override {
    if (next_ >= refs_.size()) at.Fail("reference '" + path + "' was not resolved");
    int node = refs_[next_++];
    GameObject* object = node >= 0 && node < static_cast<int>(objects_.size()) ? objects_[node] : nullptr;
    if (object == nullptr) at.Fail("no object at path '" + path + "'");
    return object;
  }

private:
  const std::vector<int>& refs_;
  const std::vector<GameObject*>& objects_;
  std::size_t next_ = 0;
};

Vector3 ToVector(const std::array<float, 3>& v) { return Vector3(v[0], v[1], v[2]); }

}  // namespace

namespace Detail {

// Creates objects and components in a first pass and reads fields in a second. `objects` is
// indexed like def.nodes, with null for nodes not built. Each root must be a valid node index. No
// creation batch is opened here, so the caller must hold one.
void BuildTree(const TemplateDef& def, const std::vector<int>& roots, Transform* parent,
               std::vector<GameObject*>& objects) {
  objects.assign(def.nodes.size(), nullptr);
  std::vector<std::pair<const ComponentDef*, Component*>> components;
  // Pre-order lets one pass create parents before children; only nodes under the requested roots are built.
  std::vector<bool> wanted(def.nodes.size(), false);
  for (int root : roots) wanted[root] = true;
  for (std::size_t i = 0; i < def.nodes.size(); ++i) {
    const NodeDef& node = def.nodes[i];
    // A node is built if it was requested or its parent is built. With roots {2}, a node 3 under 2
    // is marked in turn, while a node 1 under 0 is skipped.
    if (!wanted[i]) {
      if (node.parent < 0 || !wanted[node.parent]) continue;
      wanted[i] = true;
    }
    // A requested node whose own parent is not built counts as a root and goes under `parent`.
    // This is how the children of a scene's placeholder can be built without it.
    bool isRoot = node.parent < 0 || objects[node.parent] == nullptr;
    Transform* under = isRoot ? parent : objects[node.parent]->transform();
    GameObject* object = GameObject::Create(node.name, under);
    objects[i] = object;
    object->SetTag(node.tag);
    object->SetLayer(node.layer);
    object->SetActive(node.active);
    Transform* t = object->transform();
    t->SetLocalPosition(ToVector(node.transform.position));
    t->SetLocalEulerAngles(ToVector(node.transform.rotation));
    t->SetLocalScale(ToVector(node.transform.scale));
    for (const ComponentDef& component : node.components) {
      components.emplace_back(&component, component.type->addTo(*object));
    }
  }
  // Starts only once the whole tree exists, so a reference can point forward to a later object.
  // Inside this loop `def` is the component's definition, not the tree.
  for (auto& [def, component] : components) {
    void* self = def->type->componentSelf(component);
    for (const FieldValueDef& value : def->fields) {
      // The guard is around one value: an AssetError is logged and the remaining fields and
      // components are still filled in.
      try {
        BuildContext ctx(value.refs, objects);
        value.field->read(self, JsonReader(value.value, value.file, value.path), ctx);
      } catch (const AssetError& error) {
        Debug::LogError(error.Message());
      }
    }
  }
}

}  // namespace Detail

namespace {

// Opens no batch itself, leaving each caller to decide what else belongs in it. Node 0 is
// requested, so objects[0] is the new root.
GameObject* Build(const Template* source, Transform* parent) {
  if (source == nullptr || !source->IsReady()) {
    Debug::LogError(source == nullptr ? "Instantiate: the template is null"
                                      : "Instantiate: the template '" + source->Path() + "' is not loaded");
    return nullptr;
  }
  std::vector<GameObject*> objects;
  Detail::BuildTree(*source->Def(), {0}, parent, objects);
  return objects[0];
}

}  // namespace

GameObject* InstantiateTemplate(const Template* source, Transform* parent) {
  // Lives until the function returns, so the batch ends after the fields are set.
  CreationBatch batch;
  return Build(source, parent);
}

GameObject* InstantiateTemplate(const Template* source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  CreationBatch batch;
  GameObject* root = Build(source, parent);
  // Runs inside the batch, replacing the stored position and rotation before it ends. The stored
  // scale stays.
  if (root != nullptr) root->transform()->SetPositionAndRotation(position, rotation);
  return root;
}

}  // namespace Engine
