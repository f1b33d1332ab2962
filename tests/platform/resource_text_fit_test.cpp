// Every text of the toolkit's own dialogs, the program's, the demo's and the example form's (laid
// out at build time) fits its control in the dialog
// font (Liberation Sans 8 pt) at the fixed dialog-unit base (6 x 13 pixels for 4 x 8 units at
// 96 DPI, scaled with the screen's DPI).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QScreen>
#include <QStyle>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing.h"
#include "services/resource_parse.h"

namespace {

namespace style = services::style;
using services::ControlClass;

std::string read_source_file(const std::string& relative) {
  std::ifstream in(std::string(FUNDARA_FIXTURES_DIR) + "/../../" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caption as shown: "&" marks the mnemonic and "&&" is an ampersand.
QString shown(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QFont dialog_font() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(8.0);
  if (QFontInfo(font).family() != QStringLiteral("Liberation Sans")) font.setFamily("DejaVu Sans");
  return font;
}

// Labels the program rewrites at run time, by dialog and control id: the EPS dialog's size
// group gets its unit; the start-up dialog its product line and notice line; the CPT options
// their units in either unit system.
struct RunTimeText {
  int dialog;
  int id;
  const char* text;
};
constexpr RunTimeText kRunTimeTexts[] = {{32035, 1605, "Size (points)"},
                                         {32035, 1605, "Size (inches)"},
                                         {32035, 1605, "Size (cm)"},
                                         {32035, 1605, "Size (mm)"},
                                         {139, 1180, "Fundara 2.6.2"},
                                         {139, 1152, "Axial pile analysis"},
                                         // The short-pile tool's labels by method and standard.
                                         {280, 1204, "Undrained Shear Strength, Su"},
                                         {280, 1204, "Ultimate Lateral Bearing Capacity, qu"},
                                         {280, 1339, "Applied Forces at the Pile Head (ULS)"},
                                         {280, 1344, "Limit State Design - AUS 2159"},
                                         {280, 1345, "Geotechnical Strength Reduction Factor"},
                                         {264, 1043, "Ground Surface Level (m)"},
                                         {264, 1043, "Ground Surface Level (ft)"},
                                         {264, 1045, "Groundwater Depth (m)"},
                                         {264, 1045, "Groundwater Depth (ft)"},
                                         {264, 1047, "Water Unit Weight (kN/m^3)"},
                                         {264, 1047, "Water Unit Weight (lbf/ft^3)"},
                                         {264, 1048, "Soil Unit Weight (kN/m^3)"},
                                         {264, 1048, "Soil Unit Weight (lbf/ft^3)"},
                                         {264, 1052, "Atmosphere Pressure, Pa (kPa)"},
                                         {264, 1052, "Atmosphere Pressure, Pa (lbf/ft^2)"},
                                         {264, 1055, "Drill Out Depth (m)"},
                                         {264, 1055, "Drill Out Depth (ft)"}};

void check_file(const char* path) {
  SCOPED_TRACE(path);
  const std::string text = read_source_file(path);
  ASSERT_FALSE(text.empty());
  const services::ParsedResources parsed = services::parse_resources(text, path);
  ASSERT_FALSE(parsed.has_errors());

  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const double scale = screen->logicalDotsPerInchX() / 96.0;
  const double scale_y = screen->logicalDotsPerInchY() / 96.0;
  const QFontMetricsF metrics(dialog_font(), nullptr);
  const QStyle* qstyle = QApplication::style();
  // Room a check box or radio button needs beside its text, and a push button's margins.
  const double indicator = qstyle->pixelMetric(QStyle::PM_IndicatorWidth) +
                           qstyle->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  const double button_margin = 2.0 * qstyle->pixelMetric(QStyle::PM_ButtonMargin);
  const double frame_margin = 2.0 * 8.0 * scale;  // a group box's label inset on both sides

  int checked = 0;
  for (const auto& dialog : parsed.dialogs) {
    std::vector<std::pair<const services::DialogControl*, std::string>> texts;
    for (const auto& c : dialog.controls) texts.emplace_back(&c, c.text);
    for (const RunTimeText& t : kRunTimeTexts) {
      if (t.dialog != dialog.number) continue;
      const services::DialogControl* c = dialog.find_control(t.id);
      ASSERT_NE(c, nullptr) << t.dialog << " " << t.id;
      texts.emplace_back(c, t.text);
    }
    for (const auto& [control, text] : texts) {
      const services::DialogControl& c = *control;
      if (text.empty()) continue;
      const double width = c.width * 6.0 / 4.0 * scale;
      const double height = c.height * 13.0 / 8.0 * scale_y;
      const double needed = metrics.horizontalAdvance(shown(text));
      double room = width;
      if (c.control_class == ControlClass::Static) {
        const std::uint32_t type = c.style & style::kStaticTypeMask;
        if (type != style::kStaticLeft && type != style::kStaticCenter &&
            type != style::kStaticRight && type != style::kStaticLeftNoWordWrap) {
          continue;
        }
      } else if (c.control_class == ControlClass::Button) {
        const std::uint32_t type = c.style & style::kButtonTypeMask;
        if (type == style::kGroupBox) {
          room -= frame_margin;
        } else if (type == style::kPushButton || type == style::kDefPushButton) {
          room -= button_margin;
        } else {
          room -= indicator;
        }
      } else {
        continue;  // edit fields and values: their text is a value, not a label
      }
      ++checked;
      EXPECT_LE(needed, room) << dialog.number << " line " << c.line << " \"" << text << "\"";
      if (!(c.control_class == ControlClass::Button &&
            (c.style & style::kButtonTypeMask) == style::kGroupBox)) {
        EXPECT_LE(metrics.height(), height + 0.5)
            << dialog.number << " line " << c.line << " \"" << text << "\"";
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(ResourceTexts, FitTheirControlsInTheDialogFont) {
  platform::testing::ensure_test_application();
  check_file("resources/toolkit.fres");
  check_file("resources/tools.fres");
  check_file("tests/demo/toolkit_demo.fres");
  check_file("resources/application.fres");
  check_file("resources/results_window.fres");
  check_file("resources/results_plot_selection.fres");
  check_file("resources/design_plots.fres");
  check_file("resources/design_tables.fres");
  check_file("resources/cpt_manager.fres");
  check_file("resources/settlement_charts.fres");
  check_file("resources/settlement_windows.fres");
  check_file("resources/fleming_window.fres");
  check_file("resources/node_curves.fres");
  check_file("resources/distribution_table.fres");
  check_file("resources/node_curve_tables.fres");
  check_file("tests/fixtures/resources/form_example.fres");
}

}  // namespace
