// Crypto, hashing and encoding helpers: known-answer tables (RFC 1321, FIPS 180, RFC 2202/4231, RFC 4648, and
// key-derivation and cipher values computed once with an independent tool), round trips and the argument errors.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <set>
#include <string>
#include <vector>

#include "framework/foundation/storage/aes_encrypt.h"
#include "framework/foundation/storage/byte_text.h"
#include "framework/foundation/storage/crypto_hashes.h"
#include "framework/foundation/storage/md5.h"
#include "platform/system/exceptions.h"

namespace {

using Zelvane::BytesAndStringExtensions::ToBytes;
using Zelvane::BytesAndStringExtensions::ToHexString;
using Bytes = std::vector<std::uint8_t>;

// Each char is converted to an unsigned byte, so "\xC3" becomes 0xC3 whether or not char is signed
// on the platform.
Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Runs fn and checks it raises an argument error of type E for the parameter, with the message when given.
template <class E, class Fn>
void ExpectArgumentError(Fn&& fn, const std::string& param, const std::string* message = nullptr) {
  // Just E and types derived from it are caught. Any other exception leaves the helper, and the
  // test framework then reports it as a failure of the test.
  try {
    fn();
    // Reached when fn returns normally. The failure is not fatal, so the checks after this call in
    // the same test still run.
    ADD_FAILURE() << "no error raised for " << param;
  } catch (const E& error) {
    EXPECT_EQ(error.ParamName(), param);
    // A null message means that the text does not matter to the caller; the parameter name is
    // compared either way.
    if (message != nullptr) {
      EXPECT_EQ(error.Message(), *message);
    }
  }
}

// Each row goes through both the text and the byte overload. The texts are plain ASCII, so their
// UTF-8 bytes equal the bytes from BytesOf and one digest serves for both.
TEST(Md5Test, Rfc1321SuiteInUpperCase) {
  const std::pair<const char*, const char*> suite[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const auto& [text, digest] : suite) {
    EXPECT_EQ(Zelvane::MD5::GetHashString(text), digest) << '"' << text << '"';
    EXPECT_EQ(Zelvane::MD5::GetHashString(BytesOf(text)), digest);
  }
}

// Every length around the one- and two-final-block boundaries (55, 56, 63, 64, ...) against OpenSSL's MD5.
TEST(Md5Test, FinalBlockBoundariesMatchAnIndependentDigest) {
  // MD5 adds one marker byte and an eight-byte length, then fills up to 64-byte blocks. 55 + 1 + 8
  // = 64 still fits in one block, while 56 needs a second. Going up to 200 crosses the same edge
  // again at 119/120 and 183/184.
  for (std::size_t length = 0; length <= 200; ++length) {
    Bytes input(length);
    // Since 7 is odd, the pattern repeats only after 256 bytes, so no value occurs twice within
    // one input: 3, 10, 17 and so on, wrapping to 6 at i = 37. A swapped or skipped byte therefore
    // changes the data being hashed.
    for (std::size_t i = 0; i < length; ++i) input[i] = static_cast<std::uint8_t>(i * 7 + 3);
    unsigned char expected[16];
    unsigned int size = 0;
    // This has to stop the test on failure, because expected is not initialised and would be
    // compared below with undefined content.
    ASSERT_EQ(EVP_Digest(input.data(), input.size(), expected, &size, EVP_md5(), nullptr), 1);
    EXPECT_EQ(Zelvane::MD5::GetHash(input), Bytes(expected, expected + 16)) << "length " << length;
  }
}

TEST(Md5Test, TextEncodingsAndMissingArguments) {
  // "é" is two bytes in UTF-8 and "E9 00" in UTF-16 little-endian.
  EXPECT_EQ(Zelvane::MD5::GetHash("\xC3\xA9"), Zelvane::MD5::GetHash(Bytes{0xC3, 0xA9}));
  // The encoding is passed by address, and it decides which bytes are hashed: the same character
  // gives C3 A9 by default but E9 00 here, hence another digest.
  EXPECT_EQ(Zelvane::MD5::GetHash("\xC3\xA9", &Zelvane::Encoding::Unicode()), Zelvane::MD5::GetHash(Bytes{0xE9, 0x00}));
  EXPECT_EQ(Zelvane::MD5::GetHashString("abc", &Zelvane::Encoding::ASCII()), "900150983CD24FB0D6963F7D28E17F72");

  const std::string nullInput = "Unable to calculate hash over null input data";
  // The typed variable makes the call below choose the C-string overload; a bare nullptr carries
  // no such type.
  const char* missing = nullptr;
  ExpectArgumentError<System::ArgumentNullException>([&] { Zelvane::MD5::GetHash(missing); }, "input", &nullInput);
  // An optional without a value counts as null input and must give the same parameter name and
  // message as a null pointer.
  ExpectArgumentError<System::ArgumentNullException>([&] { Zelvane::MD5::GetHashString(std::optional<std::string>()); },
                                                     "input", &nullInput);
  // The two messages differ in the overload they point to, GetHash or GetHashString, so each
  // method has to raise its own text and not pass on the other's.
  const std::string hashEncoding =
      "Unable to calculate hash over a string without a default encoding. Consider using the GetHash(string) "
      "overload to use UTF8 Encoding";
  const std::string stringEncoding =
      "Unable to calculate hash over a string without a default encoding. Consider using the GetHashString(string) "
      "overload to use UTF8 Encoding";
  // Leaving the encoding out means UTF-8, but passing null for it explicitly is an error and does
  // not fall back to that default.
  ExpectArgumentError<System::ArgumentNullException>([] { Zelvane::MD5::GetHash("abc", nullptr); }, "encoding",
                                                     &hashEncoding);
  ExpectArgumentError<System::ArgumentNullException>([] { Zelvane::MD5::GetHashString("abc", nullptr); }, "encoding",
                                                     &stringEncoding);
}

// The digests are upper-case hex, two characters per byte: 40 for A1, 64 for A256, 96 for A384 and
// 128 for A512.
TEST(ShaTest, Fips180VectorsAndEmptySource) {
  EXPECT_EQ(Zelvane::SHA::A1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(Zelvane::SHA::A256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(Zelvane::SHA::A384("abc"),
            "CB00753F45A35E8BB5A03D699AC65007272C32AB0EDED1631A8B605A43FF5BED8086072BA1E7CC2358BAECA134C825A7");
  EXPECT_EQ(Zelvane::SHA::A512("abc"),
            "DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23A3FEEBBD"
            "454D4423643CE80E2A9AC94FA54CA49F");
  const std::string empty;
  // The list compiles because the four functions share one signature. Giving one of them an
  // overload or another parameter would break the type deduction here.
  for (auto digest : {&Zelvane::SHA::A1, &Zelvane::SHA::A256, &Zelvane::SHA::A384, &Zelvane::SHA::A512}) {
    ExpectArgumentError<System::ArgumentNullException>([&] { digest(""); }, "source", &empty);
    ExpectArgumentError<System::ArgumentNullException>([&] { digest(nullptr); }, "source", &empty);
  }
}

TEST(HmacTest, Rfc2202And4231VectorsAndArgumentOrder) {
  // The text comes first and the key second, the reverse of the usual HMAC(key, message) notation.
  // Both are strings, so swapped arguments would compile and just give another digest.
  const char* data = "what do ya want for nothing?";
  EXPECT_EQ(Zelvane::HMACSHA::A1(data, "Jefe"), "EFFCDF6AE5EB2FA2D27416D5F184DF9C259A7C79");
  EXPECT_EQ(Zelvane::HMACSHA::A256(data, "Jefe"), "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843");
  EXPECT_EQ(Zelvane::HMACSHA::A384(data, "Jefe"),
            "AF45D2E376484031617F78D2B58A6B1B9C7EF464F5A01B47E42EC3736322445E8E2240CA5E69E2C78B3239ECFAB21649");
  EXPECT_EQ(Zelvane::HMACSHA::A512(data, "Jefe"),
            "164B7A7BFCF819E2E395FBE73B56E0A387BD64222E831FD610270CD7EA2505549758BF75C05A994A6D034F65F8F0E6FD"
            "CAEAB1A34D4A6B4B636E070A38BCE737");
  EXPECT_EQ(Zelvane::HMACMD5::Create(data, "Jefe"), "750C783E6AB0B503EAA86E310A5DB738");

  // The source is checked before the key.
  ExpectArgumentError<System::ArgumentNullException>([] { Zelvane::HMACSHA::A256("", ""); }, "source");
  // The source must be valid here, otherwise its own check would fire first and the key check
  // would not be reached.
  ExpectArgumentError<System::ArgumentNullException>([] { Zelvane::HMACSHA::A1("x", nullptr); }, "key");
  ExpectArgumentError<System::ArgumentNullException>([] { Zelvane::HMACMD5::Create("x", ""); }, "key");
}

TEST(MachineKeyTest, LengthsRangesAndRandomness) {
  // The length counts hex characters, not bytes. An odd length comes out one shorter, since a byte
  // takes two characters: 17 gives 8 bytes and so 16 characters.
  const struct {
    int length;
    std::size_t characters;
  } cases[] = {{16, 16}, {17, 16}, {48, 48}};
  for (const auto& c : cases) {
    const std::string key = Zelvane::MachineKey::DecryptionKey(c.length);
    EXPECT_EQ(key.size(), c.characters) << c.length;
    EXPECT_EQ(key.find_first_not_of("0123456789ABCDEF"), std::string::npos) << key;
  }
  // The same rounding applies to validation keys, 49 becoming 48, while 128 is the upper end of
  // their range and still accepted.
  EXPECT_EQ(Zelvane::MachineKey::ValidationKey(49).size(), 48u);
  EXPECT_EQ(Zelvane::MachineKey::ValidationKey(128).size(), 128u);
  // 64 hex characters stand for 256 bits, so two equal results by chance are out of the question;
  // equality would mean that the generator repeats itself.
  EXPECT_NE(Zelvane::MachineKey::ValidationKey(64), Zelvane::MachineKey::ValidationKey(64));

  // These lie just outside the accepted range of 16 to 48. 49 is refused although it would round
  // down to 48, so the check looks at the requested length, before rounding.
  for (int length : {15, 49}) {
    ExpectArgumentError<System::ArgumentOutOfRangeException>([&] { Zelvane::MachineKey::DecryptionKey(length); },
                                                             "length");
  }
  // Validation keys accept 48 to 128, and again 129 is refused although it would round down to a
  // permitted size.
  for (int length : {47, 129}) {
    ExpectArgumentError<System::ArgumentOutOfRangeException>([&] { Zelvane::MachineKey::ValidationKey(length); },
                                                             "length");
  }
}

TEST(AesEncryptTest, DefaultSaltNeverChanges) {
  // Data encrypted with the default salt must stay readable: this value is fixed for good.
  EXPECT_EQ(ToHexString(Zelvane::AESEncrypt::DefaultSalt), "5A656C76616E652E53616C742E7631");
  // Without a salt argument the constructor takes the default one, so both checks must give the
  // same 15 bytes.
  const Zelvane::AESEncrypt aes("secret", Zelvane::EBits::Bits256);
  EXPECT_EQ(ToHexString(aes.Salt()), "5A656C76616E652E53616C742E7631");
}

// Key and IV are the PBKDF2-HMAC-SHA1 stream (50 iterations) split at the key length; values from an independent tool.
TEST(AesEncryptTest, KeyDerivationAndCipherMatchReferenceValues) {
  const Zelvane::AESEncrypt aes256("secret", Zelvane::EBits::Bits256);
  EXPECT_EQ(aes256.Password(), "secret");
  EXPECT_EQ(aes256.EncryptionBits(), Zelvane::EBits::Bits256);
  // A 256-bit key takes the first 32 bytes of the derived stream, and the next 16 become the IV.
  EXPECT_EQ(ToHexString(aes256.AesKey().Key()), "7A7EE1E62BFAF673773DE32E5E5DCD0302B2278B361B3CE98628374D464B191A");
  EXPECT_EQ(ToHexString(aes256.AesKey().Iv()), "82651EE9A14CB0AD9C2B7CE803018257");
  // The text has 14 bytes, so two bytes of padding fill a single 16-byte block, shown as 32 hex
  // characters. Comparing with a fixed value works because key and IV follow from password and
  // salt alone.
  EXPECT_EQ(ToHexString(aes256.Encrypt(BytesOf("attack at dawn"))), "1D47CF7723A74E63741201439C69ABBE");

  const Zelvane::AESEncrypt aes128("secret", Zelvane::EBits::Bits128);
  EXPECT_EQ(ToHexString(aes128.AesKey().Key()), "7A4537FD6D630DB6279CC92294DD9DC5");
  // With a 16-byte key the IV starts at byte 16 of the same stream. That is why this value equals
  // the second half of the 256-bit key above.
  EXPECT_EQ(ToHexString(aes128.AesKey().Iv()), "2B35A9C77DD84B069AA5499F4398354D");
}

TEST(AesEncryptTest, RoundTripsForEveryKeySize) {
  Bytes large(5000);
  // The values wrap at 256 and the pattern repeats every 256 bytes, which is not the same 16 bytes
  // in each block.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 31);
  // The sizes cover the padding cases: 1 byte gives 16, exactly 16 bytes give 32 because a whole
  // block of padding is added, and 5000 bytes give 5008.
  const std::vector<Bytes> inputs = {Bytes{0x42}, BytesOf("exactly sixteen!"), large};
  for (Zelvane::EBits bits : {Zelvane::EBits::Bits128, Zelvane::EBits::Bits192, Zelvane::EBits::Bits256}) {
    const Zelvane::AESEncrypt aes("p@ss", bits, BytesOf("pepper-and-salt"));
    // The enum's numeric value is the key length in bytes, not bits: 16, 24 and 32. The cast
    // depends on that.
    EXPECT_EQ(aes.AesKey().Key().size(), static_cast<std::size_t>(bits));
    // The IV has the AES block size, which stays at 16 bytes for each key length.
    EXPECT_EQ(aes.AesKey().Iv().size(), 16u);
    // The same password and salt always derive the same key material.
    const Zelvane::AESEncrypt again("p@ss", bits, BytesOf("pepper-and-salt"));
    EXPECT_EQ(aes.AesKey().Key(), again.AesKey().Key());
    EXPECT_EQ(aes.AesKey().Iv(), again.AesKey().Iv());
    for (const Bytes& input : inputs) {
      const Bytes cipher = aes.Encrypt(input);
      EXPECT_EQ(cipher.size(), (input.size() / 16 + 1) * 16);  // PKCS #7 always pads
      EXPECT_EQ(aes.Decrypt(cipher), input);
    }
  }
}

TEST(AesEncryptTest, ErrorsOnBadInput) {
  const Zelvane::AESEncrypt aes("secret", Zelvane::EBits::Bits192);
  // Empty data is refused, although padding alone would be enough to form a block.
  ExpectArgumentError<System::ArgumentNullException>([&] { aes.Encrypt(Bytes{}); }, "data");
  // A wrong key, a cut-off cipher text and nothing at all do not decrypt: a cryptographic error, no garbage.
  const Bytes cipher = aes.Encrypt(BytesOf("some plain text that spans blocks"));
  // One capital letter is enough to derive a different key and IV. All inputs are fixed, so the
  // outcome is the same in each run.
  const Zelvane::AESEncrypt wrong("Secret", Zelvane::EBits::Bits192);
  EXPECT_THROW(wrong.Decrypt(cipher), System::CryptographicException);
  // Dropping one byte leaves 47, which is not a multiple of the 16-byte block.
  EXPECT_THROW(aes.Decrypt(Bytes(cipher.begin(), cipher.end() - 1)), System::CryptographicException);
  // Even a one-byte input encrypts to a full block, so an empty cipher text cannot come from
  // Encrypt.
  EXPECT_THROW(aes.Decrypt(Bytes{}), System::CryptographicException);
  // The cast is needed to pass a value outside the named sizes; 20 is none of 16, 24 or 32, and
  // the constructor itself refuses it.
  EXPECT_THROW(Zelvane::AESEncrypt("x", static_cast<Zelvane::EBits>(20)), System::ArgumentOutOfRangeException);
}

TEST(Base64Test, Rfc4648VectorsBothWays) {
  // Three bytes become four characters. The rows cover each remainder: one byte left over ends in
  // two padding signs, two bytes in one, and none in no padding.
  const std::pair<const char*, const char*> vectors[] = {
      {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [text, base64] : vectors) {
    // Despite the names no key is involved: this is plain encoding, and anyone can turn it back.
    EXPECT_EQ(Zelvane::Base64Extensions::Base64Encrypt(text), base64);
    EXPECT_EQ(Zelvane::Base64Extensions::Base64Decrypt(base64), text);
  }
  // UTF-8 by default; another encoding changes the bytes.
  EXPECT_EQ(Zelvane::Base64Extensions::Base64Encrypt("\xC3\xA9"), "w6k=");
  EXPECT_EQ(Zelvane::Base64Extensions::Base64Encrypt("\xC3\xA9", Zelvane::Encoding::Unicode()), "6QA=");
  // Decoding gives the bytes E9 00, which are read as UTF-16 little-endian and returned as UTF-8
  // text, C3 A9.
  EXPECT_EQ(Zelvane::Base64Extensions::Base64Decrypt("6QA=", Zelvane::Encoding::Unicode()), "\xC3\xA9");
}

TEST(Base64Test, EmptyAndMalformedInput) {
  ExpectArgumentError<System::ArgumentNullException>([] { Zelvane::Base64Extensions::Base64Encrypt(""); }, "input");
  ExpectArgumentError<System::ArgumentNullException>([] { Zelvane::Base64Extensions::Base64Decrypt(nullptr); },
                                                     "input");
  // In order: three and five characters where groups of four are needed, a sign outside the
  // alphabet, padding before data, padding with no data, and a single character left after a full
  // group.
  for (const char* bad : {"Zg=", "Zg===", "Z!==", "Zm=v", "====", "Zm9vY"}) {
    EXPECT_THROW(Zelvane::Base64Extensions::Base64Decrypt(bad), System::FormatException) << bad;
  }
  EXPECT_EQ(Zelvane::Base64Extensions::Base64Decrypt("Zm9v\r\nYmFy"), "foobar");  // line breaks are skipped
}

TEST(HexTextTest, ToHexStringAndToBytes) {
  EXPECT_EQ(ToHexString(Bytes{0x00, 0x0A, 0xBC, 0xFF}), "000ABCFF");
  EXPECT_EQ(ToHexString(Bytes{}), "");
  // An odd number of digits is read as if a zero stood in front: "abc" becomes 0A BC, not AB 0C,
  // and "7" becomes 07. Upper and lower case may be mixed.
  const struct {
    const char* hex;
    Bytes bytes;
  } cases[] = {
      {"abc", {0x0A, 0xBC}}, {"", {0x00}}, {"00ff", {0x00, 0xFF}}, {"DeadBeef", {0xDE, 0xAD, 0xBE, 0xEF}}, {"7", {0x07}},
  };
  for (const auto& c : cases) EXPECT_EQ(ToBytes(c.hex), c.bytes) << c.hex;
  EXPECT_THROW(ToBytes("0g"), System::FormatException);
  // Four characters are an even count, so it is the space that fails. Unlike the line breaks in
  // Base64 text, it is not skipped.
  EXPECT_THROW(ToBytes("12 4"), System::FormatException);
}

}  // namespace
