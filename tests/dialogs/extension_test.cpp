// Extension blocks applied to dialogs: menus, tab pages, colours, ranges and formats, the
// resizing anchors and the re-layout that follows them, tree views and fonts.

#include "dialog_fixture.h"
#include "dialogs/extension.h"
#include "dialogs/setup.h"

namespace {

using dialog_test::Dialogs;
using platform::ControlClass;
namespace style = platform::style;
namespace anchor = dialogs::anchor;

// A dialog with a basic and an advanced page, as the application's resources have it.
constexpr std::string_view kPaged = R"(
dialog 120 popup caption sysmenu
  title "Soil"
  size 200 150
  COMBOBOX        1006   4   4 100 60 ""      dropdownlist vscroll tabstop
  STATIC          1005 110   4  60  8 "Blue"  left
  SysTabControl32 1001   4  20 190 100 ""     tabstop
  REALEDIT        1174   4 130  40 12 ""      border tabstop
  REALEDIT        1314  50 130  40 12 ""      border tabstop
  BUTTON             1 150 130  40 14 "OK"    defpushbutton tabstop
end
extension 120
[Menus]
1006 4 3
Null
Cohesive
Granular
Weak Rocks
[Tabs]
1001 2 121
121 Basic
122 Advanced
[Colours]
1005 000 000 255 256 256 256
[Ranges]
1174 10 1000
[Formats]
1314 (F5.2)
end
dialog 121 child control
  size 180 80
  EDIT 201 4 4 60 12 "" border tabstop
end
dialog 122 child control
  size 180 80
  EDIT 202 4 4 60 12 "" border tabstop
end
)";

class Extension : public Dialogs {};

TEST_F(Extension, TheBasicAndAdvancedExampleBlock) {
  resources(kPaged);
  dialogs::WDialogLoad(120);
  ASSERT_EQ(dialogs::dialog_state().CurrentDialogId, 120);
  // The loading of the pages leaves the dialog itself current.
  EXPECT_EQ(dialogs::current_dialog_record()->dialogId, 120);

  const platform::Handle combo = field(1006);
  ASSERT_EQ(platform::item_count(combo), 4);
  EXPECT_EQ(platform::item_text(combo, 3), "Weak Rocks");
  EXPECT_EQ(platform::current_item(combo), 2);

  const platform::Handle tab = field(1001);
  ASSERT_EQ(platform::tab_count(tab), 2);
  EXPECT_EQ(platform::tab_label(tab, 0), "Basic");
  EXPECT_EQ(platform::tab_label(tab, 1), "Advanced");
  EXPECT_EQ(platform::tab_param(tab, 0), 121);
  EXPECT_EQ(platform::tab_param(tab, 1), 122);
  EXPECT_EQ(platform::current_tab(tab), 0);
  EXPECT_EQ(dialogs::dialog_state().table.count, 3);
  // Each page is sized to the tab's display area and stays hidden until the dialog is shown.
  const platform::Rect area = platform::tab_display_area(tab);
  for (int page : {121, 122}) {
    const platform::Handle p = dialogs::dialog_window_by_id(page);
    ASSERT_NE(p, platform::Handle::none);
    EXPECT_EQ(platform::window_rect(p).width, area.width);
    EXPECT_EQ(platform::window_rect(p).height, area.height);
    EXPECT_FALSE(platform::is_shown(p));
  }

  EXPECT_EQ(record(1005).textColour, 255 * 65536);
  EXPECT_EQ(record(1005).backgroundColour, -1);
  EXPECT_DOUBLE_EQ(record(1174).minimum, 10.0);
  EXPECT_DOUBLE_EQ(record(1174).maximum, 1000.0);
  EXPECT_EQ(record(1314).displayFormat, "(F5.2)");
  EXPECT_EQ(record(1174).displayFormat, "");
}

TEST_F(Extension, ASecondLoadDoesNotApplyTheBlockAgain) {
  resources(kPaged);
  dialogs::WDialogLoad(120);
  platform::set_current_item(field(1006), 0);
  platform::set_current_tab(field(1001), 1);
  dialogs::WDialogLoad(120);
  EXPECT_EQ(platform::current_item(field(1006)), 0);
  EXPECT_EQ(platform::current_tab(field(1001)), 1);
  EXPECT_EQ(dialogs::dialog_state().table.count, 3);
}

TEST_F(Extension, MenuSelectionsAndTabsWithoutTheirInitialPage) {
  resources(R"(
dialog 130 popup
  size 200 120
  LISTBOX         11  4  4 60 40 "" notify tabstop
  LISTBOX         12 70  4 60 40 "" notify tabstop
  SysTabControl32 13  4 50 190 60 "" tabstop
end
extension 130
[Menus]
11 2 0
One
 
12 2 1
Alpha
Beta
99 1 1
Item of no field
[Tabs]
13 2 500
131 First
132 Second
end
dialog 131 child
  size 100 40
end
)");
  dialogs::WDialogLoad(130);
  // Selection 0 leaves the list without a selection; a blank line is an empty item.
  EXPECT_EQ(platform::current_item(field(11)), -1);
  EXPECT_EQ(platform::item_text(field(11), 1), "");
  EXPECT_EQ(platform::current_item(field(12)), 0);
  // The items of a field that is not there are still read past.
  EXPECT_EQ(platform::tab_count(field(13)), 2);
  // An initial page not among the pages selects the first tab; a page without a template is
  // a tab without a page.
  EXPECT_EQ(platform::current_tab(field(13)), 0);
  EXPECT_NE(dialogs::dialog_window_by_id(131), platform::Handle::none);
  EXPECT_EQ(dialogs::dialog_window_by_id(132), platform::Handle::none);
}

TEST_F(Extension, AMenuOfADialogThatIsNoLoadedDialogSelectsItsFirstItem) {
  resources(R"(
dialog 135 popup
  size 100 60
  COMBOBOX 11 4 4 60 40 "" dropdownlist tabstop
end
)");
  dialogs::WDialogLoad(135);
  dialogs::ParsedExtension parsed = dialogs::extension_parse("[Menus] \n11 2 0 \nA \nB \n");
  dialogs::extension_apply(dialog(), parsed, -1);
  EXPECT_EQ(platform::current_item(field(11)), 0);
}

TEST_F(Extension, PagesNamingTheirOwnDialogOrAnEnclosingOneAreSkipped) {
  // 140 holds itself and 141; 141 holds 140 again: neither loop nor cycle.
  resources(R"(
dialog 140 popup
  size 200 120
  SysTabControl32 21 4 4 190 100 "" tabstop
end
extension 140
[Tabs]
21 2 140
140 Self
141 Inner
end
dialog 141 child control
  size 180 80
  SysTabControl32 22 4 4 170 70 "" tabstop
end
extension 141
[Tabs]
22 1 140
140 Outer
end
)");
  dialogs::WDialogLoad(140);
  EXPECT_EQ(dialogs::dialog_state().table.count, 2);
  const platform::Handle outer_tab = field(21);
  ASSERT_EQ(platform::tab_count(outer_tab), 2);
  EXPECT_EQ(platform::tab_label(outer_tab, 0), "Self");
  EXPECT_EQ(platform::tab_param(outer_tab, 0), 0);
  EXPECT_EQ(platform::tab_param(outer_tab, 1), 141);
  const platform::Handle inner = dialogs::dialog_window_by_id(141);
  const platform::Handle inner_tab = platform::dialog_item(inner, 22);
  ASSERT_EQ(platform::tab_count(inner_tab), 1);
  EXPECT_EQ(platform::tab_param(inner_tab, 0), 0);
  EXPECT_TRUE(dialogs::page_would_cycle(dialog(), 140));
  EXPECT_FALSE(dialogs::page_would_cycle(dialog(), 141));
}

TEST_F(Extension, ColoursChecksLengthsFlagsAndFonts) {
  resources(R"(
dialog 150 popup
  size 200 120
  BUTTON       11  4  4 60 10 "Check"  autocheckbox tabstop
  EDIT         12  4 20 60 12 ""       border tabstop
  COMBOBOX     13  4 36 60 40 ""       dropdown tabstop
  STATIC       14  4 52 60  8 "Label"  left
  SysTreeView32 15 70 4 100 60 ""      tabstop
  STATIC       16  4 64 60  8 "Plain"  left
end
extension 150
[Checks]
11 1
[Lengths]
12 5
13 3
[Colours]
14 300 -5 10 256 0 0
16 256 0 0 10 20 30
[Flags]
15 2
[Fonts]
14 10 Liberation Serif,700 1 0
16 0 Liberation Serif,400 0 0
end
)");
  dialogs::WDialogLoad(150);
  EXPECT_EQ(platform::check(field(11)), 1);
  EXPECT_EQ(record(12).textLimit, 5);
  EXPECT_EQ(record(13).textLimit, 3);
  // Components beyond 0-255 are brought into range; 256 first is the default colour.
  EXPECT_EQ(record(14).textColour, 255 + 0 * 256 + 10 * 65536);
  EXPECT_EQ(record(14).backgroundColour, -1);
  EXPECT_EQ(record(16).textColour, -1);
  EXPECT_EQ(record(16).backgroundColour, 10 + 20 * 256 + 30 * 65536);
  EXPECT_EQ(record(15).fieldFlags, 2);
  EXPECT_NE(platform::window_style(field(15)) & style::tree_single_expand, 0u);
  // A size of 0 or less sets no font.
  EXPECT_TRUE(record(14).ownFont);
  EXPECT_TRUE(platform::has_own_font(field(14)));
  EXPECT_FALSE(record(16).ownFont);
}

TEST_F(Extension, TreeViewsAreFilledFromAMenu) {
  auto& menus = windows::resource_set().menus;
  menus[700].bar = {windows::menu_popup("Soil", 10,
                                        {windows::menu_command("Layer 1", 11), windows::menu_command("Layer 2", 12)}),
                    windows::menu_popup("Pile", 20, {windows::menu_command("Section", 21)})};
  menus[700].bar[1].checked = true;  // a checked pop-up is an expanded branch
  resources(R"(
dialog 160 popup
  size 200 120
  SysTreeView32 15 4 4 180 100 "" tabstop
end
extension 160
[Treeviews]
15 700 12
end
)");
  dialogs::WDialogLoad(160);
  const platform::Handle tree = field(15);
  const std::vector<platform::TreeItem> top = platform::tree_children(tree, platform::TreeItem::none);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(platform::tree_text(tree, top[0]), "Soil");
  EXPECT_EQ(platform::tree_param(tree, top[1]), 20);
  EXPECT_FALSE(platform::tree_expanded(tree, top[0]));
  EXPECT_TRUE(platform::tree_expanded(tree, top[1]));
  const platform::TreeItem layer2 = dialogs::TreeviewItemFind(tree, 12);
  EXPECT_EQ(platform::tree_text(tree, layer2), "Layer 2");
  EXPECT_EQ(platform::tree_selected(tree), layer2);
  EXPECT_EQ(platform::tree_text(tree, dialogs::TreeviewItemFind(tree, 21)), "Section");
  EXPECT_EQ(dialogs::TreeviewItemFind(tree, 99), platform::TreeItem::none);
  // The tree view's look: buttons, lines at the root, no dragging, selection always shown.
  const std::uint32_t s = platform::window_style(tree);
  EXPECT_EQ(s & (style::tree_has_buttons | style::tree_lines_at_root | style::tree_no_drag_drop |
                 style::tree_show_selection_always),
            style::tree_has_buttons | style::tree_lines_at_root | style::tree_no_drag_drop |
                style::tree_show_selection_always);
  menus.erase(700);
}

// A resizable dialog: list 1115 stretches; fields right of it and below it follow.
constexpr std::string_view kResizable = R"(
dialog 170 popup caption thickframe
  size 200 120
  LISTBOX      1115   4   4 140 70 ""       notify tabstop
  BUTTON          1 150   4  44 14 "OK"     defpushbutton tabstop
  BUTTON          2 150  60  44 14 "Cancel" pushbutton tabstop
  INTEGERSPIN   300 150  22  44 12 "1"      border tabstop
  STATIC        301   4  80 140  1 ""       etchedhorz
  EDIT          302   4  84 140 12 ""       border tabstop
  EDIT          303   4 100  30 12 ""       border tabstop
end
extension 170
[Dialog]
0 1115 MODE 0
end
)";

std::string with_mode(int mode) {
  const std::size_t at = kResizable.find("MODE");
  return std::string(kResizable.substr(0, at)) + (mode == 0 ? "0" : "1") +
         std::string(kResizable.substr(at + 4));
}

TEST_F(Extension, StretchFieldWithTheAlignmentRule) {
  resources(with_mode(1));
  dialogs::WDialogLoad(170);
  const dialogs::DialogRecord* d = dialogs::current_dialog_record();
  EXPECT_EQ(d->stretchField, field(1115));
  EXPECT_EQ(d->anchorMode, 2);
  EXPECT_EQ(dialogs::DialogIsResizable(dialog()), 1);
  EXPECT_EQ(record(1115).anchors, anchor::right | anchor::bottom);
  EXPECT_EQ(record(1).anchors, anchor::left | anchor::right);
  EXPECT_EQ(record(300).anchors, anchor::left | anchor::right);
  // Below the stretch field and sharing its right edge: it widens and moves down.
  EXPECT_EQ(record(302).anchors, anchor::right | anchor::top | anchor::bottom);
  // Sharing only the left edge: it moves down and keeps its width.
  EXPECT_EQ(record(303).anchors, anchor::top | anchor::bottom);
  // The etched line moves down and keeps its height.
  EXPECT_EQ(record(301).anchors & (anchor::top | anchor::bottom), anchor::top | anchor::bottom);
  // Margins to the client's right and bottom edges.
  const platform::Rect client = platform::control_client_rect(dialog());
  const platform::Rect list = platform::window_rect(field(1115));
  EXPECT_EQ(record(1115).rightMargin, client.width - (list.x + list.width));
  EXPECT_EQ(record(1115).bottomMargin, client.height - (list.y + list.height));
}

TEST_F(Extension, StretchFieldWithoutTheAlignmentRule) {
  resources(with_mode(0));
  dialogs::WDialogLoad(170);
  EXPECT_EQ(dialogs::current_dialog_record()->anchorMode, 0);
  EXPECT_EQ(record(1).anchors, anchor::left | anchor::right);
  // Only moving right and moving down apply: the edit below moves down without widening.
  EXPECT_EQ(record(302).anchors, anchor::top | anchor::bottom);
  const platform::Rect client = platform::control_client_rect(dialog());
  const platform::Rect edit0 = platform::window_rect(field(302));
  const platform::Rect ok0 = platform::window_rect(field(1));
  dialogs::DialogSizeChanged(dialog(), 0, client.width + 40, client.height + 20);
  const platform::Rect edit = platform::window_rect(field(302));
  EXPECT_EQ(edit.width, edit0.width);
  EXPECT_EQ(edit.y, edit0.y + 20);
  EXPECT_EQ(platform::window_rect(field(1)).x, ok0.x + 40);
}

TEST_F(Extension, AWidenedDialogMovesAndStretchesItsFields) {
  resources(with_mode(1));
  dialogs::WDialogLoad(170);
  const platform::Rect client = platform::control_client_rect(dialog());
  const platform::Rect list0 = platform::window_rect(field(1115));
  const platform::Rect ok0 = platform::window_rect(field(1));
  const platform::Rect spin0 = platform::window_rect(field(300));
  const platform::Handle arrows = record(300).spinPartner;
  const platform::Rect arrows0 = platform::window_rect(arrows);
  const platform::Rect edit0 = platform::window_rect(field(302));
  const platform::Rect line0 = platform::window_rect(field(301));

  dialogs::DialogSizeChanged(dialog(), 0, client.width + 60, client.height + 30);
  const platform::Rect list = platform::window_rect(field(1115));
  EXPECT_EQ(list.x, list0.x);
  EXPECT_EQ(list.width, list0.width + 60);
  EXPECT_EQ(list.height, list0.height + 30);
  const platform::Rect ok = platform::window_rect(field(1));
  EXPECT_EQ(ok.x, ok0.x + 60);
  EXPECT_EQ(ok.width, ok0.width);
  // The spin field moves with its arrows, which keep their width.
  EXPECT_EQ(platform::window_rect(field(300)).x, spin0.x + 60);
  EXPECT_EQ(platform::window_rect(arrows).x, arrows0.x + 60);
  EXPECT_EQ(platform::window_rect(arrows).width, arrows0.width);
  const platform::Rect edit = platform::window_rect(field(302));
  EXPECT_EQ(edit.y, edit0.y + 30);
  EXPECT_EQ(edit.width, edit0.width + 60);
  EXPECT_EQ(platform::window_rect(field(301)).height, line0.height);

  // The size grip keeps to the corner and goes while the dialog is maximised.
  platform::Handle grip = platform::Handle::none;
  for (const platform::Handle h : platform::dialog_children(dialog())) {
    if (platform::control_class(h) == ControlClass::scroll_bar) grip = h;
  }
  ASSERT_NE(grip, platform::Handle::none);
  const platform::Rect g = platform::window_rect(grip);
  EXPECT_EQ(g.x + g.width, client.width + 60);
  EXPECT_EQ(g.y + g.height, client.height + 30);
  EXPECT_TRUE(platform::is_shown(grip));
  dialogs::DialogSizeChanged(dialog(), 2, client.width + 100, client.height + 100);
  EXPECT_FALSE(platform::is_shown(grip));
  dialogs::DialogSizeChanged(dialog(), 0, client.width, client.height);
  EXPECT_TRUE(platform::is_shown(grip));
  EXPECT_EQ(platform::window_rect(field(1115)).width, list0.width);
}

// The window itself made larger: its size message (restored) lays the fields out; the size
// reported while minimised moves nothing.
TEST_F(Extension, ResizingTheWindowLaysOutItsFields) {
  resources(with_mode(1));
  dialogs::WDialogLoad(170);
  show_plain();
  const platform::Rect client = platform::control_client_rect(dialog());
  const platform::Rect ok0 = platform::window_rect(field(1));
  const platform::Rect list0 = platform::window_rect(field(1115));
  platform::set_dialog_client_size(dialog(), client.width + 50, client.height + 20);
  settle();
  ASSERT_EQ(platform::control_client_rect(dialog()).width, client.width + 50);
  EXPECT_EQ(platform::window_rect(field(1)).x, ok0.x + 50);
  EXPECT_EQ(platform::window_rect(field(1115)).height, list0.height + 20);

  dialogs::DialogSizeChanged(dialog(), 1, 0, 0);
  EXPECT_EQ(platform::window_rect(field(1)).x, ok0.x + 50);
  EXPECT_EQ(platform::window_rect(field(1115)).height, list0.height + 20);
}

TEST_F(Extension, FixedSizeDialogsAreNotLaidOutAgain) {
  resources(kPaged);
  dialogs::WDialogLoad(120);
  const platform::Rect ok0 = platform::window_rect(field(1));
  dialogs::DialogSizeChanged(dialog(), 0, 900, 900);
  EXPECT_EQ(platform::window_rect(field(1)).x, ok0.x);
  EXPECT_EQ(dialogs::DialogIsResizable(dialog()), 0);
}

TEST_F(Extension, FieldColoursByRole) {
  resources(R"(
dialog 180 popup
  size 200 120
  BUTTON 11 4  4 60 14 "Push"  pushbutton tabstop
  EDIT   12 4 20 60 12 ""      border tabstop
  STATIC 13 4 36 60  8 "Text"  left
  SysTreeView32 14 70 4 100 60 "" tabstop
end
)");
  dialogs::WDialogLoad(180);
  using platform::SystemColour;
  const auto colours = [&](int id) { return dialogs::FieldColourHandler(dialog(), field(id)); };
  // A background without a text colour: the role's system text colour.
  dialogs::WDialogColour(11, std::nullopt, 0x00ff00);
  dialogs::WDialogColour(12, std::nullopt, 0x00ff00);
  EXPECT_EQ(colours(11).text, platform::system_colour(SystemColour::button_text));
  EXPECT_EQ(colours(12).text, platform::system_colour(SystemColour::window_text));
  EXPECT_EQ(colours(11).background, 0x00ff00);
  // A text colour without a background: button face for buttons and statics, else the window.
  dialogs::WDialogColour(11, 0xff, -1);
  dialogs::WDialogColour(12, 0xff, -1);
  dialogs::WDialogColour(13, 0xff);
  EXPECT_EQ(colours(11).background, platform::system_colour(SystemColour::button_face));
  EXPECT_EQ(colours(13).background, platform::system_colour(SystemColour::button_face));
  EXPECT_EQ(colours(12).background, platform::system_colour(SystemColour::window));
  // WDialogColour(field, -1) gives the default text colour and keeps the background.
  dialogs::WDialogColour(12, 0xff, 0x123456);
  dialogs::WDialogColour(12, -1);
  EXPECT_EQ(record(12).textColour, -1);
  EXPECT_EQ(record(12).backgroundColour, 0x123456);
  // Tree views keep their own colours.
  dialogs::WDialogColour(14, 0xff, 0xff);
  EXPECT_EQ(colours(14).text, -1);
  EXPECT_EQ(colours(14).background, -1);
}

}  // namespace
