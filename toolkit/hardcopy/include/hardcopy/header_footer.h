#pragma once
// One line of header above and one of footer below a printed page's plot area: a caller's
// text in the header; the page number, the date and time, or both in the footer.

#include <string>
#include <string_view>

#include "platform/printer.h"

namespace hardcopy {

// Page rectangle in twips from the page's origin.
struct TwipsRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct HeaderFooterState {
  int dpi_x = 0, dpi_y = 0;
  int font_height = 0;  // pixels: 10 points
  std::string date_time;
};
HeaderFooterState& header_footer();

// The local short date and the 24-hour time, joined by a blank: the date-time footer.
[[nodiscard]] std::string page_date_time();

// Once per document: the font for the job's resolution and, for footer modes 2 and 3, the
// date and time of every page.
void PageHeaderFooterInit(int header, int footer, platform::PrintJob job);
// Once per page, right after it starts. header 1-3 draws text 1-3; footer 1 the page number,
// 2 the date and time, 3 both.
void PageHeaderFooterDraw(int header, int footer, platform::PrintJob job, const TwipsRect& rect,
                          int page, std::string_view text1, std::string_view text2,
                          std::string_view text3);

}  // namespace hardcopy
