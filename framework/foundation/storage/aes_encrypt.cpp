// Key derivation and AES-CBC with PKCS #7 padding through OpenSSL's EVP interface.
#include "framework/foundation/storage/aes_encrypt.h"

#include <memory>

#include <openssl/evp.h>

#include "platform/system/exceptions.h"

namespace Zelvane {
namespace {

// Turns a password and salt into an AES key and initialisation vector, then runs CBC in either
// direction. The constructor derives the pair once; the public Encrypt and Decrypt pass it to the
// static overloads, which both end in RunCipher with a direction flag. Data can be read back only
// by an object built from the same password, key size and salt, and a change to the iteration
// count or digest here would make existing cipher text unreadable.
constexpr int kIterations = 50;
// The AES block is 16 bytes for each key size, so this one constant gives both the vector's length
// and the most that padding can add.
constexpr std::size_t kIvSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const EVP_CIPHER* CipherFor(std::size_t keySize) {
  switch (keySize) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw System::CryptographicException("Specified key is not a valid size for this algorithm.");
  }
}

// The key and the initialisation vector: the first `bits` bytes of the PBKDF2 stream and the 16 after them.
AESKey DeriveKey(const std::string& password, EBits bits, const std::vector<std::uint8_t>& salt) {
  const std::size_t keySize = static_cast<std::size_t>(bits);
  // For Bits256 the stream is 32 + 16 = 48 bytes: bytes 0 to 31 become the key and 32 to 47 the
  // vector.
  std::vector<std::uint8_t> stream(keySize + kIvSize);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        kIterations, EVP_sha1(), static_cast<int>(stream.size()), stream.data()) != 1) {
    throw System::CryptographicException("The key could not be derived.");
  }
  std::vector<std::uint8_t> key(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keySize));
  std::vector<std::uint8_t> iv(stream.begin() + static_cast<std::ptrdiff_t>(keySize), stream.end());
  return AESKey(std::move(key), std::move(iv));
}

std::vector<std::uint8_t> RunCipher(std::span<const std::uint8_t> data, const std::vector<std::uint8_t>& key,
                                    const std::vector<std::uint8_t>& iv, bool encrypt) {
  // OpenSSL receives the vector as a bare pointer without a length, so a shorter one would be read
  // past its end.
  if (iv.size() != kIvSize) {
    throw System::CryptographicException(
        "Specified initialization vector (IV) does not match the block size for this algorithm.");
  }
  const EVP_CIPHER* cipher = CipherFor(key.size());
  // The unique_ptr frees the context on every way out, including the throws below.
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    throw System::CryptographicException("The cipher could not be set up.");
  }
  // Padding adds 1 to 16 bytes, so one spare block is enough; even data that already fills whole
  // blocks grows by 16.
  std::vector<std::uint8_t> out(data.size() + kIvSize);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1) {
    throw System::CryptographicException(encrypt ? "The data could not be encrypted." : "The data could not be decrypted.");
  }
  int last = 0;
  // Encrypting, this call writes the last padded block; decrypting, it checks and strips the
  // padding, so a cipher text that is not whole blocks fails here.
  if (EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
    throw System::CryptographicException(encrypt ? "The data could not be encrypted."
                                                 : "Padding is invalid and cannot be removed.");
  }
  // Encrypting 20 bytes starts with a buffer of 36; the update writes 16 and the final call 16, so
  // 32 remain.
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

}  // namespace

AESEncrypt::AESEncrypt(std::string password, EBits encryptionBits)
    : AESEncrypt(std::move(password), encryptionBits, std::vector<std::uint8_t>(DefaultSalt.begin(), DefaultSalt.end())) {}

AESEncrypt::AESEncrypt(std::string password, EBits encryptionBits, std::vector<std::uint8_t> salt)
    : password_(std::move(password)), encryptionBits_(encryptionBits), salt_(std::move(salt)) {
  const auto keySize = static_cast<std::size_t>(encryptionBits_);
  // An enum can carry a cast value outside its named ones, so the size is checked before any
  // derivation.
  if (keySize != 16 && keySize != 24 && keySize != 32) throw System::ArgumentOutOfRangeException("encryptionBits");
  // Derived in the body because aesKey_ is declared before salt_: a member initialiser would run
  // before salt_ holds its value.
  aesKey_ = DeriveKey(password_, encryptionBits_, salt_);
}

std::vector<std::uint8_t> AESEncrypt::Encrypt(std::span<const std::uint8_t> data) const {
  return Encrypt(data, aesKey_.Key(), aesKey_.Iv());
}

std::vector<std::uint8_t> AESEncrypt::Decrypt(std::span<const std::uint8_t> data) const {
  return Decrypt(data, aesKey_.Key(), aesKey_.Iv());
}

std::vector<std::uint8_t> AESEncrypt::Encrypt(std::span<const std::uint8_t> data, const std::vector<std::uint8_t>& key,
                                              const std::vector<std::uint8_t>& iv) {
  if (data.empty()) throw System::ArgumentNullException("data");
  return RunCipher(data, key, iv, true);
}

std::vector<std::uint8_t> AESEncrypt::Decrypt(std::span<const std::uint8_t> data, const std::vector<std::uint8_t>& key,
                                              const std::vector<std::uint8_t>& iv) {
  return RunCipher(data, key, iv, false);
}

}  // namespace Zelvane
