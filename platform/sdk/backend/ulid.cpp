// ULID text from the clock and OpenSSL's random source.
#include "platform/sdk/backend/ulid.h"

#include <openssl/rand.h>

#include "platform/system/datetime.h"
#include "platform/system/exceptions.h"

namespace Sdk {
namespace {
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
}  // namespace

std::string Ulid::Format(std::uint64_t unixMilliseconds, const std::array<std::uint8_t, 10>& randomness) {
  // 128 bits: 48 of time then 80 of randomness, written as 26 groups of 5 bits (the first group holds 3).
  std::uint8_t bytes[16];
  for (int i = 0; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(unixMilliseconds >> (8 * (5 - i)));
  for (int i = 0; i < 10; ++i) bytes[6 + i] = randomness[static_cast<std::size_t>(i)];
  std::string text(26, '0');
  for (int index = 0; index < 26; ++index) {
    // Bit offset of this character's lowest bit, counted from the end of the 130-bit padded value.
    int shift = 5 * (25 - index);
    unsigned value = 0;
    for (int bit = 0; bit < 5; ++bit) {
      int position = shift + bit;  // 0 = least significant bit of the 128-bit number
      if (position >= 128) continue;
      int byteIndex = 15 - position / 8;
      if ((bytes[byteIndex] >> (position % 8)) & 1u) value |= 1u << bit;
    }
    text[static_cast<std::size_t>(index)] = kAlphabet[value];
  }
  return text;
}

std::string Ulid::NewUlid() {
  std::array<std::uint8_t, 10> randomness{};
  if (RAND_bytes(randomness.data(), static_cast<int>(randomness.size())) != 1) {
    throw System::InvalidOperationException("The cryptographic random source failed.");
  }
  System::DateTime now = System::DateTime::UtcNow();
  std::int64_t ticks = now.Ticks() - System::DateTime::UnixEpoch().Ticks();
  return Format(static_cast<std::uint64_t>(ticks / 10000), randomness);
}

}  // namespace Sdk
