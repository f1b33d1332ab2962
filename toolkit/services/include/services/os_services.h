#pragma once
// Clock, locale texts and further operating-system helpers.

#include <cstdint>
#include <string_view>

#include "services/fixed_text.h"

namespace services {

// The toolkit's times (tick counts, message and event times) are milliseconds kept to their
// low 31 bits: never negative as an int, they wrap after about 24.8 days.
[[nodiscard]] constexpr int tick_31(std::int64_t ms) { return static_cast<int>(ms & 0x7fffffff); }

[[nodiscard]] int OsTickCount();
void OsLocalDate(int& year, int& month, int& day);
void OsLocalTime(int& hour, int& minute, int& second, int& millisecond);
void OsLocaleDateText(TextRef text);
void OsLocaleDateTextOf(int year, int month, int day, TextRef text);
void OsLocaleTimeText(TextRef text);
void OsLocaleMonthName(int month, int abbreviated, int& status, int& os_code, TextRef text);
void OsLocaleDayName(int weekday, int abbreviated, int& status, int& os_code, TextRef text);

// The system's text for an error code (errno), without a line end; returns its length.
int OsErrorText(int code, char* buffer, int size);
void OsExitProcess(int code);
void OsErrorMessageBox(std::string_view caption, std::string_view text);

void LocaleDecimalSeparatorSet(int on);
// The decimal separator the numeric edit fields show: '.' unless switched to the locale's.
[[nodiscard]] char locale_decimal_separator();
// A test seam: the decimal character LocaleDecimalSeparatorSet(1) takes in place of the
// locale's (0: the locale's again).
void pin_locale_decimal_character(char character);
void JpegMessageText(TextRef text);
// The image-file support keeps the last JPEG library message here.
void jpeg_message_set(std::string_view text);

// Mail: the compose routines keep their state and MailSend hands the mail to the desktop's
// mail program (xdg-email) through the program runner hook, the To recipients as one mailto:
// URI with every address percent-encoded, then --cc, --bcc, --subject, --body and --attach.
// The mail program always shows the mail; nothing is sent unseen, whatever the flags. Status
// 1082 when no runner is installed or the program is not on PATH, 1083 with its exit code (or
// the errno of a failed start) as mail code when it fails.
void MailMessageReset();
void MailRecipientCountSet(int count);
void MailRecipientClassSet(int index, int recipient_class);
void MailRecipientNameSet(int index, const char* name);
void MailRecipientAddressSet(int index, const char* address);
void MailSenderAddressSet(const char* address);
void MailAttachmentCountSet(int count);
void MailAttachmentPathSet(int index, const char* path);
void MailSend(int flags, int& status, int& mail_code, std::string_view subject,
              std::string_view message);

}  // namespace services
