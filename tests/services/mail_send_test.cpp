// What MailSend hands the mail program: the arguments it composes and the statuses it makes
// of the run, through a runner that only records.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "services/errors.h"
#include "services/hooks.h"
#include "services/lifecycle.h"
#include "services/os_services.h"

namespace {

namespace status = services::status;

// Carries data both ways: argv is what the runner was given, the three numbers are what it will
// answer. Tests set the numbers before calling MailSend.
struct FakeRun {
  std::vector<std::string> argv;
  int status = 0, exit_code = 0, os_code = 0;
};
FakeRun g_run;

int record_run(const std::vector<std::string>& argv, int& exit_code, int& os_code) {
  g_run.argv = argv;
  exit_code = g_run.exit_code;
  os_code = g_run.os_code;
  return g_run.status;
}

class MailSend : public testing::Test {
 protected:
  // The hooks are reset before the recorder is installed, since the reset would remove it again. A
  // fresh FakeRun keeps arguments and answers of one test out of the next.
  void SetUp() override {
    services::reset_services_state(true);
    services::reset_service_hooks();
    services::service_hooks().run_program = record_run;
    g_run = FakeRun{};
    services::MailRecipientCountSet(1);
    services::MailAttachmentCountSet(0);
  }
  void TearDown() override { services::reset_service_hooks(); }
};

TEST_F(MailSend, ToRecipientsGoAsOneEncodedUriAndTheRestAsOptions) {
  services::MailMessageReset();
  services::MailRecipientCountSet(5);
  services::MailRecipientAddressSet(1, "ann@example.org");
  // An address cannot become an option, a header field or a second address.
  services::MailRecipientAddressSet(2, "-x&cc=eve@evil.org,bob @b.org?");
  // Class 9 is neither 2 (--cc) nor 3 (--bcc), so this address joins the To list.
  services::MailRecipientClassSet(2, 9);
  services::MailRecipientNameSet(3, "Carl");  // no address: the name goes
  services::MailRecipientClassSet(3, 2);
  services::MailRecipientAddressSet(4, "dora@example.org");
  services::MailRecipientClassSet(4, 3);
  // Has an address but no class, and must not appear in the expected arguments.
  services::MailRecipientAddressSet(5, "never-classed@example.org");
  // Two attachments are announced but one path is set; the empty one yields no --attach.
  services::MailAttachmentCountSet(2);
  services::MailAttachmentPathSet(1, "/data/pile report.txt");

  int st = -1, code = -1;
  // The 18 bytes are 13 of text, the zero byte and "junk". The body ends at the zero, and the
  // subject loses its closing blanks.
  services::MailSend(0, st, code, "Pile \"A\"   ", std::string_view("Line 1\nLine 2\0junk", 18));
  EXPECT_EQ(st, status::kOk);
  EXPECT_EQ(code, 0);
  const std::vector<std::string> expected{
      "xdg-email", "--cc", "Carl", "--bcc", "dora@example.org", "--subject", "Pile \"A\"",
      "--body", "Line 1\nLine 2", "--attach", "/data/pile report.txt",
      "mailto:ann@example.org,-x%26cc%3Deve@evil.org%2Cbob%20@b.org%3F"};
  EXPECT_EQ(g_run.argv, expected);
}

TEST_F(MailSend, StatusesOfTheRun) {
  services::MailRecipientCountSet(1);
  services::MailRecipientAddressSet(1, "ann@example.org");
  // A program that ran but exited with 3 is a failure carrying that exit code. If it could not be
  // started, ENOENT means there is no mail program and gives code 0, while another errno is passed
  // on as the code.
  const struct {
    int run_status, exit_code, os_code;
    int status, mail_code;
  } cases[] = {
      {status::kOk, 0, 0, status::kOk, 0},
      {status::kOk, 3, 0, status::kMailFailed, 3},
      {status::kOsError, 0, ENOENT, status::kMailNotAvailable, 0},
      {status::kOsError, 0, EACCES, status::kMailFailed, EACCES},
  };
  for (const auto& c : cases) {
    g_run.status = c.run_status;
    g_run.exit_code = c.exit_code;
    g_run.os_code = c.os_code;
    int st = -1, code = -1;
    services::MailSend(1, st, code, "", "");
    EXPECT_EQ(st, c.status) << c.exit_code << " " << c.os_code;
    EXPECT_EQ(code, c.mail_code) << c.exit_code << " " << c.os_code;
  }
  // The recorder keeps the last run. Empty subject and body add no options, leaving the program
  // and the address.
  EXPECT_EQ(g_run.argv, (std::vector<std::string>{"xdg-email", "mailto:ann@example.org"}));
  EXPECT_EQ(services::ErrorQuery(1), 0);  // returned, not reported

  // Without a runner nothing can be started.
  services::service_hooks().run_program = nullptr;
  int st = -1, code = -1;
  services::MailSend(0, st, code, "", "");
  EXPECT_EQ(st, status::kMailNotAvailable);
}

}  // namespace
