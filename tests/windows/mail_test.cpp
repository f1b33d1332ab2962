// MailSend through the window layer's runner: the desktop's mail program is found on PATH and
// gets the mail as its arguments; its absence and its failure are the mail statuses.

#include <gtest/gtest.h>

#include <string>

#include "sandbox_fixture.h"
#include "scratch_files.h"
#include "services/hooks.h"
#include "services/os_services.h"
#include "services/statuses.h"
#include "toolkit_fixture.h"
#include "windows/processes.h"

namespace {

namespace status = services::status;
using toolkit_test::Sandbox;
using toolkit_test::Toolkit;

class Mail : public Toolkit {
 protected:
  void SetUp() override {
    Toolkit::SetUp();
    // As start-up installs it (an earlier test may have put the headless defaults back).
    services::service_hooks().run_program = windows::run_and_wait;
    services::MailMessageReset();
    services::MailRecipientCountSet(2);
    services::MailRecipientAddressSet(1, "ann@example.org");
    services::MailRecipientAddressSet(2, "bob@example.org");
    services::MailRecipientClassSet(2, 2);
    services::MailAttachmentCountSet(1);
    services::MailAttachmentPathSet(1, "/data/pile report.txt");
  }
  void fake_mail_program(int exit_code) {
    box.script("xdg-email", "for a in \"$@\"; do printf '%s|' \"$a\" >> '" +
                                (box.root / "arguments").string() + "'; done\nexit " +
                                std::to_string(exit_code) + "\n");
  }
  Sandbox box{{}};
};

TEST_F(Mail, TheMailProgramGetsTheMail) {
  fake_mail_program(0);
  int st = -1, code = -1;
  services::MailSend(0, st, code, "Pile A", "Results attached.");
  EXPECT_EQ(st, status::kOk);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(fundara_test::file_contents(box.root / "arguments"),
            "--cc|bob@example.org|--subject|Pile A|--body|Results attached.|"
            "--attach|/data/pile report.txt|mailto:ann@example.org|");
}

TEST_F(Mail, AMissingOrFailingMailProgramGivesItsStatus) {
  int st = -1, code = -1;
  services::MailSend(0, st, code, "Pile A", "");
  EXPECT_EQ(st, status::kMailNotAvailable);
  EXPECT_EQ(code, 0);
  fake_mail_program(3);
  services::MailSend(0, st, code, "Pile A", "");
  EXPECT_EQ(st, status::kMailFailed);
  EXPECT_EQ(code, 3);
}

}  // namespace
