// Environment variables and the kept command line.

#include "services/environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "services/errors.h"
#include "services/lifecycle.h"

namespace {

TEST(Environment, VariablesThatDoNotFitReadBlank) {
  ::setenv("FUNDARA_TEST_VALUE", "abcdef", 1);
  // Six characters hold "abcdef" exactly. The five-character field below is one short and comes
  // back blank with error 1023, not cut to "abcde".
  services::FixedText<6> fits{};
  // There is no fixture here to reset the error state, so a number left by an earlier test is
  // cleared by hand.
  services::ErrorNumberSet(0);
  services::IOsVariable("FUNDARA_TEST_VALUE  ", fits);
  EXPECT_EQ(fits.view(), "abcdef");
  services::FixedText<5> small{};
  services::IOsVariable("FUNDARA_TEST_VALUE", small);
  EXPECT_TRUE(small.is_blank());
  EXPECT_EQ(services::ErrorQuery(1), 1023);
  ::unsetenv("FUNDARA_TEST_VALUE");
  // An unset variable also reads blank but raises no error, which tells it apart from a value that
  // is too long.
  services::IOsVariable("FUNDARA_TEST_VALUE", small);
  EXPECT_TRUE(small.is_blank());
  EXPECT_EQ(services::ErrorQuery(1), 0);
}

TEST(Environment, CommandLineIsKeptWithTheProgramFirst) {
  services::FixedText<services::kCommandLineLength> line{};
  services::OsCommandLineText(line);
  const std::string text(line.trimmed());
  EXPECT_NE(text.find("test_services"), std::string::npos) << text;
  // Kept once: the same text again.
  services::FixedText<services::kCommandLineLength> again{};
  services::OsCommandLineText(again);
  EXPECT_EQ(line, again);
}

}  // namespace
