// Fixture of the value-tween tests: the headless engine with the tween hooks running (from the tween core's
// fixture), and a float tweened through Tween::To whose getter, setter and target reads are counted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/tween_core/tween_fixture.h"
#include "framework/tween/values/tween_values.h"

namespace TweenValuesTest {

using namespace Zelvane::Tween;

struct TweenedFloat {
  float value = 0.0F;
  float target = 10.0F;
  bool alive = true;
  int writes = 0;
  int targetReads = 0;

  std::shared_ptr<ITween> To(float duration) {
    return Tween::To([this] { return value; },
                     [this](float v) {
                       value = v;
                       ++writes;
                     },
                     [this] {
                       ++targetReads;
                       return target;
                     },
                     duration, [this] { return alive; });
  }
};

class ValueTweenFixture : public TweenCoreTest::TweenFixture {
protected:
  void TearDown() override { TweenManager::SetTimeScale(1.0F); }

  // Frames of 0.25 s until the tween stops playing (at most `limit`); returns how many ran.
  int RunToEnd(ITween& tween, int limit = 100) {
    int frames = 0;
    while (tween.IsPlaying() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

}  // namespace TweenValuesTest
