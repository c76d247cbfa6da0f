// TweenExtension shortcuts on a rect transform: anchors, anchored position, pivot, size delta, upper-right
// offset and the size kept against the current anchors. Each returns a value tween, not playing; a rect
// transform destroyed before or during the run ends the tween as completed without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/rect_transform.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenAnchorMax(Engine::UI::RectTransform* rectTransform, Engine::Vector2 to, float duration);
std::shared_ptr<ITween> TweenAnchorMaxX(Engine::UI::RectTransform* rectTransform, float to, float duration);
std::shared_ptr<ITween> TweenAnchorMaxY(Engine::UI::RectTransform* rectTransform, float to, float duration);

std::shared_ptr<ITween> TweenAnchorMin(Engine::UI::RectTransform* rectTransform, Engine::Vector2 to, float duration);
std::shared_ptr<ITween> TweenAnchorMinX(Engine::UI::RectTransform* rectTransform, float to, float duration);
std::shared_ptr<ITween> TweenAnchorMinY(Engine::UI::RectTransform* rectTransform, float to, float duration);

std::shared_ptr<ITween> TweenAnchoredPosition(Engine::UI::RectTransform* rectTransform, Engine::Vector2 to,
                                              float duration);
std::shared_ptr<ITween> TweenAnchoredPositionX(Engine::UI::RectTransform* rectTransform, float to, float duration);
std::shared_ptr<ITween> TweenAnchoredPositionY(Engine::UI::RectTransform* rectTransform, float to, float duration);
std::shared_ptr<ITween> TweenAnchoredPosition3D(Engine::UI::RectTransform* rectTransform, Engine::Vector3 to,
                                                float duration);

std::shared_ptr<ITween> TweenPivot(Engine::UI::RectTransform* rectTransform, Engine::Vector2 to, float duration);

std::shared_ptr<ITween> TweenSizeDelta(Engine::UI::RectTransform* rectTransform, Engine::Vector2 to, float duration);
std::shared_ptr<ITween> TweenSizeDeltaX(Engine::UI::RectTransform* rectTransform, float to, float duration);
std::shared_ptr<ITween> TweenSizeDeltaY(Engine::UI::RectTransform* rectTransform, float to, float duration);

std::shared_ptr<ITween> TweenOffsetMax(Engine::UI::RectTransform* rectTransform, Engine::Vector2 to, float duration);
std::shared_ptr<ITween> TweenOffsetMaxX(Engine::UI::RectTransform* rectTransform, float to, float duration);
std::shared_ptr<ITween> TweenOffsetMaxY(Engine::UI::RectTransform* rectTransform, float to, float duration);

// Width and height of the rectangle, set through set-size-with-current-anchors (horizontal, then vertical).
std::shared_ptr<ITween> TweenSizeWithCurrentAnchors(Engine::UI::RectTransform* rectTransform, Engine::Vector2 to,
                                                    float duration);
std::shared_ptr<ITween> TweenSizeXWithCurrentAnchors(Engine::UI::RectTransform* rectTransform, float to,
                                                     float duration);
std::shared_ptr<ITween> TweenSizeYWithCurrentAnchors(Engine::UI::RectTransform* rectTransform, float to,
                                                     float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
