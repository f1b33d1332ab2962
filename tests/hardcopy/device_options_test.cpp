// The device option dialogs: every template's fields by the option rule and what OK writes
// back, the bit-image and metafile interplay, Browse, Scale, the restricted form, the EPS
// options, and the hardcopy set-up's branches for these devices.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "hardcopy/device_options.h"
#include "hardcopy_fixture.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "stepped_input.h"
#include "windows/event_queue.h"
#include "windows/message_boxes.h"

namespace device_options_test {

using platform::testing::click;
using platform::testing::FieldInput;
using platform::testing::press_key;
using platform::testing::type_into;
using test_support::retype;

constexpr int kHome = 36;
constexpr int kDown = 40;
constexpr int kUp = 38;

// One thing done while the dialog waits: input into it, or a look at it.
struct Step {
  std::optional<FieldInput> input;
  std::function<void()> look;
};

std::deque<Step>& steps() {
  static std::deque<Step> s;
  return s;
}
int& shown_dialog() {
  static int id = 0;
  return id;
}

// Each step only once the dialog's loop waits with nothing pending, so that every event a
// piece of input causes reaches the loop before the next.
void step_pump(bool wait) {
  if (steps().empty()) {
    platform::pump(wait);
    return;
  }
  const Step next = steps().front();
  steps().pop_front();
  if (next.input) platform::testing::inject_now(shown_dialog(), *next.input);
  else if (next.look) next.look();
}

std::vector<Step> in(const std::vector<FieldInput>& input) {
  std::vector<Step> out;
  for (const FieldInput& i : input) out.push_back(Step{i, nullptr});
  return out;
}
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<Step> look(std::function<void()> f) { return {Step{std::nullopt, std::move(f)}}; }
// A list's item chosen with the keyboard, one change at a time from the top.
std::vector<Step> choose(int field, int item) {
  std::vector<FieldInput> keys{press_key(field, kHome)};
  for (int i = 1; i < item; ++i) keys.push_back(press_key(field, kDown));
  return in(keys);
}

// What a field shows: a list's chosen entry, a check or radio button's state, an edit's text.
std::string shown(int field) {
  const platform::Handle h = dialogs::field_window(field);
  if (h == platform::Handle::none) return "<none>";
  const platform::ControlClass cls = platform::control_class(h);
  if (cls == platform::ControlClass::combo_box) {
    int item = 0;
    dialogs::WDialogGetMenu(field, item);
    if (item < 1) return "";
    std::string text;
    int status = 0;
    dialogs::MenuFieldItemText(field, item, 0, text, status);
    std::string_view t = services::trimmed(text);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    return std::string(t);
  }
  if (cls == platform::ControlClass::button) {
    int state = 0;
    dialogs::WDialogGetCheckBox(field, state);
    return state != 0 ? "on" : "off";
  }
  services::FixedText<260> text = services::FixedText<260>::blank();
  dialogs::WDialogGetString(field, text.ref());
  std::string_view t = text.trimmed();
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  return std::string(t);
}

std::vector<std::string> entries(int field) {
  int kind = 0;
  int status = 0;
  dialogs::MenuFieldKindQuery(field, kind, status);
  int count = 0;
  dialogs::MenuFieldCount(field, kind, count);
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) {
    std::string text;
    dialogs::MenuFieldItemText(field, i, 0, text, status);
    out.push_back(text);
  }
  return out;
}

int state_of(int field) {
  int state = -1;
  int status = 0;
  dialogs::FieldStateQuery(dialogs::field_window(field), state, status);
  return state;
}

constexpr int kEnabled = dialogs::field_state::enabled;
constexpr int kDisabled = dialogs::field_state::disabled;
constexpr int kHidden = dialogs::field_state::hidden;

class DeviceOptions : public hardcopy_test::Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    saved_pump_ = windows::event_loop_seams().pump;
    windows::event_loop_seams().pump = step_pump;
    steps().clear();
    name_ = services::FixedText<260>::blank();
  }
  void TearDown() override {
    windows::event_loop_seams().pump = saved_pump_;
    steps().clear();
    Hardcopy::TearDown();
  }

  // The device selected as an application selects it, its driver initialised.
  static void select(int device) { hardcopy::IGrHardcopyDevice(1, device); }

  // Queues the steps for the next showing of the dialog; seen: its title.
  void expect_dialog(int dialog, std::vector<Step> s) {
    shown_dialog() = dialog;
    platform::testing::respond_to_toolkit_dialog(dialog, [this, s](const platform::testing::ToolkitDialogSeen& seen) {
      title_ = seen.title;
      steps().assign(s.begin(), s.end());
      return std::vector<FieldInput>{};
    });
  }

  // The dialog in show mode 3 on name_ with the steps; the answer.
  int show(int dialog, std::vector<Step> s, int units = 0, int restrict = 0) {
    expect_dialog(dialog, std::move(s));
    windows::ModalAnswer() = 0;
    hardcopy::DeviceOptionsDialog(units, name_.ref(), dialog, 3, restrict);
    EXPECT_TRUE(steps().empty()) << dialog;
    return windows::ModalAnswer();
  }

  services::FixedText<260> name_ = services::FixedText<260>::blank();
  std::string title_;

 private:
  void (*saved_pump_)(bool) = nullptr;
};

void raster_resolutions() {
  hardcopy::HardcopySettingsState& s = hardcopy::settings();
  s.raster_resolution_count = 3;
  s.raster_resolutions[1] = 75;
  s.raster_resolutions[2] = 150;
  s.raster_resolutions[3] = 300;
}

// Each template shows its options by the field rule; OK with nothing changed writes nothing
// back (fill density 50, below the setter's floor of 100, stays 50).
TEST_F(DeviceOptions, TemplatesShowTheirOptionsAndAnUnchangedOkWritesNothing) {
  struct Shown {
    int field;
    std::string text;
  };
  struct Case {
    int dialog, device, units;
    std::string title;
    std::vector<std::pair<int, int>> options;
    std::vector<Shown> shown;
  };
  const std::vector<Case> cases = {
      {32001, 1, 0, "HP-GL plotter", {{21, 3}, {12, 50}, {18, 1}, {19, 0}},
       {{1021, "3"}, {1012, "50"}, {1018, "on"}, {1019, "off"}}},
      {32002, 2, 0, "PostScript", {{16, 20}, {6, 2}, {7, 0}, {15, 1}},
       {{1016, "20"}, {1006, "Invert black/white"}, {1007, "Whole plot"}, {1015, "on"}}},
      {32003, 3, 1, "Scalable Vector Graphics (SVG)", {{1, 800}, {2, 600}, {6, 1}},
       {{1001, "800"}, {1002, "600"}, {1006, "Invert all colours"}, {1405, "plot.out"}}},
      {32006, 6, 1, "Bit image file (PCX/BMP/PNG/JPEG)", {{26, 0}, {1, 640}, {2, 480}, {23, 4}, {32, 150}, {31, 75}},
       {{1026, "PC Paintbrush (PCX)"}, {1001, "640"}, {1002, "480"}, {1023, "16"}, {1032, "150"}, {1031, "75"}}},
      {32008, 8, 1, "AutoCAD DXF", {{1, 720}, {2, 36}, {3, -72}, {4, 0}, {12, 200}, {23, 8}, {40, 1}},
       {{1001, "10.00"}, {1002, "0.50"}, {1003, "-1.00"}, {1004, "0.00"}, {1012, "200"}, {1023, "255"}, {1040, "on"}}},
      {32009, 9, 3, "CGM", {{1, 72}, {2, 36}, {6, 0}, {28, 2}},
       {{1001, "25.40"}, {1002, "12.70"}, {1006, "Original colours"}, {1028, "Windows"}}},
      {32011, 11, 2, "Windows metafile (WMF/EMF)", {{1, 72}, {2, 144}, {27, 2}, {6, 1}, {29, 1}},
       {{1001, "2.54"}, {1002, "5.08"}, {1027, "Enhanced (EMF)"}, {1006, "Invert all colours"}, {1029, "on"},
        {1203, "on"}, {1204, "off"}}},
      {32012, 12, 0, "HP-GL/2", {{21, 59}, {6, 2}}, {{1021, "59"}, {1006, "Invert black/white"}}},
      {32021, 4, 0, "HP PCL (Colour DeskJet/LaserJet)", {{13, 2}, {6, 1}, {19, 1}},
       {{1013, "150"}, {1006, "Monochrome"}, {1019, "At End"}}},
      {32022, 4, 0, "HP PCL (mono DeskJet/LaserJet)", {{13, 3}, {19, 2}}, {{1013, "300"}, {1019, "At Start"}}},
      {32023, 4, 0, "HP PCL (PaintJet)", {{13, 1}, {19, 3}, {6, 2}, {20, 1}},
       {{1013, "75"}, {1019, "Start+End"}, {1006, "Colour, swop b/w"}, {1020, "on"}}},
      {32024, 4, 0, "Epson compatible printer", {{13, 1}, {19, 1}, {6, 0}},
       {{1013, "75"}, {1019, "on"}, {1006, "Original colours"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    select(c.device);
    raster_resolutions();
    for (const auto& [n, value] : c.options) opt()[n] = value;
    const hardcopy::Options before = opt();
    name_.assign("plot.out");
    std::vector<std::string> seen;
    const int answer = show(c.dialog, look([&] {
                                         for (const Shown& s : c.shown) seen.push_back(shown(s.field));
                                       }) + in({click(1)}),
                            c.units);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(title_, c.title);
    ASSERT_EQ(seen.size(), c.shown.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], c.shown[i].text) << c.shown[i].field;
    for (int n = 1; n <= 110; ++n) EXPECT_EQ(opt()[n], before[n]) << "option " << n;
    // The file devices confirm the name shown; the others have none.
    const bool file = c.device == 3 || c.device == 6 || c.device == 8 || c.device == 9 || c.device == 11;
    EXPECT_EQ(name_.trimmed(), file ? "plot.out" : "");
  }
}

// What the user changes goes through the option setter, with its rules.
TEST_F(DeviceOptions, ChangesGoThroughTheOptionSetter) {
  select(1);
  opt()[12] = 300;
  opt()[18] = 0;
  EXPECT_EQ(show(32001, in(retype(1012, "5")) + in({click(1018), click(1)})), 1);
  EXPECT_EQ(opt()[12], 100);  // the setter's floor
  EXPECT_EQ(opt()[18], 1);

  // The DXF colours "7", "14", "255", "24-bit" are 3, 4, 8 and 24 bits; an emptied size reads 0,
  // which the setter refuses.
  select(8);
  ASSERT_EQ(hs().options_device, 8);
  opt()[23] = 8;
  opt()[1] = 720;
  opt()[2] = 500;
  EXPECT_EQ(show(32008, choose(1023, 1) + in(retype(1001, "5")) + in(retype(1002, "")) + in({click(1)}), 1), 1);
  EXPECT_EQ(opt()[23], 3);
  EXPECT_EQ(opt()[1], 360);
  EXPECT_EQ(opt()[2], 500);

  // Reset printer: "At End" stores 1 (a reset after the page), "At Start" 2.
  select(4);
  raster_resolutions();
  opt()[19] = 0;
  opt()[13] = 1;
  EXPECT_EQ(show(32021, choose(1019, 3) + choose(1013, 3) + in({click(1)})), 1);
  EXPECT_EQ(opt()[19], 2);
  EXPECT_EQ(opt()[13], 3);
  EXPECT_EQ(show(32022, choose(1019, 2) + in({click(1)})), 1);
  EXPECT_EQ(opt()[19], 1);

  // Cancel writes nothing.
  EXPECT_EQ(show(32023, choose(1019, 4) + in({click(1020), click(2)})), 2);
  EXPECT_EQ(opt()[19], 1);
  EXPECT_EQ(opt()[20], 0);
}

// The bit-image formats: JPEG shows the quality and only "16M"; back to PNG the four colours
// return with "16M" chosen, and the file's extension follows the format.
TEST_F(DeviceOptions, BitImageFormatColoursQualityAndExtension) {
  select(6);
  ASSERT_EQ(hs().options_device, 6);
  opt()[26] = 3;  // PNG
  opt()[23] = 8;
  name_.assign("/tmp/run.1/picture.png");
  std::vector<std::string> at_png, at_jpeg, back_at_png;
  std::vector<int> quality;
  std::vector<std::string> names;
  const auto take = [&](std::vector<std::string>& into) {
    into = entries(1023);
    into.push_back(shown(1023));
    quality.push_back(state_of(1031));
    quality.push_back(state_of(2031));
    names.push_back(shown(1405));
  };
  EXPECT_EQ(show(32006, look([&] { take(at_png); }) + in({press_key(1026, kDown)}) + look([&] { take(at_jpeg); }) +
                            in({press_key(1026, kUp)}) + look([&] { take(back_at_png); }) + in({click(1)})),
            1);
  EXPECT_EQ(at_png, (std::vector<std::string>{"2", "16", "256", "16M", "256"}));
  EXPECT_EQ(at_jpeg, (std::vector<std::string>{"16M", "16M"}));
  EXPECT_EQ(back_at_png, (std::vector<std::string>{"2", "16", "256", "16M", "16M"}));
  EXPECT_EQ(quality, (std::vector<int>{kHidden, kHidden, kEnabled, kEnabled, kHidden, kHidden}));
  EXPECT_EQ(names, (std::vector<std::string>{"/tmp/run.1/picture.png", "/tmp/run.1/picture.jpg", "/tmp/run.1/picture.png"}));
  EXPECT_EQ(opt()[26], 3);
  EXPECT_EQ(opt()[23], 24);
  EXPECT_EQ(name_.trimmed(), "/tmp/run.1/picture.png");

  // Transparent PNG stores 24 bits; a print command keeps its name.
  opt()[23] = 4;
  name_.assign("lp @ -d x");
  EXPECT_EQ(show(32006, in({press_key(1026, kDown), press_key(1026, kDown), click(1)})), 1);
  EXPECT_EQ(opt()[26], 5);
  EXPECT_EQ(opt()[23], 24);
  EXPECT_EQ(name_.trimmed(), "lp @ -d x");

  // The RLE list holds "16" and "256": a one-bit BMP shows "16" and stores 4 bits.
  opt()[26] = 1;
  opt()[23] = 1;
  name_.assign("shot");
  std::vector<std::string> rle;
  EXPECT_EQ(show(32006, in({press_key(1026, kDown)}) + look([&] {
                          rle = entries(1023);
                          rle.push_back(shown(1023));
                        }) + in({click(1)})),
            1);
  EXPECT_EQ(rle, (std::vector<std::string>{"16", "256", "16"}));
  EXPECT_EQ(opt()[26], 2);
  EXPECT_EQ(opt()[23], 4);
  EXPECT_EQ(name_.trimmed(), "shot.bmp");  // appended to a name without one
}

// Browse: the filter follows the format; a name's extension chooses the format, but "bmp"
// keeps the RLE format and "png" the transparent one.
TEST_F(DeviceOptions, BitImageBrowse) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("device_options_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  select(6);
  struct Case {
    int format;  // option 26
    std::string chosen;
    int filter;  // the filter offered first
    int stored;
  };
  for (const Case& c : {Case{2, "a.bmp", 1, 2}, Case{3, "b.BMP", 3, 1}, Case{3, "c.jpeg", 3, 4}, Case{5, "d.png", 3, 5},
                        Case{4, "e.pcx", 4, 0}, Case{0, "f.png", 2, 3}}) {
    SCOPED_TRACE(c.chosen);
    platform::testing::reset_toolkit_dialog_responders();
    opt()[26] = c.format;
    name_.assign((dir / "start.png").string());
    int filter = 0;
    std::string title;
    platform::testing::respond_to_file_dialog([&](const platform::testing::FileDialogSeen& seen) {
      filter = seen.filter_index;
      title = seen.title;
      return platform::testing::FileDialogAnswer{false, 0, (dir / c.chosen).string()};
    });
    EXPECT_EQ(show(32006, in({click(1502), click(1)})), 1);
    EXPECT_EQ(filter, c.filter);
    EXPECT_EQ(title, "BMP/PCX/PNG bit image file");
    EXPECT_EQ(opt()[26], c.stored);
    EXPECT_EQ(name_.trimmed(), (dir / c.chosen).string());
  }
  std::filesystem::remove_all(dir);
}

// The metafile's destination: a blank name is the clipboard, and OK then gives a blank name;
// the format gives the name its extension and enables the 9x/Me field only for EMF.
TEST_F(DeviceOptions, MetafileDestinationAndFormat) {
  select(11);
  opt()[27] = 0;
  name_.assign("drawing.wmf");
  std::vector<std::string> seen;
  std::vector<int> win9x;
  EXPECT_EQ(show(32011, look([&] {
                          seen.push_back(shown(1204));
                          win9x.push_back(state_of(1029));
                        }) + choose(1027, 3) + look([&] {
                          seen.push_back(shown(1405));
                          win9x.push_back(state_of(1029));
                        }) + in(retype(1405, "")) + look([&] { seen.push_back(shown(1204)); }) + in({click(1)}),
                 2),
            1);
  EXPECT_EQ(seen, (std::vector<std::string>{"off", "drawing.emf", "on"}));
  EXPECT_EQ(win9x, (std::vector<int>{kDisabled, kEnabled}));
  EXPECT_EQ(opt()[27], 2);
  EXPECT_TRUE(name_.is_blank());

  // From the clipboard, a typed name chooses the file; Browse with another extension turns EMF
  // back into WMF.
  name_.assign("");
  const std::filesystem::path chosen = std::filesystem::temp_directory_path() / "device_options_no_such.wmf";
  platform::testing::answer_file_dialog(chosen.string());
  std::string radio;
  EXPECT_EQ(show(32011, look([&] { radio = shown(1203); }) + in({type_into(1405, "x"), click(1502)}) +
                            look([&] { radio += shown(1203); }) + in({click(1)})),
            1);
  EXPECT_EQ(radio, "offon");
  EXPECT_EQ(opt()[27], 0);
  EXPECT_EQ(name_.trimmed(), chosen.string());
}

// Scale on at 800 x 600: the percentage sizes from that, truncating; Scale off edits the sizes.
TEST_F(DeviceOptions, SvgScale) {
  select(3);
  opt()[1] = 800;
  opt()[2] = 600;
  std::vector<std::string> sizes;
  std::vector<int> states;
  const auto take = [&] {
    sizes.push_back(shown(1001) + "x" + shown(1002));
    states.push_back(state_of(1005));
    states.push_back(state_of(1001));
  };
  EXPECT_EQ(show(32003, look(take) + in({click(1801)}) + look(take) + in(retype(1005, "50")) + look(take) +
                            in(retype(1005, "33")) + look(take) + in({click(1)})),
            1);
  EXPECT_EQ(sizes, (std::vector<std::string>{"800x600", "800x600", "400x300", "264x198"}));
  EXPECT_EQ(states, (std::vector<int>{kDisabled, kEnabled, kEnabled, kDisabled, kEnabled, kDisabled, kEnabled, kDisabled}));
  EXPECT_EQ(opt()[1], 264);
  EXPECT_EQ(opt()[2], 198);
}

// The restricted form disables the fields of options 6, 7, 29, 30, 38, 39 and 40 and nothing else.
TEST_F(DeviceOptions, RestrictedForm) {
  struct Case {
    int dialog, device;
    std::vector<int> disabled, enabled;
  };
  for (const Case& c : {Case{32011, 11, {1006, 1029}, {1405, 1027, 1001, 1203}},
                        Case{32008, 8, {1040}, {1001, 1012, 1023, 1405}}, Case{32003, 3, {1006}, {1001, 1405}},
                        Case{32009, 9, {1006}, {1028, 1001}}, Case{32012, 12, {1006}, {1021}},
                        Case{32021, 4, {1006}, {1013, 1019}}, Case{32024, 4, {1006}, {1013, 1019}}}) {
    SCOPED_TRACE(c.dialog);
    select(c.device);
    opt()[27] = 2;  // EMF: 1029 would be enabled
    name_.assign("f.emf");
    std::vector<int> disabled, enabled;
    EXPECT_EQ(show(c.dialog, look([&] {
                               for (int f : c.disabled) disabled.push_back(state_of(f));
                               for (int f : c.enabled) enabled.push_back(state_of(f));
                             }) + (c.device == 11 ? choose(1027, 3) + look([&] { disabled.push_back(state_of(1029)); })
                                                  : std::vector<Step>{}) +
                                 in({click(2)}),
                   0, 1),
              2);
    for (int s : disabled) EXPECT_EQ(s, kDisabled);
    for (int s : enabled) EXPECT_EQ(s, kEnabled);
  }
}

// A template that cannot be loaded: nothing shown, the answer and the options left, no error.
TEST_F(DeviceOptions, MissingTemplateLeavesTheAnswer) {
  select(6);
  hs().once_name.assign("Title");
  windows::ModalAnswer() = 7;
  const hardcopy::Options before = opt();
  hardcopy::DeviceOptionsDialog(0, name_.ref(), 32005, 3, 0);
  EXPECT_EQ(windows::ModalAnswer(), 7);
  EXPECT_TRUE(hs().once_name.is_blank());
  EXPECT_TRUE(errors().empty());
  for (int n = 1; n <= 110; ++n) EXPECT_EQ(opt()[n], before[n]);
  EXPECT_TRUE(platform::testing::toolkit_dialogs_seen().empty());
}

// Show mode 1 (the printer set-ups' Options): modal, OK reads back, Cancel answers 2; the
// name is not touched.
TEST_F(DeviceOptions, ModalShowMode) {
  select(4);
  raster_resolutions();
  opt()[13] = 1;
  opt()[6] = 0;
  opt()[19] = 0;
  name_.assign("printer.out");
  hs().once_name.assign("Options of the printer");
  std::string title;
  platform::testing::respond_to_toolkit_dialog(32024, [&](const platform::testing::ToolkitDialogSeen& seen) {
    title = seen.title;
    EXPECT_TRUE(seen.waits);
    dialogs::WDialogPutOption(1013, 2);
    return std::vector<FieldInput>{click(1019), click(1)};
  });
  windows::ModalAnswer() = 0;
  hardcopy::DeviceOptionsDialog(0, name_.ref(), 32024, 1, 0);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(title, "Options of the printer");
  EXPECT_EQ(opt()[13], 2);
  EXPECT_EQ(opt()[19], 1);
  EXPECT_EQ(name_.trimmed(), "printer.out");
  EXPECT_TRUE(hs().once_name.is_blank());

  platform::testing::respond_to_toolkit_dialog(32024, [](const platform::testing::ToolkitDialogSeen&) {
    dialogs::WDialogPutOption(1013, 3);
    return std::vector<FieldInput>{click(2)};
  });
  hardcopy::DeviceOptionsDialog(0, name_.ref(), 32024, 1, 0);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(opt()[13], 2);
}

// The EPS options edit the block given: sizes in the unit, orientation swapping them, colours
// and stroke frequency; Cancel keeps all.
TEST_F(DeviceOptions, EpsOptions) {
  hardcopy::Options block{};
  block[1] = 720;
  block[2] = 360;
  block[5] = 1;
  block[6] = 0;
  block[7] = 1;
  block[16] = 50;
  name_.assign("figure.eps");
  std::vector<std::string> seen;
  expect_dialog(32025, look([&] {
                         for (int f : {1405, 1001, 1002, 1202, 1006, 1007, 1016}) seen.push_back(shown(f));
                       }) + in({click(1201)}) +
                           look([&] { seen.push_back(shown(1001) + "x" + shown(1002)); }) + choose(1006, 3) +
                           choose(1007, 1) + in(retype(1016, "99")) + in({click(1)}));
  windows::ModalAnswer() = 0;
  hardcopy::EpsOptionsDialog(1, name_.ref(), block);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(title_, "Encapsulated PostScript (EPS)");
  EXPECT_EQ(seen, (std::vector<std::string>{"figure.eps", "10.00", "5.00", "on", "Original colours", "Fills only", "50",
                                            "5.00x10.00"}));
  EXPECT_EQ(block[5], 0);
  EXPECT_EQ(block[1], 360);
  EXPECT_EQ(block[2], 720);
  EXPECT_EQ(block[6], 2);
  EXPECT_EQ(block[7], 0);
  EXPECT_EQ(block[16], 99);

  const hardcopy::Options kept = block;
  expect_dialog(32025, in(retype(1001, "1")) + in({click(2)}));
  hardcopy::EpsOptionsDialog(1, name_.ref(), block);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  for (int n = 1; n <= 110; ++n) EXPECT_EQ(block[n], kept[n]);
}

// The hardcopy set-up on these devices: Cancel leaves options and name with the answer 2;
// units -1 show inches and the restricted form; OK confirms the name; EPS opens its options.
TEST_F(DeviceOptions, HardcopySetUpBranches) {
  select(6);
  hs().output_file.assign("kept.png");
  opt()[1] = 640;
  const hardcopy::Options before = opt();
  const int width = hs().page_width;
  expect_dialog(32006, in(retype(1001, "100")) + in({press_key(1026, kDown), click(2)}));
  windows::ModalAnswer() = 1;
  hardcopy::WHardcopyOptions(0, std::nullopt, "Set-up");
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(title_, "Set-up");
  for (int n = 1; n <= 110; ++n) EXPECT_EQ(opt()[n], before[n]) << n;
  EXPECT_EQ(hs().page_width, width);
  EXPECT_EQ(hs().output_file.trimmed(), "kept.png");

  select(11);
  opt()[1] = 72;
  hs().output_file.assign("old.wmf");
  std::string inches;
  int colours = -1;
  expect_dialog(32011, look([&] {
                         inches = shown(1001);
                         colours = state_of(1006);
                       }) + in(retype(1405, "new.wmf")) + in({click(1)}));
  hardcopy::WHardcopyOptions(-1);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(inches, "1.00");
  EXPECT_EQ(colours, kDisabled);
  EXPECT_EQ(hs().output_file.trimmed(), "new.wmf");

  // A caller's name is shown and replaced; the output name is left.
  services::FixedText<260> given = services::FixedText<260>::blank();
  given.assign("given.wmf");
  std::string shown_name;
  expect_dialog(32011, look([&] { shown_name = shown(1405); }) + in(retype(1405, "other.wmf")) + in({click(1)}));
  hardcopy::WHardcopyOptions(3, given.ref());
  EXPECT_EQ(shown_name, "given.wmf");
  EXPECT_EQ(given.trimmed(), "other.wmf");
  EXPECT_EQ(hs().output_file.trimmed(), "new.wmf");

  select(2);
  opt()[22] = 1;
  opt()[1] = 144;
  hs().output_file.assign("page.eps");
  expect_dialog(32025, in(retype(1001, "1")) + in(retype(1405, "fig.eps")) + in({click(1)}));
  hardcopy::WHardcopyOptions(1);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(opt()[1], 72);
  EXPECT_EQ(hs().output_file.trimmed(), "fig.eps");
}

// The two templates that no routine opens load with their fields.
TEST_F(DeviceOptions, UnopenedTemplatesLoad) {
  struct Case {
    int dialog;
    std::string title;
    std::vector<int> fields;
  };
  for (const Case& c : {Case{32099, "Text file hardcopy", {1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1501, 1406, 1, 2}},
                        Case{32100, "Printers/plotters", {1401, 1402, 1403, 1, 2}}}) {
    SCOPED_TRACE(c.dialog);
    dialogs::WDialogLoad(c.dialog);
    ASSERT_EQ(dialogs::dialog_state().CurrentDialogId, c.dialog);
    std::string title;
    platform::testing::respond_to_toolkit_dialog(c.dialog, [&](const platform::testing::ToolkitDialogSeen& seen) {
      title = seen.title;
      for (int f : c.fields) EXPECT_NE(dialogs::field_window(f), platform::Handle::none) << f;
      if (c.dialog == 32099) {
        EXPECT_EQ(entries(1106), (std::vector<std::string>{"Courier", "Courier Italic", "Courier Bold", "Courier Bold/Italic"}));
        EXPECT_EQ(shown(1105), "off");
      }
      return std::vector<FieldInput>{click(2)};
    });
    dialogs::WDialogShow(dialogs::kCentred, dialogs::kCentred, 0, dialogs::show_mode::modal);
    dialogs::WDialogUnload();
    EXPECT_EQ(title, c.title);
  }
}

}  // namespace device_options_test
