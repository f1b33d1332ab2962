// Composing a mail in toolkit state and handing it to the desktop's mail program
// (xdg-email), which shows it to the user: nothing is ever sent unseen.
#include <cerrno>
#include <string>
#include <vector>

#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/hooks.h"
#include "services/os_services.h"
#include "state.h"

namespace services {
namespace {

detail::MailState& mail() { return detail::mail_state(); }

std::string copy_of(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// Recipients and attachments are numbered from 1; other numbers are ignored.
detail::MailRecipient* recipient(int index) {
  auto& list = mail().recipients;
  if (index < 1 || index > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index - 1)];
}

constexpr int kTo = 1;
constexpr int kCc = 2;
constexpr int kBcc = 3;

// An address as a mailto: URI carries it: every byte but the unreserved ones and "@" as %XX,
// so that no address can add a header field, a second address or an option.
void append_percent_encoded(std::string& out, std::string_view address) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : address) {
    const auto b = static_cast<unsigned char>(c);
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                       b == '-' || b == '.' || b == '_' || b == '~' || b == '@';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
}

// The recipient's address, else its name (the mail program may resolve it).
std::string_view address_of(const detail::MailRecipient& r) {
  const std::string_view address = trimmed(r.address);
  return address.empty() ? trimmed(r.name) : address;
}

// The mail program's arguments: the To recipients as one mailto: URI, the others and the
// texts and files as options.
std::vector<std::string> mail_program_arguments(std::string_view subject, std::string_view message) {
  std::vector<std::string> argv{"xdg-email"};
  std::string to;
  for (const detail::MailRecipient& r : mail().recipients) {
    const std::string_view address = address_of(r);
    // A recipient whose class was never set is no addressee.
    if (address.empty() || r.recipient_class == 0) continue;
    if (r.recipient_class == kCc || r.recipient_class == kBcc) {
      argv.emplace_back(r.recipient_class == kCc ? "--cc" : "--bcc");
      argv.emplace_back(address);
    } else {
      to += to.empty() ? "mailto:" : ",";
      append_percent_encoded(to, address);
    }
  }
  const std::string_view subject_text = trimmed(up_to_zero(subject));
  if (!subject_text.empty()) argv.insert(argv.end(), {"--subject", std::string(subject_text)});
  const std::string_view body = trimmed(up_to_zero(message));
  if (!body.empty()) argv.insert(argv.end(), {"--body", std::string(body)});
  for (const std::string& path : mail().attachments) {
    const std::string_view file = trimmed(path);
    if (!file.empty()) argv.insert(argv.end(), {"--attach", std::string(file)});
  }
  if (!to.empty()) argv.push_back(to);
  return argv;
}

}  // namespace

void MailMessageReset() { mail().sender_address.clear(); }

void MailRecipientCountSet(int count) {
  auto& list = mail().recipients;
  list.assign(static_cast<std::size_t>(count < 1 ? 1 : count), detail::MailRecipient{});
  list.front().recipient_class = kTo;
}

void MailRecipientClassSet(int index, int recipient_class) {
  if (auto* r = recipient(index))
    r->recipient_class = (recipient_class >= kTo && recipient_class <= kBcc) ? recipient_class : kTo;
}

void MailRecipientNameSet(int index, const char* name) {
  if (auto* r = recipient(index)) r->name = copy_of(name);
}

void MailRecipientAddressSet(int index, const char* address) {
  if (auto* r = recipient(index)) r->address = copy_of(address);
}

void MailSenderAddressSet(const char* address) { mail().sender_address = copy_of(address); }

void MailAttachmentCountSet(int count) {
  mail().attachments.assign(static_cast<std::size_t>(count < 1 ? 0 : count), std::string());
}

void MailAttachmentPathSet(int index, const char* path) {
  auto& list = mail().attachments;
  if (index < 1 || index > static_cast<int>(list.size())) return;
  list[static_cast<std::size_t>(index - 1)] = copy_of(path);
}

// The mail program always shows the mail, so flag 1 (show it) holds whatever is asked, and
// flag 4 (resolve names first) is left to the mail program.
void MailSend(int, int& status, int& mail_code, std::string_view subject, std::string_view message) {
  mail_code = 0;
  const auto run = service_hooks().run_program;
  if (run == nullptr) {
    status = status::kMailNotAvailable;
    return;
  }
  int exit_code = 0;
  int os_code = 0;
  const int started = run(mail_program_arguments(subject, message), exit_code, os_code);
  if (started != status::kOk) {
    status = os_code == ENOENT ? status::kMailNotAvailable : status::kMailFailed;
    mail_code = os_code == ENOENT ? 0 : os_code;
    return;
  }
  status = exit_code == 0 ? status::kOk : status::kMailFailed;
  mail_code = exit_code;
}

}  // namespace services
