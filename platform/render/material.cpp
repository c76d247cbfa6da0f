// Materials and the engine-wide property-name ids.
#include "platform/render/material.h"

#include <mutex>
#include <vector>

#include "platform/render/asset_store.h"

namespace Engine {

namespace {
// Interns property names as integer ids and keeps each material's values in maps keyed by those
// ids. A name gets the next index in one process-wide table, and the mutex guards that table only,
// not the materials. Getters look without inserting and fall back to a default, while setters add
// the entry. Shared materials are looked up by name in the asset store.
struct PropertyNames {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
// A local static is built on first use, so ids can be requested even while other globals are still
// being initialised.
PropertyNames& Names() {
  static PropertyNames names;
  return names;
}
}  // namespace

int Shader::PropertyToID(const std::string& name) {
  auto& table = Names();
  std::lock_guard lock(table.mutex);
  // The number of names is the next id, so ids run 0, 1, 2 and index the vector directly. The map
  // and the vector must grow together under the lock to keep that true.
  auto [it, added] = table.ids.try_emplace(name, static_cast<int>(table.names.size()));
  if (added) table.names.push_back(name);
  return it->second;
}

const std::string& Shader::IdToName(int id) {
  // Static because the reference returned for an unknown id must outlive the call.
  static const std::string none;
  auto& table = Names();
  std::lock_guard lock(table.mutex);
  if (id < 0 || id >= static_cast<int>(table.names.size())) return none;
  return table.names[static_cast<std::size_t>(id)];
}

int Material::ColorId() {
  // Looked up once, so later colour calls skip the lock and the string hash.
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

Material::Material() : Material(std::string("Default")) {}

Material::Material(const std::string& name) {
  SetName(name);
  // Both main entries exist from the start, so HasProperty finds them and a vector set on "_Color"
  // lands in the colour map.
  colors_[ColorId()] = Color::white();
  textures_[MainTexId()] = TextureSlot{};
}

Material::Material(const Material& source) {
  SetName(source.name() + " (Instance)");
  CopyPropertiesFromMaterial(source);
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
  // Whole maps are replaced, so properties that only this material had are gone; its name stays.
  // Texture pointers are copied, not the textures.
  colors_ = source.colors_;
  floats_ = source.floats_;
  vectors_ = source.vectors_;
  textures_ = source.textures_;
}

bool Material::HasProperty(int id) const {
  return colors_.count(id) != 0 || floats_.count(id) != 0 || vectors_.count(id) != 0 || textures_.count(id) != 0;
}

Color Material::GetColor(int id) const {
  if (auto it = colors_.find(id); it != colors_.end()) return it->second;
  if (auto it = vectors_.find(id); it != vectors_.end()) return Color(it->second);
  return id == ColorId() ? Color::white() : Color(0.0f, 0.0f, 0.0f, 0.0f);
}
void Material::SetColor(int id, Color value) { colors_[id] = value; }

float Material::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(int id, float value) { floats_[id] = value; }

// Colours and vectors are one kind of value in the shader, so either getter reads either setter's value.
Vector4 Material::GetVector(int id) const {
  if (auto it = vectors_.find(id); it != vectors_.end()) return it->second;
  if (auto it = colors_.find(id); it != colors_.end()) return Vector4(it->second);
  return Vector4{0.0f, 0.0f, 0.0f, 0.0f};
}
void Material::SetVector(int id, Vector4 value) {
  // An id already held as a colour stays one, because GetColor asks the colour map first and would
  // miss a value put in the vectors.
  if (colors_.count(id) != 0) {
    colors_[id] = Color(value);
  } else {
    vectors_[id] = value;
  }
}

Texture2D* Material::GetTexture(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second.texture;
}
// A missing slot is created with offset 0 and scale 1; an existing one keeps its offset and scale
// when the texture changes.
void Material::SetTexture(int id, Texture2D* value) { textures_[id].texture = value; }

Vector2 Material::GetTextureOffset(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? Vector2{0.0f, 0.0f} : it->second.offset;
}
void Material::SetTextureOffset(int id, Vector2 value) { textures_[id].offset = value; }

Vector2 Material::GetTextureScale(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? Vector2{1.0f, 1.0f} : it->second.scale;
}
void Material::SetTextureScale(int id, Vector2 value) { textures_[id].scale = value; }

Material* Material::Find(const std::string& name) {
  auto& store = RenderDetail::Store();
  if (auto it = store.materials.find(name); it != store.materials.end()) return it->second;
  // Made on first request, so no start-up step has to register it.
  if (name == "Default") return CreateShared(name);
  return nullptr;
}

Material* Material::CreateShared(const std::string& name) {
  auto& store = RenderDetail::Store();
  if (auto it = store.materials.find(name); it != store.materials.end()) return it->second;
  Material* made = store.Keep(std::make_unique<Material>(name));
  store.materials[name] = made;
  return made;
}

}  // namespace Engine
