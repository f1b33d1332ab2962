// The toolkit's own dialogs (resources/toolkit.fres): the ids, texts and groups their routines
// rely on, and a layout in which every control lies inside its dialog without covering another.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/resource_parse.h"

namespace {

using services::ControlClass;
using services::DialogControl;
using services::DialogTemplate;
namespace style = services::style;

// The path climbs two levels from the fixtures directory, so `relative` is given from the folder
// that holds, for example, resources/ and docs/. Binary mode keeps the line ends as they are on
// disk, which matters to the searches for text with "\n" further down. A file that can't be opened
// yields an empty string, not an error, so callers test for empty.
std::string read_source_file(const std::string& relative) {
  std::ifstream in(std::string(FUNDARA_FIXTURES_DIR) + "/../../" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ToolkitResources : public ::testing::Test {
 protected:
  // The fatal assertion on empty text ends the set-up, and GoogleTest then skips the test body.
  // Diagnostics are added as non-fatal failures, so they are all reported and the body still runs.
  void SetUp() override {
    const std::string text = read_source_file("resources/toolkit.fres");
    ASSERT_FALSE(text.empty());
    parsed_ = services::parse_resources(text, "toolkit.fres");
    for (const auto& d : parsed_.diagnostics) ADD_FAILURE() << services::diagnostic_text(d);
  }

  // Returns a reference into parsed_, valid as long as the fixture object. An unknown number
  // records a failure and yields an empty static template, which outlives the call, so the
  // reference returned is never to a local that has gone.
  const DialogTemplate& dialog(int number) const {
    for (const auto& d : parsed_.dialogs) {
      if (d.number == number) return d;
    }
    static const DialogTemplate none;
    ADD_FAILURE() << "no dialog " << number;
    return none;
  }

  // An unknown number gives empty text without a failure of its own. The callers search the result
  // for a non-empty string, so a missing block shows up there as npos.
  std::string extension(int number) const {
    for (const auto& e : parsed_.extensions) {
      if (e.number == number) return e.text;
    }
    return {};
  }

  // GoogleTest builds a new fixture object for each test, so the file is parsed afresh for every
  // one and no test sees another's state.
  services::ParsedResources parsed_;
};

// The button type is a value within the masked bits, not a single flag, so it is compared for
// equality after masking. The class is tested first because the same style word also carries bits
// for other classes, such as the read-only bit of an edit.
bool is_button_type(const DialogControl& c, std::uint32_t type) {
  return c.control_class == ControlClass::Button && (c.style & style::kButtonTypeMask) == type;
}

// The ids of the radio group of a button as the dialog layer forms it: a run of controls of
// the button's class, from the nearest group-style control at or before it (or the start of
// the run) up to the next group-style control or control of another class.
std::vector<int> radio_group(const DialogTemplate& d, int id) {
  const auto& controls = d.controls;
  std::size_t at = 0;
  while (at < controls.size() && controls[at].id != id) ++at;
  // An unknown id gives an empty list, which can't equal the expected groups.
  if (at == controls.size()) return {};
  const ControlClass cls = controls[at].control_class;
  std::size_t first = at;
  // The flag is tested on the current control before stepping back, so a control that starts a
  // group stays its own first member. From 1009 in dialog 32112, the walk steps back to 1008 and
  // must stop there for the expected {1008, 1009, 1010}.
  while ((controls[first].style & style::kGroup) == 0 && first > 0 &&
         controls[first - 1].control_class == cls) {
    --first;
  }
  std::vector<int> ids{controls[first].id};
  // The scan starts after the first control because that one may carry the group flag itself,
  // which would end the run at once.
  for (std::size_t i = first + 1; i < controls.size(); ++i) {
    if (controls[i].control_class != cls || (controls[i].style & style::kGroup) != 0) break;
    ids.push_back(controls[i].id);
  }
  return ids;
}

// One expected control; a null text means that the text is not compared.
struct Field {
  int id;
  ControlClass control_class;
  const char* text;
};

void expect_fields(const DialogTemplate& d, const std::vector<Field>& fields) {
  for (const Field& f : fields) {
    const DialogControl* c = d.find_control(f.id);
    // A missing control ends this helper before c is dereferenced, so the fields after it in the
    // list go unchecked.
    ASSERT_NE(c, nullptr) << "field " << f.id;
    EXPECT_EQ(c->control_class, f.control_class) << "field " << f.id;
    if (f.text != nullptr) {
      EXPECT_EQ(c->text, f.text) << "field " << f.id;
    }
  }
}

// Finds a control by its text alone, for labels whose id and class don't matter to the test. The
// match is exact and includes the '&' of an access key, as in "&Adjust to".
void expect_static_text(const DialogTemplate& d, const char* text) {
  for (const auto& c : d.controls) {
    if (c.text == text) return;
  }
  ADD_FAILURE() << "no control with the text \"" << text << "\"";
}

TEST_F(ToolkitResources, GridPrintingOptionsHasItsFieldsAndGroups) {
  const DialogTemplate& d = dialog(32112);
  EXPECT_EQ(d.title, "Grid Printing Options");
  EXPECT_FALSE(d.child());
  expect_fields(d, {{1002, ControlClass::Button, "&Horizontal"},
                    {1003, ControlClass::Button, "&Vertical"},
                    {1005, ControlClass::Button, "&Once only"},
                    {1006, ControlClass::Button, "&Repeat on each page"},
                    {1008, ControlClass::Button, "&None"},
                    {1009, ControlClass::Button, "&Text/lines"},
                    {1010, ControlClass::Button, "&Full colour"},
                    {1011, ControlClass::Edit, nullptr},
                    {1012, ControlClass::IntegerSpin, nullptr},
                    {1014, ControlClass::Button, "&Page Setup"},
                    {1, ControlClass::Button, "OK"},
                    {2, ControlClass::Button, "Cancel"}});
  for (const int id : {1002, 1003})
    EXPECT_TRUE(is_button_type(*d.find_control(id), style::kAutoCheckBox));
  for (const int id : {1005, 1006, 1008, 1009, 1010}) {
    EXPECT_TRUE(is_button_type(*d.find_control(id), style::kAutoRadioButton)) << id;
  }
  EXPECT_TRUE(is_button_type(*d.find_control(1), style::kDefPushButton));
  EXPECT_NE(d.find_control(1011)->style & style::kEditReadOnly, 0u);
  // The colour option is the position in its group: 1008 + option.
  EXPECT_EQ(radio_group(d, 1009), (std::vector<int>{1008, 1009, 1010}));
  EXPECT_EQ(radio_group(d, 1006), (std::vector<int>{1005, 1006}));
  for (const char* text :
       {"Grid Lines", "Row and Column Labels", "Colour", "&Adjust to", "%", "of normal size"}) {
    expect_static_text(d, text);
  }
  // The block is compared as raw text: the entry must follow its heading directly, and the space
  // before each line end is part of the match.
  EXPECT_NE(extension(32112).find("[Ranges] \n1012 10 400 \n"), std::string::npos);
}

TEST_F(ToolkitResources, EpsOptionsHasItsFieldsAndGroups) {
  const DialogTemplate& d = dialog(32035);
  EXPECT_EQ(d.title, "EPS (Encapsulated PostScript)");
  expect_fields(d, {{1602, ControlClass::Button, "&File"},
                    {1405, ControlClass::Edit, nullptr},
                    {1502, ControlClass::Button, "&Browse"},
                    {1604, ControlClass::Button, "Orientation"},
                    {1201, ControlClass::Button, "&Portrait"},
                    {1202, ControlClass::Button, "&Landscape"},
                    {1605, ControlClass::Button, "Size"},
                    {2001, ControlClass::Static, "Image &width"},
                    {1001, ControlClass::RealEdit, nullptr},
                    {2002, ControlClass::Static, "Image &height"},
                    {1002, ControlClass::RealEdit, nullptr},
                    {1, ControlClass::Button, "OK"},
                    {2, ControlClass::Button, "Cancel"}});
  for (const int id : {1602, 1604, 1605})
    EXPECT_TRUE(is_button_type(*d.find_control(id), style::kGroupBox));
  // The orientation is radio 1201 + orientation.
  EXPECT_EQ(radio_group(d, 1202), (std::vector<int>{1201, 1202}));
  // Static mnemonics move to the next control: the label before its field.
  for (std::size_t i = 0; i + 1 < d.controls.size(); ++i) {
    // Order in the template is what counts here: 1001 must come directly after 2001, and 1002
    // directly after 2002.
    if (d.controls[i].id == 2001) {
      EXPECT_EQ(d.controls[i + 1].id, 1001);
    }
    if (d.controls[i].id == 2002) {
      EXPECT_EQ(d.controls[i + 1].id, 1002);
    }
  }
  const std::string block = extension(32035);
  EXPECT_NE(block.find("[Checks] \n1201 1 \n"), std::string::npos);  // Portrait preset
  EXPECT_NE(block.find("1001 0 0.34028E+039 \n"), std::string::npos);
  EXPECT_NE(block.find("1002 0 0.34028E+039 \n"), std::string::npos);
}

// The plotter and raster printer set-up: each access key reaches one control.
// The plotter set-up, the page set-up and the PostScript page set-up: each access key is one
// control's.
TEST_F(ToolkitResources, PlotterSetUpAccessKeysAreTheirControlsOwn) {
  for (const int number : {32098, 32010, 32105}) {
    SCOPED_TRACE(number);
    // Maps a lower-case access key to the texts that use it, so "&Page" and "&portrait" would meet
    // under 'p'.
    std::map<char, std::vector<std::string>> keys;
    for (const DialogControl& c : dialog(number).controls) {
      const std::size_t at = c.text.find('&');
      if (at != std::string::npos && at + 1 < c.text.size()) {
        // std::tolower is undefined for negative values other than EOF, so the character goes
        // through unsigned char first.
        keys[static_cast<char>(std::tolower(static_cast<unsigned char>(c.text[at + 1])))].push_back(c.text);
      }
    }
    // Without a minimum, a dialog with no access keys would pass, since the loop below would have
    // nothing to check.
    EXPECT_GE(keys.size(), 10u);
    // An entry exists only once a text has been pushed, so front() and back() are valid. When a
    // key is shared they name two of the controls that clash.
    for (const auto& [key, texts] : keys) EXPECT_EQ(texts.size(), 1u) << key << ": " << texts.front() << ", " << texts.back();
  }
}

TEST_F(ToolkitResources, ControlsLieInsideTheirDialogAndCoverNoOther) {
  for (const auto& d : parsed_.dialogs) {
    SCOPED_TRACE(d.number);
    for (const auto& c : d.controls) {
      EXPECT_GE(c.x, 0) << "line " << c.line;
      EXPECT_GE(c.y, 0) << "line " << c.line;
      // Ending exactly on the dialog's edge is allowed: x 150 with width 50 fits a dialog 200
      // wide.
      EXPECT_LE(c.x + c.width, d.width) << "line " << c.line;
      EXPECT_LE(c.y + c.height, d.height) << "line " << c.line;
    }
    // Group boxes frame others; everything else stands alone.
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
      const auto& a = d.controls[i];
      if (is_button_type(a, style::kGroupBox)) continue;
      // Starting at i + 1 compares each pair once and never a control with itself.
      for (std::size_t j = i + 1; j < d.controls.size(); ++j) {
        const auto& b = d.controls[j];
        if (is_button_type(b, style::kGroupBox)) continue;
        // Being clear in one direction is enough, and touching edges count as clear: a control at
        // x 10 with width 20 ends at 30, so a neighbour may start at x 30.
        const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                           b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << "lines " << a.line << " and " << b.line;
      }
    }
  }
}

// Every resource file of the tree reads without a diagnostic, with its images, so that a
// headless build notices a broken one too.
TEST(ResourceFiles, EveryFileOfTheTreeReadsCleanly) {
  const char* const files[] = {"resources/toolkit.fres", "tests/demo/toolkit_demo.fres",
                               "tests/fixtures/resources/windows_test.fres",
                               "tests/fixtures/resources/dialogs_test.fres"};
  for (const std::string file : files) {
    SCOPED_TRACE(file);
    // Keeps the trailing slash, so an image name can be appended directly:
    // "resources/toolkit.fres" gives "resources/". Images are thus looked up beside the file that
    // names them.
    const std::string folder = file.substr(0, file.rfind('/') + 1);
    // Owns the image bytes, since the resolver hands out only spans. It lives outside the lambda
    // so that the bytes outlast the call, and adding another name to a std::map does not move the
    // strings already stored.
    std::map<std::string, std::string> images;
    const services::ImageResolver resolver =
        [&](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
      std::string& bytes = images[std::string(name)];
      bytes = read_source_file(folder + std::string(name));
      // A missing image and an empty one both read as empty, and both are reported to the parser
      // as not found.
      if (bytes.empty()) return std::nullopt;
      return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
    };
    const std::string text = read_source_file(file);
    ASSERT_FALSE(text.empty());
    const services::ParsedResources parsed = services::parse_resources(text, file, resolver);
    for (const auto& d : parsed.diagnostics) ADD_FAILURE() << services::diagnostic_text(d);
    EXPECT_FALSE(parsed.dialogs.empty());
  }
}

// The example of docs/resource-format.md is a valid file (its images are not in the tree).
TEST(ResourceFiles, TheDocumentedExampleReads) {
  const std::string doc = read_source_file("docs/resource-format.md");
  // The leading newline ties the match to the start of a line, so a mention within a sentence or a
  // deeper "###" heading is not taken for the section.
  const std::size_t heading = doc.find("\n## Example");
  ASSERT_NE(heading, std::string::npos);
  // Searching from the heading passes over code blocks earlier in the document. The newline in the
  // pattern asks for a fence with no language name after it.
  const std::size_t start = doc.find("```\n", heading);
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = doc.find("```", start + 4);
  ASSERT_NE(end, std::string::npos);
  // The 4 skips the three backticks and the newline of the opening fence. With start at 100 and
  // end at 250, the example is the 146 characters from 104. No resolver is passed, and the parse
  // must still give no diagnostics.
  const services::ParsedResources parsed =
      services::parse_resources(doc.substr(start + 4, end - start - 4), "example");
  for (const auto& d : parsed.diagnostics) ADD_FAILURE() << services::diagnostic_text(d);
  // The exact counts tie this test to the documented example: adding or removing a dialog,
  // extension, menu or toolbar there means changing them here.
  EXPECT_EQ(parsed.dialogs.size(), 2u);
  EXPECT_EQ(parsed.extensions.size(), 1u);
  EXPECT_EQ(parsed.menus.size(), 1u);
  EXPECT_EQ(parsed.toolbars.size(), 1u);
}

}  // namespace
