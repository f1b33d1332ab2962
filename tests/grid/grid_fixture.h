#pragma once
// Grids without windows: records defined from [Grids] lines against column-definition dialogs
// registered per test, found by the public routines through a resolver of the test's own.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "dialogs/grid_line.h"
#include "grid/api.h"
#include "grid/store.h"
#include "grid_column_dialog.h"
#include "services/errors.h"
#include "services/resource_parse.h"

namespace grid_test {

// Column-definition dialogs: 111 with one control of every column type (grid_column_dialog.h),
// 112 with a ranged double column, a menu and a read-only string, 113 with spin columns of every
// number kind (the integer one ranged -20 to 20) and an integer edit.
inline constexpr std::string_view kDefinitions = R"(
dialog 112 popup
  size 200 40
  DOUBLEEDIT  1   0 0 40 12 "0"
  INTEGEREDIT 2  40 0 40 12 "0"
  EDIT        3  80 0 40 12 "Locked" readonly
end
extension 112
[Ranges]
1 10 20
2 10 20
[Formats]
1 (F8.3)
end
dialog 113 popup
  size 200 40
  INTEGERSPIN 1   0 0 40 12 "0"
  REALSPIN    2  40 0 40 12 "0"
  DOUBLESPIN  3  80 0 40 12 "0"
  INTEGEREDIT 4 120 0 40 12 "0"
end
extension 113
[Ranges]
1 -20 20
[Formats]
3 (F6.2)
end
)";

class Grids : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string_view text : {grid_support::kColumnDialog, kDefinitions})
      for (const auto& d : grid_support::resources_register(text, "grid_test.fres"))
        ADD_FAILURE() << services::diagnostic_text(d);
    grids().clear();
    grid::GridResolver& r = grid::grid_resolver();
    r.dialog_current = [] { return dialog_current_flag(); };
    r.find = [](int id) -> grid::GridRecord* {
      const auto it = grids().find(id);
      return it == grids().end() ? nullptr : it->second.get();
    };
    r.empty_double = [] { return -999.0; };
    r.dialog_unit_base = [] { return 6; };
    dialog_current_flag() = true;
    (void)services::ErrorQuery(1);
  }
  void TearDown() override {
    grids().clear();
    grid::grid_resolver() = grid::GridResolver{};
    services::dialog_resources_clear();
  }

  static bool& dialog_current_flag() {
    static bool flag = true;
    return flag;
  }
  static std::map<int, std::unique_ptr<grid::GridRecord>>& grids() {
    static std::map<int, std::unique_ptr<grid::GridRecord>> map;
    return map;
  }

  // A grid field id defined by a [Grids] line's values; null when the definition failed.
  static grid::GridRecord* define(int id, std::string_view values, std::uint32_t style = 0, int visibleRows = 10) {
    auto g = std::make_unique<grid::GridRecord>();
    g->style = style;
    g->fieldId = id;
    g->visibleRows = visibleRows;
    const dialogs::GridLine line = dialogs::grid_line_read(values, style);
    if (!grid::GridDefine(*g, line, 6)) return nullptr;
    grid::GridRecord* p = g.get();
    grids()[id] = std::move(g);
    return p;
  }

  static int last_error() { return services::ErrorQuery(1); }

  // A cell's text as WGridGetCellString gives it, trailing blanks dropped.
  static std::string cell_text(int grid, int column, int row) {
    char area[64];
    grid::WGridGetCellString(grid, column, row, services::TextRef(area, sizeof area));
    return std::string(services::trimmed(std::string_view(area, sizeof area)));
  }
};

}  // namespace grid_test
