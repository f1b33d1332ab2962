// The import of a CPT column file as the user goes through it: the file type, the open-file
// dialog answered by a responder, the preview with its columns, units and first data line, and
// Import; the boxes of a line in error and of a file that cannot be read; Cancel at every step;
// the store full.

#include "cpt/import.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cpt_plot/plot_data.h"
#include "cpt_reader/column_file.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialog_driving.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "grid/api.h"
#include "key_codes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace cpt_import_test {

namespace pt = platform::testing;
using dialog_driving::click;
using dialog_driving::dispatch_until;
using dialog_driving::shown;

using key_codes::kDownArrow;
using key_codes::kUpArrow;
constexpr int kNext = 1140;
constexpr int kTypeCancel = 1141;
constexpr int kImport = 1010;
constexpr int kPreviewCancel = 1011;

std::string fixture(const std::string& name) { return std::string(FUNDARA_FIXTURES_DIR) + "/cpt/" + name; }

// A FIFO with a writer waiting for its reader: a read that opens it sees an empty file at once
// instead of hanging the test for good, and the writer is let go at the end when nothing did.
class WaitingFifo {
 public:
  explicit WaitingFifo(std::string path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    if (!made_) return;
    writer_ = std::thread([this] {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
      opened_ = true;
    });
  }
  ~WaitingFifo() {
    if (!made_) return;
    // A reader that opens and goes at once lets the writer's open return.
    while (!opened_) {
      const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
      std::this_thread::yield();
    }
    writer_.join();
  }
  WaitingFifo(const WaitingFifo&) = delete;
  WaitingFifo& operator=(const WaitingFifo&) = delete;
  [[nodiscard]] bool made() const { return made_; }
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool made_ = false;
  std::atomic<bool> opened_{false};
  std::thread writer_;
};

class CptImport : public dialog_driving::NewProjectTest {
 protected:
  static model::CptStore& store() { return views_test::state().project.CPTSTORE; }

  static int selected(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int item = 0;
    dialogs::WDialogGetMenu(field, item);
    return item;
  }
  static std::string selected_text(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int item = 0;
    services::FixedText<32> text{};
    dialogs::WDialogGetMenu(field, item, text.ref());
    return std::string(text.trimmed());
  }
  static void choose(int dialog, int field, int position) {
    const int from = selected(dialog, field);
    for (int p = from; p != position; p += position > from ? 1 : -1) {
      pt::inject(dialog, pt::press_key(field, position > from ? kDownArrow : kUpArrow));
      dispatch_until(windows::kind::field_changed, field);
    }
  }
  static int integer(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int value = -1;
    dialogs::WDialogGetInteger(field, value);
    return value;
  }
  static std::string cell(int row) {
    dialogs::WDialogSelect(cpt::kPreviewDialog);
    services::FixedText<300> text{};
    grid::WGridGetCellString(cpt::kPreviewGrid, 1, row, text.ref());
    return std::string(text.trimmed());
  }

  // Add's dialog, a file type, Next, and the open-file dialog answered with the file.
  static void preview(int type_radio, const std::string& file) {
    cpt::load_file_type_dialog();
    pt::inject(cpt::kFileTypeDialog, pt::click(type_radio));
    pt::respond_to_file_dialog([file](const pt::FileDialogSeen&) { return pt::FileDialogAnswer{false, 0, file}; });
    click(cpt::kFileTypeDialog, kNext);
  }
  static void set_first_line(int line) {
    pt::inject(cpt::kPreviewDialog, pt::type_into(cpt::kFirstDataLineField, std::string(6, '\b').append(std::to_string(line))));
  }

  // Import pressed: the boxes it showed, each answered with OK.
  static std::vector<pt::MessageBoxSeen> import_boxes() {
    std::vector<pt::MessageBoxSeen> boxes;
    for (int k = 0; k < 3; ++k)
      pt::respond_to_message_box([&boxes](const pt::MessageBoxSeen& seen) {
        boxes.push_back(seen);
        return 1;
      });
    click(cpt::kPreviewDialog, kImport);
    pt::reset_dialog_responders();
    return boxes;
  }

  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = at(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

struct ImportCase {
  const char* what;
  int units;
  int type_radio;
  const char* file;
  const char* filter;
  int first_line;
  std::array<int, 4> columns;         // menu positions of depth, qc, fs, u2
  std::array<int, 3> unit_items;      // qc, fs, u2
  std::vector<std::string> shown_units;  // depth, qc, fs, u2 as the preview opens
  int lines;
  std::string first_line_shown;
  std::vector<cpt::CptPoint> points;
};

// From the file type to the stored CPT, in SI and English units, with the columns, units and
// first line changed as a user does.
TEST_F(CptImport, ImportsAFixtureAsTheUserChoosesIt) {
  const std::vector<ImportCase> cases = {
      {"CSV in kPa", 1, 1138, "quoted_kpa.csv", "CSV", 2, {1, 2, 3, 4}, {2, 2, 2}, {"m", "MPa", "MPa", "MPa"}, 4,
       "\"Depth (m)\" \"qc (kPa)\" \"fs (kPa)\" \"u2 (kPa)\"",
       {{0.5, 1.2, 15.0, 2.0}, {1.0, 2.5, 30.5, 4.5}, {1.5, 4.75, 41.0, -1.5}}},
      // English units: qc in tsf, fs and u2 in psi as the preview opens; fs read from u2's
      // column, u2 from fs's.
      {"text file in English units", 2, 1135, "site_si.txt", "TXT", 3, {1, 2, 4, 3}, {1, 2, 2}, {"ft", "tsf", "psi", "psi"}, 6,
       "Test site north  probe 3",
       {{0.5, 1.2, 2.0, 15.0}, {1.0, 2.5, 4.5, 30.5}, {1.5, 4.75, -1.5, 41.0}, {2.0, 12.0, 20.0, 80.25}}},
      {"GEF file from the line after the header", 1, 1137, "probe.gef", "GEF", 10, {1, 2, 3, 4}, {1, 1, 1}, {"m", "MPa", "MPa", "MPa"}, 12,
       "#GEFID= 1  1  0",
       {{0.2, 0.85, 12.0, -9999000.0}, {0.4, 1.9, 25.0, 10.0}, {0.6, 3.1, 31.0, 22.0}}},
      // A spreadsheet's CSV with CR line ends and rows of empty cells below the data: the
      // preview counts the lines up to the last reading, and the import stores each reading.
      {"CSV with CR line ends and empty rows at the end", 1, 1138, "spreadsheet_cr.csv", "CSV", 2, {1, 2, 3, 4}, {1, 2, 2},
       {"m", "MPa", "MPa", "MPa"}, 4, "\"Depth (m)\" \"qc (MPa)\" \"fs (kPa)\" \"u2 (kPa)\"",
       {{0.5, 1.2, 15.0, 2.0}, {1.0, 2.5, 30.5, 4.5}, {1.5, 4.75, 41.0, -1.5}}},
      // A spreadsheet's "CSV UTF-8": its byte-order mark neither shown nor read, the data from
      // line 1 on.
      {"CSV UTF-8 with its mark, data from line 1", 1, 1138, "spreadsheet_utf8.csv", "CSV", 1, {1, 2, 3, 4}, {1, 2, 2},
       {"m", "MPa", "MPa", "MPa"}, 3, "0.5 1.2 15.0 2.0",
       {{0.5, 1.2, 15.0, 2.0}, {1.0, 2.5, 30.5, 4.5}, {1.5, 4.75, 41.0, -1.5}}},
  };
  for (const ImportCase& c : cases) {
    views_test::state().project.ANALYSISOPTIONS.UNITFLAG = c.units;
    const int before = store().NUMCPT;
    preview(c.type_radio, fixture(c.file));
    ASSERT_TRUE(shown(cpt::kPreviewDialog)) << c.what;
    const std::vector<pt::FileDialogSeen>& seen = pt::file_dialogs_seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().title, "Input File for CPT Data") << c.what;
    // The file type chooses the filter; the dialog starts from the file kept before.
    ASSERT_EQ(seen.back().filters.size(), 1u) << c.what;
    EXPECT_EQ(seen.back().filters[0].description, "CPT File (." + std::string(c.filter) + ")") << c.what;
    if (seen.size() >= 2 && &c != &cases.front()) {
      EXPECT_EQ(seen.back().folder, std::string(FUNDARA_FIXTURES_DIR) + "/cpt") << c.what;
      EXPECT_EQ(seen.back().name, std::string((&c - 1)->file)) << c.what;
    }
    EXPECT_EQ(integer(cpt::kPreviewDialog, cpt::kLinesReadField), c.lines) << c.what;
    EXPECT_EQ(grid::WInfoGrid(cpt::kPreviewGrid, 3), c.lines) << c.what;
    EXPECT_EQ(cell(1), c.first_line_shown) << c.what;
    const std::array<int, 4> unit_menus = {1014, 1750, 1021, 1024};
    for (std::size_t k = 0; k < unit_menus.size(); ++k)
      EXPECT_EQ(selected_text(cpt::kPreviewDialog, unit_menus[k]), c.shown_units[k]) << c.what << ", menu " << unit_menus[k];

    const std::array<int, 4> column_menus = {1684, 1685, 1020, 1686};
    for (std::size_t k = 0; k < column_menus.size(); ++k) choose(cpt::kPreviewDialog, column_menus[k], c.columns[k]);
    for (std::size_t k = 0; k < c.unit_items.size(); ++k) choose(cpt::kPreviewDialog, unit_menus[k + 1], c.unit_items[k]);
    set_first_line(c.first_line);
    click(cpt::kPreviewDialog, kImport);

    EXPECT_FALSE(shown(cpt::kPreviewDialog)) << c.what;
    ASSERT_EQ(store().NUMCPT, before + 1) << c.what;
    const int n = store().NUMCPT;
    EXPECT_EQ(store().DISPLAYEDCPT, n) << c.what;
    EXPECT_EQ(store().CPTFILE[n].trimmed(), fixture(c.file)) << c.what;
    const std::string name(c.file);
    EXPECT_EQ(store().CPTNAME[n].trimmed(), name.substr(0, name.size() - 4)) << c.what;
    ASSERT_EQ(store().CPTPOINTCOUNT[n], static_cast<int>(c.points.size())) << c.what;
    for (std::size_t k = 0; k < c.points.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      EXPECT_DOUBLE_EQ(store().CPTDEPTH[n][i], c.points[k].depth) << c.what << ", point " << i;
      EXPECT_DOUBLE_EQ(store().CPTQC[n][i], c.points[k].qc) << c.what << ", point " << i;
      EXPECT_DOUBLE_EQ(store().CPTFS[n][i], c.points[k].fs) << c.what << ", point " << i;
      EXPECT_DOUBLE_EQ(store().CPTU2[n][i], c.points[k].u2) << c.what << ", point " << i;
      // The new CPT's interpretation, its qt and Ic, goes into its record with it.
      EXPECT_EQ(store().CPTDERIVED1[n][i], cpt::CPTWORKINGDATA().qt[i]) << c.what << ", point " << i;
      EXPECT_EQ(store().CPTDERIVED2[n][i], cpt::CPTWORKINGDATA().ic[i]) << c.what << ", point " << i;
    }
    EXPECT_NE(store().CPTDERIVED1[n][2], 0.0) << c.what;
  }
}

// A data line that does not read: the box names it and shows it prepared; nothing is stored.
// The preview comes back with the file type, columns, units and first line as the user set
// them, and an Import with the first line moved past the bad one reads with those choices.
TEST_F(CptImport, ALineInErrorIsReportedAndThePreviewKeepsItsChoices) {
  const std::string file = write("data/bad line.txt", "depth qc\n1 2 3 4\nabc;2,3 4\n5 6 7 8\n");
  preview(1138, file);
  ASSERT_TRUE(shown(cpt::kPreviewDialog));
  const std::array<int, 4> column_menus = {1684, 1685, 1020, 1686};
  const std::array<int, 4> columns = {1, 2, 4, 3};
  const std::array<int, 3> unit_menus = {1750, 1021, 1024};
  const std::array<int, 3> units = {2, 2, 2};  // qc, fs and u2 in kPa
  for (std::size_t k = 0; k < column_menus.size(); ++k) choose(cpt::kPreviewDialog, column_menus[k], columns[k]);
  for (std::size_t k = 0; k < unit_menus.size(); ++k) choose(cpt::kPreviewDialog, unit_menus[k], units[k]);
  set_first_line(2);
  std::vector<pt::MessageBoxSeen> boxes;
  pt::respond_to_message_box([&boxes](const pt::MessageBoxSeen& seen) {
    boxes.push_back(seen);
    return 1;
  });
  click(cpt::kPreviewDialog, kImport);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fundara CPT Tool");
  EXPECT_EQ(boxes[0].icon, 3);
  // The box shows its lines broken by LF alone.
  std::string expected;
  for (char c : cpt::cpt_import_error_message(3, "abc 2 3 4"))
    if (c != '\r') expected += c;
  EXPECT_EQ(boxes[0].text, expected);
  EXPECT_EQ(store().NUMCPT, 0);

  ASSERT_TRUE(shown(cpt::kPreviewDialog));
  for (std::size_t k = 0; k < column_menus.size(); ++k)
    EXPECT_EQ(selected(cpt::kPreviewDialog, column_menus[k]), columns[k]) << "menu " << column_menus[k];
  for (std::size_t k = 0; k < unit_menus.size(); ++k)
    EXPECT_EQ(selected(cpt::kPreviewDialog, unit_menus[k]), units[k]) << "menu " << unit_menus[k];
  EXPECT_EQ(integer(cpt::kPreviewDialog, cpt::kFirstDataLineField), 2);
  EXPECT_EQ(integer(cpt::kPreviewDialog, cpt::kLinesReadField), 4);
  dialogs::WDialogSelect(cpt::kFileTypeDialog);
  int type = 0;
  dialogs::WDialogGetRadioButton(1135, type);
  EXPECT_EQ(type, 4);  // CSV

  set_first_line(4);
  click(cpt::kPreviewDialog, kImport);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(shown(cpt::kPreviewDialog));
  ASSERT_EQ(store().NUMCPT, 1);
  ASSERT_EQ(store().CPTPOINTCOUNT[1], 1);
  EXPECT_DOUBLE_EQ(store().CPTDEPTH[1][1], 5.0);
  EXPECT_DOUBLE_EQ(store().CPTQC[1][1], 0.006);  // 6 kPa
  EXPECT_DOUBLE_EQ(store().CPTFS[1][1], 8.0);    // column 4, kPa
  EXPECT_DOUBLE_EQ(store().CPTU2[1][1], 7.0);    // column 3, kPa
}

// A CPT listed from the bottom up: the box names the line where the depth turns back and says
// why, and nothing is stored.
TEST_F(CptImport, AFileListedBottomUpIsRefusedWhereTheDepthTurnsBack) {
  preview(1135, fixture("bottom_up.txt"));
  ASSERT_TRUE(shown(cpt::kPreviewDialog));
  set_first_line(3);
  std::vector<std::string> boxes;
  pt::respond_to_message_box([&boxes](const pt::MessageBoxSeen& seen) {
    boxes.push_back(seen.text);
    return 1;
  });
  click(cpt::kPreviewDialog, kImport);
  std::string expected;
  for (char c : cpt::cpt_import_error_message(4, "1.50 4.75 41.0 -1.5", cpt::CptLineFault::falling_depth))
    if (c != '\r') expected += c;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], expected);
  EXPECT_NE(boxes[0].find("Line 4 --- [1.50 4.75 41.0 -1.5]\n\n\n\nThe depth on this line is less than the depth on "
                          "the line before it: the depths of a CPT file must not fall"),
            std::string::npos)
      << boxes[0];
  EXPECT_EQ(store().NUMCPT, 0);
  EXPECT_TRUE(shown(cpt::kPreviewDialog));
}

// A spreadsheet's export whose numbers carry a decimal comma, its fields broken by semicolons or
// tabs, or quoted: refused at its first data line with a box that says so and shows the line as
// the file holds it; nothing is stored. The same numbers with a point import.
TEST_F(CptImport, AFileWithDecimalCommasIsRefusedSayingSo) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;  // the line in the box
  };
  const std::vector<Case> cases = {
      {"semicolons", "Depth;qc;fs;u2\r\n0,05;6,153;49,2;0,0\r\n0,10;6,2;50,1;0,5\r\n", "0,05;6,153;49,2;0,0"},
      {"tabs", "Depth\tqc\tfs\tu2\n0,05\t6,153\t49,2\t0\n", "0,05 6,153 49,2 0"},
      {"quoted", "\"Depth\",\"qc\",\"fs\",\"u2\"\n\"0,05\",\"6,153\",\"49,2\",\"0\"\n", "\"0,05\",\"6,153\",\"49,2\",\"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    preview(1138, write("data/decimal comma.csv", c.bytes));
    ASSERT_TRUE(shown(cpt::kPreviewDialog));
    set_first_line(2);
    const std::vector<pt::MessageBoxSeen> boxes = import_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Fundara CPT Tool");
    EXPECT_EQ(boxes[0].icon, 3);
    EXPECT_NE(boxes[0].text.find("at the line of 2 with"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("Line 2 --- [" + c.shown + "]"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("The numbers on this line are written with a decimal comma. The comma is read as "
                                 "a break between fields, which would split each number in two: please save the "
                                 "file with the point as the decimal mark and import it again.\n\nPlease check"),
              std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(store().NUMCPT, 0);
    EXPECT_TRUE(shown(cpt::kPreviewDialog));
    click(cpt::kPreviewDialog, kPreviewCancel);
  }
  // The semicolon file with points imports its two readings.
  preview(1138, write("data/decimal point.csv", "Depth;qc;fs;u2\r\n0.05;6.153;49.2;0.0\r\n0.10;6.2;50.1;0.5\r\n"));
  set_first_line(2);
  click(cpt::kPreviewDialog, kImport);
  ASSERT_EQ(store().NUMCPT, 1);
  ASSERT_EQ(store().CPTPOINTCOUNT[1], 2);
  EXPECT_DOUBLE_EQ(store().CPTDEPTH[1][1], 0.05);
  EXPECT_DOUBLE_EQ(store().CPTQC[1][1], 6.153);
}

// A field of depth, qc, fs or u2 that is text ("12.4x", "N/A") or missing reads as 0, and the
// import stands; one notice then lists the lines where that happened. A file with every field a
// number imports without a word.
TEST_F(CptImport, FieldsReadAsZeroAreListedInOneNotice) {
  const std::string file = write("data/gaps.txt",
                                 "depth qc fs u2\n"
                                 "0.5 1.2 15.0 2.0\n"
                                 "1.0 12.4x 30.5 4.5\n"
                                 "1.5 4.75 N/A -1.5\n"
                                 "2.0 12.0 80.25 20.0\n"
                                 "2.5 13.0 81.0\n"
                                 "3.0 14.0 82.0 21.0 N/A\n");
  preview(1135, file);
  ASSERT_TRUE(shown(cpt::kPreviewDialog));
  set_first_line(2);
  const std::vector<pt::MessageBoxSeen> boxes = import_boxes();
  ASSERT_EQ(store().NUMCPT, 1);
  ASSERT_EQ(store().CPTPOINTCOUNT[1], 6);
  EXPECT_EQ(store().CPTQC[1][2], 0.0);
  EXPECT_EQ(store().CPTFS[1][3], 0.0);
  EXPECT_EQ(store().CPTU2[1][5], 0.0);
  EXPECT_NE(store().CPTU2[1][6], 0.0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Fundara CPT Tool");
  EXPECT_EQ(boxes[0].text,
            "The CPT data were imported. On the lines below a field of depth, qc, fs or u2 is not a number or is "
            "missing, and it was read as 0:\n\nLines 3, 4, 6\n\nPlease check the input data file and import "
            "settings if these values are not meant to be 0.");

  // Every field a number: no notice.
  preview(1135, fixture("site_si.txt"));
  set_first_line(3);
  EXPECT_TRUE(import_boxes().empty());
  EXPECT_EQ(store().NUMCPT, 2);
}

// A file that cannot be read, and a name longer than the store keeps (cut, it would name another
// file): the box names it, no preview opens, nothing is kept or stored.
TEST_F(CptImport, AFileThatCannotBeOpenedIsReported) {
  std::string deep = "data";
  while (deep.size() < 300) deep.append("/").append(60, 'd');
  const std::vector<std::string> files = {at("data/missing.txt"), write(deep + "/probe.txt", "1 2 3 4\n")};
  ASSERT_GT(files[1].size(), 256u);
  for (const std::string& file : files) {
    std::vector<pt::MessageBoxSeen> boxes;
    pt::respond_to_message_box([&boxes](const pt::MessageBoxSeen& seen) {
      boxes.push_back(seen);
      return 1;
    });
    preview(1135, file);
    ASSERT_EQ(boxes.size(), 1u) << file;
    EXPECT_EQ(boxes[0].text, std::string("The CPT file could not be opened:\n").append(file));
    EXPECT_EQ(boxes[0].title, "Fundara CPT Tool");
    EXPECT_EQ(boxes[0].icon, 3);
    EXPECT_FALSE(shown(cpt::kPreviewDialog)) << file;
    EXPECT_NE(cpt::kept_cpt_file(), file);
  }
  EXPECT_EQ(store().NUMCPT, 0);
  // A folder opens but does not read: the same as a file that does not open.
  cpt::CptReadOutcome outcome;
  EXPECT_FALSE(cpt::read_cpt_column_file(at("data"), {}, outcome));
  EXPECT_FALSE(cpt::read_cpt_column_file(std::string("data\0x", 6), {}, outcome));
}

// A pipe chosen as the CPT file is refused before it is opened, with the box of a file that
// cannot be read: at Next, and at Import when the previewed file was replaced by one since.
TEST_F(CptImport, APipeIsRefusedBeforeItIsOpened) {
  std::filesystem::create_directories(at("data"));
  std::vector<pt::MessageBoxSeen> boxes;
  const auto answer_box = [&boxes] {
    pt::respond_to_message_box([&boxes](const pt::MessageBoxSeen& seen) {
      boxes.push_back(seen);
      return 1;
    });
  };
  answer_box();
  {
    const WaitingFifo fifo(at("data/pipe.txt"));
    ASSERT_TRUE(fifo.made());
    preview(1135, fifo.path());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The CPT file could not be opened:\n" + fifo.path());
    EXPECT_FALSE(shown(cpt::kPreviewDialog));
    EXPECT_NE(cpt::kept_cpt_file(), fifo.path());
  }

  const std::string file = write("data/swapped.txt", "1 2 3 4\n");
  preview(1135, file);
  ASSERT_TRUE(shown(cpt::kPreviewDialog));
  std::filesystem::remove(file);
  {
    const WaitingFifo fifo(file);
    ASSERT_TRUE(fifo.made());
    set_first_line(1);
    answer_box();
    click(cpt::kPreviewDialog, kImport);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "The CPT file could not be opened:\n" + file);
  }
  EXPECT_EQ(store().NUMCPT, 0);
}

// Cancel in the file-type dialog, in the open-file dialog and in the preview store nothing.
TEST_F(CptImport, CancelStoresNothing) {
  cpt::load_file_type_dialog();
  ASSERT_TRUE(shown(cpt::kFileTypeDialog));
  click(cpt::kFileTypeDialog, kTypeCancel);
  EXPECT_FALSE(shown(cpt::kFileTypeDialog));

  cpt::load_file_type_dialog();
  pt::cancel_file_dialog();
  click(cpt::kFileTypeDialog, kNext);
  EXPECT_FALSE(shown(cpt::kPreviewDialog));

  preview(1135, fixture("site_si.txt"));
  ASSERT_TRUE(shown(cpt::kPreviewDialog));
  click(cpt::kPreviewDialog, kPreviewCancel);
  EXPECT_FALSE(shown(cpt::kPreviewDialog));
  EXPECT_EQ(store().NUMCPT, 0);
}

// An empty file previews no line (none of the file previewed before it either) and stores a CPT
// without points; a store of ten takes no more.
TEST_F(CptImport, EmptyFileAndFullStore) {
  preview(1135, fixture("site_si.txt"));
  click(cpt::kPreviewDialog, kPreviewCancel);
  preview(1136, write("data/empty.dat", ""));
  ASSERT_TRUE(shown(cpt::kPreviewDialog));
  EXPECT_EQ(integer(cpt::kPreviewDialog, cpt::kLinesReadField), 0);
  EXPECT_LE(grid::WInfoGrid(cpt::kPreviewGrid, 3), 1);
  EXPECT_EQ(cell(1), "");
  set_first_line(1);
  click(cpt::kPreviewDialog, kImport);
  ASSERT_EQ(store().NUMCPT, 1);
  EXPECT_EQ(store().CPTPOINTCOUNT[1], 0);
  EXPECT_EQ(store().CPTNAME[1].trimmed(), "empty");

  store().NUMCPT = 10;
  preview(1135, fixture("site_si.txt"));
  set_first_line(3);
  click(cpt::kPreviewDialog, kImport);
  EXPECT_EQ(store().NUMCPT, 10);
}

}  // namespace cpt_import_test
