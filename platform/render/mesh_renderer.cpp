// Flat drawing of the object's mesh in the material's colour and main texture.
#include "platform/render/mesh_renderer.h"

#include "platform/engine/transform.h"
#include "platform/render/mesh.h"
#include "platform/render/render_pipeline.h"

namespace Engine {

// Boxes the mesh's local box after the transform, not the vertices themselves, so the result can
// be larger than the mesh. Without a filter or mesh it is an empty box at the object's position.
Bounds MeshRenderer::bounds() const {
  const Transform* t = transform();
  const auto* filter = GetComponent<MeshFilter>();
  const Mesh* mesh = filter == nullptr ? nullptr : filter->sharedMesh();
  if (mesh == nullptr) return Bounds(t->position(), Vector3{0.0f, 0.0f, 0.0f});
  const Vector3 min = mesh->bounds().min(), max = mesh->bounds().max();
  // Starting from a real corner keeps the origin out of the box.
  Vector3 lo = t->TransformPoint(min), hi = lo;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks min or max on one axis: i = 5 (binary 101) takes max.x, min.y, max.z.
    // All eight corners are needed because a rotation can make any of them the extreme one.
    const Vector3 w = t->TransformPoint({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

void MeshRenderer::Draw(DrawContext& context) {
  const auto* filter = GetComponent<MeshFilter>();
  const Mesh* mesh = filter == nullptr ? nullptr : filter->sharedMesh();
  if (mesh == nullptr) return;
  const Material& material = drawMaterial();
  const Color color = material.color();
  const Texture2D* texture = material.mainTexture();
  const Vector2 offset = material.mainTextureOffset(), scale = material.mainTextureScale();
  const Transform* t = transform();
  const auto& vertices = mesh->vertices();
  const auto& uv = mesh->uv();
  static auto* pixels = new std::vector<RenderVertex>();  // reused by every mesh of every frame
  // Clearing keeps the capacity. As the buffer is shared, two draws must not run at the same time.
  pixels->clear();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vector2 coord = i < uv.size() ? uv[i] : Vector2{0.0f, 0.0f};
    // A u of 1 with scale 2 and offset 0.25 becomes 2.25. Vertices without a coordinate start from
    // (0, 0) and so land on the offset.
    coord = {coord.x * scale.x + offset.x, coord.y * scale.y + offset.y};
    pixels->push_back(RenderVertex{context.WorldToPixel(t->TransformPoint(vertices[i])), color, coord});
  }
  context.target().DrawIndexed(*pixels, mesh->triangles(), texture);
}

}  // namespace Engine
