/*
 * Checks the system services for ticks, clock, locale texts, error texts, process exit, message
 * box, mail, JPEG messages and the decimal separator. Many tests swap a function in
 * service_hooks() for a fake that returns a value from a global or records its arguments there,
 * then call the public routine and look at the result. Hooks and service state are shared by the
 * whole process, so the fixture resets them around each test. Calls that end the process run in a
 * child through EXPECT_EXIT. The locale tests change environment variables and must put them back
 * themselves, as the fixture does not.
 */
#include "services/os_services.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <time.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "../../toolkit/services/state.h"
#include "services/errors.h"
#include "services/hooks.h"
#include "services/lifecycle.h"

namespace {

using services::FixedText;

class OsServices : public testing::Test {
 protected:
  // Both resets are needed: the first clears service state such as a pending error number, the
  // second puts the default hooks back.
  void SetUp() override {
    services::reset_services_state(true);
    services::reset_service_hooks();
  }
  // The fakes read and write this file's globals, so a hook left in place would change what later
  // tests in the same process see.
  void TearDown() override { services::reset_service_hooks(); }
};

// The fake clock has no argument that says which time to give, so a test stores it here before
// calling a service. The fields run year, month, day, hour, minute, second, millisecond.
services::LocalDateTime g_now{};
void fixed_clock(services::LocalDateTime& now) { now = g_now; }

std::int64_t g_ticks = 0;
std::int64_t fixed_ticks() { return g_ticks; }

TEST_F(OsServices, TickCountKeepsTheLow31Bits) {
  services::service_hooks().tick_count = fixed_ticks;
  struct Case {
    std::int64_t ticks;
    int expected;
  };
  // The expected value is the count modulo 2^31, which keeps the int result from going negative.
  // 2^31 + 5 leaves 5, and 2^40 - 1 has all its low 31 bits set, so it gives 2147483647.
  const Case cases[] = {
      {0, 0},
      {2147483647, 2147483647},
      {(std::int64_t{1} << 31) + 5, 5},  // past 24.8 days of uptime
      {(std::int64_t{1} << 40) - 1, 2147483647},
  };
  for (const auto& c : cases) {
    g_ticks = c.ticks;
    EXPECT_EQ(services::OsTickCount(), c.expected) << c.ticks;
  }
}

TEST_F(OsServices, DefaultTickCountRunsForward) {
  const int a = services::OsTickCount();
  const int b = services::OsTickCount();
  // The two calls may fall on the same tick, so equal values are accepted.
  EXPECT_GE(a, 0);
  EXPECT_GE(b, a);
}

TEST_F(OsServices, LocalDateAndTimeComeFromTheClockHook) {
  g_now = {2024, 3, 7, 13, 5, 9, 7};
  services::service_hooks().local_clock = fixed_clock;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  services::OsLocalDate(y, mo, d);
  services::OsLocalTime(h, mi, s, ms);
  // The outer parentheses keep the commas inside the braces from being taken as separators between
  // macro arguments.
  EXPECT_EQ((std::array{y, mo, d, h, mi, s, ms}), (std::array{2024, 3, 7, 13, 5, 9, 7}));
}

TEST_F(OsServices, DefaultClockIsTheLocalTime) {
  // The milliseconds start at -1, outside the accepted range, so a call that leaves them untouched
  // fails the test.
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = -1;
  const time_t before = time(nullptr);
  services::OsLocalDate(y, mo, d);
  services::OsLocalTime(h, mi, s, ms);
  tm parts{};
  localtime_r(&before, &parts);
  // tm counts years from 1900 and months from 0, while the service gives the calendar's own
  // numbers. Hour, minute and second are not compared, since they may move on between the calls.
  EXPECT_EQ(y, parts.tm_year + 1900);
  EXPECT_EQ(mo, parts.tm_mon + 1);
  EXPECT_EQ(d, parts.tm_mday);
  EXPECT_GE(ms, 0);
  EXPECT_LE(ms, 999);
}

// The tests run in the C locale, whose names are the English ones.
TEST_F(OsServices, LocaleTextsOfTheFixedClock) {
  g_now = {2024, 3, 7, 13, 5, 9, 0};
  services::service_hooks().local_clock = fixed_clock;
  auto time_text = FixedText<16>::from("x");
  services::OsLocaleTimeText(time_text);
  EXPECT_EQ(time_text.trimmed(), "13:05:09");  // 24-hour clock always
  auto date_text = FixedText<40>::from("x");
  services::OsLocaleDateText(date_text);
  EXPECT_EQ(date_text.trimmed(), "03/07/24");
  // The full date would be 12/31/99; a text of four characters keeps its first four, so here a
  // short buffer cuts and does not blank.
  auto short_text = FixedText<4>::blank();
  services::OsLocaleDateTextOf(1999, 12, 31, short_text);
  EXPECT_EQ(short_text.view(), "12/3");
}

TEST_F(OsServices, MonthAndDayNames) {
  struct Case {
    // The month and day routines share one signature, so a single table can drive both. Days count
    // from Monday as 1 to Sunday as 7, unlike tm_wday, where Sunday is 0. Any nonzero abbreviated
    // asks for the short name, which the 7 in the December row checks.
    void (*routine)(int, int, int&, int&, services::TextRef);
    int number, abbreviated;
    std::string expected;
  };
  const Case cases[] = {
      {services::OsLocaleMonthName, 1, 1, "Jan"},      {services::OsLocaleMonthName, 3, 0, "March"},
      {services::OsLocaleMonthName, 12, 7, "Dec"},     {services::OsLocaleDayName, 1, 0, "Monday"},
      {services::OsLocaleDayName, 6, 1, "Sat"},        {services::OsLocaleDayName, 7, 0, "Sunday"},
  };
  for (const auto& c : cases) {
    int status = -1, code = -1;
    auto text = FixedText<30>::from("previous");
    c.routine(c.number, c.abbreviated, status, code, text);
    EXPECT_EQ(status, 0) << c.expected;
    EXPECT_EQ(text.trimmed(), c.expected);
  }
}

TEST_F(OsServices, NamesOutsideTheRangeGiveStatus13AndKeepTheText) {
  struct Case {
    void (*routine)(int, int, int&, int&, services::TextRef);
    int number;
  };
  // One number just below and one just above each range: months run from 1 to 12 and days from 1
  // to 7.
  const Case cases[] = {{services::OsLocaleMonthName, 0},
                        {services::OsLocaleMonthName, 13},
                        {services::OsLocaleDayName, 0},
                        {services::OsLocaleDayName, 8}};
  for (const auto& c : cases) {
    int status = 0, code = 0;
    auto text = FixedText<10>::from("previous");
    c.routine(c.number, 0, status, code, text);
    EXPECT_EQ(status, services::status::kOsError) << c.number;
    EXPECT_EQ(code, EINVAL) << c.number;
    EXPECT_EQ(text.trimmed(), "previous");
  }
}

TEST_F(OsServices, ErrorTextIsTheSystemsTextCutToTheBuffer) {
  char buffer[64];
  const int n = services::OsErrorText(ENOENT, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "No such file or directory");
  // The result counts the characters written and the size is used in full, with no place kept for
  // a closing zero: size 2 gives "No" and 2. Callers must therefore go by the count, as the
  // strings built here do.
  EXPECT_EQ(services::OsErrorText(ENOENT, buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "No");
  EXPECT_EQ(services::OsErrorText(ENOENT, buffer, 0), 0);
}

// The time text and the system's error texts follow the user's locale as the environment
// names it: the locale's own time format, always on the 24-hour clock, and error texts in its
// language. LANGUAGE, which would choose the message language over the locale, is cleared.
TEST_F(OsServices, TimeAndErrorTextsAreTheUsersLocales) {
  struct Case {
    const char* locale;
    const char* afternoon;  // 13:05:09
    const char* night;      // 00:30:00
    const char* missing;    // ENOENT
  };
  const Case cases[] = {
      {"en_US.UTF-8", "13:05:09", "00:30:00", "No such file or directory"},  // 12-hour %r
      {"so_SO.UTF-8", "13:05:09", "0:30:00", "No such file or directory"},   // %l:%M:%S %p
      {"ar_AE.UTF-8", "13:05:09", "00:30:00", nullptr},                      // %Z %I:%M:%S %p
      {"fi_FI.UTF-8", "13.05.09", "00.30.00", "Tiedostoa tai hakemistoa ei ole"},
      {"de_DE.UTF-8", "13:05:09", "00:30:00", "Datei oder Verzeichnis nicht gefunden"},
      {"ja_JP.UTF-8", "13\xe6\x99\x82" "05\xe5\x88\x86" "09\xe7\xa7\x92", "00\xe6\x99\x82" "30\xe5\x88\x86" "00\xe7\xa7\x92",
       "\xe3\x81\x9d\xe3\x81\xae\xe3\x82\x88\xe3\x81\x86\xe3\x81\xaa\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4"
       "\xe3\x83\xab\xe3\x82\x84\xe3\x83\x87\xe3\x82\xa3\xe3\x83\xac\xe3\x82\xaf\xe3\x83\x88\xe3\x83\xaa"
       "\xe3\x81\xaf\xe3\x81\x82\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93"},
  };
  // The value is copied because a later setenv or unsetenv may invalidate the pointer from getenv.
  // The optional keeps an unset variable apart from one set to an empty text, so put_back can
  // restore either.
  const auto saved = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto put_back = [](const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1); else unsetenv(name);
  };
  const auto all = saved("LC_ALL");
  const auto language = saved("LANGUAGE");
  unsetenv("LANGUAGE");
  services::service_hooks().local_clock = fixed_clock;
  for (const Case& c : cases) {
    locale_t probe = newlocale(LC_ALL_MASK, c.locale, static_cast<locale_t>(0));
    if (probe == static_cast<locale_t>(0)) {
      // A missing locale fails the test but lets the loop go on. An ASSERT would return at once
      // and skip the put_back calls at the end, leaving the environment changed for later tests.
      ADD_FAILURE() << c.locale << " is not installed (locales-all)";
      continue;
    }
    freelocale(probe);
    // LC_ALL overrides the other LC_ variables and LANG. As it changes from case to case within
    // one process, the services must look at the environment again and not keep the first locale
    // they met.
    setenv("LC_ALL", c.locale, 1);
    auto time_text = FixedText<16>::from("x");
    g_now = {2024, 3, 7, 13, 5, 9, 0};
    services::OsLocaleTimeText(time_text);
    EXPECT_EQ(time_text.trimmed(), c.afternoon) << c.locale;
    // Half past midnight tells the clocks apart: a 12-hour format would show 12. It also shows
    // whether the hour keeps its leading zero, which the so_SO row does not.
    g_now = {2024, 3, 7, 0, 30, 0, 0};
    services::OsLocaleTimeText(time_text);
    EXPECT_EQ(time_text.trimmed(), c.night) << c.locale;
    // A null text means that the message in that locale is not compared.
    if (c.missing != nullptr) {
      char buffer[128];
      const int n = services::OsErrorText(ENOENT, buffer, sizeof buffer);
      EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), c.missing) << c.locale;
    }
  }
  put_back("LC_ALL", all);
  put_back("LANGUAGE", language);
}

TEST_F(OsServices, ExitProcessEndsAtOnceWithTheCode) {
  // EXPECT_EXIT runs the call in a child process, so the test program outlives it and can read the
  // exit code.
  EXPECT_EXIT(services::OsExitProcess(3), testing::ExitedWithCode(3), "");
}

int g_exit_code = -1;
// Unlike the real exit, this fake returns, so the test continues after OsExitProcess and can read
// the code.
void record_exit(int code) { g_exit_code = code; }

TEST_F(OsServices, ExitProcessGoesThroughItsHook) {
  services::service_hooks().exit_process = record_exit;
  services::OsExitProcess(7);
  EXPECT_EQ(g_exit_code, 7);
}

TEST_F(OsServices, ErrorMessageBoxWritesOneLineToStandardError) {
  // The box call returns, so _Exit ends the child with a known code and without running exit
  // handlers. The pattern is matched against the child's standard error, and its anchors rule out
  // further output around the line.
  EXPECT_EXIT(
      {
        services::OsErrorMessageBox("Fundara", "Out of memory");
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "^Fundara: Out of memory\n$");
}

std::string g_caption, g_text;
void record_box(std::string_view caption, std::string_view text) {
  g_caption = caption;
  g_text = text;
}

TEST_F(OsServices, ErrorMessageBoxGoesThroughItsHookUpToTheZero) {
  services::service_hooks().os_error_message_box = record_box;
  // The 12 characters are "Caption", a zero and "junk". The hook must receive the 7 before the
  // zero.
  services::OsErrorMessageBox(std::string_view("Caption\0junk", 12), "Text");
  EXPECT_EQ(g_caption, "Caption");
  EXPECT_EQ(g_text, "Text");
}

TEST_F(OsServices, MailIsComposedButCannotBeSent) {
  using services::detail::mail_state;
  // The setters build one message in shared state, so a reset comes first; otherwise recipients
  // and attachments from an earlier message could remain.
  services::MailMessageReset();
  services::MailSenderAddressSet("me@example.org");
  services::MailRecipientCountSet(0);  // still room for one
  ASSERT_EQ(mail_state().recipients.size(), 1u);
  EXPECT_EQ(mail_state().recipients[0].recipient_class, 1);
  // Growing the list keeps the slot already there with its class 1, while the added slots start at
  // class 0.
  services::MailRecipientCountSet(3);
  EXPECT_EQ(mail_state().recipients[0].recipient_class, 1);
  EXPECT_EQ(mail_state().recipients[1].recipient_class, 0);
  // Slots are numbered from 1 in the calls and from 0 in the vector, so recipient 2 is
  // recipients[1]. Setting slot 4 of 3 is ignored.
  services::MailRecipientClassSet(2, 3);
  services::MailRecipientClassSet(3, 9);  // unknown class means To
  services::MailRecipientNameSet(2, "Ann");
  services::MailRecipientAddressSet(2, "ann@example.org");
  services::MailRecipientNameSet(4, "nobody");  // no such slot
  EXPECT_EQ(mail_state().recipients[1].recipient_class, 3);
  EXPECT_EQ(mail_state().recipients[2].recipient_class, 1);
  EXPECT_EQ(mail_state().recipients[1].name, "Ann");
  EXPECT_EQ(mail_state().recipients[1].address, "ann@example.org");
  EXPECT_EQ(mail_state().sender_address, "me@example.org");

  // Attachments may be none at all, unlike recipients, where a count of 0 leaves one slot.
  services::MailAttachmentCountSet(0);
  EXPECT_TRUE(mail_state().attachments.empty());
  services::MailAttachmentCountSet(2);
  services::MailAttachmentPathSet(2, "/tmp/a.txt");
  EXPECT_EQ(mail_state().attachments[1], "/tmp/a.txt");

  int status = 0, code = -1;
  // The outcome comes back through status and code alone. A caller that looks only at ErrorQuery
  // sees 0 and would miss that nothing was sent.
  services::MailSend(0, status, code, "Subject", "Text");
  EXPECT_EQ(status, services::status::kMailNotAvailable);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(services::ErrorQuery(1), 0);  // returned, not reported
}

TEST_F(OsServices, JpegMessageIsKeptForItsQuery) {
  services::jpeg_message_set("Premature end of JPEG file");
  auto text = FixedText<40>::from("x");
  services::JpegMessageText(text);
  EXPECT_EQ(text.trimmed(), "Premature end of JPEG file");
  // An empty message replaces the stored one, and the next query must blank the text instead of
  // leaving the earlier message in it.
  services::jpeg_message_set("");
  services::JpegMessageText(text);
  EXPECT_TRUE(text.is_blank());
}

TEST_F(OsServices, DecimalSeparatorFollowsTheLocaleOnlyWhenSwitchedOn) {
  // Needs a locale with a decimal comma; the C locale's full stop proves nothing.
  const char* comma_locale = "de_DE.UTF-8";
  locale_t probe = newlocale(LC_NUMERIC_MASK, comma_locale, static_cast<locale_t>(0));
  if (probe == static_cast<locale_t>(0)) GTEST_SKIP() << comma_locale << " is not installed";
  freelocale(probe);
  const char* old = std::getenv("LC_ALL");
  // The text is copied before setenv, which may invalidate what getenv returned. Afterwards old
  // serves only to tell whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("LC_ALL", comma_locale, 1);
  services::LocaleDecimalSeparatorSet(1);
  EXPECT_EQ(services::locale_decimal_separator(), ',');
  // LC_ALL still names the German locale here, so the full stop comes from the switch and not from
  // a changed locale.
  services::LocaleDecimalSeparatorSet(0);
  EXPECT_EQ(services::locale_decimal_separator(), '.');
  if (old) setenv("LC_ALL", saved.c_str(), 1); else unsetenv("LC_ALL");
}

}  // namespace
