// Password-based AES encryption: key and initialisation vector derived once from the password and a salt
// (PBKDF2 with HMAC-SHA-1, 50 iterations), then AES-CBC with PKCS #7 padding over OpenSSL.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Zelvane {

// The AES key length in bytes.
enum class EBits { Bits128 = 16, Bits192 = 24, Bits256 = 32 };

class AESKey {
public:
  AESKey() = default;
  AESKey(std::vector<std::uint8_t> key, std::vector<std::uint8_t> iv) : key_(std::move(key)), iv_(std::move(iv)) {}

  const std::vector<std::uint8_t>& Key() const noexcept { return key_; }
  const std::vector<std::uint8_t>& Iv() const noexcept { return iv_; }

private:
  std::vector<std::uint8_t> key_;
  std::vector<std::uint8_t> iv_;
};

class AESEncrypt {
public:
  // The salt used when none is given. Its value never changes: data encrypted with it must stay readable.
  static constexpr std::array<std::uint8_t, 15> DefaultSalt = {0x5A, 0x65, 0x6C, 0x76, 0x61, 0x6E, 0x65, 0x2E,
                                                               0x53, 0x61, 0x6C, 0x74, 0x2E, 0x76, 0x31};

  AESEncrypt(std::string password, EBits encryptionBits);
  AESEncrypt(std::string password, EBits encryptionBits, std::vector<std::uint8_t> salt);

  const std::string& Password() const noexcept { return password_; }
  EBits EncryptionBits() const noexcept { return encryptionBits_; }
  const AESKey& AesKey() const noexcept { return aesKey_; }
  const std::vector<std::uint8_t>& Salt() const noexcept { return salt_; }

  // The padded cipher text; empty data raises ArgumentNullException "data".
  std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data) const;
  // The plain text; cipher text that does not decrypt (wrong key, length or padding) raises
  // System::CryptographicException.
  std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> data) const;

private:
  static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data, const std::vector<std::uint8_t>& key,
                                           const std::vector<std::uint8_t>& iv);
  static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> data, const std::vector<std::uint8_t>& key,
                                           const std::vector<std::uint8_t>& iv);

  std::string password_;
  EBits encryptionBits_;
  AESKey aesKey_;
  std::vector<std::uint8_t> salt_;
};

}  // namespace Zelvane
