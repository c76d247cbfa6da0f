// Building copies of templates: the whole tree is created inside one creation batch, fields and references are
// set, then Awake/OnEnable run for every component in tree order. The copy keeps the template's root name.
#pragma once

#include "platform/assets/template.h"
#include "platform/engine/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace Engine {

// The root of the copy, or nullptr when the template is null (logged). With a parent the root keeps its stored
// local placement under it; with a position and rotation those become the root's world placement.
GameObject* InstantiateTemplate(const Template* source, Transform* parent);
GameObject* InstantiateTemplate(const Template* source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent = nullptr);

namespace Detail {
template <class T>
T* RootOf(GameObject* root) {
  if (root == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) return root;
  else return root->GetComponent<T>();
}
}  // namespace Detail

// Engine::Instantiate(levelTemplate) -> the copy's Level; call it qualified inside components (Object::Instantiate
// copies live objects).
template <class T>
T* Instantiate(const TemplateRef<T>& source, Transform* parent = nullptr) {
  return Detail::RootOf<T>(InstantiateTemplate(source.Get(), parent));
}
template <class T>
T* Instantiate(const TemplateRef<T>& source, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
  return Detail::RootOf<T>(InstantiateTemplate(source.Get(), position, rotation, parent));
}

namespace Detail {
// Builds nodes of a compiled tree under `parent` (from `first`, which for a scene is each root in turn).
// `objects` receives the object of every node; used by scenes too.
void BuildTree(const TemplateDef& def, const std::vector<int>& roots, Transform* parent,
               std::vector<GameObject*>& objects);
}  // namespace Detail

}  // namespace Engine
