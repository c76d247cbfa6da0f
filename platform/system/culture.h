// Culture conventions for number and date text: the fixed invariant culture and the settable current one.
// The current culture starts as en-US; tests and settings may swap it to exercise culture-dependent paths.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace System {

class CultureInfo {
public:
  // Builds a culture from its parts; start from Invariant() and change the fields a test needs.
  CultureInfo() = default;

  const std::string& Name() const { return name; }

  std::string name;
  // Numbers.
  std::string numberDecimalSeparator = ".";
  std::string numberGroupSeparator = ",";
  std::string negativeSign = "-";
  std::string positiveSign = "+";
  std::string percentSymbol = "%";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
  int numberDecimalDigits = 2;  // default precision of "N" and "F"
  int percentDecimalDigits = 2;  // default precision of "P"
  bool percentSpace = true;      // "50 %" (invariant) or "50%"
  // Currency ("C"): the symbol, the default precision, and the layouts of a positive and a negative amount, in
  // which "$" stands for the symbol, "n" for the digits and "-" for the negative sign.
  std::string currencySymbol = "\u00A4";
  int currencyDecimalDigits = 2;
  std::string currencyPositivePattern = "$n";
  std::string currencyNegativePattern = "($n)";
  // Dates.
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";
  std::string shortDatePattern = "MM/dd/yyyy";
  std::string longTimePattern = "HH:mm:ss";
  std::string shortTimePattern = "HH:mm";
  std::string longDatePattern = "dddd, dd MMMM yyyy";
  std::array<std::string, 12> monthNames{"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
  std::array<std::string, 12> abbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 7> dayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  std::array<std::string, 7> abbreviatedDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

  // The culture-independent conventions; never changes.
  static const CultureInfo& InvariantCulture();
  // The culture of the running program (en-US unless changed). The reference stays valid until the next
  // SetCurrentCulture; callers that keep it across a change should copy it.
  static const CultureInfo& CurrentCulture();
  static void SetCurrentCulture(CultureInfo culture);
  // en-US: the start value of the current culture.
  static CultureInfo EnglishUnitedStates();
  // A culture with "," as decimal and "." as group separator ("dd.MM.yyyy" dates), for tests of culture paths.
  static CultureInfo CommaDecimal();
};

// Restores the current culture when it leaves scope; for tests.
class CurrentCultureScope {
public:
  explicit CurrentCultureScope(CultureInfo culture);
  ~CurrentCultureScope();
  CurrentCultureScope(const CurrentCultureScope&) = delete;
  CurrentCultureScope& operator=(const CurrentCultureScope&) = delete;

private:
  CultureInfo saved_;
};

}  // namespace System
