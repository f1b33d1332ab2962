// Printing grids: PDF files read back with the PDF tools (pages, title, the texts of each
// page), the recording printer's calls where the numbers matter (fonts, colours, pages of a
// print that has no room), the range checks, and the options dialog's page set-up reaching
// the printer.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "command_output.h"
#include "hardcopy/grid_print.h"
#include "dialogs/text_fields.h"
#include "grid/print.h"
#include "grid_window_fixture.h"
#include "hardcopy/page_setup.h"
#include "platform/testing_printers.h"
#include "hardcopy/grid_print_options.h"
#include "hardcopy/settings.h"
#include "windows/message_boxes.h"
#include "windows/resources.h"
#include "scratch_files.h"
#include "test_printers.h"

namespace {

using grid_window_test::GridWindow;
using test_support::command_output;
namespace gp = hardcopy::grid_print;

// Dialog 190: grid 1190 with a header and row labels, 8 columns of dialog 191 and room for 200
// rows. Dialog 192: the same grid without a header.
constexpr std::string_view kPrintGrids = R"(
dialog 190 popup caption
  size 400 200
  KVQGRID 1190 5 5 380 180 "" 0x600 vscroll tabstop
end
extension 190
[Grids]
1190 8 200 191
30
end
dialog 192 popup caption
  size 400 200
  KVQGRID 1192 5 5 380 180 "" 0x400 vscroll tabstop
end
extension 192
[Grids]
1192 8 200 191
30
end
dialog 191 popup
  size 600 20
  EDIT         1   0 0 70 12 "Layer"
  DOUBLEEDIT   2  70 0 70 12 "Depth"
  EDIT         3 140 0 70 12 "Soil"
  EDIT         4 210 0 70 12 "Colour"
  EDIT         5 280 0 70 12 "Origin"
  EDIT         6 350 0 70 12 "Remark"
  BUTTON       7 420 0 60 12 "Tick"  autocheckbox
  BUTTON       8 480 0 60 12 "Pick"  autoradiobutton
end
)";

constexpr int kGrid = 1190;
constexpr int kBareGrid = 1192;
constexpr int kColumns = 8;

platform::PrinterInfo printer(std::string name, bool recording, int colours = 256) {
  return test_printers::test_printer(std::move(name), recording, colours);
}

// A folder of its own under the temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fundara-grid-print-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  [[nodiscard]] std::string at(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// pdfinfo's value of a field, its padding dropped.
std::string pdf_info(const std::string& path, const std::string& field) {
  const std::string info = command_output("pdfinfo '" + path + "' 2>/dev/null");
  const std::size_t at = info.find(field + ":");
  if (at == std::string::npos) return {};
  std::size_t from = info.find_first_not_of(' ', at + field.size() + 1);
  const std::size_t end = info.find('\n', from);
  return info.substr(from, end - from);
}

int pdf_pages(const std::string& path) {
  const std::string pages = pdf_info(path, "Pages");
  return pages.empty() ? 0 : std::stoi(pages);
}

std::string page_text(const std::string& path, int page) {
  const std::string k = std::to_string(page);
  return command_output("pdftotext -f " + k + " -l " + k + " -layout '" + path + "' - 2>/dev/null");
}

bool has(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

// Whether a line of the text is the word alone (blanks around it dropped).
bool has_line(std::string_view text, std::string_view word) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    while (!line.empty() && (line.front() == ' ' || line.front() == '\f')) line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line == word) return true;
  }
  return false;
}

// The cell text of a string column: "r<row>c<column>", unique on the pages.
std::string cell_name(int row, int column) {
  std::string name(1, 'r');
  name.append(std::to_string(row)).append(1, 'c').append(std::to_string(column)).append(1, 'x');
  return name;
}

// How the recording printer logs a text's bytes.
std::string drawn(const std::string& text) {
  std::string tail(1, '|');
  tail += text;
  return tail;
}

// The rows whose first-column cell is on a page.
std::vector<int> rows_on(const std::string& text, int rows) {
  std::vector<int> out;
  for (int r = 1; r <= rows; ++r) {
    if (has(text, cell_name(r, 1))) out.push_back(r);
  }
  return out;
}

class GridPrinting : public GridWindow {
 protected:
  void SetUp() override {
    GridWindow::SetUp();
    // The toolkit's own dialogs, which other tests' clean-ups may have dropped.
    windows::resources_clear();
    windows::resources_load_embedded();
    resources(kPrintGrids);
    platform::testing::set_printers({printer("Office", false), printer("Recorder", true), printer("Grey", true, 2)});
    platform::testing::printer_log().clear();
    hardcopy::grid_print_options_reset();
    hardcopy::image_print().printer_available = 1;
    hardcopy::page_setup_template_hidden() = true;
  }
  void TearDown() override {
    hardcopy::page_setup_template_hidden() = false;
    hardcopy::grid_print_options_reset();
    hardcopy::image_print().printer_available = 0;
    platform::testing::restore_printers();
    GridWindow::TearDown();
  }

  // Opens a print grid with rows rows: string cells named by cell_name, depths, every other
  // check box checked, the radio button in row 1 (as made); column labels "Head<n>", row labels
  // "Row<n>".
  void fill(int dialog, int id, int rows) {
    open(dialog);
    grid::WGridRows(id, rows);
    for (int c = 1; c <= kColumns; ++c) grid::WGridLabelColumn(id, c, "Head" + std::to_string(c));
    for (int r = 1; r <= rows; ++r) {
      grid::WGridLabelRow(id, r, "Row" + std::to_string(r));
      for (const int c : {1, 3, 4, 5, 6}) grid::WGridPutCellString(id, c, r, cell_name(r, c));
      grid::WGridPutCellDouble(id, 2, r, r * 0.5);
      grid::WGridPutCellCheckBox(id, 7, r, r % 2);
    }
  }

  static void use_printer(const std::string& name) {
    for (const int set : {0, 1}) hardcopy::grid_print_printer_set(set, name);
  }

  // The print of a whole grid into a PDF file by its name.
  static void print_pdf(int id, const std::string& path, std::string_view title = {}) {
    hardcopy::GridPrintOptionStore(gp::print_to_file, 1, 0);
    grid::WGridPrint(id, std::nullopt, std::nullopt, std::nullopt, std::nullopt, path, title);
  }

  static int logged_pages() {
    int pages = 0;
    for (const std::string& l : platform::testing::printer_log()) {
      if (l.rfind("begin ", 0) == 0 || l == "page") ++pages;
    }
    return pages;
  }
  static std::vector<std::string> logged(std::string_view word) {
    std::vector<std::string> out;
    for (const std::string& l : platform::testing::printer_log()) {
      if (l.rfind(std::string(word) + " ", 0) == 0) out.push_back(l);
    }
    return out;
  }

  ScratchFolder scratch_;
};

// A grid wider and longer than a page: each band of rows goes across its pages before the
// next band starts; labels repeat on every page, the first column with them, or the row labels
// stay on each band's first page and the column labels on the first band's pages; the later
// bands then hold one row more. The marks of check boxes and radio buttons, the header and
// the footer are there.
TEST_F(GridPrinting, AGridWiderAndLongerThanAPagePrintsBandByBandWithItsLabels) {
  constexpr int kRows = 150;
  fill(190, kGrid, kRows);
  hardcopy::GridPrintOptionStore(gp::header_mode, 3, 0);
  hardcopy::GridPrintOptionStore(gp::footer_mode, 1, 0);
  for (const int repeat : {1, 0}) {
    SCOPED_TRACE(repeat);
    hardcopy::GridPrintOptionStore(gp::repeat_labels, repeat, 0);
    const std::string path = scratch_.at("table" + std::to_string(repeat) + ".pdf");
    print_pdf(kGrid, path, "Soil table");
    ASSERT_EQ(last_error(), 0);
    EXPECT_EQ(pdf_info(path, "Title"), "Soil table");
    const int pages = pdf_pages(path);
    ASSERT_EQ(pages % 2, 0) << pages;  // two pages across for every band
    ASSERT_GE(pages, 6);
    std::vector<std::vector<int>> band_rows;
    for (int page = 1; page <= pages; ++page) {
      SCOPED_TRACE(page);
      const std::string text = page_text(path, page);
      const bool first_across = page % 2 == 1;
      const bool first_band = page <= 2;
      EXPECT_TRUE(has(text, "Soil table"));
      EXPECT_TRUE(has_line(text, std::to_string(page)));  // the footer's page number
      if (first_across) {
        band_rows.push_back(rows_on(text, kRows));
        ASSERT_FALSE(band_rows.back().empty());
        EXPECT_EQ(has(text, "Head1"), repeat == 1 || first_band);
        EXPECT_FALSE(has(text, "Head8"));
      } else {
        // The same rows, the further columns with the marks; with the labels repeated, the
        // first column's cells come again after them, so the rows can be told apart.
        const std::vector<int>& rows = band_rows.back();
        if (repeat == 1) EXPECT_EQ(rows_on(text, kRows), rows);
        else EXPECT_TRUE(rows_on(text, kRows).empty());
        EXPECT_EQ(has(text, "Head1"), repeat == 1);
        EXPECT_TRUE(has(text, cell_name(rows.front(), 6)) || has(text, cell_name(rows.front(), 5)));
        EXPECT_EQ(has(text, "Head8"), repeat == 1 || first_band);
        EXPECT_EQ(has(text, "Row" + std::to_string(rows.front()) + " "), repeat == 1);
        EXPECT_TRUE(has(text, "\u2611") && has(text, "\u2610"));
        if (first_band) {
          EXPECT_TRUE(has(text, "\u25C9") && has(text, "\u25CB"));
        }
      }
    }
    // Bands follow each other without a gap; with the labels once only, the bands after the
    // first hold one row more.
    int next = 1;
    for (std::size_t b = 0; b < band_rows.size(); ++b) {
      EXPECT_EQ(band_rows[b].front(), next);
      next = band_rows[b].back() + 1;
      if (b > 0 && b + 1 < band_rows.size()) {
        EXPECT_EQ(band_rows[b].size(), band_rows[0].size() + (repeat == 1 ? 0u : 1u));
      }
    }
    EXPECT_EQ(next, kRows + 1);
  }
}

// With the labels repeated on each page, the first printed column comes again on a further page
// only when that page's first column fits beside it whole; otherwise the page goes without it and
// takes the columns that follow as far as they fit. A wide third column (40 characters) after a
// first column of 60 characters, which leaves room beside it for no other column, and of 40,
// which does: every cell text whole, and the first column on the pages given.
TEST_F(GridPrinting, ARepeatedFirstColumnCutsNoColumnThatFitsAPageByItself) {
  constexpr int kRows = 3;
  const auto wide = [](int row, int column, std::size_t n) {
    return cell_name(row, column) + std::string(n, 'w') + "TAIL" + std::to_string(row);
  };
  struct Case {
    std::size_t key;  // the first column's filling: 50 or 30 characters besides name and tail
    std::vector<bool> keyed;  // per page, whether the first column is on it
  };
  const Case cases[] = {
      {50, {true, false, false}},       // 2 to 4, then 5 to 8
      {30, {true, false, true, true}},  // with 2; 3 to 5 alone; with 6 and 7; with 8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    fill(190, kGrid, kRows);
    for (int r = 1; r <= kRows; ++r) {
      grid::WGridPutCellString(kGrid, 1, r, wide(r, 1, c.key));
      grid::WGridPutCellString(kGrid, 3, r, wide(r, 3, 30));
    }
    hardcopy::GridPrintOptionStore(gp::repeat_labels, 1, 0);
    const std::string path = scratch_.at("wide" + std::to_string(c.key) + ".pdf");
    print_pdf(kGrid, path);
    ASSERT_EQ(last_error(), 0);
    ASSERT_EQ(pdf_pages(path), static_cast<int>(c.keyed.size()));
    std::string all;
    for (int page = 1; page <= pdf_pages(path); ++page) {
      const std::string text = page_text(path, page);
      EXPECT_EQ(has(text, wide(1, 1, c.key)), c.keyed[static_cast<std::size_t>(page - 1)]) << page << "\n" << text;
      all += text;
    }
    for (int r = 1; r <= kRows; ++r) {
      for (const std::string& cell : {wide(r, 3, 30), cell_name(r, 4), cell_name(r, 5), cell_name(r, 6)})
        EXPECT_TRUE(has(all, cell)) << cell << " in\n" << all;
    }
    dialogs::WDialogUnload();
  }
}

// The column header's line costs a band one row; a print without a title is "Untitled", and
// the PDF file printer asks for its file (answered here).
TEST_F(GridPrinting, AColumnHeaderCostsABandOneRowAndTheFilePrinterAsksForItsFile) {
  constexpr int kRows = 60;
  platform::testing::set_printers({});  // the desktop has none: the PDF file printer stands in
  hardcopy::grid_print_options_reset();
  std::vector<std::size_t> rows_first_page;
  for (const auto& [dialog, id] : {std::pair{190, kGrid}, std::pair{192, kBareGrid}}) {
    fill(dialog, id, kRows);
    const std::string path = scratch_.at("grid" + std::to_string(id) + ".pdf");
    platform::testing::answer_file_dialog(path);
    grid::WGridPrint(id, 1, 1);
    ASSERT_EQ(last_error(), 0);
    EXPECT_EQ(pdf_info(path, "Title"), "Untitled");
    rows_first_page.push_back(rows_on(page_text(path, 1), kRows).size());
    dialogs::WDialogUnload();
  }
  EXPECT_EQ(rows_first_page[0] + 1, rows_first_page[1]);
}

// A PDF file named in the print dialog (the set's Page Setup, Printer...) takes the set's
// print without a file dialog, and that print only: the next print meets the save dialog,
// started from that file, and the file stays as it is until the overwrite question is answered
// yes. A printer chosen there again prints on it.
TEST_F(GridPrinting, AFileNamedInThePrintDialogTakesThatPrintOnly) {
  hardcopy::page_setup_template_hidden() = false;
  fill(190, kGrid, 3);
  use_printer("Recorder");
  const std::string path = scratch_.at("named.pdf");
  const std::size_t file_dialogs = platform::testing::file_dialogs_seen().size();
  test_printers::page_setup_through_print_dialog(test_printers::output_file_named(path));
  ASSERT_EQ(hardcopy::GridPrintPageSetup(0, 0), 1);
  EXPECT_EQ(last_error(), 0);  // the set-up's OK with its scale off reads no blank percentage
  dialogs::WDialogSelect(190);
  grid::WGridPrint(kGrid, 1, 1);
  ASSERT_EQ(last_error(), 0);
  EXPECT_EQ(platform::testing::file_dialogs_seen().size(), file_dialogs);
  EXPECT_EQ(rows_on(page_text(path, 1), 3).size(), 3u) << page_text(path, 1);

  const std::string kept = "the user's own named.pdf";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << kept;
  const auto contents = [&] { return fundara_test::file_contents(path); };
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replacing agreed" : "replacing refused");
    platform::testing::answer_toolkit_dialog(32010, {platform::testing::click(1)});
    ASSERT_EQ(hardcopy::GridPrintPageSetup(0, 0), 1);
    const auto asked = test_printers::save_with_the_name_shown(replace, [&] { EXPECT_EQ(contents(), kept); });
    dialogs::WDialogSelect(190);
    grid::WGridPrint(kGrid, 1, 1);
    ASSERT_FALSE(asked->dialogs.empty());
    EXPECT_TRUE(test_printers::started_from(asked->dialogs[0], path)) << asked->dialogs[0].folder << " " << asked->dialogs[0].name;
    EXPECT_EQ(asked->questions, std::vector<std::string>{"named.pdf already exists.\nDo you want to replace it?"});
    if (replace) {
      EXPECT_EQ(rows_on(page_text(path, 1), 3).size(), 3u) << page_text(path, 1);
    } else {
      EXPECT_EQ(contents(), kept);
    }
  }

  std::filesystem::remove(path);
  platform::testing::printer_log().clear();
  test_printers::page_setup_through_print_dialog(test_printers::printer_chosen("Recorder"));
  ASSERT_EQ(hardcopy::GridPrintPageSetup(0, 0), 1);
  dialogs::WDialogSelect(190);
  grid::WGridPrint(kGrid, 1, 1);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(logged("begin").size(), 1u);
  EXPECT_TRUE(logged("begin")[0].starts_with("begin Recorder ")) << logged("begin")[0];
}

// WGridPrint's checks: each reports its status and prints nothing.
TEST_F(GridPrinting, BadRangesAndAGonePrinterPrintNothing) {
  fill(190, kGrid, 5);
  use_printer("Recorder");
  struct Case {
    int first_column, last_column, first_row, last_row, status;
  };
  const Case cases[] = {
      {1, 8, 1, 0, 1017}, {1, 8, 1, 6, 1017}, {1, 8, 0, 5, 1017}, {1, 9, 1, 5, 1017},
      {3, 2, 1, 5, 1017}, {1, 8, 4, 3, 1017}, {0, 8, 1, 5, 1017},
  };
  for (const Case& c : cases) {
    grid::WGridPrint(kGrid, c.first_column, c.last_column, c.first_row, c.last_row);
    EXPECT_EQ(last_error(), c.status) << c.first_column << " " << c.last_column << " " << c.first_row << " " << c.last_row;
  }
  grid::WGridPrint(4711);
  EXPECT_EQ(last_error(), 1006);
  use_printer("Gone since the set-up");
  grid::WGridPrint(kGrid);
  EXPECT_EQ(last_error(), 1);
  EXPECT_TRUE(platform::testing::printer_log().empty());
  dialogs::WDialogUnload();
  grid::WGridPrint(kGrid);
  EXPECT_EQ(last_error(), 1005);
}

// Margins or a scale that leave no room for a row or a column still end: every band holds a
// row and every page a column.
TEST_F(GridPrinting, MarginsOrAScaleLeavingNoRoomStillEnd) {
  fill(190, kGrid, 3);
  use_printer("Recorder");
  for (const bool margins : {true, false}) {
    SCOPED_TRACE(margins);
    hardcopy::grid_print_options_reset();
    use_printer("Recorder");
    if (margins) {
      // Margins wider and taller than the letter page: nothing left either way.
      for (const int code : {gp::left_margin, gp::right_margin}) hardcopy::GridPrintOptionStore(code, 310, 0);
      for (const int code : {gp::top_margin, gp::bottom_margin}) hardcopy::GridPrintOptionStore(code, 400, 0);
    } else {
      // An inch by less than half an inch left, at four times the size.
      hardcopy::GridPrintOptionStore(gp::scaling, 400, 0);
      for (const int code : {gp::left_margin, gp::right_margin}) hardcopy::GridPrintOptionStore(code, 270, 0);
      hardcopy::GridPrintOptionStore(gp::top_margin, 380, 0);
      hardcopy::GridPrintOptionStore(gp::bottom_margin, 380, 0);
    }
    platform::testing::printer_log().clear();
    grid::WGridPrint(kGrid, 1, 2, 1, 3);
    EXPECT_EQ(last_error(), 0);
    EXPECT_EQ(logged_pages(), 6);  // 3 bands of one row, each over 2 pages of one column
    EXPECT_EQ(platform::testing::printer_log().back(), "end");
  }
}

// The cell font: the screen font's em size at the printer's resolution and the set's scale.
TEST_F(GridPrinting, TheCellFontScalesFromTheScreenFont) {
  fill(190, kGrid, 2);
  use_printer("Recorder");
  const platform::GridFontInfo screen = platform::grid_font_info(field(kGrid));
  ASSERT_GT(screen.em, 0);
  for (const int scale : {100, 250}) {
    hardcopy::GridPrintOptionStore(gp::scaling, scale, 0);
    platform::testing::printer_log().clear();
    grid::WGridPrint(kGrid, 1, 1, 1, 1);
    ASSERT_EQ(last_error(), 0);
    const int expected = static_cast<int>(screen.em * 600.0 * scale / (screen.dpi_y * 100.0));
    bool found = false;
    for (const std::string& line : logged("text")) {
      if (!line.ends_with(drawn(cell_name(1, 1)))) continue;
      found = true;
      // "text x y angle align colour background family height ..."
      std::vector<std::string> words;
      std::size_t from = 0;
      for (int k = 0; k < 9; ++k) {
        const std::size_t to = line.find(' ', from);
        words.push_back(line.substr(from, to - from));
        from = to + 1;
      }
      EXPECT_EQ(words[7], "0");  // a face by name
      EXPECT_EQ(std::stoi(words[8]), expected) << line;
    }
    EXPECT_TRUE(found);
  }
}

// Colours: a colour printer starts with full colour (the cell's text colour and background);
// a greyscale-only one counts 2 colours and starts with none.
TEST_F(GridPrinting, AGreyscalePrinterStartsWithoutColours) {
  fill(190, kGrid, 2);
  grid::WGridColourCell(kGrid, 1, 1, 0x0000FF, 0x00FF00);
  for (const auto& [name, colour] : {std::pair{"Recorder", true}, std::pair{"Grey", false}}) {
    SCOPED_TRACE(name);
    platform::testing::set_printers({printer(name, true, colour ? 256 : 2)});
    hardcopy::grid_print_options_reset();
    platform::testing::printer_log().clear();
    grid::WGridPrint(kGrid, 1, 1, 1, 1);
    ASSERT_EQ(last_error(), 0);
    std::string cell;
    for (const std::string& line : logged("text")) {
      if (line.ends_with(drawn(cell_name(1, 1)))) cell = line;
    }
    ASSERT_FALSE(cell.empty());
    EXPECT_TRUE(has(cell, colour ? " 0 255 -1 " : " 0 0 -1 ")) << cell;  // align, colour, background
    const std::vector<std::string> brushes = logged("brush");
    EXPECT_EQ(std::find(brushes.begin(), brushes.end(), "brush 65280") != brushes.end(), colour);
  }
}

// The options dialog's Page Setup runs the printer's page set-up on set 0: its orientation
// and margins are the set's and print the grid; the dialog shows the set's printer.
TEST_F(GridPrinting, PageSetupOfTheOptionsDialogChoosesThePrinter) {
  constexpr int kDialog = hardcopy::kGridPrintOptionsDialog;
  fill(190, kGrid, 2);
  use_printer("Recorder");
  platform::testing::respond_to_page_setup([](const platform::PageSetup& seen) {
    platform::testing::PageSetupAnswer a;
    a.values = seen;
    a.values.landscape = true;
    a.values.left = 500;  // thousandths of an inch
    // The user goes on once the page set-up is over.
    platform::testing::inject(kDialog, platform::testing::click(1));
    return a;
  });
  dialogs::WDialogLoad(kDialog);  // loaded before: it stays loaded, hidden, to be read
  platform::testing::answer_toolkit_dialog(kDialog, {platform::testing::click(1014)});
  hardcopy::WPrintGridOptions(1);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  dialogs::WDialogSelect(kDialog);
  services::FixedText<80> text = services::FixedText<80>::blank();
  dialogs::WDialogGetString(1011, text.ref());
  EXPECT_EQ(text.trimmed(), "Recorder");
  int value = 0;
  hardcopy::GridPrintOptionGet(gp::left_margin, value, 0);
  EXPECT_EQ(value, 36);
  hardcopy::GridPrintOptionGet(gp::orientation, value, 0);
  EXPECT_EQ(value, 1);
  dialogs::WDialogSelect(190);
  grid::WGridPrint(kGrid, 1, 1, 1, 1);
  ASSERT_EQ(last_error(), 0);
  ASSERT_FALSE(platform::testing::printer_log().empty());
  EXPECT_TRUE(platform::testing::printer_log().front().starts_with("begin Recorder 1 1 1 "))
      << platform::testing::printer_log().front();
}

}  // namespace
