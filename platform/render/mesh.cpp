// Meshes, the built-in shapes and the mesh filter.
#include "platform/render/mesh.h"

#include <cmath>

#include "platform/render/asset_store.h"
#include "platform/system/exceptions.h"

namespace Engine {

// Stores triangle meshes with their bounds, builds the named shapes on demand and gives a filter
// its own copy when asked. Find looks in the asset store first; on a miss BuildShape assembles
// quads and fans, and the store keeps the result under its name. Vertices must be set before
// triangles, because indices are checked against the current vertex count.
Mesh::Mesh(const Mesh& source)
    : vertices_(source.vertices_), triangles_(source.triangles_), uv_(source.uv_), bounds_(source.bounds_) {
  SetName(source.name() + " Instance");
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  // This overwrites a box given through SetBounds, so a custom box has to be set after the
  // vertices.
  RecalculateBounds();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  // Both checks come before the move, so a rejected list leaves the old triangles in place.
  if (triangles.size() % 3 != 0) throw System::ArgumentException("triangle indices come in threes", "triangles");
  for (int index : triangles) {
    if (index < 0 || index >= vertexCount()) throw System::ArgumentException("a triangle index is out of range", "triangles");
  }
  triangles_ = std::move(triangles);
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a real vertex rather than zero keeps the box of an off-center mesh from
  // stretching to the origin.
  Vector3 min = vertices_.front(), max = vertices_.front();
  for (const Vector3& v : vertices_) {
    min = Vector3::Min(min, v);
    max = Vector3::Max(max, v);
  }
  bounds_.SetMinMax(min, max);
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  uv_.clear();
  bounds_ = Bounds();
}

namespace {

void AddQuad(std::vector<Vector3>& v, std::vector<int>& t, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  // Indices count from the vertices already present, so several pieces can share one mesh: with 4
  // there, the quad adds 4, 5, 6 and 4, 6, 7. The corners must go round the edge in order, as the
  // split runs from a to c.
  const int base = static_cast<int>(v.size());
  v.insert(v.end(), {a, b, c, d});
  t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A fan in the xy plane around (0, cy) with the given radius, from angle a0 to a1.
void AddFan(std::vector<Vector3>& v, std::vector<int>& t, float cy, float radius, float a0, float a1, int segments) {
  const int center = static_cast<int>(v.size());
  v.push_back({0.0f, cy, 0.0f});
  // An arc needs both ends, so 32 segments take 33 rim points besides the center.
  for (int i = 0; i <= segments; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    v.push_back({radius * std::cos(a), cy + radius * std::sin(a), 0.0f});
  }
  for (int i = 0; i < segments; ++i) t.insert(t.end(), {center, center + 1 + i, center + 2 + i});
}

std::unique_ptr<Mesh> BuildShape(const std::string& name) {
  std::vector<Vector3> v;
  std::vector<int> t;
  constexpr float kPi = 3.14159265f;
  Bounds bounds;
  if (name == "Quad") {
    AddQuad(v, t, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
  } else if (name == "Circle" || name == "Sphere") {
    AddFan(v, t, 0.0f, 0.5f, 0.0f, 2.0f * kPi, 32);
    // The vertices form a flat disc, so the depth of 1 has to be given by hand.
    if (name == "Sphere") bounds = Bounds({0, 0, 0}, {1, 1, 1});
  } else if (name == "Capsule") {
    AddQuad(v, t, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
    // The half discs around y 0.5 and -0.5 reach y 1 and -1, which makes the shape 2 tall.
    AddFan(v, t, 0.5f, 0.5f, 0.0f, kPi, 16);
    AddFan(v, t, -0.5f, 0.5f, kPi, 2.0f * kPi, 16);
    bounds = Bounds({0, 0, 0}, {1, 2, 1});
  } else if (name == "Cube") {
    const float h = 0.5f;
    AddQuad(v, t, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});  // front
    AddQuad(v, t, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h});      // back
    AddQuad(v, t, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h});  // left
    AddQuad(v, t, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h});      // right
    AddQuad(v, t, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h});      // top
    AddQuad(v, t, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h});  // bottom
  } else if (name == "BoxOutline") {
    const float o = 0.5f, i = 0.45f;
    AddQuad(v, t, {-o, -o, 0}, {o, -o, 0}, {o, -i, 0}, {-o, -i, 0});
    AddQuad(v, t, {-o, i, 0}, {o, i, 0}, {o, o, 0}, {-o, o, 0});
    // The side strips stop at the inner edge of the horizontal ones, so no corner is covered
    // twice.
    AddQuad(v, t, {-o, -i, 0}, {-i, -i, 0}, {-i, i, 0}, {-o, i, 0});
    AddQuad(v, t, {i, -i, 0}, {o, -i, 0}, {o, i, 0}, {i, i, 0});
  } else {
    return nullptr;
  }
  auto mesh = std::make_unique<Mesh>();
  mesh->SetName(name);
  std::vector<Vector2> uv;
  uv.reserve(v.size());
  // Maps -0.5..0.5 to 0..1. The capsule's caps go beyond that: y 1 gives 1.5 and y -1 gives -0.5.
  for (const Vector3& p : v) uv.push_back({p.x + 0.5f, p.y + 0.5f});
  mesh->SetVertices(std::move(v));
  mesh->SetTriangles(std::move(t));
  mesh->SetUV(std::move(uv));
  // Has to follow SetVertices, which would replace this box with the flat one.
  if (bounds.size().sqrMagnitude() > 0.0f) mesh->SetBounds(bounds);
  return mesh;
}

}  // namespace

Mesh* Mesh::Find(const std::string& name) {
  auto& store = RenderDetail::Store();
  if (auto it = store.meshes.find(name); it != store.meshes.end()) return it->second;
  auto built = BuildShape(name);
  Mesh* found = built ? store.Keep(std::move(built)) : nullptr;
  if (found != nullptr) store.meshes[name] = found;
  return found;
}

void MeshFilter::SetSharedMesh(Mesh* mesh) {
  // Going on would free the copy and leave shared_ pointing at it.
  if (mesh != nullptr && mesh == instance_.get()) return;  // already the filter's own copy
  shared_ = mesh;
  instance_.reset();
}

Mesh* MeshFilter::mesh() {
  if (instance_ == nullptr && shared_ != nullptr) {
    instance_ = std::make_unique<Mesh>(*shared_);
    // From here sharedMesh() returns the copy too, so code that reads it, such as MeshRenderer,
    // sees the edits.
    shared_ = instance_.get();
  }
  return instance_.get();
}

}  // namespace Engine
