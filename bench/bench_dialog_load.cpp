// Loading a dialog of about sixty controls with its extension block on the offscreen window
// system: the first WDialogLoad (template, widgets, field set-up and the block applied, then
// unloaded outside the timing), and a repeated WDialogLoad of the loaded dialog (a selection).

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <string_view>

#include "bench_toolkit.h"
#include "dialogs/combined.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "platform/dialog_widgets.h"
#include "platform/window_system.h"
#include "services/resource_parse.h"

namespace {

// The same 500 is spelled out in the text that dialog_text builds, as "dialog 500" and "extension
// 500". Change all three together, or WDialogLoad asks for a dialog that was never registered.
constexpr int kDialog = 500;

// std::to_chars writes no terminating zero, so the end pointer it returns bounds the append.
// Sixteen characters are ample for a 32-bit int, which needs 11 at most, sign included.
void append(std::string& s, int n) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  s.append(digits, end);
}

// Writes one control as a line of the resource text, for example `  BUTTON 1 250 276 50 14 "OK"
// defpushbutton tabstop group`. The caption goes between the quotes as it is, with no escaping, so
// it must not hold a quote itself.
void control(std::string& s, std::string_view cls, int id, int x, int y, int w, int h, std::string_view text,
             std::string_view styles) {
  s += "  ";
  s += cls;
  for (const int n : {id, x, y, w, h}) {
    s += ' ';
    append(s, n);
  }
  s += " \"";
  s += text;
  s += "\" ";
  s += styles;
  s += '\n';
}

// Fifteen labelled real fields, eight combo menus of five items, a list of twenty items, ten
// check boxes, five radio buttons, three group boxes and three push buttons: 61 controls, with
// ranges, formats, menus, checks, colours and lengths in the block.
std::string dialog_text() {
  std::string s = "dialog 500 popup caption sysmenu\n  title \"Sixty fields\"\n  size 420 300\n";
  // Each section of the extension block grows in its own string while the loops write the
  // controls, so one id serves both the control and its settings. The range lines go straight into
  // this string, which therefore has to come first when the sections are joined.
  std::string block = "extension 500\n[Ranges]\n";
  std::string formats = "[Formats]\n";
  std::string menus = "[Menus]\n";
  std::string checks = "[Checks]\n";
  control(s, "BUTTON", -1, 4, 4, 200, 250, "Values", "groupbox group");
  for (int i = 0; i < 15; ++i) {
    const int id = 1001 + i;
    control(s, "STATIC", -1, 10, 14 + 15 * i, 80, 8, "&Value", "left");
    control(s, "REALEDIT", id, 95, 12 + 15 * i, 100, 12, "1.5", "right autohscroll border tabstop group");
    append(block, id);
    block += " 0 1000\n";
    append(formats, id);
    formats += " (F10.3)\n";
  }
  control(s, "BUTTON", -1, 210, 4, 200, 130, "Choices", "groupbox group");
  for (int i = 0; i < 8; ++i) {
    const int id = 2001 + i;
    control(s, "COMBOBOX", id, 216, 14 + 14 * i, 90, 70, "", "dropdownlist vscroll tabstop group");
    append(menus, id);
    // The 5 matches the five item lines after it, as the 20 does for list 2101; keep count and
    // lines in step.
    menus += " 5 2\nOne\nTwo\nThree\nFour\nFive\n";
  }
  control(s, "LISTBOX", 2101, 312, 14, 90, 110, "", "notify vscroll border tabstop group");
  menus += "2101 20 1\n";
  for (int i = 0; i < 20; ++i) menus += "List item\n";
  control(s, "BUTTON", -1, 210, 138, 200, 116, "Options", "groupbox group");
  for (int i = 0; i < 10; ++i) {
    const int id = 3001 + i;
    control(s, "BUTTON", id, 216, 148 + 10 * i, 90, 9, "&Option", "autocheckbox tabstop");
    // Only even i gets a line, so boxes 3001, 3003, 3005, 3007 and 3009 appear under [Checks] and
    // the other five do not.
    if (i % 2 == 0) {
      append(checks, id);
      checks += " 1\n";
    }
  }
  for (int i = 0; i < 5; ++i) {
    // The group style on the first button alone makes the five one set, which ends at the next
    // control with that style, the OK button.
    control(s, "BUTTON", 3101 + i, 312, 148 + 10 * i, 90, 9, "&Choice",
            i == 0 ? "autoradiobutton group tabstop" : "autoradiobutton");
  }
  control(s, "BUTTON", 1, 250, 276, 50, 14, "OK", "defpushbutton tabstop group");
  control(s, "BUTTON", 2, 305, 276, 50, 14, "Cancel", "pushbutton tabstop");
  control(s, "BUTTON", 9, 360, 276, 50, 14, "&Help", "pushbutton tabstop");
  s += "end\n\n";
  s += block + formats + menus + checks;
  s += "[Colours]\n1001 000 000 255 256 256 256\n2001 256 000 000 255 255 200\n[Lengths]\n1002 20\nend\n";
  return s;
}

// Both benchmarks call this, and the flag lets the set-up run once per process. Building and
// parsing the text happens here, outside the timed loops.
void start() {
  static bool started = false;
  if (started) return;
  started = true;
  dialogs::DialogsInstall();
  bench::open_main_window();
  const services::ParsedResources parsed = services::parse_resources(dialog_text(), "bench.fres");
  for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
  for (const auto& e : parsed.extensions) services::extension_block_register(e);
}

// The text holds 60 controls (1 + 30 + 1 + 8 + 1 + 1 + 10 + 5 + 3), which is the threshold here.
bool loaded_with_its_fields() {
  return dialogs::dialog_state().CurrentDialogId == kDialog &&
         platform::dialog_children(dialogs::current_dialog_window()).size() >= 60;
}

void BM_DialogLoadFirst(benchmark::State& state) {
  start();
  for (auto _ : state) {
    dialogs::WDialogLoad(kDialog);
    state.PauseTiming();
    if (!loaded_with_its_fields()) {
      state.SkipWithError("the dialog did not load");
      break;
    }
    // Without the unload the next iteration would find the dialog loaded and time a mere
    // selection.
    dialogs::WDialogUnload();
    platform::pump(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DialogLoadFirst)->Unit(benchmark::kMicrosecond);

void BM_DialogLoadAgain(benchmark::State& state) {
  start();
  // This untimed load makes every load in the loop a repeated one. If it fails, SkipWithError
  // keeps the loop from running at all.
  dialogs::WDialogLoad(kDialog);
  if (!loaded_with_its_fields()) state.SkipWithError("the dialog did not load");
  for (auto _ : state) {
    dialogs::WDialogLoad(kDialog);
    benchmark::DoNotOptimize(dialogs::dialog_state().DialogLoadedBefore);
  }
  if (dialogs::dialog_state().DialogLoadedBefore != -1) state.SkipWithError("the load was not a selection");
  // Leaves the dialog unloaded, so that a later first-load run starts from the state it needs.
  dialogs::WDialogUnload();
}
BENCHMARK(BM_DialogLoadAgain);

}  // namespace
