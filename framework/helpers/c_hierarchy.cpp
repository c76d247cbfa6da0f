// The components, hierarchy and UI layout section of Zelvane::C.
#include "framework/helpers/c.h"

#include <deque>

#include "platform/assets/scene_manager.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/engine/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace Zelvane {

using Engine::Rect;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RectTransform;

namespace {

// Returns its argument so the null check can sit in front of a call, as in
// Require(transform)->SetPosition(Change(transform->position(), ...)). The object expression is
// evaluated before the arguments, so a null transform throws before the argument list reads
// through it. Keep Require at the front of such chains.
Transform* Require(Transform* transform) {
  if (transform == nullptr) throw System::ArgumentNullException("transform");
  return transform;
}
// Serves both the const and the writable rect transform.
template <class AnyRectTransform>
AnyRectTransform* RequireRect(AnyRectTransform* target) {
  if (target == nullptr) throw System::ArgumentNullException("target");
  return target;
}

// A negative index means that no layer has the name. It becomes an exception here, so the callers
// below can pass the result on as a valid layer index.
int LayerOfName(const std::string& layerName) {
  const int layer = Engine::LayerMask::NameToLayer(layerName);
  if (layer < 0) throw System::ArgumentException("No layer is named '" + layerName + "'.", "layerName");
  return layer;
}

// Drops the depth and keeps screen x and y. Without a camera the point passes through unchanged,
// which is what ToScreenRect relies on for overlay canvases.
Vector2 WorldToScreenPoint(const Engine::Camera* camera, const Vector3& point) {
  if (camera == nullptr) return {point.x, point.y};
  const Vector3 screen = camera->WorldToScreenPoint(point);
  return {screen.x, screen.y};
}

}  // namespace

// ---- Components ----------------------------------------------------------------------------------------------

Engine::UI::Button* C::AddBlankButtonComponent(Engine::GameObject* gameObject) {
  return AddBlankComponent<Engine::UI::Button>(
      gameObject, [](Engine::UI::Button* button) { button->SetTransition(Engine::UI::Transition::None); });
}

Engine::GameObject* C::Instantiate(const Engine::GameObject& original, Transform* parent) {
  return Engine::Object::Instantiate(original, parent);
}

// Null has three causes: a null component, one that is no longer alive, and one whose transform is
// not a RectTransform. The liveness test comes first because transform() must not be called on a
// dead object.
RectTransform* C::rectTransform(const Engine::Component* component) {
  if (!Engine::Object::IsAlive(component)) return nullptr;
  return dynamic_cast<RectTransform*>(component->transform());
}
RectTransform* C::rectTransform(const Engine::GameObject* gameObject) {
  if (!Engine::Object::IsAlive(gameObject)) return nullptr;
  return dynamic_cast<RectTransform*>(gameObject->transform());
}

// Only the active scene is asked, so root objects of other loaded scenes are absent. Each root is
// held through a Ref, not a bare pointer.
std::vector<Engine::Ref<Engine::GameObject>> C::ActiveSceneRoots() {
  std::vector<Engine::Ref<Engine::GameObject>> roots;
  for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) roots.emplace_back(root);
  return roots;
}

// ---- Event triggers --------------------------------------------------------------------------------------------

void C::AddListener(Engine::UI::EventTrigger* trigger, Engine::UI::EventTriggerType eventType,
                    const TriggerCallback& callback) {
  if (trigger == nullptr) throw System::ArgumentNullException("trigger");
  // The first entry of the event type takes the listener, and a new entry is made only when there
  // is none. Repeated calls for one type therefore share a single entry, the same one
  // RemoveListener will look in.
  for (auto& entry : trigger->triggers()) {
    if (entry.eventID == eventType) {
      entry.callback.AddListener(callback);
      return;
    }
  }
  Engine::UI::EventTrigger::Entry entry;
  entry.eventID = eventType;
  entry.callback.AddListener(callback);
  trigger->triggers().push_back(std::move(entry));
}

void C::RemoveListener(Engine::UI::EventTrigger* trigger, Engine::UI::EventTriggerType eventType,
                       const TriggerCallback& callback) {
  if (trigger == nullptr) throw System::ArgumentNullException("trigger");
  for (auto& entry : trigger->triggers()) {
    if (entry.eventID == eventType) {
      // Only the callback is taken out. The entry stays in the trigger's list even when it has no
      // listeners left, and a later AddListener reuses it. With no entry of this type the call
      // does nothing.
      entry.callback.RemoveListener(callback);
      return;
    }
  }
}

// ---- Transforms with optional components ---------------------------------------------------------------------

Transform* C::SetPosition(Transform* transform, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
  Require(transform)->SetPosition(Change(transform->position(), x, y, z));
  return transform;
}
Transform* C::SetLocalPosition(Transform* transform, std::optional<float> x, std::optional<float> y,
                               std::optional<float> z) {
  Require(transform)->SetLocalPosition(Change(transform->localPosition(), x, y, z));
  return transform;
}
Transform* C::SetLocalScale(Transform* transform, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
  Require(transform)->SetLocalScale(Change(transform->localScale(), x, y, z));
  return transform;
}
Transform* C::SetEulerAngles(Transform* transform, std::optional<float> x, std::optional<float> y,
                             std::optional<float> z) {
  Require(transform)->SetEulerAngles(Change(transform->eulerAngles(), x, y, z));
  return transform;
}
Transform* C::SetLocalEulerAngles(Transform* transform, std::optional<float> x, std::optional<float> y,
                                  std::optional<float> z) {
  Require(transform)->SetLocalEulerAngles(Change(transform->localEulerAngles(), x, y, z));
  return transform;
}
// World scale cannot be written directly, so the local scale that produces it is worked out.
// Example: under a parent scaled by 2, a wanted x of 3 gives an inherited x of 2 and a local x of
// 1.5. The inherited scale must be non-zero on each axis, because it is the divisor.
Transform* C::SetLossyScale(Transform* transform, std::optional<float> x, std::optional<float> y,
                            std::optional<float> z) {
  // Must be read before the reset below, otherwise the current scale that Change starts from would
  // already be lost.
  const Vector3 wanted = Change(Require(transform)->lossyScale(), x, y, z);
  transform->SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
  // With the local scale at one, the lossy scale is exactly what the parents contribute.
  const Vector3 inherited = transform->lossyScale();
  transform->SetLocalScale(Vector3{wanted.x / inherited.x, wanted.y / inherited.y, wanted.z / inherited.z});
  return transform;
}

// This and the next three setters throw on a null target, unlike the layout helpers further down,
// which return silently.
RectTransform* C::SetAnchoredPosition(RectTransform* target, std::optional<float> x, std::optional<float> y) {
  RequireRect(target)->SetAnchoredPosition(Change(target->anchoredPosition(), x, y));
  return target;
}
RectTransform* C::SetSizeDelta(RectTransform* target, std::optional<float> x, std::optional<float> y) {
  RequireRect(target)->SetSizeDelta(Change(target->sizeDelta(), x, y));
  return target;
}
RectTransform* C::SetAnchorMin(RectTransform* target, std::optional<float> x, std::optional<float> y) {
  RequireRect(target)->SetAnchorMin(Change(target->anchorMin(), x, y));
  return target;
}
RectTransform* C::SetAnchorMax(RectTransform* target, std::optional<float> x, std::optional<float> y) {
  RequireRect(target)->SetAnchorMax(Change(target->anchorMax(), x, y));
  return target;
}

// ---- Hierarchy --------------------------------------------------------------------------------------------------

Transform* C::Reset(Transform* transform) {
  // All three values are local, so the transform ends up at its parent's origin with its parent's
  // orientation, not at the world origin.
  Require(transform)->SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
  transform->SetLocalPosition(Vector3{0.0f, 0.0f, 0.0f});
  transform->SetLocalEulerAngles(Vector3{0.0f, 0.0f, 0.0f});
  return transform;
}

void C::RemoveAllChildren(Transform* transform) {
  Require(transform);
  const bool playing = Engine::Application::isPlaying();
  // Copy first: an immediate destroy shrinks the child list under the loop.
  const std::vector<Transform*> children = transform->children();
  // Runs from the last child to the first. Only direct children are destroyed explicitly; their
  // own descendants go with them.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Engine::GameObject* child = (*it)->gameObject();
    // A child whose object is already gone is passed over, so it is not destroyed twice.
    if (!Engine::Object::IsAlive(child)) continue;
    if (playing) {
      Engine::Object::Destroy(child);
    } else {
      Engine::Object::DestroyImmediate(child);
    }
  }
}

// Tests the root first, then level by level, so the match nearest the root wins. Example: if the
// root's children are B and X, and B also has a child X, this returns the root's own X, while the
// depth-first search returns the one under B.
Transform* C::FindDeepChildBreadthFirst(Transform* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  std::deque<Transform*> queue{root};
  while (!queue.empty()) {
    Transform* at = queue.front();
    queue.pop_front();
    if (at->gameObject()->name() == name) return at;
    for (Transform* child : at->children()) queue.push_back(child);
  }
  return nullptr;
}

// The root's own name is not tested, unlike in the breadth-first search. Each child is compared
// before its subtree is entered, and a whole branch is finished before the next sibling is looked
// at.
Transform* C::FindDeepChildDepthFirst(Transform* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  for (Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* found = FindDeepChildDepthFirst(child, name)) return found;
  }
  return nullptr;
}

// The name is resolved once, before the recursion starts, so an unknown name throws while all
// layers are still unchanged.
void C::ChangeLayersRecursively(Transform* transform, const std::string& layerName) {
  ChangeLayersRecursively(transform, LayerOfName(layerName));
}

void C::ChangeLayersRecursively(Transform* transform, int layer) {
  // Layers run from 0 to 31, one for each bit of a 32-bit layer mask. The top-level call rejects a
  // bad index before any object is touched.
  if (layer < 0 || layer > 31) throw System::ArgumentOutOfRangeException("layer");
  Require(transform)->gameObject()->SetLayer(layer);
  for (Transform* child : transform->children()) ChangeLayersRecursively(child, layer);
}

// Parents come before their children. A limit of 0 visits only the root, 1 adds its children, and
// so on. A negative limit moves away from 0 as it is decremented, so it means the whole tree.
void C::TraverseHierarchy(Transform* root, const std::function<void(Transform*)>& action, int depthLimit) {
  if (root == nullptr) return;
  action(root);
  if (depthLimit == 0) return;
  // Copied after the action on the root, so children that the action adds or removes are taken
  // into account, while later changes to the list by the children's actions do not disturb this
  // loop.
  const std::vector<Transform*> children = root->children();
  for (Transform* child : children) TraverseHierarchy(child, action, depthLimit - 1);
}

// The mirror of TraverseHierarchy, with the same depth limits: children come before their parent
// and the root is last. This suits actions that need the subtree finished first.
void C::InverseTraverseHierarchy(Transform* root, const std::function<void(Transform*)>& action, int depthLimit) {
  if (root == nullptr) return;
  if (depthLimit != 0) {
    // A copy, so an action that detaches a child from this parent does not invalidate the loop.
    const std::vector<Transform*> children = root->children();
    for (Transform* child : children) InverseTraverseHierarchy(child, action, depthLimit - 1);
  }
  action(root);
}

// Visits nodes in the same order as TraverseHierarchy, with the same meaning of the depth limit,
// but stops at the first node the predicate accepts. The root itself can be the result.
Transform* C::SearchHierarchy(Transform* root, const std::function<bool(Transform*)>& predicate, int depthLimit) {
  if (root == nullptr) return nullptr;
  if (predicate(root)) return root;
  if (depthLimit == 0) return nullptr;
  for (Transform* child : root->children()) {
    Transform* found = SearchHierarchy(child, predicate, depthLimit - 1);
    // A result counts only while its object is alive. Otherwise the search goes on with the next
    // sibling.
    if (Engine::Object::IsAlive(found)) return found;
  }
  return nullptr;
}

// Collects descendants only; the given object is left out even when it is on the layer. The order
// is that of CheckChildsOfLayer, with deeper objects ahead of their parents.
std::vector<Transform*> C::GetObjectsOfLayerInChilds(Engine::GameObject* gameObject, int layer) {
  if (gameObject == nullptr) throw System::ArgumentNullException("gameObject");
  std::vector<Transform*> list;
  CheckChildsOfLayer(gameObject->transform(), layer, list);
  return list;
}
std::vector<Transform*> C::GetObjectsOfLayerInChilds(Engine::GameObject* gameObject, const std::string& layerName) {
  return GetObjectsOfLayerInChilds(gameObject, LayerOfName(layerName));
}
std::vector<Transform*> C::GetObjectsOfLayerInChilds(Engine::Component* component, int layer) {
  if (component == nullptr) throw System::ArgumentNullException("component");
  return GetObjectsOfLayerInChilds(component->gameObject(), layer);
}
std::vector<Transform*> C::GetObjectsOfLayerInChilds(Engine::Component* component, const std::string& layerName) {
  // Checked here because the component is dereferenced in the call below, before the other
  // overload could test anything.
  if (component == nullptr) throw System::ArgumentNullException("component");
  return GetObjectsOfLayerInChilds(component->gameObject(), LayerOfName(layerName));
}

// Appends to the caller's list without clearing it. The recursion comes before the test, so for a
// child A that holds B, both on the layer, the list receives B and then A. Objects on other layers
// are still searched through.
void C::CheckChildsOfLayer(Transform* transform, int layer, std::vector<Transform*>& list) {
  for (Transform* child : Require(transform)->children()) {
    CheckChildsOfLayer(child, layer, list);
    if (child->gameObject()->layer() == layer) list.push_back(child);
  }
}

// ---- Scenes and sprites -----------------------------------------------------------------------------------------

std::vector<Engine::Scene> C::GetLoadedScenes() {
  std::vector<Engine::Scene> scenes;
  const int count = Engine::SceneManager::sceneCount();
  for (int i = 0; i < count; ++i) scenes.push_back(Engine::SceneManager::GetSceneAt(i));
  return scenes;
}

std::vector<std::string> C::GetScenesInBuild() {
  std::vector<std::string> names;
  const int count = Engine::SceneManager::sceneCountInBuildSettings();
  // One name is added for each build index, even if the path is empty, so a position in the result
  // is also the scene's build index.
  for (int i = 0; i < count; ++i) {
    const std::string path = Engine::SceneManager::GetScenePathByBuildIndex(i);
    const std::size_t slash = path.rfind('/');
    // Cuts the folder and the extension. For "Levels/Boss.scene" the slash is at 6 and the dot at
    // 11, so start is 7 and four characters, "Boss", are kept.
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    // A dot before the file name belongs to a folder. In "v1.2/Main" the dot at 2 lies before
    // start 5, so the name runs to the end of the path and gives "Main".
    if (dot == std::string::npos || dot < start) dot = path.size();
    names.push_back(path.substr(start, dot - start));
  }
  return names;
}

bool C::SceneContains(const std::string& name) {
  const std::vector<std::string> names = GetScenesInBuild();
  // Exact, case-sensitive comparison with bare scene names; a path or a name with its extension
  // does not match. The list is rebuilt on each call.
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Turns the sprite's pixel rectangle into fractions of its texture. Example: x 64, y 0 and size 32
// by 32 in a 128 by 64 texture give (0.5, 0, 0.25, 0.5). The sprite must have a texture.
Rect C::LocalTextureRect(const Engine::Sprite* sprite) {
  if (sprite == nullptr) throw System::ArgumentNullException("sprite");
  const Rect rect = sprite->textureRect();
  const float width = static_cast<float>(sprite->texture()->width());
  const float height = static_cast<float>(sprite->texture()->height());
  return Rect(rect.x / width, rect.y / height, rect.width / width, rect.height / height);
}

// Size in world units before any transform scale: 200 pixels at 100 pixels per unit give 2.
Vector2 C::ObjectSize(const Engine::Sprite* sprite) {
  if (sprite == nullptr) throw System::ArgumentNullException("sprite");
  const Rect rect = sprite->rect();
  return {rect.width / sprite->pixelsPerUnit(), rect.height / sprite->pixelsPerUnit()};
}

// ---- Rect-transform layout ------------------------------------------------------------------------------------

void C::Copy(RectTransform* target, const RectTransform* from) {
  if (target == nullptr) return;
  if (from == nullptr) throw System::ArgumentNullException("from");
  target->SetLocalScale(from->localScale());
  target->SetAnchorMin(from->anchorMin());
  target->SetAnchorMax(from->anchorMax());
  target->SetPivot(from->pivot());
  target->SetSizeDelta(from->sizeDelta());
  // The anchored position is measured from the anchors to the pivot, so it has its intended
  // meaning only together with the values copied above.
  target->SetAnchoredPosition3D(from->anchoredPosition3D());
}

// Stretches the target over its parent: the anchors sit on the parent's opposite corners and a
// size delta of zero adds nothing to the distance between them.
void C::FullScreen(RectTransform* target, bool resetScaleToOne) {
  if (target == nullptr) return;
  if (resetScaleToOne) LocalScaleToOne(target);
  target->SetAnchorMin({0.0f, 0.0f});
  target->SetAnchorMax({1.0f, 1.0f});
  target->SetPivot({0.5f, 0.5f});
  target->SetSizeDelta({0.0f, 0.0f});
  target->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
  // Local position is measured from the parent's pivot, so this agrees with the zero anchored
  // position above when that pivot is at the parent's centre.
  target->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Both anchors meet in the parent's centre, so the zero size delta makes the rectangle itself
// zero-sized; callers set a size afterwards. The anchored position is not written, so an existing
// offset from the centre is kept.
void C::Center(RectTransform* target, bool resetScaleToOne) {
  if (target == nullptr) return;
  if (resetScaleToOne) LocalScaleToOne(target);
  target->SetAnchorMin({0.5f, 0.5f});
  target->SetAnchorMax({0.5f, 0.5f});
  target->SetPivot({0.5f, 0.5f});
  target->SetSizeDelta({0.0f, 0.0f});
}

// Moves the offsets into the anchors, so the rectangle keeps its place now but scales with its
// parent later. Example: in a parent 200 wide, anchors 0 and 1 with offsets 20 and -20 become
// anchors 0.1 and 0.9 with zero offsets, still 160 wide. The parent's width and height must be
// non-zero, as both are divisors.
void C::SelfFilling(RectTransform* target) {
  if (target == nullptr) return;
  const auto* parent = dynamic_cast<const RectTransform*>(target->parent());
  // Without a parent, or under one that is not a RectTransform, there is no rectangle to take
  // fractions of, so the target stays unchanged.
  if (parent == nullptr) return;
  const Rect parentRect = parent->rect();
  const float w = parentRect.width;
  const float h = parentRect.height;
  // Offsets and anchors are all read before the first write, because they describe one layout
  // together and the formulas need its old values.
  const Vector2 offsetMin = target->offsetMin();
  const Vector2 offsetMax = target->offsetMax();
  const Vector2 anchorMin = target->anchorMin();
  const Vector2 anchorMax = target->anchorMax();
  target->SetAnchorMin({anchorMin.x + offsetMin.x / w, anchorMin.y + offsetMin.y / h});
  target->SetAnchorMax({anchorMax.x + offsetMax.x / w, anchorMax.y + offsetMax.y / h});
  target->SetOffsetMin({0.0f, 0.0f});
  target->SetOffsetMax({0.0f, 0.0f});
  // With both offsets at zero the size delta and anchored position are zero too, so changing the
  // pivot here does not move the rectangle.
  target->SetPivot({0.5f, 0.5f});
}

// From here to the pivot setters a null target is silently ignored, so results of rectTransform
// can be passed on unchecked.
void C::LocalScaleToOne(RectTransform* target) { if (target) target->SetLocalScale({1.0f, 1.0f, 1.0f}); }
void C::LocalPositionToZero(RectTransform* target) { if (target) target->SetLocalPosition({0.0f, 0.0f, 0.0f}); }
void C::AnchoredPosition3DToZero(RectTransform* target) { if (target) target->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f}); }
void C::SizeDeltaToZero(RectTransform* target) { if (target) target->SetSizeDelta({0.0f, 0.0f}); }
void C::AnchorMinToZero(RectTransform* target) { AnchorMinToValue(target, {0.0f, 0.0f}); }
void C::AnchorMinToOne(RectTransform* target) { AnchorMinToValue(target, {1.0f, 1.0f}); }
void C::AnchorMinToCenter(RectTransform* target) { AnchorMinToValue(target, {0.5f, 0.5f}); }
void C::AnchorMaxToZero(RectTransform* target) { AnchorMaxToValue(target, {0.0f, 0.0f}); }
void C::AnchorMaxToOne(RectTransform* target) { AnchorMaxToValue(target, {1.0f, 1.0f}); }
void C::AnchorMaxToCenter(RectTransform* target) { AnchorMaxToValue(target, {0.5f, 0.5f}); }
void C::AnchorMinToValue(RectTransform* target, Vector2 value) { if (target) target->SetAnchorMin(value); }
void C::AnchorMaxToValue(RectTransform* target, Vector2 value) { if (target) target->SetAnchorMax(value); }
void C::OffsetMinZero(RectTransform* target) { OffsetMin(target, {0.0f, 0.0f}); }
void C::OffsetMaxZero(RectTransform* target) { OffsetMax(target, {0.0f, 0.0f}); }
void C::OffsetMin(RectTransform* target, Vector2 value) { if (target) target->SetOffsetMin(value); }
void C::OffsetMax(RectTransform* target, Vector2 value) { if (target) target->SetOffsetMax(value); }
// The pivot shortcuts write the pivot alone, without the compensating move that SetPivot makes.
void C::CenterPivot(RectTransform* target) { if (target) target->SetPivot({0.5f, 0.5f}); }
void C::LeftPivot(RectTransform* target) { if (target) target->SetPivot({0.0f, 0.5f}); }
void C::RightPivot(RectTransform* target) { if (target) target->SetPivot({1.0f, 0.5f}); }
void C::TopPivot(RectTransform* target) { if (target) target->SetPivot({0.5f, 0.0f}); }
void C::BottomPivot(RectTransform* target) { if (target) target->SetPivot({0.5f, 1.0f}); }

// Changes the pivot while keeping the rectangle in place, by moving the local position the same
// distance as the pivot. Example: for a width of 100 and a pivot x going from 0 to 1, the position
// moves by -100 * (0 - 1) = +100. The shift uses the unscaled size along the parent's axes, so it
// is exact for a local scale of one and no rotation.
void C::SetPivot(RectTransform* target, Vector2 pivot) {
  if (target == nullptr) return;
  const Rect rect = target->rect();
  const Vector2 old = target->pivot();
  target->SetPivot(pivot);
  // Read after the pivot is written, so the correction starts from the position that the new pivot
  // left behind.
  const Vector3 position = target->localPosition();
  target->SetLocalPosition({position.x - rect.width * (old.x - pivot.x), position.y - rect.height * (old.y - pivot.y),
                            position.z});
}

void C::SetLeft(RectTransform* target, float left) {
  // The offset is measured from the lower-left anchor, so a positive value moves the left edge
  // inward. The y part is written back unchanged to keep the bottom edge.
  if (target) target->SetOffsetMin({left, target->offsetMin().y});
}
void C::SetRight(RectTransform* target, float right) {
  // Negated because offsetMax grows to the right: an inset of 10 is stored as -10. SetTop does the
  // same for y.
  if (target) target->SetOffsetMax({-right, target->offsetMax().y});
}
void C::SetTop(RectTransform* target, float top) {
  if (target) target->SetOffsetMax({target->offsetMax().x, -top});
}
void C::SetBottom(RectTransform* target, float bottom) {
  if (target) target->SetOffsetMin({target->offsetMin().x, bottom});
}

// Corner order is bottom-left, top-left, top-right, bottom-right. The four helpers below index
// into it, so on a rotated rectangle they give the coordinate of that particular corner, not the
// true extreme.
std::array<Vector3, 4> C::GetCorners(const RectTransform* target) { return RequireRect(target)->GetWorldCorners(); }
float C::MinCornerX(const RectTransform* target) { return GetCorners(target)[0].x; }
float C::MaxCornerX(const RectTransform* target) { return GetCorners(target)[2].x; }
float C::MinCornerY(const RectTransform* target) { return GetCorners(target)[0].y; }
float C::MaxCornerY(const RectTransform* target) { return GetCorners(target)[1].y; }

// Builds the rectangle from size delta and world scale, centred on the position. Example: size 100
// by 50, scale 2, position (0, 0) give x -100, y -50, width 200, height 100. It matches the real
// rectangle when the anchors coincide, the pivot is central and there is no rotation; GetWorldRect
// does not depend on anchors or pivot.
Rect C::WorldRect(const RectTransform* target) {
  const Vector2 size = RequireRect(target)->sizeDelta();
  const Vector3 scale = target->lossyScale();
  const Vector3 position = target->position();
  const float width = size.x * scale.x;
  const float height = size.y * scale.y;
  return Rect(position.x - width / 2.0f, position.y - height / 2.0f, width, height);
}

// Transforms two opposite corners of the actual rectangle, so any anchors, pivot and scale are
// covered. For a rotated target the result spans just those two corners.
Rect C::GetWorldRect(const RectTransform* target) {
  const Rect local = RequireRect(target)->rect();
  const Vector3 min = target->TransformPoint({local.xMin(), local.yMin(), 0.0f});
  const Vector3 max = target->TransformPoint({local.xMax(), local.yMax(), 0.0f});
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// Both overloads compare the WorldRect of each side, so its conditions on anchors, pivot and
// rotation apply here as well.
bool C::Overlaps(const RectTransform* a, const RectTransform* b) { return WorldRect(a).Overlaps(WorldRect(b)); }
bool C::Overlaps(const RectTransform* a, const RectTransform* b, bool allowInverse) {
  // A negative world scale gives WorldRect a negative width or height; allowInverse decides
  // whether such rectangles can overlap.
  return WorldRect(a).Overlaps(WorldRect(b), allowInverse);
}

Rect C::ToScreenRect(const RectTransform* target, bool startAtBottom, const Engine::UI::Canvas* canvas,
                     bool localTransform) {
  // With localTransform the local corners go through the same conversion below as if they were
  // world points.
  const std::array<Vector3, 4> corners = localTransform ? RequireRect(target)->GetLocalCorners()
                                                        : RequireRect(target)->GetWorldCorners();
  // A canvas drawn through a camera converts with its own camera; an overlay canvas, a canvas without a camera
  // or none maps world x and y straight to the screen.
  const Engine::Camera* camera = nullptr;
  if (canvas != nullptr && canvas->renderMode() != Engine::UI::RenderMode::ScreenSpaceOverlay) {
    camera = canvas->worldCamera();
  }
  // Picks two opposite corners so that the size comes out positive in either direction:
  // bottom-left and top-right when y grows upward, top-left and bottom-right when it is flipped.
  Vector2 first = WorldToScreenPoint(camera, startAtBottom ? corners[0] : corners[1]);
  Vector2 second = WorldToScreenPoint(camera, startAtBottom ? corners[2] : corners[3]);
  // Switches to a y that grows downward from the top. On a screen 600 high, a top edge at 500 and
  // a bottom edge at 300 become 100 and 300, so y is 100 and the height 200.
  if (!startAtBottom) {
    const float height = static_cast<float>(Engine::Screen::height());
    first.y = height - first.y;
    second.y = height - second.y;
  }
  return Rect(first.x, first.y, second.x - first.x, second.y - first.y);
}

// ---- Screen rectangles ----------------------------------------------------------------------------------------

bool C::Intersects(const Rect& a, const Rect& b) {
  // True unless one rectangle lies wholly beyond the other on some axis. The comparisons are
  // strict, so touching edges count: 0 to 10 and 10 to 20 intersect.
  return !(a.xMin() > b.xMax() || a.xMax() < b.xMin() || a.yMin() > b.yMax() || a.yMax() < b.yMin());
}

// Trims a copy of the second rectangle to the edges of the first. Disjoint input is not reported:
// 0 to 10 and 20 to 30 give xMin 20 and xMax 10, a width of -10. Call Intersects first where that
// can happen.
Rect C::GetIntersection(const Rect& rect, const Rect& other) {
  Rect result = other;
  if (result.xMin() < rect.xMin()) result.SetXMin(rect.xMin());
  if (result.xMax() > rect.xMax()) result.SetXMax(rect.xMax());
  if (result.yMin() < rect.yMin()) result.SetYMin(rect.yMin());
  if (result.yMax() > rect.yMax()) result.SetYMax(rect.yMax());
  return result;
}

// Works on a copy and only ever grows it. Example: the rectangle from (0, 0) to (10, 10) with the
// point (15, -5) becomes x 0 to 15 and y -5 to 10. A point inside changes nothing.
Rect C::Encompass(Rect rect, float x, float y) {
  if (x < rect.xMin()) rect.SetXMin(x);
  if (y < rect.yMin()) rect.SetYMin(y);
  if (x > rect.xMax()) rect.SetXMax(x);
  if (y > rect.yMax()) rect.SetYMax(y);
  return rect;
}
Rect C::Encompass(const Rect& rect, Vector2 point) { return Encompass(rect, point.x, point.y); }
Rect C::Encompass(const std::optional<Rect>& rect, Vector2 point) {
  // The first point starts a zero-sized rectangle at its own place. Starting from a default
  // rectangle instead would pull the origin into the bounds.
  if (!rect) return Rect(point.x, point.y, 0.0f, 0.0f);
  return Encompass(*rect, point);
}
Rect C::Encompass(const Rect& rect, const Rect& other) {
  // Each step returns a grown copy that feeds the next, so the result covers both rectangles.
  Rect result = Encompass(rect, other.xMin(), other.yMin());
  result = Encompass(result, other.xMin(), other.yMax());
  result = Encompass(result, other.xMax(), other.yMin());
  return Encompass(result, other.xMax(), other.yMax());
}
Rect C::Encompass(const std::optional<Rect>& rect, const Rect& other) {
  if (!rect) return other;
  return Encompass(*rect, other);
}
// An absent side adds nothing, and the result is empty only when both are. Bounds can thus be
// gathered in a loop that starts from an empty optional.
std::optional<Rect> C::Encompass(const std::optional<Rect>& rect, const std::optional<Rect>& other) {
  if (!rect) return other;
  if (!other) return rect;
  return Encompass(*rect, *other);
}

// A rectangle is convex, so holding all four corners means holding the whole of the other one.
// Whether a corner lying exactly on an edge counts is decided by Rect::Contains.
bool C::Encompasses(const Rect& rect, const Rect& other) {
  return rect.Contains(Vector2{other.xMin(), other.yMin()}) && rect.Contains(Vector2{other.xMin(), other.yMax()}) &&
         rect.Contains(Vector2{other.xMax(), other.yMin()}) && rect.Contains(Vector2{other.xMax(), other.yMax()});
}

}  // namespace Zelvane
