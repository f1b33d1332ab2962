#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "services/errors.h"
#include "services/hooks.h"
#include "services/lifecycle.h"
#include "services/number_text.h"

using services::TextRef;
using namespace std::string_literals;

namespace {

// head, then count copies of c, then tail (built without operator+, which trips a GCC 12
// false warning at -O3).
std::string run(std::string_view head, std::size_t count, char c, std::string_view tail = {}) {
  std::string s(head);
  s.append(count, c);
  s.append(tail);
  return s;
}

class TextToNumber : public testing::Test {
 protected:
  void SetUp() override {
    services::reset_services_state(true);
    services::reset_service_hooks();
  }
};

struct DoubleCase {
  std::string text;
  double value;
  int status;
};

// The checks of the number's form, in the order the parser makes them.
const DoubleCase kDoubleCases[] = {
    {"  12.5 abc", 12.5, 0},
    {"1,5", 1.5, 0},
    {"-.5", -0.5, 0},
    {",5", 0.5, 0},
    {"5.", 5.0, 0},
    {"+7", 7.0, 0},
    {"-12", -12.0, 0},
    {"-", 0.0, 0},  // a lone sign or point reads as 0
    {".", 0.0, 0},
    {"1.2.3", 0.0, 11},
    {"1,2.3", 0.0, 11},
    {"1.2.3x", 0.0, 11},  // two separators are found before the letter
    {"12x", 0.0, 12},
    {"1e2.5", 0.0, 12},
    {"1.5e2.5", 0.0, 12},
    {"", 0.0, 10},
    {"     ", 0.0, 10},
    {"1.5D3", 1500.0, 0},
    {"1.5d3", 1500.0, 0},
    {"1.5e3", 1500.0, 0},
    {"1.5E-3", 0.0015, 0},
    {"-2.5E+2", -250.0, 0},
    {"1.5+003", 1500.0, 0},  // a sign with three characters after it is an exponent
    {"1.5-003", 0.0015, 0},
    {"1.5+03", 0.0, 12},
    {"1.5+0003", 0.0, 12},
    {"-1.5-003", 0.0, 12},  // the first "-" is the number's own sign, not after its start
    {"0E5", 0.0, 0},
    {"E5", 0.0, 0},
    {"0E5x", 0.0, 12},
    {"1E", 1.0, 0},
    {"1E+", 1.0, 0},
    {"1.5E2E3", 0.0, 12},
    {"1E309", 0.0, 4},
    {"1E308", 1e308, 0},
    {"1.5E308", 1.5e308, 0},
    {"9.9E308", 0.0, 4},
    {"1E-309", 0.0, 0},
    {"1E-307", 1e-307, 0},
    {"1E-308", 0.0, 0},  // the power applied to the mantissa 10 is below -308
    {"12345678901234567890", 12345678901234567890.0, 0},
    {"1\0"
     "2"s,
     0.0, 12},
    {"1\t2", 0.0, 12},
};

TEST_F(TextToNumber, DoubleTexts) {
  for (const auto& c : kDoubleCases) {
    double v = -99.0;
    services::IStringToDouble(c.text, v);
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(services::ErrorQuery(1), c.status) << c.text;
  }
}

// Hostile texts: no overflow, no giant loops, the statuses below.
TEST_F(TextToNumber, HugeDigitStrings) {
  const std::string nines(309, '9');
  const DoubleCase cases[] = {
      {run("1", 308, '0'), 1e308, 0},
      {run("1", 309, '0'), 0.0, 4},
      {run("", 400, '0', "1"), 0.0, 4},  // leading zeros count towards the size of the integer part
      {nines, 0.0, 4},                   // 10^309 - 1 is beyond double precision
      {run("0.", 400, '0', "1"), 0.0, 0},
      {run("0.", 5000, '3'), 1.0 / 3.0, 0},
      {run("1", 40, '0', "E-40"), 1.0, 0},
      {run("1E", 400, '9'), 0.0, 4},
      {run("1E", 308, '9'), 0.0, 4},
      {run("1E-", 300, '9'), 0.0, 0},
      {run("0E", 400, '9'), 0.0, 0},  // a zero mantissa ends before the exponent's size
      {"1E2147483648", 0.0, 4},
      {"1E-2147483649", 0.0, 0},
      {"1E99999999999999999999", 0.0, 4},
      {run("0.", 300, '0', "1E310"), 1e9, 0},
      {"4.9E-324", 0.0, 0},
      {std::string(1000, '.'), 0.0, 11},
      {std::string(1000, '-'), 0.0, 12},
  };
  for (const auto& c : cases) {
    double v = -99.0;
    services::IStringToDouble(c.text, v);
    EXPECT_DOUBLE_EQ(v, c.value) << c.text.substr(0, 40);
    EXPECT_EQ(services::ErrorQuery(1), c.status) << c.text.substr(0, 40);
  }
  // A subnormal mantissa (few significant bits) scaled back into range.
  double v = 0.0;
  services::IStringToDouble(run("0.", 320, '0', "1E330"), v);
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_NEAR(v, 1e9, 1e7);
}

TEST_F(TextToNumber, DigitSumsAreTheReference) {
  // Each decimal adds digit times 10^-j, so 0.3 is 3 times 0.1 rather than the nearest double.
  double v = 0.0;
  services::IStringToDouble("0.3", v);
  EXPECT_EQ(v, 3 * 0.1);
  services::IStringToDouble("0.1", v);
  EXPECT_EQ(v, 0.1);
  services::IStringToDouble("1234.5", v);
  EXPECT_EQ(v, 1234.5);
}

TEST_F(TextToNumber, ParserLeavesTheValueWhenThereIsNoWord) {
  double v = 42.0;
  int status = -1;
  services::NumberTextParse("    ", v, services::kMaxExponentDouble, status);
  EXPECT_EQ(status, 10);
  EXPECT_EQ(v, 42.0);
  services::NumberTextParse("1x", v, services::kMaxExponentDouble, status);
  EXPECT_EQ(status, 12);
  EXPECT_EQ(v, 0.0);
  services::NumberTextParse(" 2,25 ", v, services::kMaxExponentDouble, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(v, 2.25);
  EXPECT_EQ(services::ErrorQuery(1), 0);  // the parser itself never reports
}

TEST_F(TextToNumber, RealTexts) {
  struct Case {
    std::string text;
    float value;
    int status;
  };
  const Case cases[] = {
      {"0.1", 0.1f, 0},
      {"1.5D3", 0.0f, 12},  // no D exponent in single precision
      {"1.5E3", 1500.0f, 0},
      {"1E39", 0.0f, 4},
      {"3.5E38", 0.0f, 4},
      {"3.4E38", 3.4e38f, 0},
      {"-3.4E38", -3.4e38f, 0},
      {"1E-39", 0.0f, 0},
      {run("1", 39, '0'), 0.0f, 4},
      {"", 0.0f, 10},
  };
  for (const auto& c : cases) {
    float v = -99.0f;
    services::IStringToReal(c.text, v);
    EXPECT_FLOAT_EQ(v, c.value) << c.text;
    EXPECT_EQ(services::ErrorQuery(1), c.status) << c.text;
  }
}

TEST_F(TextToNumber, IntegerTexts) {
  struct Case {
    std::string text;
    int value;
    int status;
  };
  const Case cases[] = {
      {"2147483647", 2147483647, 0},
      {"-2147483647", -2147483647, 0},
      {"2147483648", 0, 4},
      {"-2147483648", 0, 4},
      {"00000000001", 0, 4},  // 11 digits
      {"0000000001", 1, 0},
      {"3000000000", 0, 4},
      {"12.0", 0, 12},
      {"1e3", 0, 12},
      {"+7", 7, 0},
      {" -15 x", -15, 0},
      {"-", 0, 0},
      {"+-1", 0, 12},
      {"", 0, 10},
      {"   ", 0, 10},
      {"12\0"s, 0, 12},
      {std::string(500, '9'), 0, 4},
  };
  for (const auto& c : cases) {
    int v = -99;
    services::IStringToInteger(c.text, v);
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(services::ErrorQuery(1), c.status) << c.text;
  }
}

TEST_F(TextToNumber, NextWordReadsSuccessiveWordsAndBlanksThem) {
  std::string t = "3 4 5";
  TextRef r(t.data(), t.size());
  int i = -1;
  services::INextInteger(r, i);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(t, "  4 5");
  services::INextInteger(r, i);
  EXPECT_EQ(i, 4);
  services::INextInteger(r, i);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(services::ErrorQuery(1), 0);
  services::INextInteger(r, i);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(services::ErrorQuery(1), services::status::kNoSubstring);

  // A word that does not parse is blanked all the same.
  std::string d = " 1.5 x 2E3 ";
  TextRef rd(d.data(), d.size());
  double v = -1.0;
  services::INextDouble(rd, v);
  EXPECT_EQ(v, 1.5);
  services::INextDouble(rd, v);
  EXPECT_EQ(v, 0.0);
  EXPECT_EQ(services::ErrorQuery(1), services::status::kInvalidCharacter);
  EXPECT_EQ(d, "       2E3 ");
  services::INextDouble(rd, v);
  EXPECT_EQ(v, 2000.0);
  EXPECT_TRUE(rd.is_blank());

  std::string f = "1E39 0.5";
  TextRef rf(f.data(), f.size());
  float x = -1.0f;
  services::INextReal(rf, x);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(services::ErrorQuery(1), services::status::kNumberTooLarge);
  services::INextReal(rf, x);
  EXPECT_EQ(x, 0.5f);
  services::INextReal(rf, x);
  EXPECT_EQ(services::ErrorQuery(1), services::status::kNoSubstring);
}

// The quiet parsers of zero-terminated texts leave the last error number and the mode alone.
TEST_F(TextToNumber, QuietVariantsLeaveTheErrorStateAlone) {
  services::ErrorModeSet(services::kErrorStdout);
  services::ErrorNumberSet(77);

  struct Case {
    std::string text;
    double as_double;
    int parsed;
    int as_integer;
    float as_real;
  };
  const Case cases[] = {
      {"2.9", 2.9, 1, 2, 2.9f},
      {"-2.9", -2.9, 1, -2, -2.9f},
      {"1e3", 1000.0, 1, 1000, 1000.0f},
      {"1.5\0"
       "garbage"s,
       1.5, 1, 1, 1.5f},  // only what comes before the zero
      {"  7  ", 7.0, 1, 7, 7.0f},
      {"abc", 0.0, 0, 0, 0.0f},
      {"", 0.0, 0, 0, 0.0f},
      {"1E39", 1e39, 1, 2147483647, 0.0f},  // beyond the integer range: its nearest end
      {"-1E20", -1e20, 1, -2147483647 - 1, -1e20f},
      {"1E309", 0.0, 0, 0, 0.0f},
  };
  for (const auto& c : cases) {
    double d = -1.0;
    int parsed = -1;
    int i = -1;
    float r = -1.0f;
    services::CStringToDoubleQuiet(d, c.text);
    EXPECT_DOUBLE_EQ(d, c.as_double) << c.text;
    services::CStringToDoubleChecked(d, parsed, c.text);
    EXPECT_EQ(parsed, c.parsed) << c.text;
    services::CStringToIntegerQuiet(i, c.text);
    EXPECT_EQ(i, c.as_integer) << c.text;
    services::CStringToRealQuiet(r, c.text);
    EXPECT_FLOAT_EQ(r, c.as_real) << c.text;
  }
  EXPECT_EQ(services::ErrorQuery(4), services::kErrorStdout);
  EXPECT_EQ(services::ErrorQuery(1), 77);
}

TEST_F(TextToNumber, NormalisersRewriteTheFieldText) {
  struct Case {
    std::string text;  // zero-terminated in a 16-character area
    double value;
    std::string written;
  };
  auto area = [](std::string s) {
    s.resize(16, ' ');
    return s;
  };

  const Case doubles[] = {
      {"  3,14159\0"s, 3.14159, "3.142\0"s},
      {"abc\0"s, 0.0, "0.000\0"s},
      {"1e20"s, 1e20, "**********\0"s},  // no zero: the text without trailing blanks
  };
  for (const auto& c : doubles) {
    std::string t = area(c.text);
    double v = -1.0;
    services::DoubleTextNormalise(v, TextRef(t.data(), t.size()), "(F10.3)");
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(t, area(c.written)) << c.text;
  }

  const Case reals[] = {
      {"0.1\0"s, 0.1, "0.1000000015\0"s},
      {"3.5E38\0"s, 0.0, "0.0000000000\0"s},
      {"1.5D3\0"s, 0.0, "0.0000000000\0"s},
  };
  for (const auto& c : reals) {
    std::string t = area(c.text);
    double v = -1.0;
    services::RealTextNormalise(v, TextRef(t.data(), t.size()), "(F12.10)");
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(t, area(c.written)) << c.text;
  }

  const Case integers[] = {
      {"12.7\0"s, 12.7, "12\0"s},  // the fraction stays in the value
      {"-3.9e1\0"s, -39.0, "-39\0"s},
      {"x\0"s, 0.0, "0\0"s},
      {"1e12\0"s, 1e12, "2147483647\0"s},
  };
  for (const auto& c : integers) {
    std::string t = area(c.text);
    double v = -1.0;
    services::IntegerTextNormalise(v, TextRef(t.data(), t.size()));
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(t, area(c.written)) << c.text;
  }
  EXPECT_EQ(services::ErrorQuery(1), 0);
}

TEST_F(TextToNumber, WrittenNumbersReadBack) {
  // What the formatter writes, the parser reads back to the value it shows.
  const double values[] = {0.0, 1.0, -2.5, 1234.5678, 1e-7, 6.02214076e23, -1.0 / 3.0};
  const std::string_view formats[] = {"(ES15.5)", "(E15.6)", "(G15.5E2)", "(F15.4)"};
  for (double x : values) {
    for (auto f : formats) {
      std::string t(15, ' ');
      services::IDoubleToString(x, TextRef(t.data(), t.size()), f);
      if (services::ErrorQuery(1) != 0) continue;  // did not fit
      double back = 0.0;
      services::IStringToDouble(t, back);
      EXPECT_EQ(services::ErrorQuery(1), 0) << t;
      std::string again(15, ' ');
      services::IDoubleToString(back, TextRef(again.data(), again.size()), f);
      EXPECT_EQ(again, t) << x << " " << f;
    }
  }
}

// Two texts are the same decimal number when they write the same sign, digits and power of ten,
// however spelt; a digit apart, a text that is not one whole number, or a blank never is. The
// integer rule takes the integer grammar only.
TEST_F(TextToNumber, SameDecimalNumberComparesTheNumbersWrittenNotTheCharacters) {
  struct Case {
    const char* typed;
    const char* put;
    bool same;
  };
  const Case cases[] = {
      {"-3.350", "-3.35", true},
      {"0.350", "0.35", true},
      {"0,35", "0.35", true},
      {"+0.35", "0.35", true},
      {"000.35", "0.35", true},
      {".35", "0.35", true},
      {"  0.350 ", "0.35", true},
      {"2.050000E+08", "2.05000E+08", true},
      {"2.05E+008", "2.05000E+08", true},
      {"2.05e8", "2.05000E+08", true},
      {"2.05D8", "2.05000E+08", true},
      {"2.05+008", "2.05000E+08", true},  // a sign with three characters after it is an exponent
      {"205000000", "2.05000E+08", true},
      {"20.5E7", "2.05000E+08", true},
      {"1200", "1.2E3", true},
      {"16.3460", "16.346", true},
      {"0", "0.0000", true},
      {"0.0E+05", "0.0000", true},
      {"-0.0", "-0", true},
      {"-3.351", "-3.35", false},
      {"0.351", "0.35", false},
      {"2.050001E+08", "2.05000E+08", false},
      {"2.05E+09", "2.05000E+08", false},
      {"-0.35", "0.35", false},
      {"-0.0", "0.0000", false},  // the sign written
      {"35", "0.35", false},
      {"", "", false},
      {"   ", "0.35", false},
      {"0.35", "", false},
      {"0.35 x", "0.35", false},  // the parse stops in it
      {"0.35x", "0.35", false},
      {"0.3.5", "0.35", false},
      {"1E400", "1E400", false},
      {"**********", "**********", false},  // an overflow fill is no number
      {".", "0", false},                    // no digit
      {"1.5E", "1.5", false},               // no digit in the exponent
  };
  for (const Case& c : cases) {
    EXPECT_EQ(services::same_decimal_number(c.typed, c.put), c.same) << '"' << c.typed << "\" over \"" << c.put << '"';
    EXPECT_EQ(services::same_decimal_number(c.put, c.typed), c.same) << '"' << c.put << "\" over \"" << c.typed << '"';
  }
  struct IntegerCase {
    const char* typed;
    const char* put;
    bool same;
  };
  const IntegerCase integers[] = {{"07", "7", true},   {"+7", "7", true},  {" 7 ", "7", true},   {"-0", "0", true},
                                  {"7.0", "7", false}, {"7E0", "7", false}, {"8", "7", false},   {"-7", "7", false},
                                  {"", "", false},     {"-", "0", false},  {"3000000000", "3000000000", false}};
  for (const IntegerCase& c : integers)
    EXPECT_EQ(services::same_integer_number(c.typed, c.put), c.same) << '"' << c.typed << "\" over \"" << c.put << '"';
  EXPECT_EQ(services::ErrorQuery(1), 0);
}

// Texts and formats made of the characters that matter, in every odd combination: each call
// ends with a known status and a finite value, and the sanitizer build sees no fault.
TEST_F(TextToNumber, ArbitraryTextsEndInAKnownStatus) {
  constexpr std::string_view kChars("0123456789.,+-eEdD x\0", 21);
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
  };
  for (int n = 0; n < 20000; ++n) {
    std::string t(next() % 14, ' ');
    for (char& c : t) c = kChars[next() % kChars.size()];
    double v = 0.0;
    int status = -1;
    services::NumberTextParse(
        t, v, next() % 2 ? services::kMaxExponentDouble : services::kMaxExponentReal, status);
    EXPECT_TRUE(status == 0 || status == 4 || status == 10 || status == 11 || status == 12) << t;
    EXPECT_TRUE(std::isfinite(v)) << t;
  }
}

}  // namespace
