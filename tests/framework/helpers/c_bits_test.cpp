// Bit flags, the bit iterator, layer masks and the preference swap of Zelvane::C.
#include <gtest/gtest.h>

#include <vector>

#include "framework/helpers/c.h"

using Zelvane::C;

namespace {
// Pins down the bit helpers of C at different integer widths, the iterator over set bits, the
// layer mask test and the swap of two stored preferences. Indices takes its iterator by value and
// drains it into a list, so the caller's iterator does not move and the result can be compared
// with a literal list or with Range. The preference test works on an in-memory store, which it has
// to open before the first write and closes at the end.
std::vector<int> Indices(C::BitIterator iterator) {
  std::vector<int> out;
  while (iterator.MoveNext()) out.push_back(iterator.Current());
  return out;
}
// Both ends are included, so Range(0, 63) holds 64 indices.
std::vector<int> Range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}
// Offers only layer(), which is all that Contains needs from an object.
struct FakeObject {
  int layer() const { return layer_; }
  int layer_;
};
}  // namespace

TEST(CBits, SingleBitOperationsAcrossWidths) {
  std::uint8_t u8 = 0;
  C::SetBit1(u8, 8);  // outside the width: unchanged
  EXPECT_EQ(u8, 0);
  C::SetBit1(u8, 33);  // 33 mod 32 = 1
  EXPECT_EQ(u8, 2);
  C::ReverseBit(u8, 1);
  EXPECT_EQ(u8, 0);

  std::int8_t s8 = -1;
  EXPECT_TRUE(C::GetBit(s8, 20));  // sign-extended before testing
  // Clearing the sign bit of -1 leaves the seven lower bits, which is 127.
  C::SetBit0(s8, 7);
  EXPECT_EQ(s8, 127);

  std::int16_t s16 = 0;
  C::SetBit(s16, 15, true);
  EXPECT_EQ(s16, static_cast<std::int16_t>(-32768));
  C::SetBit(s16, 15, false);
  EXPECT_EQ(s16, 0);

  std::int32_t s32 = 0;
  // For 32-bit values the index is taken modulo 32, so -1 becomes 31 and 32 becomes 0.
  C::SetBit1(s32, -1);  // wraps like a shift count: bit 31
  EXPECT_EQ(s32, INT32_MIN);
  std::uint32_t u32 = 0;
  C::SetBit1(u32, 32);
  EXPECT_EQ(u32, 1u);

  std::int64_t s64 = 0;
  // Bit 40 would be lost if the shift were done in 32 bits.
  C::SetBit1(s64, 40);
  EXPECT_EQ(s64, std::int64_t{1} << 40);
  std::uint64_t u64 = 0;
  // 64-bit values wrap at 64 rather than 32: 67 becomes bit 3, which is the value 8.
  C::SetBit1(u64, 64 + 3);
  EXPECT_EQ(u64, 8u);
  EXPECT_TRUE(C::GetBit(u64, 3));
  EXPECT_FALSE(C::GetBit(u64, 4));

  EXPECT_TRUE(C::ContainBits(0b1110, 0b0110));
  // ContainBits wants all bits of the second argument, and 1010 lacks bit 2 of 0110; IntersectBits
  // is satisfied by a single shared bit.
  EXPECT_FALSE(C::ContainBits(0b1010, 0b0110));
  EXPECT_TRUE(C::IntersectBits(0b1010, 0b0010));
  EXPECT_FALSE(C::IntersectBits(0b1010, 0b0101));
  int value = 0b1111;
  C::RemoveBits(value, 0b0101);
  EXPECT_EQ(value, 0b1010);
}

TEST(CBits, BitIteratorSources) {
  EXPECT_TRUE(Indices(C::BitIterator(std::uint64_t{0})).empty());
  EXPECT_EQ(Indices(C::BitIterator(std::int32_t{-1})), Range(0, 63));  // sign-extended
  EXPECT_EQ(Indices(C::BitIterator(std::uint32_t{0x80000000u})), (std::vector<int>{31}));  // zero-extended
  EXPECT_EQ(Indices(C::BitIterator(std::uint64_t{0x8000000000000005ull})), (std::vector<int>{0, 2, 63}));
  EXPECT_EQ(Indices(C::BitIterator(std::int64_t{-1})), Range(0, 63));

  C::BitIterator iterator(std::int32_t{0b101});
  // Current is -1 until the first MoveNext.
  EXPECT_EQ(iterator.Current(), -1);
  C::BitIterator copy = iterator.GetEnumerator();
  EXPECT_EQ(Indices(copy), (std::vector<int>{0, 2}));
  EXPECT_EQ(iterator.Current(), -1);  // the copy advanced, not the original

  std::vector<int> viaFor;
  for (int index : C::IterateBitIndices(Engine::LayerMask{0b1001})) viaFor.push_back(index);
  EXPECT_EQ(viaFor, (std::vector<int>{0, 3}));
}

TEST(CBits, LayerMaskContains) {
  Engine::LayerMask mask{(1 << 3) | (1 << 5)};
  EXPECT_TRUE(C::Contains(mask, 3));
  EXPECT_FALSE(C::Contains(mask, 4));
  EXPECT_TRUE(C::Contains(mask, FakeObject{5}));
  Engine::LayerMask top{INT32_MIN};
  EXPECT_TRUE(C::Contains(top, 31));
  EXPECT_TRUE(C::Contains(top, 40));  // bit 31 stands for 32 to 63 too
  EXPECT_FALSE(C::Contains(top, 30));
}

TEST(CPreferences, SwapPreferencesByType) {
  Engine::PlayerPrefs::OpenInMemory();
  Engine::PlayerPrefs::SetInt("a", 1);
  C::SwapPreferences<int>("a", "b");
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("a", -1), 0);  // missing read as 0 and written
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("b", -1), 1);

  Engine::PlayerPrefs::SetString("s1", "x");
  Engine::PlayerPrefs::SetString("s2", "y");
  C::SwapPreferences<std::string>("s1", "s2");
  EXPECT_EQ(Engine::PlayerPrefs::GetString("s1"), "y");
  EXPECT_EQ(Engine::PlayerPrefs::GetString("s2"), "x");

  Engine::PlayerPrefs::SetFloat("f1", 1.5f);
  C::SwapPreferences<float>("f1", "f2");
  EXPECT_EQ(Engine::PlayerPrefs::GetFloat("f2", -1.0f), 1.5f);
  // The key f2 did not exist, yet f1 is still present after the swap rather than being deleted.
  EXPECT_TRUE(Engine::PlayerPrefs::HasKey("f1"));

  C::SwapPreferences<double>("a", "b");  // other types do nothing
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("b", -1), 1);
  Engine::PlayerPrefs::Close();
}
