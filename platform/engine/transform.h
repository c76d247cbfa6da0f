// Transform: position, rotation and scale of a GameObject relative to its parent, and the parent/child tree.
// A subclass (the UI's rectangle transform) may replace it on an object through AddComponent<Subclass>().
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace Engine {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
public:
  Transform();
  ~Transform() override;

  // Tree.
  Transform* parent() const noexcept { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept. A parent that is this
  // transform or one of its descendants raises System::ArgumentException and changes nothing.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const noexcept { return static_cast<int>(children_.size()); }
  // Raises System::ArgumentOutOfRangeException outside [0, childCount).
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by a path of names separated by '/', or nullptr.
  Transform* Find(std::string_view path) const;
  Transform* root() const noexcept;
  bool IsChildOf(const Transform* parent) const noexcept;  // true for itself too
  void DetachChildren();

  // Local values.
  Vector3 localPosition() const noexcept { return localPosition_; }
  void SetLocalPosition(const Vector3& value);
  Quaternion localRotation() const noexcept { return localRotation_; }
  void SetLocalRotation(const Quaternion& value);
  Vector3 localScale() const noexcept { return localScale_; }
  void SetLocalScale(const Vector3& value);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  // World values.
  Vector3 position() const;
  void SetPosition(const Vector3& value);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& value);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;  // product of the local scales up the tree (ignores skew)
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 right() const;
  Vector3 up() const;
  Vector3 forward() const;

  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3{0.0f, 1.0f, 0.0f});
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3{0.0f, 1.0f, 0.0f});

  // Change tracking for readers such as physics: the version rises whenever this transform's world pose may
  // have changed (its own or an ancestor's change, or a re-parent). hasChanged is a flag readers clear.
  std::uint64_t version() const noexcept { return version_; }
  // Rises whenever any transform's version rises, so a reader can tell at once that nothing moved.
  static std::uint64_t AnyVersion() noexcept { return anyVersion_; }
  bool hasChanged() const noexcept { return hasChanged_; }
  void SetHasChanged(bool value) noexcept { hasChanged_ = value; }

  const std::vector<Transform*>& children() const noexcept { return children_; }

protected:
  // Called after any change to this transform's pose or its ancestors'; subclasses may react.
  virtual void OnTransformChanged() {}

private:
  friend struct ObjectAccess;
  void MarkChanged();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0.0f, 0.0f, 0.0f};
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
  std::uint64_t version_ = 0;
  bool hasChanged_ = true;
  static inline std::uint64_t anyVersion_ = 0;
};

}  // namespace Engine
