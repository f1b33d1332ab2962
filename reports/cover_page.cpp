/*
 * Draws page furniture onto whatever target is current: a small grey header and footer line, or a
 * framed cover page. Both entry points first save the text proportion rule, then switch to the
 * whole target with units 0 to 1, so the coordinates are fractions of the page with y growing
 * upwards. Colour and font are set just before the texts that use them, so the order of the calls
 * matters. The proportion rule goes back at the end, while area, units, colour numbering, font and
 * text placement stay as set here.
 */
#include "reports/cover_page.h"

#include <algorithm>
#include <string>

#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"

namespace reports {
namespace {

constexpr int kProportionRule = 103;  // IGrStateQuery: the character proportion rule
constexpr int kProportionAttribute = 3;
constexpr int kKeepWidthAndHeight = 3;
constexpr std::size_t kCoverTitleLength = 128;
constexpr std::size_t kFileNameLength = 256;
constexpr int kRegular = 0;
constexpr int kBold = 1;
constexpr float kBlockX = 0.025f;  // the cover's left margin

// A field's text without the blanks around it, no longer than the field.
std::string_view stripped(std::string_view text, std::size_t field) {
  // The cut comes before the trimming, so leading blanks count towards the field length.
  text = text.substr(0, std::min(text.size(), field));
  const std::size_t first = text.find_first_not_of(' ');
  // An all-blank or empty text stops here, since substr from npos would throw.
  if (first == std::string_view::npos) return {};
  // For "  ab " the first and last positions are 2 and 3, so 2 characters remain. The result is a
  // view into the caller's text and must not outlive it.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The label keeps its trailing blank, and a blank value still gives a line with the label alone.
std::string labelled(std::string_view label, std::string_view value, std::size_t field) {
  std::string line(label);
  line += stripped(value, field);
  return line;
}

void arial(int style, float width, float height) {
  graphics::WGrTextFont(100, style, width, height, "Arial");
}

// Whole target as area and units, white as the clear colour, RGB colour numbers.
void page_units() {
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrPaletteEntry(0, graphics::RgbValue(255, 255, 255));
  graphics::IGrColourNumbering(24);
}

void left_placement() { graphics::WGrTextPlacement(0, 0.0f, 0); }

// Keeps both the given character width and height while the page is drawn; the caller's rule
// is put back by restore().
class ProportionRule {
 public:
  // The caller's rule is read in the initialiser, before the body overwrites it.
  ProportionRule() : saved_(graphics::IGrStateQuery(kProportionRule)) {
    graphics::IGrTextAttribute(kProportionAttribute, kKeepWidthAndHeight);
  }
  // No destructor does this, so a function holding the rule must call it before every return.
  void restore() const { graphics::IGrTextAttribute(kProportionAttribute, saved_); }

 private:
  int saved_;
};

}  // namespace

void PRINTFUNDARAFILENAMEPROJECTTITLE(const model::ProjectModel& project,
                                      std::string_view project_file_name) {
  const ProportionRule rule;
  page_units();
  left_placement();
  graphics::IGrColourN(graphics::RgbValue(120, 120, 120));
  arial(kRegular, 0.00952f, 0.015869f);
  graphics::TextOutput(0.05f, 0.99f,
                       labelled("Title: ", project.PROJECTTITLE.TITLE, model::kTitleFieldLength));
  graphics::TextOutput(0.05f, 0.015f, labelled("File: ", project_file_name, kFileNameLength));
  rule.restore();
}

void PRINTFUNDARACOVERPAGE(const model::ProjectModel& project, std::string_view project_file_name,
                           std::string_view cover_title, std::int32_t cover_kind) {
  const ProportionRule rule;
  // The area the caller had set, before it becomes the whole target.
  graphics::IGrAreaErase();
  page_units();
  left_placement();

  // Kind 1 draws the title 0.0272 wide and 0.04534 high, kind 3 keeps 0.0136 by 0.02267, and kind
  // 2 shares 1.5 with the unknown kinds.
  const float scale = cover_kind == 1 ? 2.0f : cover_kind == 3 ? 1.0f : 1.5f;
  graphics::IGrColourN(graphics::RgbValue(0, 0, 160));
  arial(kBold, 0.0136f * scale, 0.02267f * scale);
  graphics::IGrPenWidth(std::nullopt, 20);
  // Style 0 draws the rectangle as an outline, so it frames the page without filling it.
  graphics::IGrFillStyle(0);
  graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::TextOutput(kBlockX, 0.95f, stripped(cover_title, kCoverTitleLength));

  if (cover_kind >= 1 && cover_kind <= 3) {
    const model::ProjectTitle& t = project.PROJECTTITLE;
    constexpr std::size_t kField = model::kTitleFieldLength;
    // Starts one step above the block, because next_line lowers y before it draws: the title lands
    // at 0.23 and the file name, sixth, at 0.13, clear of the program name at 0.10.
    float y = 0.25f;
    const auto next_line = [&y](std::string_view text) {
      y -= 0.02f;
      graphics::TextOutput(kBlockX, y, text);
    };
    graphics::IGrColourN(graphics::RgbValue(63, 63, 63));
    arial(kBold, 0.011968f, 0.0199496f);
    next_line(labelled("Title: ", t.TITLE, kField));
    arial(kRegular, 0.01088f, 0.018136f);
    next_line(labelled("Job Number: ", t.JOBNUMBER, kField));
    next_line(labelled("Designer: ", t.ENGINEER, kField));
    next_line(labelled("Date: ", t.PROJECTDATE, kField));
    next_line(labelled("Client: ", t.CLIENT, kField));
    next_line(labelled("File: ", project_file_name, kFileNameLength));
    graphics::IGrColourN(graphics::RgbValue(0, 0, 160));
    arial(kBold, 0.00884f, 0.0147355f);
    graphics::TextOutput(kBlockX, 0.10f, "Fundara");
  }

  rule.restore();
  // The width is set to a fixed 1, not to the value the caller had.
  graphics::IGrPenWidth(std::nullopt, 1);
}

}  // namespace reports
