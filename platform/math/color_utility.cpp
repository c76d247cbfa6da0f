// Hex colour parsing.
#include "platform/math/color_utility.h"

#include <array>
#include <cstddef>

namespace Engine::ColorUtility {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryParseHtmlString(std::string_view text, Color& color) {
  // Cleared before the checks, so each early return leaves the documented failure colour behind.
  color = Color::clear();
  if (text.empty() || text.front() != '#') return false;
  const std::string_view hex = text.substr(1);
  const std::size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  // Rejects bad digits up front, so the -1 from HexDigit cannot enter the byte arithmetic below.
  for (char c : hex) {
    if (HexDigit(c) < 0) return false;
  }
  // Short forms repeat each digit: "#f80" is "#ff8800".
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 255 and is overwritten only by the four-channel forms.
  std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
  for (std::size_t i = 0; i < channels; ++i) {
    // Times 17 writes a digit twice: 8 becomes 136, which is 0x88, and f becomes 255.
    const int value = shortForm ? HexDigit(hex[i]) * 17 : HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
    bytes[i] = static_cast<std::uint8_t>(value);
  }
  color = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

}  // namespace Engine::ColorUtility
