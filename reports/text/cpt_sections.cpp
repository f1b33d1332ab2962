#include <algorithm>
#include <array>
#include <memory>

#include "capacity/cpt_interpretation.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"
#include "reports_text/report_sections.h"

namespace reports_text {

namespace {

// The heading block of these sections: its empty line is indented, unlike the other sections'.
void heading(ReportLines& out, std::string_view title) {
  out.rule('*');
  out.indented(title);
  out.rule('*');
  out.empty_indented();
}

void numbered(ReportLines& out, std::string_view label, int number) {
  out.clear();
  out.text(label).integer(number, "(I4)");
  out.write_indented();
}

void columns(ReportLines& out, const std::array<std::string_view, 5>& texts) {
  out.clear();
  for (std::string_view t : texts) out.column(t, 13);
  out.write_indented();
}

void cpt_records(ReportLines& out, const model::ProjectModel& project, int records, bool si) {
  const model::CptStore& cpt = project.CPTSTORE;
  heading(out, "CPT Data Records");
  // Left unzeroed: the file reads only what each record's preparation writes, and zeroing the
  // 6 MB would cost more than the preparation.
  const std::unique_ptr<capacity::CptWork> work(new capacity::CptWork);
  for (int i = 1; i <= records; ++i) {
    // Departure: the rule prints the qt stored in the record, which only the run, an import and
    // a changed option write: another CPT than the analysed one would show what an earlier
    // state left there, or 0 when never interpreted. Each record's qt is computed here as the
    // CPT plots' interpretation computes it (the same preparation, then the same qt of each
    // point; the rest of the interpretation, which the file does not print, is skipped), without
    // writing it, so the file prints the qt the plots show. A record the preparation refuses
    // keeps its stored qt.
    const bool prepared =
        capacity::prepare_cpt_record(cpt, i, si ? model::kUnitsSI : model::kUnitsEnglish, *work) ==
        capacity::CptStatus::ok;
    numbered(out, "CPT Data Record No: ", i);
    out.empty_plain();
    out.clear();
    out.text("- CPT File Name: ").text(cpt.CPTNAME[i].trimmed());
    out.write_indented();
    out.clear();
    out.text("- CPT File Path: ").text(cpt.CPTFILE[i].trimmed());
    out.write_long();
    columns(out, {"Depth", "Qc", "fs", "fu", "Qt"});
    if (si) {
      columns(out, {"(m)", "(MPa)", "(kPa)", "(kPa)", "(MPa)"});
    } else {
      columns(out, {"(ft)", "(tsf)", "(psi)", "(psi)", "(tsf)"});
    }
    const int points = std::clamp<std::int32_t>(cpt.CPTPOINTCOUNT[i], 0, model::kMaxCptPoints);
    for (int j = 1; j <= points; ++j) {
      out.clear();
      // Departure: the rule prints every value as stored, but qt is stored in MPa whatever the
      // project's units (the interpretation works in SI), so an English project's qt would stand
      // under "(tsf)" in MPa: it is printed in tsf, as its heading says.
      const double qt_mpa = prepared && j <= work->settings.n
                                ? capacity::corrected_qt(work->qc[j], work->u2[j], work->settings.area_ratio)
                                : cpt.CPTDERIVED1[i][j];
      const double qt =
          si ? qt_mpa : model::convert_unit_value(qt_mpa, model::UnitConstants::mpa_per_tsf, model::kToEnglish);
      for (double v : {cpt.CPTDEPTH[i][j], cpt.CPTQC[i][j], cpt.CPTFS[i][j], cpt.CPTU2[i][j], qt}) {
        out.number_column(v, "(F13.2)", 13);
      }
      out.write_indented();
    }
    out.empty_indented();
  }
}

void lcpc_pair(ReportLines& out, std::int32_t category, std::int32_t group) {
  out.clear();
  out.text("LCPC Pile Category for Skin Friction: ").text(lcpc_class_name(category));
  out.write_indented();
  out.clear();
  out.text("LCPC Pile Category for Bearing Capacity: ").text(lcpc_group_name(group));
  out.write_indented();
}

// The categories are the sections' own: the pair the last run happened to leave behind names
// one section at best. Sections that share one pair show it once.
void lcpc_categories(ReportLines& out, const model::PileSectionTable& piles, int sections) {
  heading(out, "LCPC CPT Method Input Parameters (Bustamante and Gianeselli, 1982)");
  bool one_pair = true;
  for (int s = 2; s <= sections; ++s) {
    one_pair = one_pair && piles.LCPCCATEGORY[s] == piles.LCPCCATEGORY[1] && piles.LCPCGROUP[s] == piles.LCPCGROUP[1];
  }
  if (sections >= 1 && one_pair) {
    lcpc_pair(out, piles.LCPCCATEGORY[1], piles.LCPCGROUP[1]);
  } else {
    for (int s = 1; s <= sections; ++s) {
      numbered(out, "Pile Section No: ", s);
      lcpc_pair(out, piles.LCPCCATEGORY[s], piles.LCPCGROUP[s]);
    }
  }
  out.empty_indented();
}

constexpr std::array<std::string_view, 6> kSectionTypeNames = {
    "Circular Section", "Rectangular Section", "Octagonal Section",
    "H Section",        "Pipe Section",        "User-defined Section"};

void value_line(ReportLines& out, std::string_view label, std::string_view unit, double value,
                std::string_view format) {
  out.clear();
  out.text(label).text(unit).text(": ").number(value, format);
  out.write_indented();
}

void section_lines(ReportLines& out, const model::PileSectionTable& piles, int s, const ReportLabels& labels) {
  const auto& v = piles.SECTIONPROPS[s];
  const std::string_view L = labels.unit(5), E = labels.unit(3), A = labels.unit(2), I = labels.unit(1);
  constexpr std::string_view F4 = "(F15.4)", E4 = "(ES15.4)";
  switch (piles.SECTIONTYPE[s]) {
    case model::kSectionCircular:
    case model::kSectionOctagonal:
      value_line(out, "- Section Diameter ", L, v[2], F4);
      break;
    case model::kSectionRectangular:
      value_line(out, "- Section Diameter ", L, v[2], F4);
      value_line(out, "- Section Height ", L, v[3], F4);
      break;
    case model::kSectionH:
      value_line(out, "- Flange Width ", L, v[2], F4);
      value_line(out, "- Web Height ", L, v[3], F4);
      value_line(out, "- Web Thickness ", L, v[4], F4);
      value_line(out, "- Flange Thickness ", L, v[5], F4);
      break;
    case model::kSectionPipe:
      value_line(out, "- Outside Diameter ", L, v[2], F4);
      value_line(out, "- Inside Diameter ", L, v[3], F4);
      value_line(out, "- Elastic Modulus ", E, v[1], E4);
      out.indented(piles.PIPEEND[s] == model::kPipeClosed ? "- Pipe Pile Toe Condition: Closed-ended pipe pile"
                                                          : "- Pipe Pile Toe Condition: Open-ended pipe pile");
      return;
    case model::kSectionUserDefined:
      value_line(out, "- Section Width, B ", L, v[2], F4);
      value_line(out, "- Section Perimeter, Ls ", L, v[3], F4);
      value_line(out, "- Section Area, Ab ", A, v[4], F4);
      // Four decimals would print any real pile's second moment as zero.
      value_line(out, "- Moment Inertia, I ", I, v[5], E4);
      break;
    default:
      return;  // no dimensions known for the type
  }
  value_line(out, "- Elastic Modulus ", E, v[1], E4);
}

void pile_sections(ReportLines& out, const model::ProjectModel& project, int sections, const ReportLabels& labels) {
  const model::PileSectionTable& piles = project.PILESECTIONTABLE;
  heading(out, "Pile Section Input");
  for (int s = 1; s <= sections; ++s) {
    numbered(out, "Pile Section No: ", s);
    out.empty_plain();
    const std::int32_t type = piles.SECTIONTYPE[s];
    out.clear();
    out.text("- Section Type: ");
    if (type >= 1 && type <= static_cast<std::int32_t>(kSectionTypeNames.size())) {
      out.text(kSectionTypeNames[static_cast<std::size_t>(type - 1)]);
    }
    out.write_indented();
    out.clear();
    out.text("- Pile Name: ").text(piles.SECTIONNAME[s].view());
    out.write_indented();
    section_lines(out, piles, s, labels);
    value_line(out, "- End bearing distance above the pile toe ", labels.unit(5), piles.ZONEABOVE[s], "(F15.4)");
    value_line(out, "- End bearing distance below the pile toe ", labels.unit(5), piles.ZONEBELOW[s], "(F15.4)");
    out.empty_indented();
  }
}

}  // namespace

void write_cpt_and_sections(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels) {
  const int records = std::clamp<std::int32_t>(project.CPTSTORE.NUMCPT, 0, model::kMaxCptRecords);
  const int sections = std::clamp<std::int32_t>(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  if (records > 0) {
    cpt_records(out, project, records, labels.si);
    lcpc_categories(out, project.PILESECTIONTABLE, sections);
  }
  pile_sections(out, project, sections, labels);
}

}  // namespace reports_text
