/*
 * Draws the border and title block over a page whose content is already there. It sets up its own
 * area, units, colours and placement first, so it does not depend on what the page left behind,
 * then writes captions, values and finally the lines. The block takes the bottom tenth of the
 * page; the material page stops its column at the same height, so the two must change together.
 */
#include "reports/page_template.h"

#include <algorithm>
#include <string_view>

#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "model/maker_notice.h"

namespace reports {
namespace {

constexpr int kArial = 102;
constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kRgbColours = 24;
constexpr int kBlack = 0;
constexpr int kOutlineOnly = 0;
constexpr int kLineTenthsOfPoint = 10;  // 1 point on paper
// The fields the block shows are as wide as the model keeps them: a longer file name is cut.
constexpr std::size_t kFileNameLength = 256;

constexpr float kSmallWidth = 0.0068f;
constexpr float kSmallHeight = 0.0170025f;

// Leading blanks removed, trailing blanks cut; an all-blank text draws nothing.
void draw_text(float x, float y, std::string_view text) {
  // A blank project title or date leaves its cell empty under the caption.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  const std::size_t last = text.find_last_not_of(' ');
  graphics::TextOutput(x, y, text.substr(first, last - first + 1));
}

}  // namespace

void FUNDARAOUTPUTTEMPLATE(const model::ProjectModel& project, std::string_view project_file_name) {
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrColourNumbering(kRgbColours);
  graphics::IGrColourN(kBlack);
  graphics::WGrTextPlacement(0, 0.0f, 0);

  // Captions are bold and values italic at the same size, each value 0.025 below its caption, as
  // 0.0875 and 0.0625 for the title.
  graphics::WGrTextFont(kArial, kBold, kSmallWidth, kSmallHeight);
  graphics::TextOutput(0.205f, 0.0375f, "File Name");
  graphics::TextOutput(0.205f, 0.0875f, "Project Title");
  graphics::TextOutput(0.855f, 0.0875f, "Date");

  graphics::WGrTextFont(kArial, kBold, 0.01258f, 0.0314546f);
  draw_text(0.005f, 0.075f, model::kProductName);

  graphics::WGrTextFont(kArial, kItalic, kSmallWidth, kSmallHeight);
  // The cut keeps the start of the path, so an overlong one loses its end.
  draw_text(0.205f, 0.0125f, project_file_name.substr(0, std::min(project_file_name.size(), kFileNameLength)));
  draw_text(0.205f, 0.0625f, project.PROJECTTITLE.TITLE.view());
  draw_text(0.855f, 0.0625f, project.PROJECTTITLE.PROJECTDATE.view());

  graphics::IGrColourN(kBlack);
  graphics::IGrPenWidth(std::nullopt, kLineTenthsOfPoint);
  // Needed before the rectangle, which spans the whole page and would cover the content if filled.
  graphics::IGrFillStyle(kOutlineOnly);
  graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrSegment(0.0f, 0.1f, 1.0f, 0.1f);
  graphics::IGrSegment(0.2f, 0.0f, 0.2f, 0.1f);
  graphics::IGrSegment(0.2f, 0.05f, 1.0f, 0.05f);
  // Only the upper row is split at 0.85, for the date; the file name's cell runs on to the right
  // edge.
  graphics::IGrSegment(0.85f, 0.05f, 0.85f, 0.1f);
}

}  // namespace reports
