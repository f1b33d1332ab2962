/*
 * Builds the coloured two-line texts that tell the user how an axial or a lateral analysis ended.
 * For the axial one, a reason code found in the table decides the message before the status is
 * looked at; for the lateral one, the status decides and the cause only picks a second line. Each
 * line is composed in a fixed-length, blank-padded text, then both are trimmed and joined into one
 * text of that same length. Nothing is kept between calls.
 */
#include "settlement/summary_message.h"

#include <cstddef>
#include <string_view>

namespace settlement {

namespace {

using Line = services::FixedText<kSummaryTextLength>;

// The views point at string literals, which live as long as the program, so rows can be handed on
// without copying.
struct ReasonRow {
  std::int32_t reason;
  std::string_view warning;
  std::string_view solution;
};

// Searched from the top, and the first match wins. Codes without a row, such as 26 and 27, are
// left to the status.
constexpr ReasonRow kReasons[] = {
    {21, "Only null-material layers are present. Calculation cannot proceed.",
     "Review the soil layer input file data."},
    {22, "The whole pile length is within null-material layers.",
     "Review the pile length and soil layer input file data."},
    {23, "Null-material layers cannot be below the soil/rock layers with strength.",
     "Review the soil layer input file data."},
    {24, "Pile length is greater than the total thickness of the input soil layers.",
     "Review the pile length and soil layer input file data."},
    {25,
     "Soil layer above the water table (Dry) cannot be below the soil layer below the water "
     "table (Wet).",
     "Review the watertable input file data."},
    {28, "Pile length is less than 5 times pile diameter.", "Review and increase the pile length."},
};

// Appends parts to a blank-padded text, cutting what does not fit.
class TextWriter {
 public:
  explicit TextWriter(Line& line) : line_(line) { line_.fill_blank(); }
  // The position stops at the line's size, so a part that does not fit loses its tail and later
  // parts add nothing. Returning the writer lets calls be chained.
  TextWriter& put(std::string_view part) {
    for (const char c : part)
      if (used_ < Line::size()) line_[used_++] = c;
    return *this;
  }

 private:
  // Held by reference, so the line must outlive the writer; here each writer is a temporary that
  // ends with its statement.
  Line& line_;
  std::size_t used_ = 0;
};

// Caption, tab, message, blank-padded to the line's length.
Line message_line(std::string_view caption, std::string_view message) {
  Line line;
  TextWriter(line).put(caption).put("\t").put(message);
  return line;
}

// The message alone, blank-padded.
Line message_line_bare(std::string_view message) {
  Line line;
  TextWriter(line).put(message);
  return line;
}

// Trimming comes first because the first line is padded to full length and would otherwise leave
// no room for the second. Both share one line's length, so an overlong pair loses the end of the
// second.
SummaryMessage joined(const Line& first, const Line& second, std::int32_t colour) {
  SummaryMessage result{Line::blank(), colour};
  TextWriter(result.text).put(first.trimmed()).put("\r\n").put(second.trimmed());
  return result;
}

}  // namespace

// A listed reason wins even when the status says completed: reason 28 with a completed status
// still gives the red pile length warning.
SummaryMessage DISPLAYSUMMARYINFOFDR(std::int32_t reason, std::int32_t status) {
  for (const ReasonRow& row : kReasons)
    if (row.reason == reason) return warning_message(row.warning, row.solution);
  if (status == kAnalysisCompleted)
    return joined(message_line("Analysis:", "Pile axial force analysis is successfully completed."),
                  message_line("Results:", "Click OK Button to View Analysis Results"), kSummaryBlue);
  return joined(
      message_line("Warning:",
                   "Axial force analysis cannot be completed within the specified tolerance."),
      message_line("Reason:",
                   "This may be caused by the excessive axial force at the pile head or other "
                   "errors in the input file."),
      kSummaryRed);
}

// The cause is read only for a converged status, and the colour stays blue whichever second line
// it picks. Any status other than the two named here gets the tolerance text in red.
SummaryMessage lateral_summary_message(std::int32_t status, std::int32_t cause) {
  // The lateral solver's converged and displacement-limit statuses.
  constexpr std::int32_t kConverged = 107;
  constexpr std::int32_t kDisplacementLimit = 106;
  const auto line = [](std::string_view text) { return message_line_bare(text); };
  if (status == kConverged)
    return joined(line("Lateral force analysis is successfully completed within the specified "
                       "tolerance."),
                  line(cause == kLateralCauseViewResults ? "Click OK Button to View Analysis Results"
                                                         : "Applied vertical force is too high."),
                  kSummaryBlue);
  if (status == kDisplacementLimit)
    return joined(line("Pile head deflection is larger than the specified allowable deflection."),
                  line("This may be caused by pile overloading or errors in the input file."),
                  kSummaryRed);
  return joined(line("Lateral force analysis cannot be completed within the specified tolerance."),
                line("This may be caused by the insufficient load steps or errors in the input "
                     "file."),
                kSummaryRed);
}

SummaryMessage warning_message(std::string_view warning, std::string_view solution) {
  return joined(message_line("Warning:", warning), message_line("Solution:", solution), kSummaryRed);
}

}  // namespace settlement
