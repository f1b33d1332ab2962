// A value dragged from another program and dropped into a number field that does not have the
// focus: OK, Apply, the close box and Escape, each of which stores the dialog, refuse it as they
// refuse it typed (a beep, the focus back in that field with its text selected, the dialog still
// up, nothing stored), and store a value within the field's range as typing would. Typing and
// pasting into the focused field are the controls: the same text ends the same way.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/rows.h"
#include "input_dialogs_fixture.h"
#include "key_codes.h"
#include "model/material_models.h"
#include "model/project_model.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace input_dialogs_test {
namespace {

using key_codes::kEscapeKey;
constexpr int kAfterEnd = 4147;  // a frame timer's number
constexpr int kPileLoadCommand = 40169;

enum class Entry { drop, paste, type };
enum class End { ok, apply, close_box, escape };

// A number field of an input dialog, a field beside it that holds the focus while the value is
// dropped, and what the project holds of the number.
struct NumberField {
  const char* what;
  int dialog;
  int field;
  int elsewhere;
  int ok;
  int apply;
  std::function<void(double)> open;  // with the project holding the number given
  std::function<double()> stored;
};

struct Row {
  const NumberField* field;
  double start;
  const char* added;  // dropped, pasted or typed after the text shown
  const char* shown;  // the field's text then
  bool refused;
  double stored;  // what the end stores when it is taken
};

class DroppedNumbers : public InputDialogs {
 protected:
  static platform::Handle handle(int dialog, int field) {
    return dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field);
  }
  // The user's input, then every event the program's loop gets up to a timer set after it, each
  // handed to the dispatch.
  static void through_loop(const std::function<void()>& input) {
    input();
    windows::EventTimerSet(10, kAfterEnd, 2);
    dispatch_until(windows::kind::timer, kAfterEnd);
  }
};

// Define Pile Head Loads' Load Increments (1 to 20) kept 8 when "7" dropped on it made "87", and
// kept it for "8x"; Advanced Input's API residual ratio (0.1 to 0.9) stored 0.90099 for "99"
// dropped on "0.900", and 0 for "0.900x". Each end that stores the dialog now refuses such a text
// whichever way it came in, and takes a number within the range.
TEST_F(DroppedNumbers, AnEndThatStoresChecksEveryNumberTheUserChanged) {
  model::ProjectModel& p = project();
  const NumberField increments{
      "Load Increments", 281, 1632, 1083, 1577, 1576,
      [&p](double start) {
        p.PILEHEADLOAD.LOADINCREMENTS = static_cast<int>(start);
        views_test::open_by_command(kPileLoadCommand);
        pump();
      },
      [&p] { return static_cast<double>(p.PILEHEADLOAD.LOADINCREMENTS); }};
  const NumberField residual{
      "API residual ratio", 242, 1660, 1598, 1676, 1687,
      [&p](double start) {
        // Layer 1 of a driven-pile clay material, on the API T-Z curve.
        p.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
        model::MaterialSet& set = model::material_set(p, 1);
        set.NUMMATERIALS = 1;
        set.MODELNUMBER[1] = 101;
        set.MATERIALNAME[1].assign("Clay");
        p.SOILLAYERTABLE.NUMLAYERS = 1;
        p.SOILLAYERTABLE.LAYERMATERIAL[1] = 1;
        p.TZQZMODELTABLE.TZMODEL[1] = 1;
        p.TZQZMODELTABLE.TZRESIDUALRATIO[1] = start;
        input::load_advanced_input(views_test::state().project, 1);
        pump();
      },
      [&p] { return p.TZQZMODELTABLE.TZRESIDUALRATIO[1]; }};
  const std::vector<Row> rows{
      {&increments, 8, "7", "87", true, 8},
      {&increments, 8, "x", "8x", true, 8},
      {&increments, 1, "2", "12", false, 12},
      {&residual, 0.9, "99", "0.90099", true, 0.9},
      {&residual, 0.9, "x", "0.900x", true, 0.9},
      {&residual, 0.5, "1", "0.5001", false, 0.5001},
  };
  for (const Row& row : rows) {
    const NumberField& f = *row.field;
    for (const Entry entry : {Entry::drop, Entry::paste, Entry::type}) {
      // The number filter takes no letter from the keyboard.
      if (entry == Entry::type && std::string_view(row.added) == "x") continue;
      for (const End end : {End::ok, End::apply, End::close_box, End::escape}) {
        SCOPED_TRACE(testing::Message()
                     << f.what << ", \"" << row.shown << "\" "
                     << (entry == Entry::drop ? "dropped" : entry == Entry::paste ? "pasted" : "typed") << ", "
                     << (end == End::ok      ? "OK"
                         : end == End::apply ? "Apply"
                         : end == End::close_box ? "close box"
                                                 : "Escape"));
        // The program's window active again, as the user left it after the dialog before.
        platform::activate_frame(windows::window_slot(0).frame);
        settle();
        f.open(row.start);
        ASSERT_TRUE(shown(f.dialog));
        const platform::Handle field = handle(f.dialog, f.field);
        // Another field has the focus, as the user left it before the drag.
        through_loop([&f] { pt::inject(f.dialog, pt::click(f.elsewhere)); });
        ASSERT_EQ(platform::focused_window(), handle(f.dialog, f.elsewhere));
        through_loop([&] {
          if (entry == Entry::drop) pt::inject(f.dialog, pt::drop_into(f.field, row.added));
          if (entry == Entry::paste) pt::inject(f.dialog, pt::paste_into(f.field, row.added));
          if (entry == Entry::type) pt::inject(f.dialog, pt::type_into(f.field, row.added));
        });
        ASSERT_EQ(platform::text(field), row.shown);
        if (entry == Entry::drop) {
          ASSERT_EQ(platform::focused_window(), handle(f.dialog, f.elsewhere)) << "a drop takes no focus";
        }
        const int beeps = pt::beep_count();
        through_loop([&f, end] {
          if (end == End::ok) pt::inject(f.dialog, pt::click(f.ok));
          if (end == End::apply) pt::inject(f.dialog, pt::click(f.apply));
          if (end == End::close_box) pt::request_close(dialogs::dialog_window_by_id(f.dialog));
          // As a keyboard sends it: to the control with the focus, which keeps it.
          if (end == End::escape)
            pt::inject(f.dialog, pt::press_key(platform::control_id(platform::focused_window()), kEscapeKey));
        });

        if (row.refused) {
          EXPECT_TRUE(shown(f.dialog));
          EXPECT_GT(pt::beep_count(), beeps);
          EXPECT_EQ(platform::focused_window(), field);
          // The text as it came in, selected whole: no row ran to put the stored number back.
          EXPECT_EQ(platform::text(field), row.shown);
          int from = -1;
          int to = -1;
          platform::text_selection(field, from, to);
          EXPECT_EQ(from, 0);
          EXPECT_EQ(to, static_cast<int>(std::string_view(row.shown).size()));
          EXPECT_EQ(f.stored(), row.start);
        } else {
          EXPECT_EQ(shown(f.dialog), end == End::apply);
          EXPECT_EQ(pt::beep_count(), beeps);
          EXPECT_DOUBLE_EQ(f.stored(), row.stored);
        }
        hide(f.dialog);
      }
    }
  }
}

}  // namespace
}  // namespace input_dialogs_test
