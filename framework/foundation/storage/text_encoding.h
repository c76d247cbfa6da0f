// Text encodings for the crypto and encoding helpers (UTF-8, UTF-16 little-endian, ASCII), and TextInput, a text
// argument that can also be missing, so helpers can tell a missing text from an empty one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zelvane {

class Encoding {
public:
  virtual ~Encoding() = default;
  // The bytes of a UTF-8 text in this encoding.
  virtual std::vector<std::uint8_t> GetBytes(std::string_view text) const = 0;
  // The UTF-8 text these bytes encode; bytes that encode nothing valid become U+FFFD (ASCII: '?').
  virtual std::string GetString(std::span<const std::uint8_t> bytes) const = 0;

  static const Encoding& UTF8();
  // UTF-16, little-endian, without a byte-order mark.
  static const Encoding& Unicode();
  // 7-bit ASCII; every UTF-16 unit outside it becomes '?'.
  static const Encoding& ASCII();
};

// A text argument that may be missing: a null C string or an empty optional is missing, every other text
// (the empty one included) is present.
class TextInput {
public:
  TextInput(std::string_view text) : text_(text) {}                // NOLINT(google-explicit-constructor)
  TextInput(const std::string& text) : text_(text) {}              // NOLINT(google-explicit-constructor)
  TextInput(const char* text) : text_(text ? text : ""), missing_(text == nullptr) {}  // NOLINT
  TextInput(std::nullptr_t) : missing_(true) {}                    // NOLINT(google-explicit-constructor)
  TextInput(const std::optional<std::string>& text)                // NOLINT(google-explicit-constructor)
      : text_(text ? std::string_view(*text) : std::string_view()), missing_(!text) {}

  bool IsMissing() const noexcept { return missing_; }
  bool IsMissingOrEmpty() const noexcept { return missing_ || text_.empty(); }
  std::string_view View() const noexcept { return text_; }

private:
  std::string_view text_;
  bool missing_ = false;
};

}  // namespace Zelvane
