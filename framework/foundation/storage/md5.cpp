// MD5 as RFC 1321 gives it: whole 64-byte blocks in order, then the padded final block(s) with the bit length.
#include "framework/foundation/storage/md5.h"

#include <array>
#include <cstring>

#include "framework/foundation/storage/byte_text.h"
#include "platform/system/exceptions.h"

namespace Zelvane {
namespace {

constexpr const char* kNullInputMessage = "Unable to calculate hash over null input data";

// Sixteen little-endian words from the 64 bytes at ibStart.
std::array<std::uint32_t, 16> Converter(const std::uint8_t* input, std::size_t ibStart) {
  // An empty span may carry a null pointer, but it never gets here: GetHash then skips its block
  // loop, and the final block passes its own array.
  if (input == nullptr) throw System::ArgumentNullException("input", "Unable convert null array to array of uInts");
  std::array<std::uint32_t, 16> words{};
  for (std::size_t i = 0; i < 16; ++i) {
    const std::uint8_t* p = input + ibStart + i * 4;
    // Assembling by shifts gives the same word on any host byte order and needs no alignment:
    // bytes 01 02 03 04 give 0x04030201. The casts keep the shift by 24 out of a signed int's sign
    // bit.
    words[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  }
  return words;
}

// Despite its name this rotates left: Lsr(0x80000001, 4) is 0x00000018. s must stay within 1 to
// 31, as a shift by 32 is undefined; the tables below use 4 to 23.
constexpr std::uint32_t Lsr(std::uint32_t i, int s) { return (i << s) | (i >> (32 - s)); }

// The four rounds: a = b + ((a + f(b, c, d) + x[k] + t) <<< s).
constexpr std::uint32_t R1(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x, int s,
                           std::uint32_t t) {
  // Bitwise choice: where b has a 1 the bit comes from c, elsewhere from d. The sums rely on
  // unsigned wrap-around modulo 2^32.
  return b + Lsr(a + ((b & c) | (~b & d)) + x + t, s);
}
constexpr std::uint32_t R2(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x, int s,
                           std::uint32_t t) {
  // The same kind of choice steered by d: b's bit where d has a 1, c's bit elsewhere.
  return b + Lsr(a + ((b & d) | (c & ~d)) + x + t, s);
}
constexpr std::uint32_t R3(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x, int s,
                           std::uint32_t t) {
  return b + Lsr(a + (b ^ c ^ d) + x + t, s);
}
constexpr std::uint32_t R4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x, int s,
                           std::uint32_t t) {
  return b + Lsr(a + (c ^ (b | ~d)) + x + t, s);
}

// The sine-derived constants T[1..64] of RFC 1321.
constexpr std::array<std::uint32_t, 64> kT = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Processes one 64-byte block at ibStart into the state.
void GetHashBlock(const std::uint8_t* input, ABCDStruct& abcd, std::size_t ibStart) {
  const std::array<std::uint32_t, 16> x = Converter(input, ibStart);
  // Works on copies, because the state from before this block is added back at the end.
  std::uint32_t a = abcd.a, b = abcd.b, c = abcd.c, d = abcd.d;

  // Rotation amounts of the four rounds; each row repeats every four steps, through i % 4.
  static constexpr int s1[4] = {7, 12, 17, 22};
  static constexpr int s2[4] = {5, 9, 14, 20};
  static constexpr int s3[4] = {4, 11, 16, 23};
  static constexpr int s4[4] = {6, 10, 15, 21};
  // Each step updates one word and rotates the roles (a, b, c, d) -> (d, a, b, c).
  for (int i = 0; i < 16; ++i) {
    // The new word is computed from all four old ones before any role moves.
    const std::uint32_t next = R1(a, b, c, d, x[i], s1[i % 4], kT[i]);
    // The order matters: each variable is read before it is overwritten, so no temporary beyond
    // next is needed.
    a = d; d = c; c = b; b = next;
  }
  for (int i = 0; i < 16; ++i) {
    // The word index runs 1, 6, 11, 0, 5 and so on; as 5 and 16 share no factor, the round reads
    // each word exactly once.
    const std::uint32_t next = R2(a, b, c, d, x[(1 + 5 * i) % 16], s2[i % 4], kT[16 + i]);
    a = d; d = c; c = b; b = next;
  }
  for (int i = 0; i < 16; ++i) {
    // Here the index runs 5, 8, 11, 14, 1 and so on, again covering all 16 words.
    const std::uint32_t next = R3(a, b, c, d, x[(5 + 3 * i) % 16], s3[i % 4], kT[32 + i]);
    a = d; d = c; c = b; b = next;
  }
  for (int i = 0; i < 16; ++i) {
    // Here the index runs 0, 7, 14, 5, 12 and so on, also without repeats.
    const std::uint32_t next = R4(a, b, c, d, x[(7 * i) % 16], s4[i % 4], kT[48 + i]);
    a = d; d = c; c = b; b = next;
  }
  // Adding to the incoming state chains the blocks: abcd is a reference, so the next call
  // continues from this result.
  abcd.a += a;
  abcd.b += b;
  abcd.c += c;
  abcd.d += d;
}

void PutLittleEndian(std::uint32_t word, std::uint8_t* out) {
  // The cast keeps only the low eight bits of each shift, so 0x67452301 is stored as 01 23 45 67.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// Pads the last cbSize bytes at ibStart, appends the message length in bits and gives the digest.
std::vector<std::uint8_t> GetHashFinalBlock(const std::uint8_t* input, std::size_t ibStart, std::size_t cbSize,
                                            ABCDStruct abcd, std::uint64_t len) {
  std::array<std::uint8_t, 64> block{};
  // cbSize must be below 64, or the marker byte would land outside the block. The test avoids
  // handing memcpy a null pointer for empty input.
  if (cbSize > 0) std::memcpy(block.data(), input + ibStart, cbSize);
  block[cbSize] = 0x80;
  // The length needs the last eight bytes. With 55 bytes the marker sits at index 55 and all fits;
  // with 56 it would sit where the length goes, so this block is processed first and a zeroed one
  // follows.
  if (cbSize > 55) {
    GetHashBlock(block.data(), abcd, 0);
    block.fill(0);
  }
  // Uses the length of the whole message, not of this tail: 3 bytes give 24, stored as 0x18 at
  // index 56 with zeros after it.
  const std::uint64_t bits = len * 8;
  for (int i = 0; i < 8; ++i) block[56 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  GetHashBlock(block.data(), abcd, 0);

  std::vector<std::uint8_t> digest(16);
  PutLittleEndian(abcd.a, &digest[0]);
  PutLittleEndian(abcd.b, &digest[4]);
  PutLittleEndian(abcd.c, &digest[8]);
  PutLittleEndian(abcd.d, &digest[12]);
  return digest;
}

std::vector<std::uint8_t> TextBytes(const TextInput& input, const Encoding& encoding) {
  // The overloads without an encoding parameter depend on this check; the others have already
  // tested the input.
  if (input.IsMissing()) throw System::ArgumentNullException("input", kNullInputMessage);
  return encoding.GetBytes(input.View());
}

}  // namespace

namespace MD5 {

std::vector<std::uint8_t> GetHash(std::span<const std::uint8_t> input) {
  ABCDStruct abcd{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::size_t start = 0;
  // Consumes whole blocks only: 130 bytes are processed at 0 and 64, which leaves start at 128 and
  // a tail of 2.
  while (start + 64 <= input.size()) {
    GetHashBlock(input.data(), abcd, start);
    start += 64;
  }
  // Runs even with no tail: a 128-byte input still gets a closing block of marker, zeros and
  // length.
  return GetHashFinalBlock(input.data(), start, input.size() - start, abcd, input.size());
}

std::vector<std::uint8_t> GetHash(TextInput input, const Encoding* encoding) {
  // Tested before the encoding, so when both are missing the error names the input.
  if (input.IsMissing()) throw System::ArgumentNullException("input", kNullInputMessage);
  if (encoding == nullptr) {
    throw System::ArgumentNullException(
        "encoding",
        "Unable to calculate hash over a string without a default encoding. Consider using the GetHash(string) "
        "overload to use UTF8 Encoding");
  }
  // The encoded bytes go through the span overload, so a text and its encoded bytes have the same
  // digest.
  return GetHash(TextBytes(input, *encoding));
}

std::vector<std::uint8_t> GetHash(TextInput input) { return GetHash(TextBytes(input, Encoding::UTF8())); }

std::string GetHashString(std::span<const std::uint8_t> input) {
  return BytesAndStringExtensions::ToHexString(GetHash(input));
}

std::string GetHashString(TextInput input, const Encoding* encoding) {
  if (input.IsMissing()) throw System::ArgumentNullException("input", kNullInputMessage);
  // Checked here instead of being left to GetHash, so that the message points to the GetHashString
  // overload.
  if (encoding == nullptr) {
    throw System::ArgumentNullException(
        "encoding",
        "Unable to calculate hash over a string without a default encoding. Consider using the GetHashString(string) "
        "overload to use UTF8 Encoding");
  }
  return GetHashString(TextBytes(input, *encoding));
}

std::string GetHashString(TextInput input) { return GetHashString(TextBytes(input, Encoding::UTF8())); }

}  // namespace MD5
}  // namespace Zelvane
