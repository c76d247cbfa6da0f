// Base64 (RFC 4648 alphabet with padding) and hexadecimal text of bytes.
#include "framework/foundation/storage/byte_text.h"

#include "platform/system/exceptions.h"

namespace Zelvane {
namespace {

// Converts bytes to and from two text forms, Base64 and hexadecimal, without keeping any state. On
// the Base64 side a text first becomes bytes through an Encoding and then Base64 characters, and
// decoding runs the same two steps backwards; no key is involved. The hexadecimal side works on
// raw bytes and needs no encoding.
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes form 24 bits, cut into four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22, 5
    // and 46, written "TWFu".
    const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    text.push_back(kBase64Alphabet[(group >> 18) & 63]);
    text.push_back(kBase64Alphabet[(group >> 12) & 63]);
    text.push_back(kBase64Alphabet[(group >> 6) & 63]);
    text.push_back(kBase64Alphabet[group & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing bytes count as zero bits and '=' marks their places: "M" becomes "TQ==" and "Ma"
    // becomes "TWE=".
    const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    text.push_back(kBase64Alphabet[(group >> 18) & 63]);
    text.push_back(kBase64Alphabet[(group >> 12) & 63]);
    text.push_back(rest == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=');
    text.push_back('=');
  }
  return text;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  // '=' also lands here, so padding in the middle of the data is refused by the decoder.
  return -1;
}

[[noreturn]] void ThrowBadBase64() {
  throw System::FormatException(
      "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
      "characters, or an illegal character among the padding characters.");
}

// Strict decoding: white space is skipped, the rest must be whole groups of four with at most two '=' at the end.
std::vector<std::uint8_t> FromBase64(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    compact.push_back(c);
  }
  // Counted after white space is dropped, so text wrapped over several lines passes. Text of
  // nothing but white space leaves no characters and decodes to no bytes.
  if (compact.size() % 4 != 0) ThrowBadBase64();
  std::size_t padding = 0;
  while (padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) ThrowBadBase64();

  std::vector<std::uint8_t> bytes;
  bytes.reserve(compact.size() / 4 * 3);
  const std::size_t dataLength = compact.size() - padding;
  std::uint32_t group = 0;
  int bits = 0;
  for (std::size_t i = 0; i < dataLength; ++i) {
    const int value = Base64Value(compact[i]);
    if (value < 0) ThrowBadBase64();
    // Older bits may shift out of the top, which does no harm because only the newest ones are
    // still read. For "TQ==", 19 and 16 make 0x4D0 with 12 bits held; shifting right by 4 yields
    // 0x4D, "M".
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>((group >> bits) & 0xFF));
    }
  }
  return bytes;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw System::FormatException("Could not find any recognizable digits.");
}

}  // namespace

namespace Base64Extensions {

std::string Base64Encrypt(TextInput input) { return Base64Encrypt(input, Encoding::UTF8()); }

std::string Base64Encrypt(TextInput input, const Encoding& encoding) {
  if (input.IsMissingOrEmpty()) throw System::ArgumentNullException("input");
  return ToBase64(encoding.GetBytes(input.View()));
}

std::string Base64Decrypt(TextInput input) { return Base64Decrypt(input, Encoding::UTF8()); }

std::string Base64Decrypt(TextInput input, const Encoding& encoding) {
  if (input.IsMissingOrEmpty()) throw System::ArgumentNullException("input");
  // The encoding must be the one used when the text was written, since the Base64 characters carry
  // no record of it.
  return encoding.GetString(FromBase64(input.View()));
}

}  // namespace Base64Extensions

namespace BytesAndStringExtensions {

std::string ToHexString(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    // The high half goes first, so 0x2F is written "2F".
    text.push_back(kHexDigits[byte >> 4]);
    text.push_back(kHexDigits[byte & 0x0F]);
  }
  return text;
}

std::vector<std::uint8_t> ToBytes(std::string_view hex) {
  if (hex.empty()) return {0};
  std::string digits;
  // The zero goes in front so that the pairs line up from the right: "F0A" is read as "0F0A" and
  // gives 0x0F, 0x0A.
  if (hex.size() % 2 != 0) digits.push_back('0');
  digits.append(hex);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    // HexValue throws on a bad character, so a caller never receives a partly converted result.
    bytes.push_back(static_cast<std::uint8_t>(HexValue(digits[i]) * 16 + HexValue(digits[i + 1])));
  }
  return bytes;
}

}  // namespace BytesAndStringExtensions
}  // namespace Zelvane
