// The game's executable: reads the command line, sets up the data folder, the preference store, the engine loop
// and (unless headless) the window, runs frames until asked to quit, then shuts everything down in order.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "game/setup/game_setup.h"
#include "platform/assets/asset_paths.h"
#include "platform/audio/audio_device.h"
#include "platform/assets/runtime_initialize.h"
#include "platform/assets/scene_manager.h"
#include "platform/device/application.h"
#include "platform/device/data_paths.h"
#include "platform/device/screen.h"
#include "platform/engine/frame_loop.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/window_presenter.h"
#include "platform/window/window.h"
#include "fps_report.h"

namespace {

struct Options {
  std::string dataDir;
  std::string assets;
  bool headless = false;
  int frames = 0;
  int width = 540;
  int height = 960;
  double fpsReportSeconds = 0.0;  // > 0: play this long in the window, then print the frame-rate report
};

constexpr double kFpsReportStartUpSeconds = 1.0;
constexpr double kFpsReportLongestStartUpSeconds = 15.0;

volatile std::sig_atomic_t g_stopSignal = 0;
// The first stop signal asks for a clean quit; a second one ends the process at once.
void OnStopSignal(int signal) {
  g_stopSignal = 1;
  std::signal(signal, SIG_DFL);
}

// Where the game starts: the load-time hooks and the first scene of the build list.
void LoadFirstScene() {
  // The framework starts itself from its load-time hooks (lifecycle object, error log, save file, ad facade,
  // the tween engine's frame hooks).
  GameSetup::RegisterLoadHooks();
  if (!Engine::StartFirstScene()) Engine::Debug::LogWarning("No first scene to load; running an empty scene.");
}

// Headless frames advance a fixed 1/60 s each, as fast as they run.
int RunHeadless(int maxFrames) {
  int frames = 0;
  while (!Engine::Application::quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    if (g_stopSignal != 0) Engine::Application::Quit();
    Engine::FrameLoop::RunFrame(1.0 / 60.0);
    ++frames;
  }
  return frames;
}

int RunGame(const Options& options) {
  using namespace Engine;
  FrameLoop::Init();

  const auto env = DataPaths::ProcessEnvironment();
  Application::SetPersistentDataPath(DataPaths::ResolvePersistentDataPath(options.dataDir, env));
  const std::filesystem::path assets = DataPaths::ResolveAssetsRoot(options.assets, env);
  Application::SetAssetsRoot(assets);
  AssetPaths::SetRoot(assets);
  PlayerPrefs::Open(std::filesystem::path(Application::persistentDataPath()) / "prefs.sqlite3");

  GameSetup::RegisterAllTypes();
  GameSetup::ConfigureEngine();

  std::unique_ptr<Window> window;
  std::unique_ptr<WindowPresenter> presenter;
  if (options.headless) {
    Screen::SetResolution(options.width, options.height);
  } else {
    window = std::make_unique<Window>(WindowOptions{"Zelvane", options.width, options.height, true});
    // The drawn frame goes to the window before any overlay drawn by later hooks.
    presenter = std::make_unique<WindowPresenter>(*window);
    // Without a sound device the game runs silent (the device logs why).
    AudioDevice::Open();
  }

  LoadFirstScene();
  if (window && options.fpsReportSeconds > 0.0) {
    // The loading scene runs first (at the default rate, uploading every texture); the report starts once it has
    // handed over to the next scene (or after a while without one).
    const FpsReport startUp;
    const std::string firstScene = SceneManager::GetActiveScene().name();
    while (!Application::quitRequested() && startUp.Elapsed() < kFpsReportLongestStartUpSeconds &&
           (startUp.Elapsed() < kFpsReportStartUpSeconds || SceneManager::GetActiveScene().name() == firstScene)) {
      if (g_stopSignal != 0) Application::Quit();
      window->RunOneFrame();
    }
    FpsReport report;
    while (!Application::quitRequested() && report.Elapsed() < options.fpsReportSeconds) {
      if (g_stopSignal != 0) Application::Quit();
      window->RunOneFrame();
      report.FrameEnded();
    }
    const RenderDevice* device = presenter->device();
    std::fputs(report.Summary(device != nullptr ? device->name() : "", window->pixelWidth(), window->pixelHeight())
                   .c_str(),
               stdout);
  } else if (window) {
    // A stop signal becomes a quit request at the next frame.
    int frames = 0;
    while (!Application::quitRequested() && (options.frames <= 0 || frames < options.frames)) {
      if (g_stopSignal != 0) Application::Quit();
      window->RunOneFrame();
      ++frames;
    }
  } else {
    RunHeadless(options.frames);
  }

  // Components hear of the quit before anything is disabled; then the store is folded into its file.
  FrameLoop::Quit();
  AudioDevice::Close();
  presenter.reset();
  window.reset();
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Zelvane: a line-drawing physics puzzle game"};
  Options options;
  cli.add_option("--data-dir", options.dataDir, "Folder for saved data (default $XDG_DATA_HOME/zelvane)");
  cli.add_option("--assets", options.assets, "Assets folder (default $ZELVANE_ASSETS, else assets beside the program)")
      ->check(CLI::ExistingDirectory);
  CLI::Option* headless = cli.add_flag("--headless", options.headless, "Run without a window");
  cli.add_option("--frames", options.frames, "Run this many frames and exit (0: until quit)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--width", options.width, "Window width in pixels")->check(CLI::Range(1, 16384));
  cli.add_option("--height", options.height, "Window height in pixels")->check(CLI::Range(1, 16384));
  cli.add_option("--fps-report", options.fpsReportSeconds,
                 "Play this many seconds in the window (after the loading scene), then print frame times and CPU use")
      ->check(CLI::PositiveNumber)
      ->excludes(headless);
  CLI11_PARSE(cli, argc, argv);

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  Engine::Debug::SetMainThread();
  try {
    return RunGame(options);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error);
    Engine::PlayerPrefs::Close();
    return 1;
  }
}
