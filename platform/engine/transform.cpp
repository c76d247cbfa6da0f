// Transform: local pose, world pose derived up the parent chain, and the parent/child tree.
#include "platform/engine/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/world.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {

Vector3 Multiply(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// A zero scale has no inverse; returning 0 keeps infinities and NaN out of the pose. Dividing by a
// scale of (2, 0, 4) therefore multiplies by (0.5, 0, 0.25).
float SafeInverse(float value) { return value == 0.0f ? 0.0f : 1.0f / value; }

Vector3 Divide(const Vector3& a, const Vector3& b) {
  return {a.x * SafeInverse(b.x), a.y * SafeInverse(b.y), a.z * SafeInverse(b.z)};
}

}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

// Walks the subtree parent first, because each descendant's world pose is derived from this one.
// The hook must not add or remove entries in a child list that is being walked here, since the
// loop holds iterators into it.
void Transform::MarkChanged() {
  ++version_;
  ++anyVersion_;
  hasChanged_ = true;
  OnTransformChanged();
  for (Transform* child : children_) child->MarkChanged();
}

// ---- tree ----

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Setting the same parent again keeps the sibling position and does not raise the version.
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(this)) {
    throw System::ArgumentException("A transform cannot become a child of itself or of its own descendant.",
                                    "parent");
  }
  GameObject* object = gameObject();
  Vector3 worldPosition{};
  Quaternion worldRotation{};
  Vector3 worldScale{};
  // The world pose is computed through the parent chain, so it has to be read before parent_
  // changes.
  if (worldPositionStays) {
    worldPosition = position();
    worldRotation = rotation();
    worldScale = lossyScale();
  }
  // A transform is listed in one place, its parent's children or its scene's roots. It must leave
  // the old list while parent_ and the scene handle still point there.
  if (parent_ != nullptr) {
    parent_->children_.erase(std::remove(parent_->children_.begin(), parent_->children_.end(), this),
                             parent_->children_.end());
  } else {
    auto& roots = Detail::RootListOf(*object);
    roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
  }
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(this);
    int sceneHandle = ObjectAccess::SceneHandle(*parent->gameObject());
    // The whole subtree takes the new parent's scene, since RootListOf later picks the root list
    // from each object's own handle. A local struct is used because the walk calls itself.
    struct Retag {
      static void Apply(Transform& t, int handle) {
        ObjectAccess::SceneHandle(*t.gameObject()) = handle;
        for (Transform* child : t.children_) Apply(*child, handle);
      }
    };
    Retag::Apply(*this, sceneHandle);
  } else {
    // The scene handle is left alone, so a detached object becomes a root of the scene it was
    // already in.
    Detail::RootListOf(*object).push_back(object);
  }
  if (worldPositionStays) {
    // Solves world = parent * local for the local values under the new parent. A world scale of 6
    // under a parent scale of 2 gives a local scale of 3.
    localRotation_ = parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation;
    localScale_ = parent_ != nullptr ? Divide(worldScale, parent_->lossyScale()) : worldScale;
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
  }
  MarkChanged();
  // The new parent may be active where the old one was not, or the reverse. Destroyed objects are
  // skipped because the flush does their disabling.
  if (!object->IsDestroyed()) Detail::RefreshActive(*object);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    throw System::ArgumentOutOfRangeException("index", "Transform child out of bounds.");
  }
  return children_[static_cast<std::size_t>(index)];
}

// Searches linearly; for a root the index is its place in the scene's root list.
int Transform::GetSiblingIndex() const {
  if (parent_ != nullptr) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  auto& roots = Detail::RootListOf(*gameObject());
  auto it = std::find(roots.begin(), roots.end(), gameObject());
  return static_cast<int>(it - roots.begin());
}

namespace {

// The index counts places after the item is taken out, so it is where the item ends up: moving A
// to 2 in [A, B, C, D] gives [B, C, A, D]. Out-of-range values are clamped to the first or last
// place, and an item not in the list changes nothing.
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + clamped, item);
}

}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_ != nullptr) {
    MoveWithin(parent_->children_, this, index);
  } else {
    MoveWithin(Detail::RootListOf(*gameObject()), gameObject(), index);
  }
}

// The index only has to exceed any real list length; MoveWithin clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Goes down one level per name and takes the first matching child without backtracking. If two
// children are named "a" and only the second holds "b", "a/b" yields nullptr.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" and "/a/b" behave like "a/b".
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->gameObject()->name() == part) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
  }
  // A path with no names in it never leaves the start, and that counts as not found.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::root() const noexcept {
  const Transform* at = this;
  while (at->parent_ != nullptr) at = at->parent_;
  return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* parent) const noexcept {
  if (parent == nullptr) return false;
  for (const Transform* at = this; at != nullptr; at = at->parent_) {
    if (at == parent) return true;
  }
  return false;
}

// Each SetParent call removes the child from children_, which is what ends the loop. Working from
// the back means children [A, B, C] join the scene roots as C, B, A.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// ---- local values ----

void Transform::SetLocalPosition(const Vector3& value) {
  localPosition_ = value;
  MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& value) {
  // Rotate multiplies the stored value again and again; normalising on each store stops rounding
  // errors from building up.
  localRotation_ = Quaternion::Normalize(value);
  MarkChanged();
}

void Transform::SetLocalScale(const Vector3& value) {
  localScale_ = value;
  MarkChanged();
}

Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

// ---- world values ----

Vector3 Transform::position() const {
  return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& value) {
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const {
  // The parent's rotation stands on the left, so the local turn is applied first.
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& value) {
  SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

Vector3 Transform::lossyScale() const {
  return parent_ != nullptr ? Multiply(parent_->lossyScale(), localScale_) : localScale_;
}

// Writes both values before a single MarkChanged, so the subtree is walked once and the hook never
// sees a half-updated pose.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
  localRotation_ = Quaternion::Normalize(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * rotation
                                                           : rotation);
  MarkChanged();
}

Vector3 Transform::right() const { return rotation() * Vector3{1.0f, 0.0f, 0.0f}; }
Vector3 Transform::up() const { return rotation() * Vector3{0.0f, 1.0f, 0.0f}; }
Vector3 Transform::forward() const { return rotation() * Vector3{0.0f, 0.0f, 1.0f}; }

// Scales, rotates, then translates, and passes the result up the chain. With scale 2, no rotation
// and position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& point) const {
  Vector3 local = localRotation_ * Multiply(localScale_, point) + localPosition_;
  return parent_ != nullptr ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in the opposite order, starting from the topmost ancestor: (7, 0, 0) loses
// the offset to give 6, then the scale to give 3. An axis with zero scale comes back as 0.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(point) : point;
  return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// Only rotation applies, so scale and position have no effect on a direction.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(rotation()) * direction;
}

// Like TransformPoint but without the translation, for offsets rather than places.
Vector3 Transform::TransformVector(const Vector3& vector) const {
  Vector3 local = localRotation_ * Multiply(localScale_, vector);
  return parent_ != nullptr ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformVector(vector) : vector;
  return Divide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // In Self space the offset is turned but not scaled, so one unit moves one world unit whatever
  // the scale.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; the World branch multiplies
    // on the left to turn about the world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDegrees, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angleDegrees, axis) * rotation());
  }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 direction = worldPosition - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // is.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

}  // namespace Engine
