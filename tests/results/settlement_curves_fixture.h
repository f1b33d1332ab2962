#pragma once
// The settlement charts on the capacity charts' recording harness, with the dialogs they read:
// the program's own 245 and 288, each with its pile-section list on section 2, and the t-z and
// q-z windows 103 and 241. Curves are built in the callers' matrix layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "results_fixture.h"
#include "results_settlement/settlement_chart.h"
#include "services/resource_parse.h"

namespace results_test {

// c curves of p points in the callers' layout: column k from (k - 1) p.
struct Matrices {
  int c = 0, p = 0;
  std::vector<double> x, y;
  std::vector<results_settlement::LegendText> legend;
  std::vector<int> nodes;
};

// Curve k runs straight from the origin to (k x_end, k y_end).
inline Matrices straight_matrices(int c, int p, double x_end, double y_end) {
  Matrices m;
  m.c = c;
  m.p = p;
  for (int k = 1; k <= c; ++k) {
    for (int j = 0; j < p; ++j) {
      const double t = p > 1 ? static_cast<double>(j) / static_cast<double>(p - 1) : 0.0;
      m.x.push_back(k * x_end * t);
      m.y.push_back(k * y_end * t);
    }
    m.legend.push_back(results_settlement::LegendText::from("L = " + std::to_string(k) + ".000 m"));
    m.nodes.push_back(k + 1);
  }
  return m;
}

class SettlementCharts : public Charts {
 protected:
  void SetUp() override {
    Charts::SetUp();
    register_resources(program_resource("resources/settlement_windows.fres"), "settlement_windows.fres");
    register_resources(program_resource("resources/fleming_window.fres"), "fleming_window.fres");
    register_resources(program_resource("resources/node_curves.fres"), "node_curves.fres");
    for (const int dialog : {245, 288, 103, 241}) dialogs::WDialogLoad(dialog);
    dialogs::WDialogSelect(245);
    dialogs::WDialogPutOption(1682, 2);
    dialogs::WDialogSelect(288);
    dialogs::WDialogPutOption(1737, 2);
    project().PILESECTIONTABLE.SECTIONNAME[2] = "  Bored 600   ";
    project().ANALYSISOPTIONS.NUMPILELENGTHS = 20;
  }
  static void register_resources(std::string_view text, const char* name) {
    const services::ParsedResources parsed = services::parse_resources(text, name);
    for (const auto& d : parsed.diagnostics) ADD_FAILURE() << services::diagnostic_text(d);
    for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
    for (const auto& e : parsed.extensions) services::extension_block_register(e);
  }
  static std::string program_resource(const std::string& relative) {
    std::ifstream in(std::string(FUNDARA_FIXTURES_DIR) + "/../../" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void TearDown() override {
    dialogs::dialogs_destroy_all();
    dialogs::dialog_state_reset();
    services::dialog_resources_clear();
    Charts::TearDown();
  }

  // Screen texts drawn as plain numbers (the scales, and the t-z legend's depth labels).
  struct Numbers {
    std::vector<const DrawnText*> row;     // the row holding most of them: the x scale
    std::vector<const DrawnText*> others;  // the y scale and anything else
  };
  Numbers numbers() const {
    std::vector<const DrawnText*> all;
    for (const DrawnText* d : screen_texts()) {
      const std::string& t = d->text;
      const std::size_t first = t.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      const bool numeric = t.find_first_not_of(" -.0123456789") == std::string::npos &&
                           t.find_first_of("0123456789") != std::string::npos;
      if (numeric) all.push_back(d);
    }
    std::map<float, int> per_row;
    for (const DrawnText* d : all) ++per_row[d->y];
    float row_y = 0.0f;
    int most = 0;
    for (const auto& [y, n] : per_row) {
      if (n > most) {
        most = n;
        row_y = y;
      }
    }
    Numbers out;
    for (const DrawnText* d : all) (d->y == row_y ? out.row : out.others).push_back(d);
    return out;
  }
  // The decimals most of the texts show.
  static int decimals(const std::vector<const DrawnText*>& texts) {
    std::map<int, int> counts;
    for (const DrawnText* d : texts) {
      const std::size_t point = d->text.find('.');
      const std::size_t end = d->text.find_last_not_of(' ');
      ++counts[point == std::string::npos ? 0 : static_cast<int>(end - point)];
    }
    int best = -1, most = 0;
    for (const auto& [dec, n] : counts) {
      if (n > most) {
        most = n;
        best = dec;
      }
    }
    return best;
  }

  // The polyline points a curve in palette colour `palette` reached the screen with.
  std::vector<std::pair<float, float>> curve_points(int palette) {
    std::vector<std::pair<float, float>> out;
    for (const graphics_test::Recorded* r : rec().all(Device::screen, graphics::op::polyline)) {
      if (r->currentColour.colourNumber != palette) continue;
      for (std::size_t i = 0; i < r->xs.size() && i < r->ys.size(); ++i) out.emplace_back(r->xs[i], r->ys[i]);
    }
    return out;
  }
  // Whether a chart point of the chart drawn last lies on one of those polylines' vertices.
  bool plotted(int palette, float x, float y) {
    const auto [dx, dy] = chart_point(x, y);
    for (const auto& [px, py] : curve_points(palette)) {
      if (std::abs(px - dx) <= 1.0f && std::abs(py - dy) <= 1.0f) return true;
    }
    return false;
  }
};

}  // namespace results_test
