// Effects and layout data on UI objects: an outline drawn around a graphic, the layout sizes an element asks
// for, and the shine, a highlight band that sweeps across a graphic while the component is enabled.
#pragma once

#include "platform/engine/component.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace Engine::UI {


// Draws the graphic on the same object four more times, shifted by effectDistance, in effectColor, beneath it.
class Outline : public Behaviour {
public:
  Color effectColor() const noexcept { return effectColor_; }
  void SetEffectColor(Color value) noexcept { effectColor_ = value; }
  Vector2 effectDistance() const noexcept { return effectDistance_; }
  void SetEffectDistance(Vector2 value) noexcept { effectDistance_ = value; }
  // Multiplies the effect's alpha by the graphic's.
  bool useGraphicAlpha() const noexcept { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool value) noexcept { useGraphicAlpha_ = value; }

private:
  Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance_{1.0f, -1.0f};
  bool useGraphicAlpha_ = true;
};

// Sizes a layout would give the element; -1 means "not set". The toolkit stores them for layouts and tweens.
class LayoutElement : public Behaviour {
public:
  bool ignoreLayout() const noexcept { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) noexcept { ignoreLayout_ = value; }
  float minWidth() const noexcept { return minWidth_; }
  void SetMinWidth(float value) noexcept { minWidth_ = value; }
  float minHeight() const noexcept { return minHeight_; }
  void SetMinHeight(float value) noexcept { minHeight_ = value; }
  float preferredWidth() const noexcept { return preferredWidth_; }
  void SetPreferredWidth(float value) noexcept { preferredWidth_ = value; }
  float preferredHeight() const noexcept { return preferredHeight_; }
  void SetPreferredHeight(float value) noexcept { preferredHeight_ = value; }
  float flexibleWidth() const noexcept { return flexibleWidth_; }
  void SetFlexibleWidth(float value) noexcept { flexibleWidth_ = value; }
  float flexibleHeight() const noexcept { return flexibleHeight_; }
  void SetFlexibleHeight(float value) noexcept { flexibleHeight_ = value; }
  int layoutPriority() const noexcept { return layoutPriority_; }
  void SetLayoutPriority(int value) noexcept { layoutPriority_ = value; }

private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
  int layoutPriority_ = 1;
};

// A diagonal highlight band sweeping left to right across the graphic on its object, in `duration` seconds of
// unscaled time, then resting for `delay` seconds, while enabled.
class ShineEffect : public Behaviour {
public:
  void OnEnable() override;

  Color shineColor() const noexcept { return shineColor_; }
  void SetShineColor(Color value) noexcept { shineColor_ = value; }
  // Band width as a fraction of the graphic's width.
  float width() const noexcept { return width_; }
  void SetWidth(float value) noexcept { width_ = value; }
  float duration() const noexcept { return duration_; }
  void SetDuration(float value) noexcept { duration_ = value; }
  float delay() const noexcept { return delay_; }
  void SetDelay(float value) noexcept { delay_ = value; }

  // Where the band is now: 0..1 across the graphic while sweeping, below 0 while resting.
  float Progress() const;

private:
  Color shineColor_{1.0f, 1.0f, 1.0f, 0.45f};
  float width_ = 0.25f;
  float duration_ = 1.0f;
  float delay_ = 1.5f;
  float startedAt_ = 0.0f;
};

}  // namespace Engine::UI
