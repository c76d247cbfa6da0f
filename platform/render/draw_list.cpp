// Recording triangles: positions flipped to y down, colours to bytes, runs of one state merged into one command.
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/render/texture.h"

namespace Engine {

namespace {

// Turns shapes into triangles, and triangles into SDL vertices, indices and commands. The shape
// helpers build quads or fans for DrawTriangles; that method, DrawIndexed and ClearRect get a
// command from CommandFor and append to it through AddVertex and AddIndex. Only the last command
// may grow, because its runs must stay contiguous at the ends of the shared buffers. Reset has to
// come first in a frame, since the clip and the y flip depend on its size. FirstShownCommand reads
// the finished list to tell where drawing can start.
int RoundEdge(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// Far beyond any target; keeps the renderers' fixed-point and integer maths in range for wild coordinates.
constexpr float kCoordinateLimit = 1 << 20;

// Checks positions alone: ToSdl turns a non-finite texture coordinate into 0, but its clamp would
// let a NaN position through.
bool Finite(const RenderVertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

}  // namespace

void DrawList::Reset(int width, int height) {
  // Never negative, so the clamps in SetClip always have a valid range.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  // Has to follow the new size, which it copies into the clip.
  ResetClip();
}

void DrawList::SetClip(const Rect& pixels) {
  clipX0_ = std::clamp(RoundEdge(pixels.x), 0, width_);
  clipY0_ = std::clamp(RoundEdge(pixels.y), 0, height_);
  // The near edge is the lower limit, so a clip outside the target becomes empty, never inverted:
  // on a width of 100, edges 120 and 150 both end at 100.
  clipX1_ = std::clamp(RoundEdge(pixels.xMax()), clipX0_, width_);
  clipY1_ = std::clamp(RoundEdge(pixels.yMax()), clipY0_, height_);
}

void DrawList::ResetClip() {
  clipX0_ = 0;
  clipY0_ = 0;
  clipX1_ = width_;
  clipY1_ = height_;
}

SDL_Rect DrawList::ClipInSdl() const {
  // The upper edge in y up becomes SDL's y. With height 100, a clip from 10 to 30 gives y 70 and
  // height 20.
  return SDL_Rect{clipX0_, height_ - clipY1_, clipX1_ - clipX0_, clipY1_ - clipY0_};
}

Vector2 DrawList::TieBias(const Texture2D* texture) {
  if (texture == nullptr) return {};
  // Where a texture is drawn at a whole-number fraction of its size (half size, say), pixel centres fall exactly
  // between two texels and the interpolation's rounding would pick either one along a row, leaving speckles and
  // jagged outlines; a small nudge picks the same one every time.
  constexpr float kTieBias = 1.0f / 1024.0f;  // of a texel
  // Divided by the size because texture coordinates run from 0 to 1: for a width of 64 the nudge
  // is 1/65536.
  return {kTieBias / static_cast<float>(texture->width()), kTieBias / static_cast<float>(texture->height())};
}

SDL_Vertex DrawList::ToSdl(const RenderVertex& v, Vector2 bias) const {
  const Color32 c(v.color);
  const float x = std::clamp(v.position.x, -kCoordinateLimit, kCoordinateLimit);
  const float y = std::clamp(v.position.y, -kCoordinateLimit, kCoordinateLimit);
  // SDL's renderers take texture coordinates inside the texture only (they do not repeat it).
  const float u = std::isfinite(v.uv.x) ? std::clamp(v.uv.x + bias.x, 0.0f, 1.0f) : 0.0f;
  // The bias is added before the clamp, so a coordinate of 1 stays at 1 and does not leave the
  // texture.
  const float t = std::isfinite(v.uv.y) ? std::clamp(v.uv.y + bias.y, 0.0f, 1.0f) : 0.0f;
  // Textures are uploaded bottom row first, so v (up) is already SDL's row coordinate.
  return SDL_Vertex{SDL_FPoint{x, static_cast<float>(height_) - y}, SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{u, t}};
}

// The returned reference holds only until another command is appended, which may move the vector's
// storage.
DrawCommand& DrawList::CommandFor(const Texture2D* texture, BlendMode blend) {
  const SDL_Rect clip = ClipInSdl();
  if (!commands_.empty()) {
    DrawCommand& last = commands_.back();
    // Just the last command is compared, as joining an earlier one would change the drawing order.
    // The opaque flag is not part of the match, because AddVertex lowers it when a translucent
    // vertex joins.
    if (last.texture == texture && last.blend == blend && SDL_RectEquals(&last.clip, &clip)) return last;
  }
  // A starting assumption that AddVertex can withdraw. Replace commands leave it false, since
  // blends() is already false for them.
  const bool opaque = blend == BlendMode::Alpha && (texture == nullptr || texture->opaque());
  return commands_.emplace_back(DrawCommand{texture, blend, opaque, clip, static_cast<int>(vertices_.size()), 0,
                                            static_cast<int>(indices_.size()), 0});
}

int DrawList::AddVertex(DrawCommand& command, const RenderVertex& v, Vector2 uvBias) {
  const SDL_Vertex& added = vertices_.emplace_back(ToSdl(v, uvBias));
  // Tested on the converted byte, which is what SDL receives. One translucent vertex makes the
  // whole command blend.
  if (added.color.a != 255) command.opaque = false;
  // The old count is the new vertex's index within the command, so the first vertex gets 0.
  return command.vertexCount++;
}

void DrawList::AddIndex(DrawCommand& command, int index) {
  indices_.push_back(index);
  ++command.indexCount;
}

bool DrawList::CoversTarget(const DrawCommand& command) const {
  const SDL_Rect whole{0, 0, width_, height_};
  // A command that blends lets earlier pixels through, and one clipped smaller than the target
  // cannot fill it.
  if (command.blends() || !SDL_RectEquals(&command.clip, &whole)) return false;
  const SDL_Vertex* vertices = vertices_.data() + command.firstVertex;
  const int* indices = indices_.data() + command.firstIndex;
  // Two triangles over the corners of one axis-aligned rectangle that covers the target, each leaving out the
  // corner opposite the other's: together they fill the rectangle.
  for (int t = 0; t + 6 <= command.indexCount; t += 3) {
    // Finds the bounding box of two neighbouring triangles. The loop advances by one triangle, so
    // the pair may start anywhere in the command.
    float x0 = vertices[indices[t]].position.x, x1 = x0;
    float y0 = vertices[indices[t]].position.y, y1 = y0;
    for (int k = 1; k < 6; ++k) {
      const SDL_FPoint& p = vertices[indices[t + k]].position;
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (x0 > 0.0f || y0 > 0.0f || x1 < static_cast<float>(width_) || y1 < static_cast<float>(height_)) continue;
    int corners[2] = {0, 0};  // a bit per corner each triangle touches
    bool onCorners = true;
    for (int k = 0; k < 6 && onCorners; ++k) {
      const SDL_FPoint& p = vertices[indices[t + k]].position;
      // Exact comparison works because the box edges are copies of these same coordinates.
      onCorners = (p.x == x0 || p.x == x1) && (p.y == y0 || p.y == y1);
      // Corners are numbered with bit 0 for the right edge and bit 1 for the larger y. A triangle
      // touching corners 0, 1 and 3 gives 1 + 2 + 8 = 11.
      corners[k / 3] |= 1 << ((p.x == x1 ? 1 : 0) | (p.y == y1 ? 2 : 0));
    }
    const auto leftOut = [](int touched) {
      for (int corner = 0; corner < 4; ++corner) {
        // Matches when exactly three of the four bits are set; 11 answers corner 2.
        if (touched == (15 & ~(1 << corner))) return corner;
      }
      return -1;  // not three distinct corners
    };
    const int a = leftOut(corners[0]), b = leftOut(corners[1]);
    // Opposite corners differ in both bits, so their numbers xor to 3. The quad from ClearRect
    // gives masks 14 and 7, which leave out corners 0 and 3, and 0 ^ 3 is 3.
    if (onCorners && a >= 0 && b >= 0 && (a ^ b) == 3) return true;
  }
  return false;
}

std::size_t DrawList::FirstShownCommand() const {
  // Searches from the end, so the first hit is the last covering command. Testing before the
  // decrement keeps the unsigned index from wrapping on an empty list.
  for (std::size_t i = commands_.size(); i-- > 0;) {
    if (CoversTarget(commands_[i])) return i;
  }
  return 0;
}

void DrawList::DrawIndexed(std::span<const RenderVertex> vertices, std::span<const int> triangles,
                           const Texture2D* texture) {
  if (clipX1_ <= clipX0_ || clipY1_ <= clipY0_) return;  // nothing can show
  DrawCommand* command = nullptr;
  int base = 0;
  const int count = static_cast<int>(vertices.size());
  // One or two leftover indices at the end are ignored.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    if (!Finite(vertices[a]) || !Finite(vertices[b]) || !Finite(vertices[c])) continue;
    // The command and vertices are added at the first drawable triangle, so a call without one
    // leaves the list unchanged.
    if (command == nullptr) {
      command = &CommandFor(texture, BlendMode::Alpha);
      // A merged command already holds vertices: if it has 4, index 2 of this call becomes 6.
      base = command->vertexCount;
      const Vector2 bias = TieBias(texture);
      // Adds every vertex, even unused or non-finite ones, so the caller's indices need nothing
      // but the offset. Triangles with a non-finite corner are skipped and never refer to those
      // vertices.
      for (const RenderVertex& v : vertices) AddVertex(*command, v, bias);
    }
    for (int k : {a, b, c}) AddIndex(*command, base + k);
  }
}

void DrawList::DrawTriangles(std::span<const RenderVertex> vertices, const Texture2D* texture) {
  if (clipX1_ <= clipX0_ || clipY1_ <= clipY0_) return;
  DrawCommand* command = nullptr;
  const Vector2 bias = TieBias(texture);
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    if (!Finite(vertices[i]) || !Finite(vertices[i + 1]) || !Finite(vertices[i + 2])) continue;
    if (command == nullptr) command = &CommandFor(texture, BlendMode::Alpha);
    // Vertices are not shared here: each corner is appended and its new index is recorded at once.
    for (std::size_t k = 0; k < 3; ++k) AddIndex(*command, AddVertex(*command, vertices[i + k], bias));
  }
}

void DrawList::DrawTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                            const Texture2D* texture) {
  const RenderVertex triangle[3] = {a, b, c};
  DrawTriangles(triangle, texture);
}

void DrawList::Clear(Color color) {
  ClearRect(Rect(static_cast<float>(clipX0_), static_cast<float>(clipY0_), static_cast<float>(clipX1_ - clipX0_),
                 static_cast<float>(clipY1_ - clipY0_)),
            color);
}

void DrawList::ClearRect(const Rect& pixels, Color color) {
  // Rounds and intersects with the clip up front, so the stored corners are whole pixels.
  const int x0 = std::max(clipX0_, RoundEdge(pixels.x));
  const int y0 = std::max(clipY0_, RoundEdge(pixels.y));
  const int x1 = std::min(clipX1_, RoundEdge(pixels.xMax()));
  const int y1 = std::min(clipY1_, RoundEdge(pixels.yMax()));
  if (x1 <= x0 || y1 <= y0) return;
  const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
  const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
  const RenderVertex corners[4] = {{{fx0, fy0}, color, {}}, {{fx1, fy0}, color, {}}, {{fx1, fy1}, color, {}},
                                   {{fx0, fy1}, color, {}}};
  // Replace overwrites the pixels even when the colour is translucent, alpha included.
  DrawCommand& command = CommandFor(nullptr, BlendMode::Replace);
  int corner[4];
  for (int k = 0; k < 4; ++k) corner[k] = AddVertex(command, corners[k], {});
  // Both triangles share the diagonal from corner 0 to corner 2, a pairing CoversTarget
  // recognises.
  for (int k : {0, 1, 2, 0, 2, 3}) AddIndex(command, corner[k]);
}

void DrawList::FillRect(const Rect& pixels, Color color) {
  const RenderVertex a{{pixels.x, pixels.y}, color, {0, 0}};
  const RenderVertex b{{pixels.xMax(), pixels.y}, color, {1, 0}};
  const RenderVertex c{{pixels.xMax(), pixels.yMax()}, color, {1, 1}};
  const RenderVertex d{{pixels.x, pixels.yMax()}, color, {0, 1}};
  // Unlike ClearRect, the edges stay unrounded and the colour is blended over what is there.
  const RenderVertex quad[6] = {a, b, c, a, c, d};
  DrawTriangles(quad);
}

void DrawList::FillCircle(Vector2 center, float radius, Color color, int segments) {
  // Written as a negation so that a NaN radius is rejected too.
  if (!(radius > 0.0f)) return;
  // The upper limit matches the fan array below; raising one without the other would overrun it.
  segments = std::clamp(segments, 6, 64);
  RenderVertex fan[64 * 3];
  for (int i = 0; i < segments; ++i) {
    const float a0 = 6.28318531f * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 6.28318531f * static_cast<float>(i + 1) / static_cast<float>(segments);
    fan[i * 3] = RenderVertex{center, color, {}};
    fan[i * 3 + 1] = RenderVertex{{center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)}, color, {}};
    fan[i * 3 + 2] = RenderVertex{{center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)}, color, {}};
  }
  DrawTriangles(std::span<const RenderVertex>(fan, static_cast<std::size_t>(segments) * 3));
}

void DrawList::DrawLine(Vector2 from, Vector2 to, float width, Color fromColor, Color toColor) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A zero length would divide by zero in the next step.
  if (!(length > 0.0f) || !(width > 0.0f)) return;
  // The unit normal scaled to half the width. From (0, 0) to (10, 0) with width 4 it is (0, 2), so
  // the stroke spans y -2 to 2, with flat ends.
  const float nx = -dy / length * width * 0.5f, ny = dx / length * width * 0.5f;
  const RenderVertex a{{from.x + nx, from.y + ny}, fromColor, {}};
  const RenderVertex b{{from.x - nx, from.y - ny}, fromColor, {}};
  const RenderVertex c{{to.x - nx, to.y - ny}, toColor, {}};
  const RenderVertex d{{to.x + nx, to.y + ny}, toColor, {}};
  const RenderVertex quad[6] = {a, b, c, a, c, d};
  DrawTriangles(quad);
}

void DrawList::DrawTexture(const Rect& pixels, const Texture2D& texture, const Rect& source, Color tint) {
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  if (tw <= 0.0f || th <= 0.0f) return;
  // Texels to 0..1: x 16 with width 32 in a 64-wide texture gives 0.25 to 0.75. A source beyond
  // the texture is clamped in ToSdl, not repeated.
  const float u0 = source.x / tw, u1 = source.xMax() / tw, v0 = source.y / th, v1 = source.yMax() / th;
  const RenderVertex a{{pixels.x, pixels.y}, tint, {u0, v0}};
  const RenderVertex b{{pixels.xMax(), pixels.y}, tint, {u1, v0}};
  const RenderVertex c{{pixels.xMax(), pixels.yMax()}, tint, {u1, v1}};
  const RenderVertex d{{pixels.x, pixels.yMax()}, tint, {u0, v1}};
  const RenderVertex quad[6] = {a, b, c, a, c, d};
  DrawTriangles(quad, &texture);
}

}  // namespace Engine
