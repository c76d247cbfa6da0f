// The renderer base: material instancing, the visibility query and the sorting layers.
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_pipeline.h"

namespace Engine {

namespace {
// Holds the sorting layer list and the state that renderers share as a base class. A layer's value
// is its position in the list and decides drawing order, while its id is 0 for Default and
// otherwise counts the remaining names. Renderers enter the pipeline's list on enable and leave it
// on disable or destruction. For drawing, each uses a material it does not own, until material()
// gives it a copy of its own.
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
  auto& layers = Layers();
  layers.clear();
  // Default must be in the list, because unknown names fall back to it. If listed it keeps its
  // place: Back, Default, Front get values 0, 1, 2 but ids 1, 0, 2. Repeated names keep their
  // first place.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) layers.push_back("Default");
  for (const auto& name : names) {
    if (std::find(layers.begin(), layers.end(), name) == layers.end()) layers.push_back(name);
  }
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
  const auto& layers = Layers();
  auto it = std::find(layers.begin(), layers.end(), name);
  if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
  return static_cast<int>(it - layers.begin());
}

// Ids are stable for a name: "Default" is 0, other names count up in the order they were listed.
int SortingLayer::NameToID(const std::string& name) {
  if (name == "Default") return 0;
  const auto& layers = Layers();
  int id = 0;
  for (const auto& layer : layers) {
    if (layer == "Default") continue;
    ++id;
    if (layer == name) return id;
  }
  // An unknown name gives the same id as Default.
  return 0;
}

std::string SortingLayer::IDToName(int id) {
  if (id == 0) return "Default";
  int current = 0;
  for (const auto& layer : Layers()) {
    if (layer == "Default") continue;
    if (++current == id) return layer;
  }
  // An id that matches no layer, including a negative one, gives an empty name.
  return "";
}

void SortingLayer::Reset() { Layers() = {"Default"}; }

Renderer::Renderer() = default;
// Covers a renderer destroyed while still registered; after OnDisable the call finds nothing to
// remove.
Renderer::~Renderer() { RenderPipeline::Unregister(this); }

void Renderer::OnEnable() { RenderPipeline::Register(this); }
void Renderer::OnDisable() { RenderPipeline::Unregister(this); }

Material* Renderer::material() {
  if (instance_ == nullptr) {
    const Material* source = shared_ != nullptr ? shared_ : Material::Find("Default");
    instance_ = std::make_unique<Material>(*source);
    // Drawing reads shared_, so it must point at the copy for changes to it to show. The copy is
    // made once, and later calls return the same one.
    shared_ = instance_.get();
  }
  return instance_.get();
}

void Renderer::SetSharedMaterial(Material* material) {
  // Going on would reset instance_ and free the very material that shared_ points to.
  if (material != nullptr && material == instance_.get()) return;  // already this renderer's copy
  shared_ = material;
  instance_.reset();
}

const Material& Renderer::drawMaterial() const {
  if (shared_ != nullptr) return *shared_;
  return *Material::Find("Default");
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  const int layer = gameObject()->layer();
  // Computed once, before the loop, since the box does not depend on the camera.
  const Bounds box = bounds();
  for (Camera* camera : Camera::allCameras()) {
    if ((camera->cullingMask() & (1 << layer)) == 0) continue;
    if (camera->SeesBounds(box)) return true;
  }
  return false;
}

}  // namespace Engine
