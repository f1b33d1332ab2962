#pragma once
// Holding the user's input while a long operation runs on the GUI thread and pumps events to
// keep its windows painted (the analysis run): nothing the user does may start a command
// inside it.
//
// While a hold is in force the window system drops every input the user gives (mouse buttons,
// moves and wheel, keys, shortcuts, touch and tablet, context menus) before any window sees
// it, and ignores close requests from the window manager; paints, resizes and timers still
// run. Holds nest; when the last one ends, input already queued with the window system is
// dropped as well, and the toolkit's pending event and its set-aside field change and frame
// click are discarded, so nothing taken during the hold is delivered after it.

namespace windows {

class UserInputHold {
 public:
  UserInputHold();
  ~UserInputHold();
  UserInputHold(const UserInputHold&) = delete;
  UserInputHold& operator=(const UserInputHold&) = delete;

  // Lifts the hold for as long as it lives, for a modal box the user must answer inside the
  // operation (the box's own modality keeps the other windows out); then puts it back.
  class Pause {
   public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;

   private:
    int lifted_;
  };
};

// Whether a hold is in force.
[[nodiscard]] bool user_input_held();

// The toolkit's pending event, the set-aside field change and frame click, and the user's
// messages held back behind a pending event, discarded.
void discard_pending_user_events();

// The user's messages held back behind a pending event dropped, the others kept in their order:
// a modal level (a dialog, a box) came up after the window system took them, and there it would
// have refused them. A floating menu's chosen command stays.
void drop_held_back_user_input();

// While one lives, the user's messages held back behind a pending event stay where they are: a
// level that asks nothing and goes by itself (a notice shown for a moment) drops none of them,
// and no wait inside it hands them out; the getters after it hand them out in their order.
class HeldInputKept {
 public:
  HeldInputKept();
  ~HeldInputKept();
  HeldInputKept(const HeldInputKept&) = delete;
  HeldInputKept& operator=(const HeldInputKept&) = delete;
};

}  // namespace windows
