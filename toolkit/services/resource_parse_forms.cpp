// Resource files: forms, dialogs described by their items and laid out at build time.

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "resource_parser.h"

namespace services::resource_parser {

using namespace style;

// ---------------------------------------------------------------------------------------------
// form N [flags...]: a dialog described by its items in reading order, laid out into a dialog
// template and its extension block (form_layout.cpp).

namespace {

// The styles an item's control starts with; a type written on the line replaces the default
// type of its field.
void add_default_styles(DialogControl& control, std::uint32_t types_set,
                        std::initializer_list<std::string_view> names) {
  // The class's own names are tried before the common ones, so a name found in both tables takes
  // the class's bits. A default whose type_mask shares a bit with types_set is dropped: a mask of
  // 3 against a types_set of 1 adds nothing, while a mask of 0 is added whatever was written. A
  // name in neither table is passed over without an error.
  const auto table = class_styles(control.control_class);
  for (const std::string_view name : names) {
    const StyleName* s = find_style(table, name);
    if (s == nullptr) s = find_style(kCommonStyles, name);
    if (s == nullptr || (s->type_mask != 0 && (types_set & s->type_mask) != 0)) continue;
    control.style |= s->bits;
  }
}

// Number and text fields share one set of defaults. A class left out of this list, and not named
// in default_field_styles, gets just "tabstop" and "group" there, without a border or
// "autohscroll".
bool is_edit_class(ControlClass c) {
  switch (c) {
    case ControlClass::Edit:
    case ControlClass::IntegerEdit:
    case ControlClass::IntegerSpin:
    case ControlClass::RealEdit:
    case ControlClass::RealSpin:
    case ControlClass::DoubleEdit:
    case ControlClass::DoubleSpin:
      return true;
    default:
      return false;
  }
}

// "group" on a field starts a new dialog group, which also ends a run of radio buttons standing
// before it. Static controls get neither "group" nor "tabstop", since they take no input.
void default_field_styles(DialogControl& control, std::uint32_t types_set) {
  if (is_edit_class(control.control_class)) {
    add_default_styles(control, types_set, {"autohscroll", "border", "tabstop", "group"});
  } else if (control.control_class == ControlClass::ComboBox) {
    add_default_styles(control, types_set, {"dropdownlist", "vscroll", "tabstop", "group"});
  } else if (control.control_class == ControlClass::ListBox) {
    add_default_styles(control, types_set, {"notify", "vscroll", "border", "tabstop", "group"});
  } else if (control.control_class == ControlClass::Static) {
    add_default_styles(control, types_set, {"left"});
  } else {
    add_default_styles(control, types_set, {"tabstop", "group"});
  }
}

// The words an item line knows where a name may stand, after an id: its options and styles.
bool item_word(ControlClass c, std::string_view word) {
  // In "row "Size" CLASS 40 width 60" the word after the id is an option, not a name. An option
  // added to form_item has to be added here as well, or it would be taken as the control's name
  // when it follows an id directly.
  static constexpr std::string_view kOptions[] = {"width", "height",  "at",   "beside",
                                                  "label", "unit",    "more", "columns",
                                                  "rows",  "dialog",  "labels", "hidden",
                                                  "transparent", "image", "unitwidth"};
  return find_style(class_styles(c), word) != nullptr ||
         find_style(kCommonStyles, word) != nullptr ||
         std::any_of(std::begin(kOptions), std::end(kOptions),
                     [&](std::string_view o) { return equal_no_case(o, word); });
}

}  // namespace

// Errors in the header or an item don't stop the reading: the block is read on to its "end", so
// later lines are checked too and aren't mistaken for new blocks. The flags header_ok and ok
// decide afterwards whether anything is laid out.
void Parser::form_block(const std::vector<Token>& header) {
  forms::Form form;
  form.line = line_number_;
  // The size test comes first because header[1] exists only when there are two tokens or more.
  bool header_ok = header.size() >= 2 && block_number(header[1], "form number", form.number);
  if (header.size() < 2) error("expected \"form NUMBER [NAME] [popup|child] [flags...]\"");
  for (std::size_t i = 2; i < header.size(); ++i) {
    // The third word is tried as a flag before it is tried as a name, so a form can't be named
    // with a flag's word unless it is written where no flag is expected. Quoted words never match
    // a flag.
    const StyleName* s = header[i].quoted ? nullptr : find_style(kDialogStyles, header[i].text);
    if (s == nullptr && i == 2 && name_word(header[i])) {
      // take_name stands on the left of && so that it runs even when the form number was already
      // refused.
      header_ok = take_name(header[i], ResourceName::Kind::Dialog, form.number) && header_ok;
      continue;
    }
    if (s == nullptr) {
      error("unknown dialog flag \"" + header[i].text +
            "\" (popup, child, caption, sysmenu, minbox, maxbox, thickframe, visible, control)");
      header_ok = false;
      continue;
    }
    form.style |= s->bits;
  }
  if ((form.style & kPopup) != 0 && (form.style & kChild) != 0) {
    error("a form is popup or child, not both");
    header_ok = false;
  }
  // This default has to wait until all flags are read, since "child" may stand anywhere among
  // them.
  if ((form.style & (kPopup | kChild)) == 0) form.style |= kPopup;

  bool ok = true;
  bool closed = false;
  bool column_next = false;  // "column" read: the next item is a group that starts a column
  int column_line = 0;
  std::vector<Token> tokens;
  while (next_line()) {
    if (!tokenize(line_, tokens) || tokens.empty()) continue;
    const Token& word = tokens[0];
    // A quoted first word becomes an empty keyword, so "end" in quotes doesn't close the form. It
    // falls through to form_item, which refuses quoted words as well.
    const std::string keyword = word.quoted ? std::string() : word.text;
    if (keyword == "end") {
      if (tokens.size() > 1) error("nothing may follow \"end\"");
      closed = true;
      break;
    }
    if (keyword == "title") {
      if (expect_count(tokens, 2, 2, "title \"TEXT\"") && text_token(tokens[1], "the title")) {
        form.title = tokens[1].text;
      }
    } else if (keyword == "filltitle") {
      if (expect_count(tokens, 2, 2, "filltitle \"TEXT\"") &&
          text_token(tokens[1], "the fill's longest title")) {
        form.fill_title = tokens[1].text;
      }
    } else if (keyword == "column") {
      if (!expect_count(tokens, 1, 1, "column")) {
        ok = false;
      } else if (column_next) {
        error("\"column\" twice before a group");
        ok = false;
      } else if (std::none_of(form.items.begin(), form.items.end(), [](const forms::FormItem& f) {
                   // Commands don't count as content of a first column, so "column" after nothing
                   // but command lines is refused.
                   return f.kind != forms::ItemKind::Command;
                 })) {
        error("\"column\" starts a further column: a group comes before it");
        ok = false;
      } else {
        // The mark is kept until an item has been read, so lines such as "title" or "size" may
        // stand between "column" and its group. The line is remembered because the error may be
        // found only much later.
        column_next = true;
        column_line = line_number_;
      }
    } else if (keyword == "icon") {
      if (expect_count(tokens, 2, 2, "icon NAME")) (void)icon_name(tokens[1], form.icon);
    } else if (keyword == "size") {
      if (expect_count(tokens, 3, 3, "size WIDTH HEIGHT") &&
          integer_in(tokens[1], 1, 32767, "dialog width", form.width) &&
          integer_in(tokens[2], 1, 32767, "dialog height", form.height)) {
        // Set only after both numbers passed, since && stops at the first failure. A half-read
        // size clears ok instead, and the form isn't laid out.
        form.sized = true;
      } else {
        ok = false;
      }
    } else if (keyword == "extension" && tokens.size() == 1) {
      // The form's own extension lines, up to "end", kept as an extension block keeps them.
      const int start = line_number_;
      // "extension" alone on its line opens the form's own lines. With more words, as in
      // "extension 5", it goes to the next branch and counts as the start of a separate block. The
      // start line is saved first because reading on moves line_number_.
      bool ended = false;
      if (!extension_lines(form.extension, ended)) ok = false;
      if (!ended) error(start, "extension not closed by \"end\"");
    } else if (keyword == "dialog" || keyword == "form" || keyword == "extension" ||
               keyword == "toolbar" || keyword == "strings") {
      // ("menu" is an item here: a list of choices.)
      error(form.line, "form not closed by \"end\"");
      // A block keyword here means that "end" was forgotten. The line is given back so that it can
      // still be read as the header of its own block, and the unfinished form is dropped.
      hand_back(tokens);
      return;
    } else if (!form_item(form, tokens)) {
      ok = false;
    } else if (column_next) {
      // form_item returns true only after appending its item, so back() is the item just read and
      // the list can't be empty.
      if (form.items.back().kind != forms::ItemKind::Group) {
        error(column_line, "\"column\" is followed by a group");
        ok = false;
      }
      form.items.back().new_column = true;
      column_next = false;
    }
  }
  if (column_next) {
    // Reached when "column" was the last thing before "end" or before the input ran out.
    error(column_line, "\"column\" is followed by a group");
    ok = false;
  }
  if (!closed) {
    error(form.line, "form not closed by \"end\"");
    return;
  }
  // The number is noted and the dialog stored further down only, so a form with a refused header
  // or item leaves no entry in out_.
  if (!header_ok || !ok) return;

  // Every addressed control once: a form is its dialog's only description.
  std::map<int, int> ids;
  for (const forms::FormItem& item : form.items) {
    for (const DialogControl& c : item.controls) {
      // -1 marks a control without an address of its own, such as a row's label by default, and
      // may occur any number of times.
      if (c.id == -1) continue;
      const auto [it, inserted] = ids.emplace(c.id, item.line);
      if (!inserted) {
        error(item.line, "control id " + decimal(c.id) + " is used again (first on line " +
                             decimal(it->second) + ")");
        ok = false;
      }
    }
  }
  if (!ok) return;
  forms::Layout layout = forms::form_layout(form);
  // The layout hands back its faults as a list, so all of them are reported before the form is
  // given up.
  for (const auto& fault : layout.faults) error(fault.line, fault.message);
  if (!layout.faults.empty()) return;
  note_number(dialog_numbers_, decimal(form.number), "dialog", form.line);
  out_.dialogs.push_back(std::move(layout.dialog));
  // The extension block goes under the form's own number, and is noted and stored only when the
  // layout produced text for it.
  if (!layout.extension.text.empty()) {
    note_number(extension_numbers_, decimal(form.number), "extension", form.line);
    out_.extensions.push_back(std::move(layout.extension));
  }
}

// One item line of a form. Options (width, height, at, beside; a row's label, unit and more; a
// grid's columns, rows and dialog) may stand anywhere among the style names after the item's
// fixed part.
bool Parser::form_item(forms::Form& form, const std::vector<Token>& tokens) {
  using forms::ItemKind;
  static constexpr std::pair<std::string_view, ItemKind> kKinds[] = {
      {"group", ItemKind::Group},   {"row", ItemKind::Row},         {"check", ItemKind::Check},
      {"radio", ItemKind::Radio},   {"list", ItemKind::List},       {"menu", ItemKind::Menu},
      {"grid", ItemKind::Grid},     {"picture", ItemKind::Picture}, {"note", ItemKind::Note},
      {"button", ItemKind::Button}, {"command", ItemKind::Command}};
  const Token& word = tokens[0];
  const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) {
    return !word.quoted && k.first == word.text;
  });
  if (kind == std::end(kKinds)) {
    error("unknown form item \"" + latin1_to_utf8(word.text) +
          "\" (expected title, filltitle, icon, size, extension, column, group, row, check, "
          "radio, list, menu, grid, picture, note, button, command or end)");
    return false;
  }
  // The item is built up here and appended to form.items as the last step, so each return of false
  // leaves that list as it was.
  forms::FormItem item;
  item.kind = kind->second;
  item.line = line_number_;
  // This has to be read before the new item is appended. An empty form counts as following a
  // group, so a radio button on the first line starts a run.
  const ItemKind previous = form.items.empty() ? ItemKind::Group : form.items.back().kind;

  const auto new_control = [&](ControlClass c, int id, std::string text) {
    DialogControl control;
    control.control_class = c;
    control.id = id;
    control.image = id;
    control.text = std::move(text);
    control.style = kChild | kVisible;
    control.line = line_number_;
    return control;
  };

  // Up to the option loop, i is the next token not yet read. The lambda below moves it on only
  // when it takes a name, and leaves options, styles and quoted text for the code after it.
  std::size_t i = 1;
  // A name after the id just read (at tokens[i - 1]), when tokens[i] is one.
  const auto name_after = [&](ControlClass c, int id) {
    if (i >= tokens.size() || !name_word(tokens[i]) || item_word(c, tokens[i].text)) return true;
    return take_name(tokens[i++], ResourceName::Kind::Control, id, form.number);
  };
  DialogControl main;
  if (item.kind == ItemKind::Group) {
    int id = -1;
    // The accepted forms are "group", "group "CAPTION"" and "group 20 [NAME] "CAPTION"". A bare
    // group appends an item with no controls, so code walking the items can't count on a first
    // control.
    if (i < tokens.size() && !tokens[i].quoted) {
      if (!integer_in(tokens[i++], -1, 65535, "control id", id) ||
          !name_after(ControlClass::Button, id)) {
        return false;
      }
    }
    if (i < tokens.size() && tokens[i].quoted) {
      DialogControl frame = new_control(ControlClass::Button, id, tokens[i++].text);
      frame.style |= kGroupBox;
      item.controls.push_back(std::move(frame));
    } else if (id != -1) {
      // The id belongs to the frame, and without a caption no frame is made to carry it. An id of
      // -1 passes, being the same as none.
      error("a group with an id needs its caption");
      return false;
    }
    // Groups return before the option loop, so words such as "width" or a style are refused here.
    if (i < tokens.size()) {
      error("expected \"group [ID [NAME]] [\"CAPTION\"]\"");
      return false;
    }
    form.items.push_back(std::move(item));
    return true;
  }
  if (item.kind == ItemKind::Row) {
    // The count is tested first to guard tokens[1], and again inside so that this message appears
    // only for a short line and not on top of what text_token reports.
    if (tokens.size() < 4 || !text_token(tokens[1], "the row's label")) {
      if (tokens.size() < 4) error("expected \"row \"LABEL\" CLASS ID [NAME] [options and styles...]\"");
      return false;
    }
    const auto control_class =
        tokens[2].quoted ? std::nullopt : control_class_from_name(tokens[2].text);
    if (!control_class) {
      error("unknown control class \"" + latin1_to_utf8(tokens[2].text) + "\"");
      return false;
    }
    int id = 0;
    if (!integer_in(tokens[3], -1, 65535, "control id", id)) return false;
    // The label goes in first and stays controls[0]; the "label" option relies on that. Its id is
    // -1 until that option gives it one.
    item.controls.push_back(new_control(ControlClass::Static, -1, tokens[1].text));
    main = new_control(*control_class, id, "");
    i = 4;
    if (!name_after(*control_class, id)) return false;
    if (i < tokens.size() && tokens[i].quoted) main.text = tokens[i++].text;
  } else {
    int id = 0;
    if (tokens.size() < 2 || !integer_in(tokens[1], -1, 65535, "control id", id)) {
      if (tokens.size() < 2) error("expected \"" + word.text + " ID ...\"");
      return false;
    }
    i = 2;
    std::string text;
    // For lists, menus, grids and pictures the text may be left out and is then empty.
    const bool needs_text = item.kind == ItemKind::Check || item.kind == ItemKind::Radio ||
                            item.kind == ItemKind::Note || item.kind == ItemKind::Button ||
                            item.kind == ItemKind::Command;
    // Pictures and notes keep this class; the other kinds replace it below.
    ControlClass c = ControlClass::Static;
    if (item.kind == ItemKind::Check || item.kind == ItemKind::Radio ||
        item.kind == ItemKind::Button || item.kind == ItemKind::Command) {
      c = ControlClass::Button;
    } else if (item.kind == ItemKind::List) {
      c = ControlClass::ListBox;
    } else if (item.kind == ItemKind::Menu) {
      c = ControlClass::ComboBox;
    } else if (item.kind == ItemKind::Grid) {
      c = ControlClass::Grid;
    }
    if (!name_after(c, id)) return false;
    if (i < tokens.size() && tokens[i].quoted) {
      text = tokens[i++].text;
    } else if (needs_text) {
      error("expected \"" + word.text + " ID [NAME] \"TEXT\" ...\"");
      return false;
    }
    main = new_control(c, id, std::move(text));
  }

  // Options first; what is left are the control's styles.
  std::vector<Token> styles;
  // A bad number clears ok but the loop goes on, so further mistakes on the same line are reported
  // too.
  bool ok = true;
  // From here on i stands on the last token used, because the loop's own ++i steps past it. For
  // "width 60" it starts on "width", reads 60 and stays there. name_after works the other way
  // round, so the two can't be swapped.
  const auto number_after = [&](std::string_view what, long long low, long long high, int& value) {
    if (i + 1 >= tokens.size()) {
      // (Built up in steps: GCC 12 warns falsely on "..." + std::string here.)
      std::string message = "\"";
      message += what;
      message += "\" needs a number";
      error(std::move(message));
      return false;
    }
    return integer_in(tokens[++i], low, high, what, value);
  };
  // A name after the id an option just read (at tokens[i]).
  const auto name_next = [&](int id) {
    if (i + 1 >= tokens.size() || !name_word(tokens[i + 1]) ||
        item_word(main.control_class, tokens[i + 1].text)) {
      return true;
    }
    return take_name(tokens[++i], ResourceName::Kind::Control, id, form.number);
  };
  // These flags are kept apart from the values because 0 is a valid row count and so can't stand
  // for "not given".
  bool have_columns = false;
  bool have_rows = false;
  bool have_dialog = false;
  for (; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const std::string_view w = t.quoted ? std::string_view() : std::string_view(t.text);
    if (w == "width") {
      ok = number_after("width", 1, 32767, item.width) && ok;
    } else if (w == "height") {
      ok = number_after("height", 1, 32767, item.height) && ok;
    } else if (w == "at" && item.kind != ItemKind::Row && item.kind != ItemKind::Command) {
      // Rows keep their group's columns and commands the bottom right corner.
      ok = number_after("x", -32768, 32767, item.x) &&
           number_after("y", -32768, 32767, item.y) && ok;
      item.placed = true;
    } else if (w == "beside" && item.kind != ItemKind::Row && item.kind != ItemKind::Command) {
      item.beside = true;
    } else if (item.kind == ItemKind::Row && w == "label") {
      ok = number_after("label id", -1, 65535, item.controls[0].id) && ok;
      ok = name_next(item.controls[0].id) && ok;
    } else if (item.kind == ItemKind::Row && w == "unit") {
      if (i + 1 >= tokens.size() || !tokens[i + 1].quoted) {
        error("\"unit\" needs its text");
        return false;
      }
      DialogControl unit = new_control(ControlClass::Static, -1, tokens[++i].text);
      unit.style |= kStaticLeft;
      // The unit's id is optional, so the next word is tried as a number first. "unit "mm" 31"
      // sets id 31, while in "unit "mm" width 60" the word "width" is left for the loop. A name is
      // looked for only after an id.
      if (i + 1 < tokens.size() && !tokens[i + 1].quoted) {
        long long v = 0;
        if (integer(tokens[i + 1], v)) {
          ok = integer_in(tokens[++i], -1, 65535, "unit id", unit.id) && ok;
          ok = name_next(unit.id) && ok;
        }
      }
      item.controls.push_back(std::move(unit));
      item.has_unit = true;
    } else if (item.kind == ItemKind::Row && w == "unitwidth") {
      ok = number_after("unit width", 1, 32767, item.unit_width) && ok;
    } else if (item.kind == ItemKind::Row && w == "more") {
      int id = 0;
      ok = number_after("more id", -1, 65535, id) && ok;
      ok = name_next(id) && ok;
      DialogControl more = new_control(ControlClass::Button, id, "...");
      // The button has a tab stop and group of its own, so it is reached with Tab separately from
      // the field it stands next to.
      more.style |= kTabStop | kGroup;
      item.controls.push_back(std::move(more));
      item.has_more = true;
    } else if (item.kind == ItemKind::Grid && w == "columns") {
      ok = number_after("column count", 1, 65535, item.grid_columns) && ok;
      have_columns = true;
    } else if (item.kind == ItemKind::Grid && w == "rows") {
      ok = number_after("row count", 0, 262143, item.grid_rows) && ok;
      have_rows = true;
    } else if (item.kind == ItemKind::Grid && w == "dialog") {
      ok = number_after("column-definition dialog", 1, 65535, item.grid_dialog) && ok;
      have_dialog = true;
    } else if (item.kind == ItemKind::Grid && w == "labels") {
      ok = number_after("row-label width", 0, 65535, item.grid_label_width) && ok;
    } else {
      // Whatever isn't an option for this kind of item lands here, stray quoted text included, and
      // is judged by control_styles below.
      styles.push_back(t);
    }
  }
  if (!ok) return false;
  // (The field goes in after the label below.) The unit label stands before the button.
  if (item.has_unit && item.has_more && item.controls[1].control_class == ControlClass::Button) {
    std::swap(item.controls[1], item.controls[2]);
  }
  // The empty first token takes the place of an item's leading word; control_styles is told to
  // start at index 1 and so passes over it.
  std::vector<Token> style_tokens(1);
  style_tokens.insert(style_tokens.end(), styles.begin(), styles.end());
  std::uint32_t types_set = 0;
  // This has to run before the defaults are added below, since it fills types_set, which tells
  // add_default_styles which default types to leave out.
  if (!control_styles(style_tokens, 1, main, types_set)) return false;
  if (item.kind == ItemKind::Grid && !(have_columns && have_rows && have_dialog)) {
    error("a grid needs its columns, rows and column-definition dialog");
    return false;
  }
  if ((item.kind == ItemKind::Grid || item.kind == ItemKind::Picture) &&
      (item.width == 0 || item.height == 0)) {
    error("a " + word.text + " needs its width and height");
    return false;
  }
  switch (item.kind) {
    case ItemKind::Row:
      item.controls[0].style |= kStaticLeft;
      default_field_styles(main, types_set);
      break;
    case ItemKind::Check:
      add_default_styles(main, types_set, {"autocheckbox", "tabstop", "group"});
      break;
    case ItemKind::Radio:
      // A run of radio buttons is one group, in the order written.
      add_default_styles(main, types_set, {"autoradiobutton"});
      // For a check followed by three radio buttons, the first radio gets "tabstop" and "group"
      // and the other two neither. Any other item in between, a new group included, starts a new
      // run.
      if (previous != ItemKind::Radio) add_default_styles(main, types_set, {"tabstop", "group"});
      break;
    case ItemKind::Button:
      add_default_styles(main, types_set, {"pushbutton", "tabstop", "group"});
      break;
    case ItemKind::Command:
      add_default_styles(main, types_set, {"pushbutton", "tabstop"});
      // The item itself isn't in the list yet, so this finds none for the first command of the
      // form. Only that one starts a group; later commands join it, even when other items stand
      // between them in the text.
      if (std::none_of(form.items.begin(), form.items.end(),
                       [](const forms::FormItem& f) { return f.kind == ItemKind::Command; })) {
        add_default_styles(main, types_set, {"group"});
      }
      break;
    default:  // lists, menus, grids, pictures, notes
      default_field_styles(main, types_set);
      break;
  }
  if (item.kind == ItemKind::Row) {
    // The field goes directly behind its label, ahead of any unit and button. Doing this earlier
    // would upset the indices used by the swap above.
    item.controls.insert(item.controls.begin() + 1, std::move(main));
  } else {
    item.controls.push_back(std::move(main));
  }
  form.items.push_back(std::move(item));
  return true;
}

}  // namespace services::resource_parser
