// The tray and the character: the travel time and its release, the stale release timer of a level prepared
// again during a travel, the stillness and off-screen losses, and the tutorial hints at a level's start.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "game/data/data.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/gameplay/line/create_line.h"
#include "game/gameplay/line/turtorial.h"
#include "game/gameplay/player/check_immovability.h"
#include "game/gameplay/player/hand_controller.h"
#include "game/gameplay/player/hand_turtorial.h"
#include "game/gameplay/player/player_controller.h"
#include "game/gameplay/player/tray_line.h"
#include "platform/log/log_capture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "tests/game/flow/flow_fixture.h"

using Engine::Vector3;
using Pattern::Observer::EventName;

namespace {

// One sixty-fourth is a power of two, so adding frames up in a double has no rounding error and 64
// frames make exactly one second. The frame counts below, such as 128 for two seconds, depend on
// that.
constexpr double kFrame = 1.0 / 64.0;

// Counts a bus event.
struct EventCounter {
  explicit EventCounter(EventName name) : name(name) {
    // The callback holds this object's address, which is why copying is deleted. The stored handle
    // is needed again in the destructor to take the same listener off the bus. Events dispatched
    // before construction are not counted, so a counter has to exist before the action it watches.
    callback = EventCallback::FromCallable([this](EventName, const std::any&) { ++count; });
    EventDispatcher::AddListener(name, callback);
  }
  ~EventCounter() { EventDispatcher::RemoveListener(name, callback); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  EventName name;
  EventCallback callback;
  int count = 0;
};

}  // namespace

class TrayTest : public FlowFixture {
protected:
  // A game manager without a scene, in the given state.
  GameManager* MakeManager(GameState state) {
    auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    driver.Step(1, kFrame);
    // Written after the first frame, so that nothing the manager does while starting up can
    // replace the requested state.
    manager->GameState = state;
    return manager;
  }
  // A released character: a dynamic body without gravity carrying the checks and a visible quad.
  Engine::GameObject* MakeCharacter(Vector3 at) {
    // No frame is stepped here. Callers step once before they dispatch OnReleaseHand, so the new
    // components have started by then. With gravity off, the body moves only as the test tells it
    // to.
    auto* character = Engine::GameObject::Create("Character");
    character->SetTag("Player");
    character->transform()->SetPosition(at);
    auto* body = character->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    character->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Find("Quad"));
    auto* renderer = character->AddComponent<Engine::MeshRenderer>();
    auto* player = character->AddComponent<PlayerController>();
    // Set by hand, because no scene fills in this reference here.
    player->m_renderer = Engine::Ref<Engine::Renderer>(renderer);
    character->AddComponent<CheckImmovability>();
    return character;
  }
  // Frames until the counter moves, up to a limit; the game time they took.
  double SecondsUntil(const EventCounter& counter, int before, double limit) {
    // Without the event the result is about the limit, not an error, so a caller must check the
    // counter as well as the time.
    double elapsed = 0.0;
    while (counter.count == before && elapsed < limit) {
      driver.Step(1, kFrame);
      elapsed += kFrame;
    }
    return elapsed;
  }
};

TEST_F(TrayTest, TravelTakesTheDrawingTimeOverTheTrayScaleAndReleasesAtItsEnd) {
  for (const float scale : {1.0f, 0.5f}) {
    // Made anew in each pass, so both scales count from zero.
    EventCounter released(EventName::OnReleaseHand);
    auto* tray = Engine::GameObject::Create("Tray");
    tray->transform()->SetLocalScale({scale, scale, 1.0f});
    auto* line = tray->AddComponent<TrayLine>();
    driver.Step(1, kFrame);
    DataFinger finger;
    // Twenty points 0.2 apart run from x = 0 to x = 3.8, with a drawing time of 0.08 * 20 = 1.6 s.
    for (int i = 0; i < 20; ++i) finger.posInput.push_back({0.2f * static_cast<float>(i), 1.0f, 0.0f});
    finger.time = 0.08f * 20;
    EventDispatcher::Dispatch(EventName::OnCompleteDraw, finger);
    // Checked before any frame is stepped: the tray must jump to the line's start during the
    // dispatch itself.
    EXPECT_EQ(tray->transform()->position(), finger.posInput.front());
    // Scale 1 gives 1.6 s and scale 0.5 gives 3.2 s, so the smaller tray takes twice as long over
    // the same line.
    const double expected = 1.6 / scale;
    const double took = SecondsUntil(released, 0, 10.0);
    EXPECT_EQ(released.count, 1);
    // The release is noticed only at whole frames, hence a tolerance of two frames, about 0.03 s.
    EXPECT_NEAR(took, expected, 2 * kFrame) << "scale " << scale;
    EXPECT_NEAR(tray->transform()->position().x, finger.posInput.back().x, 0.05f);
    EXPECT_FALSE(line->canReleaseHand);
    Engine::Object::Destroy(tray);
    // Gives the destruction a frame to take effect, so that the old tray does not answer the next
    // pass's OnCompleteDraw.
    driver.Step(1, kFrame);
  }
}

TEST_F(TrayTest, AnOutcomeDuringTheTravelCancelsTheRelease) {
  EventCounter released(EventName::OnReleaseHand);
  auto* tray = Engine::GameObject::Create("Tray")->AddComponent<TrayLine>();
  driver.Step(1, kFrame);
  // At the default scale the travel lasts 0.5 s, or 32 frames. The win comes after 8 of them, and
  // the 64 that follow run well past the planned release.
  DataFinger finger{{{0, 0, 0}, {1, 0, 0}}, 0.5f};
  EventDispatcher::Dispatch(EventName::OnCompleteDraw, finger);
  driver.Step(8, kFrame);
  EventDispatcher::Dispatch(EventName::OnWinGame);
  driver.Step(64, kFrame);
  EXPECT_EQ(released.count, 0);
  EXPECT_FALSE(tray->canReleaseHand);
}

TEST_F(TrayTest, ReplayingDuringTheTravelDoesNotDropTheNextLevelsCharacter) {
  Data::SetCurrentLevel(1);
  Engine::SceneManager::LoadScene(Constant::GAMEPLAY_SCENE);
  driver.Step(1, kFrame);
  GameManager* manager = GameManager::Instance();
  ASSERT_NE(manager, nullptr);
  manager->StartGame();
  driver.Step(1, kFrame);
  // Draw to the right and lift: the travel takes about 2.5 s.
  const std::vector<Engine::Vector2> line = {{-3, 5}, {-1, 5}, {1, 5}, {3, 5}};
  // The line is in world units while the pointer works in screen positions, so each point is
  // converted first.
  Vector3 at = Screen(line[0]);
  driver.PointerDown(at.x, at.y);
  driver.Step(1, kFrame);
  for (std::size_t i = 1; i < line.size(); ++i) {
    at = Screen(line[i]);
    driver.PointerMove(at.x, at.y);
    // One frame per point, so that the drawing sees every position and not just the last one.
    driver.Step(1, kFrame);
  }
  driver.PointerUp(at.x, at.y);
  driver.Step(8, kFrame);

  manager->ReplayGame();
  driver.Step(4 * 64, kFrame);  // well past the old travel's end
  Level* level = manager->LevelController->CurrentLevel.Get();
  ASSERT_NE(level, nullptr);
  // Looked up after the replay, so this is the hand of the level now in play. If the earlier
  // travel's timer still fired, it would release this one: isReleaseHand would be true and the
  // body no longer kinematic.
  auto* hand = level->gameObject()->GetComponentInChildren<HandController>();
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->isReleaseHand);
  EXPECT_TRUE(hand->GetComponent<Engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(manager->GameState, GameState::PlayingGame);
}

TEST_F(TrayTest, StillnessLosesOnlyAfterMoreThanTwoSeconds) {
  struct Case { int slowFrames; bool fastFrameAtHalf; bool loses; };
  // 128 slow frames are exactly 2 s and must not lose; 129 are 2.016 s and must. In the third case
  // frame 64 is fast, which leaves two still stretches of 64 frames, 1 s each, so the time has to
  // start again from zero.
  const Case cases[] = {{128, false, false}, {129, false, true}, {129, true, false}};
  MakeCamera();
  GameManager* manager = MakeManager(GameState::PlayingGame);
  for (const Case& c : cases) {
    // Set in every pass, so the case that loses cannot hand its state on to the next.
    manager->GameState = GameState::PlayingGame;
    EventCounter lost(EventName::OnLoseGame);
    Engine::GameObject* character = MakeCharacter({0, 0, 0});
    auto* body = character->GetComponent<Engine::Rigidbody>();
    driver.Step(1, kFrame);
    EventDispatcher::Dispatch(EventName::OnReleaseHand);
    for (int i = 0; i < c.slowFrames; ++i) {
      const bool fast = c.fastFrameAtHalf && i == c.slowFrames / 2;
      // The two speeds lie on either side of the stillness threshold: 0.49 counts as still and 0.6
      // as moving.
      body->SetVelocity({fast ? 0.6f : 0.49f, 0.0f, 0.0f});
      body->SetPosition({0, 0, 0});  // stays on screen
      driver.Step(1, kFrame);
    }
    EXPECT_EQ(lost.count > 0, c.loses) << c.slowFrames << " frames";
    Engine::Object::Destroy(character);
    driver.Step(1, kFrame);
  }
}

TEST_F(TrayTest, LeavingTheScreenLosesAndAWinStopsTheChecks) {
  MakeCamera();
  GameManager* manager = MakeManager(GameState::PlayingGame);
  EventCounter lost(EventName::OnLoseGame);
  Engine::GameObject* character = MakeCharacter({0.0f, 9.5f, 0.0f});
  // At 8 units per second a frame adds 0.125, so after two frames the character is near 9.75,
  // still below the top edge at 10.
  character->GetComponent<Engine::Rigidbody>()->SetVelocity({0.0f, 8.0f, 0.0f});
  driver.Step(1, kFrame);
  EventDispatcher::Dispatch(EventName::OnReleaseHand);
  driver.Step(1, kFrame);
  EXPECT_EQ(lost.count, 0);
  character->transform()->SetPosition({0.0f, 10.0f, 0.0f});  // screen y equals the screen height
  driver.Step(1, kFrame);
  EXPECT_EQ(lost.count, 1);
  driver.Step(4, kFrame);
  // The character is still outside after four more frames, yet the loss must be raised once, not
  // once per frame.
  EXPECT_EQ(lost.count, 1);

  // After a win neither check loses, however far or slowly the character goes.
  manager->GameState = GameState::PlayingGame;
  Engine::GameObject* second = MakeCharacter({0.0f, 0.0f, 0.0f});
  driver.Step(1, kFrame);
  EventDispatcher::Dispatch(EventName::OnReleaseHand);
  manager->OnWinGame(1.0f);
  second->transform()->SetPosition({0.0f, 50.0f, 0.0f});
  // Read after the win but before the next frame, so a loss from either check would show. The
  // second character is far off screen and without speed, and 4 s is twice the stillness limit, so
  // both checks would have cause to lose.
  const int before = lost.count;
  driver.Step(4 * 64, kFrame);
  EXPECT_EQ(lost.count, before);
}

class TutorialTest : public FlowFixture {
protected:
  GameManager* StartLevel(int level) {
    // The level must be stored before the scene loads and the game starts. No frame follows
    // StartGame, so the tests see the state exactly as the start leaves it.
    Data::SetCurrentLevel(level);
    Engine::SceneManager::LoadScene(Constant::GAMEPLAY_SCENE);
    driver.Step(1);
    GameManager* manager = GameManager::Instance();
    manager->StartGame();
    return manager;
  }
  static Turtorial* Panel(int index) {
    CreateLine* drawer = Engine::Object::FindObjectOfType<CreateLine>();
    // at() throws on a bad index, so a missing panel stops the test instead of reading past the
    // list.
    return drawer->turtorials.at(static_cast<std::size_t>(index)).Get();
  }
};

TEST_F(TutorialTest, LevelOneShowsItsPanelHintsAndSlidingHand) {
  GameManager* manager = StartLevel(1);
  CreateLine* drawer = Engine::Object::FindObjectOfType<CreateLine>();
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->listHintLine.size(), 1u);
  EXPECT_TRUE(Panel(0)->Turto->activeSelf());
  EXPECT_FALSE(Panel(1)->Turto->activeSelf());
  auto* hand = manager->LevelController->CurrentLevel->gameObject()->GetComponentInChildren<HandTurtorial>();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->end, (Vector3{3.0f, 5.0f, 0.0f})) << "the last point of hint1's last line";
  EXPECT_TRUE(hand->Hand->activeSelf());
  driver.Step(30);
  EXPECT_GT(hand->Hand->transform()->position().x, -3.0f) << "the hand slides towards the end";

  // The first touch hides the panel, the hints and the hand.
  const Vector3 at = Screen({-2.0f, 5.0f});
  driver.PointerDown(at.x, at.y);
  // The hand was found earlier and is used again below, so the touch must hide its object, not
  // destroy it.
  driver.Step(2);
  EXPECT_FALSE(Panel(0)->Turto->activeSelf());
  EXPECT_FALSE(hand->Hand->activeSelf());
  EXPECT_TRUE(drawer->listHintLine.empty());
}

TEST_F(TutorialTest, LaterLevelsShowNoHintsYetStillReadTheHandData) {
  // Has to listen before StartLevel, because the event is raised during the start.
  EventCounter handData(EventName::GetDataTurtorial);
  StartLevel(2);
  CreateLine* drawer = Engine::Object::FindObjectOfType<CreateLine>();
  EXPECT_TRUE(drawer->listHintLine.empty());
  EXPECT_FALSE(Panel(0)->Turto->activeSelf());
  EXPECT_TRUE(Panel(1)->Turto->activeSelf());
  EXPECT_EQ(handData.count, 1) << "hint1's one line is read at every level start";
}

// A hint file with bad numbers: the good lines still show, the bad ones are named in one warning with the file.
TEST_F(TutorialTest, BadHintLinesAreNamedAndSkipped) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("hints_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "StreamingAssets");
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // level reads it.
  std::ofstream(root / "StreamingAssets" / "hint1.txt", std::ios::binary)
      << "abc 5 nan inf 1e999\r\n-3 5 -2 5 3 5\r\n1 2 3\r\n";
  // Must come before StartLevel, which reads the hints from this root.
  Engine::Application::SetAssetsRoot(root);
  Engine::LogCapture log;
  StartLevel(1);
  CreateLine* drawer = Engine::Object::FindObjectOfType<CreateLine>();
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->listHintLine.size(), 2u) << "the good line and the odd one, without its last number";
  const std::string file = (root / "StreamingAssets" / "hint1.txt").string();
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, file + ": line 1: number 1 'abc' is not a number"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, file + ": line 3: odd count of numbers (3)"));
  // The root is shared by the whole process, so it is put back before the folder goes; later tests
  // would otherwise look in a deleted place.
  Engine::Application::SetAssetsRoot(ZELVANE_ASSETS_DIR);
  std::filesystem::remove_all(root);
}

