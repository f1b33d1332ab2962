/*
 * Checks the text helpers against tables of literal inputs and results. The helpers that edit a
 * field do so in place through a TextRef, so those tests work on a string of their own and then
 * compare its full width, trailing blanks included. Positions come in two conventions: the string
 * searches count from 1 and give 0 for no match, while the character search on C strings counts
 * from 0 and gives -1.
 */
#include "services/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using services::TextRef;

// Takes a non-const reference because the helpers write through the view; the string must outlive
// it and must not be resized meanwhile.
TextRef ref(std::string& s) { return TextRef(s.data(), s.size()); }

// With mode C the spare width is halved and rounded down on the left: "ab   " has 3 spare blanks,
// so 1 goes left and 2 go right.
TEST(IStringAlign, MovesTheNonBlankPartWithinItsField) {
  struct Case {
    std::string text, mode, expected;
  };
  const Case cases[] = {
      {"ab    ", "C", "  ab  "},
      {"ab   ", "C", " ab  "},       // odd spare blank goes to the right
      {"abc   ", "c", " abc  "},
      {"ab    ", "right", "    ab"},  // the "r" is found
      {"  ab  ", "LR", "ab    "},     // L wins over R
      {"  ab  ", "left", "ab    "},
      {"a b   ", "R", "   a b"},      // inner blanks move with the word
      {"    ab", "R", "    ab"},
      {"ab    ", "L", "ab    "},
      {"      ", "C", "      "},      // all blank
      {"abcdef", "R", "abcdef"},      // fills its field
      {" abcd ", "C", " abcd "},
      {" abcd ", "R", "  abcd"},
  };
  for (const auto& c : cases) {
    std::string t = c.text;
    services::IStringAlign(ref(t), c.mode);
    EXPECT_EQ(t, c.expected) << '"' << c.text << "\" mode " << c.mode;
  }
}

// An empty search text matches at position 1 going forward and one past the end going backward,
// hence 11 for a text of 10 characters.
TEST(IStringIndexNoCase, FindsFirstOrLastOccurrenceIgnoringCase) {
  struct Case {
    std::string text, sub;
    bool backward;
    int expected;
  };
  const Case cases[] = {
      {"xxABCxxabc", "abc", false, 3}, {"xxABCxxabc", "abc", true, 8},
      {"xxABCxxabc", "", false, 1},    {"xxABCxxabc", "", true, 11},
      {"ab", "abc", false, 0},         {"ab", "abc", true, 0},
      {"xxABCxxabc", "abd", false, 0}, {"a.B", "A.b", false, 1},
      {"ab  ", "b ", false, 2},  // trailing blanks of both count
  };
  for (const auto& c : cases)
    EXPECT_EQ(services::IStringIndexNoCase(c.text, c.sub, c.backward), c.expected)
        << c.text << " / " << c.sub << (c.backward ? " backward" : "");
}

TEST(StringFirstWord, GivesTheBoundsOfTheFirstWord) {
  struct Case {
    std::string text;
    int start, end;
  };
  const Case cases[] = {{"  abc def", 3, 5}, {"     ", 0, 0}, {"abc", 1, 3}, {"", 0, 0}, {"a ", 1, 1}};
  for (const auto& c : cases) {
    // Starting from -1 shows that both outputs are written even when there is no word, where 0 and
    // 0 are expected.
    int start = -1, end = -1;
    services::StringFirstWord(c.text, start, end);
    EXPECT_EQ(start, c.start) << '"' << c.text << '"';
    EXPECT_EQ(end, c.end) << '"' << c.text << '"';
  }
}

TEST(StringFirstNonBlank, SkipsBlanksAndZeroCharacters) {
  // The explicit length is needed: built from the bare literal, the string would end at the
  // embedded zero.
  EXPECT_EQ(services::StringFirstNonBlank(std::string(" \0 x", 4)), 4);
  EXPECT_EQ(services::StringFirstNonBlank(std::string(" \0 ", 3)), 0);
  EXPECT_EQ(services::StringFirstNonBlank("x"), 1);
}

TEST(OptionLetterTest, MatchesEitherCaseOfLettersOnly) {
  EXPECT_TRUE(services::OptionLetterTest("right", 'R'));
  EXPECT_TRUE(services::OptionLetterTest("LEFT", 'l'));
  EXPECT_FALSE(services::OptionLetterTest("centre", 'L'));
  // '@' (0x40) and '`' (0x60) differ only in the bit that separates upper from lower case, so
  // ignoring that bit without checking for a letter would match them.
  EXPECT_FALSE(services::OptionLetterTest("@", '`'));  // not letters: no case to ignore
}

TEST(CaseConversion, TouchesOnlyAsciiLetters) {
  // '@' and '{' are the neighbours of 'A' and 'z', and the two high bytes differ by the same 0x20
  // as a letter pair.
  std::string t = "aZ09\xe9\xc9{@";
  services::IStringToUpper(ref(t));
  EXPECT_EQ(t, "AZ09\xe9\xc9{@");
  services::IStringToLower(ref(t));
  EXPECT_EQ(t, "az09\xe9\xc9{@");
}

// The field keeps its length, so each doubling pushes the tail right: in "Load &Save" the added
// ampersand costs the final "e".
TEST(IStringDoubleChar, DoublesTheCharacterAndDropsWhatNoLongerFits) {
  struct Case {
    std::string text, c, expected;
  };
  const Case cases[] = {
      {"Load &Save  ", "&", "Load &&Save "},
      {"Load &Save", "&", "Load &&Sav"},
      {"&&&&", "&", "&&&&"},
      {"&&  ", "&", "&&&&"},
      {"&   ", "&x", "&&  "},  // first character of the argument
      {"abc ", "&", "abc "},
      {"    ", "&", "    "},
  };
  for (const auto& c : cases) {
    std::string t = c.text;
    services::IStringDoubleChar(ref(t), c.c);
    EXPECT_EQ(t, c.expected) << '"' << c.text << '"';
  }
}

// Each run of ampersands in the table comes out one shorter: one becomes none, two become one,
// three become two.
TEST(StripMnemonics, DropsSingleAmpersands) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"&File", "File"}, {"Save && Exit", "Save & Exit"}, {"a&&&b", "a&&b"}, {"end&", "end"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(services::StripMnemonics(c.text), c.expected) << c.text;
}

TEST(CStrings, LengthsAndSearch) {
  EXPECT_EQ(services::CStringLength("abc  "), 3);
  EXPECT_EQ(services::CStringLength(" a b "), 4);
  EXPECT_EQ(services::CStringLength("   "), 0);
  EXPECT_EQ(services::CStringWordLength("ab cd"), 2);
  EXPECT_EQ(services::CStringWordLength(" ab"), 0);
  EXPECT_EQ(services::CStringWordLength("abc"), 3);
  EXPECT_EQ(services::CStringFindChar("abcb", 'b'), 1);
  EXPECT_EQ(services::CStringFindChar("abc", 'x'), -1);
  // The terminator does not count as part of the text, unlike with strchr.
  EXPECT_EQ(services::CStringFindChar("abc", '\0'), -1);
}

// The result is the difference of the first unequal bytes, 'c' - 'e' = -2. Since a prefix equals
// any longer text, this is no ordering to sort by.
TEST(CStringCompare, StopsAtTheEndOfTheShorterText) {
  struct Case {
    const char *a, *b;
    int expected;
  };
  const Case cases[] = {
      {"abc", "abcd", 0}, {"abcd", "abc", 0}, {"abc", "abc", 0}, {"abd", "abc", 1},
      {"abc", "abe", -2}, {"", "x", 0},       {"\xff", "a", 0xff - 'a'},  // bytes compare unsigned
  };
  for (const auto& c : cases) EXPECT_EQ(services::CStringCompare(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

// Reading stops at the first character that is no digit, and a leading blank or plus sign already
// stops it. 4294967297 is 2^32 + 1, which wraps to 1.
TEST(CStringToInt, ReadsAnOptionalMinusAndDigits) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"-12x", -12},   {"x12", 0},  {"", 0}, {"-", 0}, {"007", 7}, {" 12", 0}, {"+5", 0},
      {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      {"4294967297", 1},  // beyond 32 bits: wraps around
  };
  for (const auto& c : cases) EXPECT_EQ(services::CStringToInt(c.text), c.expected) << c.text;
}

TEST(CStrings, CopyAndConcatenate) {
  // The x filler would show through if the padding were not written.
  std::string field = "xxxxx";
  services::CStringToFixed("ab", ref(field));
  EXPECT_EQ(field, "ab   ");
  services::CStringToFixed("abcdefg", ref(field));
  EXPECT_EQ(field, "abcde");
  EXPECT_EQ(services::CStringConcat("ab", "cd"), "abcd");
  EXPECT_EQ(services::CStringConcat("", ""), "");
}

}  // namespace
