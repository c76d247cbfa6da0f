// Scenes: the build list, single loads, async loads with held activation, and the load-time hooks.
#include "asset_fixture.h"

namespace AssetTests {
namespace {

using Engine::GameObject;
using Engine::SceneManager;

class SceneManagerTest : public AssetTest {
protected:
  // Looks at root objects only and gives null when no name matches, so callers assert the result
  // before using it when a miss is possible.
  static GameObject* Root(Engine::Scene scene, const std::string& name) {
    for (GameObject* object : scene.GetRootGameObjects()) {
      if (object->name() == name) return object;
    }
    return nullptr;
  }
};

TEST_F(SceneManagerTest, BuildListGivesNamesAndPathsByIndex) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
  EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(1), "Scenes/Game.json");
  // The list has two entries, so index 2 is just past its end and gives an empty path instead of
  // an error.
  EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(2), "");
  Engine::Scene game = SceneManager::LoadScene(1);
  ASSERT_TRUE(game.IsValid());
  EXPECT_EQ(game.name(), "Game");
  EXPECT_EQ(game.buildIndex(), 1);
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1), game);
  EXPECT_EQ(SceneManager::GetActiveScene(), game);
  // An index or name that isn't in the list gives an invalid Scene rather than an exception; for
  // the name, the logged error says which one was asked for.
  EXPECT_FALSE(SceneManager::LoadScene(7).IsValid());
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere").IsValid());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Nowhere"));
}

// The Probe sits under one root and its target under another, so the reference can't be resolved
// from the Canvas object tree alone.
TEST_F(SceneManagerTest, SceneReferencesResolveAcrossRootObjects) {
  Engine::Scene game = SceneManager::LoadScene("Game");
  GameObject* canvas = Root(game, "Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetComponent<Probe>()->target.Get(), Root(game, "World")->transform()->Find("Ground")->gameObject());
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  Engine::Scene loading = SceneManager::LoadScene("Loading");
  // Handles rather than plain pointers, because the old scene's objects are destroyed during the
  // test and a handle then reads as false.
  Engine::Ref<GameObject> loader(Root(loading, "Loader"));
  Engine::Ref<GameObject> keeper(Root(loading, "Keeper"));
  Engine::Object::DontDestroyOnLoad(keeper.Get());

  std::vector<std::string> loaded;
  SceneManager::sceneLoaded().Add([&](Engine::Scene scene, Engine::LoadSceneMode) { loaded.push_back(scene.name()); });
  int completedCount = 0;

  auto operation = SceneManager::LoadSceneAsync("Game");
  ASSERT_NE(operation, nullptr);
  // One number checks two things: a call before the operation is done adds 100 and a second call
  // adds another 1, so a total of 1 means a single call at the right moment.
  operation->completed().Add([&](Engine::AsyncOperation& op) { completedCount += op.isDone() ? 1 : 100; });
  // Has to be set before frames are stepped; otherwise the new scene could become active within
  // the five frames below.
  operation->SetAllowSceneActivation(false);
  driver.Step(5);
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_FALSE(operation->isDone());
  EXPECT_TRUE(loader);
  EXPECT_EQ(SceneManager::GetActiveScene(), loading);
  EXPECT_TRUE(loaded.empty());

  operation->SetAllowSceneActivation(true);
  // A single frame has to finish the whole hand-over: the active scene changes, both events fire
  // and the old scene's objects go.
  driver.Step(1);
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(completedCount, 1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Game"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_FALSE(loader);  // the old scene's objects are gone after the frame
  ASSERT_TRUE(keeper);   // the kept one survives
  EXPECT_EQ(keeper->GetComponent<Probe>()->label, "keeper");
  // The event is shared by the whole program and its handler refers to a local list, so it has to
  // be removed before the test returns.
  SceneManager::sceneLoaded().Clear();
}

TEST_F(SceneManagerTest, AsyncLoadOfMissingSceneIsNull) {
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Nowhere"));
}

// The AfterSceneLoad hook is registered first to show that the phase decides the order across
// phases, and registration only within one. "before1:0" means that the Loading scene isn't valid
// yet, "after1:2" that two Probes have already woken. The second hook throws after logging its
// entry; the exception is logged, and the scene and the later hooks still go ahead.
TEST_F(SceneManagerTest, LoadTimeHooksRunAroundTheFirstSceneInOrder) {
  std::vector<std::string> order;
  using Engine::RuntimeInitializeLoadType;
  Engine::RuntimeInitialize::Register(RuntimeInitializeLoadType::AfterSceneLoad, [&] {
    // The first scene's objects exist and are awake; no start step has run yet.
    order.push_back("after1:" + std::to_string(Probe::AwakeLog().size()));
  });
  Engine::RuntimeInitialize::Register(RuntimeInitializeLoadType::BeforeSceneLoad, [&] {
    order.push_back("before1:" + std::to_string(SceneManager::GetSceneByName("Loading").IsValid()));
  });
  Engine::RuntimeInitialize::Register(RuntimeInitializeLoadType::BeforeSceneLoad, [&] {
    order.push_back("before2");
    throw System::InvalidOperationException("hook failed");
  });
  Engine::RuntimeInitialize::Register(RuntimeInitializeLoadType::AfterSceneLoad, [&] { order.push_back("after2"); });

  EXPECT_TRUE(Engine::StartFirstScene());
  EXPECT_EQ(order, (std::vector<std::string>{"before1:0", "before2", "after1:2", "after2"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
  EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "InvalidOperationException: hook failed"));
}

}  // namespace
}  // namespace AssetTests
