// Base64 text of encoded strings, and hexadecimal text of byte strings.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/storage/text_encoding.h"

namespace Zelvane {

// Base64 (RFC 4648, padded) of a text's bytes, and back. An empty or missing input raises ArgumentNullException
// "input"; text that is not Base64 raises System::FormatException.
namespace Base64Extensions {
std::string Base64Encrypt(TextInput input);
std::string Base64Encrypt(TextInput input, const Encoding& encoding);
std::string Base64Decrypt(TextInput input);
std::string Base64Decrypt(TextInput input, const Encoding& encoding);
}  // namespace Base64Extensions

namespace BytesAndStringExtensions {
// Two upper-case hexadecimal characters per byte.
std::string ToHexString(std::span<const std::uint8_t> bytes);
// The bytes a hexadecimal text writes (either case): an empty text gives one zero byte, an odd length is read as
// if it had a leading "0". A character that is no hexadecimal digit raises System::FormatException.
std::vector<std::uint8_t> ToBytes(std::string_view hex);
}  // namespace BytesAndStringExtensions

}  // namespace Zelvane
