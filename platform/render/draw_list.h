// One frame's drawing as SDL's renderer takes it: a vertex buffer, an index buffer and a list of commands, each
// a run of triangles sharing one texture, blend mode and clip rectangle. Every renderer, the UI and the overlays
// add triangles here in pixel coordinates with the pointer's convention (origin bottom-left, y up); the list
// stores them in SDL's convention (y down) so a render device hands the buffers over unchanged. Consecutive
// triangles with the same state extend the last command, so a frame is a handful of draw calls.
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace Engine {

class Texture2D;

// One corner of a triangle: pixel position, colour (multiplied with the texture) and texture coordinate
// (0..1, v up; ignored without a texture).
struct RenderVertex {
  Vector2 position;
  Color color = Color::white();
  Vector2 uv;
};

// Source-over blending for everything drawn; Replace writes colour and alpha as they are (clears).
enum class BlendMode { Alpha, Replace };

struct DrawCommand {
  const Texture2D* texture = nullptr;
  BlendMode blend = BlendMode::Alpha;
  // Every pixel it draws is fully opaque (an opaque texture or none, every vertex's alpha 1): source-over then
  // gives the source as it stands, so the device writes it without reading the target, which costs much less.
  bool opaque = false;
  SDL_Rect clip{};  // in SDL's pixels (y down); the whole target when the list is unclipped
  // The command's own run of the vertex buffer, and of the index buffer (indices count from firstVertex).
  int firstVertex = 0;
  int vertexCount = 0;
  int firstIndex = 0;
  int indexCount = 0;

  // Whether the target's pixels have to be read and mixed in.
  bool blends() const noexcept { return blend == BlendMode::Alpha && !opaque; }
};

class DrawList {
public:
  DrawList() = default;
  DrawList(int width, int height) { Reset(width, height); }

  // Empties the list for a frame of this size (the buffers keep their capacity) and resets the clip.
  void Reset(int width, int height);

  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }

  // Limits drawing to a pixel rectangle (a camera's viewport, a mask), rounded to whole pixels; the default is
  // the whole target. A new clip replaces the old one.
  void SetClip(const Rect& pixels);
  void ResetClip();

  // Fills the clip rectangle (or the given one, inside the clip) with an opaque or translucent colour, replacing
  // what is there.
  void Clear(Color color);
  void ClearRect(const Rect& pixels, Color color);

  // Triangles (three vertices each) with source-over blending; texture may be null.
  void DrawTriangles(std::span<const RenderVertex> vertices, const Texture2D* texture = nullptr);
  void DrawTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                    const Texture2D* texture = nullptr);
  // Triangles over shared vertices: each three indices into `vertices` make one (out-of-range ones are skipped).
  void DrawIndexed(std::span<const RenderVertex> vertices, std::span<const int> triangles,
                   const Texture2D* texture = nullptr);
  // Convenience shapes over the triangles.
  void FillRect(const Rect& pixels, Color color);
  void FillCircle(Vector2 center, float radius, Color color, int segments = 24);
  // A straight stroke of the given pixel width between two points, with per-end colours.
  void DrawLine(Vector2 from, Vector2 to, float width, Color fromColor, Color toColor);
  // A textured rectangle: texture pixels `source` (bottom-left origin) drawn into `pixels`, tinted.
  void DrawTexture(const Rect& pixels, const Texture2D& texture, const Rect& source, Color tint = Color::white());

  // What a render device submits.
  const std::vector<SDL_Vertex>& vertices() const noexcept { return vertices_; }
  const std::vector<int>& indices() const noexcept { return indices_; }
  const std::vector<DrawCommand>& commands() const noexcept { return commands_; }
  // The first command whose pixels can show: the last one that writes the whole target without blending (a
  // clear, an opaque full-screen background), as what comes before it is drawn over entirely; 0 when none does.
  std::size_t FirstShownCommand() const;

private:
  SDL_Vertex ToSdl(const RenderVertex& v, Vector2 uvBias) const;
  static Vector2 TieBias(const Texture2D* texture);
  // The command new triangles go to: the last one when its state matches, else a new one.
  DrawCommand& CommandFor(const Texture2D* texture, BlendMode blend);
  // Appends a vertex to the command (which must be the last one) and answers its index within the command.
  int AddVertex(DrawCommand& command, const RenderVertex& v, Vector2 uvBias);
  void AddIndex(DrawCommand& command, int index);
  SDL_Rect ClipInSdl() const;
  bool CoversTarget(const DrawCommand& command) const;

  int width_ = 0;
  int height_ = 0;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // half-open pixel bounds, y up
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawCommand> commands_;
};

}  // namespace Engine
