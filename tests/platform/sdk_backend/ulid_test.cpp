// ULID text form: length, alphabet, time prefix and known encodings.
#include <gtest/gtest.h>

#include <set>

#include "platform/sdk/backend/ulid.h"

namespace {

TEST(Ulid, FormatsKnownValues) {
  std::array<std::uint8_t, 10> zeros{};
  std::array<std::uint8_t, 10> ones;
  ones.fill(0xFF);
  EXPECT_EQ(Sdk::Ulid::Format(0, zeros), "00000000000000000000000000");
  EXPECT_EQ(Sdk::Ulid::Format(0, ones), "0000000000ZZZZZZZZZZZZZZZZ");
  EXPECT_EQ(Sdk::Ulid::Format(0xFFFFFFFFFFFFull, zeros), "7ZZZZZZZZZ0000000000000000");
  // 1469918176385 ms is the timestamp prefix "01ARYZ6S41" of the format's published example.
  EXPECT_EQ(Sdk::Ulid::Format(1469918176385ull, zeros).substr(0, 10), "01ARYZ6S41");
}

TEST(Ulid, NewIdsAreDistinctCrockfordText) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string id = Sdk::Ulid::NewUlid();
    ASSERT_EQ(id.size(), 26u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ"), std::string::npos) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
