// The material dialog's per-model table: labels with their units, the order the fields are read
// back in, the slots they land in, and the first refused value with its message and status.

#include "input/material_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/input_ranges.h"
#include "model/material_models.h"

namespace {

// Finds the row of one field, returning a copy so that callers may use it after the lookup. The
// unit weight field 1369 is answered first, because its row comes from unit_weight_row and not
// from the layout's list. An unknown model or a field the model lacks gives an empty optional, so
// a caller must test it before dereferencing.
std::optional<input::LayoutRow> row_of(std::int32_t model, int field) {
  const input::MaterialLayout* layout = input::material_layout(model);
  // A model number without a layout, such as 999, gives a null pointer, which must be caught
  // before the layout is read.
  if (layout == nullptr) return std::nullopt;
  if (field == 1369) return input::unit_weight_row(*layout);
  for (const input::LayoutRow& row : layout->rows)
    if (row.field == field) return row;
  return std::nullopt;
}

// One expected label. A unit_flag of 1 asks for the SI wording and 2 for the English one; text is
// the whole label, trailing spaces included.
struct LabelCase {
  std::int32_t model;
  int field;
  std::int32_t unit_flag;
  const char* text;
};

// Labels are compared character for character, so a change of wording, case or trailing space in
// the table has to be made here too. The escapes \xB2 and \xB3 are the single-byte Latin-1
// superscripts two and three, not UTF-8. A hex escape takes in every hex digit that follows it, so
// in a new case it must be followed by something else, as the slash or bracket does here.
TEST(MaterialLayouts, LabelsCarryTheUnitsOfTheProject) {
  const LabelCase cases[] = {
      {101, 1369, 1, "Total Unit Weight (kN/m\xB3)"},
      {101, 1369, 2, "Total Unit Weight (lbf/ft\xB3)"},
      {201, 1370, 1, "Undrained Shear Strength, Su (kPa)"},
      {102, 1370, 2, "Undrained Shear Strength, Su (lbf/ft\xB2)"},
      {103, 1371, 1, "Su - Rate of Change, (kPa/m)"},
      {107, 1371, 2, "Su - Rate of Change, (lbf/ft\xB2/ft)"},
      {104, 1370, 2, "CPT, qc (lbf/ft\xB2)"},
      {106, 1371, 1, "CPT qc - Rate of Change, (kPa/m)"},
      {104, 1398, 2, "Yield Stress Ratio,YSR"},
      {106, 1407, 1, "Interface Angle of Friction at Failure,Delta-f (deg)"},
      {105, 1398, 2, "Plasticity Index, Ip (%)"},
      {202, 1404, 1, "Bearing Capacity Factor, Nq"},
      {227, 1370, 2, "SPT-N value "},
      {129, 1371, 1, "SPT-N constant, Aplha "},
      {229, 1398, 2, "LCPC Firction Coefficient, Alpha "},
      // The limiting friction is held in the project's stress unit, and its label says so.
      {130, 1407, 1, "LCPC Limiting Skin Friction, fs (kPa) "},
      {229, 1407, 2, "LCPC Limiting Skin Friction, fs (lbf/ft\xB2) "},
      {121, 1370, 1, "API Friction Angle, Delta (Deg)"},
      {121, 1398, 2, "Coefficient of lateral earth pressure, K"},
      {121, 1407, 1, "Limiting Skin Friction, fs (kPa)"},
      {122, 1407, 2, "Limiting Skin Friction, fs (lbf/ft\xB2)"},
      {122, 1408, 2, "Limiting Unit End Bearing, fb (lbf/ft\xB2)"},
      {122, 1398, 1, "Shaft Resistance Factor, Beta"},
      {123, 1370, 2, "Effective Friction Angle (deg)"},
      {123, 1398, 1, "Factor for Shaft Resistance, Beta"},
      {126, 1398, 1, "Constant Volume Interface Angle of Friction, Delta-cv (deg)"},
      {127, 1370, 2, "CPT, qc (lbf/ft\xB2)"},
      {125, 1371, 1, "CPT qc - Rate of Change, (kPa/m)"},
      {222, 1370, 1, "Effective Friction Angle (deg)"},
      {224, 1370, 1, "Effective Friction Angle (Deg)"},
      {224, 1398, 1, "In-situ Stress Coefficient, K0 "},
      {224, 1404, 2, "Construction Effect Coefficient, K/K0 "},
      {225, 1398, 1, "Factor for Shaft Resistance, Beta "},
      {228, 1370, 2, "CPT, qt (lbf/ft\xB2)"},
      {228, 1371, 1, "CPT qt - Rate of Change, (kPa/m)"},
      {228, 1398, 1, "CPT soil behaviour type index, Ic"},
      {141, 1398, 2, "Ultimate Shaft Rsistance, fs (lbf/ft\xB2)"},
      {141, 1404, 1, "Spacing of discontinuities, s (m)"},
      {141, 1407, 2, "Aperture of discontinuities, g (ft)"},
      {241, 1370, 1, "UCS (kPa)"},
      {246, 1371, 2, "UCS Strength - Rate of Change, (lbf/ft\xB2/ft)"},
      {241, 1407, 1, "Bearing Capacity Factor, Ncr "},
      {242, 1398, 1, "Side resistance reduction factor, Alpha"},
      {243, 1408, 1, "Factor for End Bearing Resistance, Beta"},
      {244, 1404, 2, "Ultimate End Bearing Rsistance, fb (lbf/ft\xB2)"},
      {245, 1398, 1, "Factor for Shaft Resistance, Chi"},
      {246, 1404, 1, "Factor for Shaft Resistance, Beta"},
      {247, 1370, 2, "Ultimate Shaft Resistance, fs (lbf/ft\xB2)"},
      {247, 1371, 1, "Ultimate End Bearing Resistance, fb (kPa)"},
      {108, 1371, 1, "Ultimate fs - Rate of Change (kPa/m)"},
      {226, 1375, 2, "Ultimate fb - Rate of Change (lbf/ft\xB2/ft)"},
      {203, 1372, 2, "Ultimate End Bearing Resistance, fb (lbf/ft\xB2)"},
  };
  // A missing row ends the whole test, since the next line dereferences it; a wrong label is only
  // recorded and the remaining cases still run.
  for (const LabelCase& c : cases) {
    const auto row = row_of(c.model, c.field);
    ASSERT_TRUE(row.has_value()) << c.model << " " << c.field;
    EXPECT_EQ(input::label_text(*row, c.unit_flag), c.text) << c.model << " " << c.field;
  }
}

// Two parallel lists: slots[k] is the slot, counted from 1, that the value of fields[k] must
// reach. Both lists need the same length, because the test indexes slots with the positions of
// fields.
struct OrderCase {
  std::int32_t model;
  bool cpt;
  std::vector<int> fields;
  std::vector<int> slots;  // of each field read
};

// Every field is read, shown or not, in the model's order; each value lands in its slot.
TEST(MaterialLayouts, ReadBackOrderAndSlots) {
  // The order of reading is not always that of the field numbers. Model 108 reads 1372 before
  // 1371, and its five values go to slots 1, 3, 4, 5 and 6, so slot 2 must remain 0. Likewise
  // model 247 puts field 1370 in slot 3, where most others here use slot 2.
  const OrderCase cases[] = {
      {101, false, {1369, 1370, 1371}, {1, 2, 8}},
      {102, false, {1369, 1370, 1371}, {1, 2, 8}},
      {201, true, {1369, 1370, 1371}, {1, 2, 8}},
      {103, false, {1369, 1370, 1371}, {1, 2, 8}},
      {104, false, {1369, 1370, 1371, 1398, 1404, 1407}, {1, 2, 8, 3, 4, 5}},
      {104, true, {1369, 1370, 1371, 1398, 1404, 1407}, {1, 2, 8, 3, 4, 5}},
      {105, false, {1369, 1370, 1371, 1398}, {1, 2, 8, 3}},
      {106, true, {1369, 1370, 1371, 1407}, {1, 2, 8, 5}},
      {107, false, {1369, 1370, 1371, 1398, 1404}, {1, 2, 8, 3, 4}},
      {202, false, {1369, 1370, 1371, 1398, 1404}, {1, 2, 8, 3, 4}},
      {129, false, {1369, 1370, 1371, 1372, 1375}, {1, 2, 3, 4, 5}},
      {227, true, {1369, 1370, 1371, 1372, 1375}, {1, 2, 3, 4, 5}},
      {130, false, {1369, 1370, 1371, 1398, 1404, 1407}, {1, 2, 8, 3, 4, 5}},
      // With a CPT the coefficients are read unchecked: the display put the material's own there.
      {229, true, {1369, 1370, 1371, 1398, 1404, 1407}, {1, 2, 8, 3, 4, 5}},
      // Slot 8 of the API sands stays 0 whatever field 1371 holds.
      {121, false, {1369, 1370, 1398, 1404, 1407, 1408}, {1, 2, 3, 4, 5, 6}},
      {122, false, {1369, 1370, 1398, 1404, 1407, 1408}, {1, 2, 3, 4, 5, 6}},
      {123, false, {1369, 1370, 1398, 1404}, {1, 2, 3, 4}},
      {124, true, {1369, 1370, 1371, 1398}, {1, 2, 8, 3}},
      {126, false, {1369, 1370, 1371, 1398}, {1, 2, 8, 3}},
      {125, true, {1369, 1370, 1371}, {1, 2, 8}},
      {127, false, {1369, 1370, 1371}, {1, 2, 8}},
      {221, false, {1369, 1370}, {1, 2}},
      {222, false, {1369, 1370}, {1, 2}},
      {223, true, {1369, 1370}, {1, 2}},
      // The hidden field 1371 still reaches slot 8.
      {224, false, {1369, 1370, 1371, 1398, 1404}, {1, 2, 8, 3, 4}},
      {225, false, {1369, 1370, 1398}, {1, 2, 3}},
      {228, false, {1369, 1370, 1371, 1398}, {1, 2, 8, 3}},
      {228, true, {1369, 1370, 1371, 1398}, {1, 2, 8, 3}},
      // Rock: the hidden field 1375 lands in slot 7.
      {141, false, {1369, 1370, 1371, 1375, 1398, 1404, 1407}, {1, 2, 8, 7, 3, 4, 5}},
      {241, false, {1369, 1370, 1371, 1375, 1398, 1404, 1407}, {1, 2, 8, 7, 3, 4, 5}},
      {242, false, {1369, 1370, 1371, 1375, 1398, 1404, 1407}, {1, 2, 8, 7, 3, 4, 5}},
      {246, true, {1369, 1370, 1371, 1375, 1398, 1404, 1407}, {1, 2, 8, 7, 3, 4, 5}},
      {243, false, {1369, 1370, 1371, 1375, 1398, 1404, 1407, 1408}, {1, 2, 8, 7, 3, 4, 5, 6}},
      {244, false, {1369, 1370, 1371, 1375, 1398, 1404, 1372}, {1, 2, 8, 7, 3, 4, 6}},
      {245, false, {1369, 1370, 1371, 1375, 1398, 1404}, {1, 2, 8, 7, 3, 5}},
      {247, false, {1369, 1370, 1371, 1375}, {1, 3, 4, 6}},
      {108, false, {1369, 1370, 1372, 1371, 1375}, {1, 3, 4, 5, 6}},
      {128, false, {1369, 1370, 1372, 1371, 1375}, {1, 3, 4, 5, 6}},
      {203, false, {1369, 1370, 1372, 1371, 1375}, {1, 3, 4, 5, 6}},
      {226, true, {1369, 1370, 1372, 1371, 1375}, {1, 3, 4, 5, 6}},
      // The null material reads nothing.
      {100, false, {}, {}},
      {0, false, {}, {}},
  };
  for (const OrderCase& c : cases) {
    // Filled by the callback below, so it records both which fields were asked for and in what
    // order.
    std::vector<int> read;
    // Each value names its field, and every one lies below 90 (an angle's upper bound).
    const auto value_of = [](int field) { return 0.5 * (field - 1368); };
    // The callback stands in for the dialog's fields: field 1369 answers 0.5, 1370 answers 1.0 and
    // 1408 answers 20.0. The values are all positive, so no check stops the reading early, and
    // they are multiples of a half, so they can be compared exactly. No stored slots are passed,
    // which is why hidden fields are read too.
    const input::MaterialCheck check = input::check_material(c.model, c.cpt, [&](int field) {
      read.push_back(field);
      return value_of(field);
    });
    // Status 0 means nothing was refused. Any other status would also cut the reading short and
    // make the two comparisons below fail.
    EXPECT_EQ(check.status, 0) << c.model;
    EXPECT_EQ(read, c.fields) << c.model;
    // Starts at zero in all eight slots, so a value landing in a slot the case does not list is
    // caught as well. For models 100 and 0 the lists are empty and the whole result must be zero.
    std::vector<double> expected(8, 0.0);
    // Slots count from 1 and the vector from 0. For model 247, field 1371 has slot 4, so its value
    // 1.5 is expected at index 3.
    for (std::size_t k = 0; k < c.fields.size(); ++k)
      expected[static_cast<std::size_t>(c.slots[k] - 1)] = value_of(c.fields[k]);
    if (c.model == 103) expected[3] = 9.0;  // the bearing factor the dialog does not show
    // No field of model 245 is read into slot 4, its list being 1, 2, 8, 7, 3 and 5, yet the check
    // fills that slot with 0.5 itself.
    if (c.model == 245) expected[3] = 0.5;
    // The slots are copied into a vector so that both sides have the same type; the comparison is
    // exact and covers the slots no field reaches.
    EXPECT_EQ(std::vector<double>(check.slots.begin(), check.slots.end()), expected) << c.model;
  }
}

// One refusal. The value is 0 unless given, which suits the checks that demand more than zero.
// Resistances that accept 0 need a negative value, here -0.5, and the upper limit of an angle
// needs 90 or more.
struct RefusalCase {
  std::int32_t model;
  int field;
  const char* message;
  std::int32_t status;
  double value = 0.0;  // the refused value
};

// One value at a time is 0: the reading stops there with its message and status, and only the
// values read before it reach their slots.
TEST(MaterialLayouts, FirstRefusedValue) {
  // The status depends on the model as well as the field: a refused unit weight gives 21 for model
  // 101 but 41 for model 104. It need not tell fields apart, as 1404 and 1407 of model 121 both
  // give 54, and an angle has the same status at both ends, 52 for field 1370 of model 121 at 0
  // and at 135. The message is therefore compared too.
  const RefusalCase cases[] = {
      {101, 1369, "Soil unit weight must be greater than zero", 21},
      {102, 1370, "Undrained shear strength must be greater than zero", 22},
      {201, 1370, "Undrained shear strength must be greater than zero", 22},
      {103, 1369, "Soil unit weight must be greater than zero", 21},
      {103, 1370, "Undrained shear strength must be greater than zero", 22},
      {104, 1369, "Soil unit weight must be greater than zero", 41},
      {104, 1398, "Yield Stress Ratio,YSR for ICP clay must be greater than zero", 43},
      {104, 1404, "Strength Sensitivity Index,St for ICP clay must be greater than zero", 44},
      {104, 1407, "Friction Angle at Failure,Phi-f for ICP clay must be greater than zero", 45},
      {105, 1369, "Soil unit weight must be greater than zero", 31},
      {105, 1370, "Undrained shear strength must be greater than zero", 32},
      {105, 1398, "Plasticity Index must be greater than zero", 33},
      {106, 1369, "Soil unit weight must be greater than zero", 41},
      {106, 1407, "Friction Angle at Failure,Phi-f for UWA clay must be greater than zero", 45},
      {107, 1369, "Soil unit weight must be greater than zero", 31},
      {202, 1398, "Alpha value must be greater than zero", 33},
      {107, 1404, "Bearing Capacity Factor Nq must be greater than zero", 54},
      {129, 1369, "Soil unit weight must be greater than zero", 121},
      {227, 1370, "SPT-N value must be greater than zero", 122},
      {129, 1372, "SPT-N constant, Beta must be greater than zero", 124},
      {227, 1375, "SPT-N constant, Kb must be greater than zero", 125},
      {130, 1369, "Soil unit weight must be greater than zero", 141},
      {229, 1398, "LCPC Firction Coefficient Alpha must be greater than zero", 154},
      {130, 1404, "LCPC End Bearing Coefficient Kc must be greater than zero", 154},
      {229, 1407, "Limiting friction fs must be greater than zero", 154},
      {121, 1369, "Soil unit weight must be greater than zero", 51},
      {121, 1370, "API friction angle must be greater than zero", 52},
      {121, 1398, "Coefficient of lateral earth pressure must be greater than zero", 53},
      {121, 1404, "Bearing Capacity Factor Nq must be greater than zero", 54},
      {121, 1407, "Limit Skin Friction must be greater than zero", 54},
      {122, 1408, "Limit End Bearing must be greater than zero", 54},
      {122, 1369, "Soil unit weight must be greater than zero", 61},
      {123, 1370, "API friction angle must be greater than zero", 62},
      {122, 1398, "Shaft Resistance Factor, Beta must be greater than zero", 63},
      {123, 1404, "Bearing Capacity Factor Nq must be greater than zero", 64},
      {124, 1369, "Soil unit weight must be greater than zero", 61},
      {124, 1398, "Friction Angle at Failure, Phi-cv must be greater than zero", 63},
      {125, 1369, "Soil unit weight must be greater than zero", 71},
      {126, 1369, "Soil unit weight must be greater than zero", 91},
      {126, 1398, "Friction Angle at Failure, Phi-cv must be greater than zero", 93},
      {127, 1369, "Soil unit weight must be greater than zero", 101},
      {221, 1369, "Soil unit weight must be greater than zero", 131},
      {223, 1370, "Effective Friction Angle Phi must be greater than zero", 132},
      {224, 1369, "Soil unit weight must be greater than zero", 141},
      {225, 1370, "Effective Friction Angle Phi must be greater than zero", 142},
      {224, 1398, "In-situ Stress Coefficient K0 must be greater than zero", 143},
      {224, 1404, "Construction Effect Coefficient K/k0 must be greater than zero", 144},
      {225, 1398, "Beta value must be greater than zero", 143},
      {228, 1369, "Soil unit weight must be greater than zero", 141},
      {228, 1398, "CPT soil behaviour type index Ic must be greater than zero", 154},
      {141, 1369, "Soil unit weight must be greater than zero", 151},
      {245, 1369, "Soil unit weight must be greater than zero", 151},
      {241, 1370, "Rock UCS must be greater than zero", 152},
      {244, 1370, "Rock UCS must be greater than zero", 152},
      {141, 1398, "Ultimate Shaft Rsistance, fs must be greater than zero", 154},
      {244, 1398, "Ultimate Shaft Rsistance, fs must be greater than zero", 154},
      {141, 1404, "Spacing of discontinuities, s must be greater than zero", 155},
      {141, 1407, "Aperture of discontinuities, g must be greater than zero", 156},
      {241, 1398, "Factor for Shaft Resistance, Alpha must be greater than zero", 154},
      {242, 1404, "Factor for Shaft Resistance, Beta must be greater than zero", 155},
      {243, 1398, "Factor for Shaft Resistance, Alpha must be greater than zero", 154},
      {246, 1404, "Factor for Shaft Resistance, Beta must be greater than zero", 155},
      {241, 1407, "Bearing Capacity Factor, Ncr must be greater than zero", 156},
      {242, 1407, "Bearing Capacity Factor, Ncr must be greater than zero", 156},
      {246, 1407, "Bearing Capacity Factor, Ncr must be greater than zero", 156},
      {243, 1407, "Factor for End Bearing Resistance, Alpha must be greater than zero", 156},
      {243, 1408, "Factor for End Bearing Resistance, Beta must be greater than zero", 156},
      {244, 1404, "Ultimate End Bearing Rsistance, fb must be greater than zero", 155},
      {245, 1398, "Factor for Shaft Resistance, Chi must be greater than zero", 154},
      {245, 1404, "Bearing Capacity Factor, Ncr must be greater than zero", 155},
      {247, 1369, "Soil unit weight must be greater than zero", 161},
      {247, 1370, "Ultimate Shaft Resistance, fs cannot be less than zero", 162, -0.5},
      {247, 1371, "Ultimate End Bearing Resistance, fb cannot be less than zero", 163, -0.5},
      {108, 1369, "Soil unit weight must be greater than zero", 111},
      {128, 1370, "Ultimate Shaft Resistance, fs cannot be less than zero", 112, -0.5},
      {226, 1372, "Ultimate End Bearing Resistance, fb cannot be less than zero", 112, -0.5},
      // Friction and interface angles end below 90 degrees, with the status of their field.
      {104, 1407, "Friction Angle at Failure,Phi-f for ICP clay must be less than 90 degrees", 45, 90.0},
      {106, 1407, "Friction Angle at Failure,Phi-f for UWA clay must be less than 90 degrees", 45, 91.0},
      {121, 1370, "API friction angle must be less than 90 degrees", 52, 135.0},
      {122, 1370, "API friction angle must be less than 90 degrees", 62, 90.0},
      {123, 1370, "API friction angle must be less than 90 degrees", 62, 91.0},
      {124, 1398, "Friction Angle at Failure, Phi-cv must be less than 90 degrees", 63, 135.0},
      {126, 1398, "Friction Angle at Failure, Phi-cv must be less than 90 degrees", 93, 90.0},
      {221, 1370, "Effective Friction Angle Phi must be less than 90 degrees", 132, 91.0},
      {222, 1370, "Effective Friction Angle Phi must be less than 90 degrees", 132, 135.0},
      {223, 1370, "Effective Friction Angle Phi must be less than 90 degrees", 132, 90.0},
      {224, 1370, "Effective Friction Angle Phi must be less than 90 degrees", 142, 91.0},
      {225, 1370, "Effective Friction Angle Phi must be less than 90 degrees", 142, std::numeric_limits<double>::infinity()},
  };
  for (const RefusalCase& c : cases) {
    std::vector<int> read;
    // No CPT is selected, because with one some of these checks are dropped. The other fields
    // answer 2.5, which is above zero and below 90 degrees, so the field of the case is the first
    // that can be refused.
    const input::MaterialCheck check = input::check_material(c.model, false, [&](int field) {
      read.push_back(field);
      return field == c.field ? c.value : 2.5;
    });
    EXPECT_EQ(check.status, c.status) << c.model << " " << c.field;
    // The refused field is reported along with the status, and it must be the one given the bad
    // value, not merely one sharing its status.
    EXPECT_EQ(check.field, c.field) << c.model;
    EXPECT_EQ(check.message, c.message) << c.model;
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back(), c.field) << c.model << ": nothing is read after the refused value";
    // Counts the slots that hold 2.5, the value of the accepted fields. Model 104 refused at 1404
    // has read 1369, 1370, 1371, 1398 and 1404, so four slots must hold 2.5. A refused unit weight
    // is the first read and leaves none. Fixed slot values such as 9.0 do not disturb the count,
    // but a new fixed value of 2.5 would.
    int stored = 0;
    for (const double slot : check.slots) stored += slot == 2.5 ? 1 : 0;
    EXPECT_EQ(stored, static_cast<int>(read.size()) - 1) << c.model;
  }
}

// Fields without a check take 0, and hidden fields are read all the same.
TEST(MaterialLayouts, UncheckedAndHiddenValues) {
  // Checks a model with 0 in one field and 3.0 in the rest. A zero_field of 0 matches no field, so
  // the calls that pass it give 3.0 everywhere.
  auto with = [](std::int32_t model, bool cpt, int zero_field) {
    return input::check_material(model, cpt, [&](int field) { return field == zero_field ? 0.0 : 3.0; });
  };
  EXPECT_EQ(with(107, false, 1370).status, 0);  // Alpha Clay: Su 0 is accepted
  // The counterpart of the line above: the same field with the same 0 is refused for model 101, so
  // the check belongs to the model and not to the field.
  EXPECT_EQ(with(101, false, 1370).status, 22);
  EXPECT_EQ(with(129, false, 1371).status, 0);  // SPT-N alpha
  EXPECT_EQ(with(104, true, 1370).status, 0);   // ICP Clay: qc comes from the CPT
  // A selected CPT lifts the check of field 1370 only; the 0 in 1404 is still refused for the same
  // model.
  EXPECT_EQ(with(104, true, 1404).status, 44);
  // LCPC with a CPT selected: the coefficients are read unchecked, a 0 too.
  const input::MaterialCheck lcpc = with(130, true, 1398);
  EXPECT_EQ(lcpc.status, 0);
  // Slot 3 is 0 because field 1398 answered 0, while slots 6 and 7 are 0 because model 130 reads
  // no field into them. The other five hold the 3.0 that was read.
  EXPECT_EQ(lcpc.slots, (std::array<double, 8>{3, 3, 0, 3, 3, 0, 0, 3}));
  EXPECT_EQ(with(130, false, 1398).status, 154);
  // UWA CPT: Ic 0 is accepted with a CPT selected and refused without one.
  EXPECT_EQ(with(228, true, 1398).status, 0);
  // Field 1398 is the only thing at fault here: the CPT flag alone separates this refusal from the
  // acceptance above.
  EXPECT_EQ(with(228, false, 1398).status, 154);
  EXPECT_EQ(with(125, true, 1370).status, 0);  // Furgo Sand: any hidden qc
  // User-defined resistances of 0 are accepted, a rock's are not.
  EXPECT_EQ(with(226, false, 1370).status, 0);
  EXPECT_EQ(with(128, false, 1372).status, 0);
  EXPECT_EQ(with(247, false, 1371).status, 0);
  // Field 1398 of model 244 is a shaft resistance as well, but its check asks for more than zero,
  // so 0 gives its status 154.
  EXPECT_EQ(with(244, false, 1398).status, 154);
  // An FHWA Gravel material keeps slots 1 and 2 only.
  const input::MaterialCheck gravel = with(223, false, 0);
  // Indexes 2 and 7 are slots 3 and 8. With every field answering 3.0, a zero there shows that
  // nothing was read into them.
  EXPECT_EQ(gravel.slots[2], 0.0);
  EXPECT_EQ(gravel.slots[7], 0.0);
  // A USACE Clay material keeps 0 and 9.0 in slots 3 and 4 whatever the fields hold.
  const input::MaterialCheck usace = with(103, false, 0);
  // The callback answers 3.0 for every field, so a 3.0 at either index would mean that a field had
  // been read into a slot the model fixes.
  EXPECT_EQ(usace.slots[2], 0.0);
  EXPECT_EQ(usace.slots[3], 9.0);
}

// Beta and Ncr of Rowe and Armitage show the stored slots (0.5 and 2.5 only for a slot holding
// 0); Zhang and Einstein's end-bearing factors show their fixed values.
TEST(MaterialLayouts, ShownValues) {
  // The expected source of a displayed value: the slot itself, a fixed preset, or the slot with
  // the preset in its place when the slot holds 0. For a row that shows its slot as it stands,
  // preset is expected to be 0.0.
  struct Case {
    std::int32_t model;
    int field;
    input::Shows shows;
    double preset;
  };
  const Case cases[] = {
      {241, 1404, input::Shows::slot_or_preset, 0.5},
      {241, 1407, input::Shows::slot_or_preset, 2.5},
      {243, 1407, input::Shows::preset, 4.83},
      {243, 1408, input::Shows::preset, 0.51},
      {242, 1404, input::Shows::slot, 0.0},
  };
  for (const Case& c : cases) {
    const auto row = row_of(c.model, c.field);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->shows, c.shows) << c.model << " " << c.field;
    EXPECT_EQ(row->preset, c.preset) << c.model << " " << c.field;
  }
  // Number 100 does have a layout, one marked as having no parameters, unlike 999, which has none.
  // Code that walks the layouts has to allow for both.
  EXPECT_TRUE(input::material_layout(100)->no_parameters);
}

// Reopening a Rowe and Armitage material shows the beta and Ncr it holds, so OK keeps them.
TEST(MaterialLayouts, StoredFactorsShowAgain) {
  // A value placed in the row's slot and what the dialog must then display.
  struct Case {
    std::int32_t model;
    int field;
    double stored;
    double shown;
  };
  // The same stored 0 gives different results: 0.5 for field 1404 of model 241, which falls back
  // to its preset, but 0.0 for that field of model 242, which shows the slot unchanged. Model 243
  // ignores its slot, so a stored 7.0 still shows 4.83.
  const Case cases[] = {
      {241, 1404, 0.6, 0.6}, {241, 1404, 0.0, 0.5}, {241, 1407, 3.1, 3.1}, {241, 1407, 0.0, 2.5},
      {243, 1407, 7.0, 4.83}, {243, 1408, 0.0, 0.51}, {245, 1404, 12.5, 12.5},  // Ncr from slot 5
      {242, 1404, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    const auto row = row_of(c.model, c.field);
    ASSERT_TRUE(row.has_value());
    // All other slots are zero, so a row that looked at the wrong slot would show 0 or its preset
    // in place of the stored value. The row's slot counts from 1, hence the subtraction below.
    std::array<double, 8> slots{};
    slots[static_cast<std::size_t>(row->slot - 1)] = c.stored;
    EXPECT_EQ(input::shown_value(*row, slots), c.shown) << c.model << " " << c.field << " " << c.stored;
  }
  // Beta 0.6 typed, read back and shown again stays 0.6.
  const input::MaterialCheck saved =
      input::check_material(241, false, [](int field) { return field == 1404 ? 0.6 : 1.0; });
  // A refusal would leave later slots unfilled, and the comparison below would then say nothing
  // about the round trip.
  ASSERT_EQ(saved.status, 0);
  // The typed 0.6 differs both from the preset 0.5 and from the 1.0 given to the other fields, so
  // neither can pass for it.
  EXPECT_EQ(input::shown_value(*row_of(241, 1404), saved.slots), 0.6);
}

// Tests the exact limits by judging single values against a row's check, without a reading of the
// whole dialog.
TEST(MaterialLayouts, CheckLimit) {
  // Tells whether a field's check accepts a value. A missing row or check yields false, which
  // alone would satisfy the EXPECT_FALSE lines below, so its absence is recorded as a failure
  // first.
  const auto taken = [](std::int32_t model, int field, double value) {
    const auto row = row_of(model, field);
    const model::ParamCheck* check = row ? input::row_check(model, *row) : nullptr;
    EXPECT_NE(check, nullptr) << model << " " << field;
    return check != nullptr && model::judge(*check, value) == model::ParamVerdict::taken;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(taken(101, 1370, 1e-8));
  // nextafter gives the closest double below the limit, so together with the line above this fixes
  // the limit at 1e-8 with 1e-8 itself accepted.
  EXPECT_FALSE(taken(101, 1370, std::nextafter(1e-8, 0.0)));
  EXPECT_FALSE(taken(101, 1370, -5.0));
  // NaN compares false with every number, so a check that only looked for values below the limit
  // would let it through. It has to be refused explicitly or by testing for the accepted range.
  EXPECT_FALSE(taken(101, 1370, nan));
  // Infinity is above the lower limit but is still refused, although this parameter is no angle
  // with an upper bound of 90.
  EXPECT_FALSE(taken(101, 1370, inf));
  EXPECT_TRUE(taken(108, 1370, 0.0));
  // There is no tolerance around zero for a resistance: 0 is taken, yet even a negative value as
  // tiny as this one is not.
  EXPECT_FALSE(taken(108, 1370, -1e-300));
  EXPECT_FALSE(taken(108, 1370, nan));
  // An angle: from 1e-8 to just below 90 degrees.
  EXPECT_TRUE(taken(121, 1370, 1e-8));
  EXPECT_TRUE(taken(121, 1370, model::kLargestAngle));
  // Ties the constant to the last double before 90. With it accepted above and 90.0 refused below,
  // no value between the two is left untested.
  EXPECT_EQ(model::kLargestAngle, std::nextafter(90.0, 0.0));
  EXPECT_FALSE(taken(121, 1370, 90.0));
  EXPECT_FALSE(taken(121, 1370, nan));
  EXPECT_FALSE(taken(121, 1370, std::nextafter(1e-8, 0.0)));
  // Unchecked rows have no check.
  EXPECT_EQ(input::row_check(101, *row_of(101, 1371)), nullptr);
  // Field 1370 has a check in model 101 but none in model 107, which is why a 0 there passes the
  // whole reading of that model.
  EXPECT_EQ(input::row_check(107, *row_of(107, 1370)), nullptr);
  // A model without a layout reads nothing and refuses nothing.
  int reads = 0;
  // The callback counts its calls, because a returned 0.0 that was ignored would leave no other
  // trace.
  const input::MaterialCheck none = input::check_material(999, false, [&](int) {
    ++reads;
    return 0.0;
  });
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(reads, 0);
}

// The checks are the material model's, which the run's input check reads too: every checked
// slot of a model has a field of the model's layout that enters it and that the dialog shows.
TEST(MaterialLayouts, EveryCheckOfAModelHasItsFieldInTheLayout) {
  // Counts the models that have parameters, so that the loop cannot pass by skipping them all.
  int models = 0;
  for (const model::MaterialModel& m : model::material_models()) {
    const input::MaterialLayout* layout = input::material_layout(m.number);
    const std::span<const model::ParamCheck> checks = model::material_param_checks(m.number);
    // A model whose values cannot be entered in the dialog must have no checks, since the user
    // could never correct a value they refuse.
    if (layout == nullptr || layout->no_parameters) {
      EXPECT_TRUE(checks.empty()) << m.number << ": checked without a dialog";
      continue;
    }
    ++models;
    // Must come before the next line, as front() on an empty span is undefined.
    ASSERT_FALSE(checks.empty()) << m.number;
    EXPECT_EQ(checks.front().slot, 1) << m.number << ": the unit weight first";
    for (const model::ParamCheck& c : checks) {
      // Slot 1 is the unit weight, whose row is built by unit_weight_row, so a search of the
      // layout's rows would be the wrong place to look for it.
      if (c.slot == 1) continue;
      // Searches by slot, not by field, because the checks know only slots and the field that
      // fills a given slot varies by model. In model 108, for instance, slot 4 belongs to field
      // 1372.
      const auto row = std::find_if(layout->rows.begin(), layout->rows.end(),
                                    [&](const input::LayoutRow& r) { return r.slot == c.slot; });
      // Ends the test when nothing was found, since the lines below dereference the iterator.
      ASSERT_NE(row, layout->rows.end()) << m.number << ": slot " << c.slot << " has no field";
      EXPECT_FALSE(row->hidden) << m.number << ": slot " << c.slot << " is checked but never shown";
      // Holds in both directions: an angle must have a message for values that are too large, and
      // a check of another kind must not have one.
      EXPECT_EQ(c.rule == model::ParamRule::angle, !c.above_message.empty()) << m.number << " slot " << c.slot;
    }
  }
  // Has to be updated when a model with parameters is added or removed. A model that loses its
  // layout lowers the count as well.
  EXPECT_EQ(models, 38);
}

// Given the material's own slots, a row the layout hides (never shown, or hidden by a chosen CPT)
// takes its slot from them, unread and unchecked, a value its field could not show included; a
// row shown is read and checked as ever. Without them, hidden rows are read as before.
TEST(MaterialLayouts, RowsTheLayoutHidesKeepTheMaterialsOwnSlots) {
  // The values all differ from one another and from the 2.5 the fields answer, so a result shows
  // which slot it came from and whether it was kept or read. The last two are negative, which a
  // hidden row must carry through unchanged.
  const std::array<double, model::kMaterialParams> own{11.0, 12.0, 13.0, 14.0, 15.0, 16.0, -3.5, -41.0};
  struct Case {
    std::int32_t model;
    bool cpt;
  } cases[] = {{124, true}, {104, true}, {130, true}, {241, false}, {246, false}, {247, false}, {124, false}};
  for (const Case& c : cases) {
    // Adds the model and the CPT choice to any failure inside this pass of the loop, as the
    // messages below name only the field.
    SCOPED_TRACE(testing::Message() << "model " << c.model << (c.cpt ? " with a CPT" : ""));
    const input::MaterialLayout* layout = input::material_layout(c.model);
    ASSERT_NE(layout, nullptr);
    std::vector<int> read;
    const input::MaterialCheck check = input::check_material(
        c.model, c.cpt, [&](int field) {
          read.push_back(field);
          return 2.5;
        },
        &own);
    ASSERT_EQ(check.status, 0) << check.message;
    int hidden = 0;
    for (const input::LayoutRow& row : layout->rows) {
      // Whether a row is hidden depends on the CPT as well as the model: model 124 appears with
      // and without one for that reason.
      const bool hides = input::hides_slot_row(c.model, row.field, c.cpt);
      hidden += hides ? 1 : 0;
      const auto slot = static_cast<std::size_t>(row.slot - 1);
      // The kept value and the missing read are tested separately, since a field could be read and
      // its value then thrown away. For model 241 the hidden field 1375 belongs to slot 7, which
      // must come back as -3.5.
      if (hides) {
        EXPECT_EQ(check.slots[slot], own[slot]) << "field " << row.field;
        EXPECT_EQ(std::count(read.begin(), read.end(), row.field), 0) << "field " << row.field << " was read";
      } else if (row.shows == input::Shows::slot) {
        // Only rows that show their slot as it stands are compared. Rows with a preset, such as
        // 1404 and 1407 of model 241, are passed over.
        EXPECT_EQ(check.slots[slot], 2.5) << "field " << row.field;
      }
    }
    // The cases are chosen so that each hides a row, but for the ICP sand without a CPT.
    EXPECT_EQ(hidden > 0, c.cpt || c.model != 124);
    // Without the material's slots, a hidden row is read back.
    const input::MaterialCheck plain = input::check_material(c.model, c.cpt, [](int) { return 2.5; });
    // The same hidden rows are looked at again, now in the result obtained without the material's
    // slots.
    for (const input::LayoutRow& row : layout->rows) {
      if (input::hides_slot_row(c.model, row.field, c.cpt)) {
        // Here the field's 2.5 must arrive, not the material's own value, so a caller that leaves
        // out the last argument depends on what the hidden fields contain.
        EXPECT_EQ(plain.slots[static_cast<std::size_t>(row.slot - 1)], 2.5) << "field " << row.field;
      }
    }
  }
}

}  // namespace
