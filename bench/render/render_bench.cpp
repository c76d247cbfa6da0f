// Drawing the game's busiest screens: level 1 in play with a line being drawn, the win popup over a level, and the
// world ranking, each at 540x960 and 1080x1920, drawn off screen by the render device the game uses (SDL's
// accelerated renderer; here Mesa's CPU driver where there is no GPU). A frame is the whole drawing path: the
// pipeline builds the draw list from the scene and the device draws it, then waits until the frame is drawn.
// Its peer, in the same run, is raw SDL_RenderGeometry drawing the same recorded triangle list with the same
// textures. Goals: at most 1.2x the raw calls, at most 4 ms per frame at 1080x1920, no heap allocation per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "alloc_counter.h"
#include "framework/services/backend/auth_service.h"
#include "game/data/config_controller.h"
#include "game/data/constant.h"
#include "game/data/data.h"
#include "framework/services/ads/advertising.h"
#include "game/gameplay/flow/game_manager.h"
#include "game/gameplay/levelcheck/level_check.h"
#include "game/leaderboard/ranking/popup_enter_name.h"
#include "game/leaderboard/ranking/popup_leaderboard.h"
#include "game/popups/popup_controller.h"
#include "game/popups/screens/popup_home.h"
#include "game/popups/screens/popup_win.h"
#include "game/setup/game_setup.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/render_pipeline.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_input.h"
#include "support/backend_test_support.h"

namespace {

constexpr double kFrame = 1.0 / 64;
constexpr int kSizes[2][2] = {{540, 960}, {1080, 1920}};

struct Figures {
  double pipelineMs = 0.0;
  double rawMs = 0.0;
  double allocationsPerFrame = 0.0;
};
std::map<std::string, Figures> g_figures;  // by "screen WxH"

Engine::RenderDevice* Device() { return Engine::RenderDevice::Current(); }

// The game as the player meets it, headless: the gameplay scene with the ad layer ready and an in-memory store.
class Game {
public:
  Game() {
    Engine::Debug::SetQuiet(true);
    // The backend stand-in keeps its store in the data folder: a fresh one for each screen.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
    std::filesystem::create_directories(dataFolder_, ignored);
    Engine::Application::SetPersistentDataPath(dataFolder_.string());
    Engine::PlayerPrefs::OpenInMemory();
    GameSetup::RegisterAllTypes();
    GameSetup::ConfigureEngine();
    Engine::AssetPaths::SetRoot(ZELVANE_ASSETS_DIR);
    Engine::Application::SetAssetsRoot(ZELVANE_ASSETS_DIR);
    Engine::Resources::ClearCache();
    ConfigController::ResetPublished();
    Zelvane::Monetization::Advertising::Initialize();
    Resize(540, 960);
  }
  ~Game() {
    GameSetup::EndSession();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }

  void Resize(int width, int height) {
    Engine::Screen::SetResolution(width, height);
    driver.SetScreenSize(width, height);
    Frames(2);  // canvases and cameras take the new size
  }
  void Frames(int count) { driver.Step(count, kFrame); }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  GameManager* EnterGameplay() {
    Engine::SceneManager::LoadScene(Constant::GAMEPLAY_SCENE);
    Frames(1);
    Seconds(1.0);
    return GameManager::Instance();
  }

  // A press and release at the middle of a UI object, as the player taps it.
  void Press(Engine::GameObject* target) {
    if (target == nullptr) return;
    const Engine::Rect area = target->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    const float x = area.x + area.width / 2.0f, y = area.y + area.height / 2.0f;
    driver.PointerDown(x, y);
    Frames(1);
    driver.PointerUp(x, y);
    Frames(1);
  }
  static Engine::GameObject* Child(Engine::GameObject* root, const std::string& path) {
    Engine::Transform* found = root != nullptr ? root->transform()->Find(path) : nullptr;
    return found != nullptr ? found->gameObject() : nullptr;
  }

  // Moves the pointer through the line's points (world units) from the pointer already down at the first one.
  void DrawThrough(const std::vector<Engine::Vector2>& line, std::size_t count, bool release) {
    const Engine::Camera* camera = Engine::Camera::main();
    for (std::size_t i = 0; i < count && i < line.size(); ++i) {
      const Engine::Vector3 p = camera->WorldToScreenPoint({line[i].x, line[i].y, 0.0f});
      if (i == 0) driver.PointerDown(p.x, p.y);
      else driver.PointerMove(p.x, p.y);
      Frames(1);
    }
    if (release) {
      const Engine::Vector3 p = camera->WorldToScreenPoint({line.back().x, line.back().y, 0.0f});
      driver.PointerUp(p.x, p.y);
      Frames(1);
    }
  }

  Engine::HeadlessDriver driver;

private:
  std::filesystem::path dataFolder_ =
      std::filesystem::temp_directory_path() / ("zelvane_bench_render_" + std::to_string(::getpid()));
};

std::vector<Engine::Vector2> Solution() {
  const auto line = LevelCheck::ReadLineFile(LevelCheck::SolutionFile(ZELVANE_SOLUTIONS_DIR, 1));
  return line ? *line : std::vector<Engine::Vector2>{};
}

// Level 1 in play, the finger still down halfway along the line.
bool LevelWithALineBeingDrawn(Game& game) {
  GameManager* manager = game.EnterGameplay();
  if (manager == nullptr) return false;
  manager->StartGame();
  game.Frames(1);
  const auto line = Solution();
  if (line.size() < 4) return false;
  game.DrawThrough(line, line.size() / 2, false);
  return true;
}

// The win popup over level 1, its buttons shown.
bool WinPopup(Game& game) {
  GameManager* manager = game.EnterGameplay();
  if (manager == nullptr) return false;
  manager->StartGame();
  game.Frames(1);
  const auto line = Solution();
  if (line.size() < 2) return false;
  game.DrawThrough(line, line.size(), true);
  for (int i = 0; i < 30 * 64 && manager->GameState != GameState::WinGame; ++i) game.Frames(1);
  game.Seconds(GameManager::WinPopupDelay + PopupWin::ContinueDelay + 0.2);
  PopupWin* win = PopupController::Instance()->Get<PopupWin>();
  return win != nullptr && win->isActiveAndEnabled();
}

// The world ranking over a seeded board, reached as a new player does: RANKING, a name typed, OK.
bool Ranking(Game& game) {
  TestSupport::ResetBackend();
  int score = 420;
  for (const char* name : {"Mira", "Kenji", "Oskar", "Lucia", "Amara", "Tomasz", "Ines", "Rafael", "Yuki", "Noor"}) {
    Sdk::SeededPlayer player;
    player.CustomId = std::string("seed-") + name;
    player.DisplayName = name;
    player.CountryCode = "US";
    player.Statistics = {{"RANK_LEVEL", score}, {"RANK_LEVEL_US", score}};
    player.UserData["__internal_config"] = {"{\"countryCode\":\"US\"}", Sdk::UserDataPermission::Public};
    Sdk::PlayFabTesting::SeedPlayer(player);
    score -= 37;
  }
  Sdk::PlayFabTesting::SetLoginCountry(std::string("US"));
  TestSupport::ScriptConnection(true);
  if (game.EnterGameplay() == nullptr) return false;
  PopupController* popups = PopupController::Instance();
  game.Press(Game::Child(popups->Get<PopupHome>()->gameObject(), "Container/ButtonLeaderboard"));
  game.Seconds(1.5);
  PopupEnterName* enterName = popups->Get<PopupEnterName>();
  if (enterName == nullptr || !enterName->isActiveAndEnabled()) {
    std::fprintf(stderr, "ranking: RANKING did not open the name popup\n");
    return false;
  }
  game.Press(enterName->ipfEnterName->gameObject());
  Engine::UI::TextInput::Queue("Zoe Wanderer");
  game.Frames(2);
  game.Press(enterName->btnOk->gameObject());
  game.Seconds(3.0);
  PopupLeaderboard* ranking = popups->Get<PopupLeaderboard>();
  if (ranking == nullptr || !ranking->isActiveAndEnabled()) {
    std::fprintf(stderr, "ranking: OK did not open the ranking popup\n");
    return false;
  }
  return true;
}

// The same draw list as raw SDL calls: the recorded buffers, the commands the device submits (from the first one
// that can show) with the blend modes it uses, their textures resolved once.
struct RecordedFrame {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  struct Call {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    SDL_Rect clip;
    int firstVertex, vertexCount, firstIndex, indexCount;
  };
  std::vector<Call> calls;
};

RecordedFrame Record(const Engine::DrawList& list, Engine::RenderDevice& device) {
  RecordedFrame frame{list.vertices(), list.indices(), {}};
  const auto& commands = list.commands();
  for (std::size_t i = list.FirstShownCommand(); i < commands.size(); ++i) {
    const Engine::DrawCommand& c = commands[i];
    SDL_Texture* texture = c.texture != nullptr ? device.TextureOf(*c.texture) : nullptr;
    frame.calls.push_back({texture, Engine::RenderDevice::BlendOf(c), c.clip, c.firstVertex, c.vertexCount,
                           c.firstIndex, c.indexCount});
  }
  return frame;
}

using Clock = std::chrono::steady_clock;

void BM_Pipeline(benchmark::State& state, std::string key, int width, int height) {
  Engine::RenderDevice& device = *Device();
  Engine::DrawList list;
  const auto frame = [&] {
    list.Reset(width, height);
    Engine::RenderPipeline::Render(list);
    device.DrawToTarget(list);
    device.Finish();
  };
  for (int i = 0; i < 3; ++i) frame();  // textures uploaded, buffers grown
  const long long allocationsBefore = AllocationCount();
  const auto begin = Clock::now();
  for (auto _ : state) frame();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count() / state.iterations();
  const double allocations =
      static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = ms;
  state.counters["allocs_per_frame"] = allocations;
  state.counters["commands"] = static_cast<double>(list.commands().size());
  state.counters["triangles"] = static_cast<double>(list.indices().size() / 3);
  g_figures[key].pipelineMs = ms;
  g_figures[key].allocationsPerFrame = allocations;
}

void BM_RawGeometry(benchmark::State& state, std::string key, int width, int height) {
  Engine::RenderDevice& device = *Device();
  SDL_Renderer* renderer = device.sdlRenderer();
  Engine::DrawList list(width, height);
  Engine::RenderPipeline::Render(list);
  const RecordedFrame recorded = Record(list, device);
  const auto frame = [&] {
    device.BindTarget(width, height);
    for (const RecordedFrame::Call& c : recorded.calls) {
      if (c.texture == nullptr) SDL_SetRenderDrawBlendMode(renderer, c.blend);
      else SDL_SetTextureBlendMode(c.texture, c.blend);
      SDL_RenderSetClipRect(renderer, &c.clip);
      SDL_RenderGeometry(renderer, c.texture, recorded.vertices.data() + c.firstVertex, c.vertexCount,
                         recorded.indices.data() + c.firstIndex, c.indexCount);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    device.Finish();
    SDL_SetRenderTarget(renderer, nullptr);
  };
  for (int i = 0; i < 3; ++i) frame();
  const auto begin = Clock::now();
  for (auto _ : state) frame();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count() / state.iterations();
  state.counters["ms_per_frame"] = ms;
  g_figures[key].rawMs = ms;
}

// The screen the benchmarks draw: made in a fresh game when a benchmark asks for another one (they run in
// registration order, so each screen is built once), resized to the benchmark's size.
struct Shown {
  const char* name;
  bool (*reach)(Game&);
};
std::unique_ptr<Game> g_game;
const char* g_screen = nullptr;

bool Show(const Shown& screen, int width, int height) {
  if (g_screen != screen.name) {
    g_game.reset();
    g_game = std::make_unique<Game>();
    g_screen = screen.name;
    if (!screen.reach(*g_game)) {
      g_game.reset();
      return false;
    }
  }
  if (g_game == nullptr) return false;
  if (Engine::Screen::width() != width || Engine::Screen::height() != height) g_game->Resize(width, height);
  return true;
}

void Register(const Shown& screen) {
  for (const auto& size : kSizes) {
    const int w = size[0], h = size[1];
    const std::string key = std::string(screen.name) + " " + std::to_string(w) + "x" + std::to_string(h);
    for (auto run : {BM_Pipeline, BM_RawGeometry}) {
      const std::string label = std::string(run == BM_Pipeline ? "BM_Pipeline/" : "BM_RawGeometry/") + key;
      benchmark::RegisterBenchmark(label.c_str(), [screen, run, key, w, h](benchmark::State& state) {
        if (!Show(screen, w, h)) {
          state.SkipWithError("the screen could not be reached");
          return;
        }
        run(state, key, w, h);
      })->Unit(benchmark::kMillisecond);
    }
  }
}

void PrintGoals() {
  std::printf("\nRender device: %s\n", Device()->name().c_str());
  std::printf("%-26s %12s %10s %8s %10s %14s %10s\n", "screen", "pipeline ms", "raw ms", "ratio", "goal", "allocs/frame",
              "goal");
  for (const auto& [key, f] : g_figures) {
    const double ratio = f.rawMs > 0.0 ? f.pipelineMs / f.rawMs : 0.0;
    std::printf("%-26s %12.3f %10.3f %7.2fx %10s %14.1f %10s\n", key.c_str(), f.pipelineMs, f.rawMs, ratio,
                "<= 1.2x", f.allocationsPerFrame, "0");
  }
  for (const auto& [key, f] : g_figures) {
    if (key.find("1080x1920") == std::string::npos) continue;
    std::printf("%-26s %8.3f ms per frame   goal <= 4 ms: %s\n", key.c_str(), f.pipelineMs,
                f.pipelineMs <= 4.0 ? "met" : "missed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (Device() == nullptr) {
    std::fprintf(stderr, "no renderer to draw with\n");
    return 1;
  }
  Register({"level 1 drawing", LevelWithALineBeingDrawn});
  Register({"win popup", WinPopup});
  Register({"ranking", Ranking});
  benchmark::RunSpecifiedBenchmarks();
  g_game.reset();
  PrintGoals();
  benchmark::Shutdown();
  return 0;
}
