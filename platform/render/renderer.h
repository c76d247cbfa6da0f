// The base of everything drawn in the world: enabled flag, world bounds, the "seen by some camera" query, the
// sorting keys of the draw list and the per-renderer material (shared until first written through material()).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math/bounds.h"
#include "platform/render/material.h"

namespace Engine {

class Camera;
class DrawContext;

// Named sorting layers in draw order; "Default" (id 0, value 0) always exists. Unknown names sort as Default.
class SortingLayer {
public:
  // Replaces the layer list (in draw order, back to front); "Default" is kept where listed, else put first.
  static void SetLayers(const std::vector<std::string>& names);
  // The layer's position in draw order (0 for unknown names when "Default" is first).
  static int GetLayerValueFromName(const std::string& name);
  // The layer's id (0 is "Default"); unknown names give 0.
  static int NameToID(const std::string& name);
  static std::string IDToName(int id);
  static void Reset();
};

class Renderer : public Behaviour {
public:
  Renderer();
  ~Renderer() override;

  // The box the renderer covers in world space (empty at the object's position when it draws nothing).
  virtual Bounds bounds() const = 0;
  // True when enabled on an active object and its world bounds overlap the view of some enabled camera
  // that draws its layer.
  bool isVisible() const;

  // The renderer's own material: made as a copy of the shared one on first access and then kept (the shared
  // material is untouched; sharedMaterial() then answers the copy, as with every later write).
  Material* material();
  void SetMaterial(Material* material) { SetSharedMaterial(material); }
  Material* sharedMaterial() const noexcept { return shared_; }
  void SetSharedMaterial(Material* material);

  int sortingOrder() const noexcept { return sortingOrder_; }
  void SetSortingOrder(int value) noexcept { sortingOrder_ = value; }
  const std::string& sortingLayerName() const noexcept { return sortingLayerName_; }
  void SetSortingLayerName(const std::string& name) { sortingLayerName_ = name; }
  int sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName_); }

  // Draws into the context (called by the pipeline for each camera that sees it).
  virtual void Draw(DrawContext& context) = 0;

  void OnEnable() override;
  void OnDisable() override;

  // The material drawn with: the own copy, else the shared one, else "Default".
  const Material& drawMaterial() const;

private:
  Material* shared_ = nullptr;
  std::unique_ptr<Material> instance_;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
};

}  // namespace Engine
