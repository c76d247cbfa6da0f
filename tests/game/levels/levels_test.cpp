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
#include "platform/engine/object.h"
#include "platform/math/bounds.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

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

// What a losing line named after a kind ("<kind>_level_<n>.txt") must show. A deadly kind decides the loss
// itself; a kind that only knocks the character off the tray must be the one that did, and the loss must follow
// from the fall (the character lies still or leaves the screen).
struct ExpectedLoss {
  std::string component;  // the component type that acts
  bool deadly = true;
  std::string object;     // for a drop: the object the component sits on ("" when the type says enough)
};

const std::map<std::string, ExpectedLoss>& ExpectedLosses() {
  static const std::map<std::string, ExpectedLoss> losses = {
      {"saw", {"ChainSaw"}},
      {"spikes", {"Trap"}},
      {"barbed_wire", {"BarbedWire"}},
      {"bomb", {"Bomb"}},
      {"cannon", {"BulletCanon"}},
      {"electric_bars", {"ElectricTwo"}},
      {"fire", {"FireElement"}},
      {"ice_wall", {"IceWall"}},
      {"blood_block", {"BloodObstacle"}},
      {"lava", {"LavaSurface", false}},
      {"water", {"WaterSurface", false}},
      {"tornado", {"Tornado", false}},
      {"block", {"Obstacle", false, "Block"}},
      {"bat", {"Bat", false}},
      {"bird", {"Obstacle", false, "Bird"}},
      {"spider", {"Obstacle", false, "Spider"}},
      {"tentacle", {"Obstacle", false, "Tentacle"}},
      {"attack_enemy", {"Obstacle", false, "AttackEnemy"}},
  };
  return losses;
}

// The template each kind is placed with, to tell which kinds the level set uses.
const std::map<std::string, std::string>& KindTemplates() {
  static const std::map<std::string, std::string> templates = {
      {"saw", "Hazards/Saw"}, {"spikes", "Hazards/Spikes"}, {"barbed_wire", "Hazards/BarbedWire"},
      {"bomb", "Hazards/Bomb"}, {"cannon", "Hazards/Canon|Hazards/CanonLeft"},
      {"electric_bars", "Hazards/ElectricBars"}, {"fire", "Hazards/Fire"}, {"ice_wall", "Hazards/IceWall"},
      {"blood_block", "Hazards/BloodBlock"}, {"lava", "Hazards/Lava"}, {"water", "Hazards/Water"},
      {"tornado", "Hazards/Tornado"}, {"block", "Hazards/Block"},
  };
  return templates;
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

TEST(LevelSet, EveryLosingLineLosesToTheEventOfItsKind) {
  std::set<std::string> covered;
  for (const LosingLine& line : LosingLines()) {
    SCOPED_TRACE(line.file.filename().string());
    const auto expected = ExpectedLosses().find(line.hazard);
    if (expected == ExpectedLosses().end()) {
      ADD_FAILURE() << "no hazard or creature kind is called " << line.hazard;
      continue;
    }
    const ExpectedLoss& loss = expected->second;
    const LevelCheck::Result result = PlayFile(line.level, line.file);
    EXPECT_EQ(result.outcome, LevelCheck::Outcome::Lose) << LevelCheck::Describe(result);
    EXPECT_TRUE(LevelCheck::Clean(result)) << LevelCheck::Describe(result);
    if (loss.deadly) {
      EXPECT_EQ(result.decidedBy, (OutcomeCause{OutcomeCause::Kind::Hazard, loss.component}))
          << LevelCheck::Describe(result);
    } else {
      EXPECT_EQ(result.droppedBy, loss.component) << LevelCheck::Describe(result);
      if (!loss.object.empty()) {
        EXPECT_EQ(result.droppedByObject.rfind(loss.object, 0), 0u) << LevelCheck::Describe(result);
      }
      EXPECT_TRUE(result.decidedBy.kind == OutcomeCause::Kind::Stillness ||
                  result.decidedBy.kind == OutcomeCause::Kind::OffScreen)
          << LevelCheck::Describe(result);
    }
    covered.insert(line.hazard);
  }
  // Every kind a level uses has a line that shows how it loses.
  std::set<std::string> used;
  for (const int level : LevelCheck::AvailableLevels(kAssets.string())) {
    CollectKinds(ReadJson(kAssets / "Resources" / "Levels" / ("Level " + std::to_string(level) + ".json")), used);
  }
  for (const auto& [kind, names] : KindTemplates()) {
    const std::regex any("^(" + names + ")$");
    const bool placed = std::any_of(used.begin(), used.end(), [&](const std::string& n) { return std::regex_match(n, any); });
    EXPECT_TRUE(!placed || covered.count(kind) == 1) << "no stored line loses to " << kind;
  }
}

// The stored losing lines themselves, replayed: the checker names the event that decided each (these lines are
// kept beside the levels; a change of a level that moves a hazard away from its line shows here).
TEST(LevelCheck, ReportsTheEventThatDecidedTheOutcome) {
  struct Case {
    int level;
    const char* file;
    LevelCheck::Outcome outcome;
    OutcomeCause::Kind kind;
  };
  const Case cases[] = {
      {1, "solutions/level_1.txt", LevelCheck::Outcome::Win, OutcomeCause::Kind::Goal},
      {1, "solutions/level_1_fall_off.txt", LevelCheck::Outcome::Lose, OutcomeCause::Kind::OffScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const LevelCheck::Result result = PlayFile(c.level, kLines / c.file);
    EXPECT_EQ(result.outcome, c.outcome) << LevelCheck::Describe(result);
    EXPECT_EQ(result.decidedBy.kind, c.kind) << LevelCheck::Describe(result);
    EXPECT_TRUE(LevelCheck::Clean(result)) << LevelCheck::Describe(result);
  }
}

// What a forbidden area blocks is drawn where and at least as large as it blocks: a line that visibly goes around
// the drawn area is never cut early.
TEST(LevelSet, EveryForbiddenAreaIsDrawnOverItsWholeCollider) {
  LevelCheck::Options options;
  options.assetsRoot = kAssets.string();
  for (const int level : LevelCheck::AvailableLevels(kAssets.string())) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::string error;
    const bool loaded = LevelCheck::Inspect(level, options, [] {
      for (const Engine::Collider2D* collider : Engine::Object::FindObjectsOfType<Engine::Collider2D>()) {
        if (!collider->CompareTag("ForbiddenArea")) continue;
        const Engine::Bounds blocks = collider->bounds();
        std::vector<const Engine::Renderer*> drawn;
        for (const Engine::SpriteRenderer* sprite : collider->GetComponentsInChildren<Engine::SpriteRenderer>()) {
          drawn.push_back(sprite);
        }
        ASSERT_FALSE(drawn.empty()) << collider->gameObject()->name() << " blocks the line but is not drawn";
        Engine::Bounds shown = drawn.front()->bounds();
        for (const Engine::Renderer* renderer : drawn) shown.Encapsulate(renderer->bounds());
        constexpr float kSlack = 0.05f;  // a sliver of a pixel row is no early cut
        EXPECT_LE(shown.min().x, blocks.min().x + kSlack) << collider->gameObject()->name();
        EXPECT_LE(shown.min().y, blocks.min().y + kSlack) << collider->gameObject()->name();
        EXPECT_GE(shown.max().x, blocks.max().x - kSlack) << collider->gameObject()->name();
        EXPECT_GE(shown.max().y, blocks.max().y - kSlack) << collider->gameObject()->name();
      }
    }, &error);
    EXPECT_TRUE(loaded) << error;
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
