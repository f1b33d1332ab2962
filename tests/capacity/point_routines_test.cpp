// The point routines' frame: prologues, dispatch, null material, the calculation text layout
// and the limit rule.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "capacity/calc_text.h"
#include "capacity/limit.h"
#include "capacity/point_routines.h"
#include "method_case_support.h"
#include "model/material_models.h"
#include "model/records_pile.h"

namespace capacity {
namespace {

using method_test::as_string;
using method_test::padded;

// The tests below need this number to stay without a row in the case table: a material added under
// it would give it a shaft and a base routine and break their expectations.
constexpr std::int32_t kNoCase = 999;

TEST(NullMaterial, ShaftTextIsTheTwoQuantityLayoutByteForByte) {
  ShaftPointArgs in;
  in.MODELNUMBER = kNullMaterial;
  in.CALCDEPTH = 5.0;
  CalcText text = CalcText::from("something older");
  // Starting from 99 and from an older text makes a routine that returns early without writing
  // either result fail here.
  double fs = 99.0;
  CALCULATEPOINTSKINFRICTIONULS(in, fs, &text);
  EXPECT_EQ(fs, 0.0);
  EXPECT_EQ(as_string(text),
            padded("Null material - Ultimate Shaft Resistance Calculation\r\r\n \r\r\n"
                   "Calculation Depth (m) = 5.0000\r\n"
                   "Ultimate Shaft Resistance, fs (kPa) = 0.0000\r "));
}

TEST(NullMaterial, BaseTextInEnglishUnitsConvertsTheDepth) {
  BasePointArgs in;
  in.MODELNUMBER = kNullMaterial;
  // 3.048 m / 0.3048 = 10 ft. The resistance is zero in either unit, so for it only the label can
  // show the English system.
  in.CALCDEPTH = 3.048;
  in.TEXTUNITSYSTEM = kTextEnglish;
  CalcText text;
  BasePointResult out{1, 2, 3, 4};
  CALCULATEPOINTENDBEARINGULS(in, out, &text);
  EXPECT_EQ(out.PLUGGEDBASEFORCE, 0.0);
  EXPECT_EQ(out.ANNULUSBASEFORCE, 0.0);
  EXPECT_EQ(out.UNITBASERES, 0.0);
  EXPECT_EQ(out.UNITBASERESANNULUS, 0.0);
  EXPECT_EQ(as_string(text),
            padded("Null material - Ultimate End Bearing Resistance Calculation\r\r\n \r\r\n"
                   "Calculation Depth (ft) = 10.0000\r\n"
                   "Ultimate End Bearing Resistance, fb (lbf/ft^2) = 0.0000\r "));
}

// The two prologues differ for a number without a case: the shaft routine zeroes fs and leaves the
// caller's text alone, while the base routine zeroes its four results and replaces the text. The
// same text object passes from one to the other, so the base loop starts with "earlier text" in
// it.
TEST(NumberWithoutCase, ShaftGivesZeroAndKeepsTheTextBaseGivesTbc) {
  ShaftPointArgs s;
  s.MODELNUMBER = kNoCase;
  CalcText text = CalcText::from("earlier text");
  double fs = 7.0;
  CALCULATEPOINTSKINFRICTIONULS(s, fs, &text);
  EXPECT_EQ(fs, 0.0);
  EXPECT_EQ(text.trimmed(), "earlier text");

  // -5 and 0 lie below 1, the lowest number a table row may have, so the lookup has to cope with
  // numbers outside the table's range as well as with gaps in it.
  for (std::int32_t number : {kNoCase, -5, 0, 100000}) {
    BasePointArgs b;
    b.MODELNUMBER = number;
    BasePointResult out{1, 2, 3, 4};
    CALCULATEPOINTENDBEARINGULS(b, out, &text);
    EXPECT_EQ(out.UNITBASERES, 0.0) << number;
    EXPECT_EQ(out.UNITBASERESANNULUS, 0.0) << number;
    EXPECT_EQ(out.PLUGGEDBASEFORCE, 0.0) << number;
    EXPECT_EQ(out.ANNULUSBASEFORCE, 0.0) << number;
    EXPECT_EQ(as_string(text), padded("TBC")) << number;
  }
}

TEST(CaseTable, NoModelNumberIsListedTwiceAndEveryNumberIsInRange) {
  std::set<std::int32_t> seen;
  for (const MethodCase& c : method_cases()) {
    EXPECT_TRUE(seen.insert(c.model_number).second) << "listed twice: " << c.model_number;
    EXPECT_GE(c.model_number, 1);
    EXPECT_LE(c.model_number, kMaxModelNumber);
    // A row may lack one of its two routines but not both. The lookups must hand back exactly the
    // row's pointers, null included, which a second row with the same number would make impossible
    // for one of the two.
    EXPECT_TRUE(c.shaft != nullptr || c.base != nullptr) << c.model_number;
    EXPECT_EQ(shaft_case(c.model_number), c.shaft);
    EXPECT_EQ(base_case(c.model_number), c.base);
  }
  EXPECT_EQ(shaft_case(kNullMaterial), &null_material_shaft);
  EXPECT_EQ(base_case(kNullMaterial), &null_material_base);
}

// The case table and the material model table name the same numbers: a number with a case is a
// material of a set, and every material of a set has both cases. A base case that serves several
// numbers and titles its text from their rows (the SPT base has one title of its own) needs a
// title of its own in each of them.
TEST(CaseTable, AgreesWithTheMaterialModels) {
  // Both maps are keyed by the base routine: one gathers the distinct titles of the numbers it
  // serves, the other counts those numbers.
  std::map<BaseCase, std::set<std::string_view>> titles;
  std::map<BaseCase, int> users;
  for (const MethodCase& c : method_cases()) {
    const model::MaterialModel& row = model::material_model(c.model_number);
    EXPECT_EQ(row.number, c.model_number);
    EXPECT_NE(row.set, model::MaterialSetKind::none) << c.model_number;
    ++users[c.base];
    titles[c.base].insert(row.base_title);
  }
  for (const model::MaterialModel& row : model::material_models()) {
    if (row.set == model::MaterialSetKind::none) continue;
    EXPECT_NE(shaft_case(row.number), nullptr) << row.number;
    EXPECT_NE(base_case(row.number), nullptr) << row.number;
  }
  for (const auto& [base, count] : users) {
    // Skipped are routines with a single number and those whose rows all have an empty title. For
    // the rest, titles A, B, B give a set of 2 against a count of 3 and fail. Titles A and empty
    // give 2 against 2 and pass the size check, which is why the empty title is looked for
    // separately.
    if (count < 2 || titles[base] == std::set<std::string_view>{std::string_view{}}) continue;
    EXPECT_EQ(titles[base].size(), static_cast<std::size_t>(count)) << "titles repeat among " << count << " numbers";
    EXPECT_EQ(titles[base].count(std::string_view{}), 0u) << "a number without a title among " << count;
  }
}

// The shaft table computes once per node the fs of a case that says it never reads the height
// above the toe: such a case must give the same fs, bit for bit, at every height, and each case
// left to read it must show the height in its fs (else the grounds below never reach it).
TEST(CaseTable, OnlyTheCasesThatReadTheHeightAboveTheToeChangeWithIt) {
  ShaftPointArgs a;
  a.CALCDEPTH = 12.0;
  a.SECTIONDIAMETER = 0.6;
  a.SECTIONTYPE = model::kSectionPipe;
  a.EQUIVRADIUS = 0.25;
  a.AREARATIO = 0.3;
  a.EFFSTRESS = 110.0;
  a.CRITDEPTHSTRESS = 90.0;
  // The cap is set far above ordinary shaft friction: if fs were cut to it, each height would give
  // the same value and a case that reads the height would look as if it did not.
  a.FSMAX = 1.0e6;
  a.ROUGHNESSRCLA = 1.0e-5;
  a.PIPEENDCODE = model::kPipeOpen;
  a.CLOSEDFLAG = 0;
  const double params[] = {19.0, 20000.0, 2.5, 3.0, 28.0, 0.8, 35.0, 0.5};
  // MATERIALPARAMS is filled from index 1. The eight values repeat, so k = 1 takes 19.0, k = 8
  // takes 0.5 and a ninth would take 19.0 again.
  for (int k = 1; k <= model::kMaterialParams; ++k) a.MATERIALPARAMS[k] = params[(k - 1) % 8];
  const double heights[] = {0.0, 0.05, 0.4, 2.0, 9.0, 35.0};
  for (const MethodCase& c : method_cases()) {
    if (!c.shaft) continue;
    a.MODELNUMBER = c.model_number;
    double first = 0.0;
    bool changes = false;
    for (const double h : heights) {
      a.HEIGHTABOVETOE = h;
      double fs = 0.0;
      c.shaft(a, fs, nullptr);
      if (h == heights[0]) first = fs;
      // Comparing bytes tells 0.0 from -0.0, which == would not, and accepts a NaN that repeats
      // with the same bits. The first height is compared with itself and so never counts as a
      // change.
      const bool same = std::memcmp(&fs, &first, sizeof fs) == 0;
      if (!same) changes = true;
      if (c.shaft_toe_height == ToeHeight::unread) {
        EXPECT_TRUE(same) << c.model_number << " at h = " << h;
      }
    }
    EXPECT_EQ(shaft_reads_toe_height(c.model_number), c.shaft_toe_height == ToeHeight::read) << c.model_number;
    if (c.shaft_toe_height == ToeHeight::read) {
      EXPECT_TRUE(changes) << c.model_number;
    }
  }
  EXPECT_FALSE(shaft_reads_toe_height(kNoCase));
  EXPECT_FALSE(shaft_reads_toe_height(-1));
}

TEST(CalcText, EnglishTextsConvertLengthsAndStressesOnly) {
  struct Case {
    double value;
    TextUnit unit;
    std::int32_t system;
    std::string shown;
  };
  // Stresses go in as kPa: 47.88025903135139 kPa is 1000 lbf/ft2. A value with no unit keeps its
  // number in both systems, though its label still follows the system.
  const Case cases[] = {
      {3.048, TextUnit::length, kTextEnglish, "10.0000"},
      {47.88025903135139, TextUnit::stress, kTextEnglish, "1000.0000"},
      {0.35, TextUnit::none, kTextEnglish, "0.3500"},
      {3.048, TextUnit::length, kTextSi, "3.0480"},
      {47.88025903135139, TextUnit::stress, kTextSi, "47.8803"},
      {-2.5, TextUnit::none, kTextSi, "-2.5000"},
  };
  for (const Case& c : cases) {
    CalcText text;
    CalcTextBuilder b(&text, c.system, "T");
    b.number({"a (m) = ", "a (ft) = "}, c.value, c.unit);
    ASSERT_TRUE(b.finish());
    const std::string label = c.system == kTextSi ? "a (m) = " : "a (ft) = ";
    EXPECT_EQ(as_string(text), padded("T\r\r\n \r\r\n" + label + c.shown + "\r ")) << c.value;
  }
}

TEST(CalcText, WordsAreLeftAdjustedAndQuantitiesEndWithCrLfExceptTheLast) {
  CalcText text;
  CalcTextBuilder b(&text, kTextSi, "Title");
  b.depth(1.0);
  b.word("Section Type = ", "   Pipe Section          ");
  b.word({"Load = ", "Load = "}, section_name(5));
  b.number("Ratio = ", 0.5);
  b.finish();
  EXPECT_EQ(as_string(text), padded("Title\r\r\n \r\r\nCalculation Depth (m) = 1.0000\r\n"
                                    "Section Type = Pipe Section\r\nLoad = Pipe Section\r\n"
                                    "Ratio = 0.5000\r "));
  // Section names run up to 6; the numbers just outside, 0 and 7, give an empty name instead of
  // reading past the list.
  EXPECT_EQ(section_name(0), "");
  EXPECT_EQ(section_name(7), "");
  EXPECT_EQ(section_name(6), "User-defined Section");
}

TEST(CalcText, AnOverLongTextIsCutAt1024Characters) {
  // Each quantity is "Quantity number NN = " + "NN.0000" + CR LF: 21 + 7 + 2 characters.
  std::string whole = "Long\r\r\n \r\r\n";
  CalcText text;
  CalcTextBuilder b(&text, kTextSi, "Long");
  for (int q = 10; q < 60; ++q) {
    const std::string label = "Quantity number " + std::to_string(q) + " = ";
    // The label dies at the end of each pass while finish() runs after the loop, so the builder
    // must copy the characters and not keep the view.
    b.number(std::string_view(label), q);
    whole += label + std::to_string(q) + ".0000\r\n";
  }
  whole.back() = ' ';
  // 11 characters of title and frame plus 50 quantities of 30 make 1511. The cut at 1024 leaves 33
  // whole quantities and 23 characters of the next, ending at "Quantity number 43 = 43".
  ASSERT_GT(whole.size(), kCalcTextLength);
  b.finish();
  EXPECT_EQ(as_string(text), whole.substr(0, kCalcTextLength));
}

TEST(CalcText, ATextThatEndsExactlyAtTheFieldKeepsItsLastBlank) {
  // The title, 7 frame characters and one quantity of 12 fill the field exactly.
  const std::string title(kCalcTextLength - 7 - 12, 'x');
  CalcText text;
  CalcTextBuilder b(&text, kTextSi, title);
  b.number("v = ", 1.0);  // "v = 1.0000" + CR + blank = 12 characters
  b.finish();
  const std::string s = as_string(text);
  // The last 20 characters are one x of the title, the 7 of the frame and the 12 of the quantity,
  // so a text cut or shifted by one character shows here.
  EXPECT_EQ(s.substr(s.size() - 20), "x\r\r\n \r\r\nv = 1.0000\r ");
}

TEST(CalcText, AValueTooWideForTheFieldShowsAsterisks) {
  char out[64];
  const std::size_t n = number_text(1.0e20, out, sizeof out);
  // Without this check a length of zero would compare two empty strings and pass.
  ASSERT_GT(n, 0u);
  EXPECT_EQ(std::string(out, n), std::string(n, '*'));
  EXPECT_EQ(std::string(out, number_text(-12345.67891, out, sizeof out)), "-12345.6789");
}

TEST(CalcText, ABuilderWithoutTargetComposesNothing) {
  CalcTextBuilder b(nullptr, kTextSi, "Title");
  EXPECT_FALSE(b.active());
  b.depth(1.0);
  EXPECT_FALSE(b.finish());

  ShaftPointArgs in;
  in.MODELNUMBER = kNullMaterial;
  double fs = 3.0;
  CALCULATEPOINTSKINFRICTIONULS(in, fs, nullptr);
  EXPECT_EQ(fs, 0.0);
}

// NaN compares false with everything, so the rule must choose the calculated value only when it is
// found to be within the limit; choosing the limit only when the value is above it would let NaN
// through. There is no lower bound: -5 stays -5.
TEST(Limit, TheCalculatedValueUpToTheLimitAndTheLimitForNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double calculated, lim, expected;
  };
  const Case cases[] = {{10.0, 20.0, 10.0}, {20.0, 20.0, 20.0}, {30.0, 20.0, 20.0},
                        {-5.0, 20.0, -5.0}, {nan, 20.0, 20.0},  {inf, 20.0, 20.0}};
  for (const Case& c : cases) EXPECT_EQ(limit(c.calculated, c.lim), c.expected) << c.calculated;
}

}  // namespace
}  // namespace capacity
