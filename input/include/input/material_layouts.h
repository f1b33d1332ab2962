#pragma once
// What the soil material dialog shows and reads back for each material model: per value field
// its label and unit and the parameter slot it shows and is read back into. One table drives
// both the display and the reading back. Which slots a model shows, their labels and how they
// fare with a CPT record selected, and the checks of the slots with their messages and status
// codes, are the material model's (model/input_ranges.h), which the run's input check shares;
// this table adds how each field looks.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "model/input_ranges.h"
#include "model/limits.h"

namespace input {

enum class LabelUnit : std::uint8_t { none, length, unit_weight, stress, stress_per_depth };

// How a row fares while a CPT record is selected: the material model's (model/input_ranges.h).
using WithCpt = model::WithCpt;

// What the display puts into a row's field.
enum class Shows : std::uint8_t {
  slot,            // the row's slot
  preset,          // the row's preset, read-only
  slot_or_preset,  // the slot, or the preset for a slot holding 0
};

struct LayoutRow {
  int field = 0;
  std::string_view label;
  LabelUnit unit = LabelUnit::none;
  std::string_view after;     // text after the unit text
  int slot = 0;               // shown from and read back into
  std::string_view format;    // empty: the field's own format
  WithCpt with_cpt = WithCpt::same;
  bool hidden = false;        // never shown, read back all the same
  Shows shows = Shows::slot;
  double preset = 0.0;
};

struct FixedSlot {
  int slot = 0;
  double value = 0.0;
};

struct MaterialLayout {
  std::span<const std::int32_t> models;
  // The title of the third group; empty: the group is hidden.
  std::string_view group_title;
  // The title that group takes while a CPT record is selected; empty: the one above.
  std::string_view cpt_group_title;
  // The "..." buttons shown that open no table; the typical-value buttons follow the model's
  // tables (model/material_models.h).
  std::span<const int> dots_buttons;
  // The rows after the unit weight, in reading-back order.
  std::span<const LayoutRow> rows;
  // Slots set on reading back whatever the dialog shows.
  std::span<const FixedSlot> fixed_slots;
  // With a CPT record selected the basic group is hidden, and with it the rows that hide.
  bool follows_cpt = false;
  // The third group is hidden although its title is set.
  bool group_hidden = false;
  // The null material: no parameter field at all, not even the unit weight.
  bool no_parameters = false;
};

// The layout of a model number; nullptr for a number without one.
[[nodiscard]] const MaterialLayout* material_layout(std::int32_t model);

// The unit weight row every layout but the null material's reads first (the same for all).
[[nodiscard]] LayoutRow unit_weight_row(const MaterialLayout& layout);

// A label as the dialog shows it: its text, then the unit text of the unit system (1 SI).
[[nodiscard]] std::string label_text(const LayoutRow& row, std::int32_t unit_flag);

// The value the display puts into a row's field from the material's slots (slot k at [k - 1]).
[[nodiscard]] double shown_value(const LayoutRow& row, const std::array<double, model::kMaterialParams>& slots);

// The check of a row of a model's layout (that of the row's slot); null for a row unchecked.
[[nodiscard]] const model::ParamCheck* row_check(std::int32_t model, const LayoutRow& row);

// The outcome of checking a material's values: status 0 and the slots to store, or the first
// refused row's field, message and status (slots then hold what was read before it).
struct MaterialCheck {
  std::int32_t status = 0;
  int field = 0;
  std::string_view message;
  std::array<double, model::kMaterialParams> slots{};  // slot k at [k - 1]
};

// Reads the fields of `model` in order through `value_of(field)`, checking each, and stops at
// the first refused value. Stores nothing: the caller stores the slots when the status is 0.
// Given the material's own slots, a row the layout hides (never shown, or hidden by a chosen
// CPT) takes its slot from them, unread and unchecked.
[[nodiscard]] MaterialCheck check_material(std::int32_t model, bool cpt_selected,
                                           const std::function<double(int field)>& value_of,
                                           const std::array<double, model::kMaterialParams>* own = nullptr);
// Whether the layout of `model` hides the row of `field` that shows its slot (never shown, or
// hidden by a chosen CPT); false for a field it does not lay out.
[[nodiscard]] bool hides_slot_row(std::int32_t model, int field, bool cpt_selected);

}  // namespace input
