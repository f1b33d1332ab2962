/*
 * Feeds short resource texts to the parser and compares the records and diagnostics that come
 * back, then checks the PNG header reader, the wording of diagnostics, the dialog registry and the
 * list of embedded files. Texts reach the parser through parse, which names each one test.fres and
 * passes an image resolver only if the test hands over an Images map, filled mainly with bytes
 * from png_header. Where records are indexed, an assertion on errors or counts usually comes first
 * and prints the diagnostics. The registry and the embedded list outlive a single test, so their
 * tests clear the one and measure the other before adding to it.
 */
#include "services/resource_parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using services::ControlClass;
using services::ParsedResources;
namespace style = services::style;

// The first 24 bytes of a PNG file of the given size: all png_size reads.
std::vector<std::uint8_t> png_header(std::uint32_t width, std::uint32_t height) {
  // The eight signature bytes are followed by the first chunk's length, 13, high byte first, and
  // its type. With the two sizes added below, the width stands at bytes 16 to 19 and the height at
  // 20 to 23.
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (const std::uint32_t v : {width, height}) {
    // PNG numbers are stored high byte first, so the shift runs down from 24: a width of 640, or
    // 0x280, goes out as 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  // Bit depth, colour type (RGBA) and the rest of the header chunk.
  for (const std::uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(b);
  // The nine bytes just added bring the total to 33. The last four stand where the chunk's
  // checksum goes and are left 0; png_size takes the size all the same.
  return bytes;
}

// Image files by name, as the resource compiler would find them beside the resource file.
struct Images {
  // Owns the image bytes. The resolver hands out views into these vectors, so a file must not be
  // replaced or removed while a parse is using it.
  std::map<std::string, std::vector<std::uint8_t>> files;

  services::ImageResolver resolver() const {
    // The lambda holds a pointer to this Images object and must not be used after the object is
    // gone. The tests keep it as a local variable declared before the parse.
    return [this](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
      // The map is keyed by std::string and its default comparison takes no string_view, so the
      // name is copied for the lookup.
      const auto it = files.find(std::string(name));
      // An empty optional tells the parser that there is no such file, which it reports as "not
      // found". A file that exists but holds no PNG is returned as it is and fails later, with
      // another message.
      if (it == files.end()) return std::nullopt;
      return std::span<const std::uint8_t>(it->second);
    };
  }
};

ParsedResources parse(std::string_view text, const Images* images = nullptr) {
  // A test about image errors has to pass an Images object. Without one no resolver is given, and
  // the parser then accepts a file name it has never looked up.
  if (images != nullptr) return services::parse_resources(text, "test.fres", images->resolver());
  return services::parse_resources(text, "test.fres");
}

std::string all_diagnostics(const ParsedResources& r) {
  // Empty if the parse gave no diagnostics. Warnings are listed with the errors, so a failed
  // assertion shows everything the parser had to say.
  std::string text;
  for (const auto& d : r.diagnostics) text += services::diagnostic_text(d) + "\n";
  return text;
}

TEST(ResourceParse, ReadsADialogTemplateInOrderWithItsStyles) {
  const ParsedResources r = parse(R"(# a comment line
dialog 121 child control   # trailing comment
  title "Basic \"page\""
  icon icon1
  size 200 120
  STATIC      -1   7   9  40   8 "&Cohesion"      left
  EDIT      1010  50   7  60  12 ""               autohscroll border tabstop group
  BUTTON    1002   7  30  80  10 "&Horizontal"    autocheckbox tabstop
  BUTTON       1 140 100  50  14 "OK"             defpushbutton tabstop 0x8000
  STATIC    1020   7  50  16  16 ""               icon image 30201 hidden
  BUTTON      -1   2   2 196 116 "Group"          groupbox transparent
  SysTabControl32 1001 5 5 190 80
  msctls_trackbar32 1030 5 90 100 12 "25" selrange autoticks
  kvqgrid   1040   5 100 100 15 "" readonly wanttab
end
)");
  ASSERT_FALSE(r.has_errors()) << all_diagnostics(r);
  ASSERT_EQ(r.dialogs.size(), 1u);
  const services::DialogTemplate& d = r.dialogs[0];
  EXPECT_EQ(d.number, 121);
  EXPECT_TRUE(d.child());
  // The word "control" on the dialog line gives kControlParent. No kVisible is added here, while
  // controls get it without asking.
  EXPECT_EQ(d.style, style::kChild | style::kControlParent);
  EXPECT_EQ(d.title, "Basic \"page\"");
  EXPECT_EQ(d.icon, "icon1");
  EXPECT_EQ(d.width, 200);
  EXPECT_EQ(d.height, 120);
  EXPECT_EQ(d.line, 2);

  ASSERT_EQ(d.controls.size(), 9u);
  // Every control starts from these two flags. Only the word "hidden" takes kVisible away again,
  // which is why the entry for 1020 below names kChild alone.
  const std::uint32_t base = style::kChild | style::kVisible;
  // The image number follows the control's id unless the line says "image N": 1010 gives 1010 and
  // -1 gives -1, but control 1020 gives 30201.
  struct Expected {
    ControlClass control_class;
    int id;
    std::uint32_t style;
    std::string text;
    int image;
  };
  // A number among the style words is added to the style bits as it stands, as 0x8000 is for the
  // OK button. Fields left out at the end of a line read as empty: the tab control has neither
  // text nor styles of its own.
  const Expected expected[] = {
      {ControlClass::Static, -1, base | style::kStaticLeft, "&Cohesion", -1},
      {ControlClass::Edit, 1010,
       base | style::kEditAutoHScroll | style::kBorder | style::kTabStop | style::kGroup, "", 1010},
      {ControlClass::Button, 1002, base | style::kAutoCheckBox | style::kTabStop, "&Horizontal",
       1002},
      {ControlClass::Button, 1, base | style::kDefPushButton | style::kTabStop | 0x8000u, "OK", 1},
      {ControlClass::Static, 1020, style::kChild | style::kStaticIcon, "", 30201},
      {ControlClass::Button, -1, base | style::kGroupBox, "Group", -1},
      {ControlClass::Tab, 1001, base, "", 1001},
      {ControlClass::Trackbar, 1030, base | style::kTrackSelRange | style::kTrackAutoTicks, "25",
       1030},
      {ControlClass::Grid, 1040, base | style::kEditReadOnly | style::kGridWantTab, "", 1040},
  };
  for (std::size_t i = 0; i < d.controls.size(); ++i) {
    const auto& c = d.controls[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(c.control_class, expected[i].control_class);
    EXPECT_EQ(c.id, expected[i].id);
    EXPECT_EQ(c.style, expected[i].style);
    EXPECT_EQ(c.text, expected[i].text);
    EXPECT_EQ(c.image, expected[i].image);
    EXPECT_EQ(c.line, static_cast<int>(6 + i));
  }
  EXPECT_EQ(d.controls[1].x, 50);
  EXPECT_EQ(d.controls[1].y, 7);
  EXPECT_EQ(d.controls[1].width, 60);
  EXPECT_EQ(d.controls[1].height, 12);
  // Transparency is a field of its own and no style bit: the group's expected style above holds
  // nothing for it.
  EXPECT_TRUE(d.controls[5].transparent);
  EXPECT_FALSE(d.controls[4].transparent);
}

// A numbered icon is known by its number in decimal, in the icon block and in a dialog alike.
TEST(ResourceParse, IconNumbersAreWrittenOneWayWhereverTheyAreNamed) {
  // The same number is written as 0x10 and as 016. A leading zero does not mean octal, which would
  // make 016 the number 14; both become the name "16", so an icon is found however its number was
  // written.
  const ParsedResources r = parse(
      "icon 0x10 \"a.png\"\ndialog 5\n icon 0x10\n size 10 10\nend\n"
      "dialog 6\n icon 016\n size 10 10\nend\ndialog 7\n icon main_icon\n size 10 10\nend\n");
  ASSERT_FALSE(r.has_errors()) << all_diagnostics(r);
  EXPECT_EQ(r.icons[0].name, "16");
  EXPECT_EQ(r.dialogs[0].icon, "16");
  EXPECT_EQ(r.dialogs[1].icon, "16");
  EXPECT_EQ(r.dialogs[2].icon, "main_icon");
  // A quoted text, digits mixed with letters, and a number above 65535. Each is reported on the
  // icon's line, 2, and not on the line that opens the dialog.
  for (const char* bad : {"\"icon1\"", "1x", "70000"}) {
    const ParsedResources e = parse(std::string("dialog 5\n icon ") + bad + "\n size 10 10\nend\n");
    EXPECT_TRUE(e.has_errors()) << bad;
    EXPECT_EQ(e.diagnostics[0].line, 2) << bad;
  }
}

TEST(ResourceParse, DialogDefaultsToPopupAndTakesItsFrameFlags) {
  const ParsedResources r =
      parse("dialog 7 caption sysmenu minbox maxbox thickframe visible\n size 10 10\nend\n");
  ASSERT_FALSE(r.has_errors()) << all_diagnostics(r);
  // Neither "popup" nor "child" is written, so kPopup is filled in. kVisible is here only because
  // the line asks for it.
  EXPECT_EQ(r.dialogs[0].style, style::kPopup | style::kCaption | style::kSysMenu |
                                    style::kMinimizeBox | style::kMaximizeBox | style::kThickFrame |
                                    style::kVisible);
  EXPECT_FALSE(r.dialogs[0].child());
}

TEST(ResourceParse, EveryClassNameIsKnownByItsOwnSpelling) {
  // Goes from each enum value to its name and back, so it needs the values to run from 0 to
  // kControlClassCount - 1 without gaps. Two classes that share a name would fail here, since the
  // lookup can return only one of them.
  for (int i = 0; i < services::kControlClassCount; ++i) {
    const auto c = static_cast<ControlClass>(i);
    const std::string_view name = services::control_class_name(c);
    EXPECT_EQ(services::control_class_from_name(name), c) << name;
  }
  // Upper and lower case make no difference to the lookup; the resource text above spells the same
  // class SysTabControl32.
  EXPECT_EQ(services::control_class_from_name("systabcontrol32"), ControlClass::Tab);
  // A name that belongs to no class gives an empty optional and not some default class.
  EXPECT_EQ(services::control_class_from_name("MSCTLS_UPDOWN32"), std::nullopt);
}

TEST(ResourceParse, DuplicateControlIdsWarnAndLookupTakesTheFirst) {
  const ParsedResources r = parse(R"(dialog 5
  size 100 50
  EDIT 1001 1 1 20 10 "first"
  STATIC -1 1 20 20 8 "a"
  STATIC -1 1 30 20 8 "b"
  EDIT 1001 1 40 20 10 "second"
end
)");
  EXPECT_FALSE(r.has_errors()) << all_diagnostics(r);
  ASSERT_EQ(r.diagnostics.size(), 1u);  // the -1 ids are no duplicates
  EXPECT_TRUE(r.diagnostics[0].warning);
  EXPECT_EQ(r.diagnostics[0].line, 6);
  EXPECT_NE(r.diagnostics[0].message.find("1001"), std::string::npos);
  ASSERT_EQ(r.dialogs.size(), 1u);
  // The repeated control is kept: both EDIT and both STATIC lines are in the list, and only the
  // lookup by id prefers the first.
  EXPECT_EQ(r.dialogs[0].controls.size(), 4u);
  EXPECT_EQ(r.dialogs[0].find_control(1001)->text, "first");
  EXPECT_EQ(r.dialogs[0].find_control(77), nullptr);
}

TEST(ResourceParse, ExtensionBlockIsStoredAsItsParserReadsIt) {
  // Trailing blanks vary (an editor may strip them or add more); leading blanks, a line of
  // blanks and a Windows line end are all kept to one stored shape.
  const std::string text =
      "extension 121\n"
      "[Menus]\n"
      "1006 4 3   \n"
      "Null\r\n"
      "  Cohesive\n"
      "   \n"
      "Weak Rocks # not a comment\n"
      "[Tabs]\t\n"
      "121 Basic\n"
      "end\n";
  const ParsedResources r = parse(text);
  ASSERT_FALSE(r.has_errors()) << all_diagnostics(r);
  ASSERT_EQ(r.extensions.size(), 1u);
  EXPECT_EQ(r.extensions[0].number, 121);
  // Each line is cut back to its last character that isn't blank and then gets exactly one blank
  // and a line feed. So "1006 4 3   " becomes "1006 4 3 ", the tab after [Tabs] goes, and a line
  // of three blanks becomes a single one. Inside an extension "#" starts no comment, because such
  // lines are data.
  const std::string expected =
      "[Menus] \n1006 4 3 \nNull \n  Cohesive \n \nWeak Rocks # not a comment \n[Tabs] \n"
      "121 Basic \n";
  // The closing NUL is part of the stored text. It is built as a string of one character, as a
  // literal "\0" would compare as empty.
  EXPECT_EQ(r.extensions[0].text, expected + std::string(1, '\0'));
}

TEST(ResourceParse, ExtensionBlockMayStandAloneAndMayBeEmpty) {
  // Neither block has a dialog of the same number, and none is needed. The second is closed by "
  // end  ", so blanks around the word are ignored; the first has no lines and is stored as the NUL
  // alone.
  const ParsedResources r = parse("extension 9\nend\nextension 10\n[Checks]\n1 1\n  end  \n");
  ASSERT_FALSE(r.has_errors()) << all_diagnostics(r);
  ASSERT_EQ(r.extensions.size(), 2u);
  EXPECT_EQ(r.extensions[0].text, std::string(1, '\0'));
  EXPECT_EQ(r.extensions[1].text, std::string("[Checks] \n1 1 \n") + '\0');
  EXPECT_TRUE(r.dialogs.empty());
}

TEST(ResourceParse, OverlongExtensionLineWarns) {
  const std::string line(1100, 'x');
  const ParsedResources r = parse("extension 3\n[Formats]\n" + line + "\nend\n");
  EXPECT_FALSE(r.has_errors());
  ASSERT_EQ(r.diagnostics.size(), 1u);
  EXPECT_TRUE(r.diagnostics[0].warning);
  EXPECT_EQ(r.diagnostics[0].line, 3);
  // The long line is stored in full, with only a warning: 11 characters of header line, 1100 of
  // text, a blank and a line feed, and the NUL make 1114. Cutting is left to extension_parse when
  // the block is read.
  EXPECT_EQ(r.extensions[0].text.size(), std::string("[Formats] \n").size() + 1100 + 2 + 1);
}

TEST(ResourceParse, TextsAreUtf8InTheFileAndEightBitInTheRecords) {
  // The literal is split before the C because a hex escape takes every hex digit that follows, and
  // "\xB0C" would be one escape. Each two-byte UTF-8 sequence becomes one byte: C2 B3 turns into
  // B3, and C3 89 into C9.
  const ParsedResources r = parse(
      "strings\n 1 \"Unit weight (kN/m\xC2\xB3) at 20 \xC2\xB0"
      "C\"\nend\n"
      "extension 4\n[Menus]\n\xC3\x89tat\nend\n");
  ASSERT_FALSE(r.has_errors()) << all_diagnostics(r);
  EXPECT_EQ(r.strings[0].text,
            "Unit weight (kN/m\xB3) at 20 \xB0"
            "C");
  EXPECT_EQ(r.extensions[0].text, std::string("[Menus] \n\xC9tat \n") + '\0');
}

TEST(ResourceParse, ReadsMenusWithPopupsHelpAndAccelerators) {
  // In this raw string "\t" is a backslash and a letter. The parser turns it into the tab that is
  // expected in the item's text further down.
  const ParsedResources r = parse(R"(menu 100
  popup "&File" 1000
    item "E&xit" 1001
  end
  popup "&Colour" 1100 checked
    item "&Red\tCtrl+R" 1101 grey
    separator
    popup "&More" 1110
      item "&Dark" 1111 checked
    end
  end
  help 1001 "Close the demo"
  help 1100 "Paint"
  accelerator Ctrl+R 1101
  accelerator ctrl+shift+F5 1102
  accelerator Alt+x 1103
  accelerator Delete 1104
  accelerator 0x2D 1105
end
)");
  ASSERT_FALSE(r.has_errors()) << all_diagnostics(r);
  ASSERT_EQ(r.menus.size(), 1u);
  const services::ParsedMenu& m = r.menus[0];
  EXPECT_EQ(m.number, 100);
  ASSERT_EQ(m.bar.size(), 2u);
  EXPECT_TRUE(m.bar[0].popup);
  EXPECT_EQ(m.bar[0].command, 1000);
  ASSERT_EQ(m.bar[0].items.size(), 1u);
  EXPECT_EQ(m.bar[0].items[0].text, "E&xit");
  const auto& colour = m.bar[1];
  EXPECT_TRUE(colour.checked);  // an expanded branch when the menu fills a tree
  // The separator takes a place in the list like any item, so "&More" is at index 2 and not 1.
  ASSERT_EQ(colour.items.size(), 3u);
  EXPECT_EQ(colour.items[0].text, "&Red\tCtrl+R");
  EXPECT_TRUE(colour.items[0].grey);
  EXPECT_FALSE(colour.items[0].checked);
  EXPECT_TRUE(colour.items[1].separator);
  ASSERT_EQ(colour.items[2].items.size(), 1u);
  EXPECT_TRUE(colour.items[2].items[0].checked);
  EXPECT_EQ(colour.items[2].items[0].command, 1111);

  ASSERT_EQ(m.help.size(), 2u);
  EXPECT_EQ(m.help[0].command, 1001);
  EXPECT_EQ(m.help[0].text, "Close the demo");

  struct Key {
    int key;
    bool control, shift, alt;
    int command;
  };
  // Keys are stored as Windows virtual key codes: F5 is 0x74 and Delete is 46. A letter is stored
  // as its capital, so Alt+x gives 'X', and modifiers are read in either case. A plain number such
  // as 0x2D is taken as the code itself.
  const Key keys[] = {{'R', true, false, false, 1101},
                      {0x74, true, true, false, 1102},
                      {'X', false, false, true, 1103},
                      {46, false, false, false, 1104},
                      {0x2D, false, false, false, 1105}};
  ASSERT_EQ(m.accelerators.size(), std::size(keys));
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.accelerators[i].key, keys[i].key);
    EXPECT_EQ(m.accelerators[i].control, keys[i].control);
    EXPECT_EQ(m.accelerators[i].shift, keys[i].shift);
    EXPECT_EQ(m.accelerators[i].alt, keys[i].alt);
    EXPECT_EQ(m.accelerators[i].command, keys[i].command);
  }
}

TEST(ResourceParse, ReadsToolbarsStringsIconsAndBitmapsWithTheirImageSizes) {
  Images images;
  images.files["bar.png"] = png_header(64, 16);
  images.files["app16.png"] = png_header(16, 16);
  images.files["app32.png"] = png_header(32, 32);
  images.files["pic.png"] = png_header(21, 9);
  const ParsedResources r = parse(R"(toolbar 200
  size 16 16
  image "bar.png"
  buttons 1001 0 1101 1102
  buttons 0 1103 0 0 1200
end
strings
  1001 "Exit"
  1101 "Red"
end
icon icon1 "app32.png" "app16.png"
icon 30201 "app16.png"
bitmap 1502 "pic.png" transparent map3d
bitmap 1503 "pic.png"
)",
                                  &images);
  ASSERT_FALSE(r.has_errors()) << all_diagnostics(r);
  ASSERT_EQ(r.toolbars.size(), 1u);
  EXPECT_EQ(r.toolbars[0].button_width, 16);
  // The ids of several "buttons" lines are joined into one list in the order written. Each 0 is a
  // separator and stays in its place, two in a row included.
  EXPECT_EQ(r.toolbars[0].ids, (std::vector<int>{1001, 0, 1101, 1102, 0, 1103, 0, 0, 1200}));
  EXPECT_EQ(r.toolbars[0].strip.file, "bar.png");
  EXPECT_EQ(r.toolbars[0].strip.width, 64);
  ASSERT_EQ(r.strings.size(), 2u);
  EXPECT_EQ(r.strings[1].id, 1101);
  EXPECT_EQ(r.strings[1].text, "Red");
  ASSERT_EQ(r.icons.size(), 2u);
  EXPECT_EQ(r.icons[0].name, "icon1");
  // One icon may have several images. They are kept in the order written, so the 32 pixel one
  // comes first here.
  ASSERT_EQ(r.icons[0].sizes.size(), 2u);
  EXPECT_EQ(r.icons[0].sizes[0].width, 32);
  // A numbered icon is held under its number as text, in the same list as the named ones.
  EXPECT_EQ(r.icons[1].name, "30201");
  ASSERT_EQ(r.bitmaps.size(), 2u);
  EXPECT_TRUE(r.bitmaps[0].transparent);
  EXPECT_TRUE(r.bitmaps[0].map_3d_colours);
  EXPECT_FALSE(r.bitmaps[1].transparent);
  EXPECT_EQ(r.bitmaps[1].image.width, 21);
  EXPECT_EQ(r.bitmaps[1].image.height, 9);
}

// Every error names its line; nothing of the broken block is kept.
TEST(ResourceParse, RejectsBadInputNamingTheLine) {
  // Each image is made to break one rule: tall.png is 17 high for buttons of 16, odd.png is 40
  // wide and no multiple of 16, huge.png is over the 256 limit, and empty.png has no width.
  // wide.png is sound as a strip but has room for only two buttons, and it isn't square, so it
  // can't be an icon.
  Images images;
  images.files["bar.png"] = png_header(48, 16);
  images.files["tall.png"] = png_header(48, 17);
  images.files["odd.png"] = png_header(40, 16);
  images.files["square.png"] = png_header(16, 16);
  images.files["wide.png"] = png_header(32, 16);
  images.files["huge.png"] = png_header(300, 300);
  images.files["empty.png"] = png_header(0, 5);
  images.files["text.png"] = {'h', 'e', 'l', 'l', 'o'};
  struct Case {
    const char* what;
    std::string text;
    int line;
    const char* message;  // a part of the message
  };
  const Case cases[] = {
      // Syntax
      {"unknown block", "\n\nwindow 5\n", 3, "unknown block \"window\""},
      {"dialog without end", "dialog 5\n size 10 10\n", 1, "not closed"},
      {"dialog cut by the next block", "dialog 5\n size 10 10\nmenu 6\nend\n", 1, "not closed"},
      {"extension without end", "\nextension 5\n[Checks]\n", 2, "not closed"},
      {"menu popup without end", "menu 5\n popup \"a\" 1\n  item \"b\" 2\n", 2, "popup not closed"},
      {"menu one end short", "menu 5\n popup \"a\" 1\n  item \"b\" 2\nend\n", 1, "menu not closed"},
      {"text not closed", "strings\n 1 \"abc\nend\n", 2, "not closed by \""},
      {"unknown escape", "strings\n 1 \"a\\qb\"\nend\n", 2, "unknown escape"},
      {"text where a word goes", "dialog 5\n size 10 10\n EDIT 1 1 1 1 1 \"\" \"x\"\nend\n", 3,
       "unexpected text"},
      {"control too short", "dialog 5\n size 10 10\n EDIT 1 1 1 1\nend\n", 3, "expected"},
      {"coordinate not a number", "dialog 5\n size 10 10\n EDIT 1 1 a 1 1\nend\n", 3,
       "not a number"},
      {"dialog without size", "dialog 5\n title \"x\"\nend\n", 1, "has no size"},
      {"popup and child", "dialog 5 popup child\n size 10 10\nend\n", 1, "not both"},
      // (A word right after the number is the dialog's name: a flag comes after a flag here.)
      {"unknown dialog flag", "dialog 5 caption resizable\n size 10 10\nend\n", 1,
       "unknown dialog flag"},
      {"title not a text", "dialog 5\n title Options\n size 10 10\nend\n", 2, "double quotes"},
      {"unknown item flag", "menu 5\n item \"a\" 1 grey bold\nend\n", 2, "unknown item flag"},
      {"unknown key", "menu 5\n accelerator Ctrl+Pause 1\nend\n", 2, "unknown key"},
      {"unknown modifier", "menu 5\n accelerator Win+A 1\nend\n", 2, "unknown key modifier"},
      {"not UTF-8", "strings\n 1 \"a\xFF\"\nend\n", 2, "not UTF-8"},
      {"beyond 8 bits", "strings\n 1 \"\xE2\x82\xAC\"\nend\n", 2, "U+20AC"},
      {"extension not UTF-8", "extension 5\n\xC3(\nend\n", 2, "not UTF-8"},
      {"toolbar without size", "toolbar 5\n image \"bar.png\"\nend\n", 1, "no button size"},
      {"toolbar without image", "toolbar 5\n size 16 16\nend\n", 1, "no image"},
      // Classes and styles
      {"unknown class", "dialog 5\n size 10 10\n SPINNER 1 1 1 1 1\nend\n", 3,
       "unknown control class \"SPINNER\""},
      {"unknown style", "dialog 5\n size 10 10\n EDIT 1 1 1 1 1 \"\" wantenter\nend\n", 3,
       "unknown style name \"wantenter\""},
      {"style of another class", "dialog 5\n size 10 10\n BUTTON 1 1 1 1 1 \"\" sort\nend\n", 3,
       "for class BUTTON"},
      {"two button types",
       "dialog 5\n size 10 10\n BUTTON 1 1 1 1 1 \"\" pushbutton checkbox\nend\n", 3, "conflicts"},
      {"negative style", "dialog 5\n size 10 10\n BUTTON 1 1 1 1 1 \"\" -4\nend\n", 3, "negative"},
      // Numbers
      {"dialog 0", "dialog 0\n size 10 10\nend\n", 1, "outside 1 to 65535"},
      {"dialog 65536", "dialog 65536\n size 10 10\nend\n", 1, "outside 1 to 65535"},
      {"extension 70000", "extension 70000\nend\n", 1, "outside 1 to 65535"},
      {"menu -1", "menu -1\nend\n", 1, "outside 1 to 65535"},
      {"toolbar 0", "toolbar 0\n size 16 16\n image \"bar.png\"\nend\n", 1, "outside"},
      {"string 0", "strings\n 0 \"x\"\nend\n", 2, "outside 1 to 65535"},
      {"icon 65536", "icon 65536 \"square.png\"\n", 1, "outside 1 to 65535"},
      {"bitmap 99999", "bitmap 99999 \"square.png\"\n", 1, "outside 1 to 65535"},
      {"control id -2", "dialog 5\n size 10 10\n EDIT -2 1 1 1 1\nend\n", 3, "outside -1 to 65535"},
      {"control id 65536", "dialog 5\n size 10 10\n EDIT 65536 1 1 1 1\nend\n", 3, "outside"},
      {"image 0", "dialog 5\n size 10 10\n STATIC 5 1 1 1 1 \"\" bitmap image 0\nend\n", 3,
       "outside 1 to 65535"},
      {"dialog width 0", "dialog 5\n size 0 10\nend\n", 2, "outside 1 to 32767"},
      {"number past 32 bits", "dialog 5\n size 10 10\n EDIT 1 1 1 1 1 \"\" 0x100000000\nend\n", 3,
       "unknown style name"},
      // Duplicates
      {"duplicate dialog", "dialog 5\n size 1 1\nend\n\ndialog 5\n size 1 1\nend\n", 5,
       "duplicate dialog 5 (first on line 1)"},
      {"duplicate extension", "extension 5\nend\nextension 5\nend\n", 3, "duplicate extension 5"},
      {"duplicate menu", "menu 5\nend\nmenu 5\nend\n", 3, "duplicate menu 5"},
      {"duplicate string id", "strings\n 7 \"a\"\n 7 \"b\"\nend\n", 3, "duplicate string id 7"},
      {"duplicate icon", "icon icon1 \"square.png\"\nicon icon1 \"square.png\"\n", 2,
       "duplicate icon icon1"},
      {"duplicate bitmap", "bitmap 3 \"square.png\"\nbitmap 3 \"square.png\"\n", 2,
       "duplicate bitmap 3"},
      // Names
      {"name of capitals", "dialog 5 Options\n size 1 1\nend\n", 1, "\"Options\" is no name"},
      {"name with a hyphen", "dialog 5\n size 9 9\n EDIT 1 depth-field 1 1 1 1\nend\n", 3,
       "\"depth-field\" is no name"},
      {"name starting with a digit", "menu 5\n item \"a\" 1 2nd_item\nend\n", 2, "is no name"},
      {"name with a double _", "form 5 soil__layers\n note 1 \"x\"\nend\n", 1, "is no name"},
      {"name ending in _", "form 5\n button 7 add_ \"Add\"\nend\n", 2, "is no name"},
      {"name a C++ keyword", "toolbar 5 delete\n size 16 16\n image \"bar.png\"\nend\n", 1,
       "C++ keyword"},
      {"name twice in a file", "form 5 layers\n note 1 \"x\"\nend\nmenu 6\n item \"a\" 40001 layers\nend\n",
       5, "\"layers\" is used again (first on line 1)"},
      {"name of a control without id", "form 5\n group -1 frame \"Frame\"\nend\n", 2,
       "names no control"},
      {"misspelt flag", "dialog 5 popop caption\n size 1 1\nend\n", 1, "misspelt \"popup\""},
      {"misspelt style", "form 5\n list 7 notfy\nend\n", 2, "misspelt \"notify\""},
      {"a keyword elsewhere", "form 5\n note 7 sort \"x\"\nend\n", 2, "cannot be a name"},
      {"name after the flags", "dialog 5 caption options\n size 1 1\nend\n", 1, "unknown dialog flag"},
      {"two names", "menu 5 edit_menu popup_menu\nend\n", 1, "expected"},
      {"name of a toolbar separator", "toolbar 5\n size 16 16\n image \"bar.png\"\n buttons 7 0 gap\nend\n",
       4, "\"gap\" follows no command id"},
      {"name first on a buttons line", "toolbar 5\n size 16 16\n image \"bar.png\"\n buttons open 7\nend\n",
       4, "\"open\" follows no command id"},
      {"two names of one button", "toolbar 5\n size 16 16\n image \"bar.png\"\n buttons 7 open_button open\nend\n",
       4, "\"open\" follows no command id"},
      // A row whose commands have no name in a file that names toolbar buttons; a row of commands
      // a menu names (40002 here) needs none of its own.
      {"buttons row without names",
       "menu 5\n item \"a\" 40002 file_open\nend\ntoolbar 6\n size 16 16\n image \"bar.png\"\n"
       " buttons 40001 new_button 0 40002\n buttons 40002\n buttons 40003 40004 0\nend\n",
       9, "a buttons row without names, where the file names its other toolbar buttons"},
      {"name of a string misspelt", "strings\n 7 Red \"Red\"\nend\n", 2, "\"Red\" is no name"},
      {"string with two names", "strings\n 7 red red_text \"Red\"\nend\n", 2, "ID [NAME] \"TEXT\""},
      // Images
      {"missing image", "\nbitmap 3 \"nothere.png\"\n", 2, "not found"},
      {"not a PNG", "bitmap 3 \"text.png\"\n", 1, "not a PNG"},
      {"empty image", "bitmap 3 \"empty.png\"\n", 1, "0 x 5 pixels"},
      {"strip of the wrong height",
       "toolbar 5\n size 16 16\n image \"tall.png\"\n buttons 1 2 3\nend\n", 3, "16 high"},
      {"strip not a multiple", "toolbar 5\n size 16 16\n image \"odd.png\"\n buttons 1 2\nend\n", 3,
       "multiple of 16"},
      {"strip too short", "toolbar 5\n size 16 16\n image \"wide.png\"\n buttons 1 0 2 3\nend\n", 3,
       "at least 48"},
      {"icon not square", "icon 4 \"wide.png\"\n", 1, "square"},
      {"icon too large", "icon 4 \"huge.png\"\n", 1, "up to 256"},
      {"icon sizes twice", "icon 4 \"square.png\" \"square.png\"\n", 1, "two images of 16"},
      // Cursors
      {"cursor of a system shape", "cursor 13 \"square.png\" 0 0\n", 1, "0 to 13 are the system's shapes"},
      {"cursor without hot spot", "cursor 20 \"square.png\" 3\n", 1, "HOTX HOTY"},
      {"cursor hot spot not a number", "cursor 20 \"square.png\" 3 y\n", 1, "not a number"},
      {"cursor hot spot outside", "\ncursor 20 \"square.png\" 16 2\n", 2, "hot spot 16, 2 lies outside its 16 x 16"},
      {"cursor image missing", "cursor 20 \"nothere.png\" 0 0\n", 1, "\"nothere.png\" not found"},
      {"cursor image not a PNG", "\n\ncursor 20 \"text.png\" 0 0\n", 3, "\"text.png\" is not a PNG"},
      {"cursor too large", "cursor 20 \"huge.png\" 0 0\n", 1, "cursors are up to 256"},
      {"duplicate cursor", "cursor 20 \"square.png\" 0 0\ncursor 20 \"square.png\" 1 1\n", 2,
       "duplicate cursor 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ParsedResources r = parse(c.text, &images);
    ASSERT_TRUE(r.has_errors()) << all_diagnostics(r);
    // A broken text may give more than one diagnostic, so all of them are searched. One match must
    // have everything at once: it is an error and no warning, it is on the expected line, and it
    // contains the wanted words.
    bool found = false;
    for (const auto& d : r.diagnostics) {
      if (!d.warning && d.line == c.line && d.message.find(c.message) != std::string::npos) {
        found = true;
      }
    }
    EXPECT_TRUE(found) << "wanted line " << c.line << " \"" << c.message << "\"; got\n"
                       << all_diagnostics(r);
    // Reading the first entry is allowed because has_errors was asserted above, so the list is not
    // empty.
    EXPECT_EQ(r.diagnostics[0].file, "test.fres");
  }
}

// What the program would load from a parse: every record the names could touch, as text.
std::string loaded(const ParsedResources& r) {
  // Writes the records as one text so that two parses can be compared with a single ==. A field
  // that is not written here is not compared; one added to a record needs a place here to be
  // covered.
  std::string out;
  // The blank after each number keeps neighbours apart: without it 1 and 23 would read the same as
  // 12 and 3. Flags go through it as 0 or 1.
  const auto n = [](long long v) { return std::to_string(v) + " "; };
  for (const auto& d : r.dialogs) {
    out += "dialog " + n(d.number) + n(d.style) + n(d.width) + n(d.height) + d.title + "\n";
    for (const auto& c : d.controls) {
      out += n(static_cast<int>(c.control_class)) + n(c.id) + n(c.style) + n(c.x) + n(c.y) +
             n(c.width) + n(c.height) + n(c.image) + n(c.transparent) + c.text + "\n";
    }
  }
  for (const auto& e : r.extensions) out += "extension " + n(e.number) + e.text + "\n";
  // Menus nest, so this calls itself for the items of each item. A lambda has no name to call
  // inside its own body and is therefore handed to itself as the first argument; the written
  // return type is needed because the recursive call comes before one could be deduced.
  const auto items = [&](const auto& self, const std::vector<services::ParsedMenuItem>& list) -> void {
    for (const auto& i : list) {
      out += n(i.command) + n(i.popup) + n(i.grey) + n(i.checked) + n(i.separator) + i.text + "\n";
      self(self, i.items);
    }
  };
  for (const auto& m : r.menus) {
    out += "menu " + n(m.number) + "\n";
    items(items, m.bar);
    for (const auto& a : m.accelerators) out += n(a.key) + n(a.control) + n(a.command) + "\n";
  }
  for (const auto& t : r.toolbars) {
    out += "toolbar " + n(t.number);
    for (const int id : t.ids) out += n(id);
    out += "\n";
  }
  for (const auto& s : r.strings) out += "string " + n(s.id) + s.text + "\n";
  return out;
}

TEST(ResourceNames, ANumberMayBeNamedWhereverItIsGivenAndTheNameChangesNothing) {
  // The delimiter "fres" is needed because the text contains )" after "(m", which would end a
  // plain raw string. A name stands right after the number it belongs to, and a row can hold four
  // of them: for its field, label, unit and "more" button.
  const std::string named = R"fres(dialog 120 soil_layer popup caption
  size 262 198
  STATIC      -1            7   9  50   8 "&Description" left
  EDIT      1002 description 60  7 195  12 "" autohscroll border tabstop group
end
form 186 soil_layers caption
  grid 1425 layers_grid width 180 height 150 columns 5 rows 50 dialog 120 vscroll
  picture 1427 layers_picture width 120 height 200 beside
  button 1428 add_layer "Add"
  group 1513 information "Additional Information"
  row "Depth of water table (m)" REALEDIT 1433 water_table label 1424 water_table_label unit "m" 1439 water_table_unit more 1440 water_table_more
  row "Elevation (m)" REALEDIT 1434 "" readonly
  list 1436 notify
  command 1432 ok "OK" defpushbutton
end
menu 30001 main_menu
  popup "&File" 40001 file_menu
    item "&Open" 40002 file_open grey
    item "&Save" 40003 checked
  end
  accelerator Ctrl+O 40002
  accelerator Ctrl+S 40003 file_save
end
toolbar 30101 main_toolbar
  size 16 16
  image "bar.png"
  buttons 40002 40003 save_button 0 40004 print_button
  buttons 40002
end
strings
  40061 red_text "Red"
  40062 "Green"
end
)fres";
  // The same text with each name and one blank beside it taken out. It is compared character by
  // character below, so the uneven spacing between the numbers has to match the named text
  // exactly.
  const std::string plain = R"fres(dialog 120 popup caption
  size 262 198
  STATIC      -1            7   9  50   8 "&Description" left
  EDIT      1002 60  7 195  12 "" autohscroll border tabstop group
end
form 186 caption
  grid 1425 width 180 height 150 columns 5 rows 50 dialog 120 vscroll
  picture 1427 width 120 height 200 beside
  button 1428 "Add"
  group 1513 "Additional Information"
  row "Depth of water table (m)" REALEDIT 1433 label 1424 unit "m" 1439 more 1440
  row "Elevation (m)" REALEDIT 1434 "" readonly
  list 1436 notify
  command 1432 "OK" defpushbutton
end
menu 30001
  popup "&File" 40001
    item "&Open" 40002 grey
    item "&Save" 40003 checked
  end
  accelerator Ctrl+O 40002
  accelerator Ctrl+S 40003
end
toolbar 30101
  size 16 16
  image "bar.png"
  buttons 40002 40003 0 40004
  buttons 40002
end
strings
  40061 "Red"
  40062 "Green"
end
)fres";
  const ParsedResources r = parse(named);
  // Asks for no diagnostics at all, warnings included. No resolver is passed, so bar.png doesn't
  // have to exist.
  ASSERT_TRUE(r.diagnostics.empty()) << all_diagnostics(r);
  using Kind = services::ResourceName::Kind;
  // For a control, dialog is the number of the dialog or form around it, since control ids are
  // only told apart within one. For the other kinds it is 0.
  struct Expected {
    const char* name;
    Kind kind;
    int number;
    int dialog;
    int line;
  };
  const Expected expected[] = {
      {"soil_layer", Kind::Dialog, 120, 0, 1},         {"description", Kind::Control, 1002, 120, 4},
      {"soil_layers", Kind::Dialog, 186, 0, 6},        {"layers_grid", Kind::Control, 1425, 186, 7},
      {"layers_picture", Kind::Control, 1427, 186, 8}, {"add_layer", Kind::Control, 1428, 186, 9},
      {"information", Kind::Control, 1513, 186, 10},   {"water_table", Kind::Control, 1433, 186, 11},
      {"water_table_label", Kind::Control, 1424, 186, 11},
      {"water_table_unit", Kind::Control, 1439, 186, 11},
      {"water_table_more", Kind::Control, 1440, 186, 11},
      {"ok", Kind::Control, 1432, 186, 14},            {"main_menu", Kind::Menu, 30001, 0, 16},
      {"file_menu", Kind::Command, 40001, 0, 17},      {"file_open", Kind::Command, 40002, 0, 18},
      {"file_save", Kind::Command, 40003, 0, 22},      {"main_toolbar", Kind::Toolbar, 30101, 0, 24},
      {"save_button", Kind::Command, 40003, 0, 27},    {"print_button", Kind::Command, 40004, 0, 27},
      {"red_text", Kind::String, 40061, 0, 31},
  };
  ASSERT_EQ(r.names.size(), std::size(expected));
  for (std::size_t i = 0; i < r.names.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(r.names[i].name, expected[i].name);
    EXPECT_EQ(r.names[i].kind, expected[i].kind);
    EXPECT_EQ(r.names[i].number, expected[i].number);
    EXPECT_EQ(r.names[i].dialog, expected[i].dialog);
    EXPECT_EQ(r.names[i].line, expected[i].line);
    // The offset counts bytes from the start of the whole text, not of the line. It must point at
    // the first letter of the name for the text to be cut there.
    EXPECT_EQ(named.substr(r.names[i].offset, r.names[i].name.size()), expected[i].name);
  }
  // Taken out, the names leave the file as written without them, and both read the same.
  EXPECT_EQ(services::text_without_names(named, r.names), plain);
  const ParsedResources p = parse(plain);
  ASSERT_TRUE(p.diagnostics.empty()) << all_diagnostics(p);
  EXPECT_TRUE(p.names.empty());
  EXPECT_EQ(loaded(r), loaded(p));
  // Two empty results would also be equal, so this makes sure that the comparison above had
  // something to compare.
  EXPECT_FALSE(loaded(p).empty());
}

TEST(ResourceParse, ReadsCursorsWithTheirHotSpots) {
  Images images;
  images.files["pointer.png"] = png_header(32, 24);
  // 14 is the first number after the system's shapes. The hot spot 31, 23 is the last pixel inside
  // a 32 x 24 image, as positions count from 0; a cursor image doesn't have to be square.
  const ParsedResources r = parse("cursor 14 \"pointer.png\" 0 0\ncursor 65535 \"pointer.png\" 31 23\n", &images);
  ASSERT_FALSE(r.has_errors()) << all_diagnostics(r);
  ASSERT_EQ(r.cursors.size(), 2u);
  EXPECT_EQ(r.cursors[0].number, 14);
  EXPECT_EQ(r.cursors[1].number, 65535);
  EXPECT_EQ(r.cursors[1].hot_x, 31);
  EXPECT_EQ(r.cursors[1].hot_y, 23);
  EXPECT_EQ(r.cursors[1].image.width, 32);
  EXPECT_EQ(r.cursors[1].image.height, 24);
  EXPECT_EQ(r.cursors[1].line, 2);
}

TEST(ResourceParse, ABrokenBlockIsDroppedAndTheRestStillRead) {
  const ParsedResources r = parse(R"(dialog 5
  size 10 10
  SPINNER 1 1 1 1 1
  EDIT 2 1 1 1 1
end
dialog 6
  size 10 10
end
)");
  ASSERT_TRUE(r.has_errors());
  // The bad control line is reported and dropped; the dialog and the next are kept, so a
  // build reports every mistake at once.
  ASSERT_EQ(r.dialogs.size(), 2u);
  // The one control left is the EDIT line after the bad one, so reading went on inside the same
  // block.
  EXPECT_EQ(r.dialogs[0].controls.size(), 1u);
}

TEST(ResourceParse, AnUnknownBlockGivesOneErrorNotOnePerLine) {
  const ParsedResources r =
      parse("accelerators 5\n  Ctrl+A 1\n  Ctrl+B 2\nend\nstrings\n 1 \"x\"\nend\n");
  // The two lines inside the unknown block and its "end" are passed over without a message, and
  // reading starts again at "strings".
  ASSERT_EQ(r.diagnostics.size(), 1u) << all_diagnostics(r);
  EXPECT_EQ(r.diagnostics[0].line, 1);
  ASSERT_EQ(r.strings.size(), 1u);
}

// A file of blocks that each run into the next must not nest a call per block: a long
// malformed file gives errors, not a stack overflow of the build tool.
TEST(ResourceParse, ManyUnclosedBlocksInARowAreEachReported) {
  std::string text;
  constexpr int kBlocks = 300000;
  for (int i = 0; i < kBlocks; ++i) text += i % 2 == 0 ? "dialog 1\n" : "menu 2\n";
  text += "strings\n 3 \"kept\"\nend\n";
  const ParsedResources r = parse(text);
  // Exactly one diagnostic a block. The numbers 1 and 2 repeat all the time, yet no duplicates are
  // reported, because a block that was never closed isn't counted as defined.
  ASSERT_EQ(r.diagnostics.size(), static_cast<std::size_t>(kBlocks));
  EXPECT_EQ(r.diagnostics.front().line, 1);
  EXPECT_EQ(r.diagnostics.back().line, kBlocks);
  EXPECT_NE(r.diagnostics.back().message.find("menu not closed"), std::string::npos);
  ASSERT_EQ(r.strings.size(), 1u);  // the block after them is read as usual
  EXPECT_EQ(r.strings[0].text, "kept");
}

// Pop-ups nest up to 32 levels below the bar; deeper ones are an error and are not kept, so
// that no runaway nesting reaches the recursive uses of a menu (destruction included).
TEST(ResourceParse, PopupsNestUpToALimit) {
  // Each level adds a pop-up and then an item inside it, and the next level opens after that item.
  // The "help" line is understood only if the "end" lines have closed every pop-up and left the
  // menu itself open.
  const auto nested = [](int depth) {
    std::string text = "menu 5\n";
    for (int i = 0; i < depth; ++i) text += "popup \"p\" 1\n item \"i\" 2\n";
    for (int i = 0; i < depth; ++i) text += "end\n";
    return text + "help 2 \"after\"\nend\nstrings\n 3 \"x\"\nend\n";
  };
  const ParsedResources deepest = parse(nested(32));
  ASSERT_FALSE(deepest.has_errors()) << all_diagnostics(deepest);
  int levels = 0;
  // The nested pop-up is the last entry of its parent, so following back() goes down one level a
  // step. The innermost one ends with a plain item, which stops the loop.
  for (const auto* item = &deepest.menus[0].bar.back(); item->popup; item = &item->items.back())
    ++levels;
  EXPECT_EQ(levels, 32);
  EXPECT_EQ(deepest.menus[0].help.size(), 1u);

  const ParsedResources too_deep = parse(nested(200000));
  ASSERT_EQ(too_deep.diagnostics.size(), 1u) << all_diagnostics(too_deep);
  EXPECT_EQ(too_deep.diagnostics[0].line, 2 + 2 * 32);
  EXPECT_NE(too_deep.diagnostics[0].message.find("deeper than 32"), std::string::npos);
  EXPECT_EQ(too_deep.strings.size(), 1u);  // the menu's ends all matched up
}

TEST(ResourceParse, WithoutAResolverImagesAreNotChecked) {
  const ParsedResources r = parse("bitmap 3 \"nothere.png\"\n");
  EXPECT_FALSE(r.has_errors());
  // Nobody has read the image, so its size stays 0. Code that uses the sizes can count on them
  // only if a resolver was given.
  EXPECT_EQ(r.bitmaps[0].image.width, 0);
}

TEST(ResourceParse, AByteOrderMarkIsSkipped) {
  // If the three bytes were not skipped they would belong to the first word, and "strings" would
  // be an unknown block.
  const ParsedResources r = parse("\xEF\xBB\xBFstrings\n 1 \"x\"\nend\n");
  EXPECT_FALSE(r.has_errors()) << all_diagnostics(r);
}

TEST(PngSize, ReadsTheHeaderChunkOnly) {
  const auto ok = png_header(640, 3);
  const auto size = services::png_size(ok);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 640);
  EXPECT_EQ(size->height, 3);

  auto truncated = ok;
  // One byte less than the 24 that hold the signature, the chunk's start and both sizes.
  truncated.resize(23);
  EXPECT_FALSE(services::png_size(truncated).has_value());
  auto signature = ok;
  signature[1] = 'Q';
  EXPECT_FALSE(services::png_size(signature).has_value());
  auto first_chunk = ok;
  first_chunk[12] = 'g';  // "gHDR": the header is not the first chunk
  EXPECT_FALSE(services::png_size(first_chunk).has_value());
  auto length = ok;
  // Byte 11 is the lowest byte of the first chunk's length. The header chunk is 13 bytes long, so
  // 14 is refused even though the sizes could still be read.
  length[11] = 14;
  EXPECT_FALSE(services::png_size(length).has_value());
  // 0x80000000 is one more than the largest signed 32-bit number and would turn negative in an
  // int, so it is refused and not converted.
  EXPECT_FALSE(services::png_size(png_header(0x80000000u, 1)).has_value());
}

TEST(DiagnosticText, NamesFileAndLine) {
  // The flag in third place picks the word "warning" or "error"; the file name is printed with its
  // path as given.
  EXPECT_EQ(services::diagnostic_text({"a/b.fres", 12, false, "bad"}), "a/b.fres:12: error: bad");
  EXPECT_EQ(services::diagnostic_text({"b.fres", 3, true, "hm"}), "b.fres:3: warning: hm");
}

TEST(DialogRegistry, FindsByTheLow16BitsAndReplacesByNumber) {
  // The registry is shared by the whole program, so whatever was registered before has to go
  // before the first lookup can be expected to fail.
  services::dialog_resources_clear();
  EXPECT_EQ(services::find_dialog_template(32112), nullptr);
  services::DialogTemplate d;
  d.number = 32112;
  d.title = "first";
  services::dialog_template_register(d);
  d.title = "second";
  services::dialog_template_register(d);
  ASSERT_NE(services::find_dialog_template(32112), nullptr);
  EXPECT_EQ(services::find_dialog_template(32112)->title, "second");
  // 32112 + 65536 is 97648, whose low 16 bits are 32112 again. Both calls return the same pointer,
  // so it is the same record and no copy.
  EXPECT_EQ(services::find_dialog_template(32112 + 65536), services::find_dialog_template(32112));
  EXPECT_EQ(services::find_extension_block(32112), nullptr);  // a template alone has no block

  services::ExtensionBlock block;
  // Templates and blocks are looked up apart from each other: number 40000 finds a block and no
  // template, as 32112 found a template and no block.
  block.number = 40000;  // a block without a template
  block.text = std::string("[Checks] \n") + '\0';
  services::extension_block_register(block);
  ASSERT_NE(services::find_extension_block(40000), nullptr);
  EXPECT_EQ(services::find_dialog_template(40000), nullptr);

  // One call empties both, and it also leaves nothing behind for tests that run later.
  services::dialog_resources_clear();
  EXPECT_EQ(services::find_dialog_template(32112), nullptr);
  EXPECT_EQ(services::find_extension_block(40000), nullptr);
}

TEST(EmbeddedResources, AFileIsAddedOnce) {
  // The list keeps a pointer to this object, as the last check shows, and the list lives on after
  // the test. A plain local variable would leave it pointing at nothing.
  static const services::EmbeddedResourceFile file{"x.fres", "strings\nend\n", {}};
  // Other files may already be in the list, so the test measures the growth and not the size. Two
  // calls with the same file may add one entry only.
  const std::size_t before = services::embedded_resources().size();
  services::embedded_resources_add(file);
  services::embedded_resources_add(file);
  EXPECT_EQ(services::embedded_resources().size(), before + 1);
  EXPECT_EQ(services::embedded_resources().back(), &file);
}

}  // namespace
