/*
 * Clock readings come back through the caller's int references, and the text routines take such
 * numbers plus flags, single bits joined with "|", from the set of their own kind.
 */
#pragma once
// The current local date and time, and dates and times as text.

#include <optional>
#include <string_view>

#include "services/fixed_text.h"

namespace services {

// DateTextFlags
inline constexpr int kDateMonthAbbrev = 1;
inline constexpr int kDateMonthName = 2;
inline constexpr int kDateTwoDigitYear = 4;
inline constexpr int kDateNoLeadingZero = 8;
inline constexpr int kDateMonthFirst = 32;
inline constexpr int kDateYearFirst = 64;
inline constexpr int kDateLocaleShort = 512;
// TimeTextFlags
inline constexpr int kTimeTwelveHour = 1;
// Date and time flags share values: 2 is kDateMonthName in a date call, and both are plain int, so
// the compiler accepts a mix-up.
inline constexpr int kTimeNoLeadingZero = 2;

void IOsDateNow(int& year, int& month, int& day);
void IOsTimeNow(int& hour, int& minute, int& second);
void IOsTimeNow(int& hour, int& minute, int& second, int& thousandths);
void IDateAsString(TextRef text, int year, int month, int day, int flags = 0,
                   std::optional<std::string_view> separator = std::nullopt);
// Thousandths come before the flags: a fifth argument of kTimeTwelveHour would be taken as 1
// thousandth, so pass std::nullopt there to give flags alone.
void ITimeAsString(TextRef text, int hour, int minute, int second,
                   std::optional<int> thousandths = std::nullopt, int flags = 0);

}  // namespace services
