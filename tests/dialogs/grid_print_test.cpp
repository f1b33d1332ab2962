// The grid's printing options dialog from end to end: the options of set 0 in the fields, a
// semi-modeless show at the offset, the user's clicks and typing, what OK and Cancel store,
// the page set-up, and the dialog hidden or unloaded afterwards.

#include <string>

#include "dialogs/buttons.h"
#include "dialogs/grid_print.h"
#include "dialogs/text_fields.h"
#include "shown_fixture.h"
#include "windows/grid_print_options.h"
#include "windows/message_boxes.h"
#include "windows/resources.h"

namespace {

using platform::testing::click;
using platform::testing::FieldInput;
using platform::testing::press_key;
using platform::testing::type_into;
using shown_test::Shown;
namespace gp = windows::grid_print;

constexpr int kDialog = dialogs::kGridPrintOptionsDialog;
using namespace shown_test::keys;

struct Options {
  int horizontal, vertical, repeat, colour, scaling;
  bool operator==(const Options&) const = default;
};

Options stored(int set = 0) {
  Options o{};
  windows::GridPrintOptionGet(gp::horizontal_lines, o.horizontal, set);
  windows::GridPrintOptionGet(gp::vertical_lines, o.vertical, set);
  windows::GridPrintOptionGet(gp::repeat_labels, o.repeat, set);
  windows::GridPrintOptionGet(gp::colour_mode, o.colour, set);
  windows::GridPrintOptionGet(gp::scaling, o.scaling, set);
  return o;
}

void store(const Options& o, int set = 0) {
  windows::GridPrintOptionStore(gp::horizontal_lines, o.horizontal, set);
  windows::GridPrintOptionStore(gp::vertical_lines, o.vertical, set);
  windows::GridPrintOptionStore(gp::repeat_labels, o.repeat, set);
  windows::GridPrintOptionStore(gp::colour_mode, o.colour, set);
  windows::GridPrintOptionStore(gp::scaling, o.scaling, set);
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

// Replaces the text of a field by typing: to its end, three characters rubbed out, new text.
std::vector<FieldInput> retype(int field, std::string_view text) {
  std::vector<FieldInput> in{press_key(field, kEnd)};
  for (int i = 0; i < 4; ++i) in.push_back(press_key(field, kBackspace));
  in.push_back(type_into(field, text));
  return in;
}

struct PageSetupCall {
  int first = -1;
  int set = -1;
  int calls = 0;
};
PageSetupCall& page_setup_calls() {
  static PageSetupCall c;
  return c;
}

class GridPrint : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    // The toolkit's own dialogs, which other tests' clean-ups may have dropped.
    windows::resources_clear();
    windows::resources_load_embedded();
    windows::grid_print_options_reset();
    page_setup_calls() = {};
  }
  void TearDown() override {
    windows::grid_print_hooks() = {};
    windows::grid_print_options_reset();
    Shown::TearDown();
  }
};

TEST_F(GridPrint, TheOptionsOfSetZeroAreShownAndOkStoresTheEditedOnes) {
  store({1, 0, 0, 1, 250});
  store({0, 0, 0, 0, 50}, 1);
  windows::grid_print_printer_set(0, "Office laser");
  Options seen{};
  std::string printer;
  platform::Point at{};
  int mode = 0;
  platform::testing::respond_to_toolkit_dialog(kDialog, [&](const platform::testing::ToolkitDialogSeen& d) {
    seen = shown();
    printer = printer_shown();
    at = platform::window_to_screen(d.dialog, {0, 0});
    mode = record_of(kDialog).showMode;
    std::vector<FieldInput> in{click(1002), click(1003), click(1006), click(1010)};
    for (const FieldInput& f : retype(1012, "75")) in.push_back(f);
    in.push_back(click(1));
    return in;
  });
  windows::ModalAnswer() = 0;
  dialogs::WPrintGridOptions();
  EXPECT_EQ(seen, (Options{1, 0, 0, 1, 250}));
  EXPECT_EQ(printer, "Office laser");
  const platform::Point origin = platform::client_to_screen(main_client(), {20, 20});
  EXPECT_EQ(at.x, origin.x);
  EXPECT_EQ(at.y, origin.y);
  EXPECT_EQ(mode, dialogs::show_mode::semi_modeless);

  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(stored(), (Options{0, 1, 1, 2, 75}));
  EXPECT_EQ(stored(1), (Options{0, 0, 0, 0, 50}));  // the other set is left alone
  EXPECT_FALSE(loaded(kDialog));  // loaded by the call, so unloaded by it
  EXPECT_EQ(last_error(), 0);
}

TEST_F(GridPrint, CancelAndEscapeStoreNothing) {
  const Options before{1, 1, 1, 2, 100};
  const std::vector<std::vector<FieldInput>> answers = {
      {click(1002), click(1009), click(2)},
      {click(1003), press_key(1003, 27)},
  };
  for (const auto& answer : answers) {
    platform::testing::answer_toolkit_dialog(kDialog, answer);
    dialogs::WPrintGridOptions();
    EXPECT_EQ(windows::ModalAnswer(), 2);
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(loaded(kDialog));
  }
}

TEST_F(GridPrint, ADialogLoadedBeforeStaysLoadedHiddenAndPageSetUpShowsTheNewPrinter) {
  windows::grid_print_hooks().page_setup = [](int first, int set) {
    page_setup_calls() = {first, set, page_setup_calls().calls + 1};
    windows::grid_print_printer_set(set, "PDF file");
    // The user goes on once the page set-up is over: one press at a time.
    platform::testing::inject(kDialog, click(1));
  };
  dialogs::WDialogLoad(kDialog);
  platform::testing::answer_toolkit_dialog(kDialog, {click(1014)});
  dialogs::WPrintGridOptions(7, "Print the soil table");
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(page_setup_calls().calls, 1);
  EXPECT_EQ(page_setup_calls().first, 7);
  EXPECT_EQ(page_setup_calls().set, 0);
  ASSERT_TRUE(loaded(kDialog));
  EXPECT_FALSE(platform::is_really_visible(dialog_of_id(kDialog)));
  EXPECT_EQ(platform::dialog_title(dialog_of_id(kDialog)), "Print the soil table");
  dialogs::WDialogSelect(kDialog);
  EXPECT_EQ(printer_shown(), "PDF file");
}

// A colour mode the group has no button for touches no other option: OK keeps the labels'
// choice and the mode as they were (reading the unselected group reports it empty).
TEST_F(GridPrint, AColourModeOutsideTheGroupChangesNoOtherOption) {
  for (const int colour : {-2, -3, 3, 4}) {
    SCOPED_TRACE(colour);
    const Options before{0, 1, 0, colour, 100};
    store(before);
    Options seen{};
    platform::testing::respond_to_toolkit_dialog(kDialog, [&](const platform::testing::ToolkitDialogSeen&) {
      seen = shown();
      return std::vector<FieldInput>{click(1)};
    });
    dialogs::WPrintGridOptions();
    EXPECT_EQ(seen.repeat, 0);
    EXPECT_EQ(windows::ModalAnswer(), 1);
    EXPECT_EQ(stored(), before);
  }
}

// The store keeps the scaling inside 10-400 whatever it is given; other options are kept as
// given, and unknown codes and sets change nothing.
TEST_F(GridPrint, TheStoreClampsTheScaling) {
  const std::pair<int, int> cases[] = {{5, 10}, {10, 10}, {400, 400}, {401, 400}, {-3, 10}, {123, 123}};
  for (const auto& [given, kept] : cases) {
    windows::GridPrintOptionStore(gp::scaling, given, 1);
    int value = 0;
    windows::GridPrintOptionGet(gp::scaling, value, 1);
    EXPECT_EQ(value, kept) << given;
  }
  int untouched = 77;
  windows::GridPrintOptionGet(5, untouched, 0);
  windows::GridPrintOptionGet(gp::scaling, untouched, 2);
  EXPECT_EQ(untouched, 77);
  windows::GridPrintOptionStore(gp::scaling, 200, 2);
  EXPECT_EQ(stored(0).scaling, 100);
  services::FixedText<80> name = services::FixedText<80>::from("old");
  windows::HardcopyDeviceName(8, name.ref());
  EXPECT_TRUE(name.is_blank());
}

TEST_F(GridPrint, HideUnloadHidesOrUnloads) {
  load_and_show(kDialog);
  dialogs::DialogHideUnload(0);
  ASSERT_TRUE(loaded(kDialog));
  EXPECT_FALSE(platform::is_really_visible(dialog_of_id(kDialog)));
  dialogs::WDialogShow();
  settle();
  dialogs::DialogHideUnload(1);
  EXPECT_FALSE(loaded(kDialog));
}

}  // namespace
