// TweenExtension shortcuts on a UI text label: its colour (whole, without alpha, alpha only), font size, face colour
// (stored as four bytes), the count of visible characters and the character, word, line and paragraph spacing.
// Each returns a value tween, not playing; a label destroyed before or during the run ends the tween as completed
// without touching it.
#pragma once

#include <memory>

#include "framework/tween/core/i_tween.h"
#include "platform/math/color.h"
#include "platform/ui/text.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

std::shared_ptr<ITween> TweenColor(Engine::UI::Text* text, Engine::Color to, float duration);
// All four channels tween; every write keeps the alpha the colour has at that moment.
std::shared_ptr<ITween> TweenColorNoAlpha(Engine::UI::Text* text, Engine::Color to, float duration);
// Each write reads the colour again and replaces only its alpha.
std::shared_ptr<ITween> TweenColorAlpha(Engine::UI::Text* text, float to, float duration);

std::shared_ptr<ITween> TweenFontSize(Engine::UI::Text* text, float to, float duration);
// The face colour read as byte / 255 and written back per channel limited to [0, 1], times 255, rounded half to
// even (a value that is no number stores 0).
std::shared_ptr<ITween> TweenFaceColor(Engine::UI::Text* text, Engine::Color to, float duration);
// The face alpha as a fraction of 255; red, green and blue bytes stay as they are.
std::shared_ptr<ITween> TweenFaceColorAlpha(Engine::UI::Text* text, float to, float duration);
// Steps through whole counts (the eased value cut toward zero).
std::shared_ptr<ITween> TweenMaxVisibleCharacters(Engine::UI::Text* text, int to, float duration);
std::shared_ptr<ITween> TweenCharacterSpacing(Engine::UI::Text* text, float to, float duration);
std::shared_ptr<ITween> TweenWordSpacing(Engine::UI::Text* text, float to, float duration);
std::shared_ptr<ITween> TweenLineSpacing(Engine::UI::Text* text, float to, float duration);
// The name is spelt this way in the public surface; callers rely on it.
std::shared_ptr<ITween> TweenParagraphSpacingSpacing(Engine::UI::Text* text, float to, float duration);

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
