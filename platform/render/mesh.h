// Meshes: triangle lists in local space, drawn flat by a MeshRenderer so objects of the 3D world are visible.
// Built-in shapes by name: "Quad" and "Circle" (1 x 1 in the xy plane), "Cube" and "Sphere" (1 x 1 x 1),
// "Capsule" (1 wide, 2 tall), "BoxOutline" (the edges of a 1 x 1 square).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/object_codecs.h"
#include "platform/engine/component.h"
#include "platform/math/bounds.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Engine {

class Mesh : public Object {
public:
  Mesh() = default;
  explicit Mesh(const Mesh& source);  // a copy (a filter's own instance)

  const std::vector<Vector3>& vertices() const noexcept { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<int>& triangles() const noexcept { return triangles_; }
  // Raises ArgumentException when the count is not a multiple of three or an index is out of range.
  void SetTriangles(std::vector<int> triangles);
  const std::vector<Vector2>& uv() const noexcept { return uv_; }
  void SetUV(std::vector<Vector2> uv) { uv_ = std::move(uv); }
  int vertexCount() const noexcept { return static_cast<int>(vertices_.size()); }
  // The local box of the vertices (recomputed when vertices change).
  Bounds bounds() const noexcept { return bounds_; }
  void SetBounds(const Bounds& bounds) noexcept { bounds_ = bounds; }
  void RecalculateBounds();
  void Clear();

  // A built-in shape by name (see above), kept by the asset store; null when unknown.
  static Mesh* Find(const std::string& name);

private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector2> uv_;
  Bounds bounds_;
};

template <>
struct AssetLoader<Mesh*> {
  static Mesh* Load(const std::string& name) { return Mesh::Find(name); }
  static std::string NameOf(Mesh* const& mesh) { return mesh == nullptr ? std::string() : mesh->name(); }
  static bool IsEmpty(Mesh* const& mesh) { return mesh == nullptr; }
};

// Holds the mesh of an object. `mesh()` makes the filter's own copy on first access (so edits stay local);
// `sharedMesh()` is the asset until then.
class MeshFilter : public Component {
public:
  Mesh* sharedMesh() const noexcept { return shared_; }
  void SetSharedMesh(Mesh* mesh);
  Mesh* mesh();
  void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }

private:
  Mesh* shared_ = nullptr;
  std::unique_ptr<Mesh> instance_;
};

}  // namespace Engine
