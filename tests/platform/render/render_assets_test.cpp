// Named sprites from files, the project's own art, and render components carried by templates and copies.
#include "render_fixture.h"

#include <filesystem>
#include <fstream>

#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/template_instantiate.h"

namespace RenderTest {
namespace {

namespace fs = std::filesystem;

class RenderAssetsTest : public RenderFixture {
protected:
  RenderAssetsTest() {
    root_ = fs::temp_directory_path() / ("zelvane_render_assets_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Sprites" / "ui");
    fs::create_directories(root_ / "Resources");
    Engine::RenderTarget image(4, 2);
    image.Clear(Engine::Color::red());
    image.SetPixel(3, 1, Engine::Color32(0, 0, 255, 255));  // top right
    Engine::ScreenCapture::SavePng(image, (root_ / "Sprites" / "ui" / "chip.png").string());
    std::ofstream(root_ / "Sprites" / "ui" / "chip.json") << R"({"pixelsPerUnit": 2, "pivot": [0, 0]})";
    Engine::RenderAssets::SetSpritesFolder((root_ / "Sprites").string());
    Engine::RegisterRenderComponents();
  }
  ~RenderAssetsTest() override {
    Engine::RenderAssets::SetSpritesFolder("");
    Engine::Resources::ClearCache();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path root_;
};

TEST_F(RenderAssetsTest, NamedSpriteLoadsWithItsSettings) {
  Engine::Sprite* chip = Engine::Sprite::Find("ui/chip");
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip, Engine::Sprite::Find("ui/chip"));  // shared
  EXPECT_EQ(chip->name(), "ui/chip");
  EXPECT_EQ(chip->rect().width, 4.0f);
  EXPECT_EQ(chip->pixelsPerUnit(), 2.0f);
  EXPECT_EQ(chip->bounds().max(), (Engine::Vector3{2.0f, 1.0f, 0.0f}));  // pivot at the bottom-left corner
  EXPECT_EQ(chip->texture()->GetPixel32(3, 1), Engine::Color32(0, 0, 255, 255));

  EXPECT_EQ(Engine::Sprite::Find("ui/missing"), nullptr);
  EXPECT_EQ(Engine::Sprite::Find("../Sprites/ui/chip"), nullptr);  // names stay inside the folder
  EXPECT_EQ(Engine::Sprite::Find("/etc/passwd"), nullptr);
}

TEST_F(RenderAssetsTest, TemplatesCarryRenderComponentsAndCopiesKeepThem) {
  Engine::AssetPaths::SetRoot(root_);
  std::ofstream(root_ / "Resources" / "Chip.json") << R"({
    "name": "Chip", "layer": 2,
    "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "ui/chip", "color": [1, 0.5, 0], "sortingOrder": 3, "flipX": true}},
      {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 2, 0]], "startWidth": 0.2, "useWorldSpace": false}}
    ],
    "children": [{"name": "Camera", "components": [{"type": "Camera", "fields": {"orthographicSize": 7, "clearFlags": "Depth"}}]}]
  })";
  auto source = Engine::Resources::Load<Engine::GameObject>("Chip");
  ASSERT_TRUE(source);
  Engine::GameObject* chip = Engine::Instantiate(source);
  ASSERT_NE(chip, nullptr);
  auto* sprite = chip->GetComponent<Engine::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->sprite(), Engine::Sprite::Find("ui/chip"));
  EXPECT_EQ(sprite->color(), Engine::Color(1, 0.5f, 0));
  EXPECT_EQ(sprite->sortingOrder(), 3);
  EXPECT_TRUE(sprite->flipX());
  auto* line = chip->GetComponent<Engine::LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Engine::Vector3{1, 2, 0}));
  EXPECT_FALSE(line->useWorldSpace());
  auto* camera = chip->GetComponentInChildren<Engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->orthographicSize(), 7.0f);
  EXPECT_EQ(camera->clearFlags(), Engine::CameraClearFlags::Depth);

  Engine::GameObject* copy = Engine::Object::Instantiate(*chip);
  EXPECT_EQ(copy->GetComponent<Engine::LineRenderer>()->GetPosition(1), (Engine::Vector3{1, 2, 0}));
  EXPECT_EQ(copy->GetComponent<Engine::SpriteRenderer>()->sprite(), sprite->sprite());
}

TEST_F(RenderAssetsTest, UnknownSpriteInATemplateIsAnErrorNamingTheField) {
  Engine::AssetPaths::SetRoot(root_);
  std::ofstream(root_ / "Resources" / "Bad.json")
      << R"({"components": [{"type": "SpriteRenderer", "fields": {"sprite": "ui/nothing"}}]})";
  EXPECT_FALSE(Engine::Resources::Load<Engine::GameObject>("Bad"));
}

// The committed art: every skin, the burned look and a few of each kind of picture the game shows.
TEST(ProjectArt, PicturesExistForEverythingThePlayerSees) {
  Engine::RenderAssets::Clear();
  Engine::RenderAssets::SetSpritesFolder(std::string(ZELVANE_SOURCE_DIR) + "/assets/Sprites");
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back((i < 10 ? "skins/skin_0" : "skins/skin_") + std::to_string(i));
  for (const char* name : {"skins/skin_burned", "character", "character_burned", "tray", "line", "hint_line", "saw",
                           "barbed_wire", "cannon", "bullet", "bomb", "lava", "ice_wall", "water", "tornado",
                           "electric_bar", "bat", "spider", "bird", "tentacle", "flag", "door", "pedestal",
                           "backgrounds/bg_light", "backgrounds/bg_dark", "coin", "ui/panel", "ui/button",
                           "ui/icon_coin"}) {
    names.emplace_back(name);
  }
  for (const auto& name : names) {
    Engine::Sprite* sprite = Engine::Sprite::Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_GT(sprite->rect().width, 0.0f) << name;
  }
  Engine::RenderAssets::SetSpritesFolder("");
}

}  // namespace
}  // namespace RenderTest
