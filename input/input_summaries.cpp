/*
 * Builds the text tables of the soil and pile input summaries and puts them into the dialogs'
 * grids. Constant tables tie each analysis model and section type to the rows it fills; the value
 * routines start from a column of "-" and overwrite the rows that apply. The two newer summaries
 * load their dialog and use one label column followed by one column per layer or section, while
 * the older pile summary fills its dialog when that window exists. Showing them also writes to the
 * project: layer colours, the pipe toe option and the current section's type, stiffness and
 * dimensions.
 */
#include "input/input_summaries.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/placement.h"
#include "grid/api.h"
#include "model/code_labels.h"
#include "model/material_models.h"
#include "model/section_properties.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace input {
namespace {

// Packs red into the low byte, then green, then blue: rgb(192, 192, 192) is 192 + 49152 + 12582912
// = 12632256. Nothing is clamped, so each part must lie in 0 to 255 or it spills into the next
// one.
constexpr int rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Marks a row that does not apply, so that a stored zero, shown as 0.000, stays distinct from no
// value.
constexpr std::string_view kNone = "-";
constexpr int kSoilColumnDialogField = 2;
constexpr int kPileColumnDialogField = 1;
constexpr int kSoilIcon = 2037;
constexpr int kPileIcon = 2038;

// Leading and trailing blanks removed, as every cell shows its text.
std::string trimmed_both(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Blank or empty text ends here: with no first character to start from, the substr below would
  // throw.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string real_text(double value, std::string_view format) {
  services::FixedText<100> text = services::FixedText<100>::blank();
  services::IDoubleToString(value, text, format);
  return trimmed_both(text.view());
}

// Unlike real_text, this keeps the leading blanks and the padding, because the label routines cut
// out the first two characters, which are the I2 field.
std::string integer_text(int value, std::string_view format) {
  services::FixedText<100> text = services::FixedText<100>::blank();
  services::IntegerToString(value, text, format);
  return std::string(text.view());
}

// A stem and a number written (I2): a blank before a single digit, none before two.
std::string numbered_label(std::string_view stem, int k) {
  // The stem "Layer No" gives "Layer No 3" for 3 and "Layer No12" for 12, since the blank comes
  // from the number's own field.
  return trimmed_both(std::string(stem) + integer_text(k, "(I2)").substr(0, 2));
}
// A stem and the number without blanks.
std::string section_label(int k) { return "Section " + trimmed_both(integer_text(k, "(I2)").substr(0, 2)); }

// ---- the soil summary ----

struct ParameterRow {
  // Counted from 1 as the grid counts its rows; the text arrays hold it one place lower.
  int row;
  // Counted from 1 as well: a material parameter in the soil table, a section dimension in the
  // pile layouts.
  int parameter;
};

// Ties a material's model number to the name shown in row 3 and to the rows its parameters fill. A
// row that is not listed keeps its "-".
struct ModelRows {
  std::int32_t model;
  std::string_view name;
  std::vector<ParameterRow> rows;
};

// The SPT-N row, which only the SPT methods fill: it is written as an integer.
constexpr int kSptRow = 23;

// Rows filled from the parameters (row:parameter).
const std::vector<ModelRows>& model_rows() {
  // Built on the first call and kept for the program's life, so pointers into it stay valid. A
  // parameter's meaning depends on the model: parameter 2 goes to row 5 for 101, row 6 for 121 and
  // row 9 for 104. A new model therefore needs its own list rather than a copy of its neighbour's.
  static const std::vector<ModelRows> rows{
      {100, "Null Material - Air", {}},
      {101, "API Soft Clay - Driven Pile", {{4, 1}, {5, 2}, {10, 8}}},
      {102, "API COMM Clay - Driven Pile", {{4, 1}, {5, 2}, {10, 8}}},
      {103, "USACE Soft Clay - Driven Pile", {{4, 1}, {5, 2}, {10, 8}}},
      {104, "ICP Soft Clay - Driven Pile", {{4, 1}, {9, 2}, {10, 8}, {14, 3}, {15, 4}, {16, 5}}},
      {105, "NGI Clay - Driven Pile", {{4, 1}, {5, 2}, {10, 8}, {18, 3}}},
      {106, "UWA Clay - Driven Pile", {{4, 1}, {9, 2}, {10, 8}, {14, 3}, {15, 4}, {16, 5}}},
      {107, "Alpha Clay - Driven Pile", {{4, 1}, {5, 2}, {10, 8}, {11, 3}, {13, 4}}},
      {108, "User-defined Clay - Driven Pile", {{4, 1}, {32, 3}, {33, 4}}},
      {121, "API Sand - Driven Pile", {{4, 1}, {6, 2}, {11, 3}, {13, 4}, {21, 5}, {22, 6}}},
      {122, "API RP2GEO Sand - Driven Pile", {{4, 1}, {6, 2}, {19, 4}, {20, 3}, {21, 5}, {22, 6}}},
      {123, "USACE Sand - Driven Pile", {{4, 1}, {6, 2}, {19, 4}, {20, 3}}},
      {124, "ICP Sand - Driven Pile", {{4, 1}, {9, 2}, {10, 8}, {17, 3}}},
      {125, "Furgo Sand - Driven Pile", {{4, 1}, {9, 2}, {10, 8}}},
      {126, "UWA Sand - Driven Pile", {{4, 1}, {9, 2}, {10, 8}, {17, 3}}},
      {127, "NGI Sand - Driven Pile", {{4, 1}, {9, 2}, {10, 8}}},
      {128, "User-defined Sand - Driven Pile", {{4, 1}, {32, 3}, {33, 4}}},
      {129, "SPT-N Soil - Driven Pile", {{4, 1}, {23, 2}, {24, 3}, {25, 4}, {26, 5}}},
      {130, "LCPC CPT Method - Driven Pile", {{4, 1}, {9, 2}, {10, 8}, {42, 3}, {43, 4}, {44, 5}}},
      {141, "Weathered Rock - General Rock", {{4, 1}, {7, 2}, {10, 8}, {32, 3}, {35, 4}, {36, 5}}},
      {201, "FHWA Clay - Bored Pile", {{4, 1}, {5, 2}, {10, 8}}},
      {202, "Alpha Clay - Bored Pile", {{4, 1}, {5, 2}, {10, 8}, {11, 3}, {13, 4}}},
      {203, "User-defined Clay - Bored Pile", {{4, 1}, {32, 3}, {33, 4}}},
      {221, "FHWA Sand - Bored Pile", {{4, 1}, {6, 2}}},
      {222, "FHWA Gravelly Sand - Bored Pile", {{4, 1}, {6, 2}}},
      {223, "FHWA Gravel - Bored Pile", {{4, 1}, {6, 2}}},
      {224, "FHWA Sand Rational Beta Method - Bored Pile", {{4, 1}, {6, 2}, {11, 3}, {12, 4}}},
      {225, "Beta Method - Bored Pile", {{4, 1}, {6, 2}, {20, 3}}},
      {226, "User-defined Sand - Bored Pile", {{4, 1}, {32, 3}, {33, 4}}},
      {227, "SPT-N Soil - Bored Pile", {{4, 1}, {23, 2}, {24, 3}, {25, 4}, {26, 5}}},
      {228, "UWA CPT Method - Bored Pile", {{4, 1}, {9, 2}, {10, 8}, {41, 3}}},
      {229, "LCPC CPT Method - Bored Pile", {{4, 1}, {9, 2}, {10, 8}, {42, 3}, {43, 4}, {44, 5}}},
      {241, "Weathered Rock - Rowe and Armitage", {{4, 1}, {7, 2}, {10, 8}, {29, 3}, {30, 4}, {31, 5}}},
      {242, "Weathered Rock - Williams and Pells", {{4, 1}, {7, 2}, {10, 8}, {29, 3}, {30, 4}, {31, 5}}},
      {243, "Weathered Rock - Zhang and Einstein", {{4, 1}, {7, 2}, {10, 8}, {29, 3}, {30, 4}, {31, 5}}},
      {244, "Weathered Rock - Pells", {{4, 1}, {7, 2}, {10, 8}, {32, 3}, {33, 4}}},
      {245, "Weathered Rock - Kulhawy and Phoon", {{4, 1}, {7, 2}, {10, 8}, {31, 5}, {34, 3}}},
      {246, "Weathered Rock - General Rock", {{4, 1}, {7, 2}, {10, 8}, {29, 3}, {30, 4}, {31, 5}}},
      {247, "User-defined Rock - Bored Pile", {{4, 1}, {32, 3}, {33, 4}}},
  };
  return rows;
}

const ModelRows* rows_of_model(std::int32_t model) {
  for (const ModelRows& m : model_rows())
    if (m.model == model) return &m;
  // A code outside the table gives null, which leaves the model's name and parameter rows at "-".
  // Model 100 is different: it is found, so its name shows, but its list is empty.
  return nullptr;
}

// The models whose cone rows (9, 10) give way to a selected CPT record.
bool cone_rows_follow_cpt(std::int32_t model) {
  // These are the models whose lists above include row 9. Models that use row 10 without row 9,
  // such as 101, are left out and keep that row when a CPT record is selected. A new model with
  // row 9 has to be considered here too.
  constexpr std::array<std::int32_t, 9> kModels{104, 106, 124, 125, 126, 127, 130, 228, 229};
  return std::find(kModels.begin(), kModels.end(), model) != kModels.end();
}

// A chosen curve's name; the name of the curve an automatic choice (0) gives the model; "-" for
// a code outside the list, or an automatic choice that names none.
std::string curve_text(std::int32_t choice, std::int32_t automatic, std::string_view (*title)(int)) {
  const std::string_view name = title(choice == 0 ? automatic : choice);
  return std::string(name.empty() ? kNone : name);
}

// One row's label in both unit systems; a label without a unit is written once and leaves the
// second text empty.
struct LabelRow {
  std::string_view si;
  std::string_view english;  // empty: the same
};

// The order is the contract: entry r, counted from 1, labels row r of the grid, and model_rows and
// the fixed rows 37 to 40 use the same numbers. The 23rd entry, for example, is the SPT-N value
// that kSptRow names. Inserting or moving an entry means renumbering those places as well.
constexpr std::array<LabelRow, kSoilSummaryRows> kSoilLabels{{
    {"Layer Name", {}},
    {"Layer Thickness (m)", "Layer Thickness (ft)"},
    {"Analysis Model Name", {}},
    {"Total Unit Weight (kN/m^3)", "Total Unit Weight (lbf/ft^3)"},
    {"Undrained Shear Strength (kPa)", "Undrained Shear Strength (lbf/ft^2)"},
    {"Effective Friction Angle (deg)", {}},
    {"Unconfined Compressive Strength (kPa)", "Unconfined Compressive Strength (lbf/ft^2)"},
    {"SPT-N (Blow Counts)", {}},
    {"Cone Tip Resistance (kPa)", "Cone Tip Resistance (lbf/ft^2)"},
    {"Strength Increment with Depth (kPa/m)", "Strength Increment with Depth (lbf/ft^2/ft)"},
    {"Alpha or K0", {}},
    {"Beta or K/K0", {}},
    {"Bearing Resistance Factor, Nq", {}},
    {"Yield Stress Ratio, YSR", {}},
    {"Sensitivity Factor, St", {}},
    {"Effective Friction Angle at Failure, Phi-f (deg)", {}},
    {"Interface Friction Angle at Failure, Phi-v (deg)", {}},
    {"Plasticity Index, Ip (%)", {}},
    {"Bearing Capacity Factor, Nq", {}},
    {"Shaft Resistance Factor, Beta", {}},
    {"API Limiting Skin Friction, fs (kPa)", "API Limiting Skin Friction, fs (lbf/ft^2)"},
    {"API Limiting End Bearing, fb (kPa)", "API Limiting End Bearing, fb (lbf/ft^2)"},
    {"SPT-N value", {}},
    {"SPT-N constant, Aplha", {}},
    {"SPT-N constant, Beta", {}},
    {"SPT-N constant, Kb", {}},
    {"Elastic rock modulus (kPa)", "Elastic rock modulus (lbf/ft^2)"},
    {"Poisson's Ratio, Mum", {}},
    {"Factor for Shaft Resistance, Alpha", {}},
    {"Factor for Shaft Resistance, Beta", {}},
    {"Bearing Capacity Factor, Ncr", {}},
    {"Ultimate Shaft Resistance, fs (kPa)", "Ultimate Shaft Resistance, fs (lbf/ft^2)"},
    {"Ultimate End Bearing Resistance, fb (kPa)", "Ultimate End Bearing Resistance, fb (lbf/ft^2)"},
    {"Factor for Shaft Resistance, Chi", {}},
    {"Spacing of discontinuities, s", {}},
    {"Aperture of discontinuities, g", {}},
    {"Maximum ultimate shaft resistance, fs-max (kPa)", "Maximum ultimate shaft resistance, fs-max (lbf/ft^2)"},
    {"Maximum end bearing resistance, fb-max (kPa)", "Maximum end bearing resistance, fb-max (lbf/ft^2)"},
    {"T-Z Curve Option", {}},
    {"Q-Z Curve Option", {}},
    {"CPT soil behaviour type index, Ic", {}},
    {"LCPC Friction Coefficient, Alpha", {}},
    {"LCPC End Bearing Coefficient, Kc", {}},
    {"LCPC Limiting Skin Friction, fs (kPa)", "LCPC Limiting Skin Friction, fs (lbf/ft^2)"},
}};

// Rows 1 to 10 are filled by put_section_rows and rows 11 to 14 by GETPILEPROPERTYVALTXT, both by
// position, so the order here must match them and the section layouts.
constexpr std::array<LabelRow, kPileSummaryRows> kPileLabels{{
    {"Pile Type", {}},
    {"Section Type", {}},
    {"Pile Diameter (m)", "Pile Diameter (ft)"},
    {"Section Width (m)", "Section Width (ft)"},
    {"Section Height (m)", "Section Height (ft)"},
    {"Web Thickness (m)", "Web Thickness (ft)"},
    {"Flange Thickness (m)", "Flange Thickness (ft)"},
    {"External Diameter (m)", "External Diameter (ft)"},
    {"Internal Diameter (m)", "Internal Diameter (ft)"},
    {"Pile Length (m)", "Pile Length (ft)"},
    {"Gross Section Area (m^2)", "Gross Section Area (ft^2)"},
    {"Section Perimeter (m)", "Section Perimeter (ft)"},
    {"Pile Material Stiffness (kPa)", "Pile Material Stiffness (kip/ft^2)"},
    {"Pipe Pile Toe Option", {}},
}};

// The older summary's English labels measure the section in inches.
constexpr std::array<LabelRow, kOlderPileSummaryRows> kOlderPileLabels{{
    {"Pile Type", {}},
    {"Section Type", {}},
    {"Pile Diameter (m)", "Pile Diameter (in)"},
    {"Section Width (m)", "Section Width (in)"},
    {"Section Height (m)", "Section Height (in)"},
    {"Web Thickness (m)", "Web Thickness (in)"},
    {"Flange Thickness (m)", "Flange Thickness (in)"},
    {"External Diameter (m)", "External Diameter (in)"},
    {"Internal Diameter (m)", "Internal Diameter (in)"},
    {"Pile Length (m)", "Pile Length (ft)"},
    {"Gross Section Area (m^2)", "Gross Section Area (in^2)"},
    {"Section Perimeter (m)", "Section Perimeter (in)"},
    {"Pile Material Stiffness (kPa)", "Pile Material Stiffness (lbs/in^2)"},
}};

template <std::size_t N>
std::array<std::string, N> labels_of(const std::array<LabelRow, N>& table, std::int32_t unit_flag) {
  std::array<std::string, N> out;
  for (std::size_t r = 0; r < N; ++r) {
    const LabelRow& row = table[r];
    // Flag 1 takes the SI text and any other value the English one, falling back to SI when that
    // is empty. With flag 2 the second soil row reads "Layer Thickness (ft)" while the first stays
    // "Layer Name".
    out[r] = std::string(unit_flag == 1 || row.english.empty() ? row.si : row.english);
  }
  return out;
}

// The grid's rows, its columns (one label column, then `count`) with their labels and widths,
// the "No" of the row-label column and the labels in column 1.
template <std::size_t N>
void set_up_grid(int grid, int count, int definition, int label_width, int width, std::string_view first_label,
                 std::string (*column_label)(int), int line_colour, const std::array<std::string, N>& labels) {
  // The grid gets its size first, so that the labels and cells written further down go to rows and
  // columns that exist.
  grid::WGridRows(grid, static_cast<int>(N));
  grid::WGridColourLines(grid, line_colour);
  // One more than `count`, for the label column: three layers make four columns, with layer k in
  // column k + 1. A count of zero leaves the labels alone.
  const std::vector<int> definitions(static_cast<std::size_t>(count + 1), definition);
  std::vector<int> widths(static_cast<std::size_t>(count + 1), width);
  // The vector counts from 0, so this is the width of grid column 1, the label column.
  widths[0] = label_width;
  grid::WGridColumns(grid, count + 1, definitions, std::span<const int>(widths));
  grid::WGridLabelColumn(grid, 1, first_label);
  for (int k = 1; k <= count; ++k) grid::WGridLabelColumn(grid, k + 1, column_label(k));
  grid::WGridLabelColumn(grid, 0, "No");
  for (std::size_t r = 0; r < N; ++r) grid::WGridPutCellString(grid, 1, static_cast<int>(r) + 1, labels[r]);
}

// Writes each row of the column, the "-" rows included, so text left from an earlier display is
// replaced.
template <std::size_t N>
void put_column(int grid, int column, const std::array<std::string, N>& values) {
  for (std::size_t r = 0; r < N; ++r) grid::WGridPutCellString(grid, column, static_cast<int>(r) + 1, values[r]);
}

// ---- the pile summaries ----

constexpr std::array<int, model::kMaxSections> kSectionPalette{
    rgb(224, 244, 246), rgb(236, 232, 156), rgb(97, 245, 139), rgb(30, 228, 246),  rgb(242, 187, 100),
    rgb(170, 170, 255), rgb(244, 112, 72),  rgb(203, 203, 152), rgb(141, 90, 237), rgb(252, 90, 241)};

constexpr std::string_view kDimensionFormat = "(F8.3)";

// Row 2's text, the dimension rows (row:value j, j = 1..4 the section's dimensions) and the
// dimensions the section-property routine takes (a user-defined section gives its perimeter and
// area as dimensions 2 and 3).
struct SectionLayout {
  // Shown in row 2, whether or not the section has dimension rows.
  std::string_view name;
  std::vector<ParameterRow> rows;  // row, dimension
};

// Gives the layout of a section type, or null for a type outside 1 to 6. Callers use the null both
// to leave the section rows at "-" and to skip the property calculation.
const SectionLayout* layout_of(std::int32_t type) {
  static const std::array<SectionLayout, 6> layouts{{
      {"Circular Section", {{3, 1}}},
      {"Rectangular Section", {{4, 1}, {5, 2}}},
      {"Octangonal Section", {{4, 1}}},
      {"H Section", {{4, 1}, {5, 2}, {6, 3}, {7, 4}}},
      {"Pipe Section", {{8, 1}, {9, 2}}},
      {"User Defined Section", {}},
  }};
  if (type < 1 || type > 6) return nullptr;
  // The types count from 1 and the array from 0, so the entries must stay in the order of the type
  // codes. Type 5 gives the pipe, whose two diameters go to rows 8 and 9; type 6 has a name but no
  // dimension rows.
  return &layouts[static_cast<std::size_t>(type - 1)];
}

// Sets the dimensions a section type does not use to zero, so that numbers left in the table from
// another type do not reach the property routine. A circular section stored as 0.6, 0.3, 0, 0 is
// passed on as 0.6, 0, 0, 0.
std::array<double, 4> property_dimensions(std::int32_t type, const std::array<double, 4>& d) {
  switch (type) {
    case model::kSectionCircular:
    case model::kSectionOctagonal: return {d[0], 0.0, 0.0, 0.0};
    case model::kSectionRectangular:
    case model::kSectionPipe: return {d[0], d[1], 0.0, 0.0};
    // The perimeter and area keep places 2 and 3 instead of moving to the front, and dimension 1
    // is not passed.
    case model::kSectionUserDefined: return {0.0, d[1], d[2], 0.0};
    default: return d;
  }
}

// Code 1 is the driven pile; any other value reads as bored.
std::string_view pile_type_text(std::int32_t pile_type) {
  return pile_type == 1 ? "Driven Pile" : "Bored Pile / Drilled Shaft";
}

// Rows 1 to 10 of both variants: pile type, section type, dimensions, pile length.
template <std::size_t N>
void put_section_rows(std::array<std::string, N>& out, const model::ProjectModel& project, std::int32_t type,
                      const std::array<double, 4>& dims) {
  // Rows 1 and 10 are set for any section, while rows 2 to 9 depend on the layout. The caller must
  // have filled `out` with "-" beforehand, because rows without a value are not touched.
  out[0] = pile_type_text(project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  if (const SectionLayout* layout = layout_of(type)) {
    out[1] = layout->name;
    for (const ParameterRow& r : layout->rows)
      out[static_cast<std::size_t>(r.row - 1)] =
          real_text(dims[static_cast<std::size_t>(r.parameter - 1)], kDimensionFormat);
  }
  // The length belongs to the project, not to the section, so it is the same in each column.
  out[9] = real_text(project.ANALYSISOPTIONS.MAXPILELENGTH, kDimensionFormat);
}

}  // namespace

SoilSummaryTexts GETPROPERTYITEMTXT(std::int32_t unit_flag) { return labels_of(kSoilLabels, unit_flag); }

// Fills the column for one layer: the name and thickness, the rows of the material's model, then
// the limits and curves. The thickness and rows 37 to 40 come from the layer's own tables, so they
// appear even when the layer has no usable material.
SoilSummaryTexts GETPROPERTYVALTXT(const model::ProjectModel& project, int layer) {
  SoilSummaryTexts out;
  out.fill(std::string(kNone));
  // Out-of-range layers return the column of "-" before any of the layer tables is indexed.
  if (layer < 1 || layer > model::kMaxLayers) return out;
  // Lets the code below use the grid's row numbers, the same ones as in model_rows, instead of
  // array positions.
  const auto row = [&out](int r) -> std::string& { return out[static_cast<std::size_t>(r - 1)]; };
  // Driven and bored piles have separate material sets, so a layer's material number means
  // something only together with the selected pile type.
  const model::MaterialSet& set = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  const int material = model::layer_material(project, layer);
  // Material 0 means that the layer has none in this set, so neither its model number nor its name
  // is read.
  const ModelRows* rows = material == 0 ? nullptr : rows_of_model(set.MODELNUMBER[material]);
  // At most 100 characters are taken. A name made of blanks gives an empty cell, not "-".
  if (material != 0) row(1) = trimmed_both(set.MATERIALNAME[material].view().substr(0, 100));
  row(2) = real_text(project.SOILLAYERTABLE.LAYERTHICKNESS[layer], "(F5.1)");
  if (rows != nullptr) {
    row(3) = rows->name;
    const bool cpt_selected = project.CPTSTORE.SELECTEDCPT >= 1;
    for (const ParameterRow& r : rows->rows) {
      // Skipping leaves "-" in the cone rows. Model 125 with a CPT record selected then shows just
      // its unit weight from the parameters.
      if ((r.row == 9 || r.row == 10) && cpt_selected && cone_rows_follow_cpt(rows->model)) continue;
      const double value = set.MATERIALPARAMS[material][r.parameter];
      // The cast drops the fraction rather than rounding, so a stored 15.7 shows as 15.
      if (r.row == kSptRow) row(r.row) = trimmed_both(integer_text(static_cast<int>(value), "(I10)"));
      else row(r.row) = real_text(value, "(F13.3)");
    }
  }
  row(37) = real_text(project.TZQZMODELTABLE.FSMAX[layer], "(F13.3)");
  row(38) = real_text(project.TZQZMODELTABLE.FBMAX[layer], "(F13.3)");
  // The curves by the names the tree, the Advanced Input dialog and the reports give them.
  const std::int32_t tz_automatic = rows ? model::automatic_tz_name(rows->model) : model::kNoCurve;
  // Without a known model, an automatic choice has no curve to name and shows "-", while a curve
  // chosen by the user still shows its name.
  const std::int32_t qz_automatic = rows ? model::automatic_qz_name(rows->model) : model::kNoCurve;
  row(39) = curve_text(project.TZQZMODELTABLE.TZMODEL[layer], tz_automatic, model::tz_curve_title);
  row(40) = curve_text(project.TZQZMODELTABLE.QZMODEL[layer], qz_automatic, model::qz_curve_title);
  return out;
}

void SHOWSOILLAYERINPUTSUMMARY(model::ProjectModel& project) {
  // The clamp keeps a stored count within the layer tables; a negative one gives a grid with the
  // label column alone.
  const int count = std::clamp(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
  dialogs::WDialogLoad(kSoilSummaryDialog);
  // The grid calls name a field but no dialog, so this dialog must be the selected one before
  // set_up_grid runs.
  dialogs::WDialogSelect(kSoilSummaryDialog);
  dialogs::WDialogTitle(std::nullopt, kSoilIcon);
  set_up_grid(kSummaryGrid, count, kSoilColumnDialogField, 175, 120, "Layer Parameters",
              [](int k) { return numbered_label("Layer No", k); },
              rgb(192, 192, 192), GETPROPERTYITEMTXT(project.ANALYSISOPTIONS.UNITFLAG));
  const model::MaterialSet& set = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  for (int k = 1; k <= count; ++k) {
    // A material outside the set has no colour: its column keeps the grid's.
    if (const int material = model::layer_material(project, k); material != 0) {
      const std::int32_t colour = set.MATERIALCOLOUR[material];
      // The colour shown is also recorded in the project, which is why the project is not const
      // here. A layer without a material leaves its earlier record as it was.
      project.SOILLAYERPROPS.OLDCOLOUR[k] = colour;
      grid::WGridColourColumn(kSummaryGrid, k + 1, -1, colour);
    }
    put_column(kSummaryGrid, k + 1, GETPROPERTYVALTXT(project, k));
  }
}

PileSummaryTexts GETPILEPROPERTYITEMTXT(std::int32_t unit_flag) { return labels_of(kPileLabels, unit_flag); }

// Builds one section's column, computing the area and perimeter afresh from the dimensions. The
// project is not const because reading a pipe section also stores its toe option.
PileSummaryTexts GETPILEPROPERTYVALTXT(model::ProjectModel& project, int section) {
  PileSummaryTexts out;
  out.fill(std::string(kNone));
  if (section < 1 || section > model::kMaxSections) return out;
  model::PileSectionTable& table = project.PILESECTIONTABLE;
  const std::int32_t type = table.SECTIONTYPE[section];
  const auto& values = table.SECTIONPROPS[section];
  // Value 1 of a section is its stiffness, so dimension j sits at value j + 1.
  const std::array<double, 4> dims{values[2], values[3], values[4], values[5]};
  put_section_rows(out, project, type, dims);
  // A type outside the list leaves the properties as they were: the rows stay "-".
  if (layout_of(type) != nullptr) {
    const std::array<double, 4> d = property_dimensions(type, dims);
    // The property routine returns four results through these variables; the net area and the last
    // one are taken only because the call needs them.
    double perimeter = 0.0;
    double gross = 0.0;
    double net = 0.0;
    double second = 0.0;
    model::PILESECTIONPROPERTIES(type, d[0], d[1], d[2], d[3], perimeter, gross, net, second);
    // The area goes to row 11 and the perimeter to row 12, the reverse of the order in which the
    // routine returns them.
    out[10] = real_text(gross, kDimensionFormat);
    out[11] = real_text(perimeter, kDimensionFormat);
  }
  // Stiffness is shown with an exponent, so 210000000 reads "2.100E+08". It is set for an unknown
  // section type too.
  out[12] = real_text(values[1], "(ES15.3)");
  if (type == model::kSectionPipe) {
    // The project has a single field for this, so each pipe section read replaces the value; after
    // a full summary it holds the option of the last pipe section.
    project.PILEINFO.PLUGGED = table.PIPEEND[section];
    // Any code other than the closed one reads as open-ended. Sections that are not pipes keep "-"
    // in row 14.
    out[13] = table.PIPEEND[section] == model::kPipeClosed ? "Closed-ended piles" : "Open-ended piles";
  }
  return out;
}

void SHOWPILEINPUTSUMMARY(model::ProjectModel& project) {
  // The limit also protects kSectionPalette, which has one colour for each possible section.
  const int count = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  dialogs::WDialogLoad(kPileSummaryDialog);
  dialogs::WDialogSelect(kPileSummaryDialog);
  dialogs::WDialogTitle(std::nullopt, kPileIcon);
  set_up_grid(kSummaryGrid, count, kPileColumnDialogField, 120, 100, "Pile Parameters", section_label,
              rgb(192, 192, 192), GETPILEPROPERTYITEMTXT(project.ANALYSISOPTIONS.UNITFLAG));
  dialogs::WDialogSelect(kPileSummaryDialog);
  for (int k = 1; k <= count; ++k) {
    // The colour follows the section's position, not a stored colour as with the soil layers, so
    // deleting a section shifts the colours of those after it.
    grid::WGridColourColumn(kSummaryGrid, k + 1, -1, kSectionPalette[static_cast<std::size_t>(k - 1)]);
    put_column(kSummaryGrid, k + 1, GETPILEPROPERTYVALTXT(project, k));
  }
}

OlderPileSummaryTexts older_pile_summary_labels(std::int32_t unit_flag) {
  return labels_of(kOlderPileLabels, unit_flag);
}

// Reads the current section from PILEINFO, not from the section table, so the caller must copy a
// section there before asking for its column.
OlderPileSummaryTexts older_pile_summary_values(const model::ProjectModel& project) {
  OlderPileSummaryTexts out;
  out.fill(std::string(kNone));
  const model::PileInfo& pile = project.PILEINFO;
  const std::int32_t type = pile.CURRENTSECTIONTYPE;
  const std::array<double, 4> dims{pile.CURRENTDIMS[1], pile.CURRENTDIMS[2], pile.CURRENTDIMS[3],
                                   pile.CURRENTDIMS[4]};
  put_section_rows(out, project, type, dims);
  // The stored area and perimeter, not computed again; a user-defined section's own inputs.
  const bool user = type == model::kSectionUserDefined;
  // Dimension 3 is the user-defined area and dimension 2 the perimeter, the same places that
  // property_dimensions keeps.
  out[10] = real_text(user ? dims[2] : pile.AREA, kDimensionFormat);
  out[11] = real_text(user ? dims[1] : pile.PERIMETER, kDimensionFormat);
  // One decimal and no exponent here: 210000000 reads "210000000.0".
  out[12] = real_text(pile.CURRENTMODULUS, "(F13.1)");
  return out;
}

void LOADPILEINPUTSUMMARY(model::ProjectModel& project) {
  // This routine does not load the dialog; without its window it returns before touching the grid
  // or the project.
  if (dialogs::dialog_window_by_id(kOlderPileSummaryDialog) == platform::Handle::none) return;
  dialogs::WDialogSelect(kOlderPileSummaryDialog);
  const int count = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  const int grid = kOlderPileSummaryGrid;
  // The parameter names go into the grid's own row labels here, not into a first column, so
  // section k sits in column k rather than k + 1.
  grid::WGridRows(grid, kOlderPileSummaryRows);
  grid::WGridColourLines(grid, rgb(211, 211, 211));
  // With no sections the columns are left as they are, and both loops over the sections do
  // nothing; the row labels are still written.
  if (count >= 1) {
    const std::vector<int> definitions(static_cast<std::size_t>(count), 1);
    const std::vector<int> widths(static_cast<std::size_t>(count), 90);
    grid::WGridColumns(grid, count, definitions, std::span<const int>(widths));
  }
  for (int k = 1; k <= count; ++k) grid::WGridLabelColumn(grid, k, numbered_label("Pile No", k));
  grid::WGridLabelColumn(grid, 0, "Pile Parameters");
  const OlderPileSummaryTexts labels = older_pile_summary_labels(project.ANALYSISOPTIONS.UNITFLAG);
  for (int r = 1; r <= kOlderPileSummaryRows; ++r)
    grid::WGridLabelRow(grid, r, labels[static_cast<std::size_t>(r - 1)]);
  model::PileInfo& pile = project.PILEINFO;
  const model::PileSectionTable& table = project.PILESECTIONTABLE;
  for (int k = 1; k <= count; ++k) {
    // Colours 1 and 2 of the palette change places here.
    const int palette = k == 1 ? 2 : k == 2 ? 1 : k;
    // Section 1 thus takes (236, 232, 156) and section 2 takes (224, 244, 246); from section 3 on
    // the colours match the newer summary.
    grid::WGridColourColumn(grid, k, -1, kSectionPalette[static_cast<std::size_t>(palette - 1)]);
    // The current-section fields carry the data to older_pile_summary_values, so they must be set
    // before the column is built. They are not restored afterwards: the last section's type,
    // stiffness and dimensions stay in the project.
    pile.CURRENTSECTIONTYPE = table.SECTIONTYPE[k];
    pile.CURRENTMODULUS = table.SECTIONPROPS[k][1];
    // The shift by one skips the stiffness in value 1, so dimensions 1 to 4 come from values 2 to
    // 5.
    for (int j = 1; j <= 4; ++j) pile.CURRENTDIMS[j] = table.SECTIONPROPS[k][j + 1];
    put_column(grid, k, older_pile_summary_values(project));
  }
}

}  // namespace input
