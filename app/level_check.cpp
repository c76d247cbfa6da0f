// level_check: replays stored solution lines (or a given line) on levels headless and reports each outcome.
//   level_check --assets DIR --solutions DIR [N ...]      every named level (all levels when none) must win
//   level_check --assets DIR --line FILE N                plays the line of FILE on level N
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "game/gameplay/levelcheck/level_check.h"

int main(int argc, char** argv) {
  CLI::App app{"Replays drawn lines on levels headless and reports the outcomes."};
  std::string assets = "assets";
  std::string solutions = "tests/levels/solutions";
  std::string lineFile;
  std::vector<int> levels;
  bool verbose = false;
  double limit = 30.0;
  app.add_option("--assets", assets, "the assets folder")->check(CLI::ExistingDirectory);
  app.add_option("--solutions", solutions, "the folder of the stored solution lines (level_<n>.txt)");
  app.add_option("--line", lineFile, "play the line of this file (hint-file format) instead of the solution");
  app.add_option("--time-limit", limit, "game seconds after the first touch before a level counts as timed out");
  app.add_flag("--verbose", verbose, "show the engine's log lines");
  const CLI::Validator levelNumber(
      [](std::string& text) -> std::string {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && value >= 1) return {};
        return "'" + text + "' is not a level number (a whole number from 1)";
      },
      "LEVEL");
  app.add_option("levels", levels, "level numbers (all levels with a template when none is given)")
      ->check(levelNumber);
  CLI11_PARSE(app, argc, argv);

  LevelCheck::Options options;
  options.assetsRoot = assets;
  options.quiet = !verbose;
  options.timeLimitSeconds = limit;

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
    const LevelCheck::Result result = LevelCheck::Play(levels.front(), *line, options);
    std::printf("%s\n", LevelCheck::Describe(result).c_str());
    return result.outcome == LevelCheck::Outcome::Error ? 1 : 0;
  }

  if (levels.empty()) levels = LevelCheck::AvailableLevels(assets);
  if (levels.empty()) {
    std::fprintf(stderr, "no level templates under %s\n", assets.c_str());
    return 2;
  }
  bool allWon = true;
  for (const int level : levels) {
    std::string error;
    const auto line = LevelCheck::ReadLineFile(LevelCheck::SolutionFile(solutions, level), &error);
    if (!line) {
      std::printf("Level %d: Error (%s)\n", level, error.c_str());
      allWon = false;
      continue;
    }
    const LevelCheck::Result result = LevelCheck::Play(level, *line, options);
    std::printf("%s\n", LevelCheck::Describe(result).c_str());
    allWon = allWon && result.outcome == LevelCheck::Outcome::Win;
  }
  return allWon ? 0 : 1;
}
