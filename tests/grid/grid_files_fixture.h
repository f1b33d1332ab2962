#pragma once
// Grids for the file tests: one column of every kind with long texts and fixed formats, a
// sample filling, the rows as the clipboard shows them, and a scratch folder.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "grid/files.h"
#include "grid_fixture.h"
#include "scratch_files.h"

namespace grid_test {

inline constexpr int kLongTextLimit = 40000;

class GridFiles : public Grids {
 protected:
  void SetUp() override {
    Grids::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("fundara_grid_files_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    Grids::TearDown();
  }

  std::string path(std::string_view name) const { return (folder_ / name).string(); }

  // A grid of dialog 111 whose strings hold kLongTextLimit characters and whose reals and
  // doubles show as (F8.2) and (F8.3); labels R1.. with row labels.
  static grid::GridRecord* make(int id, int rows, std::uint32_t style = 0, int capacity = 0) {
    std::string line = "8 " + std::to_string(capacity > 0 ? capacity : rows) + " 111";
    if ((style & grid::grid_style::row_labels) != 0) {
      line += "\n20";
      for (int r = 1; r <= (capacity > 0 ? capacity : rows); ++r) line += "\nR" + std::to_string(r);
    }
    grid::GridRecord* g = define(id, line, style);
    if (g == nullptr) return nullptr;
    g->columns[0].textLimit = kLongTextLimit;
    g->columns[2].templ.displayFormat = "(F8.2)";
    g->columns[3].templ.displayFormat = "(F8.3)";
    if (capacity > rows) grid::WGridRows(id, rows);
    return g;
  }

  // Three rows of every kind, with labels "Layer" (the corner) and one per column:
  //  1: Clay "soft", grey | 12 | 1.5 | 2.25 | Run | checked |          | Sand
  //  2: (empty)           |    |     | -0.5 |     |         |          | (none)
  //  3: a,b               | -7 | 3   |      |     | checked | selected | Rock
  static void sample(int id) {
    const char* labels[] = {"Layer", "Name", "Count", "Depth", "Load", "Go", "Use", "Pick", "Soil"};
    for (int c = 0; c <= 8; ++c) grid::WGridLabelColumn(id, c, labels[c]);
    grid::WGridPutCellString(id, 1, 1, "Clay \"soft\", grey");
    grid::WGridPutCellInteger(id, 2, 1, 12);
    grid::WGridPutCellReal(id, 3, 1, 1.5f);
    grid::WGridPutCellDouble(id, 4, 1, 2.25);
    grid::GridRecord* g = grid::grid_of(id);
    g->columns[4].texts[0] = "Run";
    grid::WGridPutCellCheckBox(id, 6, 1, 1);
    grid::WGridPutCellOption(id, 8, 1, 2);
    grid::WGridPutCellDouble(id, 4, 2, -0.5);
    grid::WGridPutCellOption(id, 8, 2, 0);
    grid::WGridPutCellString(id, 1, 3, "a,b");
    grid::WGridPutCellInteger(id, 2, 3, -7);
    grid::WGridPutCellReal(id, 3, 3, 3.0f);
    grid::WGridPutCellCheckBox(id, 6, 3, 1);
    grid::WGridPutCellOption(id, 8, 3, 3);
    grid::GridRadioSet(*g, 6, 2);
  }

  // Each row as the clipboard shows it: the fields joined by "|".
  static std::vector<std::string> rows_of(const grid::GridRecord& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount; ++r) {
      std::string line;
      for (int c = 0; c < g.columnCount; ++c) {
        if (c > 0) line += '|';
        line += grid::GridCellDisplayText(g, c, r, 0);
      }
      out.push_back(line);
    }
    return out;
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace grid_test
