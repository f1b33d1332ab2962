// The grid's printing options dialog from end to end: the options of set 0 in the fields, a
// semi-modeless show at the offset, the user's clicks and typing, what OK and Cancel store,
// the page set-up, and the dialog hidden or unloaded afterwards.

#include <algorithm>
#include <string>

#include "dialogs/buttons.h"
#include "hardcopy/grid_print.h"
#include "dialogs/text_fields.h"
#include "shown_fixture.h"
#include "stepped_input.h"
#include "services/environment.h"
#include "user_locale.h"
#include "platform/testing_printers.h"
#include "hardcopy/grid_print_options.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/settings.h"
#include "windows/system_info.h"
#include "windows/message_boxes.h"
#include "windows/resources.h"

namespace {

using platform::testing::click;
using platform::testing::FieldInput;
using platform::testing::press_key;
using shown_test::Shown;
using test_support::retype;
namespace gp = hardcopy::grid_print;

constexpr int kGridPrintDialog = hardcopy::kGridPrintOptionsDialog;
using namespace shown_test::keys;

struct Options {
  int horizontal, vertical, repeat, colour, scaling;
  bool operator==(const Options&) const = default;
};

platform::PrinterInfo printer(std::string name, int colours) {
  platform::PrinterInfo p;
  p.name = std::move(name);
  p.recording = true;
  p.colours = colours;
  p.paper = 1;
  p.papers = {{"Letter", 1, 2159, 2794}, {"A4", 9, 2100, 2970}};
  return p;
}

Options stored(int set = 0) {
  Options o{};
  hardcopy::GridPrintOptionGet(gp::horizontal_lines, o.horizontal, set);
  hardcopy::GridPrintOptionGet(gp::vertical_lines, o.vertical, set);
  hardcopy::GridPrintOptionGet(gp::repeat_labels, o.repeat, set);
  hardcopy::GridPrintOptionGet(gp::colour_mode, o.colour, set);
  hardcopy::GridPrintOptionGet(gp::scaling, o.scaling, set);
  return o;
}

void store(const Options& o, int set = 0) {
  hardcopy::GridPrintOptionStore(gp::horizontal_lines, o.horizontal, set);
  hardcopy::GridPrintOptionStore(gp::vertical_lines, o.vertical, set);
  hardcopy::GridPrintOptionStore(gp::repeat_labels, o.repeat, set);
  hardcopy::GridPrintOptionStore(gp::colour_mode, o.colour, set);
  hardcopy::GridPrintOptionStore(gp::scaling, o.scaling, set);
}

// The options as the fields of the shown dialog hold them.
Options shown() {
  Options o{};
  dialogs::WDialogGetCheckBox(1002, o.horizontal);
  dialogs::WDialogGetCheckBox(1003, o.vertical);
  dialogs::WDialogGetCheckBox(1006, o.repeat);
  int position = 0;
  dialogs::WDialogGetRadioButton(1008, position);
  o.colour = position - 1;
  dialogs::WDialogGetInteger(1012, o.scaling);
  return o;
}

std::string printer_shown() {
  services::FixedText<80> text = services::FixedText<80>::blank();
  dialogs::WDialogGetString(1011, text.ref());
  return std::string(text.trimmed());
}

int& page_setup_calls() {
  static int calls = 0;
  return calls;
}

class GridPrint : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    // The toolkit's own dialogs, which other tests' clean-ups may have dropped.
    windows::resources_clear();
    windows::resources_load_embedded();
    platform::testing::set_printers({printer("Office laser", 256), printer("Grey laser", 2)});
    hardcopy::grid_print_options_reset();
    hardcopy::image_print().printer_available = 1;
    page_setup_calls() = 0;
  }
  void TearDown() override {
    hardcopy::page_setup_template_hidden() = false;
    hardcopy::grid_print_options_reset();
    hardcopy::image_print().printer_available = 0;
    platform::testing::restore_printers();
    Shown::TearDown();
  }
};

TEST_F(GridPrint, TheOptionsOfSetZeroAreShownAndOkStoresTheEditedOnes) {
  store({1, 0, 0, 1, 250});
  store({0, 0, 0, 0, 50}, 1);
  hardcopy::grid_print_printer_set(0, "Office laser");
  Options seen{};
  std::string printer;
  platform::Point at{};
  int mode = 0;
  platform::testing::respond_to_toolkit_dialog(kGridPrintDialog, [&](const platform::testing::ToolkitDialogSeen& d) {
    seen = shown();
    printer = printer_shown();
    at = platform::window_to_screen(d.dialog, {0, 0});
    mode = record_of(kGridPrintDialog).showMode;
    std::vector<FieldInput> in{click(1002), click(1003), click(1006), click(1010)};
    for (const FieldInput& f : retype(1012, "75")) in.push_back(f);
    in.push_back(click(1));
    return in;
  });
  windows::ModalAnswer() = 0;
  hardcopy::WPrintGridOptions();
  EXPECT_EQ(seen, (Options{1, 0, 0, 1, 250}));
  EXPECT_EQ(printer, "Office laser");
  // At the main client's 20, 20, kept (frame and all) within the screen: the tests' main window
  // stands left of the screen's edge.
  const platform::Point origin = platform::client_to_screen(main_client(), {20, 20});
  const platform::Margins edge = platform::kFrameAllowance;
  EXPECT_EQ(at.x, std::max(origin.x, platform::screens().front().available.x + edge.left));
  EXPECT_EQ(at.y, std::max(origin.y, platform::screens().front().available.y + edge.top));
  EXPECT_EQ(mode, dialogs::show_mode::semi_modeless);

  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(stored(), (Options{0, 1, 1, 2, 75}));
  EXPECT_EQ(stored(1), (Options{0, 0, 0, 0, 50}));  // the other set is left alone
  EXPECT_FALSE(loaded(kGridPrintDialog));  // loaded by the call, so unloaded by it
  EXPECT_EQ(last_error(), 0);
}

TEST_F(GridPrint, CancelAndEscapeStoreNothing) {
  const Options before{1, 1, 1, 2, 100};
  const std::vector<std::vector<FieldInput>> answers = {
      {click(1002), click(1009), click(2)},
      {click(1003), press_key(1003, 27)},
  };
  for (const auto& answer : answers) {
    platform::testing::answer_toolkit_dialog(kGridPrintDialog, answer);
    hardcopy::WPrintGridOptions();
    EXPECT_EQ(windows::ModalAnswer(), 2);
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(loaded(kGridPrintDialog));
  }
}

// Page Setup runs the hardcopy layer's page set-up (here the window system's) on set 0.
TEST_F(GridPrint, ADialogLoadedBeforeStaysLoadedHiddenAndPageSetUpRunsOnSetZero) {
  hardcopy::grid_print_printer_set(0, "Office laser");
  hardcopy::page_setup_template_hidden() = true;
  platform::testing::respond_to_page_setup([](const platform::PageSetup& seen) {
    ++page_setup_calls();
    // The user goes on once the page set-up is over: one press at a time.
    platform::testing::inject(kGridPrintDialog, click(1));
    platform::testing::PageSetupAnswer a;
    a.values = seen;
    a.values.landscape = !seen.landscape;
    return a;
  });
  const int orientation = hardcopy::grid_print_settings(0).page.orientation;
  dialogs::WDialogLoad(kGridPrintDialog);
  platform::testing::answer_toolkit_dialog(kGridPrintDialog, {click(1014)});
  hardcopy::WPrintGridOptions(7, "Print the soil table");
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(page_setup_calls(), 1);
  // Units outside 0-3 are the locale's measurement.
  int measure = 0;
  windows::OsInformationLookup(24, measure);
  EXPECT_EQ(hardcopy::grid_print_settings(0).page.pageUnits, measure == 1 ? hardcopy::kUnitsInch : hardcopy::kUnitsMetric);
  EXPECT_EQ(hardcopy::grid_print_settings(0).page.orientation, 1 - orientation);
  EXPECT_EQ(hardcopy::grid_print_settings(1).page.orientation, orientation);
  ASSERT_TRUE(loaded(kGridPrintDialog));
  EXPECT_FALSE(platform::is_really_visible(dialog_of_id(kGridPrintDialog)));
  EXPECT_EQ(platform::dialog_title(dialog_of_id(kGridPrintDialog)), "Print the soil table");
  dialogs::WDialogSelect(kGridPrintDialog);
  EXPECT_EQ(printer_shown(), "Office laser");
}

// Page Setup's OK gives back the margins its fields show, in millimetres and in inches: an
// untouched field holds its margin in single precision (25.4 mm as 25.3999996), so OK rounds
// to the nearest device unit, and ten OKs in a row, each fed the one before, keep it.
TEST_F(GridPrint, PageSetupOkKeepsTheMarginsItShows) {
  struct Case {
    int units;           // 1 inches (thousandths), 3 millimetres (hundredths)
    int margin;          // every margin before the first OK
    const char* typed;   // typed into the left margin before the first OK; null: untouched
    int left;            // the left margin after each OK
  };
  const Case cases[] = {
      {3, 2540, nullptr, 2540}, {3, 410, nullptr, 410},  {3, 1234, nullptr, 1234}, {3, 1000, "25.40", 2540},
      {3, 1000, "4.10", 410},   {3, 1000, "0.7", 70},    {1, 1000, nullptr, 1000}, {1, 2010, nullptr, 2010},
      {1, 1000, "2.01", 2010},  {1, 1000, "0.35", 350},
  };
  hardcopy::grid_print_printer_set(0, "Office laser");
  hardcopy::GridPrintPage& page = hardcopy::grid_print_settings(0).page;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.margin) + (c.typed != nullptr ? std::string(", typed ") + c.typed : ""));
    page.pageUnits = c.units == 1 ? hardcopy::kUnitsInch : hardcopy::kUnitsMetric;
    page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = c.margin;
    for (int ok = 1; ok <= 10; ++ok) {
      std::vector<FieldInput> in;
      if (ok == 1 && c.typed != nullptr) in = retype(1001, c.typed);
      in.push_back(click(1));
      platform::testing::answer_toolkit_dialog(32010, in);
      ASSERT_EQ(hardcopy::GridPrintPageSetup(c.units, 0), 1);
      EXPECT_EQ(page.marginLeft, c.left) << "OK " << ok;
      EXPECT_EQ(page.marginTop, c.margin) << "OK " << ok;
      EXPECT_EQ(page.marginRight, c.margin) << "OK " << ok;
      EXPECT_EQ(page.marginBottom, c.margin) << "OK " << ok;
    }
  }
}

// The set keeps the colour as two flags: a mode outside 0-2 is stored as the flags read it,
// and OK with the group showing it changes no other option.
TEST_F(GridPrint, AColourModeOutsideTheGroupIsStoredAsItsFlags) {
  const std::pair<int, int> cases[] = {{-2, 0}, {-3, 0}, {3, 1}, {4, 1}, {2, 2}};
  for (const auto& [given, kept] : cases) {
    SCOPED_TRACE(given);
    store({0, 1, 0, given, 100});
    const Options before{0, 1, 0, kept, 100};
    EXPECT_EQ(stored(), before);
    Options seen{};
    platform::testing::respond_to_toolkit_dialog(kGridPrintDialog, [&](const platform::testing::ToolkitDialogSeen&) {
      seen = shown();
      return std::vector<FieldInput>{click(1)};
    });
    hardcopy::WPrintGridOptions();
    EXPECT_EQ(seen, before);
    EXPECT_EQ(windows::ModalAnswer(), 1);
    EXPECT_EQ(stored(), before);
  }
}

// The store keeps the scaling inside 10-400 whatever it is given; other options are kept as
// given, and unknown codes and sets change nothing.
TEST_F(GridPrint, TheStoreClampsTheScaling) {
  const std::pair<int, int> cases[] = {{5, 10}, {10, 10}, {400, 400}, {401, 400}, {-3, 10}, {123, 123}};
  for (const auto& [given, kept] : cases) {
    hardcopy::GridPrintOptionStore(gp::scaling, given, 1);
    int value = 0;
    hardcopy::GridPrintOptionGet(gp::scaling, value, 1);
    EXPECT_EQ(value, kept) << given;
  }
  int untouched = 77;
  hardcopy::GridPrintOptionGet(11, untouched, 0);
  hardcopy::GridPrintOptionGet(gp::scaling, untouched, 2);
  EXPECT_EQ(untouched, 77);
  hardcopy::GridPrintOptionStore(gp::scaling, 200, 2);
  EXPECT_EQ(stored(0).scaling, 100);
  // Codes 7 and 8 are the editor's printers: blank while no editor answers them.
  const hardcopy::EditorDeviceNameHook editor = std::exchange(hardcopy::editor_device_name_hook(), nullptr);
  services::FixedText<80> name = services::FixedText<80>::from("old");
  hardcopy::HardcopyDeviceName(8, name.ref());
  hardcopy::editor_device_name_hook() = editor;
  EXPECT_TRUE(name.is_blank());
}

// Every way out that shows no dialog answers Cancel, so that an OK left by an earlier dialog
// does not print: no printer (error 63), or the dialog not loadable (the loader's error stays,
// the dialog current before is current again).
TEST_F(GridPrint, NoPrinterOrNoDialogAnswersCancel) {
  hardcopy::image_print().printer_available = 0;
  windows::ModalAnswer() = 1;
  hardcopy::WPrintGridOptions();
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(last_error(), 63);
  EXPECT_FALSE(loaded(kGridPrintDialog));

  hardcopy::image_print().printer_available = 1;
  load_and_show(32010);  // another toolkit dialog, current
  windows::resources_clear();
  windows::ModalAnswer() = 1;
  hardcopy::WPrintGridOptions();
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_NE(last_error(), 0);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, 32010);
}

// Both sets come from the default printer on first use: its name, its paper with one-inch
// margins, full colour on a colour printer and none on a greyscale-only one (2 colours); set
// 1 takes set 0's colours.
TEST_F(GridPrint, TheFirstUseTakesBothSetsFromTheDefaultPrinter) {
  for (const auto& [colours, mode] : {std::pair{256, 2}, std::pair{2, 0}}) {
    SCOPED_TRACE(colours);
    platform::testing::set_printers({printer("First", colours), printer("Other", 256)});
    hardcopy::grid_print_options_reset();
    for (const int set : {0, 1}) {
      int value = -1;
      hardcopy::GridPrintOptionGet(gp::colour_mode, value, set);
      EXPECT_EQ(value, mode);
      hardcopy::GridPrintOptionGet(gp::printable_width, value, set);
      EXPECT_EQ(value, 612 - 144);  // letter less an inch a side, in points
      hardcopy::GridPrintOptionGet(gp::printable_height, value, set);
      EXPECT_EQ(value, 792 - 144);
      hardcopy::GridPrintOptionGet(gp::orientation, value, set);
      EXPECT_EQ(value, 0);
      services::FixedText<80> name = services::FixedText<80>::blank();
      hardcopy::HardcopyDeviceName(9 + set, name.ref());
      EXPECT_EQ(name.trimmed(), "First");
    }
    EXPECT_EQ(stored(0).scaling, 100);
  }
}

// The sets' first page takes the units of the user's measurement system: inches and an inch
// margin under en_US, hundredths of a millimetre under de_DE; the hardcopy options' default
// units ask the same question.
TEST_F(GridPrint, TheFirstPageTakesTheUnitsOfTheUsersLocale) {
  struct Case {
    const char* locale;
    int units, margin, os_item;
  };
  for (const Case& c : {Case{"en_US.UTF-8", hardcopy::kUnitsInch, 1000, 1}, Case{"de_DE.UTF-8", hardcopy::kUnitsMetric, 2540, 2}}) {
    SCOPED_TRACE(c.locale);
    const fundara_test::UserLocale user(c.locale);
    hardcopy::grid_print_options_reset();
    for (const int set : {0, 1}) {
      const hardcopy::GridPrintPage& page = hardcopy::grid_print_settings(set).page;
      EXPECT_EQ(page.pageUnits, c.units);
      EXPECT_EQ(page.marginLeft, c.margin);
      EXPECT_EQ(page.marginBottom, c.margin);
    }
    EXPECT_EQ(services::IOsInformation(24), c.os_item);
  }
}

// Lengths in points against page units, the unit switch of the page set-up, and the options
// kept by their rules.
TEST_F(GridPrint, MarginsOrientationAndModesFollowTheirRules) {
  hardcopy::GridPrintPage& page = hardcopy::grid_print_settings(0).page;
  // The page set-up (the window system's) cancelled: only the units change.
  hardcopy::page_setup_template_hidden() = true;
  const auto cancel_page_setup = [] {
    platform::testing::respond_to_page_setup([](const platform::PageSetup&) {
      platform::testing::PageSetupAnswer a;
      a.cancel = true;
      return a;
    });
  };
  cancel_page_setup();
  EXPECT_EQ(hardcopy::GridPrintPageSetup(1, 0), 0);
  ASSERT_EQ(page.pageUnits, hardcopy::kUnitsInch);
  hardcopy::GridPrintOptionStore(gp::left_margin, 72, 0);
  EXPECT_EQ(page.marginLeft, 1000);
  int value = 0;
  hardcopy::GridPrintOptionGet(34, value, 0);
  EXPECT_EQ(value, 72);
  hardcopy::GridPrintOptionStore(gp::printable_width, 432, 0);  // six inches
  EXPECT_EQ(page.marginRight, page.paperWidth - 6000 - 1000);
  cancel_page_setup();
  (void)hardcopy::GridPrintPageSetup(3, 0);
  EXPECT_EQ(page.pageUnits, hardcopy::kUnitsMetric);
  EXPECT_EQ(page.marginLeft, 2540);  // 1000 x 2.54065, truncated
  cancel_page_setup();
  (void)hardcopy::GridPrintPageSetup(0, 0);
  EXPECT_EQ(page.marginLeft, 999);

  // Landscape exchanges the paper's sides once; 2 and 3 also turn the margins.
  const int width = page.paperWidth, height = page.paperHeight;
  hardcopy::GridPrintOptionStore(gp::orientation, 1, 0);
  EXPECT_EQ(std::pair(page.paperWidth, page.paperHeight), std::pair(height, width));
  hardcopy::GridPrintOptionStore(gp::orientation, 1, 0);
  EXPECT_EQ(std::pair(page.paperWidth, page.paperHeight), std::pair(height, width));
  page.marginLeft = 1000;
  page.marginRight = 2000;
  page.marginTop = 1000;
  page.marginBottom = 1500;
  hardcopy::GridPrintOptionStore(gp::orientation, 2, 0);
  EXPECT_EQ(std::pair(page.paperWidth, page.paperHeight), std::pair(width, height));
  EXPECT_EQ(page.marginRight, 1500);
  EXPECT_EQ(page.marginBottom, 2000);
  hardcopy::GridPrintOptionStore(gp::orientation, 7, 0);
  EXPECT_EQ(page.orientation, 0);

  // Header and footer modes only 0-3; copies marked as asked for.
  for (const int code : {gp::header_mode, gp::footer_mode}) {
    hardcopy::GridPrintOptionStore(code, 3, 0);
    hardcopy::GridPrintOptionStore(code, 4, 0);
    hardcopy::GridPrintOptionGet(code, value, 0);
    EXPECT_EQ(value, 3);
  }
  hardcopy::GridPrintOptionStore(gp::copies, 3, 0);
  hardcopy::GridPrintOptionGet(gp::copies, value, 0);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(page.copiesSet, 1);
  hardcopy::GridPrintOptionGet(gp::paper_size, value, 0);
  EXPECT_EQ(value, 0);

  // The front end: 2 writes set 1, 3 both, anything else set 0.
  for (const auto& [which, s0, s1] : {std::tuple{2, 100, 40}, std::tuple{3, 50, 50}, std::tuple{7, 60, 50}}) {
    hardcopy::GridPrintOptionSet(gp::scaling, which == 2 ? 40 : (which == 3 ? 50 : 60), which);
    EXPECT_EQ(stored(0).scaling, s0) << which;
    EXPECT_EQ(stored(1).scaling, s1) << which;
  }
}

TEST_F(GridPrint, HideUnloadHidesOrUnloads) {
  load_and_show(kGridPrintDialog);
  hardcopy::DialogHideUnload(0);
  ASSERT_TRUE(loaded(kGridPrintDialog));
  EXPECT_FALSE(platform::is_really_visible(dialog_of_id(kGridPrintDialog)));
  dialogs::WDialogShow();
  settle();
  hardcopy::DialogHideUnload(1);
  EXPECT_FALSE(loaded(kGridPrintDialog));
}

}  // namespace
