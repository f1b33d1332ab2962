// The grid editor's Open: the file dialog, the load into the editor's grid, and the message
// box each outcome of the load shows.

#include <filesystem>
#include <string>
#include <unistd.h>

#include "grid/file_import.h"
#include "grid/editor_window.h"
#include "grid_window_fixture.h"
#include "platform/testing_dialogs.h"
#include "scratch_files.h"
#include "services/errors.h"
#include "windows/child_windows.h"
#include "windows/resources.h"
#include "windows/window_units.h"

namespace {

using grid_window_test::GridWindow;
namespace pt = platform::testing;

constexpr int kNoMenuToolbarOrSave = 8397088;

// A grid editor window of grid 1160, current: its grid is identifier 0.
class FileImport : public GridWindow {
 protected:
  void SetUp() override {
    GridWindow::SetUp();
    // The toolkit's own dialogs and strips, which other tests' clean-ups may have dropped.
    windows::resources_clear();
    windows::resources_load_embedded();
    resources(grid_window_test::kGrids);
    open(160);
    windows::WindowOpenChildArgs args;
    args.flags = 7 | 32;
    args.width = 500;
    args.height = 400;
    args.title = "Results";
    windows::WindowOpenChild(window_, args);
    settle();
    dialogs::WDialogSelect(160);
    grid::WGridEdit(1160, {.flags = kNoMenuToolbarOrSave});
    settle();
    ASSERT_NE(grid::grid_editor_grid(window_), nullptr);
    folder_ = std::filesystem::temp_directory_path() / ("fundara_grid_import_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    GridWindow::TearDown();
  }
  std::string file(const std::string& name, const std::string& contents) const {
    const std::string p = (folder_ / name).string();
    fundara_test::put_file(p, contents);
    return p;
  }
  static grid::GridRecord& editor_grid() { return *grid::grid_editor_grid(windows::current_window().number); }
  std::filesystem::path folder_;
  int window_ = -1;
};

TEST_F(FileImport, EachOutcomeOfTheLoadShowsItsMessage) {
  struct Case {
    const char* what;
    std::string contents;  // empty: no such file
    bool folder;
    const char* text;      // null: no box
    const char* title;
    int status;
  };
  const Case cases[] = {
      {"a good file", "a,1\nb,2\n", false, nullptr, nullptr, 1},
      {"no such file", "", false, "Error opening file", "File Error", 0},
      {"a folder", "", true, "Error reading file", "File Error", 0},
      {"a letter in an integer", "a,1x\n", false, "Non-numeric data found for numeric cell", "Data Error", 1},
      {"two decimal points", "a,,1.2.3\n", false, "Non-numeric data found for numeric cell", "Data Error", 1},
      {"too large a number", "a,99999999999\n", false, "Out of range value found for numeric cell", "Data Error", 1},
      {"too many lines", "a\nb\nc\nd\ne\n", false, "File contains too many rows/columns", "Data Error", 1},
      {"a menu text that matches nothing", "a,,,,,,,Gravel\n", false, "Non-matching data found for menu cell", "Data Error", 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string name = (folder_ / ("in" + std::to_string(++n) + ".csv")).string();
    if (c.folder) std::filesystem::create_directories(name);
    else if (!c.contents.empty()) name = file("in" + std::to_string(n) + ".csv", c.contents);
    grid::WGridPutCellInteger(0, 2, 1, 42);
    ASSERT_EQ(grid::GridCurrentCellSet(editor_grid(), 3, 2, 0), 0);
    services::ErrorNumberSet(1017);  // what the caller had is kept
    const std::size_t boxes = pt::message_boxes_seen().size();
    if (c.text != nullptr) pt::answer_message_box(1);
    int filterIndex = 1;
    int status = -1;
    std::string fileName = name;
    grid::GridEditorFileImport(windows::current_window().number, 0, 0, 0, filterIndex, status, fileName);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(services::ErrorQuery(1), 1017);
    ASSERT_EQ(pt::message_boxes_seen().size(), boxes + (c.text != nullptr ? 1 : 0));
    if (c.text != nullptr) {
      const pt::MessageBoxSeen& seen = pt::message_boxes_seen().back();
      EXPECT_EQ(seen.text, c.text);
      EXPECT_EQ(seen.title, c.title);
      EXPECT_EQ(seen.icon, 3);
      EXPECT_EQ(seen.buttons.size(), 1u);
    }
    // The first cell is current afterwards; a letter leaves its cell empty.
    EXPECT_EQ(editor_grid().currentColumn, 0);
    EXPECT_EQ(editor_grid().currentRow, 0);
    if (std::string(c.what) == "a letter in an integer") {
      EXPECT_EQ(cell_text(0, 2, 1), "");
    }
  }
}

TEST_F(FileImport, AsksForTheFileAndReturnsTheChosenName) {
  const std::string name = file("chosen.csv", "Clay,7\n");
  pt::answer_file_dialog(name);
  int filterIndex = 1;
  int status = -1;
  std::string fileName;
  grid::GridEditorFileImport(windows::current_window().number, 1, grid::kEditorFlagGrowRows, 0, filterIndex, status, fileName);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(fileName, name);
  EXPECT_EQ(cell_text(0, 1, 1), "Clay");
  const pt::FileDialogSeen& seen = pt::file_dialogs_seen().back();
  ASSERT_EQ(seen.filters.size(), 3u);
  EXPECT_TRUE(seen.options.file_must_exist);

  pt::cancel_file_dialog();
  fileName = "kept";
  grid::GridEditorFileImport(windows::current_window().number, 1, 0, 0, filterIndex, status, fileName);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fileName, "kept");
  EXPECT_EQ(cell_text(0, 1, 1), "Clay");
}

}  // namespace
