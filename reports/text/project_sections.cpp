// The project's input echoed first: title block, analysis options with the design code's
// factors and loads, and the soil layer table.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/limits.h"
#include "reports_text/report_sections.h"
#include "results_values/capacity_values.h"

namespace reports_text {

namespace {

// Only this much of the description reaches the file, taken before its blanks are removed.
constexpr std::size_t kDescriptionUsed = 496;
// The layer table's last column and its heading share this width; after 10 + 3 × 20 characters for
// the other columns, a row ends at 115.
constexpr std::size_t kLayerNameWidth = 45;

// One printed line: a label and the field of DesignFactors whose value follows it. A pointer to
// member lets the tables below be constants that serve whichever project is being written.
struct FactorLine {
  std::string_view label;
  double model::DesignFactors::*value;
  bool force = false;  // "(kN)" in the label reads "(kip)" in English units
};

using DF = model::DesignFactors;

// Entries print in the order they stand here. A load's label needs both the exact text "(kN)" and
// the force flag, otherwise the line keeps kN in an English report.
constexpr FactorLine kWorkingLoad[] = {
    {"- Partial Safety Factor for Shaft Resistance Fs: ", &DF::SHAFTFACTOR1},
    {"- Partial Safety Factor for End Bearing Resistance Fb: ", &DF::BASEFACTOR1},
    {"- Partial Safety Factor for Total Resistance Ft: ", &DF::TOTALFACTOR1},
    {"- Partial Safety Factor for Tensile Resistance Fst: ", &DF::TENSIONFACTOR1},
    {"- Working Load - Compression (kN): ", &DF::COMPRESSIONLOAD1, true},
    {"- Working Load - Tension (kN): ", &DF::TENSIONLOAD1, true},
};

// TOTALFACTOR1 has no line under this code, and the tension factor is printed as the uplift one.
constexpr FactorLine kAashto[] = {
    {"- Resistance Factor for Shaft Resistance Phi-s: ", &DF::SHAFTFACTOR1},
    {"- Resistance Factor for End Bearing Resistance Phi-b: ", &DF::BASEFACTOR1},
    {"- Resistance Factor for Uplift Phi-ug: ", &DF::TENSIONFACTOR1},
    {"- Factored Load - Compression (kN): ", &DF::COMPRESSIONLOAD1, true},
    {"- Factored Load - Tension (kN): ", &DF::TENSIONLOAD1, true},
};

// The one table that also reads the second set of factors and loads, the fields ending in 2. Both
// sets of factors come first, then both pairs of loads.
constexpr FactorLine kUkDa1[] = {
    {"- DA-1 C-1 Partial Factor for Shaft Resistance: ", &DF::SHAFTFACTOR1},
    {"- DA-1 C-1 Partial Factor for End Bearing Resistance: ", &DF::BASEFACTOR1},
    {"- DA-1 C-1 Partial Factor for Total Resistance: ", &DF::TOTALFACTOR1},
    {"- DA-1 C-1 Partial Factor for Tensile Resistance: ", &DF::TENSIONFACTOR1},
    {"- DA-1 C-2 Partial Factor for Shaft Resistance: ", &DF::SHAFTFACTOR2},
    {"- DA-1 C-2 Partial Factor for End Bearing Resistance: ", &DF::BASEFACTOR2},
    {"- DA-1 C-2 Partial Factor for Total Resistance: ", &DF::TOTALFACTOR2},
    {"- DA-1 C-2 Partial Factor for Tensile Resistance: ", &DF::TENSIONFACTOR2},
    {"- DA-1 C-1 Factored Load - Compression (kN): ", &DF::COMPRESSIONLOAD1, true},
    {"- DA-1 C-1 Factored Load - Tension (kN): ", &DF::TENSIONLOAD1, true},
    {"- DA-1 C-2 Factored Load - Compression (kN): ", &DF::COMPRESSIONLOAD2, true},
    {"- DA-1 C-2 Factored Load - Tension (kN): ", &DF::TENSIONLOAD2, true},
    {"- Model Factor: ", &DF::MODELFACTOR},
};

// Shared by codes 4, 6 and 7, so a change to a label or to the order here shows in the reports of
// all three.
constexpr FactorLine kEurocodeSingleSet[] = {
    {"- Partial Factor for Shaft Resistance: ", &DF::SHAFTFACTOR1},
    {"- Partial Factor for End Bearing Resistance: ", &DF::BASEFACTOR1},
    {"- Partial Factor for Total Resistance: ", &DF::TOTALFACTOR1},
    {"- Partial Factor for Tensile Resistance: ", &DF::TENSIONFACTOR1},
    {"- Factored Load - Compression (kN): ", &DF::COMPRESSIONLOAD1, true},
    {"- Factored Load - Tension (kN): ", &DF::TENSIONLOAD1, true},
    {"- Model Factor: ", &DF::MODELFACTOR},
};

// The shaft and tension fields hold the geotechnical reduction factors of this standard.
constexpr FactorLine kAs2159[] = {
    {"- Geotechnical Reduction Factor for Compression Phi-gc: ", &DF::SHAFTFACTOR1},
    {"- Geotechnical Reduction Factor for Tension Phi-gt: ", &DF::TENSIONFACTOR1},
    {"- Factored Load - Compression (kN): ", &DF::COMPRESSIONLOAD1, true},
    {"- Factored Load - Tension (kN): ", &DF::TENSIONLOAD1, true},
};

// The spans point into the constant tables above, so they stay valid after the return. An empty
// span makes the loop in write_options print nothing.
std::span<const FactorLine> factor_lines(std::int32_t standard) {
  switch (standard) {
    case 1: return kWorkingLoad;
    case 2: return kAashto;
    case 3: return kUkDa1;
    case 4:
    case 6:
    case 7: return kEurocodeSingleSet;
    case 5: return kAs2159;
    default: return {};  // a code outside the list: no factor lines
  }
}

std::string_view design_code_name(std::int32_t standard) {
  // Codes count from 1 and the array from 0: code 1 reads entry 0. A code outside the array gives
  // an empty name, and the design code line then ends after its label.
  if (standard < 1 || standard > static_cast<std::int32_t>(std::size(model::kDesignStandardTexts))) return {};
  return model::kDesignStandardTexts[standard - 1];
}

// The label with its "(kN)" read as "(kip)" outside SI.
std::string force_label(std::string_view label, bool si) {
  // A copy is needed because the label is a view of constant text and "(kip)" is one character
  // longer than "(kN)": "Tension (kN): " becomes "Tension (kip): ".
  std::string text(label);
  if (si) return text;
  const std::size_t at = text.find("(kN)");
  if (at != std::string::npos) text.replace(at, 4, "(kip)");
  return text;
}

void write_title(ReportLines& out, const model::ProjectTitle& title) {
  out.section_open("Project Title Information");
  // The clear is needed for each line, since the buffer keeps the previous text and write
  // position. A blank field adds nothing, so its label is still written alone.
  const auto line = [&out](std::string_view label, std::string_view field) {
    out.clear();
    out.text(label).trimmed(field);
    out.write_indented();
  };
  line("Job Number: ", title.JOBNUMBER.view());
  line("Designed by: ", title.ENGINEER.view());
  line("Date: ", title.PROJECTDATE.view());
  line("Client: ", title.CLIENT.view());
  line("Project Name: ", title.TITLE.view());
  // The first characters are taken before the blanks around them go, so nothing beyond them
  // is ever written, even after leading blanks.
  std::string_view used = title.DESCRIPTION.view().substr(0, kDescriptionUsed);
  // An all-blank description is caught before substr, which throws when given npos. With 10
  // leading blanks, at most 486 characters of the text remain.
  const std::size_t first = used.find_first_not_of(' ');
  used = first == std::string_view::npos ? std::string_view{} : services::trimmed(used.substr(first));
  // Written outside the line buffer, as the label and text can reach 13 + 496 = 509 characters.
  // write_description cuts or pads them to its own fixed length.
  out.write_description(std::string("Description: ") + std::string(used));
  out.section_close();
}

// The unit system changes only the labels here; the values are printed as the project holds them,
// with no conversion.
void write_options(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels) {
  const model::AnalysisOptions& options = project.ANALYSISOPTIONS;
  const model::DesignFactors& factors = project.DESIGNFACTORS;
  const bool si = labels.si;
  out.section_open("Analysis Options");

  out.indented(options.SELECTEDPILETYPE == model::kDrivenPile ? "Pile Type: Driven Pile"
                                                               : "Pile Type: Bored Pile");
  // Number fields lose their blanks, so 12.5 under (F15.3) prints as "12.500" directly after the
  // label. A value too wide for its format shows as ten asterisks.
  const auto number_line = [&out](std::string_view label, double value, std::string_view format) {
    out.clear();
    out.text(label).number(value, format);
    out.write_indented();
  };
  // Three characters hold -99 to 999; a count of 1000 prints as asterisks.
  const auto integer_line = [&out](std::string_view label, std::int32_t value) {
    out.clear();
    out.text(label).integer(value, "(I3)");
    out.write_indented();
  };
  number_line(si ? "Minimum Pile Length, Lmin (m): " : "Minimum Pile Length, Lmin (ft): ",
              options.MINPILELENGTH, "(F15.3)");
  number_line(si ? "Maximum Pile Length, Lmax (m): " : "Maximum Pile Length, Lmax (ft): ",
              options.MAXPILELENGTH, "(F15.3)");
  integer_line("Pile length increment number: ", options.NUMPILELENGTHS);
  number_line(si ? "Axial Loading for Settlement Calculation (kN): "
                 : "Axial Loading for Settlement Calculation (kip): ",
              project.PILEHEADLOAD.SETTLEMENTLOAD, "(F15.3)");
  integer_line("Load increment number: ", project.PILEHEADLOAD.LOADINCREMENTS);
  number_line(si ? "Pile head depth below the ground surface (m): "
                 : "Pile head depth below the ground surface (ft): ",
              options.PILEHEADDEPTH, "(F15.3)");
  number_line("Reduction factor for internal shaft resistance of steel pipe pile: ",
              options.SHAFTREDUCTIONFACTOR, "(F15.3)");
  out.clear();
  // The code the report's tables are drawn by: a file's standard below 1 is working load design.
  const std::int32_t standard = results_values::drawn_standard(factors);
  // The name and the factor lines below use the same drawn code, so the two agree with each other.
  out.text("Pile Capacity Design Code: ").text(design_code_name(standard));
  out.write_indented();
  for (const FactorLine& line : factor_lines(standard)) {
    out.clear();
    if (line.force)
      out.text(force_label(line.label, si));
    else
      out.text(line.label);
    // Reads, from this project's factors, the field that the table entry points to.
    out.number(factors.*line.value, "(F15.3)");
    out.write_indented();
  }
  // Roughness can be far below the three decimals used above: 0.00001 would print as 0.000 under
  // (F15.3), but gives 1.00000E-05 here.
  number_line(si ? "ICP Sand Method - Pile surface roughness (m): "
                 : "ICP Sand Method - Pile surface roughness (ft): ",
              options.ICPROUGHNESS, "(ES15.5)");
  // Every value other than 1 is reported as drained.
  out.indented(options.ENDBEARINGLOADING == 1
                   ? "Loading Condition for ICP Clay Method: Undrained loading for end bearing resistance"
                   : "Loading Condition for ICP Clay Method: Drained loading for end bearing resistance");
  out.section_close();
}

void write_layer_table(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels) {
  const model::SoilLayerTable& layers = project.SOILLAYERTABLE;
  const bool si = labels.si;
  out.section_open("Soil Layer Thickness Input");
  out.clear();
  // Each column cuts its text to the width and moves on by that width, so the headings start at 0,
  // 10, 30, 50 and 70. The rows below must use the same widths to stay under them.
  out.column("No", 10)
      .column(si ? "Thickness (m)" : "Thickness (ft)", 20)
      .column(si ? "Top (m)" : "Top (ft)", 20)
      .column(si ? "Bottom (m)" : "Bottom (ft)", 20)
      .column("Layer Name", kLayerNameWidth);
  out.write_indented();

  // A layer's material number is looked up in the set that belongs to the selected pile type.
  const model::MaterialSet& set = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
  // Keeps the loop inside the layer arrays whatever count the project holds: -1 lists no layers
  // and leaves the headings alone, and a count above kMaxLayers stops at kMaxLayers.
  const int count = std::clamp<std::int32_t>(layers.NUMLAYERS, 0, model::kMaxLayers);
  for (int layer = 1; layer <= count; ++layer) {
    // Top and bottom are levels that fall with depth, not depths: a top of 2.0 and a bottom of
    // -1.5 give a thickness of 3.500.
    const double top = layers.LAYERTOP[layer];
    const double bottom = layers.LAYERBOTTOM[layer];
    // The stored thickness is not saved and the profile drawing writes it: the levels are the
    // layer's definition.
    const double thickness = top - bottom;
    // A material number of 0 or less is never used as an index; the layer keeps its row with a
    // blank name.
    const int material = model::layer_material(project, layer);
    const std::string_view name =
        material > 0 ? set.MATERIALNAME[material].view().substr(0, kLayerNameWidth) : std::string_view{};
    out.clear();
    // integer_text returns a temporary string, which is enough because column copies the
    // characters into the line before the statement ends.
    out.column(integer_text(layer, "(I10)"), 10)
        .number_column(thickness, "(F15.3)", 20)
        .number_column(top, "(F15.3)", 20)
        .number_column(bottom, "(F15.3)", 20)
        .column(name, kLayerNameWidth);
    out.write_indented();
  }
  out.section_close();
}

}  // namespace

// The call order is the order in the report. The labels must come from the same project's unit
// flag, or the printed units would not match the values.
void write_project_sections(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels) {
  write_title(out, project.PROJECTTITLE);
  write_options(out, project, labels);
  write_layer_table(out, project, labels);
}

}  // namespace reports_text
