// The page set-ups of the PostScript device and of the plotters, raster printers and HP-GL/2
// devices, through both front ends, driven through their fields.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "hardcopy/device_options.h"
#include "hardcopy/device_setup.h"
#include "hardcopy/image_print.h"
#include "hardcopy_fixture.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_dialogs.h"
#include "stepped_input.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/message_boxes.h"

// Named: the test files are compiled together, and theirs have helpers of the same names.
namespace device_setup_test {

using platform::testing::click;
using platform::testing::FieldInput;
using platform::testing::press_key;
using test_support::retype;
using test_support::stepped_input;

constexpr int kPs = hardcopy::kPostScriptSetupDialog;
constexpr int kPlot = hardcopy::kPlotterSetupDialog;
constexpr int kDown = 40;

std::vector<FieldInput> then(std::vector<FieldInput> a, const std::vector<FieldInput>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One piece of input at a time into Dialog, only while it is the current dialog: an option
// dialog opened from it gets its own responder's input.
template <int Dialog>
void outer_pump(bool wait) {
  if (stepped_input().empty() || dialogs::dialog_state().CurrentDialogId != Dialog) {
    platform::pump(wait);
    return;
  }
  const FieldInput next = stepped_input().front();
  stepped_input().pop_front();
  platform::testing::inject_now(Dialog, next);
}

std::string text_of(int field) {
  services::FixedText<260> text = services::FixedText<260>::blank();
  dialogs::WDialogGetString(field, text.ref());
  return std::string(text.trimmed());
}

double number_of(int field) {
  double v = 0.0;
  int status = 0;
  dialogs::FieldNumberGet(field, v, status);
  return v;
}

int state_of(int field) {
  int state = -1, status = 0;
  dialogs::FieldStateQuery(dialogs::field_window(field), state, status);
  return state;
}

int selected_of(int field) {
  int item = 0;
  dialogs::WDialogGetMenu(field, item);
  return item;
}

std::string item_text(int field, int item) {
  std::string text;
  int status = 0;
  dialogs::MenuFieldItemText(field, item, 0, text, status);
  return text;
}

class DeviceSetup : public hardcopy_test::Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    platform::testing::reset_dialog_responders();
  }
  void TearDown() override {
    EXPECT_TRUE(stepped_input().empty());
    stepped_input().clear();
    platform::testing::reset_dialog_responders();
    Hardcopy::TearDown();
  }
  // Runs call while dialog Dialog, when it shows, gets input one piece at a time; look runs
  // as it shows.
  template <int Dialog>
  static void drive(std::vector<FieldInput> input, const std::function<void()>& call,
                    std::function<void()> look = nullptr) {
    platform::testing::respond_to_toolkit_dialog(Dialog, [input, look](const platform::testing::ToolkitDialogSeen&) {
      if (look) look();
      stepped_input().assign(input.begin(), input.end());
      return std::vector<FieldInput>{};
    });
    const auto saved = windows::event_loop_seams().pump;
    windows::event_loop_seams().pump = outer_pump<Dialog>;
    call();
    windows::event_loop_seams().pump = saved;
  }
  static void postscript(std::vector<FieldInput> input, std::function<void()> look = nullptr, int units = 1) {
    drive<kPs>(std::move(input), [units] { hardcopy::WHardcopyOptions(units); }, std::move(look));
  }
  static bool seen(int dialog) {
    for (const auto& d : platform::testing::toolkit_dialogs_seen()) {
      if (d.dialog_id == dialog) return true;
    }
    return false;
  }
  static std::vector<FieldInput> margins(const char* value) {
    std::vector<FieldInput> in;
    for (int f : {1001, 1002, 1003, 1004}) in = then(in, retype(f, value));
    return in;
  }
};

TEST(PostScriptPageLayout, MarginsAndPlotAreaFollowEachOtherOnTheTurnedSheet) {
  hardcopy::PostScriptPageBlock b;
  b.paper = 5;  // A4, 595 x 842
  b.orientation = 1;
  b.left = b.top = b.right = b.bottom = 36;
  hardcopy::PostScriptPageLayout(b, 2);
  EXPECT_EQ(b.plot_width, 770);
  EXPECT_EQ(b.plot_height, 523);
  EXPECT_EQ(b.x_offset, 36);
  EXPECT_EQ(b.y_offset, 36);
  // Back from the plot area; an area past the sheet's edge gives margins of 0, not negative.
  b.plot_width = 700;
  b.x_offset = 100;
  b.y_offset = -5;
  b.plot_height = 900;
  hardcopy::PostScriptPageLayout(b, 1);
  EXPECT_EQ(b.left, 100);
  EXPECT_EQ(b.right, 42);
  EXPECT_EQ(b.top, 0);
  EXPECT_EQ(b.bottom, 0);

  struct Case {
    double value;
    int nearest;
  };
  for (const Case c : {Case{2.5, 3}, Case{-2.5, -3}, Case{2.49, 2}, Case{1e300, 2147483647},
                       Case{-1e300, -2147483647 - 1},
                       Case{std::nan(""), 0}}) {
    EXPECT_EQ(hardcopy::NearestInteger(c.value), c.nearest) << c.value;
  }
}

// Margins typed in the caller's units are stored in whole points, and the plot area follows
// them on the chosen sheet and orientation.
TEST_F(DeviceSetup, PostScriptOkStoresMarginsInPointsAndThePlotArea) {
  struct Case {
    int units, paper;
    bool landscape;
    const char* margin;
    int points, width, height;
  };
  for (const Case c : {Case{1, 10, false, "0.5", 36, 720, 1152}, Case{1, 10, true, "0.5", 36, 1152, 720},
                       Case{1, 5, false, "0.25", 18, 559, 806}, Case{3, 5, true, "10", 28, 786, 539}}) {
    SCOPED_TRACE(c.points);
    hardcopy::IGrHardcopyDevice(1, 2);
    opt()[22] = 0;
    hardcopy::PaperSizeSelect(1, c.paper);
    std::vector<FieldInput> in{click(c.landscape ? 1202 : 1201)};
    in = then(in, then(margins(c.margin), {click(1)}));
    windows::ModalAnswer() = 2;
    postscript(in, nullptr, c.units);
    EXPECT_EQ(windows::ModalAnswer(), 1);
    for (int n : {34, 35, 36, 37}) EXPECT_EQ(opt()[n], c.points) << n;
    EXPECT_EQ(opt()[5], c.landscape ? 1 : 0);
    EXPECT_EQ(opt()[1], c.width);
    EXPECT_EQ(opt()[2], c.height);
    EXPECT_EQ(opt()[3], c.points);
    EXPECT_EQ(opt()[4], c.points);
    EXPECT_EQ(opt()[33], c.paper);
  }
  // Another sheet chosen: the page size goes with it (the driver sizes its pages by it).
  hardcopy::PaperSizeSelect(1, 5);
  postscript({press_key(1407, kDown), click(1)});
  EXPECT_EQ(opt()[33], 6);
  EXPECT_EQ(hs().page_width, 420);
  EXPECT_EQ(hs().page_height, 595);
}

// Scale ticked on Letter with margins of 72 points (1 inch) shows 82 %; margins made again from
// it would be 71 points. A focus move through the percentage leaves the margins, a new value
// typed (then Tab or OK) or stepped puts them about the same centre.
TEST_F(DeviceSetup, OnlyANewPercentageMovesThePostScriptMargins) {
  constexpr int kTab = 9;
  struct Case {
    const char* sequence;
    std::vector<FieldInput> input;
    int left, top;  // right and bottom alike
  };
  const Case cases[] = {
      {"Tab through", {press_key(1005, kTab)}, 72, 72},
      {"50 then Tab", then(retype(1005, "50"), {press_key(1005, kTab)}), 163, 198},
      {"50 then OK", retype(1005, "50"), 163, 198},
      {"the down arrow", {platform::testing::spin_arrow(1005, -1)}, 74, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    hardcopy::IGrHardcopyDevice(1, 2);
    opt()[22] = 0;
    opt()[5] = 0;
    hardcopy::PaperSizeSelect(1, 9);
    for (int n : {34, 35, 36, 37}) opt()[n] = 72;
    std::vector<FieldInput> in = then({click(1801)}, c.input);
    in.push_back(click(1));
    windows::ModalAnswer() = 2;
    // The dialog comes up active, as a desktop shows it: a field taking the focus is reported.
    postscript(in, [] {
      platform::activate_dialog(dialogs::dialog_window_by_id(kPs));
      for (int i = 0; i < 5; ++i) platform::pump(false);
    });
    ASSERT_EQ(windows::ModalAnswer(), 1);
    EXPECT_EQ(opt()[34], c.left);
    EXPECT_EQ(opt()[36], c.left);
    EXPECT_EQ(opt()[35], c.top);
    EXPECT_EQ(opt()[37], c.top);
  }
}

// The destination: a name holding " @ " is the print command, any other the file with "lp @"
// ready; a command without " @" gets it on OK.
TEST_F(DeviceSetup, PostScriptDestinationIsACommandOrAFile) {
  hardcopy::IGrHardcopyDevice(1, 2);
  opt()[22] = 0;
  hs().output_file.assign("halvplot.ps");
  std::string command, file;
  int file_state = -1, command_state = -1, mode = 0;
  const auto look = [&] {
    command = text_of(1408);
    file = text_of(1405);
    command_state = state_of(1408);
    file_state = state_of(1405);
    int index = 0, id = 0;
    dialogs::WDialogGetRadioButton(1205, index, id);
    mode = id;
  };
  postscript({click(2)}, look);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(command, "lp @");
  EXPECT_EQ(file, "halvplot.ps");
  EXPECT_EQ(mode, 1206);
  EXPECT_EQ(command_state, 0);
  EXPECT_EQ(file_state, 1);

  struct Case {
    const char* typed;
    const char* stored;
  };
  for (const Case c : {Case{"lpr -P plotter", "lpr -P plotter @"}, Case{"lp -d a @ -o x", "lp -d a @ -o x"},
                       Case{"lp @", "lp @"}}) {
    hs().output_file.assign("halvplot.ps");
    postscript(then({click(1205)}, then(retype(1408, ""), {platform::testing::type_into(1408, c.typed), click(1)})));
    EXPECT_EQ(windows::ModalAnswer(), 1);
    EXPECT_EQ(hs().output_file.trimmed(), c.stored);
  }
  // Shown again: the command, its field enabled, no file.
  hs().output_file.assign("lp -d a @ ");
  postscript({click(2)}, look);
  EXPECT_EQ(command, "lp -d a @");
  EXPECT_EQ(file, "");
  EXPECT_EQ(mode, 1205);
  EXPECT_EQ(command_state, 1);
  EXPECT_EQ(file_state, 0);
  // Back to a file.
  postscript(then({click(1206)}, {platform::testing::type_into(1405, "out.ps"), click(1)}));
  EXPECT_EQ(hs().output_file.trimmed(), "out.ps");
}

// A preset destination decides what is shown and takes the confirmed text; the block's own
// destination stays.
TEST_F(DeviceSetup, PresetDestinationTakesTheConfirmedText) {
  hardcopy::PostScriptPageBlock block;
  block.file.assign("block.ps");
  services::FixedText<260> preset = services::FixedText<260>::blank();
  preset.assign("lp -d x @ ");
  std::string command;
  int answer = 0;
  drive<kPs>(then(retype(1408, ""), {platform::testing::type_into(1408, "lpr"), click(1)}),
             [&] { hardcopy::PostScriptPageSetupDialog(block, -1, 1, 1, 2, answer, preset.ref()); },
             [&] { command = text_of(1408); });
  EXPECT_EQ(command, "lp -d x @");
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(preset.trimmed(), "lpr @");
  EXPECT_EQ(block.mode, 2);
  EXPECT_EQ(block.file.trimmed(), "block.ps");
}

// Margins wider than the sheet (12 inches across A4 landscape's 11.69) and an empty destination
// are refused with a message; the dialog stays and Cancel then changes nothing.
TEST_F(DeviceSetup, PostScriptRefusesOverlapAndEmptyDestinations) {
  struct Case {
    std::vector<FieldInput> input;
    const char* text;
    const char* title;
  };
  const std::vector<Case> cases = {
      {then(retype(1001, "6"), retype(1002, "6")), "The margins overlap. Enter a different margin size.", "Page Setup"},
      {then({click(1205)}, retype(1408, "")), "Command required", "Command"},
      {then({click(1206)}, retype(1405, "")), "Filename required", "Filename"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    hardcopy::IGrHardcopyDevice(1, 2);
    opt()[22] = 0;
    hs().output_file.assign("halvplot.ps");
    const hardcopy::Options before = opt();
    platform::testing::reset_dialog_responders();
    platform::testing::answer_message_box(1);
    windows::ModalAnswer() = 1;
    postscript(then(c.input, {click(1), click(2)}));
    ASSERT_EQ(platform::testing::message_boxes_seen().size(), 1U);
    EXPECT_EQ(platform::testing::message_boxes_seen()[0].text, c.text);
    EXPECT_EQ(platform::testing::message_boxes_seen()[0].title, c.title);
    EXPECT_EQ(windows::ModalAnswer(), 2);
    EXPECT_EQ(hs().output_file.trimmed(), "halvplot.ps");
    for (int n = 1; n <= 110; ++n) EXPECT_EQ(opt()[n], before[n]) << n;
  }
}

// The raster printer's model list: every model by name, the current one selected.
TEST_F(DeviceSetup, ModelListsSelectTheCurrentModel) {
  struct Case {
    int device;
    int count, selected;
    const char* name;
  };
  hardcopy::RasterPrinterModelSet(29);
  hardcopy::HpGl2DeviceSet(4);
  hardcopy::PlotterModelSet(7);
  for (const Case c : {Case{4, 36, 26, "HP LaserJet 4/5 series"}, Case{12, 6, 2, "HP DesignJet"},
                       Case{1, 5, 4, "HP 7550A A4 paper (8 pens)"}}) {
    hardcopy::IGrHardcopyDevice(1, c.device);
    int count = 0, selected = 0;
    std::string name, before, title;
    drive<kPlot>({click(2)}, [] { hardcopy::WHardcopyOptions(1); }, [&] {
      selected = selected_of(1404);
      name = item_text(1404, selected);
      before = item_text(1404, 25);
      dialogs::MenuFieldCount(1404, 0, count);
    });
    EXPECT_EQ(count, c.count) << c.device;
    EXPECT_EQ(selected, c.selected) << c.device;
    EXPECT_EQ(services::trimmed(name), c.name) << c.device;
    if (c.device == 4) {
      EXPECT_EQ(services::trimmed(before), "HP LaserJet III/4L");
    }
  }
}

// A model chosen takes effect at once (the copies field follows it); Cancel puts back the
// model with its printer parameters, every option and the output name.
TEST_F(DeviceSetup, ModelChangeThenCancelRestoresEverything) {
  hardcopy::RasterPrinterModelSet(29);
  hardcopy::IGrHardcopyDevice(1, 4);
  hs().output_file.assign("mine.prn");
  opt()[38] = 3;
  opt()[101] = 77;
  opt()[1] = 1234;
  const hardcopy::Options before = opt();
  const auto language = hs().raster_language, planes = hs().raster_planes, count = hs().raster_resolution_count;
  int copies_before = -1, copies_after = -1, model_inside = 0;
  // Entry 26 -> 27: model 13, the PaintJet (3 planes, no copies).
  drive<kPlot>({press_key(1404, kDown), click(2)}, [] { hardcopy::WHardcopyOptions(1); },
               [&] { copies_before = state_of(1038); });
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(hs().raster_model_in_use, 29);
  EXPECT_EQ(hs().raster_language, language);
  EXPECT_EQ(hs().raster_planes, planes);
  EXPECT_EQ(hs().raster_resolution_count, count);
  EXPECT_EQ(hs().output_file.trimmed(), "mine.prn");
  for (int n = 1; n <= 110; ++n) EXPECT_EQ(opt()[n], before[n]) << n;
  EXPECT_EQ(copies_before, 1);

  // OK keeps the new model and the defaults it brought; the copies field went off with it.
  const auto watch = [&] {
    copies_after = state_of(1038);
    model_inside = hs().raster_model_in_use;
  };
  drive<kPlot>({press_key(1404, kDown), click(1)}, [] { hardcopy::WHardcopyOptions(1); });
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(hs().raster_model_in_use, 13);
  EXPECT_EQ(hs().output_file.trimmed(), "mine.prn");  // the name in the field is confirmed
  drive<kPlot>({click(2)}, [] { hardcopy::WHardcopyOptions(1); }, watch);
  EXPECT_EQ(copies_after, 0);
  EXPECT_EQ(model_inside, 13);

  // An HP DesignJet takes the copies field away.
  hardcopy::HpGl2DeviceSet(5);
  hardcopy::IGrHardcopyDevice(1, 12);
  int copies = -1;
  drive<kPlot>({press_key(1404, kDown), click(2)}, [] { hardcopy::WHardcopyOptions(1); });
  EXPECT_EQ(hs().hpgl2_device_in_use, 5);
  drive<kPlot>({press_key(1404, kDown), click(1)}, [] { hardcopy::WHardcopyOptions(1); });
  drive<kPlot>({click(2)}, [] { hardcopy::WHardcopyOptions(1); }, [&] { copies = state_of(1038); });
  EXPECT_EQ(hs().hpgl2_device_in_use, 4);
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(hardcopy::CopiesSupported(12, 0), 0);
}

// Landscape puts the larger size across; OK stores sizes in points and the orientation.
TEST_F(DeviceSetup, PlotterSizesFollowTheOrientation) {
  hardcopy::PlotterModelSet(7);
  hardcopy::IGrHardcopyDevice(1, 1);
  opt()[5] = 0;
  double w = 0.0, h = 0.0;
  drive<kPlot>(then(retype(1001, "5.5"), then(retype(1002, "8"), {click(1202), click(1)})),
               [] { hardcopy::WHardcopyOptions(1); });
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(opt()[5], 1);
  EXPECT_EQ(opt()[1], 576);
  EXPECT_EQ(opt()[2], 396);
  drive<kPlot>({click(2)}, [] { hardcopy::WHardcopyOptions(1); }, [&] {
    w = number_of(1001);
    h = number_of(1002);
  });
  EXPECT_DOUBLE_EQ(w, 8.0);
  EXPECT_DOUBLE_EQ(h, 5.5);
}

// The image-print set-ups of the PostScript device (no Options button) and the raster printer.
TEST_F(DeviceSetup, ImagePrintSetUpsOnDevicesTwoAndFour) {
  hardcopy::ImagePrintDefaults(2);
  auto& ip = hardcopy::image_print();
  ASSERT_EQ(ip.options[22], 0);
  int options_state = -1;
  std::string file;
  drive<kPs>(then(margins("1"), {click(1)}), [] { hardcopy::WPrintImageOptions(1); }, [&] {
    options_state = state_of(1503);
    file = text_of(1405);
  });
  EXPECT_EQ(options_state, 3);
  EXPECT_EQ(file, "halvdump.ps");
  EXPECT_EQ(windows::ModalAnswer(), 1);
  for (int n : {34, 35, 36, 37}) EXPECT_EQ(ip.options[n], 72) << n;
  EXPECT_EQ(ip.options[1], ip.page_height - 144);  // landscape by default
  drive<kPs>(then({click(1205)}, {click(1)}), [] { hardcopy::WPrintImageOptions(1); });
  EXPECT_EQ(ip.dump_file.trimmed(), "lp @");

  hardcopy::ImagePrintDefaults(4);
  ip.dump_file.assign("dump.prn");
  std::string caption;
  drive<kPlot>(then(retype(1405, ""), {platform::testing::type_into(1405, "other.prn"), click(1)}),
               [] { hardcopy::WPrintImageOptions(1); },
               [&] { caption = platform::testing::toolkit_dialogs_seen().back().title; });
  EXPECT_EQ(caption, "HP/Epson/IBM Printer Output");
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(ip.dump_file.trimmed(), "other.prn");
}

// The answer is the set-up's own: an option dialog closed with OK does not make a cancelled
// set-up print.
TEST_F(DeviceSetup, OptionsOkThenCancelAnswersCancel) {
  hardcopy::RasterPrinterModelSet(29);
  hardcopy::ImagePrintDefaults(4);
  // Model 29 is a one-plane PCL printer: the mono image-dump options.
  platform::testing::answer_toolkit_dialog(32032, {click(1)});
  windows::ModalAnswer() = 1;
  drive<kPlot>({click(1503), click(2)}, [] { hardcopy::WPrintImageOptions(1); });
  EXPECT_TRUE(seen(32032));
  EXPECT_EQ(windows::ModalAnswer(), 2);

  // The plot set-ups: PostScript's Options opens the PostScript options, the raster printer's
  // the option dialog of its model.
  struct Case {
    int device, setup, options;
  };
  for (const Case c :
       {Case{2, kPs, hardcopy::kPostScriptOptionsDialog}, Case{4, kPlot, hardcopy::kPclMonoOptionsDialog}}) {
    SCOPED_TRACE(c.device);
    platform::testing::reset_toolkit_dialog_responders();
    hardcopy::IGrHardcopyDevice(1, c.device);
    opt()[22] = 0;
    platform::testing::answer_toolkit_dialog(c.options, {click(1)});
    windows::ModalAnswer() = 1;
    const auto call = [] { hardcopy::WHardcopyOptions(1); };
    if (c.setup == kPs) drive<kPs>({click(1503), click(2)}, call);
    else drive<kPlot>({click(1503), click(2)}, call);
    EXPECT_TRUE(seen(c.options));
    EXPECT_EQ(windows::ModalAnswer(), 2);
  }
}

}  // namespace device_setup_test
