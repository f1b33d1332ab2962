/*
 * Shows published tables of typical rock and sand design values in dialogs, lets the user pick a
 * row or type a value, and copies the result into the material dialog. The constant tables
 * describe each dialog completely: its grid, headings, rows, value fields and copy steps, so the
 * functions at the end are mostly shared and driven by that data. Control runs from
 * typical_table_dialog, which gives the dialog number, through load_typical_table and
 * choose_typical_row to typical_table_touched and copy_typical_values. Loading must come first,
 * because it records the values against which later changes are judged. That record lives in one
 * static slot per table, and field access goes to whichever dialog is selected at the time.
 */
#include "input/typical_values.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "grid/api.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "resources/names/input_materials.h"
#include "resources/names/input_typical.h"

namespace input {
namespace {

// A Fortran-style edit descriptor: 13 characters wide with 3 decimals, so 0.145 keeps all its
// digits while 1900 appears as 1900.000.
constexpr std::string_view kValueFormat = "(F13.3)";

// Colours as red + 256 green + 65536 blue.
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kBlack = 0;
// Red 0, green 127, blue 192: the background of the chosen row, on which choose_typical_row writes
// in white.
constexpr int kChosenBackground = 0 + 256 * 127 + 65536 * 192;

// A value field below the table; a label field given gets the label from the loader, the
// others keep the template's.
struct ValueField {
  int field = 0;
  // Zero means no label field, and load_typical_table then skips the label text. The general rock
  // table relies on this for both of its fields.
  int label_field = 0;
  std::string_view label;
  double initial = 0.0;
};

// One value put into the material dialog: a value field times a factor, or (from 0) the factor
// itself. A stress is held in the project's stress unit.
struct CopyStep {
  int from = 0;
  int to = 0;
  double factor = 1.0;
  bool stress = false;
};

// A row of a table: its cell texts and the values it puts into the value fields, in the order
// of the table's value fields.
struct TableRow {
  // Column c of the grid takes cells[c - 1]. Six texts are enough for the seven-column API tables
  // because their tick column is the last one and has no text here.
  std::array<std::string_view, 6> cells{};
  // Four is also the size of the arrays that value_fields and copy_typical_values fill without a
  // bounds check, so a table with a fifth value field needs all of them enlarged.
  std::array<double, 4> values{};
};

// The spans own nothing: they point at the constexpr arrays of this namespace, which live as long
// as the program. The entries of kTables are initialised by position, so a member added or moved
// here shifts their meaning.
struct Table {
  int dialog = 0;
  int grid = 0;
  std::span<const std::string_view> headings;  // every column, the tick column's too
  std::span<const TableRow> rows;
  // Counted from 1, like the grid's columns.
  int tick_column = 0;
  std::string_view tick_text;
  // A column that shows the row's first value as a number rather than its text (0 none).
  int number_column = 0;
  // The order must match the values in each row, since put_values pairs them by index.
  std::span<const ValueField> fields;
  std::span<const CopyStep> copies;
  // The row count is the grid's own (its extension entry), not the table's.
  bool keeps_row_count = false;
};

// ---- Kulhawy and Phoon ----
constexpr std::array<std::string_view, 3> kKulhawyHeadings{"Kulhawy and Phoon (1993)", "Chi Factor", "Select value"};
// One text per row is enough here: column 2 is the table's number column and is written from the
// row's first value, and column 3 is the tick column.
constexpr std::array<TableRow, 3> kKulhawyRows{{
    {{"Lower bound"}, {1.0}},
    {{"Mean value"}, {2.0}},
    {{"Upper bound"}, {3.0}},
}};
// The initial 2.0 equals the "Mean value" row, but that row is not ticked on opening.
constexpr std::array<ValueField, 1> kKulhawyFields{{{res::input_typical::chi_factor, res::input_typical::chi_factor_label, "Chi Factor = ", 2.0}}};
// The target field is shared: other tables put an alpha factor, the RP2GEO shaft friction factor
// or the Pells shaft adhesion into it. What it holds therefore depends on the table last copied.
constexpr std::array<CopyStep, 1> kKulhawyCopy{{{res::input_typical::chi_factor, res::input_materials::constant_volume_interface_angle}}};

// ---- Rowe and Armitage ----
constexpr std::array<std::string_view, 3> kRoweHeadings{"Rowe and Armitage (1987)", "Alpha Factor", "Select value"};
constexpr std::array<TableRow, 2> kRoweRows{{
    {{"Shafts with roughness R1, R2 or R3"}, {0.45}},
    {{"Shafts with roughness R4"}, {0.6}},
}};
constexpr std::array<ValueField, 1> kRoweFields{{{res::input_typical::alpha_factor, res::input_typical::alpha_factor_label, "Alpha Factor = ", 0.45}}};
// The method's beta and Ncr come with its alpha.
constexpr std::array<CopyStep, 3> kRoweCopy{{{res::input_typical::alpha_factor, res::input_materials::constant_volume_interface_angle}, {0, res::input_materials::parameter_5, 0.5}, {0, res::input_materials::parameter_6, 2.5}}};

// ---- Williams and Pells, alpha ----
constexpr std::array<std::string_view, 3> kWilliamsAlphaHeadings{"Rock UCS (MPa)", "Alpha Factor", "Select value"};
// The text and the number of a row are stored separately, so a correction has to be made in both.
// Nothing is interpolated between rows: for a strength between 1.0 and 2.0 MPa the user picks a
// row or types a factor.
constexpr std::array<TableRow, 23> kWilliamsAlphaRows{{
    {{"0.1", "1.0"}, {1.0}},     {{"0.2", "1.0"}, {1.0}},    {{"0.3", "1.0"}, {1.0}},
    {{"0.4", "1.0"}, {1.0}},     {{"0.5", "0.9"}, {0.9}},    {{"0.6", "0.75"}, {0.75}},
    {{"0.7", "0.65"}, {0.65}},   {{"0.8", "0.60"}, {0.6}},   {{"0.9", "0.55"}, {0.55}},
    {{"1.0", "0.50"}, {0.5}},    {{"2.0", "0.30"}, {0.3}},   {{"3.0", "0.25"}, {0.25}},
    {{"4.0", "0.20"}, {0.2}},    {{"5.0", "0.19"}, {0.19}},  {{"6.0", "0.17"}, {0.17}},
    {{"7.0", "0.16"}, {0.16}},   {{"8.0", "0.15"}, {0.15}},  {{"9.0", "0.145"}, {0.145}},
    {{"10.0", "0.14"}, {0.14}},  {{"20.0", "0.11"}, {0.11}}, {{"30.0", "0.105"}, {0.105}},
    {{"40.0", "0.10"}, {0.1}},   {{">50.0", "0.09"}, {0.09}},
}};
// The initial 0.5 is the factor of the 1.0 MPa row.
constexpr std::array<ValueField, 1> kWilliamsAlphaFields{{{res::input_typical::williams_pells_alpha_factor, res::input_typical::williams_pells_alpha_factor_label, "Alpha Factor = ", 0.5}}};
constexpr std::array<CopyStep, 1> kWilliamsAlphaCopy{{{res::input_typical::williams_pells_alpha_factor, res::input_materials::constant_volume_interface_angle}}};

// ---- Williams and Pells, beta ----
constexpr std::array<std::string_view, 3> kWilliamsBetaHeadings{"Rock Mass Factor, j", "Beta Factor", "Select value"};
constexpr std::array<TableRow, 10> kWilliamsBetaRows{{
    {{"0.1", "0.565"}, {0.565}}, {{"0.2", "0.645"}, {0.645}}, {{"0.3", "0.715"}, {0.715}},
    {{"0.4", "0.770"}, {0.77}},  {{"0.5", "0.825"}, {0.825}}, {{"0.6", "0.865"}, {0.865}},
    {{"0.7", "0.905"}, {0.905}}, {{"0.8", "0.940"}, {0.94}},  {{"0.9", "0.975"}, {0.975}},
    {{"1.0", "1.00"}, {1.0}},
}};
// The initial 0.8 is not a value of the table: it lies between 0.770 at j = 0.4 and 0.825 at j =
// 0.5.
constexpr std::array<ValueField, 1> kWilliamsBetaFields{{{res::input_typical::beta_factor, res::input_typical::beta_factor_label, "Beta Factor = ", 0.8}}};
constexpr std::array<CopyStep, 1> kWilliamsBetaCopy{{{res::input_typical::beta_factor, res::input_materials::parameter_5}}};

// ---- alpha and beta after several authors ----
constexpr std::array<std::string_view, 4> kGeneralHeadings{"Method", "Alpha", "Beta", "Select"};
// The values are alpha, then beta, as in kGeneralFields. Where the text gives a range, the lower
// bound is used: "0.20 ~ 0.30" in the last row puts in 0.2.
constexpr std::array<TableRow, 11> kGeneralRows{{
    {{"Horvath and Kenny (1979)", "0.21", "0.50"}, {0.21, 0.5}},
    {{"Carter and Kulhawy (1988)", "0.20", "0.50"}, {0.2, 0.5}},
    {{"Williams et al. (1980)", "0.44", "0.36"}, {0.44, 0.36}},
    {{"Rowe and Armitage (1984)", "0.40", "0.57"}, {0.4, 0.57}},
    {{"Rosenberg and Journeaux (1976)", "0.34", "0.51"}, {0.34, 0.51}},
    {{"Reynolds and Kaderbek (1980)", "0.30", "1.00"}, {0.3, 1.0}},
    {{"Gupton and Logan (1984)", "0.20", "1.00"}, {0.2, 1.0}},
    {{"Reese and O'Neill (1987)", "0.15", "1.00"}, {0.15, 1.0}},
    {{"Toh et al. (1989)", "0.25", "1.00"}, {0.25, 1.0}},
    {{"Meigh and Wolshi (1979)", "0.22", "0.60"}, {0.22, 0.6}},
    {{"Horvath (1982)", "0.20 ~ 0.30", "0.50"}, {0.2, 0.5}},
}};
// No label is written for these two fields. The initial pair 0.2 and 0.5 is that of the Carter and
// Kulhawy row.
constexpr std::array<ValueField, 2> kGeneralFields{{{res::input_typical::alpha, 0, {}, 0.2}, {res::input_typical::beta, 0, {}, 0.5}}};
constexpr std::array<CopyStep, 2> kGeneralCopy{{{res::input_typical::alpha, res::input_materials::constant_volume_interface_angle}, {res::input_typical::beta, res::input_materials::parameter_5}}};

// ---- sand after API ----
constexpr std::array<std::string_view, 7> kApiHeadings{
    "Density", "Soil Description", "Soil-Pile Friction Angle (Degree)", "Limit fs (kPa)", "Nq", "Limiting fb (kPa)",
    "Select"};
// Value fields: fs limit, Nq, fb limit.
constexpr std::array<TableRow, 12> kApiRows{{
    {{"Very Loose", "Sand", "15", "47.8", "8", "1900"}, {47.8, 8, 1900}},
    {{"Loose", "Sand-Silt", "15", "47.8", "8", "1900"}, {47.8, 8, 1900}},
    {{"Medium", "Silt", "15", "47.8", "8", "1900"}, {47.8, 8, 1900}},
    {{"Loose", "Sand", "20", "67.0", "12", "2900"}, {67.0, 12, 2900}},
    {{"Medium", "Sand-Silt", "20", "67.0", "12", "2900"}, {67.0, 12, 2900}},
    {{"Dense", "Silt", "20", "67.0", "12", "2900"}, {67.0, 12, 2900}},
    {{"Medium", "Sand", "25", "81.3", "20", "4800"}, {81.3, 20, 4800}},
    {{"Dense", "Sand-Silt", "25", "81.3", "20", "4800"}, {81.3, 20, 4800}},
    {{"Dense", "Sand", "30", "95.7", "40", "9600"}, {95.7, 40, 9600}},
    {{"Very Dense", "Sand-Silt", "30", "95.7", "40", "9600"}, {95.7, 40, 9600}},
    {{"Dense", "Gravel", "35", "114.8", "50", "12000"}, {114.8, 50, 12000}},
    {{"Very Dense", "Sand", "35", "114.8", "50", "12000"}, {114.8, 50, 12000}},
}};
// The RP2GEO dialog repeats these three rows under the same numbers.
constexpr ValueField kFsField{res::input_typical::limiting_skin_friction_value, res::input_typical::limiting_skin_friction_value_label, "Limiting Skin Friction Value, fs (kPa)", 0.0};
constexpr ValueField kNqField{res::input_typical::bearing_capacity_factor_nq, res::input_typical::bearing_capacity_factor_nq_label, "Bearing Capacity Factor, Nq", 0.0};
constexpr ValueField kFbField{res::input_typical::limiting_unit_end_bearing, res::input_typical::limiting_unit_end_bearing_label, "Limiting Unit End Bearing Value, fb (kPa)", 0.0};
// Takes the field by value, so the shared constant stays as it is and each dialog gets its own
// initial number: fs starts at 47.8 in the API table and at 67.0 in the RP2GEO one.
constexpr ValueField with_initial(ValueField field, double initial) {
  field.initial = initial;
  return field;
}
// These initial values repeat the first row of kApiRows and have to be changed along with it if
// the opening values are to stay a row of the table.
constexpr std::array<ValueField, 3> kApiFields{
    {with_initial(kFsField, 47.8), with_initial(kNqField, 8.0), with_initial(kFbField, 1900.0)}};
// Steps find their source by field number, so their order need not follow kApiFields. The two
// pressures are marked as stresses and Nq, a pure number, is not. The friction angle of the third
// column is shown as text but has no value field and is not copied.
constexpr std::array<CopyStep, 3> kApiCopy{{{res::input_typical::bearing_capacity_factor_nq, res::input_materials::parameter_5}, {res::input_typical::limiting_skin_friction_value, res::input_materials::parameter_6, 1.0, true}, {res::input_typical::limiting_unit_end_bearing, res::input_materials::parameter_7, 1.0, true}}};

// ---- sand after API RP2GEO ----
constexpr std::array<std::string_view, 7> kRp2geoHeadings{
    "Density", "Soil Description", "Shaft Friction Factor", "Limit fs (kPa)", "Nq", "Limiting fb (kPa)", "Select"};
// Value fields: shaft friction factor, fs limit, Nq, fb limit.
constexpr std::array<TableRow, 6> kRp2geoRows{{
    {{"Medium", "Sand-Silt", "0.29", "67.0", "12", "3000"}, {0.29, 67.0, 12, 3000}},
    {{"Medium", "Sand", "0.37", "81.0", "20", "5000"}, {0.37, 81.0, 20, 5000}},
    {{"Dense", "Sand-Silt", "0.37", "81.0", "20", "5000"}, {0.37, 81.0, 20, 5000}},
    {{"Dense", "Sand", "0.46", "96.0", "40", "10000"}, {0.46, 96.0, 40, 10000}},
    {{"Very Dense", "Sand-Silt", "0.46", "96.0", "40", "10000"}, {0.46, 96.0, 40, 10000}},
    {{"Very Dense", "Sand", "0.56", "115.0", "50", "12000"}, {0.56, 115.0, 50, 12000}},
}};
// Uses all four value slots. The friction factor comes first, which moves fs, Nq and fb one place
// along compared with the API table, and the rows are laid out to match.
constexpr std::array<ValueField, 4> kRp2geoFields{{{res::input_typical::shaft_friction_factor, res::input_typical::shaft_friction_factor_label, "Shaft Friction Factor", 0.29},
                                                   with_initial(kFsField, 67.0),
                                                   with_initial(kNqField, 12.0),
                                                   with_initial(kFbField, 3000.0)}};
constexpr std::array<CopyStep, 4> kRp2geoCopy{
    {{res::input_typical::shaft_friction_factor, res::input_materials::constant_volume_interface_angle}, {res::input_typical::bearing_capacity_factor_nq, res::input_materials::parameter_5}, {res::input_typical::limiting_skin_friction_value, res::input_materials::parameter_6, 1.0, true}, {res::input_typical::limiting_unit_end_bearing, res::input_materials::parameter_7, 1.0, true}}};

// ---- Sydney sandstone and shale after Pells ----
constexpr std::array<std::string_view, 5> kPellsHeadings{
    "Rock Class", "Ultimate End Bearing (MPa)", "Ultimate Shaft Adhesion (kPa)", "Typical E (MPa)", "Select"};
// These headings serve the second Pells grid, which has no tick column and looks the same for both
// rock types.
constexpr std::array<std::string_view, 4> kPellsClassHeadings{"Rock Class", "UCS (MPa)", "Defect Spacing (mm)",
                                                               "Allowable Seams"};
// Value fields: end bearing (MPa), shaft adhesion (kPa), modulus (MPa); a range copies its
// lower bound.
constexpr std::array<TableRow, 5> kSandstoneRows{{
    {{"I", ">120", "3000", ">2000"}, {120, 3000, 2000}},
    {{"II", "60 to 120", "1500 to 3000", "900 to 2000"}, {60, 1500, 900}},
    {{"III", "20 to 40", "800 to 1500", "350 to 1200"}, {20, 800, 350}},
    {{"IV", "4 to 15", "250 to 800", "100 to 700"}, {4, 250, 100}},
    {{"V", ">3", "150", "50 to 100"}, {3, 150, 50}},
}};
// Must have as many rows as kSandstoneRows: kTables lists the sandstone rows, and row_count takes
// its number from them even while shale is shown.
constexpr std::array<TableRow, 5> kShaleRows{{
    {{"I", ">120", "1000", ">2000"}, {120, 1000, 2000}},
    {{"II", "30 to 120", "600 to 1000", "700 to 2000"}, {30, 600, 700}},
    {{"III", "6 to 30", "350 to 600", "200 to 1200"}, {6, 350, 200}},
    {{"IV", ">3", "150", "100 to 500"}, {3, 150, 100}},
    {{"V", ">3", "50 to 100", "50 to 300"}, {3, 50, 50}},
}};
// These rows are for display and carry no values, so their numbers stay 0 and must not be passed
// to put_values.
constexpr std::array<TableRow, 5> kSandstoneClasses{{
    {{"I", ">24", ">600", "<1.5%"}},
    {{"II", ">12", ">600", "<3%"}},
    {{"III", ">7", ">200", "<5%"}},
    {{"IV", ">2", ">60", "<10%"}},
    {{"V", ">1", "N.A.", "N.A."}},
}};
// Needs the same array type, and so the same length, as kSandstoneClasses, because
// fill_pells_grids picks one of the two through a single reference.
constexpr std::array<TableRow, 5> kShaleClasses{{
    {{"I", ">16", ">600", "<2%"}},
    {{"II", ">7", ">200", "<4%"}},
    {{"III", ">2", ">60", "<8%"}},
    {{"IV", ">1", ">20", "<25%"}},
    {{"V", ">1", "N.A.", "N.A."}},
}};
constexpr std::array<ValueField, 3> kPellsFields{{
    {res::input_typical::ultimate_end_bearing_uls, res::input_typical::ultimate_end_bearing_uls_label, "Ultimate End Bearing, ULS fb (MPa)", 120.0},
    {res::input_typical::ultimate_shaft_adhesion_uls, res::input_typical::ultimate_shaft_adhesion_uls_label, "Ultimate Shaft Adhesion, ULS fs (kPa)", 3000.0},
    {res::input_typical::youngs_modulus_e, res::input_typical::youngs_modulus_e_label, "Young's Modulus, E (MPa)", 2000.0},
}};
// MPa become kPa; the modulus is no stress the project's unit applies to.
constexpr std::array<CopyStep, 3> kPellsCopy{
    {{res::input_typical::youngs_modulus_e, res::input_materials::parameter_2, 1000.0}, {res::input_typical::ultimate_shaft_adhesion_uls, res::input_materials::constant_volume_interface_angle, 1.0, true}, {res::input_typical::ultimate_end_bearing_uls, res::input_materials::parameter_5, 1000.0, true}}};

// A table's position here is also the index of its TableUse slot, while lookups go by dialog
// number. A new table needs an entry in kTableDialogs as well, or typical_table_dialog returns 0
// for it.
constexpr std::array<Table, 8> kTables{{
    {res::input_typical::kulhawy_phoon_dialog, res::input_typical::kulhawy_phoon_grid, kKulhawyHeadings, kKulhawyRows, 3, "Select value", 2, kKulhawyFields, kKulhawyCopy},
    {res::input_typical::rowe_armitage_dialog, res::input_typical::rowe_armitage_grid, kRoweHeadings, kRoweRows, 3, "Select value", 2, kRoweFields, kRoweCopy},
    {res::input_typical::williams_pells_dialog, res::input_typical::williams_pells_grid, kWilliamsAlphaHeadings, kWilliamsAlphaRows, 3, "Select value", 0, kWilliamsAlphaFields,
     kWilliamsAlphaCopy},
    {res::input_typical::williams_pells_beta_dialog, res::input_typical::williams_pells_beta_grid, kWilliamsBetaHeadings, kWilliamsBetaRows, 3, "Select value", 0, kWilliamsBetaFields,
     kWilliamsBetaCopy},
    {res::input_typical::general_rock_dialog, res::input_typical::general_rock_grid, kGeneralHeadings, kGeneralRows, 4, "Select value", 0, kGeneralFields, kGeneralCopy},
    {res::input_typical::api_2002_dialog, res::input_typical::api_2002_grid, kApiHeadings, kApiRows, 7, "Select", 0, kApiFields, kApiCopy},
    {res::input_typical::api_rp2geo_dialog, res::input_typical::api_rp2geo_grid, kRp2geoHeadings, kRp2geoRows, 7, "Select", 0, kRp2geoFields, kRp2geoCopy},
    {res::input_typical::pells_1998_dialog, res::input_typical::pells_1998_design_grid, kPellsHeadings, kSandstoneRows, 5, "Select", 0, kPellsFields, kPellsCopy, true},
}};

struct TableDialog {
  model::TypicalTable table;
  int dialog;
};
constexpr std::array<TableDialog, 8> kTableDialogs{{
    {model::TypicalTable::kulhawy_phoon, res::input_typical::kulhawy_phoon_dialog},
    {model::TypicalTable::rowe_armitage, res::input_typical::rowe_armitage_dialog},
    {model::TypicalTable::williams_pells_alpha, res::input_typical::williams_pells_dialog},
    {model::TypicalTable::williams_pells_beta, res::input_typical::williams_pells_beta_dialog},
    {model::TypicalTable::general_rock, res::input_typical::general_rock_dialog},
    {model::TypicalTable::api_sand, res::input_typical::api_2002_dialog},
    {model::TypicalTable::api_rp2geo_sand, res::input_typical::api_rp2geo_dialog},
    {model::TypicalTable::pells_sydney, res::input_typical::pells_1998_dialog},
}};

// Returns a pointer into kTables itself, never to a copy, which use_of depends on. An unknown
// dialog number gives null, and the entry points that take a number then do nothing or report
// false.
const Table* table_of(int dialog) {
  for (const Table& table : kTables)
    if (table.dialog == dialog) return &table;
  return nullptr;
}

// What the user did with a table since it opened: ticked a row or switched the Pells rock type
// (`chose`), and the values the table itself last put into its value fields, against which a
// typed value is told.
struct TableUse {
  bool chose = false;
  // Slots beyond the table's fields stay 0 here and in the result of value_fields, so the whole
  // arrays can be compared even for a table with one field.
  std::array<double, 4> put{};
};
// The slot is found by pointer distance from the start of kTables, so the argument must be an
// element of that array. A copied Table would give a meaningless index.
TableUse& use_of(const Table& table) {
  static std::array<TableUse, kTables.size()> uses{};
  return uses[static_cast<std::size_t>(&table - kTables.data())];
}

// Reads from the selected dialog, so the caller must have selected the table's own dialog first.
// The three shared API field numbers exist in two dialogs, and there the selection alone tells
// them apart.
std::array<double, 4> value_fields(const Table& table) {
  std::array<double, 4> values{};
  for (std::size_t k = 0; k < table.fields.size(); ++k) dialogs::WDialogGetDouble(table.fields[k].field, values[k]);
  return values;
}

// The rock type the Pells dialog's radio group shows: 1 sandstone, 2 shale.
int shown_rock_type() {
  // Any answer other than 2 counts as sandstone, so callers need to handle just two cases.
  int index = 1;
  dialogs::WDialogGetRadioButton(res::input_typical::sydney_sandstone_radio, index);
  return index == 2 ? 2 : 1;
}

// The rows a table shows now: the Pells table's follow its rock type.
std::span<const TableRow> shown_rows(const Table& table) {
  if (table.dialog == res::input_typical::pells_1998_dialog && shown_rock_type() == 2) return kShaleRows;
  return table.rows;
}

// For the Pells table this is the sandstone count, used for shale too.
int row_count(const Table& table) { return static_cast<int>(table.rows.size()); }

// Example: in the RP2GEO table the loop covers columns 1 to 7, reads cells 0 to 5 and skips column
// 7, whose check box and text are written elsewhere.
void put_row_cells(int grid, const Table& table, int row, const TableRow& cells) {
  const int columns = static_cast<int>(table.headings.size());
  for (int column = 1; column <= columns; ++column) {
    if (column == table.tick_column) continue;
    // Kulhawy and Rowe use this branch for column 2. With a number column of 0 the test never
    // holds, since columns start at 1.
    if (column == table.number_column) {
      grid::WGridPutCellDouble(grid, column, row, cells.values[0], kValueFormat);
    } else {
      grid::WGridPutCellString(grid, column, row, cells.cells[static_cast<std::size_t>(column - 1)]);
    }
  }
}

// Expects the table's dialog to be selected. The fourth API row, loose sand, puts 67.0 into fs, 12
// into Nq and 2900 into fb.
void put_values(const Table& table, const TableRow& row) {
  for (std::size_t k = 0; k < table.fields.size(); ++k)
    dialogs::WDialogPutDouble(table.fields[k].field, row.values[k], kValueFormat);
}

// Every row black on white with its tick cleared.
void clear_ticks(const Table& table) {
  for (int row = 1; row <= row_count(table); ++row) {
    grid::WGridPutCellCheckBox(table.grid, table.tick_column, row, 0);
    grid::WGridColourRow(table.grid, row, kBlack, kWhite);
  }
}

// Both grids of the Pells dialog for the rock type shown.
void fill_pells_grids(const Table& table) {
  // The radio group is read from the selected dialog, so both callers select the Pells dialog
  // before coming here. For shale, the class II end bearing becomes "30 to 120" instead of "60 to
  // 120".
  const bool shale = shown_rock_type() == 2;
  const auto& classes = shale ? kShaleClasses : kSandstoneClasses;
  for (int column = 1; column <= static_cast<int>(kPellsClassHeadings.size()); ++column)
    grid::WGridLabelColumn(res::input_typical::pells_1998_class_grid, column, kPellsClassHeadings[static_cast<std::size_t>(column - 1)]);
  grid::WGridColourLines(res::input_typical::pells_1998_class_grid, kWhite);
  for (int row = 1; row <= static_cast<int>(classes.size()); ++row) {
    const TableRow& cells = classes[static_cast<std::size_t>(row - 1)];
    for (int column = 1; column <= static_cast<int>(kPellsClassHeadings.size()); ++column)
      grid::WGridPutCellString(res::input_typical::pells_1998_class_grid, column, row, cells.cells[static_cast<std::size_t>(column - 1)]);
  }
  const auto rows = shown_rows(table);
  for (int row = 1; row <= row_count(table); ++row)
    put_row_cells(table.grid, table, row, rows[static_cast<std::size_t>(row - 1)]);
}

}  // namespace

void LOADCLAYALPHATYPICALVALUEDRIVENPILE() {}

void load_typical_table(int dialog) {
  const Table* table = table_of(dialog);
  if (table == nullptr) return;
  // Looked up before WDialogLoad so that it tells of earlier openings and not of this one.
  const bool first_opening = dialogs::dialog_window_by_id(dialog) == platform::Handle::none;
  dialogs::WDialogLoad(dialog);
  // The radio, grid and field calls below work on the selected dialog.
  dialogs::WDialogSelect(dialog);
  // The Pells table opens on sandstone; later openings keep the rock type last shown.
  if (first_opening && dialog == res::input_typical::pells_1998_dialog) dialogs::WDialogPutRadioButton(res::input_typical::sydney_sandstone_radio);
  const int grid = table->grid;
  if (!table->keeps_row_count) grid::WGridRows(grid, row_count(*table));
  grid::WGridColourLines(grid, kWhite);
  for (int column = 1; column <= static_cast<int>(table->headings.size()); ++column)
    grid::WGridLabelColumn(grid, column, table->headings[static_cast<std::size_t>(column - 1)]);
  // The Pells dialog has two grids that both depend on the rock type; the others have one fixed
  // set of rows.
  if (dialog == res::input_typical::pells_1998_dialog) {
    fill_pells_grids(*table);
  } else {
    for (int row = 1; row <= row_count(*table); ++row)
      put_row_cells(grid, *table, row, table->rows[static_cast<std::size_t>(row - 1)]);
  }
  for (int row = 1; row <= row_count(*table); ++row)
    grid::WGridPutCellString(grid, table->tick_column, row, table->tick_text);
  clear_ticks(*table);
  // Reopening a table puts its initial values back, so numbers typed or chosen earlier are not
  // kept in these fields.
  for (const ValueField& field : table->fields) {
    if (field.label_field != 0) dialogs::WDialogPutString(field.label_field, field.label);
    dialogs::WDialogPutDouble(field.field, field.initial, kValueFormat);
  }
  // The Pells values are those of the class I rock the radio group shows, which the dialog
  // keeps from its last opening.
  if (dialog == res::input_typical::pells_1998_dialog) put_values(*table, shown_rows(*table)[0]);
  // Must follow the last write to the value fields, otherwise typical_table_touched would take the
  // table's own values for typed ones. The fields are read back instead of storing the constants,
  // so both sides of that later comparison come from the same kind of reading. It also forgets a
  // choice made in an earlier opening.
  use_of(*table) = TableUse{false, value_fields(*table)};
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
}

// Handles an event in a table's grid: the row becomes the single highlighted one and its values
// replace those in the value fields, typed ones included.
void choose_typical_row(int dialog, std::int32_t cell) {
  const Table* table = table_of(dialog);
  if (table == nullptr) return;
  dialogs::WDialogSelect(dialog);
  int column = 0;
  int chosen = 0;
  grid::GridCellFromEventValue(cell, column, chosen);
  // The row is decoded from the event, so it is checked before it serves as an index. With the
  // three Kulhawy rows, 0 and 4 are ignored and the fields keep their values.
  if (chosen < 1 || chosen > row_count(*table)) return;
  for (int row = 1; row <= row_count(*table); ++row) {
    // The check box of the chosen row is left as it stands; the loop clears the others, so that at
    // most one tick remains.
    if (row == chosen) continue;
    grid::WGridPutCellCheckBox(table->grid, table->tick_column, row, 0);
    grid::WGridColourRow(table->grid, row, kBlack, kWhite);
  }
  grid::WGridColourRow(table->grid, chosen, kWhite, kChosenBackground);
  put_values(*table, shown_rows(*table)[static_cast<std::size_t>(chosen - 1)]);
  use_of(*table).chose = true;
}

// Tells whether the user has done anything since load_typical_table recorded its baseline. For a
// table never loaded, the baseline is still all zeros.
bool typical_table_touched(int dialog) {
  const Table* table = table_of(dialog);
  if (table == nullptr) return false;
  dialogs::WDialogSelect(dialog);
  const TableUse& use = use_of(*table);
  // Choosing a row counts even if it changes no number, as with the first Rowe row, whose 0.45 is
  // already the initial value. A typed value is noticed by exact comparison, so typing the same
  // number again does not count.
  return use.chose || value_fields(*table) != use.put;
}

// Copies whatever the value fields hold, ticked or typed, and leaves the material dialog selected
// on return.
void copy_typical_values(int dialog, std::int32_t unit_flag) {
  const Table* table = table_of(dialog);
  if (table == nullptr) return;
  dialogs::WDialogSelect(dialog);
  std::array<double, 4> read{};
  // All fields are read before the selection moves to the material dialog, because after that the
  // same calls would address the wrong dialog.
  for (std::size_t k = 0; k < table->fields.size(); ++k) dialogs::WDialogGetDouble(table->fields[k].field, read[k]);
  const auto value_of = [&](int field) {
    for (std::size_t k = 0; k < table->fields.size(); ++k)
      if (table->fields[k].field == field) return read[k];
    // Reached when a copy step names a field that is not among the table's value fields; the step
    // then puts in 0.
    return 0.0;
  };
  dialogs::WDialogSelect(res::input_materials::soil_material_dialog);
  for (const CopyStep& step : table->copies) {
    // A step without a source puts in its factor alone, such as the 0.5 for beta after Rowe and
    // Armitage. Otherwise the factor scales the field: a Pells end bearing of 120 MPa becomes
    // 120000 kPa.
    double value = step.from == 0 ? step.factor : value_of(step.from) * step.factor;
    // Comes after the factor, so the value is already in kPa when it is converted. The last
    // argument is true for every unit_flag other than 1. Values not marked as stress, such as Nq
    // or the Pells modulus, skip this step.
    if (step.stress) value = model::si_value_in_units(value, model::UnitConstants::kpa_per_psf, unit_flag != 1);
    dialogs::WDialogPutDouble(step.to, value);
  }
}

void UPDATEPELLSCHECKBOXROCKTYPE() {
  const Table* table = table_of(res::input_typical::pells_1998_dialog);
  dialogs::WDialogSelect(res::input_typical::pells_1998_dialog);
  fill_pells_grids(*table);
  put_values(*table, shown_rows(*table)[0]);
  // Has to come before the tick on row 1, which it would otherwise clear again.
  clear_ticks(*table);
  grid::WGridPutCellCheckBox(table->grid, table->tick_column, 1, 1);
  // The recorded baseline is left alone, so this flag is what marks the table as touched, even if
  // the new values happen to equal the old ones.
  use_of(*table).chose = true;
}

// Gives the dialog number that the other functions here expect, or 0 for a table without an entry.
int typical_table_dialog(model::TypicalTable table) {
  for (const TableDialog& t : kTableDialogs)
    if (t.table == table) return t.dialog;
  return 0;
}

}  // namespace input
