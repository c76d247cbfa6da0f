// Draws the mesh of the object's MeshFilter, flat-shaded in the material's colour (and main texture).
#pragma once

#include "platform/render/renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
  Bounds bounds() const override;
  void Draw(DrawContext& context) override;
};

}  // namespace Engine
