// Storage: booleans only true for a stored 1, dates through the binary form as decimal text.
#include <gtest/gtest.h>

#include "framework/foundation/storage/storage.h"
#include "platform/prefs/player_prefs.h"
#include "platform/system/exceptions.h"
#include "platform/system/timespan.h"
#include "platform/system/timezone.h"

using System::DateTime;
using System::DateTimeKind;
using Zelvane::Storage;

namespace {

class StorageTest : public testing::Test {
protected:
  // Each test opens its own store and closes it again, so keys such as "when", used by several
  // tests, do not carry over.
  void SetUp() override { Engine::PlayerPrefs::OpenInMemory(); }
  void TearDown() override { Engine::PlayerPrefs::Close(); }
  // A fixed offset of seven hours keeps the local-time test independent of the machine's zone. As
  // a member it covers the whole test, including SetUp and TearDown.
  System::LocalTimeZoneScope zone{System::TimeZoneInfo::CreateFixed(System::TimeSpan::FromHours(7), "Test+7")};
};

TEST_F(StorageTest, BoolReadsTrueOnlyForStoredOne) {
  struct Case {
    int stored;
    bool defaultValue;
    bool expected;
  };
  // Where the default is the opposite of the expected result, the case shows that a stored value
  // wins over it. 2 and -1 read as false, unlike the usual C++ rule that nonzero is true.
  for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, false}, Case{2, false, false},
                        Case{-1, true, false}}) {
    Engine::PlayerPrefs::SetInt("flag", c.stored);
    EXPECT_EQ(Storage::GetBool("flag", c.defaultValue), c.expected) << "stored " << c.stored;
  }
  Storage::DeleteKey("flag");
  EXPECT_TRUE(Storage::GetBool("flag", true));
  EXPECT_FALSE(Storage::GetBool("flag", false));
  Storage::SetBool("flag", true);
  // The default 9 is neither 0 nor 1, so a key that was not written would show up.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("flag", 9), 1);
  Storage::SetBool("flag", false);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("flag", 9), 0);
}

TEST_F(StorageTest, LocalTimeRoundTripsAsNegativeText) {
  const DateTime local(2024, 3, 10, 14, 30, 15, DateTimeKind::Local);
  Storage::SetTime("when", local);
  const std::string text = Engine::PlayerPrefs::GetString("when", "");
  ASSERT_FALSE(text.empty());
  // The binary form keeps the kind in the top two bits of a 64-bit number. Local sets the highest
  // one, the sign bit, so the decimal text starts with a minus.
  EXPECT_EQ(text[0], '-');
  const DateTime back = Storage::GetTime("when", DateTime::UnixEpoch());
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  EXPECT_EQ(back.Ticks(), local.Ticks());
}

TEST_F(StorageTest, UtcTimeRoundTripsAsPositiveTextWithUtcBit) {
  const DateTime utc(2023, 12, 31, 23, 59, 59, DateTimeKind::Utc);
  Storage::SetTime("when", utc);
  const std::string text = Engine::PlayerPrefs::GetString("when", "");
  const long long value = std::stoll(text);
  EXPECT_GT(value, 0);
  // Bit 62 marks UTC and leaves the sign bit clear, so the number stays positive.
  EXPECT_NE(value & (1LL << 62), 0);
  const DateTime back = Storage::GetTime("when", DateTime::UnixEpoch());
  EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(back.Ticks(), utc.Ticks());
}

TEST_F(StorageTest, MissingOrEmptyTimeGivesDefaultAndBadTextRaises) {
  const DateTime fallback(2000, 1, 1, DateTimeKind::Utc);
  EXPECT_EQ(Storage::GetTime("absent", fallback).Ticks(), fallback.Ticks());
  Storage::SetString("when", "");
  EXPECT_EQ(Storage::GetTime("when", fallback).Ticks(), fallback.Ticks());
  // The leading digits are not enough: the whole text has to be a number.
  Storage::SetString("when", "12ab");
  EXPECT_THROW(Storage::GetTime("when", fallback), System::FormatException);
  // Twenty digits exceed the 64-bit maximum of 9223372036854775807. The text is a well-formed
  // number, so the error is an overflow and not a format error.
  Storage::SetString("when", "99999999999999999999");
  EXPECT_THROW(Storage::GetTime("when", fallback), System::OverflowException);
}

TEST_F(StorageTest, PlainValuesPassThroughUnchanged) {
  Storage::SetInt("i", -7);
  Storage::SetFloat("f", 2.5f);
  Storage::SetString("s", "text");
  EXPECT_EQ(Storage::GetInt("i", 0), -7);
  // 2.5 is exact in binary, so plain equality is enough.
  EXPECT_EQ(Storage::GetFloat("f", 0.0f), 2.5f);
  EXPECT_EQ(Storage::GetString("s", ""), "text");
  EXPECT_TRUE(Storage::HasKey("s"));
  Storage::DeleteAll();
  EXPECT_FALSE(Storage::HasKey("i"));
  // After DeleteAll the default 3 comes back and not the stored -7.
  EXPECT_EQ(Storage::GetInt("i", 3), 3);
}

}  // namespace
