// Readable, stable names for parameterised cases, taken from a text field of the case: every character other
// than a letter or digit becomes '_'. Without one, test names carry the raw bytes of the case (pointers
// included), which change from build to build.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace TestSupport {

inline std::string Identifier(std::string_view label) {
  std::string name(label);
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

// INSTANTIATE_TEST_SUITE_P(Cases, Suite, values, TestSupport::NameBy<&Case::label>());
template <auto Member>
struct NameBy {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return Identifier(info.param.*Member);
  }
};

}  // namespace TestSupport
