/*
 * Checks the fixed-width summary messages that report how an axial or lateral pile analysis ended.
 * Each case passes a pair of codes to one of two functions and compares the trimmed text, the
 * blank padding after it and the colour. The axial tests share expect_message and show which code
 * wins when both could choose a message; the lateral test walks its own table in the same way. No
 * state passes from one case to the next.
 */
#include "settlement/summary_message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using settlement::DISPLAYSUMMARYINFOFDR;

// Texts are compared character by character, so the tabs and CRLF breaks are part of what is
// expected.
const std::string kCompleted =
    "Analysis:\tPile axial force analysis is successfully completed.\r\n"
    "Results:\tClick OK Button to View Analysis Results";
const std::string kNotCompleted =
    "Warning:\tAxial force analysis cannot be completed within the specified tolerance.\r\n"
    "Reason:\tThis may be caused by the excessive axial force at the pile head or other errors "
    "in the input file.";

void expect_message(std::int32_t reason, std::int32_t status, const std::string& text,
                    std::int32_t colour) {
  // The checks below fail on lines inside this helper, so the trace is what tells which pair of
  // codes was being tried.
  SCOPED_TRACE("reason " + std::to_string(reason) + ", status " + std::to_string(status));
  const settlement::SummaryMessage m = DISPLAYSUMMARYINFOFDR(reason, status);
  EXPECT_EQ(m.text.trimmed(), text);
  // The rest of the 256 characters is blank.
  EXPECT_EQ(m.text.view().find_first_not_of(' ', text.size()), std::string::npos);
  EXPECT_EQ(m.colour, colour);
}

TEST(SummaryMessage, StatusLinesStandForReasonsWithoutARow) {
  // The run's own call, then a failed status, then reasons outside the table (26 and 27 lie
  // inside 21..28 but have no row).
  for (const std::int32_t reason : {0, 26, 27, 20, 29, -1, 100}) {
    // Of the three statuses tried, only 100 gives the blue text; 0 and 400 share the red one.
    expect_message(reason, 100, kCompleted, settlement::kSummaryBlue);
    expect_message(reason, 0, kNotCompleted, settlement::kSummaryRed);
    expect_message(reason, 400, kNotCompleted, settlement::kSummaryRed);
  }
}

// Reason 21 with status 100 gives the null-material warning in red, though status 100 with reason
// 0 gives the blue completed text. A reason that has a row wins over the status.
TEST(SummaryMessage, ReasonRowReplacesTheStatusLinesInRedWhateverTheStatus) {
  struct Case {
    std::int32_t reason;
    std::string text;
  };
  const Case cases[] = {
      {21,
       "Warning:\tOnly null-material layers are present. Calculation cannot proceed.\r\n"
       "Solution:\tReview the soil layer input file data."},
      {22,
       "Warning:\tThe whole pile length is within null-material layers.\r\n"
       "Solution:\tReview the pile length and soil layer input file data."},
      {23,
       "Warning:\tNull-material layers cannot be below the soil/rock layers with strength.\r\n"
       "Solution:\tReview the soil layer input file data."},
      {24,
       "Warning:\tPile length is greater than the total thickness of the input soil layers.\r\n"
       "Solution:\tReview the pile length and soil layer input file data."},
      {25,
       "Warning:\tSoil layer above the water table (Dry) cannot be below the soil layer below "
       "the water table (Wet).\r\n"
       "Solution:\tReview the watertable input file data."},
      {28,
       "Warning:\tPile length is less than 5 times pile diameter.\r\n"
       "Solution:\tReview and increase the pile length."},
  };
  for (const Case& c : cases) {
    expect_message(c.reason, 100, c.text, settlement::kSummaryRed);
    expect_message(c.reason, 0, c.text, settlement::kSummaryRed);
  }
}

}  // namespace

namespace {

// Under status 107 the cause picks the second line: 204 points the user to the results, while 0
// and 205 report a high vertical force, still in blue. The tolerance text is expected with both
// causes tried for it, 0 and 204.
TEST(LateralSummaryMessage, TextsAndColoursByStatusAndCause) {
  struct Case {
    std::int32_t status, cause;
    std::string text;
    std::int32_t colour;
  };
  const std::string completed =
      "Lateral force analysis is successfully completed within the specified tolerance.\r\n";
  const std::string tolerance =
      "Lateral force analysis cannot be completed within the specified tolerance.\r\n"
      "This may be caused by the insufficient load steps or errors in the input file.";
  const Case cases[] = {
      {107, 204, completed + "Click OK Button to View Analysis Results", settlement::kSummaryBlue},
      {107, 0, completed + "Applied vertical force is too high.", settlement::kSummaryBlue},
      {107, 205, completed + "Applied vertical force is too high.", settlement::kSummaryBlue},
      {106, 204,
       "Pile head deflection is larger than the specified allowable deflection.\r\n"
       "This may be caused by pile overloading or errors in the input file.",
       settlement::kSummaryRed},
      {105, 204, tolerance, settlement::kSummaryRed},
      // A run that did not end with 107 did not converge.
      {104, 0, tolerance, settlement::kSummaryRed},
      {0, 0, tolerance, settlement::kSummaryRed},
      {-3, 204, tolerance, settlement::kSummaryRed},
  };
  for (const Case& c : cases) {
    const settlement::SummaryMessage m = settlement::lateral_summary_message(c.status, c.cause);
    EXPECT_EQ(m.text.trimmed(), c.text) << c.status << " " << c.cause;
    // npos means that nothing but blanks follows the expected text.
    EXPECT_EQ(m.text.view().find_first_not_of(' ', c.text.size()), std::string::npos);
    EXPECT_EQ(m.colour, c.colour) << c.status;
  }
}

}  // namespace
