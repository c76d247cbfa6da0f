// SHA and HMAC digests and random keys over OpenSSL's one-shot digest, MAC and random-source calls.
#include "framework/foundation/storage/crypto_hashes.h"

#include <cstdint>
#include <vector>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "framework/foundation/storage/byte_text.h"
#include "platform/system/exceptions.h"

namespace Zelvane {
namespace {

// Computes digests, keyed digests and random keys with OpenSSL and returns them all as upper-case
// hexadecimal. The small public functions only choose an algorithm or check a length range;
// Digest, Hmac and CreateMachineKey do the work and share ToHexString for the result. No state is
// kept between calls, and an OpenSSL failure is raised as a CryptographicException.
const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string Digest(const EVP_MD* md, TextInput source) {
  if (source.IsMissingOrEmpty()) throw System::ArgumentNullException("source");
  // The buffer fits the largest digest OpenSSL offers, and size receives the length really
  // written. SHA-256 fills 32 bytes, which become 64 characters.
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(source.View().data(), source.View().size(), out, &size, md, nullptr) != 1) {
    throw System::CryptographicException("The digest could not be computed.");
  }
  return BytesAndStringExtensions::ToHexString(std::span<const std::uint8_t>(out, size));
}

std::string Hmac(const EVP_MD* md, TextInput source, TextInput key) {
  if (source.IsMissingOrEmpty()) throw System::ArgumentNullException("source");
  if (key.IsMissingOrEmpty()) throw System::ArgumentNullException("key");
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // HMAC reports failure with a null pointer, unlike EVP_Digest, which returns 1 on success.
  if (HMAC(md, key.View().data(), static_cast<int>(key.View().size()), Bytes(source.View()), source.View().size(), out,
           &size) == nullptr) {
    throw System::CryptographicException("The keyed digest could not be computed.");
  }
  return BytesAndStringExtensions::ToHexString(std::span<const std::uint8_t>(out, size));
}

// The length must already be range-checked, as both callers do: a negative one would turn into a
// huge vector size in the cast.
std::string CreateMachineKey(int length) {
  // A length of 33 gives 16 bytes and so 32 characters.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length / 2));
  if (!bytes.empty() && RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw System::CryptographicException("The random source failed.");
  }
  return BytesAndStringExtensions::ToHexString(bytes);
}

}  // namespace

namespace SHA {
// The results are 40, 64, 96 and 128 characters long, in the order of these four functions.
std::string A1(TextInput source) { return Digest(EVP_sha1(), source); }
std::string A256(TextInput source) { return Digest(EVP_sha256(), source); }
std::string A384(TextInput source) { return Digest(EVP_sha384(), source); }
std::string A512(TextInput source) { return Digest(EVP_sha512(), source); }
}  // namespace SHA

namespace HMACSHA {
std::string A1(TextInput source, TextInput key) { return Hmac(EVP_sha1(), source, key); }
std::string A256(TextInput source, TextInput key) { return Hmac(EVP_sha256(), source, key); }
std::string A384(TextInput source, TextInput key) { return Hmac(EVP_sha384(), source, key); }
std::string A512(TextInput source, TextInput key) { return Hmac(EVP_sha512(), source, key); }
}  // namespace HMACSHA

namespace HMACMD5 {
// MD5 yields 16 bytes, so the text has 32 characters.
std::string Create(TextInput source, TextInput key) { return Hmac(EVP_md5(), source, key); }
}  // namespace HMACMD5

namespace MachineKey {

std::string DecryptionKey(int length) {
  if (length < 16 || length > 48) throw System::ArgumentOutOfRangeException("length");
  return CreateMachineKey(length);
}

std::string ValidationKey(int length) {
  // 48 is accepted here and by DecryptionKey; it gives 24 random bytes.
  if (length < 48 || length > 128) throw System::ArgumentOutOfRangeException("length");
  return CreateMachineKey(length);
}

}  // namespace MachineKey
}  // namespace Zelvane
