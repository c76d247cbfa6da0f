// Canvases: the roots UI graphics draw under. A root screen-space canvas covers the screen: its rectangle is the
// screen size divided by its scale factor and its world space is screen pixels (origin bottom-left, y up), so a
// UI object's world position is its screen position. The sorting order puts canvases above one another.
#pragma once

#include "platform/assets/field_codec.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect_transform.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

ZELVANE_ENUM(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}, {"WorldSpace", RenderMode::WorldSpace})

class Canvas : public Behaviour {
public:
  void Awake() override;
  void OnEnable() override;

  RenderMode renderMode() const noexcept { return renderMode_; }
  void SetRenderMode(RenderMode mode) noexcept { renderMode_ = mode; }
  // Higher orders are drawn above and hit first. A nested canvas uses its own order only with overrideSorting.
  int sortingOrder() const noexcept { return sortingOrder_; }
  void SetSortingOrder(int order) noexcept { sortingOrder_ = order; }
  bool overrideSorting() const noexcept { return overrideSorting_; }
  void SetOverrideSorting(bool value) noexcept { overrideSorting_ = value; }
  // The scale used without a CanvasScaler (and written by one).
  float scaleFactor() const noexcept { return scaleFactor_; }
  void SetScaleFactor(float value) noexcept { scaleFactor_ = value; }
  float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) noexcept { referencePixelsPerUnit_ = value; }
  // The camera a camera-space or world-space canvas is seen through (null when none is set). Screen-point
  // conversions of its UI objects go through it.
  Camera* worldCamera() const noexcept;
  void SetWorldCamera(Camera* camera) noexcept;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The order this canvas's graphics sort by (its own, or the nearest overriding ancestor's, or the root's).
  int EffectiveSortingOrder();
  RectTransform* rectTransform() const;

  // Applies the screen size and scaler to every root canvas (the event system and the drawing call it first).
  static void ForceUpdateCanvases();
  // Fits this root canvas to the screen.
  void UpdateRootLayout();

private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  Ref<Camera> worldCamera_;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

ZELVANE_ENUM(ScaleMode, {"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize})

// Chooses the root canvas's scale from the screen size: with ScaleWithScreenSize the scale blends (on a log
// scale) the width ratio and the height ratio to the reference resolution by matchWidthOrHeight (0 = width).
class CanvasScaler : public Behaviour {
public:
  ScaleMode uiScaleMode() const noexcept { return mode_; }
  void SetUiScaleMode(ScaleMode mode) noexcept { mode_ = mode; }
  Vector2 referenceResolution() const noexcept { return referenceResolution_; }
  void SetReferenceResolution(Vector2 value) noexcept { referenceResolution_ = value; }
  float matchWidthOrHeight() const noexcept { return match_; }
  void SetMatchWidthOrHeight(float value) noexcept;
  float scaleFactor() const noexcept { return scaleFactor_; }
  void SetScaleFactor(float value) noexcept { scaleFactor_ = value; }
  float referencePixelsPerUnit() const noexcept { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) noexcept { referencePixelsPerUnit_ = value; }

  // The scale for a screen of this size (reference sizes of 0 count as the screen size).
  float ComputeScale(float screenWidth, float screenHeight) const;

private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800.0f, 600.0f};
  float match_ = 0.0f;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

// Groups fade and disable everything beneath them. Alpha is clamped to [0, 1]. Groups combine down the tree
// (alphas multiply; any group that is not interactable or does not block ray casts wins) up to a group that
// ignores its parents.
class CanvasGroup : public Behaviour {
public:
  float alpha() const noexcept { return alpha_; }
  void SetAlpha(float value) noexcept;
  bool interactable() const noexcept { return interactable_; }
  void SetInteractable(bool value) noexcept { interactable_ = value; }
  bool blocksRaycasts() const noexcept { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) noexcept { blocksRaycasts_ = value; }
  bool ignoreParentGroups() const noexcept { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) noexcept { ignoreParentGroups_ = value; }

  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined state of the enabled groups on this object and its ancestors.
  static State StateOf(const Transform* at);

private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// Clips the drawing and the ray casts of everything beneath it to its rectangle (scroll view viewports).
class RectMask2D : public Behaviour {};

}  // namespace Engine::UI
