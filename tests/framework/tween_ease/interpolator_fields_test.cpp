// The ease selector as a template field: ease by name, strength, and custom curve keys in both directions.
#include <gtest/gtest.h>

#include "framework/tween/ease/interpolator_fields.h"

namespace {

using Zelvane::Tween::Ease;
using Zelvane::Tween::Interpolator;

// Reading an ease selector involves no object references, so a lookup is reported as an error at
// the reader's position.
struct NoReferences : Engine::ReadContext {
  Engine::GameObject* ResolveObject(const Engine::JsonReader& at, const std::string&) override {
    at.Fail("no references here");
    return nullptr;
  }
};
// The writing side needs some context to be passed in; an empty path is enough because the
// selector holds no game objects.
struct NoPaths : Engine::WriteContext {
  std::string PathOf(const Engine::GameObject*) override { return {}; }
};

// Follows one selector from JSON into its fields and back to JSON, then reads a sparse one to see
// the defaults.
TEST(InterpolatorFields, ReadsAndWritesEaseStrengthAndCurve) {
  const Engine::Json json = Engine::Json::parse(
      R"({"ease": "CustomCurve", "strength": 0.25, "customCurve": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]})");
  Interpolator selector;
  NoReferences reading;
  Engine::FieldCodec<Interpolator>::Read(Engine::JsonReader(json, "motion.json"), selector, reading);
  EXPECT_EQ(selector.ease, Ease::CustomCurve);
  EXPECT_FLOAT_EQ(selector.strength, 0.25F);
  // Must stop the test when the curve is missing, because the next check dereferences the
  // optional.
  ASSERT_TRUE(selector.customCurve.has_value());
  EXPECT_EQ(selector.customCurve->length(), 2);

  NoPaths writing;
  const Engine::Json written = Engine::FieldCodec<Interpolator>::Write(selector, writing);
  EXPECT_EQ(written["ease"], "CustomCurve");
  EXPECT_EQ(written["customCurve"].size(), 2u);

  // Keys left out of the JSON leave their fields at the defaults: strength 0.5 and no custom
  // curve.
  Interpolator plain;
  Engine::FieldCodec<Interpolator>::Read(Engine::JsonReader(Engine::Json::parse(R"({"ease": "OutBack"})"), "m.json"),
                                         plain, reading);
  EXPECT_EQ(plain.ease, Ease::OutBack);
  EXPECT_FLOAT_EQ(plain.strength, 0.5F);
  EXPECT_FALSE(plain.customCurve.has_value());
}

TEST(InterpolatorFields, UnknownEaseNameIsAnError) {
  Interpolator selector;
  NoReferences reading;
  EXPECT_ANY_THROW(Engine::FieldCodec<Interpolator>::Read(
      Engine::JsonReader(Engine::Json::parse(R"({"ease": "Wobbly"})"), "m.json"), selector, reading));
  // The failed read must not leave a half-set selector behind: the ease still has its default.
  EXPECT_EQ(selector.ease, Ease::Linear);
}

}  // namespace
