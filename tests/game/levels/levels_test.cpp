// The shipped level set: every level template is numbered 1..MaxLevel, every template kind is placed in at least
// three levels, every stored solution wins, every stored losing line loses by the event of the kind it is named
// after, and every forbidden area is drawn over all it blocks.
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
// Both roots come from macros that the build must define, so the tests read the same files
// whatever the working directory is.
const fs::path kAssets = ZELVANE_ASSETS_DIR;
const fs::path kLines = ZELVANE_LEVEL_LINES_DIR;

// A file that cannot be opened leaves the stream failed, and parse then throws on the empty input
// instead of returning an empty document.
nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

nlohmann::json ReadLevel(int level) {
  return ReadJson(kAssets / "Resources" / "Levels" / ("Level " + std::to_string(level) + ".json"));
}

// Each level replayed in a fresh headless engine (Play resets the engine before and after).
LevelCheck::Result PlayFile(int level, const fs::path& file) {
  std::string error;
  const auto line = LevelCheck::ReadLineFile(file.string(), &error);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. The failure is recorded with the reader's message, and the caller goes on with a
  // default Result.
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
      {"tornado", "Hazards/Tornado"}, {"block", "Hazards/Block"}, {"bat", "Creatures/Bat"},
      {"bird", "Creatures/Bird"}, {"spider", "Creatures/Spider"}, {"tentacle", "Creatures/Tentacle"},
      {"attack_enemy", "Creatures/AttackEnemy"},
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
  // The first group accepts underscores, so "ice_wall_level_12.txt" gives hazard "ice_wall" and
  // level 12. Names of any other form are skipped without a failure.
  const std::regex name(R"(([a-z_]+)_level_([0-9]+)\.txt)");
  for (const auto& entry : fs::directory_iterator(kLines / "losing")) {
    std::smatch match;
    // The match holds iterators into this string, so it has to be a named local that is still
    // alive when the groups are read.
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, match, name)) lines.push_back({match[1].str(), std::stoi(match[2].str()), entry.path()});
  }
  // Directory iteration has no specified order; sorting by path keeps the replay order and the
  // failure output stable.
  std::sort(lines.begin(), lines.end(), [](const LosingLine& a, const LosingLine& b) { return a.file < b.file; });
  return lines;
}

// The kinds a level places, at any depth: every shared template it instantiates ("Hazards/Saw"), each bat by the
// way it moves, forbidden areas, and the component types of the objects it builds itself.
void CollectPlacedKinds(const nlohmann::json& node, const std::string& batDefault, std::set<std::string>& kinds) {
  if (node.is_object()) {
    if (auto t = node.find("template"); t != node.end() && t->is_string()) {
      const std::string name = t->get<std::string>();
      kinds.insert(name);
      if (name == "Creatures/Bat") {
        const nlohmann::json moves = node.value("/overrides/components/Bat/typemove"_json_pointer, nlohmann::json());
        // The enumeration's names are the wrong way round: EMoveVertical walks along x.
        kinds.insert((moves.is_string() ? moves.get<std::string>() : batDefault) == "EMoveHorizontal"
                         ? "vertical bat"
                         : "horizontal bat");
      }
      if (name == "Hazards/Canon" || name == "Hazards/CanonLeft") kinds.insert("Hazards/Bullet");
    }
    if (node.value("tag", "") == "ForbiddenArea") kinds.insert("forbidden area");
    if (auto c = node.find("components"); c != node.end() && c->is_array()) {
      for (const auto& component : *c) {
        if (component.contains("type")) kinds.insert(component["type"].get<std::string>());
      }
    }
    for (const auto& [key, value] : node.items()) CollectPlacedKinds(value, batDefault, kinds);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectPlacedKinds(value, batDefault, kinds);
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
  EXPECT_GE(maxLevel, 36);
  EXPECT_GT(startLoop, 2);  // levels 1 and 2 teach drawing and are never replayed by the loop
  EXPECT_LE(startLoop, maxLevel);
}

TEST(LevelSet, EveryTemplateKindAppearsInAtLeastThreeLevels) {
  // Every shared template of the hazards, creatures and goals (new ones included), both bats and forbidden
  // areas, read from the assets themselves; the movers without a template by their component.
  std::map<std::string, std::size_t> needed;
  for (const char* folder : {"Hazards", "Creatures", "Goals"}) {
    for (const auto& entry : fs::directory_iterator(kAssets / "Resources" / folder)) {
      if (entry.path().extension() == ".json") {
        needed[std::string(folder) + "/" + entry.path().stem().string()] = 3;
      }
    }
  }
  for (const char* kind : {"horizontal bat", "vertical bat", "forbidden area"}) needed[kind] = 3;
  for (const char* mover : {"BounceGameObject", "RotateGameObject"}) needed[mover] = 2;
  ASSERT_TRUE(needed.count("Hazards/Cube") == 1 && needed.count("Goals/Door") == 1) << "the template folders moved";

  const nlohmann::json bat = ReadJson(kAssets / "Resources" / "Creatures" / "Bat.json");
  std::string batDefault;
  for (const auto& component : bat["components"]) {
    if (component["type"] == "Bat") batDefault = component["fields"].value("typemove", "");
  }
  std::map<std::string, std::vector<int>> placedIn;
  for (const int level : LevelCheck::AvailableLevels(kAssets.string())) {
    std::set<std::string> kinds;
    CollectPlacedKinds(ReadLevel(level), batDefault, kinds);
    for (const std::string& kind : kinds) placedIn[kind].push_back(level);
  }
  for (const auto& [kind, least] : needed) {
    EXPECT_GE(placedIn[kind].size(), least) << kind << " appears in too few levels";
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
      // The fall decides: the character lies still, leaves the screen or lands on something deadly.
      EXPECT_TRUE(result.decidedBy.kind == OutcomeCause::Kind::Stillness ||
                  result.decidedBy.kind == OutcomeCause::Kind::OffScreen ||
                  result.decidedBy.kind == OutcomeCause::Kind::Hazard)
          << LevelCheck::Describe(result);
    }
    covered.insert(line.hazard);
  }
  // Every kind a level uses has a line that shows how it loses.
  std::set<std::string> used;
  for (const int level : LevelCheck::AvailableLevels(kAssets.string())) {
    CollectPlacedKinds(ReadLevel(level), "", used);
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
      {23, "losing/spider_level_23.txt", LevelCheck::Outcome::Lose, OutcomeCause::Kind::Stillness},
      {27, "losing/cannon_level_27.txt", LevelCheck::Outcome::Lose, OutcomeCause::Kind::Hazard},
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

TEST(LevelCheck, ALevelUndecidedAtTheTimeLimitTimesOutWithNoCause) {
  std::string error;
  const auto line = LevelCheck::ReadLineFile((kLines / "solutions" / "level_1.txt").string(), &error);
  ASSERT_TRUE(line.has_value()) << error;
  LevelCheck::Options options;
  options.assetsRoot = kAssets.string();
  options.timeLimitSeconds = 1.0;
  const LevelCheck::Result result = LevelCheck::Play(1, *line, options);
  EXPECT_EQ(result.outcome, LevelCheck::Outcome::Timeout) << LevelCheck::Describe(result);
  EXPECT_EQ(result.decidedBy.kind, OutcomeCause::Kind::None);
  EXPECT_NE(LevelCheck::Describe(result).find("the time limit"), std::string::npos) << LevelCheck::Describe(result);
}

// The naive lines are what a mouse can draw on the level's screen: inside it, a short step apart, starting at the
// tray, whatever the layout; the stored lines are replayed only when there are some.
TEST(NaiveLines, StayOnTheScreenAtAMousePaceForEveryLayout) {
  struct Case {
    const char* name;
    LevelCheck::Layout layout;
    bool withSolutions;
  };
  const Engine::Vector2 low{-5.625f, -10.0f};
  const Engine::Vector2 high{5.625f, 10.0f};
  const Case cases[] = {
      {"tray left, goal low right", {{-4.0f, 6.0f}, {{3.5f, -5.0f}}, low, high}, true},
      {"tray right, goal high left", {{4.0f, -4.0f}, {{-4.0f, 6.0f}}, low, high}, false},
      {"two goals, one beyond the edge", {{0.0f, 6.0f}, {{-9.0f, -12.0f}, {2.0f, 0.0f}}, low, high}, true},
  };
  const std::vector<Engine::Vector2> solution = {{-4.0f, 6.0f}, {0.0f, 6.0f}, {9.0f, -20.0f}};
  constexpr float kMargin = 0.3f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = LevelCheck::NaiveLines(c.layout, c.withSolutions ? solution : std::vector<Engine::Vector2>{},
                                              c.withSolutions ? solution : std::vector<Engine::Vector2>{});
    std::set<std::string> names;
    int replayed = 0;
    for (const LevelCheck::NamedLine& line : lines) {
      SCOPED_TRACE(line.name);
      EXPECT_TRUE(names.insert(line.name).second) << "two lines share a name";
      ASSERT_GE(line.points.size(), 2u);
      const bool stored = line.name.find("solution") != std::string::npos;
      replayed += stored ? 1 : 0;
      for (std::size_t i = 0; i < line.points.size(); ++i) {
        const Engine::Vector2 p = line.points[i];
        EXPECT_TRUE(p.x >= low.x + kMargin - 1e-4f && p.x <= high.x - kMargin + 1e-4f &&
                    p.y >= low.y + kMargin - 1e-4f && p.y <= high.y - kMargin + 1e-4f)
            << "point " << i << " (" << p.x << ", " << p.y << ") is off the screen";
        if (!stored && i > 0) {
          EXPECT_LE(Engine::Vector2::Distance(line.points[i - 1], p), 0.26f) << "point " << i;
        }
      }
      if (!stored) {
        EXPECT_LE(Engine::Vector2::Distance(line.points.front(), c.layout.tray), 0.6f) << "starts away from the tray";
      }
    }
    EXPECT_EQ(replayed, c.withSolutions ? 3 : 0);
  }
}
