/*
 * Reads the local date and time from the operating system and turns dates and times into text for
 * a caller's buffer. The two formatters work on the numbers they are given and never read the
 * clock, so a caller passes on what the first group returned or values of its own. Both build
 * fixed-width digit fields, adjust them by flags and join them; no state is kept between calls.
 */
#include "services/dates.h"

#include <string>

#include "services/number_text.h"
#include "services/os_services.h"

namespace services {
namespace {

// Drops a leading "0" of a two-digit part.
std::string_view without_leading_zero(std::string_view part) {
  // At most one zero goes, so "07" gives "7" and "00" still gives "0".
  return (!part.empty() && part.front() == '0') ? part.substr(1) : part;
}

}  // namespace

void IOsDateNow(int& year, int& month, int& day) { OsLocalDate(year, month, day); }

void IOsTimeNow(int& hour, int& minute, int& second) {
  int millisecond = 0;
  OsLocalTime(hour, minute, second, millisecond);
}

void IOsTimeNow(int& hour, int& minute, int& second, int& thousandths) {
  OsLocalTime(hour, minute, second, thousandths);
}

void IDateAsString(TextRef text, int year, int month, int day, int flags,
                   std::optional<std::string_view> separator) {
  // Only the first character of a separator counts; an absent or empty one gives a slash.
  const char sep = (separator && !separator->empty()) ? separator->front() : '/';

  // The locale's own form settles order and separator, so the other flags and the separator have
  // no effect here.
  if (flags & kDateLocaleShort) {
    auto local = FixedText<40>::blank();
    OsLocaleDateTextOf(year, month, day, local);
    text.assign(local.view());
    return;
  }

  auto year_part = FixedText<4>::blank();
  IntegerToString(year, year_part, "(I4)");
  std::string_view y = year_part.trimmed();
  // Cut from the untrimmed four-column field, where the last two digits have fixed places: 2024
  // gives "24".
  if (flags & kDateTwoDigitYear) y = year_part.view().substr(2, 2);

  // A month name the locale cannot give leaves the part blank.
  auto month_part = FixedText<30>::blank();
  std::string_view m;
  // The abbreviated name wins when both name flags are set.
  if (flags & (kDateMonthAbbrev | kDateMonthName)) {
    int status = 0;
    int os_code = 0;
    OsLocaleMonthName(month, (flags & kDateMonthAbbrev) ? 1 : 0, status, os_code, month_part);
    m = month_part.trimmed();
  } else {
    IntegerToString(month, month_part, "(I2.2)");
    m = month_part.trimmed();
    if (flags & kDateNoLeadingZero) m = without_leading_zero(m);
  }

  auto day_part = FixedText<2>::blank();
  IntegerToString(day, day_part, "(I2.2)");
  std::string_view d = day_part.trimmed();
  if (flags & kDateNoLeadingZero) d = without_leading_zero(d);

  // Day, month, year unless a flag says otherwise; year first wins over month first. With month
  // first and no leading zeros, 7 March 2024 becomes 3/7/2024.
  std::string_view first = d, second = m, third = y;
  if (flags & kDateYearFirst) {
    first = y, second = m, third = d;
  } else if (flags & kDateMonthFirst) {
    first = m, second = d, third = y;
  }
  std::string joined;
  joined.reserve(first.size() + second.size() + third.size() + 2);
  joined.append(first).push_back(sep);
  joined.append(second).push_back(sep);
  joined.append(third);
  text.assign(joined);
}

void ITimeAsString(TextRef text, int hour, int minute, int second, std::optional<int> thousandths,
                   int flags) {
  const bool twelve_hour = flags & kTimeTwelveHour;
  int shown = hour;
  if (twelve_hour) {
    // Hours 0 and 12 both show as 12, and 13 shows as 01.
    shown = hour % 12;
    if (shown == 0) shown = 12;
  }

  auto hour_part = FixedText<2>::blank();
  auto minute_part = FixedText<2>::blank();
  auto second_part = FixedText<2>::blank();
  IntegerToString(shown, hour_part, "(I2.2)");
  IntegerToString(minute, minute_part, "(I2.2)");
  IntegerToString(second, second_part, "(I2.2)");
  std::string_view h = hour_part.view();
  if (flags & kTimeNoLeadingZero) h = without_leading_zero(h);

  // Each step appends to the text as stored so far, without its trailing blanks, so a short
  // text is cut at every step.
  std::string work;
  work.append(h).push_back(':');
  work.append(minute_part.view()).push_back(':');
  work.append(second_part.view());
  text.assign(work);

  if (thousandths) {
    auto fraction = FixedText<3>::blank();
    IntegerToString(*thousandths, fraction, "(I3.3)");
    // With room for 10 characters, 09:05:07 and 250 thousandths end as 09:05:07.2, and a following
    // AM or PM finds no room.
    work.assign(text.trimmed());
    work.push_back('.');
    work.append(fraction.view());
    text.assign(work);
  }
  if (twelve_hour) {
    work.assign(text.trimmed());
    // Tests the hour as passed in, since the shown one is 12 at both midnight and noon.
    work.append(hour > 11 ? " PM" : " AM");
    text.assign(work);
  }
}

}  // namespace services
