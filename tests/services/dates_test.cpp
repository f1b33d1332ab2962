/*
 * Checks the text that IDateAsString and ITimeAsString write into fixed-width fields, and the
 * values that IOsDateNow and IOsTimeNow take from the clock hook. The fixture's helpers build a
 * field, pass it on as a TextRef and return all of it, so an expected string pins the padding and
 * the cut as well as the digits. Error state and hooks are reset before a test, and the hooks
 * again after it, because the clock test installs a hook that reads a file-level variable.
 */
#include "services/dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/errors.h"
#include "services/hooks.h"
#include "services/lifecycle.h"

namespace {

using services::TextRef;

class Dates : public testing::Test {
 protected:
  void SetUp() override {
    services::reset_services_state(true);
    services::reset_service_hooks();
  }
  void TearDown() override { services::reset_service_hooks(); }

  // The field starts as '#' characters, so a position that the call fails to write or blank shows
  // up in the comparison. Leaving out sep gives '/' between the parts.
  static std::string date(int width, int y, int m, int d, int flags = 0,
                          std::optional<std::string_view> sep = std::nullopt) {
    std::string t(static_cast<std::size_t>(width), '#');
    services::IDateAsString(TextRef(t.data(), t.size()), y, m, d, flags, sep);
    return t;
  }
  static std::string time(int width, int h, int m, int s, std::optional<int> ms, int flags) {
    std::string t(static_cast<std::size_t>(width), '#');
    services::ITimeAsString(TextRef(t.data(), t.size()), h, m, s, ms, flags);
    return t;
  }
};

// The names come from the C locale, which the tests run in.
TEST_F(Dates, DateTextByFlags) {
  using namespace services;
  struct Case {
    int width, year, month, day, flags;
    std::optional<std::string_view> sep;
    std::string expected;
  };
  // Where flags compete, the rows fix the winner: the abbreviated month beats the full name, and
  // year first beats month first. From a longer separator such as "-x" just the first character is
  // used.
  const Case cases[] = {
      {12, 2024, 3, 7, 0, std::nullopt, "07/03/2024  "},
      {12, 2024, 3, 7, kDateNoLeadingZero, std::nullopt, "7/3/2024    "},
      {12, 2024, 3, 7, kDateYearFirst, "-", "2024-03-07  "},
      {12, 2024, 3, 7, kDateYearFirst, "-x", "2024-03-07  "},
      {12, 2024, 3, 7, kDateMonthFirst, std::nullopt, "03/07/2024  "},
      {12, 2024, 3, 7, kDateTwoDigitYear, std::nullopt, "07/03/24    "},
      {14, 2024, 3, 7, kDateMonthName | kDateNoLeadingZero, std::nullopt, "7/March/2024  "},
      {12, 2024, 3, 7, kDateMonthAbbrev, std::nullopt, "07/Mar/2024 "},
      {12, 2024, 3, 7, kDateMonthAbbrev | kDateMonthName, std::nullopt, "07/Mar/2024 "},
      {12, 2024, 3, 7, kDateMonthFirst | kDateYearFirst, std::nullopt, "2024/03/07  "},
      {12, 2024, 11, 17, kDateNoLeadingZero, std::nullopt, "17/11/2024  "},
      {10, 999, 3, 7, 0, std::nullopt, "07/03/ 999"},  // leading blanks of the year stay
      {5, 2024, 3, 7, 0, std::nullopt, "07/03"},       // a short text keeps the start
      {12, 2024, 13, 7, kDateMonthAbbrev, std::nullopt, "07//2024    "},  // no name: blank part
  };
  for (const auto& c : cases)
    EXPECT_EQ(date(c.width, c.year, c.month, c.day, c.flags, c.sep), c.expected)
        << "flags " << c.flags;
}

// The year has four columns, as " 999" above shows, so the five digits of 12345 do not fit and the
// failure is read back through ErrorQuery.
TEST_F(Dates, TooWideYearReportsStatus18) {
  (void)date(10, 12345, 3, 7);
  EXPECT_EQ(services::ErrorQuery(1), services::status::kNumberToString);
}

TEST_F(Dates, TimeTextByFlags) {
  using namespace services;
  struct Case {
    int width, hour, minute, second;
    std::optional<int> ms;
    int flags;
    std::string expected;
  };
  // On the twelve-hour clock hour 0 becomes 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
  // Milliseconds are padded to three digits, 7 giving 007, and an hour of 100 overflows its two
  // columns into "**".
  const Case cases[] = {
      {12, 0, 5, 9, std::nullopt, 0, "00:05:09    "},
      {12, 0, 5, 9, std::nullopt, kTimeTwelveHour, "12:05:09 AM "},
      {12, 13, 5, 9, std::nullopt, kTimeTwelveHour | kTimeNoLeadingZero, "1:05:09 PM  "},
      {12, 12, 0, 0, std::nullopt, kTimeTwelveHour, "12:00:00 PM "},
      {12, 11, 59, 59, std::nullopt, kTimeTwelveHour, "11:59:59 AM "},
      {12, 9, 5, 9, std::nullopt, kTimeNoLeadingZero, "9:05:09     "},
      {14, 13, 5, 9, 7, 0, "13:05:09.007  "},
      {16, 13, 5, 9, 7, kTimeTwelveHour, "01:05:09.007 PM "},
      {5, 13, 5, 9, 7, 0, "13:05"},
      {10, 0, 5, 9, std::nullopt, kTimeTwelveHour, "12:05:09 A"},
      {8, 100, 5, 9, std::nullopt, 0, "**:05:09"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(time(c.width, c.hour, c.minute, c.second, c.ms, c.flags), c.expected)
        << c.hour << ':' << c.minute << ':' << c.second << " flags " << c.flags;
}

// Kept at file level because fixed_clock has no argument that could carry the wanted time in.
services::LocalDateTime g_now{};
void fixed_clock(services::LocalDateTime& now) { now = g_now; }

TEST_F(Dates, NowComesFromTheLocalClock) {
  g_now = {2024, 3, 7, 13, 5, 9, 42};
  services::service_hooks().local_clock = fixed_clock;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = -1;
  services::IOsDateNow(y, mo, d);
  EXPECT_EQ(y, 2024);
  EXPECT_EQ(mo, 3);
  EXPECT_EQ(d, 7);
  services::IOsTimeNow(h, mi, s);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(mi, 5);
  EXPECT_EQ(s, 9);
  services::IOsTimeNow(h, mi, s, ms);
  EXPECT_EQ(ms, 42);
}

TEST_F(Dates, LocaleShortFormIgnoresOtherFlagsAndSeparator) {
  // The C locale's short date is month/day/two-digit year.
  EXPECT_EQ(date(10, 2024, 3, 7, services::kDateLocaleShort | services::kDateYearFirst, "-"),
            "03/07/24  ");
}

}  // namespace
