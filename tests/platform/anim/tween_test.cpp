// The tweening package's timing and lifetime rules, driven through the frame loop with exact 1/64 s frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/tween/tweening.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Tweening::Ease;

// 1/64 is a power of two, so sums of frame times carry no rounding error: 32 frames are exactly
// 0.5 s and 64 exactly 1 s. The tests rely on this when they name the very frame on which a tween
// ends and when they compare times with ==.
constexpr double kFrame = 1.0 / 64.0;

// Many tests pass lambdas that hold references to their own locals. Resetting on both sides of a
// test keeps such a tween from being stepped by a later test, when those locals no longer exist.
// TearDown runs before the fixture's members are destroyed, so the driver still exists at that
// point.
class TweenTest : public ::testing::Test {
protected:
  void SetUp() override { Tweening::Reset(); }
  void TearDown() override { Tweening::Reset(); }
  void Frames(int n) { driver.Step(n, kFrame); }
  Engine::HeadlessDriver driver;
};

// A component with a colour, like a sprite renderer or a UI graphic, and a fill amount, like a filled image.
class Swatch : public Engine::MonoBehaviour {
public:
  // The two values are private, so a fade or fill can change them only through these accessors.
  // Their names and signatures are part of what Tweening::Fade and Tweening::Fill need, not just a
  // convenience for the tests.
  Engine::Color color() const { return color_; }
  void SetColor(Engine::Color c) { color_ = c; }
  float fillAmount() const { return fill_; }
  void SetFillAmount(float f) { fill_ = f; }

private:
  Engine::Color color_ = Engine::Color::white();
  float fill_ = 0.0f;
};

// Each case: build a tween (linear, 1 s) on a fresh object, change the property after creation and before the
// first update, and check the value half-way: it must run from the changed value.
struct StartCase {
  // The members are plain function pointers, so the lambdas in the table must not capture; what
  // they work on comes in as the GameObject argument. expectedHalfway is the mean of the changed
  // start and the target, e.g. (2 + 4) / 2 = 3 for the world move.
  const char* name;
  Tweening::Tween (*make)(GameObject*);
  void (*changeBeforeStart)(GameObject*);
  float (*read)(GameObject*);
  float expectedHalfway;
};

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts) {
  const StartCase cases[] = {
      {"world move", [](GameObject* g) { return Tweening::Move(g->transform(), Vector3{4, 0, 0}, 1.0f); },
       [](GameObject* g) { g->transform()->SetPosition({2, 0, 0}); },
       [](GameObject* g) { return g->transform()->position().x; }, 3.0f},
      {"local y move", [](GameObject* g) { return Tweening::LocalMoveY(g->transform(), 10.0f, 1.0f); },
       [](GameObject* g) { g->transform()->SetLocalPosition({7, 6, 0}); },
       [](GameObject* g) { return g->transform()->localPosition().y; }, 8.0f},
      {"uniform scale", [](GameObject* g) { return Tweening::Scale(g->transform(), 1.0f, 1.0f); },
       [](GameObject* g) { g->transform()->SetLocalScale({0.5f, 0.5f, 0.5f}); },
       [](GameObject* g) { return g->transform()->localScale().y; }, 0.75f},
      {"colour fade", [](GameObject* g) { return Tweening::Fade(g->GetComponent<Swatch>(), 0.0f, 1.0f); },
       [](GameObject* g) { g->GetComponent<Swatch>()->SetColor({1, 1, 1, 0.5f}); },
       [](GameObject* g) { return g->GetComponent<Swatch>()->color().a; }, 0.25f},
  };
  // Tweens of earlier cases are still in their second half while later cases run. That does no
  // harm, because each case has an object of its own.
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* object = GameObject::Create("Target");
    object->AddComponent<Swatch>();
    c.make(object).SetEase(Ease::Linear);
    // Must come before the first Frames call: once the tween has started, its start value is fixed
    // and this change would be overwritten.
    c.changeBeforeStart(object);
    Frames(32);
    EXPECT_FLOAT_EQ(c.read(object), c.expectedHalfway);
  }
}

// With the start at 0.9, a quarter of a second into the 0.5 s step gives 0.9 + 0.1 / 2 = 0.95. If
// the step read its start before OnStart ran, it would go from the default scale 1 to 1 and the
// first check would see 1.
TEST_F(TweenTest, SequenceOnStartRunsBeforeItsStepReadsItsStartValue) {
  GameObject* object = GameObject::Create("Popup");
  Engine::Transform* t = object->transform();
  Tweening::Sequence show = Tweening::CreateSequence();
  show.OnStart([t] { t->SetLocalScale({0.9f, 0.9f, 0.9f}); })
      .Append(Tweening::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear));
  Frames(16);
  EXPECT_FLOAT_EQ(t->localScale().x, 0.95f);
  Frames(16);
  EXPECT_EQ(t->localScale().x, 1.0f);
}

TEST_F(TweenTest, LastUpdateWritesTheExactEndValueBeforeOnCompleteForEveryEase) {
  const Ease eases[] = {Ease::Unset, Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::InQuart, Ease::OutQuint,
                        Ease::InOutExpo, Ease::OutCirc, Ease::InBack, Ease::OutBack, Ease::InOutBack,
                        Ease::OutElastic, Ease::InBounce, Ease::InOutBounce};
  for (Ease ease : eases) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Start, end and duration have no exact binary form, so a result that is merely interpolated
    // could miss 0.3f by a rounding step. The == checks therefore ask for the target itself to be
    // written.
    float value = 0.1f;
    std::vector<std::string> log;
    // The callbacks refer to locals of this loop pass. The tween ends within the seven frames
    // below, so it is finished before they go out of scope.
    Tweening::To<float>([&] { return value; }, [&](float v) { value = v; }, 0.3f, 0.1f)
        .SetEase(ease)
        .OnUpdate([&] { log.push_back("update " + std::to_string(value)); })
        .OnComplete([&] { log.push_back(value == 0.3f ? "complete at end" : "complete early"); })
        .OnKill([&] { log.push_back("kill"); });
    Frames(7);  // 0.109 s: the 7th frame passes the end
    EXPECT_EQ(value, 0.3f);
    // Guards the indexing below: size() is unsigned, so with fewer than three entries size() - 3
    // would wrap round to a huge index.
    ASSERT_GE(log.size(), 3u);
    // std::to_string prints six decimals, so this entry shows the order of the callbacks but not
    // an exact value. Exactness is shown by the == inside OnComplete and by the check on value
    // above.
    EXPECT_EQ(log[log.size() - 3], "update " + std::to_string(0.3f));
    EXPECT_EQ(log[log.size() - 2], "complete at end");
    EXPECT_EQ(log.back(), "kill");
  }
}

TEST_F(TweenTest, EasesStartAtZeroAndEndAtOne) {
  // Walks the numeric range between the two enumerators, so an ease is covered only if its value
  // lies from Linear to InOutBounce. Unset is checked separately below, by comparing it with the
  // default ease.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(Tweening::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
    EXPECT_EQ(Tweening::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
  }
  EXPECT_EQ(Tweening::kDefaultEase, Ease::OutQuad);
  EXPECT_FLOAT_EQ(Tweening::Evaluate(Ease::Unset, 0.5f), Tweening::Evaluate(Tweening::kDefaultEase, 0.5f));
  EXPECT_GT(Tweening::Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

// Loops last 1 s, so frames / 64 gives the loops played: 80 frames are 1.25 loops, which reads
// 0.25 after a restart and 1 - 0.25 = 0.75 when playing backwards. A loop count of -1 means no
// end: 5 * 64 + 32 frames are 5.5 loops, hence 0.5 and five completed steps.
struct LoopCase {
  const char* name;
  int loops;
  Tweening::LoopType type;
  int frames;
  float expected;
  bool activeAfter;
  int stepsCompleted;
};

// At the end of the first loop the property itself stands at 1. A restart that read it again would
// run from 1 to 1, so the 0.25 in the first case shows that the start from the first loop is kept.
// The finished cases run a few frames past the end, and OnStepComplete counts the last loop too.
TEST_F(TweenTest, LoopsRestartFromTheCapturedStartOrPlayBackwards) {
  const LoopCase cases[] = {
      {"restart, second loop", 2, Tweening::LoopType::Restart, 80, 0.25f, true, 1},
      {"yoyo, second loop", 2, Tweening::LoopType::Yoyo, 80, 0.75f, true, 1},
      {"restart, done", 2, Tweening::LoopType::Restart, 130, 1.0f, false, 2},
      {"yoyo even count ends at start", 2, Tweening::LoopType::Yoyo, 130, 0.0f, false, 2},
      {"yoyo odd count ends at end", 3, Tweening::LoopType::Yoyo, 200, 1.0f, false, 3},
      {"infinite restart", -1, Tweening::LoopType::Restart, 64 * 5 + 32, 0.5f, true, 5},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    float value = 0.0f;
    int steps = 0;
    Tweening::Tween tween = Tweening::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                                .SetEase(Ease::Linear)
                                .SetLoops(c.loops, c.type)
                                .OnStepComplete([&] { ++steps; });
    Frames(c.frames);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(tween.IsActive(), c.activeAfter);
    EXPECT_EQ(steps, c.stepsCompleted);
    // Needed for the cases that are still running: their setters and callbacks refer to value and
    // steps of this pass, and the next case's frames would call them after those variables are
    // gone.
    tween.Kill();
  }
}

TEST_F(TweenTest, InfiniteMoveLoopRestartsFromTheStartingPoint) {
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetPosition({1, 0, 0});
  // No ease is set, so the default OutQuad applies, and 1.5 s are 96 frames. After 95 the tween is
  // at 1 - (1/96)^2 of the way, about x = 2.9998; one frame into the second loop it is at about
  // 1.04, which is why the last check allows up to 1.2.
  Tweening::Move(hand->transform(), Vector3{3, 0, 0}, 1.5f).SetLoops(-1, Tweening::LoopType::Restart);
  Frames(95);
  EXPECT_GT(hand->transform()->position().x, 2.99f);
  Frames(1);  // exactly one loop: back at the starting point
  EXPECT_FLOAT_EQ(hand->transform()->position().x, 1.0f);
  Frames(1);
  EXPECT_GT(hand->transform()->position().x, 1.0f);
  EXPECT_LT(hand->transform()->position().x, 1.2f);
}

// Expected times follow from the building calls. The interval ends at 0.5 s, where step a (1 s)
// and the joined step b (0.25 s) both begin, so they end at 1.5 s and 0.75 s. The callback
// appended after the join waits for the longer step, while InsertCallback takes a time counted
// from the start of the sequence.
TEST_F(TweenTest, SequenceTimingWithIntervalsJoinsAndCallbacks) {
  std::vector<std::pair<std::string, float>> log;
  auto at = [&](const char* what) { log.emplace_back(what, Engine::Time::time()); };
  float a = 0.0f;
  float b = 0.0f;
  Tweening::CreateSequence()
      .OnStart([&] { at("start"); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { at("after interval"); })
      .Append(Tweening::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f)
                  .OnComplete([&] { at("a done"); }))
      .Join(Tweening::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f)
                .OnComplete([&] { at("b done"); }))
      .AppendCallback([&] { at("end callback"); })
      .InsertCallback(0.25f, [&] { at("inserted"); })
      .OnComplete([&] { at("complete"); });
  Frames(64 * 2);
  const std::vector<std::pair<std::string, float>> expected = {
      {"start", 1 / 64.0f},  {"inserted", 0.25f},   {"after interval", 0.5f}, {"b done", 0.75f},
      {"a done", 1.5f},      {"end callback", 1.5f}, {"complete", 1.5f}};
  // Compares names, order and exact times at once. Running half a second past the end also shows
  // that nothing fires twice, and the three entries at 1.5 s fix the order within one frame: step,
  // callback, sequence.
  EXPECT_EQ(log, expected);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, DelayedEmptySequenceAndPausedSequencePlayedLater) {
  int released = 0;
  Tweening::CreateSequence().SetDelay(0.5f).OnComplete([&] { ++released; });
  int continued = 0;
  Tweening::Sequence next = Tweening::CreateSequence().AppendInterval(0.25f).AppendCallback([&] { ++continued; });
  // Paused before its first frame. The 96 frames that follow are far longer than the 0.25 s
  // interval, yet they count for nothing: after Play it still needs its full 16 frames.
  next.Pause();
  Frames(31);
  EXPECT_EQ(released, 0);
  Frames(1);
  EXPECT_EQ(released, 1);
  Frames(64);
  EXPECT_EQ(continued, 0);
  EXPECT_TRUE(next.IsActive());
  next.Play();
  Frames(16);
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(next.IsActive());
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  int aKilled = 0;
  int aCompleted = 0;
  Tweening::Move(a->transform(), Vector3{1, 0, 0}, 1.0f).OnKill([&] { ++aKilled; }).OnComplete([&] { ++aCompleted; });
  Tweening::Scale(a->transform(), 2.0f, 1.0f).OnKill([&] { ++aKilled; });
  Tweening::Tween other = Tweening::Move(b->transform(), Vector3{1, 0, 0}, 1.0f);
  Frames(8);
  // Kill returns the number of tweens it stopped, here the move and the scale, which share the
  // transform as their target. Their OnKill callbacks have run by the time it returns, and
  // OnComplete has not.
  EXPECT_EQ(Tweening::Kill(a->transform()), 2);
  EXPECT_EQ(aKilled, 2);
  EXPECT_EQ(aCompleted, 0);
  EXPECT_FALSE(Tweening::IsTweening(a->transform()));
  const Vector3 frozen = a->transform()->position();
  Frames(8);
  EXPECT_EQ(a->transform()->position().x, frozen.x);
  EXPECT_TRUE(other.IsActive());

  // Killing with completion jumps to the end first.
  Tweening::Kill(b->transform(), true);
  // Only 16 of the 64 frames have passed, so an x of exactly 1 can come only from the jump to the
  // end value.
  EXPECT_EQ(b->transform()->position().x, 1.0f);
}

// The tween loops without end, so it can't finish by itself during the test. Its three callbacks
// share one counter; as the count must not move after the destruction, even OnKill stays silent,
// unlike after an explicit Kill.
TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  GameObject* object = GameObject::Create("Doomed");
  int callbacks = 0;
  Tweening::Tween move = Tweening::Move(object->transform(), Vector3{5, 0, 0}, 1.0f)
                             .SetLoops(-1)
                             .OnUpdate([&] { ++callbacks; })
                             .OnComplete([&] { ++callbacks; })
                             .OnKill([&] { ++callbacks; });
  Frames(4);
  const int before = callbacks;
  Engine::Object::Destroy(object);
  Frames(4);
  EXPECT_EQ(callbacks, before);
  EXPECT_FALSE(move.IsActive());

  // A step whose target is gone is skipped; the sequence still reaches its callback.
  GameObject* step = GameObject::Create("Step");
  int reached = 0;
  Tweening::CreateSequence()
      .Append(Tweening::Move(step->transform(), Vector3{1, 0, 0}, 0.5f))
      .AppendCallback([&] { ++reached; });
  Frames(2);
  Engine::Object::Destroy(step);
  // The step was due to last 32 frames. With the two already run this makes 42, so the callback is
  // due whether the sequence drops the lost step's time or waits it out.
  Frames(40);
  EXPECT_EQ(reached, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  float scaled = 0.0f;
  float unscaled = 0.0f;
  int fired = 0;
  Tweening::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
  Tweening::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f).SetUpdate(true);
  Tweening::CreateSequence().AppendInterval(0.1f).AppendCallback([&] { ++fired; });
  // Set before the first frame, so the scaled tween and the sequence get no time at all. The later
  // 32 frames are exactly the tween's 0.5 s, so it has to run its full length once time moves
  // again. SetUpdate(true) is what takes the other tween off the time scale.
  Engine::Time::SetTimeScale(0.0f);
  Frames(64);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(unscaled, 1.0f);
  Engine::Time::SetTimeScale(1.0f);
  Frames(32);
  EXPECT_EQ(scaled, 1.0f);
  EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
  // Recursion: each completion starts the next tween (created inside the update, it moves from the next one).
  int generations = 0;
  float value = 0.0f;
  // The function refers to itself and to the counters by reference, so it must outlive the tweens
  // that call it. The next target is worked out from value at completion, which needs the end
  // value to be written first: 1, then 2, then 3. Three tweens of 16 frames fit into the 64 frames
  // below.
  std::function<void()> again = [&] {
    if (++generations < 3) {
      Tweening::To<float>([&] { return value; }, [&](float v) { value = v; }, value + 1.0f, 0.25f).OnComplete(again);
    }
  };
  Tweening::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f).OnComplete(again);
  // A tween that kills itself from its own update, and one that kills another.
  int selfUpdates = 0;
  // Declared before it is assigned so that the callback can refer to the handle. The callback
  // first runs in a later frame, when the assignment has been made.
  Tweening::Tween self;
  self = Tweening::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).OnUpdate([&] {
    ++selfUpdates;
    self.Kill();
  });
  Tweening::Tween victim = Tweening::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
  Tweening::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).OnStart([&] { victim.Kill(); });
  Frames(64);
  EXPECT_EQ(generations, 3);
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_FALSE(victim.IsActive());
}

// The scale goes from 1 to 1, so nothing moves and just the callbacks count. Four frames let the
// step start before the sequence is killed.
TEST_F(TweenTest, KillingASequenceRunsItsStepsOnKillButNotOnComplete) {
  GameObject* object = GameObject::Create("Effect");
  int stepEnded = 0;
  int stepCompleted = 0;
  Tweening::Sequence seq = Tweening::CreateSequence().Append(
      Tweening::Scale(object->transform(), 1.0f, 1.0f).OnKill([&] { ++stepEnded; }).OnComplete([&] { ++stepCompleted; }));
  Frames(4);
  seq.Kill();
  EXPECT_EQ(stepEnded, 1);
  EXPECT_EQ(stepCompleted, 0);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedFromTheCurrentPosition) {
  GameObject* tray = GameObject::Create("Tray");
  // Length 1 + 3 = 4 units in 4 s: one unit per second.
  Tweening::Path(tray->transform(), {Vector3{1, 0, 0}, Vector3{1, 3, 0}}, 4.0f).SetEase(Ease::Linear);
  Frames(64);
  EXPECT_FLOAT_EQ(tray->transform()->position().x, 1.0f);
  EXPECT_NEAR(tray->transform()->position().y, 0.0f, 1e-6);
  Frames(64);
  EXPECT_FLOAT_EQ(tray->transform()->position().y, 1.0f);
  Frames(128);
  EXPECT_EQ(tray->transform()->position().y, 3.0f);
}

TEST_F(TweenTest, SpeedBasedMoveTakesDistanceOverSpeed) {
  GameObject* mover = GameObject::Create("Mover");
  bool done = false;
  // With SetSpeedBased the last argument of Move is a speed, not a duration: 2 units at 4 units
  // per second take 0.5 s, so frame 32 is the first on which the tween may be done.
  Tweening::Move(mover->transform(), Vector3{0, 2, 0}, 4.0f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
    done = true;
  });
  Frames(31);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(mover->transform()->position().y, 2.0f);
}

TEST_F(TweenTest, RotationsShakesAndLookAtEndWhereTheyShould) {
  GameObject* object = GameObject::Create("Card");
  Engine::Transform* t = object->transform();
  t->SetLocalEulerAngles({0, 180, 0});
  Tweening::LocalRotate(t, Vector3{0, 0, 0}, 0.5f);
  Frames(32);
  EXPECT_EQ(t->localEulerAngles().y, 0.0f);

  // A tilt of 30 degrees instead of none makes the last checks meaningful: a shake that ended at
  // the identity rotation, rather than where it began, would fail them. The check after 16 frames
  // shows that the card did move in between.
  t->SetLocalEulerAngles({0, 0, 30});
  const Engine::Quaternion before = t->localRotation();
  Tweening::ShakeRotation(t, 0.5f, 20.0f, 10, 90.0f, true);
  Frames(16);
  EXPECT_GT(Engine::Quaternion::Angle(before, t->localRotation()), 0.0f);
  Frames(16);
  EXPECT_EQ(t->localRotation().z, before.z);
  EXPECT_EQ(t->localRotation().w, before.w);

  GameObject* looker = GameObject::Create("Looker");
  Tweening::LookAt(looker->transform(), Vector3{5, 0, 0}, 0.25f);
  Frames(16);
  const Vector3 forward = looker->transform()->forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-5);
}

TEST_F(TweenTest, FillWithPerUpdateCallbackSeesTheExactEnd) {
  GameObject* bar = GameObject::Create("Bar");
  auto* image = bar->AddComponent<Swatch>();
  std::vector<float> seen;
  Tweening::Fill(image, 1.0f, 0.5f).OnUpdate([&] { seen.push_back(image->fillAmount()); });
  // The fill takes 32 frames; the other eight would expose an update after the end. Since the
  // values must be sorted, the fill may not step back on the way to 1.
  Frames(40);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // The cast gives the null pointer a component type. No frame follows, so the exception has to
  // come from the creating call and not from the first update.
  EXPECT_THROW(Tweening::Fill(static_cast<Swatch*>(nullptr), 1.0f, 1.0f), System::ArgumentNullException);
}

// A tween can join a sequence only while it is unstarted and belongs to no other, since the
// sequence takes over its timing. The first tween has run for one frame, the second is already
// owned by seq, and a sequence can't contain itself. The errors come at building time.
TEST_F(TweenTest, SequenceRejectsStartedOrForeignSteps) {
  Tweening::Tween running = Tweening::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
  Frames(1);
  Tweening::Sequence seq = Tweening::CreateSequence();
  EXPECT_THROW(seq.Append(running), System::ArgumentException);
  Tweening::Tween fresh = Tweening::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
  seq.Append(fresh);
  EXPECT_THROW(Tweening::CreateSequence().Append(fresh), System::ArgumentException);
  EXPECT_THROW(seq.Append(seq), System::ArgumentException);
  EXPECT_THROW(Tweening::Move(nullptr, Vector3{}, 1.0f), System::ArgumentNullException);
}

}  // namespace
