// Section of Zelvane::C: text, number and time formatting.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_text.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif

public:
  // An integer of any size, as far as the compact number texts need one: built from a 64-bit integer or from
  // decimal text, and printed back as decimal text.
  class BigInteger {
  public:
    BigInteger() = default;
    BigInteger(std::int64_t value);  // NOLINT(google-explicit-constructor)
    // Decimal digits with an optional leading sign and surrounding white space (the culture's signs);
    // FormatException for anything else.
    static BigInteger Parse(std::string_view text,
                            const System::CultureInfo& culture = System::CultureInfo::CurrentCulture());

    bool IsNegative() const { return negative_; }
    bool IsZero() const { return digits_ == "0"; }
    // The decimal text with the culture's negative sign, as "{0}" would print it.
    std::string ToString(const System::CultureInfo& culture = System::CultureInfo::CurrentCulture()) const;
    friend bool operator==(const BigInteger&, const BigInteger&) = default;

  private:
    bool negative_ = false;
    std::string digits_ = "0";  // magnitude, no leading zeros
  };

  // Compact large-number text: 1234 gives "1.23K", 1234567 "1.23M", then B, T and letter pairs from 16 digits
  // ("AA"); digits beyond the first three to five are dropped, never rounded. Current culture.
  static std::string ToAlphabet(const BigInteger& value);
  // The same on decimal text: only the part before the first "." counts, every length below 7 digits gets "K",
  // and a negative text of up to four digits comes back unchanged. IndexOutOfRangeException for empty text,
  // FormatException for text that is not a number.
  static std::string ToAlphabet(std::string_view value);

  // Composite formatting with the invariant culture's number format.
  template <class... A>
  static std::string Format(std::string_view format, const A&... args) {
    return System::String::Format(System::CultureInfo::InvariantCulture(), format, args...);
  }

  // Clock text of a time in seconds ("61:40", "01:01:40", "15.250", ...), current culture. Combinations of the
  // switches without a layout (for example hours without seconds) give no text.
  static std::optional<std::string> FloatToTimeString(float t, bool displayHours = false, bool displayMinutes = true,
                                                      bool displaySeconds = true, bool displayMilliseconds = false);
  // Seconds from "hh:mm:ss:SSS" (exactly 12 characters, else System::Exception); parts that are no number count
  // 0; IndexOutOfRangeException for fewer than four parts.
  static float TimeStringToFloat(std::string_view text);
  // a - b, both converted to local time first.
  static System::TimeSpan SameTimeZoneSubtract(const System::DateTime& a, const System::DateTime& b);

  // Indices count UTF-16 units; white space is the Unicode White_Space set. -1 when there is none.
  // ArgumentOutOfRangeException("startIndex") for a negative start.
  static int IndexOfNonWhiteSpace(std::string_view text, int startIndex = 0);
  // ArgumentOutOfRangeException("startIndex") for a start at or past the end; a negative start gives -1.
  static int LastIndexOfNonWhiteSpace(std::string_view text, int startIndex);
  static int LastIndexOfNonWhiteSpace(std::string_view text);

  // Puts the text on the system clipboard.
  static void CopyToClipboard(const std::string& text);

  // Tagged vector text, {"$v2":"1.5:2.0"}: each component written with `numberFormat` and `provider`, the
  // component texts put into `resultFormat`. The shorter forms use the invariant culture, the kind's result
  // format ("{0}:{1}"...) and its number format ("F1" for float vectors, none for integer vectors). An empty
  // number format prints two-component vectors in the general format and the others with "F1".
  static std::string ParseToString(Engine::Vector2 v, const System::CultureInfo& provider,
                                   std::string_view numberFormat, std::string_view resultFormat);
  static std::string ParseToString(Engine::Vector2 v, std::string_view numberFormat, std::string_view resultFormat);
  static std::string ParseToString(Engine::Vector2 v, std::string_view numberFormat);
  static std::string ParseToString(Engine::Vector2 v);
  static std::string ParseToString(Engine::Vector2Int v, const System::CultureInfo& provider,
                                   std::string_view numberFormat, std::string_view resultFormat);
  static std::string ParseToString(Engine::Vector2Int v, std::string_view numberFormat,
                                   std::string_view resultFormat);
  static std::string ParseToString(Engine::Vector2Int v, std::string_view numberFormat);
  static std::string ParseToString(Engine::Vector2Int v);
  static std::string ParseToString(Engine::Vector3 v, const System::CultureInfo& provider,
                                   std::string_view numberFormat, std::string_view resultFormat);
  static std::string ParseToString(Engine::Vector3 v, std::string_view numberFormat, std::string_view resultFormat);
  static std::string ParseToString(Engine::Vector3 v, std::string_view numberFormat);
  static std::string ParseToString(Engine::Vector3 v);
  static std::string ParseToString(Engine::Vector3Int v, const System::CultureInfo& provider,
                                   std::string_view numberFormat, std::string_view resultFormat);
  static std::string ParseToString(Engine::Vector3Int v, std::string_view numberFormat,
                                   std::string_view resultFormat);
  static std::string ParseToString(Engine::Vector3Int v, std::string_view numberFormat);
  static std::string ParseToString(Engine::Vector3Int v);
  static std::string ParseToString(Engine::Vector4 v, const System::CultureInfo& provider,
                                   std::string_view numberFormat, std::string_view resultFormat);
  static std::string ParseToString(Engine::Vector4 v, std::string_view numberFormat, std::string_view resultFormat);
  static std::string ParseToString(Engine::Vector4 v, std::string_view numberFormat);
  static std::string ParseToString(Engine::Vector4 v);
