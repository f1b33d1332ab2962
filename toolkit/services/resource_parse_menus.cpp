// Resource files: menus with their help texts and accelerators, and toolbars.

#include <algorithm>

#include "resource_parser.h"

namespace services::resource_parser {
namespace {

// Reads the bodies of menu and toolbar blocks line by line and appends each finished record to
// out_. Both block readers pull lines through next_line() and tokenize() until "end"; a line that
// opens another block goes back through hand_back(), and the unfinished record is dropped. Names
// met on the way pass through take_name() into out_.names. Toolbar rows are also gathered in
// buttons_rows_, which check_toolbar_names() compares with out_.names, so that check has to run
// after the blocks have been read.
struct KeyName {
  std::string_view name;
  int vk;
};

// Names are compared without regard to case, and two spellings may share a code ("enter" and
// "return" are both 13). The plus key needs a word here because '+' separates modifiers:
// "Ctrl+plus" gives control and 187.
constexpr KeyName kKeyNames[] = {
    {"backspace", 8}, {"tab", 9},     {"enter", 13},   {"return", 13},   {"escape", 27},
    {"esc", 27},      {"space", 32},  {"pageup", 33},  {"pagedown", 34}, {"end", 35},
    {"home", 36},     {"left", 37},   {"up", 38},      {"right", 39},    {"down", 40},
    {"insert", 45},   {"ins", 45},    {"delete", 46},  {"del", 46},      {"plus", 187},
    {"minus", 189},   {"comma", 188}, {"period", 190},
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// menu N: popup/item/separator/end, help ID "TEXT", accelerator KEY ID

bool Parser::accelerator_key(const Token& token, ParsedAccelerator& accelerator) {
  std::string_view s = token.text;
  while (true) {
    const std::size_t plus = s.find('+');
    // A '+' at the very end is not taken as a separator, so "Ctrl+" stays whole and is looked up
    // as a key name.
    if (plus == std::string_view::npos || plus + 1 == s.size()) break;
    const std::string_view modifier = s.substr(0, plus);
    if (equal_no_case(modifier, "ctrl") || equal_no_case(modifier, "control")) {
      accelerator.control = true;
    } else if (equal_no_case(modifier, "shift")) {
      accelerator.shift = true;
    } else if (equal_no_case(modifier, "alt")) {
      accelerator.alt = true;
    } else {
      error("unknown key modifier \"" + std::string(modifier) + "\" (Ctrl, Shift, Alt)");
      return false;
    }
    s.remove_prefix(plus + 1);
  }
  // Single letters and digits come before the numeric codes below, so "8" means the digit key,
  // code 56, and not code 8. Lower-case letters are folded, so "s" and "S" both give 83.
  if (s.size() == 1) {
    const char c = s[0];
    if (c >= 'a' && c <= 'z') {
      accelerator.key = c - 'a' + 'A';
      return true;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      accelerator.key = c;
      return true;
    }
  }
  if (s.size() >= 2 && (s[0] == 'F' || s[0] == 'f')) {
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), n);
    // The whole rest must be the number, so "F5x" is refused. "F0" and "F25" are out of range and
    // fall through to the name table.
    if (ec == std::errc() && end == s.data() + s.size() && n >= 1 && n <= 24) {
      // F1 is 0x70 and the others follow in order: F5 gives 0x70 + 5 - 1 = 0x74.
      accelerator.key = 0x70 + n - 1;
      return true;
    }
  }
  for (const auto& key : kKeyNames) {
    if (equal_no_case(key.name, s)) {
      accelerator.key = key.vk;
      return true;
    }
  }
  // The last resort is a plain key code. The remaining text is wrapped in an unquoted token so
  // that integer() can read it like any other number in the file.
  Token number{std::string(s), false, 0};
  long long vk = 0;
  if (integer(number, vk) && vk >= 1 && vk <= 254) {
    accelerator.key = static_cast<int>(vk);
    return true;
  }
  error("unknown key \"" + std::string(s) + "\"");
  return false;
}

void Parser::menu_block(const std::vector<Token>& header) {
  ParsedMenu menu;
  menu.line = line_number_;
  // A bad header does not stop the reading: the body is still consumed and checked up to its end,
  // and the menu is dropped only after that. The count is tested first because header[1] may not
  // exist.
  bool header_ok = expect_count(header, 2, 3, "menu NUMBER [NAME]") &&
                   block_number(header[1], "menu number", menu.number);
  if (header_ok && header.size() == 3) {
    // A third token that cannot be a name is reported by asking for exactly two tokens, which a
    // header of three cannot meet.
    header_ok = name_word(header[2]) ? take_name(header[2], ResourceName::Kind::Menu, menu.number)
                                     : expect_count(header, 2, 2, "menu NUMBER [NAME]");
  }
  // The open pop-ups, innermost last; the bar when empty.
  std::vector<ParsedMenuItem*> open;
  // Runs in step with open, holding the line where each open pop-up began, for the message about a
  // missing "end".
  std::vector<int> open_lines;
  // Looks up the list that takes the next item on each call, since open changes between lines.
  // Only the innermost list ever grows, and the pop-ups in open sit in the lists above it, so
  // growing it does not move them and the pointers stay valid.
  const auto items = [&]() -> std::vector<ParsedMenuItem>& {
    return open.empty() ? menu.bar : open.back()->items;
  };
  // Pop-ups opened below the deepest level kept: their lines are read up to their ends and
  // dropped, so that a runaway nesting neither grows the records nor their recursive uses.
  int too_deep = 0;
  std::vector<Token> tokens;
  bool closed = false;
  while (next_line()) {
    if (!tokenize(line_, tokens) || tokens.empty()) continue;
    const Token& word = tokens[0];
    // A quoted first word yields an empty keyword, so "end" in quotes closes nothing and ends in
    // the error for unexpected words.
    const std::string keyword = word.quoted ? std::string() : word.text;
    // Counts pop-ups inside the dropped part. The refused pop-up sets 1, one nested in it makes 2,
    // and two "end" lines bring it back to 0, after which lines belong to the deepest kept pop-up
    // again. Help and accelerator lines are still read meanwhile, as they belong to the whole
    // menu.
    if (too_deep > 0 &&
        (keyword == "end" || keyword == "item" || keyword == "popup" || keyword == "separator")) {
      too_deep += keyword == "end" ? -1 : keyword == "popup" ? 1 : 0;
      continue;
    }
    if (keyword == "end") {
      if (tokens.size() > 1) error("nothing may follow \"end\"");
      // With no pop-up open, this "end" belongs to the menu itself; otherwise it closes the
      // innermost pop-up.
      if (open.empty()) {
        closed = true;
        break;
      }
      open.pop_back();
      open_lines.pop_back();
    } else if (keyword == "popup" && open.size() >= kMenuDepthLimit) {
      error("pop-ups nested deeper than " + decimal(static_cast<long long>(kMenuDepthLimit)) +
            " levels");
      too_deep = 1;
    } else if (keyword == "item" || keyword == "popup") {
      ParsedMenuItem item;
      item.popup = keyword == "popup";
      // The checks run left to right and stop at the first failure, so tokens[1] and tokens[2] are
      // touched only once the count is known to suffice.
      if (!expect_count(tokens, 3, 6, keyword + " \"TEXT\" ID [NAME] [grey] [checked]") ||
          !text_token(tokens[1], "the item's text") ||
          !integer_in(tokens[2], 0, 65535, "command id", item.command)) {
        if (item.popup) {
          // Keep the nesting so that its end does not close the menu.
          items().push_back(item);
          open.push_back(&items().back());
          open_lines.push_back(line_number_);
        }
        continue;
      }
      item.text = tokens[1].text;
      for (std::size_t i = 3; i < tokens.size(); ++i) {
        // Flag words are set apart first, because a name may stand in the same place: in "item
        // "Open" 100 file_open grey" the fourth token names command 100, while in "item "Open" 100
        // grey" it is a flag. A slip such as "gery" reaches take_name(), which refuses it as a
        // misspelt "grey". A refused name is reported, but the item is kept.
        const bool flag = tokens[i].text == "grey" || tokens[i].text == "gray" ||
                          tokens[i].text == "checked";
        if (i == 3 && !flag && name_word(tokens[i])) {
          (void)take_name(tokens[i], ResourceName::Kind::Command, item.command);
        } else if (!tokens[i].quoted && (tokens[i].text == "grey" || tokens[i].text == "gray")) {
          item.grey = true;
        } else if (!tokens[i].quoted && tokens[i].text == "checked") {
          item.checked = true;
        } else {
          error("unknown item flag \"" + tokens[i].text + "\" (grey, checked)");
        }
      }
      auto& list = items();
      list.push_back(std::move(item));
      // Asks the stored copy, since item has been moved from; the address pushed onto open must
      // also be that of the element in the list.
      if (list.back().popup) {
        open.push_back(&list.back());
        open_lines.push_back(line_number_);
      }
    } else if (keyword == "separator") {
      if (tokens.size() > 1) error("nothing may follow \"separator\"");
      ParsedMenuItem item;
      item.separator = true;
      items().push_back(std::move(item));
    } else if (keyword == "help") {
      // Help texts are tied to a command id and kept on the menu, so the line may stand inside any
      // pop-up, before or after the item it describes.
      ParsedMenuHelp help;
      if (expect_count(tokens, 3, 3, "help ID \"TEXT\"") &&
          integer_in(tokens[1], 0, 65535, "command id", help.command) &&
          text_token(tokens[2], "the help text")) {
        help.text = tokens[2].text;
        menu.help.push_back(std::move(help));
      }
    } else if (keyword == "accelerator") {
      ParsedAccelerator accelerator;
      // Any failing step drops the accelerator, including a refused name. Modifiers that
      // accelerator_key() set before failing go with this local record.
      if (expect_count(tokens, 3, 4, "accelerator KEY ID [NAME]") && !tokens[1].quoted &&
          accelerator_key(tokens[1], accelerator) &&
          integer_in(tokens[2], 0, 65535, "command id", accelerator.command) &&
          (tokens.size() == 3 ||
           (name_word(tokens[3])
                ? take_name(tokens[3], ResourceName::Kind::Command, accelerator.command)
                : expect_count(tokens, 3, 3, "accelerator KEY ID [NAME]")))) {
        menu.accelerators.push_back(accelerator);
      }
    } else if (keyword == "dialog" || keyword == "form" || keyword == "extension" || keyword == "menu" ||
               keyword == "toolbar" || keyword == "strings") {
      // The missing "end" is reported at the menu's own first line, and the menu is not stored.
      // The tokens are moved away by hand_back(), so nothing may read them, or word, after it.
      error(menu.line, "menu not closed by \"end\"");
      hand_back(tokens);
      return;
    } else {
      error("expected item, popup, separator, help, accelerator or end; found \"" + word.text +
            "\"");
    }
  }
  // Pointers into the item vectors were only used while the lists grew at their ends.
  if (!closed) {
    // At the end of the input the innermost open pop-up is blamed, as its "end" is the first one
    // missing.
    error(open.empty() ? menu.line : open_lines.back(),
          open.empty() ? "menu not closed by \"end\"" : "popup not closed by \"end\"");
    return;
  }
  if (!header_ok) return;
  note_number(menu_numbers_, decimal(menu.number), "menu", menu.line);
  out_.menus.push_back(std::move(menu));
}

// ---------------------------------------------------------------------------------------------
// toolbar N: size W H, image "FILE", buttons IDS...

void Parser::toolbar_block(const std::vector<Token>& header) {
  ParsedToolbar toolbar;
  toolbar.line = line_number_;
  // Gathers every failure that makes the toolbar unusable. Reading goes on after one, so that
  // later lines are still checked.
  bool ok = expect_count(header, 2, 3, "toolbar NUMBER [NAME]") &&
            block_number(header[1], "toolbar number", toolbar.number);
  if (ok && header.size() == 3) {
    ok = name_word(header[2]) ? take_name(header[2], ResourceName::Kind::Toolbar, toolbar.number)
                              : expect_count(header, 2, 2, "toolbar NUMBER [NAME]");
  }
  bool have_size = false;
  bool closed = false;
  std::vector<Token> tokens;
  while (next_line()) {
    if (!tokenize(line_, tokens) || tokens.empty()) continue;
    const std::string keyword = tokens[0].quoted ? std::string() : tokens[0].text;
    if (keyword == "end") {
      closed = true;
      break;
    }
    if (keyword == "size") {
      if (expect_count(tokens, 3, 3, "size WIDTH HEIGHT") &&
          integer_in(tokens[1], 1, kIconSideLimit, "button width", toolbar.button_width) &&
          integer_in(tokens[2], 1, kIconSideLimit, "button height", toolbar.button_height)) {
        have_size = true;
      } else {
        ok = false;
      }
    } else if (keyword == "image") {
      if (expect_count(tokens, 2, 2, "image \"FILE\"") && text_token(tokens[1], "the image file")) {
        toolbar.strip.file = tokens[1].text;
        toolbar.strip.line = line_number_;
      } else {
        ok = false;
      }
    } else if (keyword == "buttons") {
      // A word after a button's command names that command; a separator has nothing to name.
      bool nameable = false;
      // For "buttons 101 file_open 0 102" the toolbar gets the ids 101, 0, 102, while the row
      // keeps the commands 101 and 102 and counts one name.
      ButtonsRow row{line_number_, {}, 0};
      for (std::size_t i = 1; i < tokens.size(); ++i) {
        int id = 0;
        if (name_word(tokens[i])) {
          if (!nameable) {
            error("the name \"" + latin1_to_utf8(tokens[i].text) +
                  "\" follows no command id (a name stands right after a button's command)");
            ok = false;
          } else if (!take_name(tokens[i], ResourceName::Kind::Command, toolbar.ids.back())) {
            ok = false;
          } else {
            ++row.named;
          }
          nameable = false;
        } else if (integer_in(tokens[i], 0, 65535, "command id", id)) {
          toolbar.ids.push_back(id);
          if (id != 0) row.commands.push_back(id);
          nameable = id != 0;
        } else {
          ok = false;
          nameable = false;
        }
      }
      // A row of separators alone has no command to name, so it is left out of the later name
      // check.
      if (!row.commands.empty()) buttons_rows_.push_back(std::move(row));
    } else if (keyword == "dialog" || keyword == "form" || keyword == "extension" || keyword == "menu" ||
               keyword == "toolbar" || keyword == "strings") {
      error(toolbar.line, "toolbar not closed by \"end\"");
      hand_back(tokens);
      return;
    } else {
      error("expected size, image, buttons or end; found \"" + tokens[0].text + "\"");
    }
  }
  if (!closed) {
    error(toolbar.line, "toolbar not closed by \"end\"");
    return;
  }
  // Asked only while ok holds: a faulty size line has had its own error, and a second one about a
  // missing size would mislead.
  if (!have_size && ok) {
    error(toolbar.line, "toolbar " + decimal(toolbar.number) + " has no button size");
    ok = false;
  }
  if (toolbar.strip.file.empty() && ok) {
    error(toolbar.line, "toolbar " + decimal(toolbar.number) + " has no image");
    ok = false;
  }
  if (!ok) return;
  note_number(toolbar_numbers_, decimal(toolbar.number), "toolbar", toolbar.line);
  out_.toolbars.push_back(std::move(toolbar));
}

// Where a file names toolbar buttons, a buttons row that names none of its commands (here or
// by a menu item) leaves code to use bare numbers for them.
void Parser::check_toolbar_names() {
  // The rule applies only once some row in the file gives a name itself; a file that names no
  // buttons passes untouched.
  const auto names_any = [](const ButtonsRow& r) { return r.named > 0; };
  if (std::none_of(buttons_rows_.begin(), buttons_rows_.end(), names_any)) return;
  for (const ButtonsRow& row : buttons_rows_) {
    const bool named = std::any_of(row.commands.begin(), row.commands.end(), [this](int id) {
      // One named command is enough for its row, wherever in the file the name was given. The kind
      // is compared too, because a dialog or control may carry the same number.
      return std::any_of(out_.names.begin(), out_.names.end(), [id](const ResourceName& n) {
        return n.kind == ResourceName::Kind::Command && n.number == id;
      });
    });
    if (!named) {
      error(row.line, "a buttons row without names, where the file names its other toolbar buttons");
    }
  }
}

}  // namespace services::resource_parser
