// Composing a mail in toolkit state. Linux has no system mail interface to hand it to, so
// MailSend always answers that the interface is missing.
#include <string>

#include "services/errors.h"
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
constexpr int kBcc = 3;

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

void MailSend(int, int& status, int& mail_code, std::string_view, std::string_view) {
  status = status::kMailNotAvailable;
  mail_code = 0;
}

}  // namespace services
