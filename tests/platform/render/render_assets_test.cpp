// Named sprites from files, the project's own art, and render components carried by templates and copies.
#include "render_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/template_instantiate.h"
#include "platform/log/log_capture.h"
#include "platform/system/exceptions.h"

namespace RenderTest {
namespace {

namespace fs = std::filesystem;

// Gives each test its own Sprites and Resources folders on disk, holding one tiny picture with a
// settings file. The process id in the path keeps test processes running at the same time apart;
// tests within one process reuse the same path, so the destructor has to remove it.
class RenderAssetsTest : public RenderFixture {
protected:
  RenderAssetsTest() {
    root_ = fs::temp_directory_path() / ("zelvane_render_assets_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Sprites" / "ui");
    fs::create_directories(root_ / "Resources");
    Engine::FrameImage image(4, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) image.SetPixel(x, y, Engine::Color32(255, 0, 0, 255));
    }
    // One odd corner makes the picture differ under a flip on either axis: mirrored left to right
    // or top to bottom, (3, 1) would read back red.
    image.SetPixel(3, 1, Engine::Color32(0, 0, 255, 255));  // top right
    Engine::ScreenCapture::SavePng(image, (root_ / "Sprites" / "ui" / "chip.png").string());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test can read the file.
    std::ofstream(root_ / "Sprites" / "ui" / "chip.json") << R"({"pixelsPerUnit": 2, "pivot": [0, 0]})";
    Engine::RenderAssets::SetSpritesFolder((root_ / "Sprites").string());
    Engine::RegisterRenderComponents();
  }
  ~RenderAssetsTest() override {
    Engine::RenderAssets::SetSpritesFolder("");
    Engine::Resources::ClearCache();
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the whole test run.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path root_;
};

TEST_F(RenderAssetsTest, NamedSpriteLoadsWithItsSettings) {
  Engine::Sprite* chip = Engine::Sprite::Find("ui/chip");
  ASSERT_NE(chip, nullptr);
  // Compares pointers, so the second lookup must return the same object and not merely an equal
  // sprite.
  EXPECT_EQ(chip, Engine::Sprite::Find("ui/chip"));  // shared
  EXPECT_EQ(chip->name(), "ui/chip");
  EXPECT_EQ(chip->rect().width, 4.0f);
  EXPECT_EQ(chip->pixelsPerUnit(), 2.0f);
  // 4 x 2 pixels at 2 pixels per unit make 2 x 1 units, and a pivot of (0, 0) puts the lower
  // corner at the origin.
  EXPECT_EQ(chip->bounds().max(), (Engine::Vector3{2.0f, 1.0f, 0.0f}));  // pivot at the bottom-left corner
  EXPECT_EQ(chip->texture()->GetPixel32(3, 1), Engine::Color32(0, 0, 255, 255));

  EXPECT_EQ(Engine::Sprite::Find("ui/missing"), nullptr);
  // This path leads back to the existing chip.png, so the null result shows that the name itself
  // is refused, not that a file is absent.
  EXPECT_EQ(Engine::Sprite::Find("../Sprites/ui/chip"), nullptr);  // names stay inside the folder
  EXPECT_EQ(Engine::Sprite::Find("/etc/passwd"), nullptr);
}

TEST_F(RenderAssetsTest, SpriteBordersComeFromTheSettingsFileAndBadOnesAreIgnored) {
  const fs::path ui = root_ / "Sprites" / "ui";
  // Each name gets the same 4 x 2 picture, so differing results can only come from the settings
  // files, which are written before the first lookup.
  for (const char* name : {"framed", "wide", "short", "negative", "text"}) {
    fs::copy_file(ui / "chip.png", ui / (std::string(name) + ".png"));
  }
  // The first and third numbers share the width, the second and fourth the height: 1 + 2 fits in 4
  // and 0 + 1 fits in 2.
  std::ofstream(ui / "framed.json") << R"({"pivot": [0, 0], "border": [1, 0, 2, 1]})";
  std::ofstream(ui / "wide.json") << R"({"border": [3, 0, 2, 0]})";  // 5 pixels of border on a 4 wide picture
  std::ofstream(ui / "short.json") << R"({"border": [1, 1, 1]})";
  std::ofstream(ui / "negative.json") << R"({"border": [-1, 0, 0, 0]})";
  std::ofstream(ui / "text.json") << R"({"border": "1 1 1 1"})";

  Engine::Sprite* framed = Engine::Sprite::Find("ui/framed");
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(framed->border(), (Engine::Vector4{1, 0, 2, 1}));
  EXPECT_EQ(framed->pivot(), (Engine::Vector2{0, 0}));  // the rest of the file still counts
  EXPECT_EQ(Engine::Sprite::Find("ui/chip")->border(), Engine::Vector4());  // no border given: none

  for (const char* name : {"ui/wide", "ui/short", "ui/negative", "ui/text"}) {
    // A new capture for each name, opened before the lookup that logs, keeps one file's error from
    // satisfying the check for the next.
    Engine::LogCapture log;
    Engine::Sprite* sprite = Engine::Sprite::Find(name);
    ASSERT_NE(sprite, nullptr) << name;  // the picture still loads, drawn without a frame
    EXPECT_EQ(sprite->border(), Engine::Vector4()) << name;
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, std::string(name) + ".json")) << name;
  }
}

TEST_F(RenderAssetsTest, SpritesMadeInCodeRejectBordersThatDoNotFit) {
  Engine::Texture2D* texture = Engine::Texture2D::Create(8, 4);
  // The part is narrower than its 8 pixel texture, which shows that borders are measured against
  // the sprite's rectangle.
  const Engine::Rect part(0, 0, 6, 4);
  // 2 + 4 uses up the width of 6 and 1 + 3 the height of 4, so the limit itself is allowed.
  EXPECT_EQ(Engine::Sprite::Create(texture, part, {0.5f, 0.5f}, 100, {2, 1, 4, 3})->border(),
            (Engine::Vector4{2, 1, 4, 3}));  // exactly the rectangle: no centre, still valid
  // In turn: 4 + 3 = 7 exceeds the width of 6 (though not the texture's 8), 3 + 2 = 5 exceeds the
  // height of 4, a negative side, and NaN, which a plain "sum > size" test would let through
  // because comparisons with NaN are false.
  const Engine::Vector4 bad[] = {{4, 0, 3, 0}, {0, 3, 0, 2}, {-1, 0, 0, 0}, {0, 0, NAN, 0}};
  for (const Engine::Vector4& border : bad) {
    EXPECT_THROW(Engine::Sprite::Create(texture, part, {0.5f, 0.5f}, 100, border), System::ArgumentException)
        << border.x << " " << border.y << " " << border.z << " " << border.w;
  }
}

TEST_F(RenderAssetsTest, TemplatesCarryRenderComponentsAndCopiesKeepThem) {
  // The root must be set before the load, which finds "Chip" as Resources/Chip.json beneath it.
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
  // The template holds only the sprite's name; loading must resolve it to the same shared object
  // that a direct lookup returns.
  EXPECT_EQ(sprite->sprite(), Engine::Sprite::Find("ui/chip"));
  EXPECT_EQ(sprite->color(), Engine::Color(1, 0.5f, 0));
  EXPECT_EQ(sprite->sortingOrder(), 3);
  EXPECT_TRUE(sprite->flipX());
  auto* line = chip->GetComponent<Engine::LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Engine::Vector3{1, 2, 0}));
  EXPECT_FALSE(line->useWorldSpace());
  // The camera belongs to the template's child object, so finding it also proves that children are
  // built with their components.
  auto* camera = chip->GetComponentInChildren<Engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->orthographicSize(), 7.0f);
  EXPECT_EQ(camera->clearFlags(), Engine::CameraClearFlags::Depth);

  // This copies the live object instead of the loaded template: line points must carry over by
  // value, while the sprite stays the same shared pointer.
  Engine::GameObject* copy = Engine::Object::Instantiate(*chip);
  EXPECT_EQ(copy->GetComponent<Engine::LineRenderer>()->GetPosition(1), (Engine::Vector3{1, 2, 0}));
  EXPECT_EQ(copy->GetComponent<Engine::SpriteRenderer>()->sprite(), sprite->sprite());
}

TEST_F(RenderAssetsTest, UnknownSpriteInATemplateIsAnErrorNamingTheField) {
  Engine::AssetPaths::SetRoot(root_);
  std::ofstream(root_ / "Resources" / "Bad.json")
      << R"({"components": [{"type": "SpriteRenderer", "fields": {"sprite": "ui/nothing"}}]})";
  // One field that cannot be resolved makes the whole load come back empty, rather than yielding a
  // renderer without a sprite.
  EXPECT_FALSE(Engine::Resources::Load<Engine::GameObject>("Bad"));
}

// The committed art: every skin, the burned look and a few of each kind of picture the game shows.
TEST(ProjectArt, PicturesExistForEverythingThePlayerSees) {
  // This test does not use the fixture, so it clears the asset store and sets the sprites folder
  // itself, and resets the folder at the end.
  Engine::RenderAssets::Clear();
  Engine::RenderAssets::SetSpritesFolder(std::string(ZELVANE_SOURCE_DIR) + "/assets/Sprites");
  std::vector<std::string> names;
  // Numbers are padded to two digits: 1 gives skins/skin_01 and 12 gives skins/skin_12.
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
  // The pictures UI panels, buttons and bars are sliced from carry their frames; icons have none.
  for (const char* name : {"ui/panel", "ui/button", "ui/button_green", "ui/button_red", "ui/button_yellow",
                           "ui/button_grey", "ui/bar_back", "ui/bar_fill"}) {
    const Engine::Vector4 border = Engine::Sprite::Find(name)->border();
    // Stricter than the loader, which accepts zero sides. A rejected border comes back as all
    // zeros, so a malformed settings file fails here too.
    EXPECT_TRUE(border.x > 0 && border.y > 0 && border.z > 0 && border.w > 0) << name;
  }
  EXPECT_EQ(Engine::Sprite::Find("ui/icon_coin")->border(), Engine::Vector4());
  Engine::RenderAssets::SetSpritesFolder("");
}

}  // namespace
}  // namespace RenderTest
