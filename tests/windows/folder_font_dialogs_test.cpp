// The folder browser (what OK makes of the folder typed) and the font dialog (its template,
// what it starts from, what the caller gets back), answered through the test facility.

#include "windows/folder_font_dialogs.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modal_fixture.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/resource_parse.h"
#include "windows/common_dialogs.h"
#include "windows/message_boxes.h"

namespace {

namespace fs = std::filesystem;
namespace answer = platform::box_answer;
namespace testing_dialogs = platform::testing;
using toolkit_test::Modal;

class FolderBrowser : public Modal {
 protected:
  void SetUp() override {
    Modal::SetUp();
    char pattern[] = "/tmp/fundara-folders-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directory(root_ + "/piles");
    std::ofstream(root_ + "/notes.txt") << "x";
  }
  void TearDown() override {
    fs::remove_all(root_);
    Modal::TearDown();
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

TEST_F(FolderBrowser, StartsInTheFolderGivenAndReturnsTheOneChosen) {
  auto folder = services::FixedText<260>::from(root() + "/piles   ");
  testing_dialogs::answer_folder_dialog(root());
  windows::FolderBrowse(folder);
  const testing_dialogs::FolderDialogSeen& seen = testing_dialogs::folder_dialogs_seen().back();
  EXPECT_EQ(seen.title, "Select Directory");
  EXPECT_EQ(seen.typed, root() + "/piles");
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(folder.trimmed(), root());

  // The folder given is shown selected in its parent, where a name typed is taken; a title
  // given is shown.
  folder.assign(root() + "/piles");
  testing_dialogs::answer_folder_dialog("piles");
  windows::FolderBrowse(folder, std::string_view("Output folder"));
  EXPECT_EQ(testing_dialogs::folder_dialogs_seen().back().title, "Output folder");
  EXPECT_EQ(testing_dialogs::folder_dialogs_seen().back().folder, root());
  EXPECT_EQ(folder.trimmed(), root() + "/piles");

  // Cancelled: the folder stays.
  testing_dialogs::cancel_folder_dialog();
  windows::FolderBrowse(folder);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(windows::WDialogInfo(4), 0);
  EXPECT_EQ(folder.trimmed(), root() + "/piles");
}

// What OK does with each kind of folder typed, by the flags: the message shown (none: taken
// at once), the answer given to it, and what comes of it.
TEST_F(FolderBrowser, OkExaminesTheFolderTyped) {
  constexpr std::string_view kMissing = "The specified directory does not exist. Specify a valid directory.";
  constexpr std::string_view kNotFolder = "The specified path is not a valid directory name. Specify a valid directory.";
  constexpr std::string_view kCreate = "The specified directory does not exist.\nDo you wish to create it?";
  struct Case {
    const char* what;
    std::string typed;
    int flags;
    std::string_view text;   // the message OK shows; empty: none
    std::string_view title;
    int reply;               // the answer given to it
    bool taken;              // the folder typed is chosen (else the browser stays open)
    bool made;               // the folder exists afterwards
  };
  const Case cases[] = {
      {"missing", "gone", 0, kMissing, "Invalid Directory", answer::ok, false, false},
      {"a file", "notes.txt", 64, kNotFolder, "Invalid Directory", answer::ok, false, false},
      {"missing, accepted", "gone", 4, {}, {}, 0, true, false},
      {"missing, created", "new", 64 | 4, kCreate, "Create Directory?", answer::yes, true, true},
      {"missing, not created", "other", 64, kCreate, "Create Directory?", answer::no, false, false},
      {"missing parent", "no/such", 64, kCreate, "Create Directory?", answer::yes, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Shown selected in root(), where the names typed are taken.
    auto folder = services::FixedText<260>::from(root() + "/piles");
    testing_dialogs::answer_folder_dialog(c.typed);
    if (!c.text.empty()) testing_dialogs::answer_message_box(c.reply);
    if (c.typed == "no/such") testing_dialogs::answer_message_box(answer::ok);  // the creation failed
    // Refused: the browser is still open and is cancelled next.
    if (!c.taken) testing_dialogs::cancel_folder_dialog();
    const std::size_t boxes = testing_dialogs::message_boxes_seen().size();
    windows::FolderBrowse(folder, std::nullopt, c.flags);

    const auto& seen = testing_dialogs::message_boxes_seen();
    if (c.text.empty()) {
      EXPECT_EQ(seen.size(), boxes);
    } else {
      ASSERT_GT(seen.size(), boxes);
      EXPECT_EQ(seen[boxes].text, c.text);
      EXPECT_EQ(seen[boxes].title, c.title);
    }
    if (c.typed == "no/such") {
      ASSERT_EQ(seen.size(), boxes + 2);
      EXPECT_EQ(seen.back().text, "Directory creation failed");
      EXPECT_EQ(seen.back().title, "Error");
    }
    EXPECT_EQ(windows::ModalAnswer(), c.taken ? 1 : 2);
    EXPECT_EQ(folder.trimmed(), root() + "/" + (c.taken ? c.typed : std::string("piles")));
    EXPECT_EQ(fs::is_directory(root() + "/" + c.typed), c.made);
  }
}

TEST_F(FolderBrowser, AChoiceLongerThanTheTextIsRefused) {
  auto folder = services::FixedText<8>::from("");
  testing_dialogs::answer_folder_dialog(root());
  windows::FolderBrowse(folder);
  EXPECT_EQ(services::ErrorQuery(1), 1023);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(folder.trimmed(), "");
}

// The toolkit's template for styles whose two low bits are 1; the others have none.
constexpr std::string_view kFontTemplate = R"(
dialog 32127 popup caption sysmenu
  title "Font"
  size 200 120
  BUTTON 1 140 100 50 14 "OK" defpushbutton tabstop
end
)";

class FontDialog : public Modal {
 protected:
  void SetUp() override {
    Modal::SetUp();
    const services::ParsedResources parsed = services::parse_resources(kFontTemplate, "font.fres");
    ASSERT_TRUE(parsed.diagnostics.empty());
    for (const auto& d : parsed.dialogs) services::dialog_template_register(d);
  }
  void TearDown() override {
    services::dialog_resources_clear();
    Modal::TearDown();
  }
};

TEST_F(FontDialog, OpensOnlyWithItsTemplate) {
  auto face = services::FixedText<32>::from("Liberation Serif");
  int points = 12, bold = 0, italic = 1, charset = 161;
  // Style 2: template 32128, which the resources do not hold. Nothing opens.
  windows::FontSelect(face, points, bold, italic, charset, 2);
  EXPECT_EQ(services::ErrorQuery(1), 1007);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_TRUE(testing_dialogs::font_dialogs_seen().empty());

  // Style 5: its two low bits give 32127, which is there.
  services::ErrorNumberSet(0);
  testing_dialogs::respond_to_font_dialog([](const testing_dialogs::FontDialogSeen&) {
    testing_dialogs::FontDialogAnswer a;
    a.font = platform::FontChoice{"Liberation Mono", 18, true, false};
    return a;
  });
  windows::FontSelect(face, points, bold, italic, charset, 5, std::string_view("Axis font"));
  ASSERT_EQ(testing_dialogs::font_dialogs_seen().size(), 1u);
  const testing_dialogs::FontDialogSeen& seen = testing_dialogs::font_dialogs_seen().back();
  EXPECT_EQ(seen.title, "Axis font");
  // At the common dialogs' offset inside the main window.
  const platform::Point at = windows::ClientPointToScreen(-1, 0, 20, 20);
  EXPECT_EQ(seen.position.x, at.x);
  EXPECT_EQ(seen.position.y, at.y);
  EXPECT_EQ(seen.font.face, "Liberation Serif");
  EXPECT_EQ(seen.font.points, 12);
  EXPECT_FALSE(seen.font.bold);
  EXPECT_TRUE(seen.font.italic);
  EXPECT_EQ(services::ErrorQuery(1), 0);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(face.trimmed(), "Liberation Mono");
  EXPECT_EQ(points, 18);
  EXPECT_EQ(bold, 1);
  EXPECT_EQ(italic, 0);
  EXPECT_EQ(charset, 161);

  // Cancelled: nothing changes.
  testing_dialogs::cancel_font_dialog();
  windows::FontSelect(face, points, bold, italic, charset, 1);
  EXPECT_EQ(testing_dialogs::font_dialogs_seen().back().title, "Font");
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(face.trimmed(), "Liberation Mono");
  EXPECT_EQ(points, 18);
}

}  // namespace
