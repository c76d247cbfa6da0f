// Materials: named colour, float, vector and texture properties a renderer draws with. Property names are
// interned engine-wide (Shader::PropertyToID). The main colour is "_Color", the main texture "_MainTex".
// Shared materials live in the asset store by name ("Default" is white); a renderer's own copy (its
// `material()`) is owned by that renderer.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/assets/object_codecs.h"
#include "platform/engine/object.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"

namespace Engine {

class Texture2D;

class Shader {
public:
  // The same id for the same name for the whole run; distinct names get distinct ids.
  static int PropertyToID(const std::string& name);
  static const std::string& IdToName(int id);
};

class Material : public Object {
public:
  Material();
  explicit Material(const std::string& name);
  // A copy of another material's properties (the renderer's instance); the name gets " (Instance)".
  explicit Material(const Material& source);

  Color color() const { return GetColor(ColorId()); }
  void SetColor(Color value) { SetColor(ColorId(), value); }
  Texture2D* mainTexture() const { return GetTexture(MainTexId()); }
  void SetMainTexture(Texture2D* texture) { SetTexture(MainTexId(), texture); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
  void SetMainTextureOffset(Vector2 value) { SetTextureOffset(MainTexId(), value); }
  Vector2 mainTextureScale() const { return GetTextureScale(MainTexId()); }
  void SetMainTextureScale(Vector2 value) { SetTextureScale(MainTexId(), value); }

  bool HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const;

  // Reading a property never set gives the default (white for "_Color", black otherwise, 0, null);
  // setting one adds it.
  Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  void SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }
  void SetColor(int id, Color value);
  float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetFloat(int id, float value);
  Vector4 GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
  Vector4 GetVector(int id) const;
  void SetVector(const std::string& name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
  void SetVector(int id, Vector4 value);
  Texture2D* GetTexture(const std::string& name) const { return GetTexture(Shader::PropertyToID(name)); }
  Texture2D* GetTexture(int id) const;
  void SetTexture(const std::string& name, Texture2D* value) { SetTexture(Shader::PropertyToID(name), value); }
  void SetTexture(int id, Texture2D* value);
  Vector2 GetTextureOffset(const std::string& name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
  Vector2 GetTextureOffset(int id) const;
  void SetTextureOffset(const std::string& name, Vector2 v) { SetTextureOffset(Shader::PropertyToID(name), v); }
  void SetTextureOffset(int id, Vector2 value);
  Vector2 GetTextureScale(const std::string& name) const { return GetTextureScale(Shader::PropertyToID(name)); }
  Vector2 GetTextureScale(int id) const;
  void SetTextureScale(const std::string& name, Vector2 v) { SetTextureScale(Shader::PropertyToID(name), v); }
  void SetTextureScale(int id, Vector2 value);

  // Copies every property of another material.
  void CopyPropertiesFromMaterial(const Material& source);

  // A shared material by name from the store; "Default" always exists (white, no texture). Null when unknown.
  static Material* Find(const std::string& name);
  // A shared material kept by the store under this name (replacing none: an existing name is returned).
  static Material* CreateShared(const std::string& name);

  static int ColorId();
  static int MainTexId();

private:
  struct TextureSlot {
    Texture2D* texture = nullptr;
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
  };
  std::unordered_map<int, Color> colors_;
  std::unordered_map<int, float> floats_;
  std::unordered_map<int, Vector4> vectors_;
  std::unordered_map<int, TextureSlot> textures_;
};

template <>
struct AssetLoader<Material*> {
  static Material* Load(const std::string& name) { return Material::Find(name); }
  static std::string NameOf(Material* const& material) { return material == nullptr ? std::string() : material->name(); }
  static bool IsEmpty(Material* const& material) { return material == nullptr; }
};

}  // namespace Engine
