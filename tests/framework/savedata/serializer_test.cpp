// The binary serializer: values come back as written, bytes read as another type are refused, and damaged
// input raises an error instead of reading past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "framework/foundation/storage/binary_serializer.h"
#include "platform/system/exceptions.h"

using Zelvane::BinarySerializer;
using Zelvane::SerializationException;

namespace {

// A user-defined type the serializer takes through kBinaryName, WriteBinary and ReadBinary. The
// two methods write no field names, so the order name, level, times is all that pairs a value with
// its field; change both together. The defaulted equality is what EXPECT_EQ compares with.
struct Score {
  static constexpr std::string_view kBinaryName = "Score";
  std::string name;
  int level = 0;
  std::vector<float> times;
  bool operator==(const Score&) const = default;
  void WriteBinary(Zelvane::BinaryWriter& writer) const {
    Zelvane::BinaryCodec<std::string>::Write(writer, name);
    Zelvane::BinaryCodec<int>::Write(writer, level);
    Zelvane::BinaryCodec<std::vector<float>>::Write(writer, times);
  }
  static Score ReadBinary(Zelvane::BinaryReader& reader) {
    Score score;
    score.name = Zelvane::BinaryCodec<std::string>::Read(reader);
    score.level = Zelvane::BinaryCodec<int>::Read(reader);
    score.times = Zelvane::BinaryCodec<std::vector<float>>::Read(reader);
    return score;
  }
};

template <class T>
T RoundTrip(const T& value) {
  // Deserialize returns an optional, and value() throws when it is empty, so a lost object fails
  // the test instead of passing as a default.
  return BinarySerializer::Deserialize<T>(BinarySerializer::Serialize(value)).value();
}

TEST(BinarySerializerTest, ValuesComeBackAsWritten) {
  EXPECT_EQ(RoundTrip(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
  EXPECT_EQ(RoundTrip(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(RoundTrip<std::uint8_t>(255), 255);
  EXPECT_TRUE(RoundTrip(true));
  EXPECT_EQ(RoundTrip(-0.1f), -0.1f);
  EXPECT_EQ(RoundTrip(1e300), 1e300);
  // The explicit length 3 keeps the zero byte and the b; built from the literal alone, the string
  // would end after the a.
  EXPECT_EQ(RoundTrip(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(RoundTrip(std::string()), "");
  const std::map<std::string, std::vector<int>> nested{{"a", {1, 2}}, {"", {}}};
  EXPECT_EQ(RoundTrip(nested), nested);
  const Score score{"player", 7, {1.5f, 2.25f}};
  EXPECT_EQ(RoundTrip(score), score);
}

TEST(BinarySerializerTest, EmptyInputHoldsNoObject) {
  // No bytes at all means no object, which is not an error; from one byte on, incomplete input
  // throws.
  EXPECT_FALSE(BinarySerializer::Deserialize<int>({}).has_value());
}

TEST(BinarySerializerTest, BytesOfAnotherTypeAreRefused) {
  const auto bytes = BinarySerializer::Serialize(5);
  // float and unsigned are commonly as wide as int, so the length of the bytes cannot give the
  // mismatch away; the encoding has to carry the type.
  EXPECT_THROW(BinarySerializer::Deserialize<float>(bytes), System::InvalidCastException);
  EXPECT_THROW(BinarySerializer::Deserialize<std::int64_t>(bytes), System::InvalidCastException);
  EXPECT_THROW(BinarySerializer::Deserialize<std::string>(bytes), System::InvalidCastException);
  EXPECT_THROW(BinarySerializer::Deserialize<unsigned>(bytes), System::InvalidCastException);
}

TEST(BinarySerializerTest, DamagedInputRaisesTheSerializationError) {
  const auto good = BinarySerializer::Serialize(std::vector<std::string>{"alpha", "beta"});
  // Every truncation of a good encoding is rejected.
  for (std::size_t size = 1; size < good.size(); ++size) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_ANY_THROW(BinarySerializer::Deserialize<std::vector<std::string>>(cut)) << "size " << size;
  }
  auto trailing = good;
  trailing.push_back(0);
  EXPECT_THROW(BinarySerializer::Deserialize<std::vector<std::string>>(trailing), SerializationException);

  const std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
  EXPECT_THROW(BinarySerializer::Deserialize<int>(text), SerializationException);
}

TEST(BinarySerializerTest, HugeCountsAreRejectedBeforeAnyAllocation) {
  // A list header claiming four billion elements with no bytes behind it.
  auto bytes = BinarySerializer::Serialize(std::vector<int>{});
  // An empty list encodes with its four-byte count at the very end, so the bytes at size - 4 to
  // size - 1 turn a count of 0 into 0xFFFFFFFF, which is 4294967295.
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = 0xFF;
  EXPECT_THROW(BinarySerializer::Deserialize<std::vector<int>>(bytes), SerializationException);

  auto text = BinarySerializer::Serialize(std::string("x"));
  // Here one content byte, the x, follows the length, so the four length bytes sit at size - 5 to
  // size - 2 and the x stays as it was.
  for (int i = 0; i < 4; ++i) text[text.size() - 5 + static_cast<std::size_t>(i)] = 0xFF;
  EXPECT_THROW(BinarySerializer::Deserialize<std::string>(text), SerializationException);
}

TEST(BinarySerializerTest, ABooleanOtherThanZeroOrOneAndADuplicateKeyAreDamage) {
  auto flag = BinarySerializer::Serialize(true);
  flag.back() = 2;
  EXPECT_THROW(BinarySerializer::Deserialize<bool>(flag), SerializationException);

  // Two entries with the same key: encode two distinct keys, then make the second equal to the first.
  auto map = BinarySerializer::Serialize(std::map<std::string, int>{{"a", 1}, {"b", 2}});
  // Searching from the back finds the key b and not a b that may occur earlier in the encoding.
  // The map writes its keys in sorted order, so this is the second entry.
  auto at = std::find(map.rbegin(), map.rend(), static_cast<std::uint8_t>('b'));
  ASSERT_NE(at, map.rend());
  *at = 'a';
  // The inner parentheses keep the comma in the map type from splitting the macro's arguments.
  EXPECT_THROW((BinarySerializer::Deserialize<std::map<std::string, int>>(map)), SerializationException);
}

}  // namespace
