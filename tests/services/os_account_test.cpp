// The user's name and rights as the system has them, and changes to the environment that the
// program's children see.

#include "services/os_account.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "services/statuses.h"

namespace {

using services::FixedText;

TEST(OsAccount, UserNameFitsOrIsLeftBlank) {
  const passwd* me = ::getpwuid(::getuid());
  ASSERT_NE(me, nullptr);
  const std::string name = me->pw_name;
  auto text = FixedText<257>::from("x");
  int overflow = -1;
  services::OsUserName(text, overflow);
  EXPECT_EQ(text.trimmed(), name);
  EXPECT_EQ(overflow, 0);

  // The buffer is one character too short, so the name cannot fit. It must come back blank with
  // overflow 1 rather than hold a cut name: for "root" the three x's become three blanks.
  std::string small(name.size() - 1, 'x');
  services::OsUserName(services::TextRef(small.data(), small.size()), overflow);
  EXPECT_EQ(overflow, 1);
  EXPECT_EQ(small, std::string(name.size() - 1, ' '));

  // The effective user id decides here, not the real one that looked up the name above.
  EXPECT_EQ(services::OsIsAdministrator(), ::geteuid() == 0);
}

TEST(OsAccount, EnvironmentVariablesAreSetAndDeleted) {
  int status = -1, code = -1;
  // The explicit length of 10 carries the zero and "junk" into the call; a plain literal would end
  // at the zero. The value stops at the zero, then loses its trailing blanks, leaving "a b".
  services::OsSetEnvironmentVariable("FUNDARA_TEST_SET   ", std::string_view("a b  \0junk", 10), status, code);
  EXPECT_EQ(status, services::status::kOk);
  ASSERT_NE(std::getenv("FUNDARA_TEST_SET"), nullptr);
  EXPECT_STREQ(std::getenv("FUNDARA_TEST_SET"), "a b");
  // A value of blanks alone deletes the variable, so one cannot be set to blanks through this
  // call.
  services::OsSetEnvironmentVariable("FUNDARA_TEST_SET", "   ", status, code);
  EXPECT_EQ(status, services::status::kOk);
  EXPECT_EQ(std::getenv("FUNDARA_TEST_SET"), nullptr);

  for (const char* bad : {"", "   ", "A=B"}) {
    services::OsSetEnvironmentVariable(bad, "x", status, code);
    EXPECT_EQ(status, services::status::kOsError) << bad;
    EXPECT_EQ(code, EINVAL) << bad;
  }
}

}  // namespace
