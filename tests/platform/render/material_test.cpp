// Materials: one renderer's own copy never changes the shared material or other renderers; property ids.
#include "render_fixture.h"

namespace RenderTest {
namespace {

// Checks how renderers share materials and how material properties are stored. Asking a renderer
// for its own material makes a copy on the first call and puts it in place of the shared one for
// that renderer alone, so later writes don't reach the others. The copy lives as long as its
// renderer. Properties can be reached by name or by numeric id, and both lead to the same value.
class MaterialTest : public RenderFixture {};

TEST_F(MaterialTest, WritingOneRenderersMaterialLeavesTheSharedOneUntouched) {
  Engine::Material* shared = Engine::Material::CreateShared("Skin");
  Engine::Texture2D* skin = Engine::Texture2D::Create(2, 2, "skin");
  Engine::Texture2D* burned = Engine::Texture2D::Create(2, 2, "burned");
  shared->SetMainTexture(skin);
  auto* first = Engine::GameObject::Create("A")->AddComponent<Engine::MeshRenderer>();
  auto* second = Engine::GameObject::Create("B")->AddComponent<Engine::MeshRenderer>();
  first->SetSharedMaterial(shared);
  second->SetSharedMaterial(shared);

  Engine::Material* own = first->material();
  own->SetColor(Engine::Color::red());
  own->SetTexture("_MainTex", burned);

  EXPECT_NE(own, shared);
  EXPECT_EQ(first->material(), own);        // made once, then kept
  EXPECT_EQ(first->sharedMaterial(), own);  // the renderer now draws its copy
  EXPECT_EQ(second->sharedMaterial(), shared);
  EXPECT_EQ(shared->color(), Engine::Color::white());
  EXPECT_EQ(shared->mainTexture(), skin);
  EXPECT_EQ(own->mainTexture(), burned);
  // Checks what would be drawn, not just which material is assigned: the second renderer must
  // still use the unburned texture.
  EXPECT_EQ(second->drawMaterial().mainTexture(), skin);

  // A second renderer's own copy starts from the shared values, not from the first copy.
  EXPECT_EQ(second->material()->color(), Engine::Color::white());
}

TEST_F(MaterialTest, OwnCopyGoesAwayWithItsRenderer) {
  auto* renderer = Engine::GameObject::Create("A")->AddComponent<Engine::SpriteRenderer>();
  // The Ref turns false once its object is destroyed, so it can be tested after the raw pointer
  // would dangle.
  Engine::Ref<Engine::Material> own(renderer->material());
  EXPECT_TRUE(own);
  Engine::Object::Destroy(renderer->gameObject());
  // Gives the destruction a frame to complete before the check.
  driver.Step();
  EXPECT_FALSE(own);
}

TEST_F(MaterialTest, PropertiesByNameAndIdAreTheSame) {
  const int id = Engine::Shader::PropertyToID("_Glow");
  EXPECT_EQ(Engine::Shader::PropertyToID("_Glow"), id);
  EXPECT_NE(Engine::Shader::PropertyToID("_Other"), id);
  EXPECT_EQ(Engine::Shader::PropertyToID("_Color"), Engine::Material::ColorId());

  Engine::Material material("Probe");
  EXPECT_FALSE(material.HasProperty("_Glow"));
  EXPECT_EQ(material.GetFloat("_Glow"), 0.0f);
  // Written by id and read back by name, which works only if both lead to one entry. Before this,
  // reading the absent property gave 0 and did not create it.
  material.SetFloat(id, 2.5f);
  EXPECT_TRUE(material.HasProperty("_Glow"));
  EXPECT_EQ(material.GetFloat("_Glow"), 2.5f);

  material.SetColor("_Color", Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(material.color(), Engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
  material.SetVector("_Color", Engine::Vector4{1, 0, 0, 1});  // colours and vectors share one slot
  EXPECT_EQ(material.color(), Engine::Color::red());
  material.SetMainTextureOffset({0.5f, 0.0f});
  EXPECT_EQ(material.GetTextureOffset("_MainTex"), (Engine::Vector2{0.5f, 0.0f}));
  // Setting the offset must leave the scale at its default of 1.
  EXPECT_EQ(material.GetTextureScale("_MainTex"), (Engine::Vector2{1.0f, 1.0f}));
}

}  // namespace
}  // namespace RenderTest
