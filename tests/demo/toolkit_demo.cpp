// toolkit-demo: opens the main window as the application does, with a menu, a toolbar and a
// status bar of three panes, and, with --event-log, prints what the toolkit delivers, one line
// each, flushed at once (the X11 smoke test reads it):
//
//   client <width> x <height>
//   event kind=<k> window=<n> value1=.. value2=.. value3=.. value4=.. x=.. y=..
//         userExtentX=.. userExtentY=.. userX=.. userY=.. time=.. pixelX=.. pixelY=..
//         pixelYFromBottom=.. pixelWidth=.. pixelHeight=..       (all on one line)
//   freeze composition=<0|1> frozen=<n>     (More > Message box over frozen windows)
//
// The Colour menu and the toolbar paint the client and check the colour chosen; Lock greys
// the colours in menu and toolbar at once; the View menu shows or hides the toolbars; a right
// click in the client opens a floating menu of the same commands. The menu's help texts show
// in the status bar while it is open. The Windows menu asks a question in a message box,
// opens the file and colour dialogs (answers in the status bar, the colour paints the client),
// an owned child window, an owned window split into two panes whose first pane carries a
// combined dialog and whose second pane has a toolbar of its own (its buttons paint that pane)
// and a status bar, the soil layer dialog with its two tab pages (semi-modeless: OK and
// Cancel, Enter and Escape close it; push buttons are reported in the status bar), a
// dialog with a field of every kind, filled by the put routines, shown the same way, and a
// window with a category chart, a chart in depth and a polar chart, redrawn on every repaint. A close
// request (kind 9) closes the child window it comes from; the demo ends on one from the main
// window or on File > Exit.
// Later window issues add their windows and commands here: a new command is an item and a help
// text in the menu of toolkit_demo.fres and a case in run_command.

#include <unistd.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>
#include <optional>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "hardcopy/file_info.h"
#include "hardcopy/documents.h"
#include "hardcopy/grid_print.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/memory_metafiles.h"
#include "hardcopy/metafile_writer.h"
#include "hardcopy/settings.h"
#include "hardcopy_test_picture.h"
#include "platform/canvas_bitmap.h"
#include "dialogs/lists.h"
#include "dialogs/numeric.h"
#include "dialogs/pictures.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/tabs.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "editor/options.h"
#include "editor/text_routines.h"
#include "editor/window.h"
#include "grid/api.h"
#include "grid/editor_commands.h"
#include "grid/editor_window.h"
#include "grid/files.h"
#include "chart_sheet.h"
#include "graphics/bitmap_viewer.h"
#include "graphics/bitmaps.h"
#include "graphics/drawables.h"
#include "graphics/colours.h"
#include "graphics/driver.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "main_window_start.h"
#include "services/fixed_text.h"
#include "toolkit/startup.h"
#include "windows/child_windows.h"
#include "windows/common_dialogs.h"
#include "windows/events.h"
#include "windows/folder_font_dialogs.h"
#include "windows/menus.h"
#include "windows/message_boxes.h"
#include "windows/resources.h"
#include "windows/grid_editor.h"
#include "windows/split_windows.h"
#include "windows/startup.h"
#include "windows/system_info.h"
#include "windows/toolbars.h"
#include "windows/window_table.h"
#include "windows/window_ops.h"
#include "windows/window_units.h"

namespace resources {
void register_demo();  // generated from toolkit_demo.fres
}  // namespace resources

namespace {

void write_line(std::string line) {
  line += '\n';
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, line.data() + done, line.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void add(std::string& line, std::string_view name, int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  line += ' ';
  if (!name.empty()) {
    line += name;
    line += '=';
  }
  line.append(digits, end);
}

void add(std::string& line, std::string_view name, float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  line += ' ';
  line += name;
  line += '=';
  line.append(digits, end);
}

std::string event_line(int kind, const windows::ToolkitEvent& e) {
  std::string line = "event";
  add(line, "kind", kind);
  add(line, "window", e.window);
  add(line, "value1", e.value1);
  add(line, "value2", e.value2);
  add(line, "value3", e.value3);
  add(line, "value4", e.value4);
  add(line, "x", e.x);
  add(line, "y", e.y);
  add(line, "userExtentX", e.userExtentX);
  add(line, "userExtentY", e.userExtentY);
  add(line, "userX", e.userX);
  add(line, "userY", e.userY);
  add(line, "time", e.time);
  add(line, "pixelX", e.pixelX);
  add(line, "pixelY", e.pixelY);
  add(line, "pixelYFromBottom", e.pixelYFromBottom);
  add(line, "pixelWidth", e.pixelWidth);
  add(line, "pixelHeight", e.pixelHeight);
  return line;
}

// ---- resources: tests/demo/toolkit_demo.fres, checked and embedded by the build ------------

constexpr int kMainMenu = 30001;
constexpr int kFloatingMenu = 30010;
constexpr int kMainToolbar = 30101;
constexpr int kPaneToolbar = 30102;

constexpr int kFileMenu = 40002;
constexpr int kExit = 40009;
constexpr int kColourMenu = 40003;
constexpr int kRed = 40061;
constexpr int kGreen = 40062;
constexpr int kBlue = 40063;
constexpr int kLock = 40064;
constexpr int kViewMenu = 40004;
constexpr int kShowToolbar = 40071;
constexpr int kShowSideToolbar = 40072;
constexpr int kWindowsMenu = 40005;
constexpr int kMessageBox = 40081;
constexpr int kOpenFile = 40082;
constexpr int kChooseColour = 40083;
constexpr int kChildWindow = 40084;
constexpr int kSplitWindow = 40085;
constexpr int kSoilDialog = 40086;
constexpr int kFieldsDialog = 40087;
constexpr int kGridDialog = 40088;
constexpr int kChartsWindow = 40089;
constexpr int kGridEditor = 40090;
// The More menu: one item per routine the application does not call yet.
constexpr int kMoreMenu = 40100;
constexpr int kBitmapViewer = 40101;
constexpr int kTextEditor = 40104;
constexpr int kEditorProgramMenu = 30020;
constexpr int kTwoStepFloating = 40102;
constexpr int kFrozenBox = 40130;
constexpr int kTrackbarDialog = 40103;
constexpr int kFolderBrowser = 40110;
constexpr int kCaptionDialog = 40111;
constexpr int kImageFile = 40112;
// The Hardcopy menu: its Set Up, Print Picture, and the device items by device code.
constexpr int kHardcopySetUp = 40141;
constexpr int kHardcopyPrint = 40142;
constexpr int kHardcopyDevice = 40150;
constexpr int kHardcopyDevices[] = {1, 2, 3, 4, 6, 8, 9, 10, 11, 12};
constexpr int kMetafilePicture = 40113;
// The child dialog with its caption line.
constexpr int kChildDialog = 170;

// Dialogs: the soil layer with its two tab pages, and the note combined with the first pane of
// the split window.
constexpr int kSoilLayer = 120;
constexpr int kPaneNote = 130;
constexpr int kApply = 1302;
// The dialog with a field of every kind and its two tab pages.
constexpr int kFields = 140;
constexpr int kFieldsSoilPage = 141;
constexpr int kFieldsPilePage = 142;
constexpr int kFieldsApply = 1423;
// The dialog with a grid of every column type.
constexpr int kGrid = 150;
// The More menu's trackbar with a selection.
constexpr int kTrackbar = 175;
constexpr int kTrackbarField = 1751;
// The More menu's metafile pictures: a memory metafile's and a resource's.
constexpr int kMetafileDialog = 176;
constexpr int kMemoryMetafileField = 1761;
constexpr int kMetafileResource = 9701;
constexpr int kGridField = 1501;

struct Colour {
  int command;
  const char* name;
  int red, green, blue;
};
constexpr Colour kColours[] = {
    {kRed, "Red", 214, 64, 52}, {kGreen, "Green", 76, 160, 80}, {kBlue, "Blue", 62, 110, 196}};

void add_resources() { resources::register_demo(); }

// ---- what the commands do ---------------------------------------------------------------------

constexpr int kWindows = windows::kWindowCount;

struct DemoState {
  // Per window: the colour command checked (0 none) and the colour painted (-1 none: the
  // window's background).
  std::array<int, kWindows> command{};
  std::array<int, kWindows> painted;
  bool locked = false;
  bool toolbar = true;
  bool side_toolbar = false;
  bool quit = false;
  int dialog_colour = graphics::RgbValue(239, 239, 239);
  services::FixedText<260> file_name = services::FixedText<260>::blank();
  int filter = 1;
  services::FixedText<260> image_name = services::FixedText<260>::blank();
  int image_filter = 1;
  int charts_window = -1;  // the child window showing the chart sheet, -1 none
  int viewer_bitmap = 0;   // the memory bitmap the bitmap viewer shows, 0 none yet
  DemoState() { painted.fill(-1); }
};

// The main window is the current one between commands: the status bar, the painting and the
// menu operations act on it unless a command selects another window for a moment.
void status(int pane, std::string_view text) { windows::WindowOutStatusBar(pane, text, 0); }

const Colour* colour_of(int command) {
  for (const Colour& c : kColours) {
    if (c.command == command) return &c;
  }
  return nullptr;
}

// Paints window n's client with its colour, if it has one.
void paint(const DemoState& s, int n) {
  if (n < 0 || n >= kWindows || s.painted[static_cast<std::size_t>(n)] < 0) return;
  if (n != 0) windows::WindowSetCurrent(n);
  windows::ClientFillRect(0, 0, windows::WindowInfoQuery(1), windows::WindowInfoQuery(2),
                          s.painted[static_cast<std::size_t>(n)]);
  if (n != 0) windows::WindowSetCurrent(0);
}

// Checks a colour command of window n's menu or toolbar (0: none) in place of the one before.
void check_colour(DemoState& s, int n, int command) {
  int& checked = s.command[static_cast<std::size_t>(n)];
  if (checked == command) return;
  if (n != 0) windows::WindowSetCurrent(n);
  if (checked > 0) (void)windows::WMenuSetState(checked, 2, 0);
  if (command > 0) (void)windows::WMenuSetState(command, 2, 1);
  if (n != 0) windows::WindowSetCurrent(0);
  checked = command;
}

std::string_view answer_name(int answer) {
  static constexpr std::string_view kNames[] = {"none", "OK",    "Cancel", "Abort",
                                                "Retry", "Ignore", "Yes",   "No"};
  return answer >= 0 && answer <= 7 ? kNames[answer] : "?";
}

void ask_question() {
  windows::WMessageBox(4, 2, 1, "Is the soil layer below the pile tip cohesive?", "Fundara");
  std::string text = "Message box answer:";
  add(text, "", windows::ModalAnswer());
  text += " (";
  text += answer_name(windows::ModalAnswer());
  text += ')';
  status(1, text);
}

void open_file(DemoState& s) {
  windows::WSelectFile("Fundara file (*.fdr)|*.fdr|", 40, s.file_name,
                       std::string_view("Open File"), &s.filter);
  if (windows::WDialogInfo(4) == 1) {
    status(1, std::string("File: ") + std::string(s.file_name.trimmed()));
  } else {
    status(1, "Cancelled");
  }
}

// An image file drawn at its own size into the main window's client area by the screen
// driver's image operation; its type, size and colours in the status bar.
void draw_image_file(DemoState& s) {
  windows::WSelectFile("Images (*.png;*.jpg;*.bmp;*.pcx)|*.png;*.jpg;*.jpeg;*.bmp;*.pcx|All files (*.*)|*.*|", 40,
                       s.image_name, std::string_view("Image file"), &s.image_filter);
  if (windows::WDialogInfo(4) != 1) {
    status(1, "Cancelled");
    return;
  }
  const std::string name(s.image_name.trimmed());
  hardcopy::ImageInfo info = hardcopy::image_info_blank();
  hardcopy::IGrFileInfo(name, info, 15);
  graphics::IGrSelect(1, 0);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::state().imageFileName.assign(name);
  graphics::DriverParameters& p = graphics::driver_parameters();
  p.ix[1] = info[1];
  p.iy[1] = 0;  // at its own size
  p.iy[3] = 1;
  p.value = 0;
  graphics::GrScreenDispatch(graphics::op::draw_image_file);
  std::string text = "Image";
  add(text, "type", info[1]);
  add(text, "width", info[2]);
  add(text, "height", info[3]);
  add(text, "colours", info[4]);
  add(text, "status", p.value);
  status(1, text);
  write_line(text);
  // Where the picture's top left corner is on the screen, for a check of its pixels.
  const platform::Point at = windows::ClientPointToScreen(0, 0, 0, 0);
  std::string line = "image at";
  add(line, "", at.x);
  add(line, "", at.y);
  write_line(line);
}

void choose_colour(DemoState& s) {
  windows::WSelectColour(s.dialog_colour, std::string_view("Soil Layer Color"));
  if (windows::WDialogInfo(4) != 1) {
    status(1, "Cancelled");
    return;
  }
  check_colour(s, 0, 0);
  s.painted[0] = s.dialog_colour;
  std::string text = "Colour";
  add(text, "", graphics::rgb_red(s.dialog_colour));
  text += ',';
  add(text, "", graphics::rgb_green(s.dialog_colour));
  text += ',';
  add(text, "", graphics::rgb_blue(s.dialog_colour));
  status(3, text);
  paint(s, 0);
}

// A window number in use again starts without a colour.
void forget_window(DemoState& s, int n) {
  if (n <= 0 || n >= kWindows) return;
  s.command[static_cast<std::size_t>(n)] = 0;
  s.painted[static_cast<std::size_t>(n)] = -1;
}

// Opening a window makes it the current one: the main window is selected again afterwards.
void open_child_window(DemoState& s) {
  windows::WindowOpenChildArgs c;
  c.flags = 7 | 256;
  c.width = 480;
  c.height = 300;
  c.title = "Child window";
  c.backgroundColour = graphics::RgbValue(250, 246, 228);
  int n = -1;
  windows::WindowOpenChild(n, c);
  windows::WindowSetCurrent(0);
  if (n < 0) return;
  forget_window(s, n);
  std::string text = "Child window";
  add(text, "", n);
  text += " opened";
  status(1, text);
}

// The category, depth and polar charts drawn into their window, again on every repaint.
void draw_charts(const DemoState& s) {
  const int n = s.charts_window;
  if (n <= 0 || windows::WindowExists(n) == 0) return;
  graphics::IGrSelect(1, n);
  graphics::IGrColourNumbering(24);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrAreaErase();
  graphics::IGrColourN(0);
  chart_sheet::draw();
  graphics::IGrSelect(1, 0);
  windows::WindowSetCurrent(0);
}

void open_charts_window(DemoState& s) {
  if (s.charts_window > 0 && windows::WindowExists(s.charts_window) != 0) return;
  windows::WindowOpenChildArgs c;
  c.flags = 7 | 256;
  c.width = 1200;
  c.height = 600;
  c.title = "Charts";
  c.backgroundColour = graphics::RgbValue(255, 255, 255);
  int n = -1;
  windows::WindowOpenChild(n, c);
  windows::WindowSetCurrent(0);
  if (n < 0) return;
  forget_window(s, n);
  s.charts_window = n;
  draw_charts(s);
  status(1, "Charts window opened");
}

// An owned window of this client size, current and without a colour of its own; -1 (the
// main window current) when none opens.
int open_owned_window(DemoState& s, int flags, int width, int height, std::string_view title) {
  windows::WindowOpenChildArgs c;
  c.flags = flags | 256;
  c.width = width;
  c.height = height;
  c.title = title;
  int n = -1;
  windows::WindowOpenChild(n, c);
  if (n < 0) {
    windows::WindowSetCurrent(0);
    return -1;
  }
  forget_window(s, n);
  return n;
}

void open_split_window(DemoState& s) {
  const int n = open_owned_window(s, 7, 760, 440, "Split window");
  if (n < 0) return;
  // No captions; the second pane has a status bar.
  windows::WindowSplitArgs split;
  split.paneFlags = {1024, 1056};
  split.size = 1500;
  split.backgroundColours = {graphics::RgbValue(255, 255, 255), graphics::RgbValue(232, 240, 250)};
  split.dialogs = {kPaneNote, 0};
  std::array<int, 2> panes{-1, -1};
  windows::WindowSplit(panes, split);
  if (panes[0] >= 0) {
    (void)windows::WMenuToolbar(kPaneToolbar, panes[1], windows::kToolbarTop);
    // The new buttons took the states of the main menu's items; the pane starts afresh.
    windows::WindowSetCurrent(panes[1]);
    for (const Colour& colour : kColours) {
      (void)windows::WMenuSetState(colour.command, 1, 1);
      (void)windows::WMenuSetState(colour.command, 2, 0);
    }
    windows::WindowOutStatusBar(1, "Pane 2: its toolbar paints it", panes[1]);
    for (const int pane : panes) forget_window(s, pane);
  }
  windows::WindowSetCurrent(0);
  std::string text = "Split window";
  add(text, "", n);
  text += ", panes";
  add(text, "", panes[0]);
  text += " and";
  add(text, "", panes[1]);
  status(1, text);
}

// The soil layer dialog, semi-modeless as the application shows its dialogs: the other windows
// wait until OK or Cancel.
void show_soil_dialog() {
  dialogs::WDialogLoad(kSoilLayer);
  dialogs::WDialogShow(std::nullopt, std::nullopt, 1002, 3);
  status(1, "Soil layer dialog shown");
}

// The dialog with a field of every kind, filled by the put routines the first time it is shown
// and then shown semi-modeless at the toolkit's offset.
void fill_fields_dialog() {
  dialogs::WDialogPutString(1401, "Bored pile P1");
  dialogs::WDialogPutInteger(1402, 12);
  dialogs::WDialogPutReal(1403, 18.5f);
  dialogs::WDialogPutDouble(1404, 0.9);
  dialogs::WDialogSpinnerStepDouble(1404, 0.05, 0.5);
  dialogs::WDialogPutCheckBox(1405, 1);
  dialogs::WDialogPutCheckBox(1406, 2);
  dialogs::WDialogPutRadioButton(1408);
  static constexpr std::string_view kSoils[] = {"Cohesive", "Granular", "Weak rock", "Null"};
  static constexpr std::string_view kMethods[] = {"Limit states", "Working stress"};
  static constexpr std::string_view kUnits[] = {"SI", "Imperial"};
  static constexpr std::string_view kLayers[] = {"Fill", "Soft clay", "Stiff clay", "Dense sand", "Rock"};
  static constexpr std::string_view kSections[] = {"Shaft 1", "Shaft 2", "Bell", "Tip"};
  static constexpr std::string_view kLoads[] = {"Dead", "Live", "Wind", "Seismic"};
  static constexpr int kSectionFlags[] = {1, 0, 1, 0};
  static constexpr int kLoadFlags[] = {1, 1, 0, 0};
  dialogs::WDialogPutMenu(1411, kSoils, 4, 1);
  dialogs::WDialogPutMenu(1412, kMethods, 2, 1);
  dialogs::WDialogPutMenu(1413, kUnits, 2, 1);
  dialogs::WDialogPutMenu(1414, kLayers, 5, 2);
  dialogs::WDialogPutMenu(1415, kSections, 4, kSectionFlags);
  dialogs::WDialogPutMenu(1416, kLoads, 4, kLoadFlags);
  dialogs::WDialogPutProgressBar(1418, 65);
  int status = 0;
  dialogs::TrackbarPut(1419, 25, 20, 30, 0, status);
  dialogs::WDialogInsertTreeviewItem(1420, 0, 3, 1, "Project");
  dialogs::WDialogInsertTreeviewItem(1420, 1, 3, 2, "Soil layers");
  dialogs::WDialogInsertTreeviewItem(1420, 1, 3, 3, "Pile sections");
  dialogs::WDialogInsertTreeviewItem(1420, 3, 3, 4, "Shaft");
  dialogs::WDialogSetTreeviewState(1420, 1, 2);
  dialogs::WDialogSetTreeviewState(1420, 3, 2);
  dialogs::WDialogPutImage(1421, 0, dialogs::image_kind::icon_resource);
  dialogs::WDialogPutImage(1422, 1422);
  dialogs::WDialogTooltip(1401, "The pile's name,\rprinted at the head of every report");
  dialogs::WDialogTooltip(1422, "Pick a colour", 200);
  dialogs::WDialogTooltip(kFieldsApply, "Apply the values without closing");
  dialogs::WDialogSelect(kFieldsSoilPage);
  dialogs::WDialogPutReal(1451, 18.0f, "(F6.1)");
  dialogs::WDialogPutReal(1452, 25.0f, "(F6.1)");
  dialogs::WDialogSelect(kFieldsPilePage);
  dialogs::WDialogPutString(1461, "Concrete C30");
  dialogs::WDialogSelect(kFields);
}

void show_fields_dialog() {
  dialogs::WDialogLoad(kFields);
  if (dialogs::dialog_state().DialogLoadedBefore == 0) fill_fields_dialog();
  dialogs::DialogShowAtOffset(1401, dialogs::show_mode::semi_modeless);
  status(1, "Field kinds dialog shown");
}

// The grid dialog, filled through the grid routines the first time it is shown.
void fill_grid_dialog() {
  static constexpr double kDepths[] = {0.0, 1.5, 4.0, 7.25, 11.0, 15.5, 21.0};
  static constexpr float kWeights[] = {18.0f, 16.5f, 19.0f, 20.0f, 21.0f, 22.5f, 24.0f};
  static constexpr int kBlows[] = {4, 2, 12, 35, 48, 60, 100};
  static constexpr const char* kNames[] = {"Made ground", "Alluvium", "Boulder clay", "Terrace sand",
                                           "Gravel", "Mudstone", "Sandstone"};
  static constexpr int kSoils[] = {4, 1, 1, 2, 2, 3, 3};
  for (int r = 1; r <= 7; ++r) {
    grid::WGridPutCellString(kGridField, 1, r, kNames[r - 1]);
    grid::WGridPutCellInteger(kGridField, 2, r, kBlows[r - 1]);
    grid::WGridPutCellReal(kGridField, 3, r, kWeights[r - 1]);
    grid::WGridPutCellDouble(kGridField, 4, r, kDepths[r - 1]);
    grid::WGridPutCellString(kGridField, 5, r, "Plot");
    grid::WGridPutCellCheckBox(kGridField, 6, r, r % 2);
    grid::WGridPutCellOption(kGridField, 8, r, kSoils[r - 1]);
  }
  grid::WGridLabelColumn(kGridField, 0, "Layer");
  grid::WGridColourRow(kGridField, 2, 0x000080, 0xE0F0FF);
  grid::WGridColourCell(kGridField, 4, 5, 0xFFFFFF, 0x806000);
  grid::WGridStateCell(kGridField, 1, 7, 2);
  grid::WGridPutCellString(kGridField, 7, 6, "Toe");
  grid::WGridSetCell(kGridField, 1, 1);
}

// A window split into two grid editors of the grid dialog's grid, each with its toolbar and
// status bar: above, a pane without a caption and without menus, loaded from a file the grid was
// saved to, whose status bar names the file in a fifth pane; below, a pane with a caption and
// the editor's menus, editing a copy of the grid, all of it selected.
void open_grid_editor(DemoState& s) {
  dialogs::WDialogLoad(kGrid);
  const bool loaded_here = dialogs::dialog_state().DialogLoadedBefore == 0;
  if (loaded_here) fill_grid_dialog();
  const std::string file = (std::filesystem::temp_directory_path() / "fundara-demo-grid.csv").string();
  grid::WGridSave(kGridField, file);
  windows::WindowOpenChildArgs c;
  c.flags = 7 | 256;
  c.width = 640;
  c.height = 600;
  c.title = "Grid Editor";
  int n = -1;
  windows::WindowOpenChild(n, c);
  if (n >= 0) {
    forget_window(s, n);
    windows::WindowSplitArgs split;
    split.flags = windows::split_flag::horizontal;
    split.paneFlags = {windows::pane_flag::no_caption | windows::pane_flag::status_bar, windows::pane_flag::status_bar};
    split.titles = std::array<std::string_view, 2>{"", "Copy of the grid"};
    std::array<int, 2> panes{-1, -1};
    windows::WindowSplit(panes, split);
    if (panes[1] >= 0) {
      for (const int pane : panes) forget_window(s, pane);
      windows::WindowSetCurrent(panes[0]);
      dialogs::WDialogSelect(kGrid);
      grid::WGridEdit(kGridField, {.fileName = file, .flags = windows::grid_editor_flag::no_menu});
      windows::WindowSetCurrent(panes[1]);
      dialogs::WDialogSelect(kGrid);
      grid::WGridEdit(kGridField);
      // The whole grid selected, a locked cell with it: the block can be copied, not cut.
      (void)grid::GridEditorCommand(panes[1], grid::kCommandSelectAll);
    }
  }
  dialogs::WDialogSelect(kGrid);
  if (loaded_here) dialogs::WDialogUnload();
  windows::WindowSetCurrent(0);
  status(1, n >= 0 ? "Grid editor opened" : "No grid editor");
}

// The More menu's bitmap viewer: a picture larger than the window drawn into a memory
// bitmap, shown in a modeless viewer that scrolls by keys, drag and wheel. The bitmap is made
// once and kept: a viewer showing it must close before it could go.
void draw_viewer_picture(int bitmap) {
  graphics::IGrSelect(graphics::kTargetBitmap, bitmap);
  graphics::IGrColourNumbering(24);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 9.0f, 7.0f);
  graphics::IGrFillStyle(4);
  for (int i = 0; i < 9; ++i) {
    for (int j = 0; j < 7; ++j) {
      const int shade = 40 + 20 * ((i + j) % 2);
      graphics::IGrColourN(graphics::RgbValue(235 - shade, 240 - shade / 2, 250));
      graphics::IGrRectangle(static_cast<float>(i), static_cast<float>(j), static_cast<float>(i + 1),
                             static_cast<float>(j + 1));
    }
  }
  graphics::IGrColourN(graphics::RgbValue(214, 64, 52));
  graphics::IGrEllipse(4.5f, 3.5f, 3.5f, 0.6f, 20.0f);
  graphics::IGrColourN(graphics::RgbValue(76, 160, 80));
  graphics::IGrCircle(1.5f, 5.5f, 1.0f);
  graphics::IGrColourN(graphics::RgbValue(62, 110, 196));
  graphics::IGrEllipse(7.5f, 1.5f, 1.2f, 0.5f);
  graphics::IGrSelect(graphics::kTargetWindow, 0);
  windows::WindowSetCurrent(0);
}

// The floating menu loaded first, changed while the item operations act on it (a new text, an
// inserted item, an attached help text), then shown in the middle of the main window.
void show_two_step_floating_menu() {
  if (windows::WMenuFloatingLoad(kFloatingMenu) != 0) return;
  (void)windows::WMenuSetString(kRed, "Red, changed after loading");
  (void)windows::WMenuItemInsert(kLock, 1, kBitmapViewer, "Bitmap viewer, inserted");
  (void)windows::WMenuItemHelpSet(kLock, "Attached text: grey the colour commands");
  windows::WindowSetCurrent(0);
  (void)windows::WMenuFloatingShow(5000, 5000);
}

// A rich-text editor of several buffers: a Rich Text file and a plain notes file from the
// fixtures, then a listing the program writes and colours line by line, as the input-file
// viewers do; the Rich Text file is shown.
void open_text_editor(DemoState& s) {
  const int n = open_owned_window(s, 7 | 32, 620, 380, "Text Editor");
  if (n < 0) return;
  editor::WEditFileArgs args;
  const std::string rich = std::string(FUNDARA_FIXTURES_DIR) + "/editor/notes.rtf";
  const std::string notes = std::string(FUNDARA_FIXTURES_DIR) + "/editor/notes.txt";
  args.fileName = rich;
  args.flags = static_cast<int>(editor::EditRichText | editor::EditMultiBuffer | editor::EditModifiedMark |
                                editor::EditCommandHistory);
  args.fontNumber = 1;
  args.menuId = kEditorProgramMenu;
  editor::WEditFile(args);
  args.fileName = notes;
  editor::WEditFile(args);
  // The second buffer: untitled, written by the program.
  args.fileName = std::nullopt;
  editor::WEditFile(args);
  editor::WEditPutText(
      "Pile section 1\r\n"
      "  Length (m)        18.000\r\n"
      "  Diameter (m)       0.600\r\n"
      "Soil layers\r\n"
      "  1  Soft clay        0.00 -  4.50\r\n"
      "  2  Dense sand       4.50 - 20.00\r\n"
      "Analysis: capacity and settlement");
  const auto line_span = [](int line, int length) { return std::pair{editor::WEditPos(2, line), editor::WEditPos(2, line) + length - 1}; };
  editor::WEditFormatArgs heading;
  heading.ibold = 1;
  heading.isize = 12;
  heading.icolour = 0x804000;
  for (const int line : {1, 4}) {
    const auto [from, to] = line_span(line, line == 1 ? 14 : 11);
    heading.ito = to;
    editor::WEditFormatText(from, heading);
  }
  editor::WEditFormatArgs value;
  value.icolour = 0x0000C0;
  value.ibackcolour = 0xE0F0FF;
  const auto [from, to] = line_span(7, 33);
  value.ito = to;
  value.iitalic = 1;
  editor::WEditFormatText(from, value);
  editor::WEditSetPos(1);
  editor::EditorBufferActivate(windows::window_slot(n).frame, 1);
  status(1, "Text editor opened");
}

void open_bitmap_viewer(DemoState& s) {
  constexpr int kWidth = 900, kHeight = 700;
  if (s.viewer_bitmap == 0) {
    graphics::WBitmapCreate(s.viewer_bitmap, kWidth, kHeight, graphics::RgbValue(255, 255, 255));
    if (s.viewer_bitmap == 0) return;
    draw_viewer_picture(s.viewer_bitmap);
  }
  const int shown_in = graphics::BitmapViewerOf(s.viewer_bitmap - 1);
  if (shown_in != 0) {
    windows::WindowToFront(shown_in);
    windows::WindowSetCurrent(0);
    return;
  }
  const int n = open_owned_window(s, 7 | 32, 480, 360, "Bitmap viewer");
  if (n < 0) return;
  // Its scroll positions reach the event log.
  windows::EventEnable(windows::kind::viewer_scroll, 1);
  int st = 0;
  graphics::BitmapViewerOpen(s.viewer_bitmap - 1, kWidth, kHeight, 0, 0, graphics::kViewerModeless,
                             graphics::viewer_option::keys | graphics::viewer_option::drag, st);
  windows::WindowOutStatusBar(1, st == 0 ? "Arrows, Page Up/Down, Home/End, drag or wheel scroll" : "No viewer", n);
  windows::WindowSetCurrent(0);
  status(1, st == 0 ? "Bitmap viewer opened" : "The bitmap viewer could not open");
}

// The More menu's message box over frozen windows. Where the window system does not compose its
// windows, those behind a message box show snapshots of themselves. The demo holds a freeze of
// its own around the box and paints the main window green inside it: the box's freeze nests in
// it, the window keeps showing red while the box is open, and green once the last freeze goes.
// "freeze composition=<0|1> frozen=<freezes holding the main window>" goes to standard output.
void frozen_message_box() {
  const int width = windows::WindowInfoQuery(1);
  const int height = windows::WindowInfoQuery(2);
  windows::ClientFillRect(0, 0, width, height, kColours[0].red + 256 * kColours[0].green + 65536 * kColours[0].blue);
  int freeze = 0;
  windows::ModalFreeze(1, -1, freeze);
  std::string line = "freeze";
  add(line, "composition", windows::DesktopCompositionOn() ? 1 : 0);
  add(line, "frozen", windows::modal_freeze_count(0));
  write_line(line);
  windows::ClientFillRect(0, 0, width, height, kColours[1].red + 256 * kColours[1].green + 65536 * kColours[1].blue);
  windows::WMessageBox(0, 4, 1,
                       "The windows behind this box show snapshots of themselves until it closes.",
                       "Frozen windows");
  windows::ModalFreeze(0, -1, freeze);
  status(1, "The frozen windows are live again");
}

// The More menu's trackbar, shown with a selection of a quarter to three fifths of its range.
void show_trackbar_dialog() {
  dialogs::WDialogLoad(kTrackbar);
  if (dialogs::dialog_state().DialogLoadedBefore == 0) {
    int status = 0;
    dialogs::TrackbarRangeSet(kTrackbarField, 0, 100, 10, status);
    dialogs::TrackbarStepsSet(kTrackbarField, 5, 20, status);
    dialogs::TrackbarPut(kTrackbarField, 60, 25, 60, 0, status);
  }
  dialogs::DialogShowAtOffset(kTrackbarField, dialogs::show_mode::semi_modeless);
  status(1, "Trackbar shown");
}

// The resource's picture: an enhanced metafile of 162 x 121 points written by the toolkit's
// own metafile writer (216 x 162 reference pixels).
std::vector<std::uint8_t> resource_metafile() {
  hardcopy::MetafileWriter w(hardcopy::kMetafileEmf, 216, 162, 162 * 2540 / 72, 121 * 2540 / 72);
  w.pen(5, 0, 0);
  w.brush(graphics::RgbValue(250, 236, 200));
  w.rectangle(0, 0, 216, 162);
  w.brush(graphics::RgbValue(76, 160, 80));
  w.ellipse(20, 24, 116, 120);
  w.brush(graphics::RgbValue(214, 64, 52));
  const std::vector<hardcopy::MetafilePoint> triangle = {{120, 130}, {196, 130}, {158, 40}};
  w.polygon(triangle);
  w.pen(0, 3, graphics::RgbValue(62, 110, 196));
  w.line({10, 146}, {206, 146});
  hardcopy::MetafileFont f;
  f.height = 18;
  f.face = "Arial";
  w.font(f);
  w.text({108, 20}, "KVQMETAFILE", 1, 0, -1);
  return w.finish();
}

// The memory metafile: entry 1, recorded through the graphics layer as a window is drawn.
void record_memory_metafile() {
  graphics::MetafileTableRenew(1);
  int hres = 0, vres = 0, hsize = 0, vsize = 0, status = 0;
  hardcopy::MetafileCreate(0, 162, 121, hres, vres, hsize, vsize, status);
  if (status != 0) return;
  graphics::IGrSelect(4, 1);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrColourNumbering(24);
  graphics::IGrFillStyle(4);
  graphics::IGrColourN(graphics::RgbValue(230, 240, 250));
  graphics::IGrRectangle(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrColourN(graphics::RgbValue(62, 110, 196));
  graphics::IGrCircle(0.3f, 0.45f, 0.22f);
  graphics::IGrColourN(graphics::RgbValue(214, 64, 52));
  graphics::IGrRectangle(0.55f, 0.2f, 0.9f, 0.7f);
  graphics::IGrFillStyle(0);
  graphics::IGrColourN(0);
  graphics::IGrPenWidth(std::nullopt, std::nullopt, 15);
  graphics::IGrSegment(0.05f, 0.1f, 0.95f, 0.1f);
  graphics::IGrSegment(0.05f, 0.85f, 0.95f, 0.85f);
  graphics::IGrSelect(1);
}

void show_metafile_dialog() {
  // The resource before the dialog is made: its static shows it from the start.
  platform::register_resource(platform::ResourceType::metafile, kMetafileResource, resource_metafile());
  dialogs::WDialogLoad(kMetafileDialog);
  if (dialogs::dialog_state().DialogLoadedBefore == 0) {
    record_memory_metafile();
    dialogs::WDialogPutImage(kMemoryMetafileField, 1, dialogs::image_kind::memory_metafile);
  }
  dialogs::DialogShowAtOffset(1, dialogs::show_mode::semi_modeless);
  status(1, "Metafile picture shown");
}

void show_grid_dialog() {
  dialogs::WDialogLoad(kGrid);
  if (dialogs::dialog_state().DialogLoadedBefore == 0) fill_grid_dialog();
  dialogs::DialogShowAtOffset(kGridField, dialogs::show_mode::semi_modeless);
  status(1, "Grid dialog shown");
}

// A push button of a dialog: OK and Cancel close the soil layer dialog and the field kinds
// dialog, Apply of the pane's note and of the field kinds dialog is reported.
void dialog_button(int dialog, int button) {
  std::string text = "Dialog";
  add(text, "", dialog);
  text += " button";
  add(text, "", button);
  if (dialog == kSoilLayer && (button == 1 || button == 2)) {
    dialogs::WDialogSelect(kSoilLayer);
    dialogs::WDialogHide();
    text += button == 1 ? " (OK)" : " (Cancel)";
  } else if (dialog == kGrid && (button == 1 || button == 2)) {
    dialogs::WDialogSelect(kGrid);
    hardcopy::DialogHideUnload(0);
    text += button == 1 ? " (OK)" : " (Cancel)";
  } else if (dialog == kFields && (button == 1 || button == 2)) {
    dialogs::WDialogSelect(kFields);
    hardcopy::DialogHideUnload(0);
    text += button == 1 ? " (OK)" : " (Cancel)";
  } else if (dialog == kTrackbar && (button == 1 || button == 2)) {
    dialogs::WDialogSelect(kTrackbar);
    int status = 0;
    int position = 0;
    int start = 0;
    int end = 0;
    dialogs::TrackbarGet(kTrackbarField, position, start, end, status);
    hardcopy::DialogHideUnload(0);
    text += " (selection";
    add(text, "", start);
    text += " to";
    add(text, "", end);
    text += ")";
  } else if (dialog == kMetafileDialog && (button == 1 || button == 2)) {
    dialogs::WDialogSelect(kMetafileDialog);
    hardcopy::DialogHideUnload(0);
    text += " (OK)";
  } else if (dialog == kChildDialog && (button == 1 || button == 2)) {
    dialogs::WDialogSelect(kChildDialog);
    dialogs::WDialogUnload();
    text += button == 1 ? " (OK)" : " (Cancel)";
  } else if ((dialog == kPaneNote && button == kApply) || (dialog == kFields && button == kFieldsApply)) {
    text += " (Apply)";
  }
  status(1, text);
}

// A close request of a child window closes it with what it owns; its slots start afresh.
void close_child_window(DemoState& s, int n) {
  windows::WindowCloseChild(n);
  windows::WindowSetCurrent(0);
  for (int k = 1; k < kWindows; ++k) {
    if (windows::WindowExists(k) == 0) forget_window(s, k);
  }
  std::string text = "Window";
  add(text, "", n);
  text += " closed";
  status(1, text);
}

// A colour button of a pane's own toolbar paints that pane.
void run_pane_command(DemoState& s, int n, int command) {
  const Colour* c = colour_of(command);
  if (c == nullptr || n <= 0 || n >= kWindows || windows::WindowExists(n) == 0) return;
  check_colour(s, n, command);
  s.painted[static_cast<std::size_t>(n)] = graphics::RgbValue(c->red, c->green, c->blue);
  paint(s, n);
  windows::WindowOutStatusBar(1, std::string("Pane painted ") + c->name, n);
}

// The device of the Hardcopy menu's set-up, ticked in the menu.
void hardcopy_device(int device) {
  for (const int d : kHardcopyDevices) (void)windows::WMenuSetState(kHardcopyDevice + d, 2, d == device ? 1 : 0);
  hardcopy::IGrHardcopyDevice(1, device);
  std::string line = "hardcopy device";
  add(line, "", device);
  write_line(line);
  status(1, line);
}

// The chosen device's set-up; its answer printed and shown.
void hardcopy_set_up() {
  hardcopy::WHardcopyOptions();
  std::string line = "hardcopy set-up answer";
  add(line, "", windows::ModalAnswer());
  write_line(line);
  status(1, line);
}

// The hardcopy tests' two-page picture printed on the chosen device, to the output its set-up
// names (the screen left out meanwhile); the output printed and shown.
void hardcopy_print_picture() {
  graphics::IGrStateReset("HP");
  hardcopy::IGrHardcopy();
  const bool started = graphics::state().hardcopyOutput > 0;
  std::string line = "hardcopy picture ";
  if (started) {
    line += "printed to ";
    line += hardcopy::settings().current_output.trimmed();
    hardcopy_test::draw_two_page_picture();
    hardcopy::IGrHardcopy("S");
  } else {
    line += "not printed";
  }
  graphics::IGrStateReset("P");
  write_line(line);
  status(1, line);
}

void run_command(DemoState& s, int window, int command) {
  if (window != 0) {
    run_pane_command(s, window, command);
    return;
  }
  switch (command) {
    case kExit:
      s.quit = true;
      return;
    case kRed:
    case kGreen:
    case kBlue: {
      const Colour& c = *colour_of(command);
      check_colour(s, 0, command);
      s.painted[0] = graphics::RgbValue(c.red, c.green, c.blue);
      status(3, c.name);
      paint(s, 0);
      return;
    }
    case kLock:
      s.locked = !s.locked;
      (void)windows::WMenuSetState(kLock, 2, s.locked ? 1 : 0);
      for (const Colour& c : kColours) (void)windows::WMenuSetState(c.command, 1, s.locked ? 0 : 1);
      return;
    case kShowToolbar:
      s.toolbar = !s.toolbar;
      (void)windows::WMenuToolbar(s.toolbar ? kMainToolbar : 0, 0, windows::kToolbarTop);
      (void)windows::WMenuSetState(kShowToolbar, 2, s.toolbar ? 1 : 0);
      return;
    case kShowSideToolbar: {
      s.side_toolbar = !s.side_toolbar;
      static constexpr int kSideButtons[] = {kRed, kGreen, kBlue, 0, kLock};
      (void)windows::WMenuToolbar(s.side_toolbar ? kMainToolbar : 0, 0, windows::kToolbarLeft,
                                  std::span<const int>(kSideButtons));
      (void)windows::WMenuSetState(kShowSideToolbar, 2, s.side_toolbar ? 1 : 0);
      return;
    }
    case kMessageBox:
      ask_question();
      return;
    case kOpenFile:
      open_file(s);
      return;
    case kChooseColour:
      choose_colour(s);
      return;
    case kChildWindow:
      open_child_window(s);
      return;
    case kSplitWindow:
      open_split_window(s);
      return;
    case kSoilDialog:
      show_soil_dialog();
      return;
    case kFieldsDialog:
      show_fields_dialog();
      return;
    case kGridDialog:
      show_grid_dialog();
      return;
    case kChartsWindow:
      open_charts_window(s);
      return;
    case kGridEditor:
      open_grid_editor(s);
      return;
    case kBitmapViewer:
      open_bitmap_viewer(s);
      return;
    case kTextEditor:
      open_text_editor(s);
      return;
    case kTwoStepFloating:
      show_two_step_floating_menu();
      return;
    case kFrozenBox:
      frozen_message_box();
      return;
    case kTrackbarDialog:
      show_trackbar_dialog();
      return;
    case kImageFile:
      draw_image_file(s);
      return;
    case kMetafilePicture:
      show_metafile_dialog();
      return;
    case kFolderBrowser: {
      // Typed folders that are missing may be created.
      auto folder = services::FixedText<260>::from("");
      windows::FolderBrowse(folder, std::nullopt, windows::folder_flag::offer_create);
      status(1, windows::ModalAnswer() == 1 ? "Folder " + std::string(folder.trimmed()) : std::string("No folder"));
      return;
    }
    case kCaptionDialog: {
      dialogs::WDialogLoad(kChildDialog);
      // At a tenth across and a fifth down the main window's client area (window units).
      dialogs::WDialogShow(1000, 2000, 0, dialogs::show_mode::modeless);
      status(1, "Child dialog shown");
      // Where its client area starts on the screen: its caption line lies just above.
      const platform::Point at = windows::ClientPointToScreen(kChildDialog, 1, 0, 0);
      std::string line = "dialog";
      add(line, "", kChildDialog);
      line += " client at";
      add(line, "", at.x);
      add(line, "", at.y);
      write_line(line);
      return;
    }
    case kHardcopySetUp:
      hardcopy_set_up();
      return;
    case kHardcopyPrint:
      hardcopy_print_picture();
      return;
    default:
      for (const int d : kHardcopyDevices) {
        if (command == kHardcopyDevice + d) hardcopy_device(d);
      }
      return;
  }
}

std::string position_text(int window, int x, int y) {
  std::string text = "Click";
  if (window != 0) {
    text += " in window";
    add(text, "", window);
  }
  text += " at";
  add(text, "", x);
  text += ',';
  add(text, "", y);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  bool log = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--event-log") log = true;
  }
  add_resources();
  const std::string problem = app::start_toolkit_and_open_main_window(
      argc, argv, kMainMenu, std::array<int, 4>{kMainToolbar, 0, 0, 0});
  if (!problem.empty()) {
    const std::string line = problem + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    return 1;
  }
  // As the application's main program will: mouse-up, field changes, tab changes and double
  // clicks too; and context menus of toolbar and status bar.
  for (const int kind : {16, 10, 11, 5, 18}) windows::EventEnable(kind, 1);

  static constexpr int kPaneWidths[] = {-1, 2000, 1200};
  static constexpr int kPaneStyles[] = {0, 1, 1};
  windows::WindowStatusBarPanes(3, kPaneWidths, std::span<const int>(kPaneStyles));
  status(1, "Ready");
  status(2, "Right click for the floating menu");
  status(3, "No colour");

  if (log) {
    std::string line = "client";
    add(line, "", windows::WindowInfoQuery(1));
    line += " x";
    add(line, "", windows::WindowInfoQuery(2));
    write_line(line);
  }
  DemoState state;
  int kind = 0;
  windows::ToolkitEvent event;
  do {
    windows::EventWait(kind, event);
    if (log) write_line(event_line(kind, event));
    switch (kind) {
      case windows::kind::command:
        run_command(state, event.window, event.value1);
        break;
      case windows::kind::push_button:
        dialog_button(event.window, event.value1);
        break;
      case windows::kind::mouse_down:
        status(2, position_text(event.window, event.pixelX, event.pixelY));
        // The point in window units of the main window's client, as the event gives it.
        if (event.value1 == 3 && event.window == 0) {
          (void)windows::WMenuFloating(kFloatingMenu, event.x, event.y);
        }
        break;
      case windows::kind::repaint:
      case windows::kind::resize:
        if (event.window > 0 && event.window == state.charts_window)
          draw_charts(state);
        else
          paint(state, event.window);
        break;
      case windows::kind::close:
        if (event.window != 0) close_child_window(state, event.window);
        if (state.charts_window > 0 && windows::WindowExists(state.charts_window) == 0) state.charts_window = -1;
        break;
      default:
        break;
    }
  } while (!(kind == windows::kind::close && event.window == 0) && !state.quit);
  toolkit::WindowShutdown();
  return 0;
}
