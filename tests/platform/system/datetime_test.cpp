// DateTime, TimeSpan, the local zone and the clock: binary form, local conversion, text forms and parsing.
#include "platform/system/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/system/clock.h"
#include "platform/system/culture.h"
#include "platform/system/exceptions.h"
#include "platform/system/timezone.h"

namespace {

using System::CultureInfo;
using System::DateTime;
using System::DateTimeKind;
using System::TimeSpan;
using System::TimeZoneInfo;

// Compares dates, times and spans with fixed values: the 64-bit binary form, conversion between
// UTC and local time, calendar arithmetic, formatting and parsing. Zone, clock and culture are
// shared state that these results depend on, so tests set them through scope objects that must
// stay alive while the values are computed. DstZone supplies a zone with summer time, where local
// times can be missing or repeated; other tests use a fixed offset where the zone matters.
constexpr uint64_t kLocalBit = 0x8000'0000'0000'0000ull;
// 2^62, one past the largest number that fits below the two kind bits. Negative UTC ticks are
// stored as this value minus their distance from zero.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000;

// Runs with the process zone set from a POSIX TZ rule (central European rules: +1, +2 in summer), restored after.
class DstZone : public ::testing::Test {
protected:
  void SetUp() override {
    // Copied into a string, because the pointer from getenv may not survive the setenv below. If
    // TZ was not set, saved_ stays empty and TearDown removes the variable again.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    // POSIX counts offsets westward, so CET-1 means UTC+1. Summer time runs from the last Sunday
    // of March at 02:00 to the last Sunday of October at 03:00.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // Must come after setenv, so that the system zone is taken under the new rule.
    scope_.emplace(TimeZoneInfo::System());
  }
  void TearDown() override {
    // The scope ends before TZ changes back, so the test zone is not in force under another rule.
    scope_.reset();
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    // Makes the C library read the restored variable again.
    tzset();
  }
  std::optional<std::string> saved_;
  std::optional<System::LocalTimeZoneScope> scope_;
};

int64_t Utc(int y, int mo, int d, int h, int mi) { return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Utc).Ticks(); }

TEST(DateTimeBinary, UtcAndUnspecifiedKeepKindBitsAndTicks) {
  DateTime utc(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  // The top two bits hold the kind and the rest the ticks: 4611686018427387904 +
  // 630822816000000000 gives this number.
  EXPECT_EQ(utc.ToBinary(), 5242508834427387904);  // 0x4000... | 630822816000000000
  DateTime unspecified(630822816000000000);
  // Unspecified has both kind bits at zero, so the binary form is just the ticks.
  EXPECT_EQ(unspecified.ToBinary(), 630822816000000000);
  for (DateTime value : {utc, unspecified, DateTime::MinValue(), DateTime::MaxValue()}) {
    DateTime back = DateTime::FromBinary(value.ToBinary());
    EXPECT_EQ(back.Ticks(), value.Ticks());
    EXPECT_EQ(back.Kind(), value.Kind());
  }
}

TEST(DateTimeBinary, LocalStoresUtcTicksAndWrapsAtTheEnds) {
  struct Case {
    int offsetHours;
    int64_t localTicks;
    uint64_t binary;
  } cases[] = {
      {2, DateTime(2024, 3, 15, 12, 0, 0).Ticks(),
       static_cast<uint64_t>(DateTime(2024, 3, 15, 10, 0, 0).Ticks()) | kLocalBit},
      // East of UTC the first hours of year 1 are before UTC tick 0: stored wrapped below the ceiling.
      {2, 0, static_cast<uint64_t>(kTicksCeiling - 2 * TimeSpan::TicksPerHour) | kLocalBit},
      // West of UTC the last hours of year 9999 are stored past MaxTicks.
      {-5, DateTime::MaxTicks, static_cast<uint64_t>(DateTime::MaxTicks + 5 * TimeSpan::TicksPerHour) | kLocalBit},
  };
  for (const Case& c : cases) {
    // Set before both conversions, since writing subtracts the local offset and reading adds it
    // back. With +2 hours, 12:00 local is stored as 10:00.
    System::LocalTimeZoneScope zone(TimeZoneInfo::CreateFixed(TimeSpan(c.offsetHours, 0, 0)));
    DateTime local(c.localTicks, DateTimeKind::Local);
    EXPECT_EQ(static_cast<uint64_t>(local.ToBinary()), c.binary) << c.offsetHours << " " << c.localTicks;
    // Reads the expected constant, not the value just written, so an error made the same way in
    // both directions cannot hide.
    DateTime back = DateTime::FromBinary(static_cast<int64_t>(c.binary));
    EXPECT_EQ(back.Ticks(), c.localTicks);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  }
}

TEST(DateTimeBinary, InvalidValuesRaiseArgumentException) {
  // With a zero offset, local and UTC ticks are equal, so the limits below need no shift.
  System::LocalTimeZoneScope zone(TimeZoneInfo::CreateFixed(TimeSpan::Zero()));
  // The last entry lies ten days past the end, more than a zone offset can explain. Five hours
  // past it, as in the test above, is still accepted.
  const int64_t cases[] = {
      DateTime::MaxTicks + 1,                                             // unspecified, ticks too large
      static_cast<int64_t>(0x4000'0000'0000'0000ull | (DateTime::MaxTicks + 1)),  // UTC, ticks too large
      static_cast<int64_t>(0x3FFF'FFFF'FFFF'FFFFull),
      static_cast<int64_t>(kLocalBit | (DateTime::MaxTicks + 10 * TimeSpan::TicksPerDay)),  // local beyond the end
  };
  for (int64_t data : cases) {
    try {
      DateTime::FromBinary(data);
      // Reached only when nothing was thrown. The loop goes on, so each bad value is reported on
      // its own.
      ADD_FAILURE() << "accepted " << data;
    } catch (const System::ArgumentException& e) {
      EXPECT_EQ(e.ParamName(), "dateData");
    }
  }
}

TEST_F(DstZone, OffsetsFollowDaylightSaving) {
  auto zone = TimeZoneInfo::Local();
  // Starts as true so that the first call has to write false for the check to pass.
  bool dst = true;
  EXPECT_EQ(zone->GetUtcOffsetFromUtc(Utc(2024, 1, 15, 12, 0), &dst), TimeSpan(1, 0, 0));
  EXPECT_FALSE(dst);
  EXPECT_EQ(zone->GetUtcOffsetFromUtc(Utc(2024, 7, 15, 12, 0), &dst), TimeSpan(2, 0, 0));
  EXPECT_TRUE(dst);
  // 2024-03-31 02:30 never happens; 2024-10-27 02:30 happens twice.
  auto gap = zone->GetUtcOffsetForLocal(DateTime(2024, 3, 31, 2, 30, 0).Ticks());
  // Clocks jump from 02:00 to 03:00 that night, so no offset belongs to 02:30.
  EXPECT_TRUE(gap.isInvalid);
  auto repeated = zone->GetUtcOffsetForLocal(DateTime(2024, 10, 27, 2, 30, 0).Ticks());
  EXPECT_TRUE(repeated.isAmbiguous);
  // For a repeated time the plain offset is the winter one, and the summer one comes separately.
  EXPECT_EQ(repeated.offset, TimeSpan(1, 0, 0));
  EXPECT_EQ(repeated.daylightOffset, TimeSpan(2, 0, 0));
}

TEST_F(DstZone, RepeatedHourRoundTripsThroughLocalAndBinary) {
  // Both UTC instants show 02:30 local; each must find its own instant again.
  for (int64_t utcTicks : {Utc(2024, 10, 27, 0, 30), Utc(2024, 10, 27, 1, 30)}) {
    DateTime local = DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(local.Hour(), 2);
    EXPECT_EQ(local.Minute(), 30);
    // The two local values have the same ticks, so each has to carry which of the two hours it
    // means. Without that, one of them would come back an hour off.
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utcTicks);
    // The binary form stores UTC ticks, which is how the difference survives being written and
    // read.
    EXPECT_EQ(static_cast<uint64_t>(local.ToBinary()), static_cast<uint64_t>(utcTicks) | kLocalBit);
    DateTime back = DateTime::FromBinary(local.ToBinary());
    EXPECT_EQ(back.Ticks(), local.Ticks());
    EXPECT_EQ(back.ToUniversalTime().Ticks(), utcTicks);
  }
}

TEST_F(DstZone, NowIsTheManualUtcClockInLocalTime) {
  System::ManualClockScope clock(DateTime(2024, 7, 1, 22, 30, 0, DateTimeKind::Utc));
  DateTime now = DateTime::Now();
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  // 22:30 UTC plus two summer hours is 00:30 on the next day. Equality ignores the kind, which is
  // why it is checked separately above.
  EXPECT_EQ(now, DateTime(2024, 7, 2, 0, 30, 0));
  // Today follows the local date, already 2 July, while the UTC date is still 1 July.
  EXPECT_EQ(DateTime::Today(), DateTime(2024, 7, 2));
  System::Clock::Advance(TimeSpan::FromHours(1));
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 7, 1, 23, 30, 0));
  // Unspecified converts as if it were UTC.
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0).ToLocalTime(), DateTime(2024, 1, 1, 1, 0, 0));
}

TEST(DateTimeFields, CalendarArithmeticAndComparison) {
  DateTime t(2024, 3, 5, 14, 7, 9, 45);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 3);
  EXPECT_EQ(t.Day(), 5);
  EXPECT_EQ(t.Hour(), 14);
  EXPECT_EQ(t.Minute(), 7);
  EXPECT_EQ(t.Second(), 9);
  EXPECT_EQ(t.Millisecond(), 45);
  EXPECT_EQ(t.DayOfWeek(), System::DayOfWeek::Tuesday);
  // 31 days of January, 29 of February in a leap year and 5 of March make 65.
  EXPECT_EQ(t.DayOfYear(), 65);
  EXPECT_EQ(t.Date(), DateTime(2024, 3, 5));
  // A day that the target month lacks becomes that month's last day: 31 January goes to 29
  // February, and 29 February 2024 plus a year to 28 February 2025.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 1, 1).AddMonths(-1), DateTime(2023, 12, 1));
  EXPECT_EQ(DateTime(9999, 12, 31).Year(), 9999);
  EXPECT_EQ(DateTime::UnixEpoch(), DateTime(1970, 1, 1));
  // 30 hours apart, which is 1.25 days.
  TimeSpan diff = DateTime(2024, 3, 2, 6, 0, 0) - DateTime(2024, 3, 1);
  EXPECT_DOUBLE_EQ(diff.TotalDays(), 1.25);
  // Order and equality ignore the kind.
  EXPECT_EQ(DateTime(1000, DateTimeKind::Utc), DateTime(1000, DateTimeKind::Local));
  EXPECT_LT(DateTime(999, DateTimeKind::Local), DateTime(1000, DateTimeKind::Utc));
  // Arithmetic keeps the kind, although comparison ignores it.
  EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc).AddHours(1.5).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeFields, OutOfRangeValuesThrow) {
  EXPECT_THROW(DateTime(2023, 2, 29), System::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 13, 1), System::ArgumentOutOfRangeException);
  // Hour 24 is refused and does not roll over to the next day.
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), System::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(-1), System::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), System::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MinValue().AddDays(-1), System::ArgumentOutOfRangeException);
}

TEST(DateTimeText, CustomAndStandardFormats) {
  const CultureInfo& inv = CultureInfo::InvariantCulture();
  // Chosen to tell specifiers apart: one-digit month, day and minute show zero padding, hour 14
  // separates H from h, and 45 ms shows that f keeps trailing zeros while F drops them.
  DateTime t(2024, 3, 5, 14, 7, 9, 45);
  struct Case {
    // A single letter names a standard format, so "d" gives the whole short date. The percent sign
    // in "%d" makes it a custom format, the bare day number.
    const char* format;
    const char* text;
  } cases[] = {
      {"MM/dd/yyyy HH:mm:ss", "03/05/2024 14:07:09"},
      {"ddMMyyyy", "05032024"},
      {"HHmmss", "140709"},
      {"yyyy-MM-dd", "2024-03-05"},
      {"dd/MM/yyyy", "05/03/2024"},
      {"HH:mm", "14:07"},
      {"hh:mm tt", "02:07 PM"},
      {"d M yy h H m s t", "5 3 24 2 14 7 9 P"},
      {"ddd dddd MMM MMMM", "Tue Tuesday Mar March"},
      {"fff FFFF ffffff", "045 045 045000"},
      {"HH:mm:ss.FFF", "14:07:09.045"},
      {"'at' HH\\h \"o'clock\"", "at 14h o'clock"},
      {"%d", "5"},
      {"s", "2024-03-05T14:07:09"},
      {"u", "2024-03-05 14:07:09Z"},
      {"o", "2024-03-05T14:07:09.0450000"},
      {"G", "03/05/2024 14:07:09"},
      {"d", "03/05/2024"},
  };
  for (const Case& c : cases) EXPECT_EQ(t.ToString(c.format, inv), c.text) << c.format;
  // The "o" form ends in Z for UTC and has no suffix for the unspecified value in the table.
  EXPECT_EQ(DateTime(2024, 3, 5, 0, 0, 0, DateTimeKind::Utc).ToString("o", inv), "2024-03-05T00:00:00.0000000Z");
  EXPECT_EQ(DateTime(2024, 3, 5, 14, 7, 9).ToString("HH:mm:ss.FFF", inv), "14:07:09");  // empty F drops the '.'
  EXPECT_THROW(t.ToString("Q", inv), System::FormatException);
}

TEST(DateTimeText, CultureDecidesSeparatorsAndGeneralForm) {
  DateTime t(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(t.ToString("G", CultureInfo::EnglishUnitedStates()), "3/5/2024 2:07:09 PM");
  // A slash in a format stands for the culture's date separator and is not copied literally; here
  // it becomes a dot.
  EXPECT_EQ(t.ToString("dd/MM/yyyy", CultureInfo::CommaDecimal()), "05.03.2024");
  EXPECT_EQ(t.ToString(), "3/5/2024 2:07:09 PM");  // current culture starts as en-US
  // Changes the culture used by calls that name none, until the end of the test.
  System::CurrentCultureScope scope(CultureInfo::CommaDecimal());
  EXPECT_EQ(t.ToString(), "05.03.2024 14:07:09");
  EXPECT_EQ(t.ToString("s"), "2024-03-05T14:07:09");  // the sortable form never changes
}

TEST(DateTimeText, ParseExactIsStrict) {
  const CultureInfo& inv = CultureInfo::InvariantCulture();
  // Fixes "today" for the rows that have only a time, which take their date from the clock. The
  // zero offset below keeps the local date equal to the UTC one.
  System::ManualClockScope clock(DateTime(2030, 6, 1, 12, 0, 0, DateTimeKind::Utc));
  System::LocalTimeZoneScope zone(TimeZoneInfo::CreateFixed(TimeSpan::Zero()));
  struct Case {
    const char* text;
    const char* format;
    // Empty means that the text must be refused.
    std::optional<DateTime> expected;
  } cases[] = {
      {"05032024", "ddMMyyyy", DateTime(2024, 3, 5)},
      {"29022024", "ddMMyyyy", DateTime(2024, 2, 29)},
      {"29022023", "ddMMyyyy", std::nullopt},  // not a leap year
      {"31042024", "ddMMyyyy", std::nullopt},
      {"00012024", "ddMMyyyy", std::nullopt},
      {" 05032024", "ddMMyyyy", std::nullopt},
      {"05032024 ", "ddMMyyyy", std::nullopt},
      {"5032024", "ddMMyyyy", std::nullopt},
      {"050320241", "ddMMyyyy", std::nullopt},
      {"0503202a", "ddMMyyyy", std::nullopt},
      {"", "ddMMyyyy", std::nullopt},
      {"140709", "HHmmss", DateTime(2030, 6, 1, 14, 7, 9)},  // no date part: today
      {"240000", "HHmmss", std::nullopt},
      {"02:07 PM", "hh:mm tt", DateTime(2030, 6, 1, 14, 7, 0)},
      {"12:00 AM", "hh:mm tt", DateTime(2030, 6, 1, 0, 0, 0)},
      {"2024-03-05", "yyyy-MM-dd", DateTime(2024, 3, 5)},
      {"05/03/2024", "dd/MM/yyyy", DateTime(2024, 3, 5)},
      {"Tue 05 Mar 2024", "ddd dd MMM yyyy", DateTime(2024, 3, 5)},
      {"Wed 05 Mar 2024", "ddd dd MMM yyyy", std::nullopt},  // wrong weekday
      {"3/5/2024", "M/d/yyyy", DateTime(2024, 3, 5)},
  };
  for (const Case& c : cases) {
    DateTime result(1);
    bool ok = DateTime::TryParseExact(c.text, c.format, inv, result);
    EXPECT_EQ(ok, c.expected.has_value()) << c.text << " / " << c.format;
    // The value is compared only when a parse was expected and succeeded; a mismatch was already
    // reported above.
    if (c.expected && ok) {
      EXPECT_EQ(result, *c.expected) << c.text;
      EXPECT_EQ(result.Kind(), DateTimeKind::Unspecified);
    }
  }
  // ParseExact throws where TryParseExact returns false, here for 31 February.
  EXPECT_THROW(DateTime::ParseExact("31022024", "ddMMyyyy", inv), System::FormatException);
}

TEST(DateTimeText, ParseGeneralForms) {
  const CultureInfo& inv = CultureInfo::InvariantCulture();
  // At UTC+2 the text 12:07:09Z below becomes 14:07:09 local, the same clock reading as the other
  // forms.
  System::LocalTimeZoneScope zone(TimeZoneInfo::CreateFixed(TimeSpan(2, 0, 0)));
  DateTime expected(2024, 3, 5, 14, 7, 9);
  for (const char* text : {"03/05/2024 14:07:09", "  03/05/2024 14:07:09 ", "2024-03-05T14:07:09", "2024-03-05 14:07:09"})
    EXPECT_EQ(DateTime::Parse(text, inv), expected) << text;
  EXPECT_EQ(DateTime::Parse("3/5/2024 2:07:09 PM", CultureInfo::EnglishUnitedStates()), expected);
  // A UTC text becomes local time.
  DateTime fromUtc = DateTime::Parse("2024-03-05T12:07:09Z", inv);
  EXPECT_EQ(fromUtc, expected);
  EXPECT_EQ(fromUtc.Kind(), DateTimeKind::Local);
  DateTime round;
  EXPECT_TRUE(DateTime::TryParse(expected.ToString("G", inv), inv, round));
  EXPECT_EQ(round, expected);
  // The invariant culture puts the month first, so 13 is refused as a month and not swapped with
  // the day.
  for (const char* bad : {"", "13/05/2024 14:07:09", "03/05/2024 25:00:00", "yesterday"}) {
    EXPECT_FALSE(DateTime::TryParse(bad, inv, round)) << bad;
  }
  EXPECT_THROW(DateTime::Parse("nope", inv), System::FormatException);
}

TEST(TimeSpanTest, PartsTotalsAndText) {
  TimeSpan span(1, 2, 3, 4, 5);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 5);
  // Total values express the whole span in one unit, while Days() and Hours() give only their own
  // part: 36 hours are 1.5 days in total.
  EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
  struct Case {
    TimeSpan value;
    const char* format;
    const char* text;
  } cases[] = {
      {span, "c", "1.02:03:04.0050000"},
      {TimeSpan(0, 5, 0), "c", "00:05:00"},
      {-TimeSpan(1, 0, 0), "c", "-01:00:00"},
      {TimeSpan::FromSeconds(90), "mm\\:ss", "01:30"},
      {TimeSpan(3, 4, 5), "hh\\:mm\\:ss", "03:04:05"},
      {span, "d\\.hh\\:mm\\:ss\\.fff", "1.02:03:04.005"},
      {span, "g", "1:2:03:04.005"},
  };
  const CultureInfo& inv = CultureInfo::InvariantCulture();
  // Separators in custom span formats need a backslash, unlike in dates. The "c" form writes seven
  // fraction digits, or none when the fraction is zero.
  for (const Case& c : cases) EXPECT_EQ(c.value.ToString(c.format, inv), c.text) << c.format;
  EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
  EXPECT_THROW(span.ToString("hh:mm", inv), System::FormatException);  // ':' must be escaped
}

TEST(TimeSpanTest, FromUnitsRoundsToMillisecondsAndChecksRange) {
  // Rounds to whole milliseconds: 1.5 becomes 2, and the 0.4 ms on the next line becomes 0.
  EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 2 * TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
  EXPECT_EQ(TimeSpan::FromMinutes(-1.5), -TimeSpan(0, 1, 30));
  EXPECT_THROW(TimeSpan::FromDays(1e20), System::OverflowException);
  // NaN is a bad argument, while a number too large for the tick range is an overflow.
  EXPECT_THROW(TimeSpan::FromHours(std::nan("")), System::ArgumentException);
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), System::OverflowException);
  // The smallest span has no positive counterpart in 64 bits, so its absolute value cannot be
  // given.
  EXPECT_THROW(TimeSpan::MinValue().Duration(), System::OverflowException);
}

}  // namespace
