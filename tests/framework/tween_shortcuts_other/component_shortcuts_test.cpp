// TweenExtension on components other than transforms: which property each member drives, the colour forms that
// keep or replace only the alpha, the pairs run as one group, the three ways of addressing a material property,
// and targets that are null or destroyed.
#include <functional>
#include <string>
#include <vector>

#include "framework/tween/core/group_tween.h"
#include "framework/tween_shortcuts_other/shortcuts_fixture.h"

namespace TweenShortcutsOtherTest {
namespace {

using Engine::Vector2;
using Engine::Vector4;

// Adds nothing to the shared fixture; the name of its own keeps these tests in a suite apart from
// the colour tests below, which need a case list as well.
class ComponentShortcutsTest : public ShortcutsFixture {};

// A float property: how to set it up, read it back, and tween it.
struct FloatCase {
  std::string name;
  // Writes the property directly, past the tween, so a test can place the start value itself.
  std::function<void(float)> set;
  std::function<float()> read;
  std::function<std::shared_ptr<ITween>(float to)> make;
};

// Runs the same steps over each float property: place a start, make the tween, move the start,
// wait, play, and check the midpoint and the end. The reads go through the component's own getter,
// so a member wired to a neighbouring property leaves the checked one at 0.2 and fails.
TEST_F(ComponentShortcutsTest, EachFloatMemberDrivesItsOwnProperty) {
  // The number and the name address the same material property, so the last two rows of the table
  // test two overloads on one value.
  const int glowId = Engine::Shader::PropertyToID("_Glow");
  // A local pointer lets the layout rows capture just that pointer by value instead of the whole
  // fixture.
  auto* le = layout;
  // Line and trail renderers share member names, and the pointer type picks the overload, hence
  // the prefix in those row names. For materials the property comes before the duration. The id is
  // a plain int there, so swapping it with the duration could still compile and drive the wrong
  // property.
  const std::vector<FloatCase> cases = {
      {"TweenVolume", [this](float v) { audio->SetVolume(v); }, [this] { return audio->volume(); },
       [this](float to) { return TweenVolume(audio, to, 1); }},
      {"TweenPitch", [this](float v) { audio->SetPitch(v); }, [this] { return audio->pitch(); },
       [this](float to) { return TweenPitch(audio, to, 1); }},
      {"TweenAspect", [this](float v) { camera->SetAspect(v); }, [this] { return camera->aspect(); },
       [this](float to) { return TweenAspect(camera, to, 1); }},
      {"TweenFarClipPlane", [this](float v) { camera->SetFarClipPlane(v); }, [this] { return camera->farClipPlane(); },
       [this](float to) { return TweenFarClipPlane(camera, to, 1); }},
      {"TweenNearClipPlane", [this](float v) { camera->SetNearClipPlane(v); },
       [this] { return camera->nearClipPlane(); }, [this](float to) { return TweenNearClipPlane(camera, to, 1); }},
      {"TweenFieldOfView", [this](float v) { camera->SetFieldOfView(v); }, [this] { return camera->fieldOfView(); },
       [this](float to) { return TweenFieldOfView(camera, to, 1); }},
      {"TweenOrthoSize", [this](float v) { camera->SetOrthographicSize(v); },
       [this] { return camera->orthographicSize(); }, [this](float to) { return TweenOrthoSize(camera, to, 1); }},
      {"TweenAlpha", [this](float v) { group->SetAlpha(v); }, [this] { return group->alpha(); },
       [this](float to) { return TweenAlpha(group, to, 1); }},
      {"TweenFillAmount", [this](float v) { image->SetFillAmount(v); }, [this] { return image->fillAmount(); },
       [this](float to) { return TweenFillAmount(image, to, 1); }},
      {"TweenFlexibleWidth", [le](float v) { le->SetFlexibleWidth(v); }, [le] { return le->flexibleWidth(); },
       [le](float to) { return TweenFlexibleWidth(le, to, 1); }},
      {"TweenFlexibleHeight", [le](float v) { le->SetFlexibleHeight(v); }, [le] { return le->flexibleHeight(); },
       [le](float to) { return TweenFlexibleHeight(le, to, 1); }},
      {"TweenMinWidth", [le](float v) { le->SetMinWidth(v); }, [le] { return le->minWidth(); },
       [le](float to) { return TweenMinWidth(le, to, 1); }},
      {"TweenMinHeight", [le](float v) { le->SetMinHeight(v); }, [le] { return le->minHeight(); },
       [le](float to) { return TweenMinHeight(le, to, 1); }},
      {"TweenPreferedWidth", [le](float v) { le->SetPreferredWidth(v); }, [le] { return le->preferredWidth(); },
       [le](float to) { return TweenPreferedWidth(le, to, 1); }},
      {"TweenPreferedHeight", [le](float v) { le->SetPreferredHeight(v); }, [le] { return le->preferredHeight(); },
       [le](float to) { return TweenPreferedHeight(le, to, 1); }},
      {"TweenIntensity", [this](float v) { light->SetIntensity(v); }, [this] { return light->intensity(); },
       [this](float to) { return TweenIntensity(light, to, 1); }},
      {"TweenShadowStrenght", [this](float v) { light->SetShadowStrength(v); },
       [this] { return light->shadowStrength(); }, [this](float to) { return TweenShadowStrenght(light, to, 1); }},
      {"line TweenStartWidth", [this](float v) { line->SetStartWidth(v); }, [this] { return line->startWidth(); },
       [this](float to) { return TweenStartWidth(line, to, 1); }},
      {"line TweenEndWidth", [this](float v) { line->SetEndWidth(v); }, [this] { return line->endWidth(); },
       [this](float to) { return TweenEndWidth(line, to, 1); }},
      {"TweenTime", [this](float v) { trail->SetTime(v); }, [this] { return trail->time(); },
       [this](float to) { return TweenTime(trail, to, 1); }},
      {"trail TweenStartWidth", [this](float v) { trail->SetStartWidth(v); }, [this] { return trail->startWidth(); },
       [this](float to) { return TweenStartWidth(trail, to, 1); }},
      {"trail TweenEndWidth", [this](float v) { trail->SetEndWidth(v); }, [this] { return trail->endWidth(); },
       [this](float to) { return TweenEndWidth(trail, to, 1); }},
      {"TweenFontSize", [this](float v) { text->SetFontSize(v); }, [this] { return text->fontSize(); },
       [this](float to) { return TweenFontSize(text, to, 1); }},
      {"TweenCharacterSpacing", [this](float v) { text->SetCharacterSpacing(v); },
       [this] { return text->characterSpacing(); }, [this](float to) { return TweenCharacterSpacing(text, to, 1); }},
      {"TweenWordSpacing", [this](float v) { text->SetWordSpacing(v); }, [this] { return text->wordSpacing(); },
       [this](float to) { return TweenWordSpacing(text, to, 1); }},
      {"TweenLineSpacing", [this](float v) { text->SetLineSpacing(v); }, [this] { return text->lineSpacing(); },
       [this](float to) { return TweenLineSpacing(text, to, 1); }},
      {"TweenParagraphSpacingSpacing", [this](float v) { text->SetParagraphSpacing(v); },
       [this] { return text->paragraphSpacing(); },
       [this](float to) { return TweenParagraphSpacingSpacing(text, to, 1); }},
      {"material TweenFloat by name", [this](float v) { material->SetFloat("_Glow", v); },
       [this] { return material->GetFloat("_Glow"); },
       [this](float to) { return TweenFloat(material, to, "_Glow", 1); }},
      {"material TweenFloat by id", [this, glowId](float v) { material->SetFloat(glowId, v); },
       [this, glowId] { return material->GetFloat(glowId); },
       [this, glowId](float to) { return TweenFloat(material, to, glowId, 1); }},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Start and destination stay between 0 and 1, a range that suits fractions such as volume,
    // alpha and fill amount as well as sizes and widths.
    c.set(0.1F);
    auto tween = c.make(0.9F);
    c.set(0.2F);  // the start is read at play time, not at the call
    Half();
    EXPECT_FLOAT_EQ(c.read(), 0.2F);  // nothing moves before Play
    tween->Play();
    Half();
    // Half way from 0.2 to 0.9 is 0.55. Had the start been taken when the tween was made, at 0.1,
    // this would read 0.5.
    EXPECT_NEAR(c.read(), 0.55F, 1e-5F);
    Half();
    // The end is held to a stricter comparison than the midpoint: the property must arrive at the
    // destination itself, not merely near it.
    EXPECT_FLOAT_EQ(c.read(), 0.9F);
    EXPECT_TRUE(tween->IsCompleted());
  }
}

// Rectangles, four-component vectors and texture offsets and scales all pass through one Vector4,
// so a single loop can drive them. Small converters at the edges of each row turn that carrier
// into the type the property takes.
TEST_F(ComponentShortcutsTest, VectorAndRectMembersDriveTheirWholeValue) {
  const int detailId = Engine::Shader::PropertyToID("_DetailTex");
  const int paramsId = Engine::Shader::PropertyToID("_Params");
  struct Case {
    std::string name;
    std::function<void(Vector4)> set;
    std::function<Vector4()> read;
    std::function<std::shared_ptr<ITween>(Vector4 to)> make;
  };
  // Drops z and w, which the texture properties don't have.
  auto v2 = [](Vector4 v) { return Vector2(v.x, v.y); };
  // Fills the missing components with 0, so a read of a texture property says nothing about z and
  // w.
  auto v4 = [](Vector2 v) { return Vector4{v.x, v.y, 0, 0}; };
  // The carrier's z and w stand for the width and the height, in the same order as fromRect puts
  // them back.
  auto rect = [](Vector4 v) { return Engine::Rect(v.x, v.y, v.z, v.w); };
  auto fromRect = [](Engine::Rect r) { return Vector4{r.x, r.y, r.width, r.height}; };
  Engine::Material* m = material;
  // These lambdas capture by reference, which works because the table and the converters they use
  // live in the same test body. The colour table further down is returned from a function and has
  // to copy what it captures.
  const std::vector<Case> cases = {
      {"TweenRect", [&](Vector4 v) { camera->SetRect(rect(v)); }, [&] { return fromRect(camera->rect()); },
       [&](Vector4 to) { return TweenRect(camera, rect(to), 1); }},
      {"TweenPixelRect", [&](Vector4 v) { camera->SetPixelRect(rect(v)); },
       [&] { return fromRect(camera->pixelRect()); },
       [&](Vector4 to) { return TweenPixelRect(camera, rect(to), 1); }},
      {"TweenVector by name", [&](Vector4 v) { m->SetVector("_Params", v); }, [&] { return m->GetVector("_Params"); },
       [&](Vector4 to) { return TweenVector(m, to, "_Params", 1); }},
      {"TweenVector by id", [&](Vector4 v) { m->SetVector(paramsId, v); }, [&] { return m->GetVector(paramsId); },
       [&](Vector4 to) { return TweenVector(m, to, paramsId, 1); }},
      {"TweenTextureOffset main", [&](Vector4 v) { m->SetMainTextureOffset(v2(v)); },
       [&] { return v4(m->mainTextureOffset()); }, [&](Vector4 to) { return TweenTextureOffset(m, v2(to), 1); }},
      {"TweenTextureOffset by name", [&](Vector4 v) { m->SetTextureOffset("_DetailTex", v2(v)); },
       [&] { return v4(m->GetTextureOffset("_DetailTex")); },
       [&](Vector4 to) { return TweenTextureOffset(m, v2(to), "_DetailTex", 1); }},
      {"TweenTextureOffset by id", [&](Vector4 v) { m->SetTextureOffset(detailId, v2(v)); },
       [&] { return v4(m->GetTextureOffset(detailId)); },
       [&](Vector4 to) { return TweenTextureOffset(m, v2(to), detailId, 1); }},
      {"TweenTextureScale main", [&](Vector4 v) { m->SetMainTextureScale(v2(v)); },
       [&] { return v4(m->mainTextureScale()); }, [&](Vector4 to) { return TweenTextureScale(m, v2(to), 1); }},
      {"TweenTextureScale by name", [&](Vector4 v) { m->SetTextureScale("_DetailTex", v2(v)); },
       [&] { return v4(m->GetTextureScale("_DetailTex")); },
       [&](Vector4 to) { return TweenTextureScale(m, v2(to), "_DetailTex", 1); }},
      {"TweenTextureScale by id", [&](Vector4 v) { m->SetTextureScale(detailId, v2(v)); },
       [&] { return v4(m->GetTextureScale(detailId)); },
       [&](Vector4 to) { return TweenTextureScale(m, v2(to), detailId, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Decided by the row's name: a row for a two-component property must have "Texture" in its
    // name, or the checks below would compare its zero z and w with 0.5 and 0.6.
    const bool twoComponents = c.name.find("Texture") != std::string::npos;
    // Resets the property before each tween, as the rows by name and by id share one material
    // property. The four values differ, so swapped components show: the midpoints are 0.3, 0.4,
    // 0.5 and 0.6.
    c.set({0.1F, 0.2F, 0.3F, 0.4F});
    auto tween = c.make({0.5F, 0.6F, 0.7F, 0.8F});
    tween->Play();
    Half();
    const Vector4 half = c.read();
    EXPECT_NEAR(half.x, 0.3F, 1e-4F);
    EXPECT_NEAR(half.y, 0.4F, 1e-4F);
    if (!twoComponents) {
      EXPECT_NEAR(half.z, 0.5F, 1e-4F);
      EXPECT_NEAR(half.w, 0.6F, 1e-4F);
    }
    Half();
    // Read once more after the second half, when x has gone from 0.1 to 0.5 and y from 0.2 to 0.6.
    const Vector4 end = c.read();
    EXPECT_NEAR(end.x, 0.5F, 1e-4F);
    EXPECT_NEAR(end.y, 0.6F, 1e-4F);
    if (!twoComponents) {
      EXPECT_NEAR(end.z, 0.7F, 1e-4F);
      EXPECT_NEAR(end.w, 0.8F, 1e-4F);
    }
  }
}

// One colour property and the members that drive it; a member the kind lacks is left empty.
struct ColorCase {
  std::string name;
  std::function<void(Color)> set;
  std::function<Color()> read;
  std::function<std::shared_ptr<ITween>(Color)> whole;
  // Takes a full colour like the whole form, but the alpha in it has no effect. Tests must check
  // this function and the next for being empty first, because calling an empty std::function
  // throws.
  std::function<std::shared_ptr<ITween>(Color)> noAlpha;
  std::function<std::shared_ptr<ITween>(float)> alpha;
};

// The lambdas copy the pointers, so they stay usable after this function has returned. They don't
// keep the components alive, so the list may be used just as long as the fixture's objects exist.
std::vector<ColorCase> ColorCases(Engine::Camera* camera, Engine::Light* light,
                                  Engine::LineRenderer* line, Engine::TrailRenderer* trail,
                                  Engine::SpriteRenderer* sprite, Engine::UI::Graphic* graphic,
                                  Engine::UI::Image* image, Engine::UI::Text* text, Engine::UI::Outline* outline,
                                  Engine::Material* m) {
  // Looked up once and copied into the last row, which reaches by number the same property that
  // the row before it reaches by name.
  const int tintId = Engine::Shader::PropertyToID("_Tint");
  // Each row holds a setter, a getter and up to three tween makers: whole colour, colour without
  // alpha, and alpha alone. Light and the two line rows pass nullptr for the last two, which
  // leaves those functions empty and makes the tests for these forms skip the row.
  return {
      {"graphic", [=](Color c) { graphic->SetColor(c); }, [=] { return graphic->color(); },
       [=](Color to) { return TweenColor(graphic, to, 1); },
       [=](Color to) { return TweenColorNoAlpha(graphic, to, 1); },
       [=](float to) { return TweenColorAlpha(graphic, to, 1); }},
      {"image", [=](Color c) { image->SetColor(c); }, [=] { return image->color(); },
       [=](Color to) { return TweenColor(image, to, 1); }, [=](Color to) { return TweenColorNoAlpha(image, to, 1); },
       [=](float to) { return TweenColorAlpha(image, to, 1); }},
      {"text", [=](Color c) { text->SetColor(c); }, [=] { return text->color(); },
       [=](Color to) { return TweenColor(text, to, 1); }, [=](Color to) { return TweenColorNoAlpha(text, to, 1); },
       [=](float to) { return TweenColorAlpha(text, to, 1); }},
      {"sprite renderer", [=](Color c) { sprite->SetColor(c); }, [=] { return sprite->color(); },
       [=](Color to) { return TweenColor(sprite, to, 1); }, [=](Color to) { return TweenColorNoAlpha(sprite, to, 1); },
       [=](float to) { return TweenColorAlpha(sprite, to, 1); }},
      {"outline", [=](Color c) { outline->SetEffectColor(c); }, [=] { return outline->effectColor(); },
       [=](Color to) { return TweenColor(outline, to, 1); },
       [=](Color to) { return TweenColorNoAlpha(outline, to, 1); },
       [=](float to) { return TweenColorAlpha(outline, to, 1); }},
      {"camera background", [=](Color c) { camera->SetBackgroundColor(c); }, [=] { return camera->backgroundColor(); },
       [=](Color to) { return TweenBackgroundColor(camera, to, 1); },
       [=](Color to) { return TweenBackgroundColorNoAlpha(camera, to, 1); },
       [=](float to) { return TweenBackgroundColorAlpha(camera, to, 1); }},
      {"light", [=](Color c) { light->SetColor(c); }, [=] { return light->color(); },
       [=](Color to) { return TweenColor(light, to, 1); }, nullptr, nullptr},
      {"line start", [=](Color c) { line->SetStartColor(c); }, [=] { return line->startColor(); },
       [=](Color to) { return TweenStartColor(line, to, 1); }, nullptr, nullptr},
      {"line end", [=](Color c) { line->SetEndColor(c); }, [=] { return line->endColor(); },
       [=](Color to) { return TweenEndColor(line, to, 1); }, nullptr, nullptr},
      {"trail start", [=](Color c) { trail->SetStartColor(c); }, [=] { return trail->startColor(); },
       [=](Color to) { return TweenStartColor(trail, to, 1); },
       [=](Color to) { return TweenStartColorNoAlpha(trail, to, 1); },
       [=](float to) { return TweenStartColorAlpha(trail, to, 1); }},
      {"trail end", [=](Color c) { trail->SetEndColor(c); }, [=] { return trail->endColor(); },
       [=](Color to) { return TweenEndColor(trail, to, 1); },
       [=](Color to) { return TweenEndColorNoAlpha(trail, to, 1); },
       [=](float to) { return TweenEndColorAlpha(trail, to, 1); }},
      {"material main", [=](Color c) { m->SetColor(c); }, [=] { return m->color(); },
       [=](Color to) { return TweenColor(m, to, 1); }, [=](Color to) { return TweenColorNoAlpha(m, to, 1); },
       [=](float to) { return TweenColorAlpha(m, to, 1); }},
      {"material by name", [=](Color c) { m->SetColor("_Tint", c); }, [=] { return m->GetColor("_Tint"); },
       [=](Color to) { return TweenColor(m, to, "_Tint", 1); },
       [=](Color to) { return TweenColorNoAlpha(m, to, "_Tint", 1); },
       [=](float to) { return TweenColorAlpha(m, to, "_Tint", 1); }},
      {"material by id", [=](Color c) { m->SetColor(tintId, c); }, [=] { return m->GetColor(tintId); },
       [=](Color to) { return TweenColor(m, to, tintId, 1); },
       [=](Color to) { return TweenColorNoAlpha(m, to, tintId, 1); },
       [=](float to) { return TweenColorAlpha(m, to, tintId, 1); }},
  };
}

class ColorShortcutsTest : public ShortcutsFixture {
protected:
  // Builds the list from the fixture's component pointers on each call, so it has to be called
  // from a test body, after the set-up has filled them.
  std::vector<ColorCase> Cases() {
    return ColorCases(camera, light, line, trail, sprite, graphic, image, text, outline, material);
  }
};

// Starting from 0.2 in all channels, the midpoints are 0.4, 0.6, 0.1 and 0.4. Blue falls while the
// others rise, and alpha has to move together with the colour.
TEST_F(ColorShortcutsTest, WholeColorTweensAllFourChannels) {
  for (const ColorCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    c.set({0.2F, 0.2F, 0.2F, 0.2F});
    auto tween = c.whole({0.6F, 1.0F, 0.0F, 0.6F});
    tween->Play();
    Half();
    ExpectColorNear(c.read(), {0.4F, 0.6F, 0.1F, 0.4F});
    Half();
    ExpectColorNear(c.read(), {0.6F, 1.0F, 0.0F, 0.6F});
  }
}

// White at alpha 0.5 goes to red. Half way green and blue are at 0.5 and alpha is still 0.5,
// although the destination asks for 1.
TEST_F(ColorShortcutsTest, NoAlphaKeepsWhateverAlphaTheColourHasAtEachWrite) {
  for (const ColorCase& c : Cases()) {
    // Kinds without this form leave the function empty and are passed over.
    if (!c.noAlpha) continue;
    SCOPED_TRACE(c.name);
    c.set({1, 1, 1, 0.5F});
    auto tween = c.noAlpha({1, 0, 0, 1});
    tween->Play();
    Half();
    ExpectColorNear(c.read(), {1, 0.5F, 0.5F, 0.5F});
    // An alpha changed meanwhile stays; the destination's alpha never shows.
    c.set({1, 0.5F, 0.5F, 0.25F});
    Half();
    // The alpha of 0.25 set from outside is still there at the end, so the tween takes the current
    // alpha for each write instead of the one it began with.
    ExpectColorNear(c.read(), {1, 0, 0, 0.25F});
  }
}

// Alpha runs from 1 to 0 in steps of a quarter: 0.75, 0.5, then 0 after the last half. The colour
// itself belongs to whoever sets it, so a change during the run must not be undone by the next
// write.
TEST_F(ColorShortcutsTest, AlphaOnlyCarriesChangesToRedGreenAndBlue) {
  for (const ColorCase& c : Cases()) {
    if (!c.alpha) continue;
    SCOPED_TRACE(c.name);
    c.set({1, 1, 1, 1});
    auto tween = c.alpha(0);
    tween->Play();
    Frame();
    ExpectColorNear(c.read(), {1, 1, 1, 0.75F});
    // The alpha equals what the tween has just written, so just red and green really change.
    c.set({0, 0, 1, 0.75F});  // turned blue during the tween
    Frame();
    ExpectColorNear(c.read(), {0, 0, 1, 0.5F});
    // Two frames and this half make up the full second, so alpha is now 0 and the blue set from
    // outside is intact.
    Half();
    ExpectColorNear(c.read(), {0, 0, 1, 0});
  }
}

// The property is set by name, tweened by id and read by name again, so the test fails if the two
// don't lead to the same value.
TEST_F(ComponentShortcutsTest, MaterialNameAndIdAddressTheSameProperty) {
  material->SetColor("_Tint", Color(0, 0, 0, 1));
  // White differs from both the start and the destination of the tween, so a write that landed on
  // the main colour by mistake would show.
  material->SetColor(Color(1, 1, 1, 1));
  auto tween = TweenColor(material, Color(1, 0, 0, 1), Engine::Shader::PropertyToID("_Tint"), 1);
  tween->Play();
  Half();
  Half();
  ExpectColorNear(material->GetColor("_Tint"), {1, 0, 0, 1});
  ExpectColorNear(material->color(), {1, 1, 1, 1});  // the main colour is another property
}

// A pair of float properties driven side by side.
TEST_F(ComponentShortcutsTest, FloatPairsRunBothMembersSideBySideInOneGroup) {
  // The two properties travel as one Vector2: x is the width or the start of the line, y the
  // height or the end.
  struct Case {
    std::string name;
    // Sets both start values, which may differ, so the pair is not assumed to begin from one
    // common value.
    std::function<void(float, float)> set;
    std::function<Vector2()> read;
    std::function<std::shared_ptr<ITween>()> make;
    Vector2 half;
    Vector2 end;
  };
  auto* le = layout;
  // The size rows start from 0 and 0, so {200, 50} is at {100, 25} half way. The width rows start
  // from 0 and 1 and both go to 2, which gives 1 and 1.5 at half time.
  const std::vector<Case> cases = {
      {"TweenFlexibleSize", [le](float a, float b) { le->SetFlexibleWidth(a), le->SetFlexibleHeight(b); },
       [le] { return Vector2(le->flexibleWidth(), le->flexibleHeight()); },
       [le] { return TweenFlexibleSize(le, {200, 50}, 1); }, {100, 25}, {200, 50}},
      {"TweenMinSize", [le](float a, float b) { le->SetMinWidth(a), le->SetMinHeight(b); },
       [le] { return Vector2(le->minWidth(), le->minHeight()); }, [le] { return TweenMinSize(le, {200, 50}, 1); },
       {100, 25}, {200, 50}},
      {"TweenPreferedSize", [le](float a, float b) { le->SetPreferredWidth(a), le->SetPreferredHeight(b); },
       [le] { return Vector2(le->preferredWidth(), le->preferredHeight()); },
       [le] { return TweenPreferedSize(le, {200, 50}, 1); }, {100, 25}, {200, 50}},
      // Each end starts from its own width and goes to the same destination.
      {"line TweenWidth", [this](float a, float b) { line->SetStartWidth(a), line->SetEndWidth(b); },
       [this] { return Vector2(line->startWidth(), line->endWidth()); }, [this] { return TweenWidth(line, 2, 1); },
       {1, 1.5F}, {2, 2}},
      {"trail TweenWidth", [this](float a, float b) { trail->SetStartWidth(a), trail->SetEndWidth(b); },
       [this] { return Vector2(trail->startWidth(), trail->endWidth()); }, [this] { return TweenWidth(trail, 2, 1); },
       {1, 1.5F}, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name picks the start values: rows with "Width" in their name begin at 0 and 1, the
    // others at 0 and 0. A new row must be named to suit, or its half values won't fit.
    c.name.find("Width") != std::string::npos ? c.set(0, 1) : c.set(0, 0);
    auto tween = c.make();
    // The cast yields null for another kind of tween, so this checks that the pair comes back as
    // one group the caller can play and complete as a whole.
    EXPECT_NE(std::dynamic_pointer_cast<GroupTween>(tween), nullptr);
    tween->Play();
    Half();
    EXPECT_NEAR(c.read().x, c.half.x, 1e-4F);
    EXPECT_NEAR(c.read().y, c.half.y, 1e-4F);
    Half();
    EXPECT_NEAR(c.read().x, c.end.x, 1e-4F);
    EXPECT_NEAR(c.read().y, c.end.y, 1e-4F);
    // Both members last one second, so the group is complete in the same frame in which they
    // arrive.
    EXPECT_TRUE(tween->IsCompleted());
  }
}

// Start and end colours share a destination but not a start, so their midpoints differ. Each
// colour must be eased from its own value, not from the other's.
TEST_F(ComponentShortcutsTest, ColourPairsDriveStartAndEndEachFromItsOwnValue) {
  struct Case {
    std::string name;
    // Line and trail renderers both convert to this type, so one loop can set and read the two
    // colours whichever renderer the row uses.
    Engine::StrokeStyle* stroke;
    std::function<std::shared_ptr<ITween>()> make;
    Color startHalf;
    Color endHalf;
  };
  // Start black and opaque, end white and half transparent; destination red, opaque.
  const std::vector<Case> cases = {
      {"line TweenColor", line, [this] { return TweenColor(line, Color(1, 0, 0, 1), 1); }, {0.5F, 0, 0, 1},
       {1, 0.5F, 0.5F, 0.75F}},
      {"trail TweenColor", trail, [this] { return TweenColor(trail, Color(1, 0, 0, 1), 1); }, {0.5F, 0, 0, 1},
       {1, 0.5F, 0.5F, 0.75F}},
      {"trail TweenColorNoAlpha", trail, [this] { return TweenColorNoAlpha(trail, Color(1, 0, 0, 1), 1); },
       {0.5F, 0, 0, 1}, {1, 0.5F, 0.5F, 0.5F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each row, because the tween before may have left the same renderer red at both
    // ends.
    c.stroke->SetStartColor({0, 0, 0, 1});
    c.stroke->SetEndColor({1, 1, 1, 0.5F});
    auto tween = c.make();
    EXPECT_NE(std::dynamic_pointer_cast<GroupTween>(tween), nullptr);
    tween->Play();
    Half();
    ExpectColorNear(c.stroke->startColor(), c.startHalf);
    ExpectColorNear(c.stroke->endColor(), c.endHalf);
    Half();
    EXPECT_TRUE(tween->IsCompleted());
  }

  trail->SetStartColor({1, 0, 0, 1});
  trail->SetEndColor({0, 1, 0, 0.5F});
  // The alpha form takes a number instead of a colour, so it is tested apart from the table. One
  // destination of 0 serves both ends: the start goes from 1 to 0.5 and the end from 0.5 to 0.25,
  // while red and green stay as they were.
  auto alphas = TweenColorAlpha(trail, 0, 1);
  EXPECT_NE(std::dynamic_pointer_cast<GroupTween>(alphas), nullptr);
  alphas->Play();
  Half();
  ExpectColorNear(trail->startColor(), {1, 0, 0, 0.5F});
  ExpectColorNear(trail->endColor(), {0, 1, 0, 0.25F});
}

// Whatever the target, a null one or one destroyed before the start or during the run ends the tween as completed,
// with its completion callback, and nothing is written.
TEST_F(ComponentShortcutsTest, MissingTargetEndsTheTweenAsCompletedWithoutTouchingIt) {
  // The same moments are tried for every row, from a target that was missing all along to one lost
  // after the first frame of the run.
  enum class When { NullTarget, BeforeStart, MidRun };
  struct Case {
    std::string name;
    // Makes a fresh target on `owner` (or passes a null one) and returns the tween over it.
    std::function<std::shared_ptr<ITween>(GameObject* owner, bool null)> make;
  };
  // The rows pick one example each of a plain float, a colour that re-reads its alpha, a pair run
  // as a group, and a material property.
  const std::vector<Case> cases = {
      {"camera", [](GameObject* o, bool null) {
         auto* c = null ? nullptr : o->AddComponent<Engine::Camera>();
         // The start of 1 differs from the destination of 9, so the tween has real work to do when
         // the camera disappears.
         if (c != nullptr) c->SetOrthographicSize(1);
         return TweenOrthoSize(c, 9, 1);
       }},
      {"image colour without alpha", [](GameObject* o, bool null) {
         o->AddComponent<Engine::UI::RectTransform>();
         auto* i = null ? nullptr : o->AddComponent<Engine::UI::Image>();
         return TweenColorNoAlpha(i, Color(1, 0, 0, 1), 1);
       }},
      {"layout pair", [](GameObject* o, bool null) {
         // Both members of the group share this one target, so both lose it together, and the
         // group must still report a single completion.
         auto* le = null ? nullptr : o->AddComponent<Engine::UI::LayoutElement>();
         return TweenPreferedSize(le, {200, 50}, 1);
       }},
      {"material by name", [](GameObject* o, bool null) {
         // The material is reached through a renderer on the owner. The renderer is made even in
         // the null case, where just the material pointer is replaced by null. Destroying the
         // owner has to end a tween over the material as well.
         auto* s = o->AddComponent<Engine::SpriteRenderer>();
         return TweenFloat(null ? nullptr : s->material(), 5, "_Glow", 1);
       }},
  };
  for (const Case& c : cases) {
    for (When when : {When::NullTarget, When::BeforeStart, When::MidRun}) {
      SCOPED_TRACE(::testing::Message() << c.name << " case " << static_cast<int>(when));
      // A new owner for each combination, because two of the three moments destroy it.
      GameObject* owner = GameObject::Create("Doomed", nullptr);
      // In the null case the tween is made without a target, and neither this call nor the calls
      // below may fail because of it.
      auto tween = c.make(owner, when == When::NullTarget);
      int completions = 0;
      tween->OnComplete([&completions] { ++completions; });
      if (when == When::BeforeStart) Engine::Object::Destroy(owner);
      tween->Play();
      Frame();
      // One frame has run with the target present, so the tween has already read its start and
      // must notice the loss on a later update.
      if (when == When::MidRun) Engine::Object::Destroy(owner);
      Frame();
      Frame();
      // Three frames cover 0.75 of the one second, so the tween can't have reached its end by time
      // alone; it ended because the target was missing.
      EXPECT_TRUE(tween->IsCompleted());
      EXPECT_FALSE(tween->IsPlaying());
      EXPECT_EQ(completions, 1);
      // Once the destroyed target's memory is freed, any further read or write would show under the sanitizers.
      Frame();
      // Brings the total to 1.5 seconds, past the moment the tween would have ended by itself, so
      // its last regular write would fall in this stretch if it were still running.
      Half();
    }
  }
}

}  // namespace
}  // namespace TweenShortcutsOtherTest
