// The Analysis Option, Project Properties, Display Options and Define Pile Head Loads dialogs,
// the pile lengths for settlement, and the Pile Top Position Option and Pile Length dialogs that
// no command opens: opened as the user opens them on a new project in the program's window,
// typed into, clicked, then closed with OK, Apply or the close box; boxes answered by
// responders.

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "dialog_driving.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "grid/api.h"
#include "grid/record.h"
#include "grid/store.h"
#include "input/analysis_options.h"
#include "input/project_dialogs.h"
#include "input/settlement_lengths.h"
#include "input/input_tree.h"
#include "input/rows.h"
#include "dialogs/fields.h"
#include "key_codes.h"
#include "platform/testing_toolkit_dialogs.h"
#include "model/project_file_write.h"
#include "model/records_project.h"
#include "model/unit_constants.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "services/os_directory.h"
#include "test_colours.h"
#include "windows/events.h"

namespace option_dialogs_test {

namespace pt = platform::testing;
using dialog_driving::double_of;
using dialog_driving::shown;
using dialog_driving::state_of;
using dialog_driving::text_of;

constexpr int kAnalysisOptionCommand = 40005;
constexpr int kProjectPropertiesCommand = 40043;
constexpr int kDisplaySettingsButton = 40116;
constexpr int kPileLoadCommand = 40169;

constexpr int kHidden = 3;
constexpr int kEnabled = 1;
using key_codes::kDownArrow;
using key_codes::kUpArrow;
using key_codes::kKeyA;
using key_codes::kTabKey;

constexpr std::array<int, 7> kStandardButtons{1317, 1503, 1508, 1511, 1512, 1509, 1631};
constexpr std::array<int, 10> kDrivenOnly{1314, 1310, 1071, 1689, 1721, 1072, 1691, 1692, 1313, 1690};

using test_colours::rgb;

class OptionDialogs : public dialog_driving::NewProjectTest {
 protected:
  void TearDown() override {
    for (const int dialog : {195, 101, 161, 281, 270, 165, 133, 104}) hide(dialog);
    NewProjectTest::TearDown();
  }

  static void hide(int dialog) { dialog_driving::hide(dialog); }

  // The injected input runs in a waiting pump; what it sent is handled.
  static void dispatch_pending() {
    platform::pump(true);
    dialog_driving::dispatch_pending();
  }
  static void dispatch_until(int wanted_kind, int value) { dialog_driving::dispatch_until(wanted_kind, value); }
  static void click(int dialog, int button) { dialog_driving::click(dialog, button); }
  // A press the dialog may refuse: whatever it sent is handled.
  static void try_click(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    dispatch_pending();
  }
  static void click_radio(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    dispatch_until(windows::kind::field_changed, button);
  }
  static void close_box(int dialog) { dialog_driving::close_box(dialog); }
  // The field's text selected whole, then replaced by typing or pasting.
  // The focus arrives in a pump of its own: a field taking it counts as unedited from then on.
  static void replace(int dialog, int field, std::string_view text, bool paste = false) {
    pt::inject(dialog, pt::press_key(field, pt::KeyStroke{kKeyA, platform::Modifiers{true, false, false}}));
    dispatch_pending();
    pt::inject(dialog, paste ? pt::paste_into(field, text) : pt::type_into(field, text));
    dispatch_pending();
  }
  static int integer_of(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int value = -1;
    dialogs::WDialogGetInteger(field, value);
    return value;
  }
  static int radio_of(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int index = 0;
    dialogs::WDialogGetRadioButton(field, index);
    return index;
  }
  static int menu_of(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int item = 0;
    dialogs::WDialogGetMenu(field, item);
    return item;
  }
  static int checked(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int state = -1;
    dialogs::WDialogGetCheckBox(field, state);
    return state;
  }

};

// ---- Analysis Option ----

void fill_options(model::ProjectModel& p, std::int32_t units) {
  model::AnalysisOptions& o = p.ANALYSISOPTIONS;
  o.UNITFLAG = units;
  o.SELECTEDPILETYPE = model::kDrivenPile;
  o.MINPILELENGTH = 2.0;
  o.MAXPILELENGTH = 30.0;
  o.NUMPILELENGTHS = 60;
  o.SHAFTREDUCTIONFACTOR = 0.7;
  o.PILEHEADDEPTH = 1.5;
  o.ICPROUGHNESS = 3e-5;
  o.ENDBEARINGLOADING = 2;
  p.DESIGNFACTORS.STANDARD = 3;
}

// The dialog shows the stored options with the length units of the project; the close box
// stores them unchanged, rebuilds the tree and redraws the profile.
TEST_F(OptionDialogs, AnalysisOptionShowsTheOptionsInEitherUnitSystem) {
  for (const auto& [units, unit] : {std::pair{model::kUnitsSI, "(m)"}, std::pair{model::kUnitsEnglish, "(ft)"}}) {
    fill_options(project(), units);
    views_test::open_by_command(kAnalysisOptionCommand);
    ASSERT_TRUE(shown(195));
    for (const int label : {1307, 1316, 1194, 1721}) EXPECT_EQ(text_of(195, label), unit) << label;
    EXPECT_EQ(menu_of(195, 1124), 1);
    EXPECT_EQ(text_of(195, 1086), "2.00");
    EXPECT_EQ(text_of(195, 1042), "30.00");
    EXPECT_EQ(integer_of(195, 1174), 60);
    EXPECT_EQ(text_of(195, 1314), "0.70");
    EXPECT_EQ(text_of(195, 1254), "1.50");
    EXPECT_EQ(text_of(195, 1690), "3.000E-05");
    EXPECT_EQ(radio_of(195, 1691), 2);
    EXPECT_EQ(radio_of(195, 1317), 3);
    const model::AnalysisOptions before = project().ANALYSISOPTIONS;
    dialog_driving::forget_refreshes();
    close_box(195);
    EXPECT_FALSE(shown(195));
    const model::AnalysisOptions& after = project().ANALYSISOPTIONS;
    EXPECT_EQ(after.MINPILELENGTH, before.MINPILELENGTH);
    EXPECT_EQ(after.MAXPILELENGTH, before.MAXPILELENGTH);
    EXPECT_EQ(after.NUMPILELENGTHS, before.NUMPILELENGTHS);
    EXPECT_EQ(after.SHAFTREDUCTIONFACTOR, before.SHAFTREDUCTIONFACTOR);
    EXPECT_EQ(after.ICPROUGHNESS, before.ICPROUGHNESS);
    EXPECT_EQ(after.ENDBEARINGLOADING, 2);
    EXPECT_EQ(project().DESIGNFACTORS.STANDARD, 3);
    EXPECT_EQ(views_test::tree_builds(), 1);
    EXPECT_TRUE(profile_redrawn());
  }
}

// Position k of the standard group is standard k: its label, the change stored at once with
// its presets, and OK and a reopening agreeing.
TEST_F(OptionDialogs, TheStandardsRadioPositionIsTheStandard) {
  for (int k = 1; k <= 7; ++k) {
    const int button = kStandardButtons[static_cast<std::size_t>(k - 1)];
    project().DESIGNFACTORS.STANDARD = k == 1 ? 2 : 1;
    views_test::open_by_command(kAnalysisOptionCommand);
    EXPECT_EQ(text_of(195, button), model::kDesignStandardTexts[k - 1]) << k;
    click_radio(195, button);
    EXPECT_EQ(project().DESIGNFACTORS.STANDARD, k);
    click(195, 1029);
    EXPECT_EQ(project().DESIGNFACTORS.STANDARD, k);
    views_test::open_by_command(kAnalysisOptionCommand);
    EXPECT_EQ(radio_of(195, 1317), k);
    close_box(195);
  }
}

// A new standard presets the factors of the project's pile type; choosing the standard in use
// again keeps what the user set.
TEST_F(OptionDialogs, ChoosingAnotherStandardPresetsItsFactors) {
  model::DesignFactors& f = project().DESIGNFACTORS;
  f.STANDARD = 1;
  f.SLSCHECK = 0;
  f.COMPRESSIONLOAD1 = 50.0;
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = model::kBoredPile;
  views_test::open_by_command(kAnalysisOptionCommand);
  click_radio(195, 1509);
  EXPECT_EQ(f.STANDARD, 6);
  EXPECT_EQ(f.SHAFTFACTOR1, 1.6);
  EXPECT_EQ(f.BASEFACTOR1, 2.0);
  EXPECT_EQ(f.MODELFACTOR, 1.4);
  EXPECT_EQ(f.COMPRESSIONLOAD1, 0.0);

  f.SHAFTFACTOR1 = 1.23;
  pt::inject(195, pt::click(1509));
  click_radio(195, 1509);
  EXPECT_EQ(f.STANDARD, 6);
  EXPECT_EQ(f.SHAFTFACTOR1, 1.23);
  close_box(195);
}

// "Bored Pile" hides the reduction factor, the ICP groups, Rcla and the loading buttons;
// "Driven Pile" shows them again with what they held, and OK stores the hidden values too.
TEST_F(OptionDialogs, BoredPileHidesTheDrivenPileFields) {
  views_test::open_by_command(kAnalysisOptionCommand);
  for (const int field : kDrivenOnly) EXPECT_EQ(state_of(195, field), kEnabled) << field;
  pt::inject(195, pt::press_key(1124, kDownArrow));
  dispatch_until(windows::kind::field_changed, 1124);
  for (const int field : kDrivenOnly) EXPECT_EQ(state_of(195, field), kHidden) << field;
  for (const int field : kStandardButtons) EXPECT_EQ(state_of(195, field), kEnabled) << "other fields stay " << field;
  EXPECT_EQ(project().ANALYSISOPTIONS.SELECTEDPILETYPE, model::kDrivenPile) << "stored before OK";
  pt::inject(195, pt::press_key(1124, kUpArrow));
  dispatch_until(windows::kind::field_changed, 1124);
  for (const int field : kDrivenOnly) EXPECT_EQ(state_of(195, field), kEnabled) << field;
  EXPECT_EQ(text_of(195, 1314), "0.80");
  replace(195, 1314, "0.6");
  pt::inject(195, pt::press_key(1124, kDownArrow));
  dispatch_until(windows::kind::field_changed, 1124);
  click(195, 1029);
  EXPECT_EQ(project().ANALYSISOPTIONS.SELECTEDPILETYPE, model::kBoredPile);
  EXPECT_DOUBLE_EQ(project().ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR, 0.6);
  views_test::open_by_command(kAnalysisOptionCommand);
  EXPECT_EQ(menu_of(195, 1124), 2);
  for (const int field : kDrivenOnly) EXPECT_EQ(state_of(195, field), kHidden) << field;
}

// The per-length tables hold 500 lengths: a count typed or pasted outside 1..500 is refused by
// OK and by the close box, which leave the count in force; mended, the close box stores it.
TEST_F(OptionDialogs, TheLengthCountStaysWithinTheTables) {
  struct Case {
    const char* text;
    bool paste;
  };
  for (const Case& c : {Case{"501", false}, Case{"1000", true}, Case{"0", false}}) {
    for (const bool ok_first : {true, false}) {
      views_test::open_by_command(kAnalysisOptionCommand);
      replace(195, 1174, c.text, c.paste);
      EXPECT_EQ(text_of(195, 1174), c.text) << "the field holds what was put there";
      if (ok_first) {
        try_click(195, 1029);
        EXPECT_TRUE(shown(195)) << c.text;
        EXPECT_EQ(project().ANALYSISOPTIONS.NUMPILELENGTHS, 100) << c.text;
      }
      dialog_driving::refused_close(195);
      EXPECT_TRUE(shown(195)) << c.text;
      EXPECT_EQ(project().ANALYSISOPTIONS.NUMPILELENGTHS, 100) << c.text << (ok_first ? " after OK" : "");
      replace(195, 1174, "100", false);
      close_box(195);
      EXPECT_FALSE(shown(195)) << c.text;
    }
  }
  // 500 is taken, and the spin arrow stops there.
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 500;
  views_test::open_by_command(kAnalysisOptionCommand);
  pt::FieldInput up;
  up.kind = pt::FieldInput::Kind::spin;
  up.field = 1174;
  up.direction = 1;
  pt::inject(195, up);
  dispatch_pending();
  click(195, 1029);
  EXPECT_EQ(project().ANALYSISOPTIONS.NUMPILELENGTHS, 500);
}

// Apply stores and fills the dialog again from the model, which stays open.
TEST_F(OptionDialogs, AnalysisOptionApplyStoresAndShowsTheStoredValues) {
  views_test::open_by_command(kAnalysisOptionCommand);
  replace(195, 1042, "31.256");
  click_radio(195, 1503);
  // None of the ten lengths selected for the settlement analysis is a length of the new steps.
  pt::answer_message_box(platform::box_answer::ok);
  click(195, 1557);
  EXPECT_TRUE(shown(195));
  EXPECT_DOUBLE_EQ(project().ANALYSISOPTIONS.MAXPILELENGTH, 31.256);
  EXPECT_EQ(text_of(195, 1042), "31.26");
  EXPECT_EQ(radio_of(195, 1317), 2);
  EXPECT_EQ(project().DESIGNFACTORS.STANDARD, 2);
}

// The older Option dialog of the step tree reads the Analysis Option dialog back with its OK.
TEST_F(OptionDialogs, TheOlderOptionDialogStoresTheAnalysisOptions) {
  views_test::open_by_command(kAnalysisOptionCommand);
  replace(195, 1086, "3.5");
  dialogs::WDialogLoad(104);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  dispatch_pending();
  click(104, 1248);
  EXPECT_FALSE(shown(104));
  EXPECT_DOUBLE_EQ(project().ANALYSISOPTIONS.MINPILELENGTH, 3.5);
}

// ---- Project Properties ----

// Each text field takes no more than the project keeps, 64 characters or the description's
// 1280, typed or pasted (the read-only date when put); OK stores what the fields show, and
// reopening shows it again.
TEST_F(OptionDialogs, ProjectPropertiesFieldsTakeNoMoreThanTheProjectKeeps) {
  struct Field {
    int id;
    std::size_t kept;
    bool paste;
    std::string text;
  };
  std::string description;
  for (int line = 0; line < 130; ++line) description += "Line " + std::string(1, static_cast<char>('A' + line % 26)) + "...;";
  std::string pasted_lines;
  for (int line = 0; pasted_lines.size() < 1400; ++line) pasted_lines += "Row " + std::to_string(line) + "\n";
  const std::vector<Field> fields = {
      {1153, 64, true, std::string(62, 'a') + "\xe9\xb0\xe9" + std::string(35, 'b')},  // beyond ASCII: pasted
      {1154, 64, false, "J" + std::string(70, '7')},
      {1072, 64, false, std::string(64, 'e') + "ngineer"},
      {1155, 64, true, "Client " + std::string(80, 'c')},
      {1156, 1280, false, description},
      {1156, 1280, true, pasted_lines},
  };
  views_test::open_by_command(kProjectPropertiesCommand);
  ASSERT_TRUE(shown(101));
  EXPECT_EQ(views_test::state().input_step, 11);
  for (const Field& f : fields) {
    SCOPED_TRACE(f.id);
    ASSERT_GT(f.text.size(), f.kept);
    replace(101, f.id, f.text, f.paste);
    EXPECT_EQ(text_of(101, f.id), f.text.substr(0, f.kept));
  }
  dialogs::WDialogSelect(101);
  dialogs::WDialogPutString(1073, std::string(70, 'd'));
  EXPECT_EQ(text_of(101, 1073), std::string(64, 'd'));
  const std::string title = text_of(101, 1153), job = text_of(101, 1154), engineer = text_of(101, 1072),
                    client = text_of(101, 1155), lines = text_of(101, 1156);
  click(101, 1347);
  EXPECT_FALSE(shown(101));
  const model::ProjectTitle& t = project().PROJECTTITLE;
  EXPECT_EQ(t.TITLE.trimmed(), title);
  EXPECT_EQ(t.JOBNUMBER.trimmed(), job);
  EXPECT_EQ(t.ENGINEER.trimmed(), engineer);
  EXPECT_EQ(t.CLIENT.trimmed(), client);
  EXPECT_EQ(t.PROJECTDATE.trimmed(), std::string(64, 'd'));
  EXPECT_EQ(t.DESCRIPTION.trimmed(), lines);
  views_test::open_by_command(kProjectPropertiesCommand);
  EXPECT_EQ(text_of(101, 1153), title);
  EXPECT_EQ(text_of(101, 1156), lines);
}

// A character the project cannot keep (it was shown, then saved as "?") is refused as a number
// field refuses a letter: typed, each such key beeps and types nothing; pasted or dropped, the
// text holding it is refused whole with a beep. Characters the project keeps, accents, the euro
// and the dashes among them, go in. OK stores what the field shows, and reopening shows it.
TEST_F(OptionDialogs, ProjectPropertiesRefuseCharactersTheProjectCannotKeep) {
  constexpr int kTitle = 1153;
  constexpr int kDescription = 1156;
  struct Case {
    const char* what;
    pt::FieldInput (*way)(int, std::string_view);
    int field;
    const char* utf8;   // what the user brings in
    std::string shown;  // what the field then shows, in the project's bytes
    bool beeps;
  };
  const std::string start = "Pier 7 ";
  const std::vector<Case> cases{
      {"typed CJK", pt::type_into, kTitle, "中村 Müller", start + " M\xfcller", true},
      {"typed emoji", pt::type_into, kDescription, "🙂 ok", start + " ok", true},
      {"typed Cyrillic", pt::type_into, kDescription, "Дом", start, true},
      {"pasted CJK", pt::paste_into, kTitle, "中村 Müller", start, true},
      {"pasted Cyrillic", pt::paste_into, kDescription, "Дом\nline 2", start, true},
      {"pasted 1252", pt::paste_into, kTitle, "Müller – 5 €", start + "M\xfcller \x96 5 \x80", false},
      {"dropped emoji", pt::drop_into, kTitle, "🙂", start, true},
      {"dropped CJK", pt::drop_into, kDescription, "中村", start, true},
      {"dropped 1252", pt::drop_into, kDescription, "Øst „quay“", start + "\xd8st \x84quay\x93", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    views_test::open_by_command(kProjectPropertiesCommand);
    ASSERT_TRUE(shown(101));
    replace(101, c.field, start);
    const int beeps = pt::beep_count();
    // A drop lands where the pointer lets go, the field's centre: after the short text.
    pt::inject(101, pt::in_utf8(c.way(c.field, c.utf8)));
    dispatch_pending();
    const std::string_view shown_text = services::trimmed(c.shown);
    EXPECT_EQ(text_of(101, c.field), shown_text);
    EXPECT_EQ(pt::beep_count() > beeps, c.beeps);
    click(101, 1347);
    ASSERT_FALSE(shown(101));
    const model::ProjectTitle& t = project().PROJECTTITLE;
    EXPECT_EQ(c.field == kTitle ? t.TITLE.trimmed() : t.DESCRIPTION.trimmed(), shown_text);
    views_test::open_by_command(kProjectPropertiesCommand);
    EXPECT_EQ(text_of(101, c.field), shown_text);
    hide(101);
  }
}

// At the description's limit a key types nothing and leaves no step for Undo: 1270 characters
// pasted and 16 typed (10 go in), Ctrl+Z takes back the typing, then the paste, and the window
// system library warns of nothing (a refused key used to leave a step Undo could not take).
TEST_F(OptionDialogs, UndoGoesBackPastTheDescriptionsLimit) {
  constexpr int kDescription = 1156;
  constexpr int kKeyZ = 90;
  pt::keep_library_warnings();
  (void)pt::kept_library_warnings();
  std::string pasted;
  for (int i = 0; pasted.size() < 1270; ++i) pasted += static_cast<char>('a' + i % 26);
  views_test::open_by_command(kProjectPropertiesCommand);
  ASSERT_TRUE(shown(101));
  replace(101, kDescription, pasted, true);
  ASSERT_EQ(text_of(101, kDescription), pasted);
  pt::inject(101, pt::type_into(kDescription, std::string(16, 'x')));
  dispatch_pending();
  EXPECT_EQ(text_of(101, kDescription), pasted + std::string(10, 'x'));
  const pt::KeyStroke undo{kKeyZ, platform::Modifiers{true, false, false}};
  pt::inject(101, pt::press_key(kDescription, undo));
  dispatch_pending();
  EXPECT_EQ(text_of(101, kDescription), pasted);
  pt::inject(101, pt::press_key(kDescription, undo));
  dispatch_pending();
  EXPECT_EQ(text_of(101, kDescription), "");
  // The offscreen window system's own notes (no keyboard grab) are no trouble of the field's.
  for (const std::string& warning : pt::kept_library_warnings())
    EXPECT_EQ(warning.find("out of range"), std::string::npos) << warning;
}

// Every road into the title and the description keeps what the project can keep: a letter
// with its accent as a separate mark (as some PDFs and file names give it) goes in as the one
// letter, the no-break space stays one in the description as in the title, an input method's
// accent on the letter before the caret replaces it, and a commit the project cannot keep
// changes nothing, the letter it was to replace included. What the field shows is stored by OK
// and shown again on reopening.
TEST_F(OptionDialogs, ProjectPropertiesKeepWhatEveryRoadBringsIn) {
  constexpr int kTitle = 1153;
  constexpr int kDescription = 1156;
  struct Case {
    const char* what;
    pt::FieldInput input;  // its text UTF-8
    std::string shown;     // after "Quay o", in the project's bytes
    bool beeps;
  };
  const std::string start = "Quay o";
  std::vector<Case> cases;
  for (const int field : {kTitle, kDescription}) {
    cases.push_back({"typed no-break space", pt::type_into(field, "\u00a07 m"), start + "\xa0" "7 m", false});
    cases.push_back({"pasted decomposed", pt::paste_into(field, " Mu\u0308ller"), start + " M\xfcller", false});
    cases.push_back({"dropped decomposed", pt::drop_into(field, " Ga\u0301bor"), start + " G\xe1" "bor", false});
    cases.push_back({"committed decomposed", pt::commit_into(field, " e\u0301"), start + " \xe9", false});
    cases.push_back({"committed over the letter", pt::commit_into(field, "\u00f4", 1), "Quay \xf4", false});
    cases.push_back({"refused over the letter", pt::commit_into(field, "\u01a1", 1), start, true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.input.field == kTitle ? " into the title" : " into the description"));
    views_test::open_by_command(kProjectPropertiesCommand);
    ASSERT_TRUE(shown(101));
    replace(101, c.input.field, start);
    const int beeps = pt::beep_count();
    pt::inject(101, pt::in_utf8(c.input));
    dispatch_pending();
    EXPECT_EQ(text_of(101, c.input.field), c.shown);
    EXPECT_EQ(pt::beep_count() > beeps, c.beeps);
    click(101, 1347);
    ASSERT_FALSE(shown(101));
    const model::ProjectTitle& t = project().PROJECTTITLE;
    EXPECT_EQ(c.input.field == kTitle ? t.TITLE.trimmed() : t.DESCRIPTION.trimmed(), c.shown);
    views_test::open_by_command(kProjectPropertiesCommand);
    EXPECT_EQ(text_of(101, c.input.field), c.shown);
    hide(101);
  }
}

// A paste into the description is an undo step of its own though a key that types nothing
// (Shift held for a capital, Caps Lock) comes between it and the typing after it: Ctrl+Z takes
// back the typing and gives the paste back, with the caret where the typing began, so that a
// letter typed then follows the paste; the next Ctrl+Z takes that letter, the next the paste.
TEST_F(OptionDialogs, APasteStaysAnUndoStepAcrossAKeyThatTypesNothing) {
  constexpr int kDescription = 1156;
  constexpr int kShiftKey = 16;
  constexpr int kCapsLockKey = 20;
  constexpr int kKeyZ = 90;
  const pt::KeyStroke undo{kKeyZ, platform::Modifiers{true, false, false}};
  struct Case {
    const char* what;
    pt::FieldInput before, after;
  };
  const Case cases[] = {
      {"Shift held", pt::hold_key(kDescription, kShiftKey), pt::release_key(kDescription, kShiftKey)},
      {"Caps Lock", pt::press_key(kDescription, kCapsLockKey), pt::press_key(kDescription, kCapsLockKey)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    views_test::open_by_command(kProjectPropertiesCommand);
    ASSERT_TRUE(shown(101));
    replace(101, kDescription, "PASTED", true);
    pt::inject(101, c.before);
    pt::inject(101, pt::type_into(kDescription, "T"));
    pt::inject(101, c.after);
    pt::inject(101, pt::type_into(kDescription, "yped"));
    dispatch_pending();
    ASSERT_EQ(text_of(101, kDescription), "PASTEDTyped");
    pt::inject(101, pt::press_key(kDescription, undo));
    dispatch_pending();
    EXPECT_EQ(text_of(101, kDescription), "PASTED");
    pt::inject(101, pt::type_into(kDescription, "x"));
    dispatch_pending();
    EXPECT_EQ(text_of(101, kDescription), "PASTEDx");
    for (const char* after : {"PASTED", ""}) {
      pt::inject(101, pt::press_key(kDescription, undo));
      dispatch_pending();
      EXPECT_EQ(text_of(101, kDescription), after);
    }
    hide(101);
  }
}

// Tab and Shift+Tab leave the multi-line description as they leave every other field: each
// moves the focus on, no tab character joins the text, and OK stores the text typed.
TEST_F(OptionDialogs, TabAndShiftTabLeaveTheDescriptionAsTyped) {
  const pt::KeyStroke tab{kTabKey, {}};
  const pt::KeyStroke back_tab{kTabKey, platform::Modifiers{false, true, false}};
  const std::string typed = "Quay wall on rock";
  views_test::open_by_command(kProjectPropertiesCommand);
  ASSERT_TRUE(shown(101));
  const platform::Handle description = dialogs::dialog_field(dialogs::dialog_window_by_id(101), 1156);
  replace(101, 1156, typed);
  for (const auto& [what, key, next] : {std::tuple{"Tab", tab, 1348}, std::tuple{"Shift+Tab", back_tab, 1073}}) {
    SCOPED_TRACE(what);
    pt::inject(101, pt::press_key(1156, key));
    dispatch_pending();
    EXPECT_NE(platform::focused_window(), description);
    EXPECT_EQ(platform::focused_window(), dialogs::dialog_field(dialogs::dialog_window_by_id(101), next));
    EXPECT_EQ(text_of(101, 1156), typed);
  }
  click(101, 1347);
  EXPECT_FALSE(shown(101));
  EXPECT_EQ(project().PROJECTTITLE.DESCRIPTION.trimmed(), typed);
}

// Texts the user leaves alone are stored back byte for byte by OK, Apply and the close box,
// the read-only date among them; an untitled project shows an empty file name.
TEST_F(OptionDialogs, ProjectPropertiesKeepUneditedTextsByteForByte) {
  model::ProjectTitle& t = project().PROJECTTITLE;
  t.TITLE.assign("  Bridge\tpier \xb5 footing" + std::string(40, 'x'));
  t.JOBNUMBER.assign("J-17/\xa7" "2");
  t.ENGINEER.assign("A. \xd8stergaard ");
  t.CLIENT.assign("Client, \"quoted\"");
  t.PROJECTDATE.assign("13/12/2026");
  t.DESCRIPTION.assign("First line\r\nSecond line\r\n\r\n  indented \xe9");
  const model::ProjectTitle kept = t;
  for (const int way : {1347, 1348, dispatch::kCloseButton}) {
    views_test::open_by_command(kProjectPropertiesCommand);
    EXPECT_EQ(text_of(101, 1098), "");
    services::FixedText<256> directory = services::FixedText<256>::blank();
    services::IOsDirName(directory.ref());
    EXPECT_EQ(text_of(101, 1118), directory.trimmed());
    // Typing into the date changes nothing.
    pt::inject(101, pt::type_into(1073, "99"));
    dispatch_pending();
    EXPECT_EQ(text_of(101, 1073), "13/12/2026");
    if (way == dispatch::kCloseButton) close_box(101);
    else click(101, way);
    EXPECT_EQ(shown(101), way == 1348) << way;
    EXPECT_EQ(t.TITLE.view(), kept.TITLE.view()) << way;
    EXPECT_EQ(t.JOBNUMBER.view(), kept.JOBNUMBER.view()) << way;
    EXPECT_EQ(t.ENGINEER.view(), kept.ENGINEER.view()) << way;
    EXPECT_EQ(t.CLIENT.view(), kept.CLIENT.view()) << way;
    EXPECT_EQ(t.PROJECTDATE.view(), kept.PROJECTDATE.view()) << way;
    EXPECT_EQ(t.DESCRIPTION.view(), kept.DESCRIPTION.view()) << way;
    hide(101);
  }
}

// ---- Display Options ----

// Clear All and Select All leave "CPT Profile" as it is; OK stores the flags and redraws the
// profile; Select All and the close box tick them all again.
TEST_F(OptionDialogs, DisplayOptionsClearAllAndSelectAll) {
  views_test::open_by_command(kDisplaySettingsButton);
  ASSERT_TRUE(shown(161));
  EXPECT_EQ(views_test::state().input_step, 71);
  for (const int box : {1399, 1393, 1400, 1394, 1391, 1395, 1392, 1401, 1405, 1406, 1665}) EXPECT_EQ(checked(161, box), 1);
  click(161, 1403);
  dialog_driving::forget_refreshes();
  click(161, 1390);
  EXPECT_FALSE(shown(161));
  EXPECT_TRUE(profile_redrawn());
  const profile::DisplaySettings& d = views_test::state().display;
  for (int f = 0; f < profile::kDisplayFlagCount; ++f)
    EXPECT_EQ(d.shown[static_cast<std::size_t>(f)], f == profile::kShowCptProfile ? 1 : 0) << f;

  views_test::open_by_command(kDisplaySettingsButton);
  EXPECT_EQ(checked(161, 1399), 0);
  EXPECT_EQ(checked(161, 1665), 1);
  // Select All leaves "CPT Profile" unticked as well.
  dialogs::WDialogSelect(161);
  dialogs::WDialogPutCheckBox(1665, 0);
  click(161, 1402);
  EXPECT_EQ(checked(161, 1399), 1);
  EXPECT_EQ(checked(161, 1406), 1);
  EXPECT_EQ(checked(161, 1665), 0);
  dialogs::WDialogSelect(161);
  dialogs::WDialogPutCheckBox(1665, 1);
  close_box(161);
  EXPECT_FALSE(shown(161));
  for (int f = 0; f < profile::kDisplayFlagCount; ++f) EXPECT_EQ(d.shown[static_cast<std::size_t>(f)], 1) << f;
}

// The colour dialog's choice is stored at once; cancelling it keeps the colour.
TEST_F(OptionDialogs, DisplayOptionsTraceColour) {
  views_test::open_by_command(kDisplaySettingsButton);
  const std::int32_t start = views_test::state().display.cpt_profile_colour;
  EXPECT_EQ(start, rgb(128, 0, 255));
  pt::cancel_colour_dialog();
  click(161, 1666);
  EXPECT_EQ(views_test::state().display.cpt_profile_colour, start);
  pt::answer_colour_dialog(rgb(10, 200, 30));
  click(161, 1666);
  EXPECT_EQ(views_test::state().display.cpt_profile_colour, rgb(10, 200, 30));
  ASSERT_FALSE(pt::colour_dialogs_seen().empty());
  EXPECT_EQ(pt::colour_dialogs_seen().back().title, "CPT Profile Color");
  EXPECT_EQ(pt::colour_dialogs_seen().back().colour, rgb(128, 0, 255));
  close_box(161);
  EXPECT_EQ(views_test::state().display.cpt_profile_colour, rgb(10, 200, 30));
}

// The qc axis top in MPa or tsf, typed and stored.
TEST_F(OptionDialogs, DisplayOptionsMaximumQc) {
  for (const auto& [units, label] : {std::pair{model::kUnitsSI, "Maximum Qc value (MPa)"},
                                     std::pair{model::kUnitsEnglish, "Maximum Qc value (tsf)"}}) {
    project().ANALYSISOPTIONS.UNITFLAG = units;
    project().SELECTEDCPTDATA.SELQCMAX = 30.0;
    views_test::open_by_command(kDisplaySettingsButton);
    EXPECT_EQ(text_of(161, 1017), label);
    EXPECT_EQ(text_of(161, 1177), "30.00");
    replace(161, 1177, "45.5");
    click(161, 1390);
    EXPECT_DOUBLE_EQ(project().SELECTEDCPTDATA.SELQCMAX, 45.5);
  }
}

// ---- Define Pile Head Loads ----

// The load in kN or kip; increments outside 1..20 refused by Apply, 5 stored; the close box
// stores the typed load and redraws the profile.
TEST_F(OptionDialogs, PileHeadLoads) {
  for (const auto& [units, label] :
       {std::pair{model::kUnitsSI, "Axial Load (kN)"}, std::pair{model::kUnitsEnglish, "Axial Load (kip)"}}) {
    project().ANALYSISOPTIONS.UNITFLAG = units;
    project().PILEHEADLOAD.SETTLEMENTLOAD = 1500.0;
    project().PILEHEADLOAD.LOADINCREMENTS = 10;
    views_test::open_by_command(kPileLoadCommand);
    ASSERT_TRUE(shown(281));
    EXPECT_EQ(text_of(281, 1567), label);
    EXPECT_EQ(text_of(281, 1083), "1500.0000");
    EXPECT_EQ(integer_of(281, 1632), 10);
    replace(281, 1632, "25");
    try_click(281, 1576);
    EXPECT_EQ(project().PILEHEADLOAD.LOADINCREMENTS, 10);
    replace(281, 1632, "5");
    click(281, 1576);
    EXPECT_TRUE(shown(281));
    EXPECT_EQ(project().PILEHEADLOAD.LOADINCREMENTS, 5);
    replace(281, 1083, "2250.5");
    dialog_driving::forget_refreshes();
    close_box(281);
    EXPECT_FALSE(shown(281));
    EXPECT_DOUBLE_EQ(project().PILEHEADLOAD.SETTLEMENTLOAD, 2250.5);
    EXPECT_TRUE(profile_redrawn());
  }
}

// ---- Pile lengths for settlement ----

class SettlementLengths : public OptionDialogs {
 protected:
  static void open() {
    views_test::open_by_command(kPileLoadCommand);
    click(281, 1677);
    ASSERT_TRUE(shown(270));
  }
  static std::string cell_text(int row) {
    dialogs::WDialogSelect(270);
    services::FixedText<64> text = services::FixedText<64>::blank();
    grid::WGridGetCellString(1678, 1, row, text.ref());
    return std::string(text.trimmed());
  }
  static int ticked(int row) {
    dialogs::WDialogSelect(270);
    int state = -1;
    grid::WGridGetCellCheckBox(1678, 1, row, state);
    return state;
  }
  static std::vector<int> shown_ticks() {
    std::vector<int> rows;
    for (int i = 1; i <= project().ANALYSISOPTIONS.NUMPILELENGTHS; ++i)
      if (ticked(i) == 1) rows.push_back(i);
    return rows;
  }
  static std::vector<int> stored_ticks() {
    std::vector<int> rows;
    for (int i = 1; i <= model::kMaxPileLengths; ++i)
      if (project().SETTLEMENTPILELENGTHS.SELECTED[i] != 0) rows.push_back(i);
    return rows;
  }
  static void toggle(int row) {
    pt::inject(270, pt::at_cell(pt::click(1678), 1, row));
    dispatch_pending();
  }
  static void type_cell(int column, int row, const std::string& text) {
    pt::inject(270, pt::at_cell(pt::type_into(1678, std::string(16, '\b') + text + '\r'), column, row));
    dispatch_pending();
  }
  static std::string heading(int column) {
    const grid::GridRecord* g = grid::grid_of(1678);
    return g == nullptr ? std::string("no grid") : grid::GridColumnLabelGet(*g, column);
  }
  // The message box's text line that says what is wrong.
  static std::string message_line(const pt::MessageBoxSeen& box) {
    std::vector<std::string> lines(1);
    for (const char c : box.text) {
      if (c == '\n') lines.emplace_back();
      else if (c != '\r') lines.back() += c;
    }
    return lines.size() == 7 ? lines[4] : "not 7 lines: " + box.text;
  }
};

const std::string kNoneSelected =
    "The total number of selected pile lengths for settlement analysis cannot be 0. Please select at least one pile "
    "length.";
// What a new count or maximum says when it leaves no length selected, naming where lengths are
// chosen.
const std::string kNoneLeftSelected =
    "The pile lengths now analysed include none of those selected for settlement analysis, so no settlement "
    "would be calculated. Please select at least one pile length with 'Define Pile Lengths for Settlement "
    "Analysis' in Analysis Option.";
const std::string kTooMany =
    "The total number of selected pile lengths for settlement analysis cannot exceed 10. Please check the selected "
    "pile lengths.";

// A new project: 100 lengths of 0.250 to 25.000, the last ten ticked, the current cell on row
// 100, the headings of the unit system.
TEST_F(SettlementLengths, ANewProjectShowsTheLastTenLengthsTicked) {
  for (const auto& [units, unit, eb] : {std::tuple{model::kUnitsSI, " (m)", "Eb (kPa)"},
                                        std::tuple{model::kUnitsEnglish, " (ft)", "Eb (lbf/ft^2)"}}) {
    project().ANALYSISOPTIONS.UNITFLAG = units;
    open();
    dialogs::WDialogSelect(270);
    EXPECT_EQ(grid::WInfoGrid(1678, 3), 100);
    EXPECT_EQ(cell_text(1), std::string("Pile Length = 0.250") + unit);
    EXPECT_EQ(cell_text(37), std::string("Pile Length = 9.250") + unit);
    EXPECT_EQ(cell_text(100), std::string("Pile Length = 25.000") + unit);
    std::vector<int> last_ten;
    for (int i = 91; i <= 100; ++i) last_ten.push_back(i);
    EXPECT_EQ(shown_ticks(), last_ten);
    EXPECT_EQ(grid::WInfoGrid(1678, 5), 100);
    EXPECT_EQ(heading(0), "No");
    EXPECT_EQ(heading(4), eb);
    click(270, 1731);
    EXPECT_FALSE(shown(270));
    EXPECT_EQ(stored_ticks(), last_ten);
  }
}

// Eleven ticks: message B from OK and from the close box, the dialog stays up, and neither the
// selection nor the Ms typed is stored. Unselect All: message A. One tick then OK closes and
// stores both.
TEST_F(SettlementLengths, ASelectionOutsideOneToTenIsRefused) {
  open();
  toggle(90);
  ASSERT_EQ(shown_ticks().size(), 11u);
  type_cell(2, 95, "0.004");
  const std::vector<int> before = stored_ticks();
  const double ms = project().SETTLEMENTPILELENGTHS.FLEMINGMS[95];
  ASSERT_NE(ms, 0.004);
  for (const bool by_ok : {true, false}) {
    pt::answer_message_box(platform::box_answer::ok);
    if (by_ok) click(270, 1731);
    else close_box(270);
    ASSERT_FALSE(pt::message_boxes_seen().empty());
    const pt::MessageBoxSeen& box = pt::message_boxes_seen().back();
    EXPECT_EQ(message_line(box), kTooMany);
    EXPECT_EQ(box.title, "Fundara");
    EXPECT_EQ(box.icon, 3);
    EXPECT_EQ(box.text.substr(0, 28), "Fundara\nAxial pile analysis\n");
    EXPECT_TRUE(box.text.ends_with("\n \nwww.fundara.com.au")) << box.text;
    EXPECT_TRUE(shown(270)) << (by_ok ? "OK" : "close box");
    EXPECT_EQ(stored_ticks(), before);
    EXPECT_EQ(project().SETTLEMENTPILELENGTHS.FLEMINGMS[95], ms);
  }
  click(270, 1679);
  EXPECT_TRUE(shown_ticks().empty());
  pt::answer_message_box(platform::box_answer::ok);
  click(270, 1731);
  EXPECT_EQ(message_line(pt::message_boxes_seen().back()), kNoneSelected);
  EXPECT_TRUE(shown(270));
  EXPECT_EQ(stored_ticks(), before);

  toggle(93);
  ASSERT_EQ(shown_ticks(), std::vector<int>{93});
  click(270, 1731);
  EXPECT_FALSE(shown(270));
  EXPECT_EQ(stored_ticks(), std::vector<int>{93});
  EXPECT_DOUBLE_EQ(project().SETTLEMENTPILELENGTHS.FLEMINGMS[95], 0.004);
}

// Fleming's Ke keeps to 0 to 1 and Eb to above 0 up to 1e12: OK refuses a cell typed outside,
// with a beep, and the length keeps its values; mended within, OK stores it.
TEST_F(SettlementLengths, KeAndEbKeepTheirRanges) {
  struct Case {
    int column;
    std::vector<const char*> refused;
    const char* taken;
    double value;
  };
  const Case cases[] = {
      {3, {"-5", "1.5", "1E308"}, "0", 0.0},
      {3, {}, "1", 1.0},
      {4, {"-5", "0", "2E12"}, "1E12", 1e12},
      {4, {}, "0.5", 0.5},
  };
  model::SettlementPileLengths& lengths = project().SETTLEMENTPILELENGTHS;
  const auto stored = [&](int column) { return column == 3 ? lengths.FLEMINGKE[100] : lengths.FLEMINGEB[100]; };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " " << c.taken);
    lengths.FLEMINGKE[100] = 0.45;
    lengths.FLEMINGEB[100] = 10000.0;
    open();
    pt::inject(270, pt::at_cell(pt::click(1678), c.column, 100));
    dispatch_pending();
    for (const char* typed : c.refused) {
      SCOPED_TRACE(typed);
      const int beeps = pt::beep_count();
      type_cell(c.column, 100, typed);
      try_click(270, 1731);
      EXPECT_TRUE(shown(270));
      EXPECT_GT(pt::beep_count(), beeps);
      EXPECT_DOUBLE_EQ(stored(c.column), c.column == 3 ? 0.45 : 10000.0);
    }
    type_cell(c.column, 100, c.taken);
    click(270, 1731);
    EXPECT_FALSE(shown(270));
    EXPECT_DOUBLE_EQ(stored(c.column), c.value);
  }
}

// A refused Apply stores nothing and leaves the dialog as the user left it: Select All's ticks
// and an Ms typed stay on screen, with message B, and neither is stored. The selection mended, OK
// stores it with the Ms typed.
TEST_F(SettlementLengths, ARefusedApplyLeavesWhatWasTypedOnScreen) {
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 20;
  project().SETTLEMENTPILELENGTHS.SELECTED.fill(0);
  project().SETTLEMENTPILELENGTHS.SELECTED[3] = 1;
  project().SETTLEMENTPILELENGTHS.FLEMINGMS[3] = 0.0005;
  open();
  EXPECT_EQ(shown_ticks(), std::vector<int>{3});
  click(270, 1680);
  EXPECT_EQ(shown_ticks().size(), 20u);
  type_cell(2, 3, "0.004");
  pt::answer_message_box(platform::box_answer::ok);
  click(270, 1732);
  EXPECT_EQ(message_line(pt::message_boxes_seen().back()), kTooMany);
  EXPECT_TRUE(shown(270));
  EXPECT_EQ(shown_ticks().size(), 20u);
  dialogs::WDialogSelect(270);
  double typed = 0.0;
  grid::WGridGetCellDouble(1678, 2, 3, typed);
  EXPECT_DOUBLE_EQ(typed, 0.004);
  EXPECT_EQ(stored_ticks(), std::vector<int>{3});
  EXPECT_EQ(project().SETTLEMENTPILELENGTHS.FLEMINGMS[3], 0.0005);

  click(270, 1679);
  toggle(3);
  toggle(7);
  click(270, 1731);
  EXPECT_FALSE(shown(270));
  EXPECT_EQ(stored_ticks(), (std::vector<int>{3, 7}));
  EXPECT_DOUBLE_EQ(project().SETTLEMENTPILELENGTHS.FLEMINGMS[3], 0.004);
}

// The entries go with their lengths. With 10 lengths of a 20 m (or 20 ft) pile, 10 and 20
// selected and 8 not, each with its own Ms, Ke and Eb: 20 lengths in the Analysis Option dialog
// keep them at indices 10, 20 and 16 of the new steps, and give every other index the start
// values. A maximum moved by 0.003 keeps them where that is within 0.001 m (in feet), and
// otherwise leaves nothing selected, which OK says with a box naming where lengths are chosen.
TEST_F(SettlementLengths, ANewCountOrMaximumKeepsEachLengthsOwnValues) {
  struct Case {
    std::int32_t units;
    int field;  // 1174 the count, 1042 the maximum length
    const char* typed;
    int scale;  // a kept length's new index over its old one; 0: none kept
    std::vector<int> fresh;  // indices with the start values after
  };
  const std::vector<Case> cases = {
      {model::kUnitsSI, 1174, "20", 2, {5, 7, 19}},
      {model::kUnitsEnglish, 1174, "20", 2, {5, 7, 19}},
      {model::kUnitsSI, 1042, "20.003", 0, {4, 5, 10}},
      {model::kUnitsEnglish, 1042, "20.003", 1, {}},
  };
  struct Kept {
    int index;  // at 10 lengths
    int selected;
    double ms, ke, eb;
  };
  const std::vector<Kept> kept = {{5, 1, 0.002, 0.5, 20000.0}, {10, 1, 0.003, 0.6, 30000.0}, {4, 0, 0.009, 0.7, 40000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.units == model::kUnitsSI ? "SI " : "English ") << c.field << " "
                                    << c.typed);
    views_test::new_project();
    project().ANALYSISOPTIONS.UNITFLAG = c.units;
    project().ANALYSISOPTIONS.NUMPILELENGTHS = 10;
    project().ANALYSISOPTIONS.MAXPILELENGTH = 20.0;
    model::SettlementPileLengths& lengths = project().SETTLEMENTPILELENGTHS;
    lengths.SELECTED.fill(0);
    lengths.FLEMINGMS.fill(0.1);
    lengths.FLEMINGKE.fill(0.2);
    lengths.FLEMINGEB.fill(5.0);
    for (const Kept& k : kept) {
      lengths.SELECTED[k.index] = k.selected;
      lengths.FLEMINGMS[k.index] = k.ms;
      lengths.FLEMINGKE[k.index] = k.ke;
      lengths.FLEMINGEB[k.index] = k.eb;
    }
    const std::size_t boxes = pt::message_boxes_seen().size();
    if (c.scale == 0) pt::answer_message_box(platform::box_answer::ok);
    views_test::open_by_command(kAnalysisOptionCommand);
    replace(195, c.field, c.typed);
    click(195, 1029);
    if (c.scale == 0) {
      ASSERT_EQ(pt::message_boxes_seen().size(), boxes + 1);
      EXPECT_EQ(message_line(pt::message_boxes_seen().back()), kNoneLeftSelected);
    } else {
      EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
    }
    std::vector<int> ticks;
    for (const Kept& k : kept) {
      if (c.scale == 0) continue;
      const int i = k.index * c.scale;
      SCOPED_TRACE(testing::Message() << "index " << i);
      EXPECT_EQ(lengths.SELECTED[i], k.selected);
      EXPECT_EQ(lengths.FLEMINGMS[i], k.ms);
      EXPECT_EQ(lengths.FLEMINGKE[i], k.ke);
      EXPECT_EQ(lengths.FLEMINGEB[i], k.eb);
      if (k.selected == 1) ticks.push_back(i);
    }
    std::sort(ticks.begin(), ticks.end());
    const double eb = c.units == model::kUnitsSI ? 10000.0 : 10000.0 / model::UnitConstants::kpa_per_psf;
    for (const int i : c.fresh) {
      SCOPED_TRACE(testing::Message() << "fresh index " << i);
      EXPECT_EQ(lengths.SELECTED[i], 0);
      EXPECT_EQ(lengths.FLEMINGMS[i], 0.0005);
      EXPECT_EQ(lengths.FLEMINGKE[i], 0.45);
      EXPECT_DOUBLE_EQ(lengths.FLEMINGEB[i], eb);
    }
    // The lengths dialog shows the same.
    open();
    EXPECT_EQ(shown_ticks(), ticks);
    if (c.scale == 2) {
      dialogs::WDialogSelect(270);
      EXPECT_EQ(cell_text(10), c.units == model::kUnitsSI ? "Pile Length = 10.000 (m)" : "Pile Length = 10.000 (ft)");
      double ms = 0.0;
      grid::WGridGetCellDouble(1678, 2, 10, ms);
      EXPECT_DOUBLE_EQ(ms, 0.002);
    }
    hide(270);
    hide(281);
  }
}

// A file may hold no lengths: the dialog shows no row to tick, and its OK, an end without an
// edit, closes it without the selection's message.
TEST_F(SettlementLengths, NoLengthsClosesWithoutTheMessage) {
  open();
  hide(270);
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 0;
  open();
  const std::size_t boxes = pt::message_boxes_seen().size();
  click(270, 1731);
  EXPECT_EQ(pt::message_boxes_seen().size(), boxes);
  EXPECT_FALSE(shown(270));
}

// ---- Pile Top Position Option and Pile Length, which no command opens ----

TEST_F(OptionDialogs, PileTopPositionOption) {
  for (const auto& [units, label] :
       {std::pair{model::kUnitsSI, "Depth of the pile top below the existing ground surface (m)"},
        std::pair{model::kUnitsEnglish, "Depth of the pile top below the existing ground surface (ft)"}}) {
    project().ANALYSISOPTIONS.UNITFLAG = units;
    project().ANALYSISOPTIONS.PILEHEADDEPTH = 1.25;
    dialogs::WDialogLoad(165);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    input::LOADPILEHEADDEPTH(views_test::state().project);
    EXPECT_EQ(text_of(165, 1385), label);
    EXPECT_EQ(text_of(165, 1408), "1.25");
    replace(165, 1408, "2.5");
    dialog_driving::forget_refreshes();
    click(165, 1189);
    EXPECT_TRUE(shown(165));
    EXPECT_DOUBLE_EQ(project().ANALYSISOPTIONS.PILEHEADDEPTH, 2.5);
    EXPECT_TRUE(profile_redrawn());
    replace(165, 1408, "3");
    click(165, 1409);
    EXPECT_FALSE(shown(165));
    EXPECT_DOUBLE_EQ(project().ANALYSISOPTIONS.PILEHEADDEPTH, 3.0);
  }
}

// OK hides the dialog first and stores the depth; the change check's box then finds both done
// and the profile not yet redrawn, which follows the box.
TEST_F(OptionDialogs, PileTopOkHidesAndStoresBeforeTheCheckAndRedrawsAfterIt) {
  const std::string name = at("pier.fdr");
  ASSERT_TRUE(model::SAVEINPUTBINARYFILE(project(), name).saved());
  views_test::state().current_project_file = name;
  std::filesystem::remove(name);
  project().ANALYSISOPTIONS.PILEHEADDEPTH = 1.25;
  dialogs::WDialogLoad(165);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
  input::LOADPILEHEADDEPTH(views_test::state().project);
  replace(165, 1408, "3");
  dialog_driving::forget_refreshes();
  bool box_seen = false;
  pt::respond_to_message_box([&](const pt::MessageBoxSeen&) {
    box_seen = true;
    EXPECT_FALSE(shown(165)) << "the dialog is hidden before the check";
    EXPECT_DOUBLE_EQ(project().ANALYSISOPTIONS.PILEHEADDEPTH, 3.0) << "the depth is stored before the check";
    EXPECT_FALSE(profile_redrawn()) << "the profile is redrawn after the check";
    return platform::box_answer::ok;
  });
  click(165, 1409);
  EXPECT_TRUE(box_seen);
  EXPECT_FALSE(shown(165));
  EXPECT_TRUE(profile_redrawn());
  EXPECT_TRUE(std::filesystem::exists(name));
}

// OK stores the options before the refreshes that show them: the tree, built once, and the ground
// profile both show the maximum length just typed, the profile exactly as a redraw now draws it.
TEST_F(OptionDialogs, AnalysisOptionOkStoresBeforeTheTreeAndTheProfileShowIt) {
  views_test::open_by_command(kAnalysisOptionCommand);
  const std::vector<int> before = profile_pixels();
  replace(195, 1042, "37.5");
  dialog_driving::forget_refreshes();
  click(195, 1029);
  EXPECT_FALSE(shown(195));
  EXPECT_DOUBLE_EQ(project().ANALYSISOPTIONS.MAXPILELENGTH, 37.5);
  EXPECT_EQ(views_test::tree_builds(), 1);
  const std::vector<pt::TreeWalkItem> items = pt::walk_tree(input::kInputTree, input::kInputTreeField);
  const auto maximum = std::find_if(items.begin(), items.end(), [](const pt::TreeWalkItem& i) { return i.identifier == 30014; });
  ASSERT_NE(maximum, items.end());
  EXPECT_NE(maximum->label.find("37.500"), std::string::npos) << maximum->label;
  const std::vector<int> after = profile_pixels();
  EXPECT_FALSE(after == before) << "the profile shows the new length";
  input::redraw_profile(views_test::state());
  EXPECT_TRUE(profile_pixels() == after) << "the profile was drawn from the stored options";
}

}  // namespace option_dialogs_test
