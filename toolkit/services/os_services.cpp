/*
 * Gives the toolkit its clock, tick count, locale texts, error messages, process exit and decimal
 * separator, with Linux calls behind them. The clock, tick, exit and error box routines first ask
 * service_hooks() and use the system when no hook is set, so a host can replace them. Date, time
 * and name texts are made with a locale object built for the one call, so they follow the
 * environment without changing the process's global locale. The decimal separator and the JPEG
 * message instead live in the shared detail::state(): setters store them and later calls read them
 * back.
 */
#include "services/os_services.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "services/errors.h"
#include "services/hooks.h"
// Compiled here so that the spare routines stay valid code.
#include "services/spare_routines.h"
#include "state.h"
#include "write_all.h"

namespace services {
namespace {

// A locale of the user's environment for the categories given, made afresh each time so that
// it follows the environment; the "C" locale when the environment names none installed.
class UserLocale {
 public:
  explicit UserLocale(int mask) : locale_(newlocale(mask, "", static_cast<locale_t>(0))) {
    if (locale_ == static_cast<locale_t>(0)) locale_ = newlocale(mask, "C", static_cast<locale_t>(0));
  }
  ~UserLocale() {
    if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
  }
  // The destructor frees the handle, so a copy would free the same locale twice.
  UserLocale(const UserLocale&) = delete;
  UserLocale& operator=(const UserLocale&) = delete;
  locale_t get() const { return locale_; }

 private:
  locale_t locale_;
};

// The locale's time format on the 24-hour clock: its 12-hour fields become 24-hour ones, and
// the morning and afternoon marks and the time zone (the clock gives none) go with the
// separator before them (after them when they lead). %r, the locale's 12-hour time, is first
// replaced by its own format.
std::string twenty_four_hour(std::string_view format, std::string_view twelve_hour) {
  std::string expanded;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A "%" and the character after it move as a pair, so in "%%r" the "r" is not mistaken for
    // part of a "%r".
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == 'r') {
        expanded.append(twelve_hour.empty() ? std::string_view("%I:%M:%S %p") : twelve_hour);
      } else {
        expanded.append(format.substr(i, 2));
      }
      ++i;
    } else {
      expanded.push_back(format[i]);
    }
  }
  std::string out;
  bool drop_next_separator = false;
  // Second pass, on the expanded format: "%I:%M:%S %p" becomes "%H:%M:%S", the blank going with
  // the mark, and "%p %I:%M" becomes "%H:%M", the blank after the mark being dropped instead.
  for (std::size_t i = 0; i < expanded.size(); ++i) {
    const char c = expanded[i];
    if (c != '%' || i + 1 >= expanded.size()) {
      if (drop_next_separator && (c == ' ' || c == '.')) {
        drop_next_separator = false;
        continue;
      }
      drop_next_separator = false;
      out.push_back(c);
      continue;
    }
    std::size_t at = i + 1;
    // An E or O modifier sits between "%" and the field letter. It is stepped over to find the
    // letter and copied along with it, so "%OI" becomes "%OH".
    const bool modified = expanded[at] == 'E' || expanded[at] == 'O';
    if (modified && at + 1 < expanded.size()) ++at;
    const char field = expanded[at];
    if (field == 'p' || field == 'P' || field == 'Z' || field == 'z') {
      if (!out.empty() && (out.back() == ' ' || out.back() == '.')) {
        out.pop_back();
      } else if (out.empty()) {
        // Nothing has been written yet, so the mark leads and its separator is still to come. The
        // flag lasts for one ordinary character.
        drop_next_separator = true;
      }
    } else {
      out.append(expanded, i, at - i);
      out.push_back(field == 'I' ? 'H' : field == 'l' ? 'k' : field);
    }
    i = at;
  }
  return out;
}

void default_local_clock(LocalDateTime& now) {
  timespec ts{};
  // Seconds and milliseconds come from a single reading, so they belong to the same instant.
  clock_gettime(CLOCK_REALTIME, &ts);
  tm parts{};
  localtime_r(&ts.tv_sec, &parts);
  now.year = parts.tm_year + 1900;
  now.month = parts.tm_mon + 1;
  now.day = parts.tm_mday;
  now.hour = parts.tm_hour;
  now.minute = parts.tm_min;
  now.second = parts.tm_sec;
  now.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
}

std::int64_t default_tick_count() {
  timespec ts{};
  // The monotonic clock is not moved by setting the system time, so differences between two counts
  // stay meaningful.
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

LocalDateTime local_now() {
  // Zeroed first, so that a field the hook leaves alone reads as 0.
  LocalDateTime now{};
  if (auto hook = service_hooks().local_clock) {
    hook(now);
  } else {
    default_local_clock(now);
  }
  return now;
}

// Day of the week, 0 = Sunday, and day of the year from 0, for strftime's sake (a locale's
// short date may name the weekday).
void fill_calendar_days(tm& parts) {
  static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  static constexpr int before_month[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int month = parts.tm_mon;
  // A month outside the tables would index past them; both day fields then keep their values.
  if (month < 0 || month > 11) return;
  int y = parts.tm_year + 1900;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  parts.tm_yday = before_month[month] + parts.tm_mday - 1 + ((leap && month > 1) ? 1 : 0);
  // January and February count with the year before, which puts the leap day at the end of the
  // counted year. For 15 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 15 = 2532, and modulo 7
  // that is 5, Friday; the day of the year is 59 + 15 - 1 + 1 = 74.
  if (month < 2) --y;
  const int w = (y + y / 4 - y / 100 + y / 400 + offsets[month] + parts.tm_mday) % 7;
  // The remainder takes the sign of the sum, so an early year can make it negative; adding 7
  // brings it back to 0 to 6.
  parts.tm_wday = w < 0 ? w + 7 : w;
}

// strftime in the user's time locale; a text that does not fit in the field gives blanks.
// trim: without leading and trailing blanks.
void locale_format(const char* format, const tm& parts, locale_t locale, TextRef text, std::size_t limit,
                   bool trim = false) {
  char buffer[128];
  // The limit counts bytes of text and the extra one is for the terminating zero: 16 gives a room
  // of 17. strftime_l returns 0 when the result does not fit, which makes the text empty.
  const std::size_t room = limit < sizeof buffer ? limit + 1 : sizeof buffer;
  std::string_view written(buffer, strftime_l(buffer, room, format, &parts, locale));
  while (trim && !written.empty() && written.front() == ' ') written.remove_prefix(1);
  while (trim && !written.empty() && written.back() == ' ') written.remove_suffix(1);
  text.assign(written);
}

void locale_item(nl_item item, int& status, int& os_code, TextRef text) {
  status = 0;
  os_code = 0;
  const UserLocale locale(LC_TIME_MASK);
  // The string belongs to the locale object, so it is put into the field before that object is
  // freed at the end of the routine.
  text.assign(nl_langinfo_l(item, locale.get()));
}

}  // namespace

int OsTickCount() {
  const auto hook = service_hooks().tick_count;
  const std::int64_t ms = hook ? hook() : default_tick_count();
  return tick_31(ms);
}

// Each call reads the clock anew, so a date from here and a time from OsLocalTime can fall on
// either side of midnight.
void OsLocalDate(int& year, int& month, int& day) {
  const LocalDateTime now = local_now();
  year = now.year;
  month = now.month;
  day = now.day;
}

void OsLocalTime(int& hour, int& minute, int& second, int& millisecond) {
  const LocalDateTime now = local_now();
  hour = now.hour;
  minute = now.minute;
  second = now.second;
  millisecond = now.millisecond;
}

void OsLocaleDateText(TextRef text) {
  int year = 0, month = 0, day = 0;
  OsLocalDate(year, month, day);
  OsLocaleDateTextOf(year, month, day, text);
}

void OsLocaleDateTextOf(int year, int month, int day, TextRef text) {
  tm parts{};
  // tm counts years from 1900 and months from 0.
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  fill_calendar_days(parts);
  const UserLocale locale(LC_TIME_MASK);
  locale_format(nl_langinfo_l(D_FMT, locale.get()), parts, locale.get(), text, 40);
}

void OsLocaleTimeText(TextRef text) {
  const LocalDateTime now = local_now();
  // The date fields stay zero, as a time format has no use for them.
  tm parts{};
  parts.tm_hour = now.hour;
  parts.tm_min = now.minute;
  parts.tm_sec = now.second;
  const UserLocale locale(LC_TIME_MASK);
  const std::string format =
      twenty_four_hour(nl_langinfo_l(T_FMT, locale.get()), nl_langinfo_l(T_FMT_AMPM, locale.get()));
  // Trimmed because an hour such as that of "%k" is padded with a blank: " 9:05:00" becomes
  // "9:05:00".
  locale_format(format.c_str(), parts, locale.get(), text, 16, true);
}

void OsLocaleMonthName(int month, int abbreviated, int& status, int& os_code, TextRef text) {
  static constexpr nl_item full[] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                     MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
  static constexpr nl_item abbrev[] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                       ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
  // A refused month leaves the text as it was; the caller learns of it from the status and EINVAL.
  // On success locale_item sets both to 0.
  if (month < 1 || month > 12) {
    status = status::kOsError;
    os_code = EINVAL;
    return;
  }
  locale_item(abbreviated != 0 ? abbrev[month - 1] : full[month - 1], status, os_code, text);
}

void OsLocaleDayName(int weekday, int abbreviated, int& status, int& os_code, TextRef text) {
  // The locale numbers its days from Sunday; ours start on Monday.
  static constexpr nl_item full[] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
  static constexpr nl_item abbrev[] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4,
                                       ABDAY_5, ABDAY_6, ABDAY_7};
  if (weekday < 1 || weekday > 7) {
    status = status::kOsError;
    os_code = EINVAL;
    return;
  }
  // Monday, 1, stays 1 and picks DAY_2; Sunday, 7, wraps to 0 and picks DAY_1.
  const int index = weekday % 7;
  locale_item(abbreviated != 0 ? abbrev[index] : full[index], status, os_code, text);
}

int OsErrorText(int code, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // In the user's language, in the character set of the user's locale.
  const UserLocale locale(LC_MESSAGES_MASK | LC_CTYPE_MASK);
  const char* message = strerror_l(code, locale.get());
  if (message == nullptr) return 0;
  // A longer message is cut to the buffer's size. No terminating zero is written, so the caller
  // must go by the returned length.
  const std::size_t n = std::min(std::strlen(message), static_cast<std::size_t>(size));
  std::memcpy(buffer, message, n);
  return static_cast<int>(n);
}

void OsExitProcess(int code) {
  // A hook may return, and then so does this routine; callers cannot count on it ending the
  // process.
  if (auto hook = service_hooks().exit_process) {
    hook(code);
    return;
  }
  // Ends at once: no exit handlers or static destructors run, and buffered stdio output is not
  // flushed.
  std::_Exit(code);
}

void OsErrorMessageBox(std::string_view caption, std::string_view text) {
  caption = up_to_zero(caption);
  text = up_to_zero(text);
  if (auto hook = service_hooks().os_error_message_box) {
    hook(caption, text);
    return;
  }
  std::string line;
  // The 3 extra bytes are the colon, the blank and the line end. The line is put together first so
  // that it goes out in one piece.
  line.reserve(caption.size() + text.size() + 3);
  line.append(caption).append(": ").append(text).push_back('\n');
  detail::write_all(STDERR_FILENO, line);
}

void LocaleDecimalSeparatorSet(int on) {
  auto& s = detail::state();
  // The point is set first, so a switch to off, an unavailable locale or an empty separator all
  // end with ".".
  s.locale_decimal = false;
  s.decimal_separator = '.';
  if (on != 1) return;
  s.locale_decimal = true;
  // A pinned character takes precedence over the environment's locale; 0 means none is pinned.
  if (s.pinned_decimal != 0) {
    s.decimal_separator = s.pinned_decimal;
    return;
  }
  // Read now, not cached: the switch takes the locale as it is at this moment.
  if (locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    if (radix != nullptr && radix[0] != '\0') s.decimal_separator = radix[0];
    freelocale(numeric);
  }
}

char locale_decimal_separator() { return detail::state().decimal_separator; }

// The pin takes effect at the next LocaleDecimalSeparatorSet(1); the separator in use does not
// change here.
void pin_locale_decimal_character(char character) { detail::state().pinned_decimal = character; }

void JpegMessageText(TextRef text) {
  const auto& s = detail::state();
  text.assign(std::string_view(s.jpeg_message.data(), static_cast<std::size_t>(s.jpeg_message_length)));
}

void jpeg_message_set(std::string_view text) {
  auto& s = detail::state();
  // A message longer than the store is cut. No zero is added, so JpegMessageText relies on the
  // stored length.
  const std::size_t n = std::min(text.size(), s.jpeg_message.size());
  std::copy_n(text.begin(), n, s.jpeg_message.begin());
  s.jpeg_message_length = static_cast<int>(n);
}

}  // namespace services
