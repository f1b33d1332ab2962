#include "reports/material_page.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "hardcopy/documents.h"
#include "model/material_codes.h"
#include "reports_text/material_lines.h"
#include "reports_text/report_lines.h"

namespace reports {
namespace {

using reports_text::MaterialLine;
using reports_text::MaterialLineKind;

constexpr int kTextColour = graphics::RgbValue(0, 0, 160);
constexpr int kWhite = graphics::RgbValue(255, 255, 255);
constexpr int kArial = 100;  // the named Windows face
constexpr int kProportionRule = 103;

constexpr float kColumnX = 0.05f;
constexpr float kCurveX = 1.5f * kColumnX;  // a user curve's header and rows stand in
constexpr float kTop = 0.925f;
constexpr float kStep = 0.025f;
constexpr float kLayerStep = 0.0375f;
constexpr float kBodyWidth = 0.0102f;
constexpr float kBodyHeight = 0.0170025f;
// The title block fills the page below this; a body line's text stands centred on its y.
constexpr float kTitleBlockTop = 0.1f;

// The area, units and colours of the page, set at its start and again on a continuation page.
void page_state() {
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrPaletteEntry(0, kWhite);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(kTextColour);
}

void arial(int style, float width, float height) { graphics::WGrTextFont(kArial, style, width, height, "Arial"); }
void body_font() { arial(0, kBodyWidth, kBodyHeight); }
void left_justified() { graphics::WGrTextPlacement(0, 0.0f, 0); }

// A line as the 256-character line buffer holds it, drawn without the blanks around it.
std::string drawn(std::string_view text) {
  text = text.substr(0, std::min(text.size(), reports_text::kLineLength));
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The page's column of body lines, one step lower each. A line whose text would reach into the
// title block starts a continuation page instead: the full page is closed with the frame and
// title block and ended, and the column goes on at the top of the next page.
class Column {
 public:
  Column(float y, const std::function<void()>& page_template) : y_(y), page_template_(page_template) {}

  void line(float x, std::string_view text) {
    float y = y_ - kStep;
    if (y - 0.5f * kBodyHeight < kTitleBlockTop) {
      next_page();
      y = kTop;
    }
    y_ = y;
    graphics::TextOutput(x, y_, drawn(text));
  }

  void lines(const std::vector<MaterialLine>& lines) {
    for (const MaterialLine& l : lines) {
      const bool curve = l.kind == MaterialLineKind::curve_header || l.kind == MaterialLineKind::curve_row;
      line(curve ? kCurveX : kColumnX, l.text);
    }
  }

 private:
  void next_page() {
    if (page_template_) page_template_();
    hardcopy::IGrEndPage();
    // The frame leaves its own area, font and colour: the column's come back.
    graphics::IGrTextAttribute(3, 3);
    page_state();
    body_font();
    left_justified();
  }

  float y_;
  const std::function<void()>& page_template_;
};

}  // namespace

void PRINTFUNDARAMATERIAL(const model::ProjectModel& project, std::int32_t layer,
                          const std::function<void()>& page_template) {
  if (layer < 1 || layer > model::kMaxLayers) return;
  const reports_text::LayerMaterialLines lines =
      reports_text::layer_material_lines(project, layer, reports_text::MaterialLinesFor::printed_page);

  const int rule = graphics::IGrStateQuery(kProportionRule);
  graphics::IGrTextAttribute(3, 3);
  graphics::IGrAreaErase();
  page_state();

  arial(1, 0.0136f, 0.02267f);
  left_justified();
  float y = kTop;
  graphics::TextOutput(kColumnX, y, "Material Set Information");

  arial(0, 0.01156f, 0.0192695f);
  y -= kLayerStep;
  graphics::TextOutput(kColumnX, y, "Soil Layer No: " + reports_text::integer_text(layer, "(I4)"));
  body_font();

  // The bar in the material's colour; white for the null model and for a layer whose material
  // is not in the set.
  int colour = kWhite;
  const int material = model::layer_material(project, layer);
  if (material != 0) {
    const model::MaterialSet& set = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
    if (set.MODELNUMBER[material] != model::kNullMaterial) colour = set.MATERIALCOLOUR[material];
  }
  graphics::IGrColourN(colour);
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(kColumnX, y - kStep, 0.3f, y - 0.5f * kStep);
  y -= kStep;
  graphics::IGrColourN(kTextColour);

  Column column(y, page_template);
  column.line(kColumnX, "- Soil Layer Name: " + lines.name);
  column.lines(lines.capacity);
  column.lines(lines.load_transfer);

  graphics::IGrTextAttribute(3, rule);
  graphics::IGrPenWidth(std::nullopt, 1);
}

}  // namespace reports
