/*
 * Checks which numbers have a text in ErrorText and how that text sits in the caller's fixed-width
 * field, and does the same for DatabaseStateText. The last argument of ErrorText picks the table,
 * so one number can have several meanings: 1 is a file error for kind 1 and a cancelled dialog for
 * kind 6. The helper text_of returns the whole field, and trimmed cuts its padding where the
 * wording alone matters.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "services/errors.h"
#include "services/hooks.h"
#include "services/lifecycle.h"

using services::ErrorText;
using services::FixedText;
using services::TextRef;

namespace {

class ErrorTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    services::reset_services_state(true);
    services::reset_service_hooks();
  }
};

// The field is filled with '?' first, so a field that was blanked can be told from one that was
// not touched.
std::string text_of(int number, int kind, std::size_t size = 200) {
  std::string t(size, '?');
  ErrorText(number, TextRef(t.data(), t.size()), kind);
  return t;
}

std::string trimmed(const std::string& s) { return std::string(services::trimmed(s)); }

TEST_F(ErrorTexts, EveryListedStatusHasATextAndNoOtherDoes) {
  const std::set<int> listed = [] {
    std::set<int> s = {1,  2,  3,  4,  10, 11, 12, 13, 16, 18, 20, 21, 22, 23, 25, 27,
                       28, 34, 39, 40, 42, 43, 44, 46, 49, 54, 55, 58, 63, 64, 66};
    // Within 1001 to 1149 just 1085 and 1089 have no text.
    for (int n = 1001; n <= 1149; ++n)
      if (n != 1085 && n != 1089) s.insert(n);
    return s;
  }();
  // Runs beyond both ends of the list, so a text added for a number that is not listed fails here
  // just like a missing one.
  for (int n = -5; n <= 1200; ++n) {
    const std::string t = text_of(n, services::kTextToolkit);
    EXPECT_EQ(services::is_blank(t), !listed.contains(n)) << n << ": " << trimmed(t);
  }
}

TEST_F(ErrorTexts, TextsOfEachKindExactly) {
  struct Case {
    int number;
    int kind;
    const char* text;
  };
  const Case cases[] = {
      {1, 1, "Error opening file or device"},
      {20, 1, "Circle/ellipse radius <=0, height ratio<=0 or arc angle=0"},
      {66, 1, "Invalid character code in WGrTextWidth"},
      {1001, 1, "Invalid menu item"},
      {1008, 1, "Unable to select specified dialog"},
      {1098, 1, "ODBC interface not initialised"},
      {1103, 1, "3D model vertex number invalid. Not in current part."},
      {1120, 1, "JPEG library compression/decompression error"},
      {1149, 1, "Invalid bookmark"},
      {-6, 3, "incompatible version"},
      {-3, 3, "data error"},
      {2, 3, "need dictionary"},
      {0, 3, ""},
      {3, 3, ""},
      {1, 6, "The user canceled one of the dialog boxes. No message was sent."},
      {15, 6,
       "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was sent."},
      {25, 6, "One or more recipients were invalid or did not resolve to any address."},
      {4, 6, ""},
      {0, 6, ""},
      {1106, 5, ""},  // the system never stores a database state or message
  };
  for (const auto& c : cases) {
    const std::string t = text_of(c.number, c.kind);
    EXPECT_EQ(t.size(), 200u);
    EXPECT_EQ(trimmed(t), c.text) << c.number << " kind " << c.kind;
  }
}

TEST_F(ErrorTexts, TextIsCutToTheField) {
  EXPECT_EQ(text_of(1008, services::kTextToolkit, 10), "Unable to ");
  EXPECT_EQ(text_of(-4, services::kTextZlib, 3), "ins");
}

TEST_F(ErrorTexts, OperatingSystemCodesGiveTheSystemText) {
  // Taken from strerror at run time because the wording belongs to the C library. Number 0 must
  // give a blank field, not the library's text for success.
  const std::string expected = std::strerror(ENOENT);
  for (int kind : {services::kTextOsCode, services::kTextOsCodeAlt}) {
    // A wider field than the 512-character work buffer is blank after it.
    const std::string t = text_of(ENOENT, kind, 600);
    EXPECT_EQ(trimmed(t), expected) << kind;
    EXPECT_TRUE(services::is_blank(t.substr(512)));
    EXPECT_TRUE(services::is_blank(text_of(0, kind))) << kind;
  }
}

TEST_F(ErrorTexts, KindsWithoutTextLeaveTheFieldAlone) {
  for (int kind : {7, 8, 9, 0, 42}) EXPECT_EQ(text_of(1008, kind, 6), "??????") << kind;
}

TEST_F(ErrorTexts, DatabaseStateTextsAreEmpty) {
  // The x characters must be overwritten with blanks for items 1 and 2, whereas item 3 is unknown
  // and leaves the field as it was.
  for (int item : {1, 2}) {
    auto t = FixedText<8>::from("xxxxxxxx");
    services::DatabaseStateText(item, t);
    EXPECT_TRUE(t.is_blank()) << item;
  }
  auto t = FixedText<8>::from("keep");
  services::DatabaseStateText(3, t);
  EXPECT_EQ(t.trimmed(), "keep");
}

}  // namespace
