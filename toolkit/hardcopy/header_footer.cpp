// Printed page header and footer.

#include "hardcopy/header_footer.h"

#include <charconv>

#include "services/dates.h"
#include "state.h"

namespace hardcopy {
namespace {

// Prints a line of text above and a line below the page rectangle, in a 10 point font.
// PageHeaderFooterInit must run once per job before any PageHeaderFooterDraw, since it stores the
// resolution, font height and date text that each page then reads. That state is shared by the
// whole layer, so it describes one job at a time.
platform::TextFont header_font() {
  platform::TextFont f;
  f.family = 6;  // Tahoma's family
  f.height = header_footer().font_height;
  return f;
}

}  // namespace

HeaderFooterState& header_footer() { return detail::layer_state().header_footer; }

std::string page_date_time() {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  services::IOsDateNow(year, month, day);
  services::IOsTimeNow(hour, minute, second);
  services::FixedText<40> date{};
  services::FixedText<40> time{};
  services::IDateAsString(date, year, month, day, services::kDateLocaleShort);
  services::ITimeAsString(time, hour, minute, second);
  // Both buffers are fixed width, so the padding is trimmed before they are joined.
  return std::string(date.trimmed()) + " " + std::string(time.trimmed());
}

void PageHeaderFooterInit(int header, int footer, platform::PrintJob job) {
  if (header == 0 && footer == 0) return;
  HeaderFooterState& s = header_footer();
  const platform::PrintJobInfo info = platform::print_job_info(job);
  s.dpi_x = info.dpi;
  s.dpi_y = info.dpi;
  // Ten points in device dots, with 36 added to round: 600 dpi gives 6036 / 72 = 83.
  s.font_height = (10 * s.dpi_y + 36) / 72;
  s.date_time.clear();
  // Taken once per job, so all pages show the same time. It is cleared first, so no text from an
  // earlier job remains.
  if (footer == 2 || footer == 3) s.date_time = page_date_time();
}

void PageHeaderFooterDraw(int header, int footer, platform::PrintJob job, const TwipsRect& rect,
                          int page, std::string_view text1, std::string_view text2,
                          std::string_view text3) {
  if (header == 0 && footer == 0) return;
  const HeaderFooterState& s = header_footer();
  const platform::TextFont font = header_font();
  const int h = s.font_height;
  constexpr int kBlack = 0;
  // The texts run to their first NUL.
  const auto upto_nul = [](std::string_view t) { return t.substr(0, t.find('\0')); };
  const auto cell = platform::print_font_cell(job, font);
  // Alignment by the cell: "bottom" puts the cell's bottom on y, "top" its top.
  const int descent = cell.height - cell.ascent;
  if (header >= 1 && header <= 3) {
    const std::string_view text = upto_nul(header == 1 ? text1 : (header == 2 ? text2 : text3));
    // The centre is half of left plus right, so 1440 twips per inch is doubled to 2880.
    const int x = (rect.left + rect.right) * s.dpi_x / 2880;
    // One font height above the rectangle: a top of 1440 twips at 600 dpi gives 600 - 83 = 517.
    const int y = rect.top * s.dpi_y / 1440 - h;
    platform::print_text(job, font, x, y - descent, 0.0, text, 1, kBlack, -1);
  }
  if (footer < 1 || footer > 3) return;
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, page).ptr;
  const std::string_view number(digits, static_cast<std::size_t>(end - digits));
  const int y = rect.bottom * s.dpi_y / 1440 + h + cell.ascent;
  // Mode 1 centres the page number and mode 2 the date; mode 3 puts the number at the left edge
  // and the date at the right.
  if (footer == 1 || footer == 2) {
    const int x = (rect.left + rect.right) * s.dpi_x / 2880;
    platform::print_text(job, font, x, y, 0.0, footer == 1 ? number : std::string_view(s.date_time), 1,
                         kBlack, -1);
  } else {
    platform::print_text(job, font, rect.left * s.dpi_x / 1440, y, 0.0, number, 0, kBlack, -1);
    platform::print_text(job, font, rect.right * s.dpi_x / 1440, y, 0.0, s.date_time, 2, kBlack, -1);
  }
}

}  // namespace hardcopy
