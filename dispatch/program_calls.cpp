/*
 * Keeps one process-wide table of callable slots and lists it by name. The slot lists are macros
 * that take two macros, one for each kind of slot, so the listers here expand the same lists and
 * pick up a newly listed slot by themselves. One lister reports which slots are set; the others
 * give member pointers, which hold no callable and stay usable after a reset.
 */
#include "dispatch/program_calls.h"

#include <type_traits>

namespace dispatch {

ProgramCalls& program_calls() {
  static ProgramCalls calls;
  return calls;
}

// Assigns in place, so references handed out earlier stay valid and see the fresh slots.
void reset_program_calls() { program_calls() = ProgramCalls{}; }

std::vector<SlotState> program_call_slots(const ProgramCalls& calls) {
  std::vector<SlotState> slots;
// Adjacent literals join: "results." and a slot called draw give "results.draw". The last flag
// comes from the list, not from the slot's state.
#define DISPATCH_SLOT_STATE(prefix, slot, name, empty) \
  slots.push_back({prefix #name, static_cast<bool>(slot.name), empty});
#define DISPATCH_MAIN_FILLED(name, ...) DISPATCH_SLOT_STATE("", calls, name, false)
#define DISPATCH_MAIN_EMPTY(name, ...) DISPATCH_SLOT_STATE("", calls, name, true)
#define DISPATCH_RESULTS_FILLED(name, ...) DISPATCH_SLOT_STATE("results.", calls.results, name, false)
#define DISPATCH_RESULTS_EMPTY(name, ...) DISPATCH_SLOT_STATE("results.", calls.results, name, true)
#define DISPATCH_LATER_FILLED(name, ...) DISPATCH_SLOT_STATE("later.", calls.later, name, false)
#define DISPATCH_LATER_EMPTY(name, ...) DISPATCH_SLOT_STATE("later.", calls.later, name, true)
  DISPATCH_MAIN_CALLS(DISPATCH_MAIN_FILLED, DISPATCH_MAIN_EMPTY)
  DISPATCH_RESULTS_CALLS(DISPATCH_RESULTS_FILLED, DISPATCH_RESULTS_EMPTY)
  DISPATCH_LATER_CALLS(DISPATCH_LATER_FILLED, DISPATCH_LATER_EMPTY)
#undef DISPATCH_SLOT_STATE
#undef DISPATCH_MAIN_FILLED
#undef DISPATCH_MAIN_EMPTY
#undef DISPATCH_RESULTS_FILLED
#undef DISPATCH_RESULTS_EMPTY
#undef DISPATCH_LATER_FILLED
#undef DISPATCH_LATER_EMPTY
  return slots;
}

namespace {

// The slots of one group that take no arguments, by name.
template <class Group>
using PlainSlots = std::vector<std::pair<std::string_view, std::function<void()> Group::*>>;

template <class Group, class Slot>
void add_plain(PlainSlots<Group>& out, std::string_view name, Slot Group::*slot) {
  // Slots with another signature are dropped at compile time, as their pointer would not fit the
  // vector.
  if constexpr (std::is_same_v<Slot, std::function<void()>>) out.emplace_back(name, slot);
}

}  // namespace

PlainSlots<ProgramCalls::Later> later_routines() {
  PlainSlots<ProgramCalls::Later> slots;
#define DISPATCH_LATER_PLAIN(name, ...) add_plain(slots, #name, &ProgramCalls::Later::name);
  DISPATCH_LATER_CALLS(DISPATCH_LATER_PLAIN, DISPATCH_LATER_PLAIN)
#undef DISPATCH_LATER_PLAIN
  return slots;
}

PlainSlots<ProgramCalls::Results> results_routines() {
  PlainSlots<ProgramCalls::Results> slots;
#define DISPATCH_RESULTS_PLAIN(name, ...) add_plain(slots, #name, &ProgramCalls::Results::name);
  // The same macro twice: both kinds are wanted.
  DISPATCH_RESULTS_CALLS(DISPATCH_RESULTS_PLAIN, DISPATCH_RESULTS_PLAIN)
#undef DISPATCH_RESULTS_PLAIN
  return slots;
}

}  // namespace dispatch
