// The shipped level set: every level template is numbered 1..MaxLevel, every kind of hazard, creature, mover
// and goal is used by at least two levels, every stored solution wins and every stored losing line loses to
// the hazard it is named after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "game/gameplay/levelcheck/level_check.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = ZELVANE_ASSETS_DIR;
const fs::path kLines = ZELVANE_LEVEL_LINES_DIR;

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// Each level replayed in a fresh headless engine (Play resets the engine before and after).
LevelCheck::Result PlayFile(int level, const fs::path& file) {
  std::string error;
  const auto line = LevelCheck::ReadLineFile(file.string(), &error);
  EXPECT_TRUE(line.has_value()) << error;
  if (!line) return {};
  LevelCheck::Options options;
  options.assetsRoot = kAssets.string();
  return LevelCheck::Play(level, *line, options);
}

// The hazard a losing line is named after ("<hazard>_level_<n>.txt") and the component that must decide it.
const std::map<std::string, std::string>& HazardCauses() {
  static const std::map<std::string, std::string> causes = {
      {"saw", "ChainSaw"},          {"barbed_wire", "BarbedWire"}, {"cannon", "BulletCanon"},
      {"bomb", "Bomb"},             {"lava", "LavaSurface"},       {"fire", "FireElement"},
      {"ice_wall", "IceWall"},      {"water", "WaterSurface"},     {"tornado", "Tornado"},
      {"electric_bars", "ElectricTwo"}, {"spikes", "Trap"},        {"blood_block", "BloodObstacle"},
  };
  return causes;
}

struct LosingLine {
  std::string hazard;
  int level = 0;
  fs::path file;
};

std::vector<LosingLine> LosingLines() {
  std::vector<LosingLine> lines;
  const std::regex name(R"(([a-z_]+)_level_([0-9]+)\.txt)");
  for (const auto& entry : fs::directory_iterator(kLines / "losing")) {
    std::smatch match;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, match, name)) lines.push_back({match[1].str(), std::stoi(match[2].str()), entry.path()});
  }
  std::sort(lines.begin(), lines.end(), [](const LosingLine& a, const LosingLine& b) { return a.file < b.file; });
  return lines;
}

// The templates and component types a level uses, at any depth.
void CollectKinds(const nlohmann::json& node, std::set<std::string>& kinds) {
  if (node.is_object()) {
    if (auto t = node.find("template"); t != node.end() && t->is_string()) kinds.insert(t->get<std::string>());
    if (auto c = node.find("components"); c != node.end() && c->is_array()) {
      for (const auto& component : *c) {
        if (component.contains("type")) kinds.insert(component["type"].get<std::string>());
      }
    }
    for (const auto& [key, value] : node.items()) CollectKinds(value, kinds);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectKinds(value, kinds);
  }
}

}  // namespace

TEST(LevelSet, TemplatesAreNumberedOneToMaxLevelAndTheLoopStartsPastTheTutorial) {
  const nlohmann::json config = ReadJson(kAssets / "Resources" / "GameConfig.json")["fields"];
  const int maxLevel = config["MaxLevel"].get<int>();
  const int startLoop = config["StartLoopLevel"].get<int>();
  std::vector<int> expected(static_cast<std::size_t>(maxLevel));
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(LevelCheck::AvailableLevels(kAssets.string()), expected);
  EXPECT_GE(maxLevel, 24);
  EXPECT_GT(startLoop, 2);  // levels 1 and 2 teach drawing and are never replayed by the loop
  EXPECT_LE(startLoop, maxLevel);
}

TEST(LevelSet, EveryKindAppearsInAtLeastTwoLevels) {
  // Each kind is recognised by its shared template or, for movers without one, by its component.
  const std::map<std::string, std::string> kinds = {
      {"saw", "Hazards/Saw"},          {"barbed wire", "Hazards/BarbedWire"},
      {"cannon", "Hazards/Canon|Hazards/CanonLeft"},
      {"bomb", "Hazards/Bomb"},        {"lava", "Hazards/Lava"},
      {"fire", "Hazards/Fire"},        {"ice wall", "Hazards/IceWall"},
      {"water", "Hazards/Water"},      {"tornado", "Hazards/Tornado"},
      {"electric bars", "Hazards/ElectricBars"}, {"spikes", "Hazards/Spikes"},
      {"blood block", "Hazards/BloodBlock"},
      {"bat", "Creatures/Bat"},        {"spider", "Creatures/Spider"},
      {"bird", "Creatures/Bird"},      {"tentacle creature", "Creatures/Tentacle"},
      {"attacking creature", "Creatures/AttackEnemy"},
      {"waypoint mover", "MoveObject"}, {"bobbing", "BounceGameObject"}, {"rotating", "RotateGameObject"},
      {"pedestal", "Goals/Pedestal|Pedestal"}, {"cylinder", "Goals/Cylinder"},
      {"door", "Goals/Door"},          {"flag", "Goals/Flag"},
  };
  std::map<int, std::set<std::string>> used;
  for (const int level : LevelCheck::AvailableLevels(kAssets.string())) {
    CollectKinds(ReadJson(kAssets / "Resources" / "Levels" / ("Level " + std::to_string(level) + ".json")),
                 used[level]);
  }
  for (const auto& [kind, names] : kinds) {
    const std::regex any("^(" + names + ")$");
    std::vector<int> levels;
    for (const auto& [level, found] : used) {
      if (std::any_of(found.begin(), found.end(), [&](const std::string& n) { return std::regex_match(n, any); })) {
        levels.push_back(level);
      }
    }
    EXPECT_GE(levels.size(), 2u) << kind << " appears in too few levels";
  }
}

TEST(LevelSet, EveryStoredSolutionWins) {
  for (const int level : LevelCheck::AvailableLevels(kAssets.string())) {
    const LevelCheck::Result result = PlayFile(level, LevelCheck::SolutionFile((kLines / "solutions").string(), level));
    EXPECT_EQ(result.outcome, LevelCheck::Outcome::Win) << LevelCheck::Describe(result);
  }
}

TEST(LevelSet, EveryLosingLineLosesToItsHazard) {
  std::set<std::string> covered;
  for (const LosingLine& line : LosingLines()) {
    SCOPED_TRACE(line.file.filename().string());
    const auto cause = HazardCauses().find(line.hazard);
    if (cause == HazardCauses().end()) {
      ADD_FAILURE() << "no hazard kind is called " << line.hazard;
      continue;
    }
    const LevelCheck::Result result = PlayFile(line.level, line.file);
    EXPECT_EQ(result.outcome, LevelCheck::Outcome::Lose) << LevelCheck::Describe(result);
    EXPECT_EQ(result.cause, cause->second) << LevelCheck::Describe(result);
    covered.insert(line.hazard);
  }
  for (const auto& [hazard, component] : HazardCauses()) {
    EXPECT_TRUE(covered.count(hazard) == 1) << "no stored line loses to " << hazard;
  }
}

namespace {

// A line file is read strictly: each fault gives no line and a message naming the file and what is wrong.
TEST(LineFile, MalformedFilesAreRefusedWithTheFileAndTheFault) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"a word among the numbers", "0 1 2 abc 4 5\r\n", "number 4 'abc' is not a number"},
      {"nan", "0 1 nan 3\r\n", "'nan' is not a finite number"},
      {"infinity", "0 1 2 inf\r\n", "'inf' is not a finite number"},
      {"too large for a float", "0 1 2 1e999\r\n", "'1e999' is not a finite number"},
      {"odd count", "0 1 2 3 4\r\n", "odd count of numbers (5)"},
      {"binary data", std::string("\x89PNG\r\n\x1a\n\x00\x00", 10), "is not a number"},
      {"no line of two points", "1 2\r\n\r\n", "holds no line of two points or more"},
  };
  const fs::path file = fs::temp_directory_path() / ("line_file_" + std::to_string(::getpid()) + ".txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    std::string error;
    EXPECT_FALSE(LevelCheck::ReadLineFile(file.string(), &error).has_value());
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  fs::remove(file);
}

// Drawing takes a frame per point, so a line longer than the time limit allows is cut at the limit.
TEST(LineFile, ALineLongerThanTheTimeLimitEndsAtTheLimit) {
  std::vector<Engine::Vector2> line;
  for (int i = 0; i < 4000; ++i) line.push_back({-2.0f + 0.001f * static_cast<float>(i % 2), 5.0f});
  LevelCheck::Options options;
  options.assetsRoot = kAssets.string();
  options.timeLimitSeconds = 1.0;
  const LevelCheck::Result result = LevelCheck::Play(1, line, options);
  EXPECT_LE(result.secondsToOutcome, options.timeLimitSeconds + options.frameSeconds) << LevelCheck::Describe(result);
  EXPECT_LE(result.frames, 61);
}

}  // namespace
