// MD5 digests (RFC 1321), computed by the framework itself rather than by the platform's cryptography.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/foundation/storage/text_encoding.h"

namespace Zelvane {

// The four MD5 state words.
struct ABCDStruct {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  std::uint32_t c = 0;
  std::uint32_t d = 0;
};

namespace MD5 {

// The 16-byte digest.
std::vector<std::uint8_t> GetHash(std::span<const std::uint8_t> input);
// The digest of the text's bytes in the encoding (UTF-8 without one). A missing text raises ArgumentNullException
// "input"; a missing encoding ArgumentNullException "encoding".
std::vector<std::uint8_t> GetHash(TextInput input, const Encoding* encoding);
std::vector<std::uint8_t> GetHash(TextInput input);

// The same digests as 32 upper-case hexadecimal characters.
std::string GetHashString(std::span<const std::uint8_t> input);
std::string GetHashString(TextInput input, const Encoding* encoding);
std::string GetHashString(TextInput input);

}  // namespace MD5
}  // namespace Zelvane
