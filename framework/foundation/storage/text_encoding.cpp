// The three text encodings, over the platform's UTF-8/UTF-16 conversions.
#include "framework/foundation/storage/text_encoding.h"

#include "platform/system/text.h"

namespace Zelvane {
namespace {

// Converts between UTF-8 text, the form used throughout the program's strings, and the bytes of
// three encodings. The two-byte and ASCII encoders first go through UTF-16 units, so they work per
// unit and not per character. The classes hold no data, which lets the accessors at the end share
// one instance of each.
class Utf8Encoding final : public Encoding {
public:
  // Copies the bytes unchanged; cleaning up invalid sequences happens only when decoding.
  std::vector<std::uint8_t> GetBytes(std::string_view text) const override { return {text.begin(), text.end()}; }
  std::string GetString(std::span<const std::uint8_t> bytes) const override {
    return System::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
};

class Utf16LittleEndianEncoding final : public Encoding {
public:
  std::vector<std::uint8_t> GetBytes(std::string_view text) const override {
    const std::u16string units = System::Utf8ToUtf16(text);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
      // Low byte first: the euro sign, unit 0x20AC, becomes AC 20.
      bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
  }
  std::string GetString(std::span<const std::uint8_t> bytes) const override {
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    // Comparing i + 1 with the size, rather than i with size - 1, keeps an empty span from
    // wrapping around.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    if (bytes.size() % 2 != 0) units.push_back(u'\uFFFD');  // a lone last byte encodes nothing
    return System::Utf16ToUtf8(units);
  }
};

class AsciiEncoding final : public Encoding {
public:
  std::vector<std::uint8_t> GetBytes(std::string_view text) const override {
    const std::u16string units = System::Utf8ToUtf16(text);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size());
    // One '?' per unit means a character outside the basic plane, being a surrogate pair, gives
    // two.
    for (char16_t unit : units) bytes.push_back(unit < 0x80 ? static_cast<std::uint8_t>(unit) : '?');
    return bytes;
  }
  std::string GetString(std::span<const std::uint8_t> bytes) const override {
    std::string text;
    text.reserve(bytes.size());
    for (std::uint8_t byte : bytes) text.push_back(byte < 0x80 ? static_cast<char>(byte) : '?');
    return text;
  }
};

}  // namespace

const Encoding& Encoding::UTF8() {
  // Built on the first call, with thread-safe initialisation, and shared by later callers, who
  // must not delete it.
  static const Utf8Encoding encoding;
  return encoding;
}

const Encoding& Encoding::Unicode() {
  static const Utf16LittleEndianEncoding encoding;
  return encoding;
}

const Encoding& Encoding::ASCII() {
  static const AsciiEncoding encoding;
  return encoding;
}

}  // namespace Zelvane
