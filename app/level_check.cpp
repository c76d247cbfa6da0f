// level_check: replays lines on levels headless and reports each outcome and the event that decided it.
//   level_check --assets DIR --solutions DIR [N ...]   every named level (all levels when none) must be won by its
//                                                      stored solution
//   --naive                                            no level after the tutorial may be won by a naive line
//   --cross                                            no level after the tutorial may be won by another
//                                                      level's solution
//   --pace                                             the solutions must win after a wait, drawn slower and
//                                                      drawn a little beside the stored line
//   --all                                              all of these checks
//   level_check --assets DIR --line FILE N             plays the line of FILE on level N
// A run that logs an error or an exception fails whatever its outcome. Levels are checked in parallel processes.
#include <CLI/CLI.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/gameplay/levelcheck/level_check.h"

namespace {

// Levels 1 and 2 teach drawing: the obvious line is meant to win them.
constexpr int kLastTutorialLevel = 2;

struct Checks {
  bool solution = true;
  bool naive = false;
  bool cross = false;
  bool pace = false;
};

// The waits before the first touch (seconds) and drawing speeds (frames a point) the paced check plays.
constexpr std::pair<double, int> kPaces[] = {{0.7, 1}, {1.9, 2}, {3.1, 3}, {4.6, 1}, {6.3, 4}};
// How far a hand may draw the line beside the stored one (world units, about fifteen pixels on a phone) and it
// must still win: no level may ask for a pixel-perfect route.
constexpr float kHandSlack = 0.15f;

struct Context {
  LevelCheck::Options options;
  std::string solutions;
  std::vector<int> allLevels;
  Checks checks;
  // Print every naive line's outcome, not only the ones that fail the check.
  bool listNaive = false;
};

std::vector<Engine::Vector2> SolutionOf(const Context& context, int level) {
  auto line = LevelCheck::ReadLineFile(LevelCheck::SolutionFile(context.solutions, level));
  return line.value_or(std::vector<Engine::Vector2>{});
}

// Runs the checks of one level, printing one line per finding; true when the level passes them all.
bool CheckLevel(const Context& context, int level) {
  bool passed = true;
  const auto report = [&](const std::string& what, const LevelCheck::Result& result) {
    std::printf("%s%s\n", LevelCheck::Describe(result).c_str(), what.empty() ? "" : (" - " + what).c_str());
  };
  // A replay that must win: reported, and the level failed, when it does not or when it logged an error.
  const auto mustWin = [&](const std::string& what, const LevelCheck::Result& result) {
    if (result.outcome == LevelCheck::Outcome::Win && LevelCheck::Clean(result)) return;
    report(what, result);
    passed = false;
  };

  if (context.checks.solution) {
    std::string error;
    const auto line = LevelCheck::ReadLineFile(LevelCheck::SolutionFile(context.solutions, level), &error);
    if (!line) {
      std::printf("Level %d: Error (%s)\n", level, error.c_str());
      passed = false;
    } else {
      const LevelCheck::Result result = LevelCheck::Play(level, *line, context.options);
      report("", result);
      passed = passed && result.outcome == LevelCheck::Outcome::Win && LevelCheck::Clean(result);
      // A person looks at the level a while before drawing and draws slower than the replay: the solution
      // must not depend on where the moving hazards happen to be.
      if (context.checks.pace) {
        for (const auto& [wait, framesPerPoint] : kPaces) {
          LevelCheck::Options paced = context.options;
          paced.waitSeconds = wait;
          paced.framesPerPoint = framesPerPoint;
          char pace[96];
          std::snprintf(pace, sizeof pace, "the solution drawn after %.1f s at %d frames a point", wait, framesPerPoint);
          mustWin(pace, LevelCheck::Play(level, *line, paced));
        }
        for (const Engine::Vector2 shift : {Engine::Vector2{kHandSlack, 0.0f}, Engine::Vector2{-kHandSlack, 0.0f},
                                            Engine::Vector2{0.0f, kHandSlack}, Engine::Vector2{0.0f, -kHandSlack}}) {
          std::vector<Engine::Vector2> beside = *line;
          for (Engine::Vector2& point : beside) point = point + shift;
          char where[96];
          std::snprintf(where, sizeof where, "the solution drawn %.2f, %.2f beside the stored one", shift.x, shift.y);
          mustWin(where, LevelCheck::Play(level, beside, context.options));
        }
      }
    }
  }

  if (context.checks.naive) {
    std::string error;
    const auto layout = LevelCheck::ReadLayout(level, context.options, &error);
    if (!layout) {
      std::printf("Level %d: Error (%s)\n", level, error.c_str());
      return false;
    }
    const std::vector<LevelCheck::NamedLine> lines =
        LevelCheck::NaiveLines(*layout, level > 1 ? SolutionOf(context, level - 1) : std::vector<Engine::Vector2>{},
                               SolutionOf(context, level));
    int wins = 0;
    for (const LevelCheck::NamedLine& line : lines) {
      const LevelCheck::Result result = LevelCheck::Play(level, line.points, context.options);
      const bool won = result.outcome == LevelCheck::Outcome::Win;
      const bool wonAfterTutorial = won && level > kLastTutorialLevel;
      if (won) ++wins;
      if (context.listNaive) {
        std::string points;
        for (const Engine::Vector2& p : line.points) points += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        report("naive line \"" + line.name + "\":" + points, result);
      }
      if (wonAfterTutorial || !LevelCheck::Clean(result)) {
        report("naive line \"" + line.name + "\"" + (wonAfterTutorial ? " wins" : " did not run cleanly"), result);
        passed = false;
      }
    }
    std::printf("Level %d: %d of %zu naive lines win%s\n", level, wins, lines.size(),
                level <= kLastTutorialLevel ? " (tutorial: allowed)" : "");
  }

  // The tutorial is meant to be won by almost any line, so only the levels after it must refuse the others'
  // solutions (a tutorial solution is still played on every later level).
  if (context.checks.cross && level > kLastTutorialLevel) {
    for (const int other : context.allLevels) {
      if (other == level) continue;
      const std::vector<Engine::Vector2> line = SolutionOf(context, other);
      if (line.size() < 2) continue;
      const LevelCheck::Result result = LevelCheck::Play(level, line, context.options);
      if (result.outcome == LevelCheck::Outcome::Win || !LevelCheck::Clean(result)) {
        report("the solution of level " + std::to_string(other) +
                   (result.outcome == LevelCheck::Outcome::Win ? " wins it too" : " did not run cleanly"),
               result);
        passed = false;
      }
    }
  }
  std::fflush(stdout);
  return passed;
}

// Checks every level in its own process (the engine is one per process), at most `jobs` at a time, and prints
// each level's findings whole, in level order.
bool CheckLevels(const Context& context, const std::vector<int>& levels, int jobs) {
  if (jobs <= 1 || levels.size() <= 1) {
    bool passed = true;
    for (const int level : levels) passed = CheckLevel(context, level) && passed;
    return passed;
  }
  struct Child {
    pid_t pid = -1;
    int output = -1;
    std::string text;
    bool passed = false;
  };
  std::vector<Child> children(levels.size());
  std::size_t next = 0;
  std::size_t printed = 0;
  int running = 0;
  bool passed = true;
  const auto collect = [&](Child& child) {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(child.output, buffer, sizeof buffer)) > 0) child.text.append(buffer, static_cast<std::size_t>(got));
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    child.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!WIFEXITED(status)) child.text += "Level check process ended abnormally\n";
  };
  std::fflush(stdout);
  while (printed < levels.size()) {
    while (next < levels.size() && running < jobs) {
      int fds[2];
      if (pipe(fds) != 0) return false;
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        const bool ok = CheckLevel(context, levels[next]);
        std::fflush(stdout);
        _exit(ok ? 0 : 1);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        return false;
      }
      children[next].pid = pid;
      children[next].output = fds[0];
      ++next;
      ++running;
    }
    // Children finish in any order; their reports are printed in level order as they become available.
    Child& child = children[printed];
    collect(child);
    --running;
    std::fputs(child.text.c_str(), stdout);
    std::fflush(stdout);
    passed = passed && child.passed;
    ++printed;
  }
  return passed;
}

}  // namespace

int main(int argc, char** argv) {
  Context context;
  CLI::App app{"Replays drawn lines on levels headless and reports the outcomes."};
  std::string assets = "assets";
  std::string solutions = "tests/levels/solutions";
  std::string lineFile;
  std::vector<int> levels;
  bool verbose = false;
  bool naive = false;
  bool cross = false;
  bool all = false;
  double limit = 30.0;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  app.add_option("--assets", assets, "the assets folder")->check(CLI::ExistingDirectory);
  app.add_option("--solutions", solutions, "the folder of the stored solution lines (level_<n>.txt)");
  app.add_option("--line", lineFile, "play the line of this file (hint-file format) instead of the solution");
  app.add_flag("--naive", naive, "fail when a simple line made from the level wins a level after the tutorial");
  app.add_flag("--cross", cross, "fail when a level's solution also wins another level after the tutorial");
  app.add_flag("--list", context.listNaive, "with --naive: print every naive line and its outcome");
  bool pace = false;
  app.add_flag("--pace", pace,
               "also play each solution after a wait, drawn slower and drawn a little beside: it must still win");
  app.add_flag("--all", all, "check the solutions at several paces, the naive lines and the other levels' solutions");
  app.add_option("--jobs", jobs, "levels checked at the same time")->check(CLI::PositiveNumber);
  app.add_option("--time-limit", limit, "game seconds after the first touch before a level counts as timed out")
      ->check(CLI::PositiveNumber);
  app.add_flag("--verbose", verbose, "show the engine's log lines");
  bool trace = false;
  app.add_flag("--trace", trace, "with --line: print where the character is every half second");
  app.add_option("levels", levels, "level numbers (all levels with a template when none is given)")
      ->check(CLI::Range(1, 999999));
  CLI11_PARSE(app, argc, argv);

  context.options.assetsRoot = assets;
  context.options.quiet = !verbose;
  context.options.timeLimitSeconds = limit;
  context.solutions = solutions;
  context.allLevels = LevelCheck::AvailableLevels(assets);

  if (!lineFile.empty()) {
    if (levels.size() != 1) {
      std::fprintf(stderr, "--line needs exactly one level number\n");
      return 2;
    }
    std::string error;
    const auto line = LevelCheck::ReadLineFile(lineFile, &error);
    if (!line) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    if (trace) {
      context.options.onFrame = [frame = 0](double seconds, Engine::Vector2 at) mutable {
        if (++frame % 30 == 0) std::printf("  %6.2f s: %.2f, %.2f\n", seconds, at.x, at.y);
      };
    }
    const LevelCheck::Result result = LevelCheck::Play(levels.front(), *line, context.options);
    std::printf("%s\n", LevelCheck::Describe(result).c_str());
    return LevelCheck::Clean(result) ? 0 : 1;
  }

  if (context.allLevels.empty()) {
    std::fprintf(stderr, "no level templates under %s\n", assets.c_str());
    return 2;
  }
  if (levels.empty()) levels = context.allLevels;
  if (all) {
    context.checks = {true, true, true, true};
  } else if (naive || cross) {
    context.checks = {pace, naive, cross, pace};
  } else {
    context.checks.pace = pace;
  }
  return CheckLevels(context, levels, jobs) ? 0 : 1;
}
