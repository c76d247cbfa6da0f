// SHA and HMAC digests of UTF-8 text as upper-case hexadecimal, and random machine keys, over OpenSSL.
#pragma once

#include <string>

#include "framework/foundation/storage/text_encoding.h"

namespace Zelvane {

// SHA-1 / SHA-256 / SHA-384 / SHA-512 of the UTF-8 bytes of `source`. An empty or missing source raises
// ArgumentNullException "source".
namespace SHA {
std::string A1(TextInput source);
std::string A256(TextInput source);
std::string A384(TextInput source);
std::string A512(TextInput source);
}  // namespace SHA

// HMAC (RFC 2104) over the UTF-8 bytes of `source` with the UTF-8 bytes of `key`. An empty or missing source
// raises ArgumentNullException "source", then an empty or missing key ArgumentNullException "key".
namespace HMACSHA {
std::string A1(TextInput source, TextInput key);
std::string A256(TextInput source, TextInput key);
std::string A384(TextInput source, TextInput key);
std::string A512(TextInput source, TextInput key);
}  // namespace HMACSHA

namespace HMACMD5 {
std::string Create(TextInput source, TextInput key);
}  // namespace HMACMD5

// Random keys from the cryptographic random source as upper-case hexadecimal: length / 2 random bytes, so an
// odd length gives one character less. A length outside the range raises ArgumentOutOfRangeException "length".
namespace MachineKey {
std::string DecryptionKey(int length);   // 16..48
std::string ValidationKey(int length);   // 48..128
}  // namespace MachineKey

}  // namespace Zelvane
