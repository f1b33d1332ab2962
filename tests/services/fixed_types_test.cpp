/*
 * Checks fixed-length text and one-based arrays byte by byte and element by element. The text
 * cases compare whole fields, so padding blanks and zero bytes count, and then write through a
 * TextRef to show that it shares the field's bytes. The array cases cover the index base, the
 * nested memory layout and, in builds with asserts, the range check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/array1.h"
#include "services/fixed_text.h"

using services::Array1;
using services::FixedText;
using services::TextRef;

TEST(FixedText, AssignCutsOrPadsAndKeepsBytes) {
  struct Case {
    std::string in;
    std::string field;  // the 5 bytes expected
  };
  // The lengths 3 and 5 in the last case keep the zero byte inside the strings; without them
  // construction would stop after "a".
  const Case cases[] = {
      {"", "     "}, {"ab", "ab   "}, {"abcde", "abcde"}, {"abcdefg", "abcde"},
      {std::string("a\0\xff", 3), std::string("a\0\xff  ", 5)},
  };
  for (const auto& c : cases) {
    auto t = FixedText<5>::from(c.in);
    EXPECT_EQ(std::string(t.view()), c.field) << c.in;
  }
}

TEST(FixedText, TrimmedBlankAndWholeFieldComparison) {
  auto t = FixedText<8>::from("  ab ");
  EXPECT_EQ(t.trimmed(), "  ab");  // leading blanks stay, trailing ones go
  EXPECT_FALSE(t.is_blank());
  EXPECT_TRUE(FixedText<8>::blank().is_blank());
  EXPECT_TRUE(FixedText<4>::from(std::string("\0", 1)).trimmed().size() == 1);  // zero is not blank
  EXPECT_EQ(FixedText<4>::from("ab"), FixedText<4>::from("ab  "));
  EXPECT_FALSE(FixedText<4>::from("ab") == FixedText<4>::from("ab."));
}

TEST(FixedText, MutableViewWritesIntoTheField) {
  FixedText<6> t = FixedText<6>::from("xxxxxx");
  // The view spans the six bytes of t, so assigning two characters blanks the other four.
  TextRef r = t;
  r.assign("ok");
  EXPECT_EQ(t.view(), "ok    ");
  EXPECT_EQ(r.size(), 6u);
  r[5] = '!';
  EXPECT_EQ(t.view(), "ok   !");
}

TEST(Array1, IndexesFromOneAndNestsContiguously) {
  auto table = std::make_unique<Array1<Array1<double, 3>, 2>>();
  for (int s = 1; s <= 2; ++s)
    for (int n = 1; n <= 3; ++n) (*table)[s][n] = s * 10 + n;
  const double* flat = &(*table)[1][1];
  EXPECT_EQ(flat[0], 11);
  EXPECT_EQ(flat[2], 13);
  EXPECT_EQ(flat[3], 21);  // section 2 follows section 1 without gaps
  EXPECT_EQ(sizeof(*table), 6 * sizeof(double));
}

#ifndef NDEBUG
TEST(Array1DeathTest, OutOfRangeIndexAssertsInDebugBuilds) {
  Array1<int, 4> a{};
  EXPECT_DEATH((void)a[0], "out of range");
  EXPECT_DEATH((void)a[5], "out of range");
}
#endif
