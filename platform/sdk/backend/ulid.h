// ULIDs: 26 characters of Crockford base32, 48 bits of Unix milliseconds then 80 bits from the
// cryptographic random source (a ULID may serve as a login credential, so it must not be guessable).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Sdk {

class Ulid {
public:
  static std::string NewUlid();
  // The text form of the given time and random bits.
  static std::string Format(std::uint64_t unixMilliseconds, const std::array<std::uint8_t, 10>& randomness);
};

}  // namespace Sdk
