// Section of Zelvane::C: rectangle and box arithmetic, integer boxes, the combined bounds of object hierarchies,
// camera size conversions and clip planes, and the outline of a triangle mesh.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_bounds.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif

public:
  // One directed edge of a triangle: its start and end vertex indices and the position in the index array of the
  // triangle's first index (0, 3, 6, ...).
  struct Edge {
    int vertice1 = 0;
    int vertice2 = 0;
    int triangleIndex = 0;

    constexpr Edge() = default;
    constexpr Edge(int vertice1_, int vertice2_, int triangleIndex_)
        : vertice1(vertice1_), vertice2(vertice2_), triangleIndex(triangleIndex_) {}
    friend constexpr bool operator==(const Edge&, const Edge&) = default;
  };

  // An axis-aligned integer box: position (the min corner) and size; max = position + size. The corner setters
  // keep the opposite corner.
  struct BoundsInt {
    Engine::Vector3Int position{};
    Engine::Vector3Int size{};

    constexpr BoundsInt() = default;
    constexpr BoundsInt(Engine::Vector3Int position_, Engine::Vector3Int size_) : position(position_), size(size_) {}

    constexpr Engine::Vector3Int min() const { return position; }
    constexpr Engine::Vector3Int max() const { return position + size; }
    constexpr void SetMin(Engine::Vector3Int value) { SetMinMax(value, max()); }
    constexpr void SetMax(Engine::Vector3Int value) { SetMinMax(min(), value); }
    constexpr void SetMinMax(Engine::Vector3Int minimum, Engine::Vector3Int maximum) {
      position = minimum;
      size = maximum - minimum;
    }
    friend constexpr bool operator==(const BoundsInt&, const BoundsInt&) = default;
  };

  // ---- Rectangles -----------------------------------------------------------------------------------------

  // (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin).
  static std::array<Engine::Vector2, 4> GetCorners(const Engine::Rect& rect);
  // The x/y rectangle of a box: position at its min, size its size.
  static Engine::Rect AsRect(const Engine::Bounds& bounds);
  // Both corners of `smaller` pass the rectangle's point test, which leaves out the maximum edges: a rectangle
  // never contains itself.
  static bool Contains(const Engine::Rect& rect, const Engine::Rect& smaller);
  static Engine::Vector2 Clamp(const Engine::Rect& rect, Engine::Vector2 point);
  // The point at fractions (x, y) of the rectangle, each clamped to [0, 1].
  static Engine::Vector2 InnerLerp(const Engine::Rect& rect, float x, float y);
  // The rectangle from InnerLerp(xMin, yMin) to InnerLerp(xMax, yMax).
  static Engine::Rect InnerLerp(const Engine::Rect& rect, float xMin, float yMin, float xMax, float yMax);
  // InnerLerp at two uniform draws from [0, 1] (x first).
  static Engine::Vector2 RandomPosition(const Engine::Rect& rect);
  // A rectangle of `size` centred on `center` (the first argument is not used).
  static Engine::Rect FromCenter(const Engine::Rect& rect, Engine::Vector2 center, Engine::Vector2 size);
  // Same centre, width x fx and height x fy.
  static Engine::Rect Scale(const Engine::Rect& rect, float f);
  static Engine::Rect Scale(const Engine::Rect& rect, float fx, float fy);
  // x and width divided by fx, y and height by fy.
  static Engine::Rect Normalized(const Engine::Rect& rect, float fx, float fy);
  // Each side moved out by `half` (position - half, size + 2 x half).
  static Engine::Rect Grown(const Engine::Rect& rect, float f);
  static Engine::Rect Grown(const Engine::Rect& rect, Engine::Vector2 half);
  // rows x cols equal cells, row i and column j at index i x cols + j, rows counted upward from y; counts below
  // 2 count as 1.
  static std::vector<Engine::Rect> Split(const Engine::Rect& rect, int cols = 1, int rows = 1);
  // The same cells indexed [column, row] (lengths cols, rows).
  static MultiArray<Engine::Rect> Split2D(const Engine::Rect& rect, int cols = 1, int rows = 1);

  // ---- 3D boxes -------------------------------------------------------------------------------------------

  // min + t x (max - min) per axis, t clamped to [0, 1].
  static Engine::Vector3 InnerLerp(const Engine::Bounds& bounds, float x, float y, float z);
  // Per axis, where the point lies between min and max: clamped to [0, 1] (0 on an axis of zero size), or
  // unclamped through InverseLerpUnclamped.
  static Engine::Vector3 InnerInverseLerp(const Engine::Bounds& bounds, Engine::Vector3 point, bool clamped = false);
  // InnerLerp at three uniform draws from [0, 1] (x, y, z in that order).
  static Engine::Vector3 RandomPosition(const Engine::Bounds& bounds);
  // Both corners of `other` pass the box's inclusive point test.
  static bool Contains(const Engine::Bounds& bounds, const Engine::Bounds& other);
  // The 8 corners: x over (min, max), then y, then z (z changes fastest).
  static std::vector<Engine::Vector3> GetCorners(const Engine::Bounds& bounds);
  // The same corners written into the caller's array; fewer than 8 elements raise IndexOutOfRangeException
  // (nothing is written then).
  static void GetPointsNoAlloc(const Engine::Bounds& bounds, std::span<Engine::Vector3> points);
  // Left, back, down through min; right, forward, up through max; normals pointing out, or in with normalsInside.
  static std::array<Engine::Plane, 6> GetPlanes(const Engine::Bounds& bounds, bool normalsInside = false);
  // From an origin inside the box, the distance along the ray to the nearest face (dist stays 0 when no face is
  // ahead); false, with dist 0, when the origin is outside.
  static bool IntersectRayFromInside(const Engine::Bounds& bounds, const Engine::Ray& ray, float& dist);

  // ---- Integer boxes (changed in place) -------------------------------------------------------------------

  static void Encapsulate(BoundsInt& bounds, Engine::Vector3Int point);
  // Max raised by i on every axis, then min lowered by i.
  static void Expand(BoundsInt& bounds, int i);
  static void Expand(BoundsInt& bounds, Engine::Vector3Int i);
  // The 8 corners in the order of the float form.
  static std::vector<Engine::Vector3Int> GetCorners(const BoundsInt& bounds);

  // ---- Bounds of scene objects ----------------------------------------------------------------------------

  using BoundsFunction = std::function<Engine::Bounds(Engine::Component*)>;

  // The union of the bounds of every T in the object and its descendants (inactive objects too when
  // includeInactive; otherwise disabled colliders, renderers and behaviours are skipped as well). The default
  // bounds function gives a 3D or 2D collider's bounds, a renderer's world bounds and an empty box at the origin
  // for anything else. A box of zero size is replaced by the next one instead of being merged. No component: an
  // empty box at the origin. A null object raises the engine's missing-object error.
  template <class T>
  static Engine::Bounds GetBounds(Engine::GameObject* object, bool includeInactive = true,
                                  const BoundsFunction& boundsFunction = {}) {
    if (!Engine::Object::IsAlive(object)) ThrowMissingObject("object");
    std::vector<T*> found;
    object->GetComponentsInChildren<T>(includeInactive, found);
    std::vector<Engine::Component*> components;
    components.reserve(found.size());
    for (T* item : found) {
      if constexpr (std::is_base_of_v<Engine::Component, T>) {
        components.push_back(item);
      } else {
        components.push_back(dynamic_cast<Engine::Component*>(item));
      }
    }
    return UnionOfBounds(components, includeInactive, boundsFunction);
  }
  // GetBounds over renderers with the default bounds function.
  static Engine::Bounds GetRendererBounds(Engine::GameObject* object, bool includeInactive = true);
  // The combined box of the root's hierarchy (active objects only) in world space or in the root's local space:
  // enabled renderers (particle renderers only with `particles`), then mesh filters' meshes, then enabled UI
  // graphics; enabled 3D colliders only when nothing else was found. Every box is carried into the wanted space
  // by all eight of its corners, so a rotated child's box stays the right way out and holds the whole child.
  // True when anything contributed.
  static bool CalculateBounds(Engine::GameObject* root, Engine::Bounds& bounds, Engine::Space space,
                              bool renderers = true, bool colliders = true, bool meshes = false, bool graphics = true,
                              bool particles = false);
  // The smallest box holding every point; no points give min +3.4028235e38 and max -3.4028235e38.
  static Engine::Bounds BoundsFromCorners(std::span<const Engine::Vector3> points);
  static Engine::Bounds BoundsFromCorners(std::initializer_list<Engine::Vector3> points) {
    return BoundsFromCorners(std::span<const Engine::Vector3>(points.begin(), points.size()));
  }

  // ---- Cameras (a null camera or renderer raises the engine's missing-object error) -----------------------

  // The world size of `pixelSize` screen pixels at distance `clipPlane` (orthographic: independent of it).
  static float ScreenToWorldSize(const Engine::Camera* camera, float pixelSize, float clipPlane);
  static float WorldToScreenSize(const Engine::Camera* camera, float worldSize, float clipPlane);
  // The plane through `point` with `normal`, in camera space: (n.x, n.y, n.z, -p.n).
  static Engine::Vector4 GetClipPlane(const Engine::Camera* camera, Engine::Vector3 point, Engine::Vector3 normal);
  // The depth-linearising constants of the camera's near and far planes (computed in double precision).
  static Engine::Vector4 GetZBufferParams(const Engine::Camera* camera);
  // The renderer's world bounds against the six planes of the camera's view volume.
  static bool IsVisibleFrom(const Engine::Renderer* renderer, const Engine::Camera* camera);

  // ---- Mesh outlines --------------------------------------------------------------------------------------

  // (a, b), (b, c), (c, a) for each triangle; a trailing partial triangle is ignored.
  static std::vector<Edge> GetEdges(std::span<const int> indices);
  static std::vector<Edge> GetEdges(const std::vector<int>& indices) { return GetEdges(std::span<const int>(indices)); }
  // The edges without a twin walked the other way (those on the outline).
  static std::vector<Edge> FindBoundary(const std::vector<Edge>& edges);
  // The edges reordered so that each is followed by one starting where it ends (one loop after another).
  static std::vector<Edge> SortEdges(const std::vector<Edge>& edges);

private:
  [[noreturn]] static void ThrowMissingObject(const char* what);
  static Engine::Bounds UnionOfBounds(const std::vector<Engine::Component*>& components, bool includeInactive,
                                      const BoundsFunction& boundsFunction);

public:
