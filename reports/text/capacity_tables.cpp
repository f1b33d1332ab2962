/*
 * Writes the axial capacity results into the text report, one block per pile section.
 * write_capacity_results checks that results are current, prints the title and goes through the
 * sections. An open-ended pipe gets a plugged and an unplugged table, other sections a single one,
 * and the notes explaining the symbols follow. The design standard, read from the project, selects
 * header, quantities and notes together, so a change to one of them must be matched in the others.
 * Each line is built in the shared ReportLines buffer, which is cleared before a line is composed
 * and then written out.
 */
#include "reports_text/report_sections.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "results_values/capacity_values.h"

namespace reports_text {

namespace {

using results_values::StandardGroup;

// Width of a column in characters. It must equal the width in kNumber, or the numbers drift away
// from their headers. Eleven columns make a line of 143 characters, twelve make 156.
constexpr std::size_t kField = 13;
constexpr std::string_view kNumber = "(F13.2)";
constexpr std::int32_t kAs2159 = 5;

// Header fields by standard; the values under them come from the design-value module, whose
// quantity tables have the same columns (entry 2, the unit base resistance, is not printed).
constexpr std::array<std::string_view, 11> kWorkingLoadSingle = {
    "Depth", "ULS fs", "ULS Qs", "ULS Qb", "Qult", "Qa1", "Qa2", "Qa", "Qt-ult", "Qt-a", "SigmaV'"};
constexpr std::array<std::string_view, 11> kWorkingLoadPipe = {
    "Depth", "fs", "Qs", "Qb", "Qult", "Qa1", "Qa2", "Qa", "Qt-ult", "Qt-a", "SigmaV'"};
constexpr std::array<std::string_view, 11> kAashto = {
    "Depth", "qs", "Rsn", "Rbn", "Rn", "Rsr", "Rbr", "Rr", "Rtn", "Rtr", "SigmaV'"};
// One field longer than the other headers because of the second design tension resistance. The
// table takes its column count from this length.
constexpr std::array<std::string_view, 12> kEurocodeUk = {
    "Depth", "qsk", "Rsk", "Rbk", "Rk", "Rd1", "Rd2", "Rd", "Rtk", "Rtd1", "Rtd2", "SigmaV'"};
// Field 8 is Rsd + Rbd, the design resistance Rd.
constexpr std::array<std::string_view, 11> kEurocode = {
    "Depth", "qsk", "Rsk", "Rbk", "Rk", "Rsd", "Rbd", "Rd", "Rtk", "Rtd", "SigmaV'"};
constexpr std::array<std::string_view, 11> kAs2159Header = {
    "Depth", "fs", "Qs", "Qb", "Rd,ug", "Qs,g", "Qb,g", "Rd,g", "Rt,ug", "Rt,g", "SigmaV'"};

constexpr std::array<std::string_view, 8> kWorkingLoadNotes = {
    "- Ultimate Total Shaft Resistance - Qs",
    "- Ultimate Bearing Resistance - Qb",
    "- Ultimate Total Resistance - Qult",
    "- Allowable Pile Capacity - Qa1=(Qs+Qb)/Fst",
    "- Allowable Pile Capacity - Qa2=Qs/Fs+Qb/Fb",
    "- Allowable Pile Capacity - Qa=min(Qa1,Qa2)",
    "- Ultimate Uplift Resistance - Qt-ult",
    "- Allowable Uplift Capacity - Qt-a"};
constexpr std::array<std::string_view, 8> kAashtoNotes = {
    "- Nominal Total Side Resistance - Rsn",
    "- Nominal Base Resistance - Rbn",
    "- Nominal Axial Resistance - Rn",
    "- Factored Total Side Resistance - Rsr",
    "- Factored Base Resistance - Rbr",
    "- Factored Axial Resistance - Rr",
    "- Nominal Uplift Resistance - Rup",
    "- Factored Uplift Resistance - Rr"};
constexpr std::array<std::string_view, 9> kEurocodeUkNotes = {
    "- Total Characteristic Shaft Resistance - Rsk",
    "- Total Characteristic Base Resistance - Rbk",
    "- Total Characteristic Resistance - Rk",
    "- Total Design Resistance for DA1-C1 - Rd",
    "- Total Design Resistance for DA1-C2 - Rd",
    "- Total Design Resistance for DA1 - Rd",
    "- Total Characteristic Tension Resistance - Rtk",
    "- Design Tension Resistance for DA1-C1 - Rtd",
    "- Design Tension Resistance for DA1-C2 - Rtd"};
constexpr std::array<std::string_view, 8> kEurocodeNotes = {
    "- Total Characteristic Shaft Resistance - Rsk",
    "- Total Characteristic Base Resistance - Rbk",
    "- Total Characteristic Resistance - Rk",
    "- Total Design Shaft Resistance for DA1 - Rsd",
    "- Design Base Resistance for DA1 - Rbd",
    "- Total Design Resistance for DA1 - Rd",
    "- Total Characteristic Tension Resistance for DA1 - Rtk",
    "- Design Tension Resistance for DA1 - Rtd"};
constexpr std::array<std::string_view, 8> kAs2159Notes = {
    "- Ultimate Total Shaft Resistance - Qs",
    "- Ultimate Bearing Resistance - Qb",
    "- The Design Ultimate Geotechnical Strength - Rd,ug",
    "- Factored Total Shaft Resistance - Qs,g",
    "- Factored End Bearing Resistance - Qb,g",
    "- The Design Geotechnical Strength - Rd,g",
    "- The Design Ultimate Geotechnical Strength in Uplift - Rt,ug",
    "- The Design Geotechnical Strength in Uplift - Rt,g"};

// Says which resistances a table shows. The single table is for sections that are not open-ended
// pipes, and it is computed with the same setting as the plugged one.
enum class Table : std::uint8_t { single, plugged, unplugged };

std::span<const std::string_view> header_fields(std::int32_t standard, Table table) {
  switch (standard) {
    case 1:
      // The two arrays must stay equally long: each span carries the length in its type, and the
      // conditional needs both sides to have one type.
      return table == Table::single ? std::span(kWorkingLoadSingle) : std::span(kWorkingLoadPipe);
    case 2: return kAashto;
    case 3: return kEurocodeUk;
    case kAs2159: return kAs2159Header;
    // Standards 4, 6 and 7 end here. An unknown one would as well, but the caller skips the tables
    // when the standard has no group.
    default: return kEurocode;
  }
}

// Chooses the notes by the same standard numbers as header_fields, so that the symbols explained
// are those of the table above.
void write_notes(ReportLines& out, std::int32_t standard) {
  std::span<const std::string_view> notes;
  switch (standard) {
    case 1: notes = kWorkingLoadNotes; break;
    case 2: notes = kAashtoNotes; break;
    case 3: notes = kEurocodeUkNotes; break;
    case kAs2159: notes = kAs2159Notes; break;
    default: notes = kEurocodeNotes; break;
  }
  out.indented("Notes:");
  for (std::string_view note : notes) {
    // The Malaysian annex's notes go without their leading "- ".
    out.indented(standard == 7 ? note.substr(2) : note);
  }
}

// The quantity-table entry shown in column c (1-based, column 1 the depth).
int entry_of_column(int column) { return column == 2 ? 1 : column; }

// Writes the header line, the unit line, for pipes a line of plug labels, and then one line per
// node. The group must belong to the project's drawn standard, because the header comes from the
// standard and the values from the group.
void write_table(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels,
                 std::int32_t section, StandardGroup group, Table table) {
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const std::span<const std::string_view> header = header_fields(standard, table);
  const int columns = static_cast<int>(header.size());

  out.clear();
  for (std::string_view field : header) out.column(field, kField);
  out.write_long();

  const std::string_view length_unit = labels.si ? "(m)" : "(ft)";
  const std::string_view stress_unit = labels.si ? "(kPa)" : "(psf)";
  const std::string_view force_unit = labels.si ? "(kN)" : "(kip)";
  out.clear();
  out.column(length_unit, kField).column(stress_unit, kField);
  // Columns 3 up to the last but one are forces, and the last is the vertical stress, written
  // after the loop. With 11 columns that gives 8 force units, with 12 it gives 9.
  for (int c = 3; c < columns; ++c) out.column(force_unit, kField);
  out.column(stress_unit, kField);
  out.write_long();

  if (table != Table::single) {
    // Two blank fields, eight labels, one blank field, whatever the standard's column count.
    const bool unplugged = table == Table::unplugged;
    const bool eurocode = group == StandardGroup::eurocode;
    out.clear();
    // Skips 26 characters, the width of the depth and unit shaft resistance columns, which do not
    // depend on plugging.
    out.at(2 * kField);
    for (int c = 3; c <= 10; ++c) {
      std::string_view label = unplugged ? "(Unplugged)" : "(Plugged)";
      if (unplugged && eurocode && c == 7) label = "(Unp1lugged)";
      out.column(label, kField);
    }
    out.write_long();
  }

  const std::span<const results_values::Quantity> quantities =
      results_values::quantity_table(group);
  // Twelve slots are enough for the longest header. Slot 0 is left unused because the depth is not
  // a prepared quantity.
  std::array<results_values::PreparedQuantity, 12> prepared{};
  for (int c = 2; c <= columns; ++c) {
    prepared[static_cast<std::size_t>(c - 1)] = results_values::prepare(
        quantities[static_cast<std::size_t>(entry_of_column(c) - 1)], project.DESIGNFACTORS);
  }
  // The flag asks for the plugged terms, so the single table receives them too.
  const results_values::SectionTerms terms = results_values::section_terms(
      project, section, table != Table::unplugged, results_values::Precision::real64);

  const int n = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths);
  const double length = project.ANALYSISOPTIONS.ANALYSISMAXLENGTH;
  // Both ends are included, so n pile lengths give n + 1 lines, and n = 0 still gives one.
  for (int k = 0; k <= n; ++k) {
    // Node k of the table is node k + 1 of the store.
    const results_values::NodeTerms values = results_values::terms_at(terms, k + 1);
    out.clear();
    out.number_column(results_values::node_depth(k, length, n), kNumber, kField);
    for (int c = 2; c <= columns; ++c) {
      const double value = results_values::value_at(prepared[static_cast<std::size_t>(c - 1)],
                                                    values, results_values::Precision::real64);
      out.number_column(value, kNumber, kField);
    }
    out.write_long();
  }
}

}  // namespace

// Adds nothing at all to the report, not even the title, unless RESULTSFLAG is 1. With current
// results but no sections, only the title block appears.
void write_capacity_results(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels) {
  // Tables left from an earlier run under input changed since belong to no current input.
  if (project.RESULTSFLAG != 1) return;

  out.rule('*');
  out.indented("Axial Pile Capacity Analysis Results");
  out.rule('*');
  out.empty_indented();

  // Standard and group belong to the project, not to a section, so they are looked up once and
  // hold for the whole loop.
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  const auto group = results_values::standard_group(standard);
  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  for (std::int32_t i = 1; i <= sections; ++i) {
    // The blank line separates a section from the one before it, so the first section, which
    // follows the title's own blank line, does without.
    if (i >= 2) out.empty_indented();
    out.clear();
    out.text("Pile Section No: ").integer(i, "(I4)");
    out.write_indented();
    out.empty_indented();
    // A standard the program does not know has no columns and no notes.
    if (!group) continue;

    if (results_values::open_ended_pipe(project.PILESECTIONTABLE, i)) {
      write_table(out, project, labels, i, *group, Table::plugged);
      out.empty_indented();
      write_table(out, project, labels, i, *group, Table::unplugged);
      out.empty_indented();
    } else {
      write_table(out, project, labels, i, *group, Table::single);
      // An AS 2159 single table is followed by two blank lines, this one and the one after the
      // branch. A pipe's second table gets the same spacing under any standard.
      if (standard == kAs2159) out.empty_indented();
    }
    out.empty_indented();
    write_notes(out, standard);
  }
}

}  // namespace reports_text
