#pragma once
// One rule for every choice of an input dialog that presets or clears other values (a design
// standard's factors, an SLS box's factors, a section type's dimensions, a downdrag tick's load,
// a curve model's parameter): the choice remembers the position the dialog's fill (or its last
// Apply) showed it at and, when it leaves that position, the fields and the part of the project
// it is about to write as they stand then; come back to that position, it gives them back as
// they stood when it left, a value typed before the move included. A look at another position
// and back is then no change, so that the dialog's end is the Cancel it looks like, with or
// without results; a choice moved on to any other position presets or clears as before.
// The material dialog's two menus follow the same rule over a backup of their own
// (material_state.h): taken per material when Edit shows it (or at Apply), it serves the refused
// value's Cancel after the dialog is hidden as well; the menus give the material back only
// together (the soil type fills the model menu anew), with the value fields as they stood when a
// menu left. Whether a control stores at all is the toolkit's rule (dialogs/shown_choices.h).

#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "dialogs/kept_fields.h"

namespace input {

// A grid cell, column and row counted from 1.
struct ChoiceCell {
  int column = 0;
  int row = 0;
};

// What a choice writes: fields of its dialog, cells of one of its grids, parts of the project.
struct ChoiceParts {
  int dialog = 0;
  std::vector<int> fields;
  int grid = 0;
  std::vector<ChoiceCell> cells;
  std::vector<std::span<std::byte>> records;
};

// A record of the project as a part a choice writes.
template <class Record>
std::span<std::byte> record_part(Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>);
  return std::as_writable_bytes(std::span<Record, 1>(&record, 1));
}

// How a choice moved: not at all (the position reported again), away from the position the fill
// showed, back to it (what it wrote is to be given back), or elsewhere (presets as before).
enum class ChoiceMove { none, away, back, elsewhere };

class ChoiceMemory {
 public:
  // The position the dialog's fill (or its Apply) shows: the way back leads here.
  void filled(int position);
  // The position shown with no way back (a list of positions put anew). Only the pile type
  // menu's handler of Define Pile Section (CLICKPILETYPEMENUTAB), which no command reaches, puts
  // such a list; it is kept with that handler.
  void shown(int position);
  // The choice now at `position`, before its row writes anything: leaving the filled position
  // keeps `parts` as they stand.
  ChoiceMove moved(int position, const ChoiceParts& parts);
  // After a move back: `parts` put back as they stood when the choice left. Each record goes
  // back into the record it was taken from, whatever `parts` lists now.
  void give_back(const ChoiceParts& parts) const;
  // The position shown made the home, as a fill there would (after a change stored under it).
  void homed() { filled(shown_); }
  // Whether `position` is the one the dialog's fill (or its Apply) showed.
  bool at_home(int position) const { return has_home_ && position == home_; }

 private:
  bool has_home_ = false;
  int home_ = 0;
  int shown_ = 0;
  bool kept_ = false;
  std::vector<dialogs::KeptField> fields_;
  std::vector<std::pair<double, bool>> cells_;  // value, undefined
  // A record's bytes with the record they were taken from, so that no other part of another
  // size or place can take them. `from` points into the project and is kept across events, until
  // the choice comes back: safe because the project is made once and New and Open replace its
  // contents in place, and its records are fixed-size arrays, which never move or resize (a row
  // added or deleted moves values between the array's slots, not the slots themselves).
  struct KeptRecord {
    std::span<std::byte> from;
    std::vector<std::byte> bytes;
  };
  std::vector<KeptRecord> records_;
};

// The memory of choice `choice` (its field number) of dialog `dialog`, of grid row `row` for a
// choice in a grid row.
ChoiceMemory& choice_memory(int dialog, int choice, int row = 0);

// Every choice of `dialog` homed at the position it shows.
void home_choices(int dialog);

}  // namespace input
