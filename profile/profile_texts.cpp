/*
 * Builds the profile's texts from codes and numbers, holding no state beyond constant tables. A
 * layer's model number is looked up in one table, whose row gives the name and the kind of
 * strength lines; that kind then decides which parameters are shown and in what unit. Pile
 * sections are handled by a switch on their type, giving labels and values as two parallel blocks
 * of lines. Numbers in both pass through number_text, which formats into a blank field of the
 * format's own width and strips it. The form of the drawing changes decimals, a few lines and the
 * axis intervals.
 */
#include "profile/profile_texts.h"

#include <algorithm>
#include <cmath>

#include "blank_strip.h"
#include "services/fixed_text.h"
#include "services/number_casts.h"
#include "services/number_text.h"

namespace profile {
namespace {

// Separates the lines of a text block. Labels and values are matched by line position alone, so
// both blocks of a section need the same number of separators.
constexpr char kCr = '\r';

// What a material model's strength lines show.
enum class Strength { none, null_layer, clay, cpt_qc, cpt_qt, api_friction, effective_friction,
                      spt, rock, user_defined };

// One row ties a model number to its name and kind of strength lines. A new model that shows an
// existing kind of line needs only a new row.
struct ModelRow {
  std::int32_t number;
  std::string_view name;
  Strength strength;
};

// Every material model number with its name in the profile and its strength lines.
constexpr ModelRow kModelRows[] = {
    {100, "Null", Strength::null_layer},
    {101, "API Clay", Strength::clay},
    {102, "API COMM Clay", Strength::clay},
    {103, "USACE Clay", Strength::clay},
    {105, "NGI Clay", Strength::clay},
    {107, "Alpha Clay", Strength::clay},
    {202, "Alpha Clay", Strength::clay},
    {201, "FHWA Clay", Strength::clay},
    {104, "ICP Clay", Strength::cpt_qc},
    {106, "UWA Clay", Strength::cpt_qc},
    {124, "ICP Sand", Strength::cpt_qc},
    {125, "Furgo Sand", Strength::cpt_qc},
    {126, "UWA Sand", Strength::cpt_qc},
    {127, "NGI Sand", Strength::cpt_qc},
    {130, "LCPC CPT Method", Strength::cpt_qc},
    {229, "LCPC CPT Method", Strength::cpt_qc},
    {228, "UWA CPT Method", Strength::cpt_qt},
    {121, "API Sand", Strength::api_friction},
    {122, "API RP2GEO Sand", Strength::api_friction},
    {123, "USACE Sand", Strength::effective_friction},
    {221, "FHWA Sand", Strength::effective_friction},
    {222, "FHWA Gravelly Sand", Strength::effective_friction},
    {223, "FHWA Gravel", Strength::effective_friction},
    {224, "FHWA Sand Rational Beta", Strength::effective_friction},
    {225, "Beta Sand", Strength::effective_friction},
    {129, "SPT-N Method", Strength::spt},
    {227, "SPT-N Method", Strength::spt},
    {141, "General Rock", Strength::rock},
    {246, "General Rock", Strength::rock},
    {241, "Rowe and Armitage Rock", Strength::rock},
    {242, "Williams and Pells Rock", Strength::rock},
    {243, "Zhang and Einstein Rock", Strength::rock},
    {244, "Pells Rock", Strength::rock},
    {245, "Kulhawy and Phoon Rock", Strength::rock},
    {108, "User-defined Clay", Strength::user_defined},
    {203, "User-defined Clay", Strength::user_defined},
    {128, "User-defined Sand", Strength::user_defined},
    {226, "User-defined Sand", Strength::user_defined},
    {247, "User-defined Rock", Strength::user_defined},
};

// The first match wins, so a number must stand in the table once. The pointer refers to the
// constant table and stays valid; null means an unknown number.
const ModelRow* model_row(std::int32_t number) {
  for (const ModelRow& row : kModelRows)
    if (row.number == number) return &row;
  return nullptr;
}

// Unit system 2 selects feet and pounds, and any other value falls to metric. The leading blank is
// part of the unit, so callers add no separator.
std::string_view stress_unit(std::int32_t unit_system) {
  return unit_system == 2 ? " (lbf/ft^2)" : " (kPa)";
}
std::string_view gradient_unit(std::int32_t unit_system) {
  return unit_system == 2 ? " (lbf/ft^2/ft)" : " (kPa/m)";
}
std::string_view length_unit(std::int32_t unit_system) {
  return unit_system == 2 ? " (ft)" : " (m)";
}
std::string_view area_unit(std::int32_t unit_system) {
  return unit_system == 2 ? " (ft^2)" : " (m^2)";
}

// Takes the first text by value and extends it, so calls can be nested to stack several lines in
// order.
std::string join(std::string a, std::string_view b) {
  a.push_back(kCr);
  a.append(b);
  return a;
}

}  // namespace

// A text exactly as wide as the format's field: a number that does not fit shows as many
// asterisks as the field has places.
std::string field_text(std::string_view format) {
  // Reads the first run of digits as the width: "(F13.2)" gives 13, stopping at the point, and
  // "(ES15.3)" gives 15, as letters before the digits are passed over.
  std::size_t width = 0;
  for (const char c : format) {
    if (c >= '0' && c <= '9') {
      width = width * 10 + static_cast<std::size_t>(c - '0');
    } else if (width > 0) {
      break;
    }
  }
  // A format without digits still yields one place, so the buffer is not empty.
  return std::string(std::max<std::size_t>(width, 1), ' ');
}

std::string number_text(float value, std::string_view format) {
  std::string text = field_text(format);
  // The number is written into the existing characters of the buffer, which does not grow; its
  // size must therefore come from the same format that is passed here.
  services::IRealToString(value, services::TextRef(text.data(), text.size()), format);
  return std::string(stripped(text));
}

std::string number_text(double value, std::string_view format) {
  std::string text = field_text(format);
  services::IDoubleToString(value, services::TextRef(text.data(), text.size()), format);
  return std::string(stripped(text));
}

std::string number_text(std::int32_t value, std::string_view format) {
  std::string text = field_text(format);
  services::IntegerToString(value, services::TextRef(text.data(), text.size()), format);
  return std::string(stripped(text));
}

LayerTexts layer_texts(std::int32_t model_number, const std::array<double, 8>& params,
                       std::int32_t unit_system, bool cpt_selected, Form form) {
  const ModelRow* row = model_row(model_number);
  if (row == nullptr) return {};
  const bool bitmap = form == Form::bitmap;
  const std::string_view fixed = bitmap ? "(F13.3)" : "(F13.2)";
  const std::string_view sci = bitmap ? "(ES15.3)" : "(ES15.2)";
  // Parameters are shown in single precision.
  const auto p = [&](int n) { return services::saturated_float(params[static_cast<std::size_t>(n - 1)]); };
  const auto with_unit = [](std::string_view head, std::string number, std::string_view unit) {
    return std::string(head) + number + std::string(unit);
  };
  LayerTexts t;
  t.model_name = std::string(row->name);
  // Only the CPT kinds give way to an imported CPT. The early return keeps the model name, already
  // set, and leaves the second line empty.
  const bool cpt_method = row->strength == Strength::cpt_qc || row->strength == Strength::cpt_qt;
  if (cpt_method && cpt_selected) {
    t.line1 = "Imported CPT File is used";
    return t;
  }
  switch (row->strength) {
    case Strength::none: break;
    case Strength::null_layer: t.line1 = "No Strength"; break;
    case Strength::clay:
      // p counts from 1 as the parameters are named, so p(2) reads params[1]. A value of 50 in
      // metric units shows as "Su = 50.00 (kPa)", or with 50.000 in the bitmap.
      t.line1 = with_unit("Su = ", number_text(p(2), fixed), stress_unit(unit_system));
      t.line2 = with_unit("Su Increment = ", number_text(p(8), fixed), gradient_unit(unit_system));
      break;
    case Strength::cpt_qc:
      // The value itself uses the scientific format, so 12000 shows as 1.20E+04, while its rate of
      // change stays in fixed decimals.
      t.line1 = with_unit("CPT qc = ", number_text(p(2), sci), stress_unit(unit_system));
      t.line2 = with_unit("CPT qc - Rate of Change = ", number_text(p(8), fixed),
                          gradient_unit(unit_system));
      break;
    case Strength::cpt_qt:
      t.line1 = with_unit("CPT qt = ", number_text(p(2), sci), stress_unit(unit_system));
      t.line2 = with_unit("CPT qt - Rate of Change = ", number_text(p(8), fixed),
                          gradient_unit(unit_system));
      break;
    case Strength::api_friction:
      t.line1 = "API Friction Angle, Delta (Deg) = " + number_text(p(2), fixed);
      break;
    case Strength::effective_friction:
      t.line1 = "Effective Friction Angle (deg) = " + number_text(p(2), fixed);
      break;
    case Strength::spt:
      // The value becomes an integer for a field of three places, so 1000 shows as three
      // asterisks.
      t.line1 = "SPT-N value = " + number_text(services::saturated_int(p(2)), "(I3)");
      break;
    case Strength::rock:
      t.line1 = with_unit("UCS = ", number_text(p(2), sci), stress_unit(unit_system));
      t.line2 = with_unit("UCS Increment = ", number_text(p(8), fixed), gradient_unit(unit_system));
      break;
    case Strength::user_defined:
      // This kind reads parameters 3 and 4 instead of 2 and 8, and both are stresses, so neither
      // line takes the gradient unit.
      t.line1 = with_unit("Ultimate Shaft Resistance, fs = ", number_text(p(3), fixed),
                          stress_unit(unit_system));
      t.line2 = with_unit("Ultimate End Bearing Resistance, fb = ", number_text(p(4), fixed),
                          stress_unit(unit_system));
      break;
  }
  return t;
}

std::string layer_number_text(std::int32_t layer) {
  std::string text = field_text("(I3)");
  services::IntegerToString(layer, services::TextRef(text.data(), text.size()), "(I3)");
  // number_text is not used here because it would strip the leading blanks too; they keep the
  // number three places wide, so the text has the same length for layers 7 and 12.
  return "Layer No " + std::string(services::trimmed(text)) + " #";
}

SectionTexts section_texts(std::int32_t section_type, const std::array<double, 5>& dims,
                           std::int32_t pipe_end, std::int32_t unit_system, Form form) {
  // Dimensions go to the double overload without narrowing, with three decimals in every form. n
  // counts from 1, as in d1 to d5.
  const auto d = [&](int n, std::string_view unit) {
    return number_text(dims[static_cast<std::size_t>(n - 1)], "(F13.3)") + std::string(unit);
  };
  const std::string_view lu = length_unit(unit_system);
  SectionTexts t;
  switch (section_type) {
    case 1:
      t = {"Pile Diameter:", d(1, lu), "Circular Section"};
      break;
    case 2:
      t = {"Section Width:\rSection Height:", join(d(1, lu), d(2, lu)), "Rectangular Section"};
      break;
    case 3:
      t = {"Pile Diameter:", d(1, lu), "Octagonal Section"};
      break;
    case 4:
      // The nested joins run from the inside out, giving d1 to d4 in the order of the four labels.
      t = {"Section Width:\rSection Height:\rWeb Thickness:\rFlange Thickness:",
           join(join(join(d(1, lu), d(2, lu)), d(3, lu)), d(4, lu)), "H Section"};
      break;
    case 5:
      t = {"Outside Diameter:\rInside Diameter:", join(d(1, lu), d(2, lu)),
           pipe_end == 1 ? "Pipe Section (Closed-ended plugged)"
                         : "Pipe Section (Open-ended unplugged)"};
      break;
    case 6:
      // Here d2 is a length and d3 an area, so they take different units; d1 is shown only in the
      // bitmap.
      t = {"Perimeter:\rToe Area:", join(d(2, lu), d(3, area_unit(unit_system))),
           "User-defined Section"};
      // The clipboard picture also gives the equivalent diameter.
      if (form == Form::bitmap) {
        // Both blocks get their new line at the front, which keeps labels and values level.
        t.labels = "Diameter:\r" + t.labels;
        t.values = join(d(1, lu), t.values);
      }
      break;
    default:
      break;
  }
  return t;
}

std::string_view design_code_text(std::int32_t standard) {
  constexpr std::string_view kCodes[] = {
      "Working Load Design Method", "AASHTO", "Eurocode 7 (DA1)", "Eurocode 7 (Others)",
      "AS 2159 - 2009", "Eurocode 7 Singapore Annex", "Eurocode 7 Malaysia Annex"};
  // The check must precede the lookup, as standard 1 is entry 0. The returned view points at a
  // string literal and so outlives the local array.
  if (standard < 1 || standard > 7) return {};
  return kCodes[standard - 1];
}

std::string_view pile_type_text(std::int32_t pile_type) {
  return pile_type == 1 ? "Driven Pile" : "Bored Pile";
}

float qc_interval(float qm, std::int32_t unit_system, Form form) {
  const bool bitmap = form == Form::bitmap;
  // This case ignores the maximum value altogether.
  if (bitmap && unit_system == 2) return 50.0f;
  // Upper bounds and intervals of the rows, first match winning; NaN matches none.
  constexpr float kBounds[] = {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 100,
                               150, 200, 250, 300, 350, 400, 450, 500};
  // A bound is five times its interval, so five steps reach at least the maximum: 12 falls under
  // bound 15 and gets interval 3. The two tables must keep the same length and order.
  constexpr float kIntervals[] = {0.2f, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20,
                                  30, 40, 50, 60, 70, 80, 90, 100};
  // The bitmap stops at bound 100: a maximum of 120 gets 30 on screen or printer but the closing
  // 50 in the bitmap. NaN ends at the closing value too.
  const int rows = bitmap ? 12 : 20;
  for (int i = 0; i < rows; ++i)
    if (qm <= kBounds[i]) return kIntervals[i];
  return bitmap ? 50.0f : 200.0f;
}

}  // namespace profile
