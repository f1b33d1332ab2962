#pragma once
// The closing message of an axial analysis run, as the "Analyze" dialog shows it in its text
// field: two lines joined by CR LF, and the colour of the text.

#include <cstdint>
#include <string_view>

#include "services/fixed_text.h"

namespace settlement {

inline constexpr int kSummaryTextLength = 256;

// Toolkit RGB colours (red + 256 green + 65536 blue) of the message.
inline constexpr std::int32_t kSummaryBlue = 16711680;
inline constexpr std::int32_t kSummaryRed = 255;

// Status of a run that completed.
inline constexpr std::int32_t kAnalysisCompleted = 100;

struct SummaryMessage {
  // The first line without its trailing blanks, CR LF, the second line without its trailing
  // blanks; blank-padded. Each line is a caption, a tab and the message.
  services::FixedText<kSummaryTextLength> text;
  std::int32_t colour;  // kSummaryBlue or kSummaryRed
};

// DISPLAYSUMMARYINFOFDR without the dialog: the text and colour the run puts into the field.
// Status 100 gives the completion message in blue, any other status the tolerance warning in
// red; reasons 21 to 25 and 28 replace either by their own warning, in red.
[[nodiscard]] SummaryMessage DISPLAYSUMMARYINFOFDR(std::int32_t reason, std::int32_t status);

// The closing message of a lateral run, as DISPLAYSUMMARYINFO shows it: each line the message
// alone. Status 107 (converged) in blue, its second line chosen by the cause (204 asks to view
// the results); 106 (allowable displacement) in red; 105, and any other status, which is a run
// that did not converge, the tolerance warning in red.
inline constexpr std::int32_t kLateralCauseViewResults = 204;
[[nodiscard]] SummaryMessage lateral_summary_message(std::int32_t status, std::int32_t cause);

// A warning laid out as the message's own: "Warning:", a tab and the warning; CR LF;
// "Solution:", a tab and the solution; in red. Each line is cut at 256 characters.
[[nodiscard]] SummaryMessage warning_message(std::string_view warning, std::string_view solution);

}  // namespace settlement
