// TweenExtension shortcuts on a UI text label, built from the shared whole-value and colour forms; the face colour
// members convert between the label's byte channels and the float colour the tween moves.
#include "framework/tween/shortcuts/tween_extension_text.h"

#include <cmath>
#include <cstdint>

#include "framework/tween/shortcuts/component_shortcut_builders.h"

namespace Zelvane::Tween {
// Builds tweens on a label by joining a getter, a setter and an end value. Most shortcuts name the
// label's own members as template arguments of a shared builder. The face colour is stored in
// bytes, so its two shortcuts call Tween::To with lambdas that convert on each read and write.
// Those lambdas share one capture with the target and the end value, and TargetExists goes along
// as the validation.
inline namespace TweenExtension {

namespace {
using Engine::Color;
using Engine::Color32;
using Engine::UI::Text;
constexpr auto GetColor = &Text::color;
constexpr auto SetColor = &Text::SetColor;

// Byte 128 becomes about 0.50196, and ColorToFace turns that back into 128, so a channel that is
// only read and written back keeps its byte.
Color FaceToColor(Color32 face) {
  return {static_cast<float>(face.r) / 255.0F, static_cast<float>(face.g) / 255.0F,
          static_cast<float>(face.b) / 255.0F, static_cast<float>(face.a) / 255.0F};
}

// Limited to [0, 1] first (a NaN counts as 0), so the conversion to a byte is always defined.
std::uint8_t ChannelToByte(float channel) {
  // Written as a negated test because every comparison with NaN is false; `channel <= 0.0F` would
  // let NaN through to the cast.
  if (!(channel > 0.0F)) return 0;
  if (channel >= 1.0F) return 255;
  // Rounding keeps 0.999 (254.745) at 255 where a bare cast would give 254; in the default
  // rounding mode 0.5 gives 127.5 and stores 128.
  return static_cast<std::uint8_t>(std::nearbyint(channel * 255.0F));
}

Color32 ColorToFace(Color color) {
  return {ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b), ChannelToByte(color.a)};
}

Color FaceColor(const Text& text) { return FaceToColor(text.faceColor()); }
void SetFaceColor(Text& text, Color color) { text.SetFaceColor(ColorToFace(color)); }
}  // namespace

std::shared_ptr<ITween> TweenColor(Text* text, Color to, float duration) {
  return ShortcutBuilders::WholeValue<GetColor, SetColor>(text, to, duration);
}
std::shared_ptr<ITween> TweenColorNoAlpha(Text* text, Color to, float duration) {
  return ShortcutBuilders::ColorNoAlpha<GetColor, SetColor>(text, to, duration);
}
std::shared_ptr<ITween> TweenColorAlpha(Text* text, float to, float duration) {
  return ShortcutBuilders::ColorAlpha<GetColor, SetColor>(text, to, duration);
}

std::shared_ptr<ITween> TweenFontSize(Text* text, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Text::fontSize, &Text::SetFontSize>(text, to, duration);
}

// Each lambda holds its own copy of the capture, so the end value outlasts this call.
std::shared_ptr<ITween> TweenFaceColor(Text* text, Color to, float duration) {
  auto capture = ShortcutBuilders::MakeCapture(text, to);
  // The getter has to return the float Color, which selects ColorTweener; Color32 has no tweener
  // type of its own.
  return Tween::To([capture] { return FaceColor(*capture->target); },
                   [capture](Color value) { SetFaceColor(*capture->target, value); },
                   [capture] { return capture->to; }, duration, ShortcutBuilders::TargetExists(capture));
}

std::shared_ptr<ITween> TweenFaceColorAlpha(Text* text, float to, float duration) {
  auto capture = ShortcutBuilders::MakeCapture(text, to);
  // Returning just the alpha makes this a float tween.
  return Tween::To([capture] { return FaceColor(*capture->target).a; },
                   [capture](float value) {
                     // The face is read again at each write, so a red, green or blue changed by
                     // other code during the run is kept. An alpha of 0.5 is stored as 128.
                     Text& live = *capture->target;
                     SetFaceColor(live, C::ChangeAlpha(FaceColor(live), value));
                   },
                   [capture] { return capture->to; }, duration, ShortcutBuilders::TargetExists(capture));
}

// Between 0 and 10, an eased value of 9.9 still sets 9.
std::shared_ptr<ITween> TweenMaxVisibleCharacters(Text* text, int to, float duration) {
  return ShortcutBuilders::WholeValue<&Text::maxVisibleCharacters, &Text::SetMaxVisibleCharacters>(text, to,
                                                                                                   duration);
}
std::shared_ptr<ITween> TweenCharacterSpacing(Text* text, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Text::characterSpacing, &Text::SetCharacterSpacing>(text, to, duration);
}
std::shared_ptr<ITween> TweenWordSpacing(Text* text, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Text::wordSpacing, &Text::SetWordSpacing>(text, to, duration);
}
std::shared_ptr<ITween> TweenLineSpacing(Text* text, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Text::lineSpacing, &Text::SetLineSpacing>(text, to, duration);
}
std::shared_ptr<ITween> TweenParagraphSpacingSpacing(Text* text, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Text::paragraphSpacing, &Text::SetParagraphSpacing>(text, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
