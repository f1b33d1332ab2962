#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "services/errors.h"
#include "services/hooks.h"
#include "services/lifecycle.h"
#include "services/number_text.h"

using services::TextRef;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

class NumberToText : public testing::Test {
 protected:
  void SetUp() override {
    services::reset_services_state(true);
    services::reset_service_hooks();
  }
};

struct Written {
  std::string text;
  int status;
};

// Each call starts from a text full of '#' so that blanking the rest is checked too.
Written real_text(double v, std::string_view format, std::size_t n) {
  std::string t(n, '#');
  services::IDoubleToString(v, TextRef(t.data(), t.size()), format);
  return {t, services::ErrorQuery(1)};
}

Written integer_text(int v, std::string_view format, std::size_t n) {
  std::string t(n, '#');
  services::IntegerToString(v, TextRef(t.data(), t.size()), format);
  return {t, services::ErrorQuery(1)};
}

std::string padded(std::string_view s, std::size_t n) {
  std::string t(s);
  t.resize(n, ' ');
  return t;
}

struct RealCase {
  double value;
  std::string_view format;
  std::size_t length;
  std::string_view field;  // the text without its trailing padding
  int status;
};

template <std::size_t N>
void expect_fields(const RealCase (&cases)[N]) {
  for (const auto& c : cases) {
    const auto r = real_text(c.value, c.format, c.length);
    EXPECT_EQ(r.text, padded(c.field, c.length)) << c.value << " " << c.format;
    EXPECT_EQ(r.status, c.status) << c.value << " " << c.format;
  }
}

TEST_F(NumberToText, FixedPoint) {
  const RealCase cases[] = {
      {3.14159, "(F10.3)", 10, "     3.142", 0},
      {123456789.0, "(F10.3)", 15, "**********", 18},
      {-0.5, "(F5.2)", 5, "-0.50", 0},
      {0.5, "(F3.2)", 3, ".50", 0},  // no room for the 0 before the point
      {0.5, "(F4.2)", 4, "0.50", 0},
      {-0.5, "(F4.2)", 4, "-.50", 0},
      {0.5, "(F2.2)", 2, "**", 18},
      {1.0, "(F10.3)", 5, "*****", 18},  // field wider than the text
      {2.0, "(F3.0)", 3, " 2.", 0},      // d = 0 still writes the point
      {0.3, "(F3.0)", 3, " 0.", 0},
      {9.9999, "(F6.2)", 6, " 10.00", 0},  // the carry widens the integer part
      {0.996, "(F3.2)", 3, "***", 18},
      {1e300, "(F15.4)", 15, "**********", 18},
      {-12.3456, "(F15.4)", 20, "       -12.3456", 0},
      {1.0 / 3.0, "(F12.10)", 12, "0.3333333333", 0},
      {1e22, "(F25.1)", 25, "10000000000000000000000.0", 0},
  };
  expect_fields(cases);
}

// A value exactly halfway between two fields rounds to the even last digit (the decimal digits
// of the exact binary value); a negative value that rounds to zero loses its minus sign.
TEST_F(NumberToText, HalfwayValuesRoundToEvenAndNegativeZeroHasNoSign) {
  const RealCase cases[] = {
      {0.125, "(F5.2)", 5, " 0.12", 0},
      {0.375, "(F5.2)", 5, " 0.38", 0},
      {2.5, "(F3.0)", 3, " 2.", 0},
      {3.5, "(F3.0)", 3, " 4.", 0},
      {0.125, "(ES8.1)", 8, " 1.2E-01", 0},
      {2.675, "(F5.2)", 5, " 2.67", 0},  // 2.67499999...
      {-0.001, "(F6.2)", 6, "  0.00", 0},
      {-0.0, "(F6.2)", 6, "  0.00", 0},
      {-0.3, "(F3.0)", 3, " 0.", 0},
      {-0.0, "(ES9.3)", 9, "0.000E+00", 0},
      {-0.0, "(G15.5E2)", 15, "    0.00000E+00", 0},
  };
  expect_fields(cases);
}

// The F form writes the decimal digits of the exact binary value, correctly rounded: the same
// digits as the standard library's own conversion, over the edges of the integer arithmetic
// (subnormals, the largest magnitudes it takes, nineteen decimals and beyond) and a spread of
// bit patterns.
TEST_F(NumberToText, FixedPointDigitsAreThoseOfTheExactValue) {
  std::vector<double> values = {0.0, std::numeric_limits<double>::denorm_min(), 2.2250738585072014e-308,
                                0.5, 0.05, 0.005, 1.5, 2.5, 1e-19, 5e-20, 0.49999999999999994,
                                9007199254740993.0, 9.2233720368547748e18, 9.2233720368547758e18,
                                1.8446744073709552e19, 123456.789, 1e15 + 0.5, 4503599627370497.5};
  std::uint64_t bits = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 600; ++i) {
    bits = bits * 6364136223846793005ull + 1442695040888963407ull;
    // Exponents from about 1e-12 to 1e19, where report values lie.
    const std::uint64_t exponent = 983 + (bits >> 20) % 105;
    const std::uint64_t pattern = (exponent << 52) | (bits & ((std::uint64_t{1} << 52) - 1));
    double v;
    std::memcpy(&v, &pattern, sizeof v);
    values.push_back(v);
    values.push_back(std::nextafter(std::round(v * 8) / 8, 0.0));  // near a halfway value
    values.push_back(std::round(v * 1024) / 1024);                  // exact in few decimals
  }
  for (const double v : values) {
    for (const int d : {0, 1, 2, 3, 6, 10, 19, 20}) {
      char expected[400];
      const auto end = std::to_chars(expected, expected + sizeof expected, v, std::chars_format::fixed, d).ptr;
      // d = 0 still writes the point.
      const std::string digits = std::string(expected, end) + (d == 0 ? "." : "");
      const std::string format = "(F" + std::to_string(digits.size() + 1) + "." + std::to_string(d) + ")";
      const auto r = real_text(v, format, digits.size() + 1);
      const std::string_view shown = std::string_view(r.text).substr(r.text.find_first_not_of(' '));
      // A value below 1 drops its 0 only when the field has no room, and this one has.
      EXPECT_EQ(shown, digits) << v << " " << format;
      EXPECT_EQ(real_text(-v, format, digits.size() + 2).text.find('-') != std::string::npos,
                digits.find_first_not_of("0.") != std::string::npos)
          << v << " " << format;
    }
  }
}

TEST_F(NumberToText, ExponentForms) {
  const RealCase cases[] = {
      {1234.6, "(ES15.3)", 15, "      1.235E+03", 0},
      {1230.0, "(ES9.3)", 9, "1.230E+03", 0},
      {0.0, "(ES9.3)", 9, "0.000E+00", 0},
      {9.9996, "(ES9.3)", 9, "1.000E+01", 0},
      {5.0, "(ES6.0)", 6, "5.E+00", 0},
      {1234.0, "(E9.3)", 9, "0.123E+04", 0},
      {1234.0, "(E10.3)", 10, " 0.123E+04", 0},
      {1234.0, "(E8.3)", 8, ".123E+04", 0},
      {-1234.0, "(E10.3)", 10, "-0.123E+04", 0},
      {-1234.0, "(E9.3)", 9, "-.123E+04", 0},
      {-1234.0, "(E8.3)", 8, "********", 18},
      {0.0, "(E10.3)", 10, " 0.000E+00", 0},
      {1.23e103, "(E10.3)", 10, " 0.123+104", 0},  // three exponent digits drop the E
      {1.5e-120, "(ES10.2)", 10, "  1.50-120", 0},
      {1.5e99, "(ES10.2)", 10, "  1.50E+99", 0},
      {std::numeric_limits<double>::max(), "(E12.5)", 12, " 0.17977+309", 0},
      {std::numeric_limits<double>::denorm_min(), "(ES12.3)", 12, "   4.941-324", 0},
      {1.5e5, "(E12.4E3)", 12, " 0.1500E+006", 0},
      {1.5e-5, "(ES10.2E1)", 10, "   1.50E-5", 0},
      {1e100, "(E12.4E2)", 12, "**********", 18},  // exponent too wide for 2 digits
      {-2.0e-3, "(ES11.3)", 11, " -2.000E-03", 0},
  };
  expect_fields(cases);
}

// The scale factor 1P before E writes exactly what ES writes; scale numbers of charts use it.
TEST_F(NumberToText, ScaleFactorOnePBeforeEWritesTheScientificForm) {
  const struct {
    double value;
    std::string_view scaled, scientific;
    std::size_t length;
  } cases[] = {
      {1.0e5, "(1PE7.1)", "(ES7.1)", 7},
      {-2.5e-3, "(1PE10.2)", "(ES10.2)", 10},
      {0.0, "(1PE9.3)", "(ES9.3)", 9},
      {9.9996, "( 1P E 9.3 )", "(ES9.3)", 9},
      {1.5e5, "(1PE12.4E3)", "(ES12.4E3)", 12},
      {1.5e-120, "(1PE10.2)", "(ES10.2)", 10},
      {-1234.0, "(1PE8.3)", "(ES8.3)", 8},  // too narrow: asterisks and status in both
      {1.0e5, "(1PE08.1)", "(ES8.1)", 8},   // a width with a leading zero reads as its value
  };
  for (const auto& c : cases) {
    const auto scaled = real_text(c.value, c.scaled, c.length);
    const auto scientific = real_text(c.value, c.scientific, c.length);
    EXPECT_EQ(scaled.text, scientific.text) << c.scaled;
    EXPECT_EQ(scaled.status, scientific.status) << c.scaled;
  }
  EXPECT_EQ(real_text(1.0e5, "(1PE7.1)", 7).text, "1.0E+05");

  const std::string_view refused[] = {"(2PE10.3)", "(0PE10.3)", "(1PF10.3)", "(1PG10.3)",
                                      "(1PES10.3)", "(1P)", "(1PE)", "(P E10.3)", "(-1PE10.3)"};
  for (auto f : refused) {
    const auto r = real_text(1.0, f, 20);
    EXPECT_EQ(r.text, padded("**********", 20)) << f;
    EXPECT_EQ(r.status, services::status::kNumberToString) << f;
  }
}

// G: fixed point with d significant digits when 0.1 <= rounded magnitude < 10^d, followed by
// the blanks of the exponent (4, or e + 2); otherwise the E form.
TEST_F(NumberToText, GeneralForm) {
  const RealCase cases[] = {
      {0.25, "(G15.5E2)", 15, "    0.25000    ", 0},
      {0.25, "(G15.5)", 15, "    0.25000    ", 0},
      {12345.0, "(G15.5)", 15, "     12345.    ", 0},
      {-1.5, "(G15.5)", 15, "    -1.5000    ", 0},
      {123456.0, "(G15.5)", 15, "    0.12346E+06", 0},
      {99999.5, "(G15.5)", 15, "    0.10000E+06", 0},  // rounds up past 10^d
      {0.05, "(G15.5)", 15, "    0.50000E-01", 0},
      {0.099999, "(G15.5)", 15, "    0.99999E-01", 0},
      {0.0999999, "(G15.5)", 15, "    0.10000    ", 0},  // rounds up to 0.1
      {0.0, "(G15.5)", 15, "    0.00000E+00", 0},
      {1.5, "(G10.3E3)", 10, " 1.50     ", 0},
      {1.5e200, "(G12.3)", 12, "   0.150+201", 0},
      {123.0, "(G6.3)", 6, "******", 18},  // "123." needs 4 ahead of the 4 blanks
  };
  expect_fields(cases);
}

// NaN and infinities are written as words when they fit, else as asterisks.
TEST_F(NumberToText, NonFiniteValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const RealCase cases[] = {
      {nan, "(F10.3)", 10, "       NaN", 0},
      {kInf, "(F10.3)", 10, "  Infinity", 0},
      {-kInf, "(F10.3)", 10, " -Infinity", 0},
      {kInf, "(F5.1)", 5, "  Inf", 0},
      {-kInf, "(F4.1)", 4, "-Inf", 0},
      {-kInf, "(F3.1)", 3, "***", 18},
      {nan, "(F2.1)", 2, "**", 18},
      {kInf, "(ES15.3)", 15, "       Infinity", 0},
      {nan, "(G15.5E2)", 15, "            NaN", 0},
  };
  expect_fields(cases);
}

TEST_F(NumberToText, FormatTexts) {
  // Blanks inside the parentheses and after them are ignored.
  const std::string_view accepted[] = {
      "(F15.4)", "( F 15 . 4 )", " (F15.4)",
      "(F15.4)                                                         ", "(F0015.4)"};
  for (auto f : accepted) EXPECT_EQ(real_text(-12.3456, f, 15).text, "       -12.3456") << f;
  EXPECT_EQ(real_text(-12.3456, std::string_view("(F15.4)\0\0", 9), 15).text, "       -12.3456");

  const std::string_view rejected[] = {
      "",
      "   ",
      "F10.3",
      "(F10.3",
      "(F10)",
      "(f10.3)",
      "(F10.3)x",
      "(X10)",
      "()",
      "((F10.3))",
      "(F10.3,I5)",
      "(2F10.3)",
      "(F10.3E2)",
      "(E10.0)",
      "(G10.0)",
      "(E10.3E0)",
      "(F0.3)",
      "(I)",
      "(F.3)",
      "(ES10)",
      "(F10.-3)",
      "(E10.3E)",
      "(I5)",
      "(F99999999999.3)",
      "(F15.99999999999)",
      "(E15.3E99999999999)",
      "(F1001.3)",
  };
  for (auto f : rejected) {
    const auto r = real_text(1.0, f, 20);
    EXPECT_EQ(r.text, padded("**********", 20)) << f;
    EXPECT_EQ(r.status, services::status::kNumberToString) << f;
  }
}

TEST_F(NumberToText, WideFieldsAndManyDecimals) {
  // A field as wide as allowed, and a value with hundreds of integer digits in it.
  const auto r = real_text(1e300, "(F1000.600)", 1000);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.text[1000 - 601], '.');
  EXPECT_EQ(r.text.find_first_not_of(' '), 1000u - 301 - 1 - 600);
  EXPECT_EQ(r.text[1000 - 301 - 1 - 600], '1');
  const auto tiny = real_text(std::numeric_limits<double>::denorm_min(), "(F400.330)", 400);
  EXPECT_EQ(tiny.text.substr(400 - 330 - 2, 8), "0.000000");
  EXPECT_EQ(tiny.text.substr(400 - 330 + 323, 7), "4940656");
}

struct IntegerCase {
  int value;
  std::string_view format;
  std::size_t length;
  std::string_view field;
  int status;
};

TEST_F(NumberToText, Integers) {
  const IntegerCase cases[] = {
      {7, "(I3)", 3, "  7", 0},
      {1000, "(I3)", 10, "**********", 18},
      {1000, "(I3)", 3, "***", 18},
      {-5, "(I3)", 3, " -5", 0},
      {-5, "(I2)", 2, "-5", 0},
      {-5, "(I1)", 1, "*", 18},
      {std::numeric_limits<int>::min(), "(I11)", 11, "-2147483648", 0},
      {std::numeric_limits<int>::max(), "(I32)", 32, "                      2147483647", 0},
      {7, "(I2.2)", 2, "07", 0},
      {5, "(I3.3)", 3, "005", 0},
      {-5, "(I4.3)", 4, "-005", 0},
      {-5, "(I3.3)", 3, "***", 18},
      {0, "(I3.0)", 3, "   ", 0},  // minimum digits 0: zero is all blanks
      {0, "(I3)", 3, "  0", 0},
      {123, "(I0)", 10, "123", 0},
      {-42, "(I0)", 10, "-42", 0},
      {7, "(I0.3)", 10, "007", 0},
      {123456, "(I0)", 3, "***", 18},  // as wide as needed, but wider than the text
      {1, "(I5.6)", 10, "**********", 18},
      {1, "(F10.3)", 10, "**********", 18},  // a real descriptor with an integer
      {1, "(G15.5E2)", 15, "**********", 18},
      {1, "(I20)", 10, "**********", 18},
      {12, " ( I 4 )  ", 4, "  12", 0},
  };
  for (const auto& c : cases) {
    const auto r = integer_text(c.value, c.format, c.length);
    EXPECT_EQ(r.text, padded(c.field, c.length)) << c.value << " " << c.format;
    EXPECT_EQ(r.status, c.status) << c.value << " " << c.format;
  }
}

TEST_F(NumberToText, RealsWriteTheDigitsOfTheSinglePrecisionValue) {
  std::string t(12, '#');
  services::IRealToString(0.1f, TextRef(t.data(), t.size()), "(F12.10)");
  EXPECT_EQ(t, "0.1000000015");
  services::IRealToString(3.4e38f, TextRef(t.data(), t.size()), "(ES11.3)");
  EXPECT_EQ(t, "  3.400E+38 ");
  EXPECT_EQ(services::ErrorQuery(1), 0);
  services::IRealToString(1.0f, TextRef(t.data(), t.size()), "(I5)");
  EXPECT_EQ(t, "**********  ");
  EXPECT_EQ(services::ErrorQuery(1), services::status::kNumberToString);
}

// Zero-terminated texts: the field trimmed, moved to the start, a zero after it.
TEST_F(NumberToText, ZeroTerminatedTexts) {
  using namespace std::string_literals;
  struct Case {
    double value;
    std::string_view format;
    std::size_t length;
    std::string text;
    int status;
  };
  const Case cases[] = {
      {3.14159, "(F10.3)", 12, "3.142\0      "s, 0},
      {0.25, "(G15.5E2)", 16, "0.25000\0        "s, 0},
      {123456.0, "(F5.1)", 8, "*****\0  "s, 0},  // did not fit: asterisks kept, no report
      {1.0, "(F10.3)", 5, "****\0"s, 18},        // field wider than the text
      {1.0, "(I5)", 20, "**********\0         "s, 18},
      {1.5, "(F3.1)", 3, "1.5"s, 0},  // fills the text: no room for the zero
      {-7.0, "(ES9.1)", 10, "-7.0E+00\0 "s, 0},
  };
  for (const auto& c : cases) {
    std::string t(c.length, '#');
    services::yydbl2st(c.value, TextRef(t.data(), t.size()), c.format);
    EXPECT_EQ(t, c.text) << c.value << " " << c.format;
    EXPECT_EQ(services::ErrorQuery(1), c.status) << c.value << " " << c.format;
  }

  std::string r(16, '#');
  services::yyrea2st(0.1f, TextRef(r.data(), r.size()), "(F12.10)");
  EXPECT_EQ(r, "0.1000000015\0   "s);
  services::yyrea2st(0.1f, TextRef(r.data(), r.size()), "(Q)");
  EXPECT_EQ(r, "**********\0     "s);
  EXPECT_EQ(services::ErrorQuery(1), services::status::kNumberToString);
}

TEST_F(NumberToText, ZeroTerminatedIntegers) {
  using namespace std::string_literals;
  struct Case {
    int value;
    std::size_t length;
    std::string text;
    int status;
  };
  const Case cases[] = {
      {123456, 8, "123456\0 "s, 0},
      {123456, 5, "****\0"s, 0},  // width 4: asterisks without a report
      {std::numeric_limits<int>::min(), 20, "-2147483648\0        "s, 0},
      {std::numeric_limits<int>::min(), 12, "-2147483648\0"s, 0},
      {-1, 3, "-1\0"s, 0},
      {5, 1, "\0"s, 18},
      {5, 0, ""s, 18},
  };
  for (const auto& c : cases) {
    std::string t(c.length, '#');
    services::yyint2st(c.value, TextRef(t.data(), t.size()));
    EXPECT_EQ(t, c.text) << c.value << " " << c.length;
    EXPECT_EQ(services::ErrorQuery(1), c.status) << c.value << " " << c.length;
  }
}


// Formats made of descriptor characters in odd orders: either a field or the failure marker,
// never a write outside the text.
TEST_F(NumberToText, ArbitraryFormatsWriteOnlyInsideTheText) {
  constexpr std::string_view kChars = "()IFESG0123456789. ";
  const double values[] = {0.0,     -1.5,       1e300,
                           -1e-300, 123456.789, std::numeric_limits<double>::quiet_NaN()};
  unsigned state = 777;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
  };
  for (int n = 0; n < 20000; ++n) {
    std::string f = "(";
    const std::size_t len = next() % 8;
    for (std::size_t i = 0; i < len; ++i) f += kChars[next() % kChars.size()];
    f += next() % 4 ? ")" : "";
    std::string buffer(40, '#');
    const std::size_t size = next() % 30;
    TextRef text(buffer.data() + 5, size);
    services::IDoubleToString(values[n % 6], text, f);
    services::IntegerToString(n - 10000, text, f);
    (void)services::ErrorQuery(1);
    EXPECT_EQ(buffer.substr(0, 5), "#####") << f;
    EXPECT_EQ(buffer.substr(5 + size), std::string(35 - size, '#')) << f;
  }
}

}  // namespace
