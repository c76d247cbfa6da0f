// Loaded scenes, the keep-across-loads scene, unloading and moving objects.
#include "recorder.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using Engine::Scene;
using Engine::Scenes;

using SceneSet = EngineFixture;

// Keeping is decided per root and unloading per scene, so the test needs one root that leaves Home
// in time and one that stays behind.
TEST_F(SceneSet, KeptObjectsSurviveTheUnloadOfTheirScene) {
  Scene first = Scenes::CreateScene("Home", "Scenes/Home.json", 0);
  Scenes::SetActiveScene(first);
  // Without this the starting scene would still be loaded and the sceneCount check after the
  // unload of Home could not be 1.
  Scenes::UnloadScene(Scenes::GetSceneByName("Untitled"));

  Recorder* kept = Make("Manager");
  GameObject* keptChild = GameObject::Create("Child", kept->transform());
  Recorder* lost = Make("Level");
  // Marking a child keeps its root.
  Object::DontDestroyOnLoad(keptChild);
  EXPECT_EQ(kept->gameObject()->scene(), Scenes::DontDestroyOnLoadScene());
  EXPECT_EQ(keptChild->scene(), Scenes::DontDestroyOnLoadScene());
  // Home had two roots, Manager and Level. Manager left together with its child, so Level is the
  // one that remains.
  EXPECT_EQ(first.rootCount(), 1);

  Scene second = Scenes::CreateScene("Game", "Scenes/Game.json", 1);
  Scenes::SetActiveScene(second);
  Ref<Recorder> lostRef(lost);
  Scenes::UnloadScene(first);
  // The Ref turns false as soon as the scene is unloaded, but OnDestroy comes later. The journal
  // is emptied before the step, so the Level:OnDestroy line found afterwards was written during
  // that step.
  EXPECT_FALSE(lostRef);
  EXPECT_FALSE(first.isLoaded());
  // The keep-across-loads scene is left out of the count even though it holds Manager at this
  // point.
  EXPECT_EQ(Scenes::sceneCount(), 1);
  EXPECT_EQ(Scenes::GetSceneAt(0), second);
  TakeJournal();
  driver.Step(1, 0.005);
  auto lines = TakeJournal();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Level:OnDestroy"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Manager:Update"), lines.end());
  EXPECT_TRUE(Object::IsAlive(kept));
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), kept);  // the keep-across-loads scene is searched
  EXPECT_THROW(Scenes::UnloadScene(Scenes::DontDestroyOnLoadScene()), System::ArgumentException);
}

TEST_F(SceneSet, DontDestroyOnLoadFromAwake) {
  GameObject* object = GameObject::Create("Helper");
  auto* helper = new Recorder();
  // The action must be set before the component is added, because Awake runs inside AddComponent:
  // the checks below follow with no step in between.
  helper->onAwake = [](Recorder& self) { Object::DontDestroyOnLoad(self.gameObject()); };
  object->AddComponent(std::unique_ptr<Engine::Component>(helper));
  EXPECT_EQ(object->scene(), Scenes::DontDestroyOnLoadScene());
  EXPECT_EQ(Scenes::GetActiveScene().rootCount(), 0);
}

TEST_F(SceneSet, SceneFactsAndRoots) {
  Scene scene = Scenes::CreateScene("Level", "Scenes/Level.json", 3);
  EXPECT_EQ(scene.name(), "Level");
  EXPECT_EQ(scene.path(), "Scenes/Level.json");
  EXPECT_EQ(scene.buildIndex(), 3);
  EXPECT_TRUE(scene.isLoaded());
  Scenes::SetActiveScene(scene);
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  EXPECT_EQ(scene.GetRootGameObjects(), (std::vector<GameObject*>{a, b}));
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(scene.GetRootGameObjects(), (std::vector<GameObject*>{b, a}));
  // C is a child of A, and a move accepts roots only. C is created before the throw and stays
  // under A, so it is the child looked up after the next move.
  EXPECT_THROW(Scenes::MoveGameObjectToScene(GameObject::Create("C", a->transform()), Scenes::GetSceneAt(0)),
               System::ArgumentException);
  Scenes::MoveGameObjectToScene(a, Scenes::GetSceneAt(0));
  EXPECT_EQ(a->scene(), Scenes::GetSceneAt(0));
  EXPECT_EQ(a->transform()->GetChild(0)->gameObject()->scene(), Scenes::GetSceneAt(0));
  EXPECT_EQ(scene.rootCount(), 1);
}

}  // namespace
}  // namespace EngineTest
