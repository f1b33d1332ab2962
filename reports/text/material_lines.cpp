/*
 * Turns a layer's material and curve choices into labelled text lines, driven by two constant
 * tables: one holds the wording, unit, parameter slot and format of each parameter line, the other
 * lists which of those lines a model number prints and in what order. layer_material_lines
 * resolves the layer's material, passes its model number and parameters through the tables for the
 * capacity lines, and hands the same number on so that automatic T-Z and Q-Z choices can be
 * resolved. Values are printed as stored; the unit flag changes only the unit wording. No mutable
 * state is kept between calls, so the result depends on the project, layer and target alone.
 */
#include "reports_text/material_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/material_models.h"
#include "reports_text/report_labels.h"
#include "reports_text/report_lines.h"

namespace reports_text {

namespace {

// The unit a parameter line carries between its label and ": ".
enum class Unit : std::uint8_t { none, unit_weight, stress, stress_rate, length };

// Goes through UNITTEXTS so that the parameter lines and outside callers share one set of unit
// words. The returned view points at string literals and stays valid after the local struct is
// gone.
std::string_view unit_text(Unit unit, bool si) {
  const UnitTexts units = UNITTEXTS(si ? model::kUnitsSI : model::kUnitsEnglish);
  switch (unit) {
    case Unit::unit_weight: return units.unit_weight;
    case Unit::stress: return units.stress;
    case Unit::stress_rate: return units.stress_per_depth;
    case Unit::length: return units.length;
    // Leaves the switch for the empty text below. parameter_text doesn't ask for this case,
    // because it skips unit and colon together when a line has no unit.
    case Unit::none: break;
  }
  return {};
}

// The parameter lines the capacity models are made of.
enum Line : std::uint8_t {
  // Each enumerator is the row index of its line in kLines, so both lists must keep the same
  // order. A line added in one place only shifts every later label onto the wrong parameter.
  kTotalUnitWeight,  // the API soft clay's first line
  kUnitWeight,
  kSu,
  kSuIncrement,
  kCptQc,
  kCptQcRate,
  kYsr,
  kSt,
  kPhiF,
  // No model lists this one. capacity_model_lines writes it itself in place of a model's cone
  // lines.
  kImportedCpt,
  kIp,
  kAlpha,
  kNq,
  kUserFs,
  kUserFsRate,
  kUserFb,
  kUserFbRate,
  kApiDelta,
  kApiK,
  kLimitFs,
  kLimitFb,
  // Prints the same parameter and format as kBetaFactor; only the label differs, so the choice
  // between them in a model's list is one of wording.
  kBetaShaft,
  kPhiEffective,
  kPhiCv,
  kSptN,
  kSptAlpha,
  kSptBeta,
  kSptKb,
  kLcpcAlpha,
  kLcpcKc,
  kLcpcFs,
  kUcs,
  kUcsRate,
  // Reads parameter 3 like kUserFs, but with three decimals instead of two and its own label.
  kRockFs,
  kSpacing,
  kAperture,
  kAlphaFactor,
  kK0,
  kKK0,
  kBetaFactor,
  kCptQt,
  kCptQtRate,
  kIc,
  kRockAlpha,
  kRockBeta,
  kNcr,
  kRockFb,
  kChi,
  // Sizes kLines. Surplus rows there fail to compile, but a missing row doesn't: the array's tail
  // is then filled with empty specs, which print as blank lines.
  kLineCount
};

// How one parameter line is worded and where its value comes from. A label without a unit carries
// its own closing colon and blank; a label with a unit stops before the unit, because
// parameter_text adds the unit and the colon.
struct LineSpec {
  std::string_view label;  // as printed, its last blank included
  Unit unit = Unit::none;
  // Slots are reused between models: slot 3 is the yield stress ratio for one model, Ip for
  // another and a user-defined fs for a third. A slot therefore has meaning only together with the
  // model number.
  int param = 0;           // 1..8; 0 for a fixed remark
  // Besides giving the layout, the value I10 sends the number through spt_text instead of
  // number_text.
  std::string_view format;
  // Used only for the text file and only when not empty; the printed page keeps `label`.
  std::string_view file_label = {};  // where the text file words it otherwise
};

// Named once because parameter_text compares a row's format with I10 to recognise the whole-number
// line.
constexpr std::string_view F2 = "(F15.2)", F3 = "(F15.3)", E3 = "(ES15.3)", I10 = "(I10)";

// clang-format off
constexpr std::array<LineSpec, kLineCount> kLines = {{
    {"- Total Unit Weight ", Unit::unit_weight, 1, F2, "- Unit Weight "},
    {"- Unit Weight ", Unit::unit_weight, 1, F2},
    {"- Undrained Shear Strength, Su ", Unit::stress, 2, F2},
    {"- Strength Increment ", Unit::stress_rate, 8, F2},
    {"- CPT, qc ", Unit::stress, 2, F2},
    {"- CPT qc - Rate of Change, ", Unit::stress_rate, 8, F2},
    {"- Yield Stress Ratio,YSR : ", Unit::none, 3, F2},
    {"- Strength Sensitivity Index,St : ", Unit::none, 4, F2},
    {"- Friction Angle at Failure,Phi-f (deg) : ", Unit::none, 5, F2},
    {"- Imported CPT File is used", Unit::none, 0, {}},
    {"- Plasticity Index, Ip (%) : ", Unit::none, 3, F3},
    {"- Alpha : ", Unit::none, 3, F3},
    {"- Bearing Capacity Factor, Nq : ", Unit::none, 4, F2},
    {"- Ultimate Shaft Resistance, fs ", Unit::stress, 3, F2},
    {"- ULS fs Increment ", Unit::stress_rate, 5, F2},
    {"- Ultimate End Bearing Resistance, fb ", Unit::stress, 4, F2},
    {"- ULS fb Increment ", Unit::stress_rate, 6, F2},
    {"- API Friction Angle, Delta (Deg) : ", Unit::none, 2, F2},
    {"- Coefficient of lateral earth pressure, K : ", Unit::none, 3, F2},
    {"- Limiting Skin Friction, fs ", Unit::stress, 5, F2},
    {"- Limiting Unit End Bearing, fb ", Unit::stress, 6, F2},
    {"- Shaft Resistance Factor, Beta : ", Unit::none, 3, F2},
    {"- Effective Friction Angle (deg) : ", Unit::none, 2, F2},
    {"- Friction Angle at Failure, Phi-cv (deg) : ", Unit::none, 3, F2},
    {"- SPT-N value : ", Unit::none, 2, I10},
    {"- SPT-N constant, Aplha : ", Unit::none, 3, F2},
    {"- SPT-N constant, Beta : ", Unit::none, 4, F2},
    {"- SPT-N constant, Kb : ", Unit::none, 5, F2},
    {"- LCPC Friction Coefficient, Alpha : ", Unit::none, 3, F2},
    {"- LCPC End Bearing Coefficient, Kc : ", Unit::none, 4, F2},
    {"- LCPC Limiting Skin Friction, fs ", Unit::stress, 5, F2},
    {"- Unconfined Compressive Strength, UCS ", Unit::stress, 2, E3},
    {"- UCS Strength Increment ", Unit::stress_rate, 8, F2},
    {"- Ultimate Shaft Rsistance, fs ", Unit::stress, 3, F3},
    {"- Spacing of discontinuities, s ", Unit::length, 4, F3},
    {"- Aperture of discontinuities, g ", Unit::length, 5, F3},
    {"- Alpha Factor : ", Unit::none, 3, F3},
    {"- In-situ Stress Coefficient, K0 : ", Unit::none, 3, F2},
    {"- Construction Effect Coefficient, K/K0 : ", Unit::none, 4, F2},
    {"- Factor for Shaft Resistance, Beta : ", Unit::none, 3, F2},
    {"- CPT, qt ", Unit::stress, 2, F2},
    {"- CPT qt - Rate of Change, ", Unit::stress_rate, 8, F2},
    {"- CPT soil behaviour type index, Ic : ", Unit::none, 3, F2},
    {"- Factor for Shaft Resistance, Alpha : ", Unit::none, 3, F3},
    {"- Factor for Shaft Resistance, Beta : ", Unit::none, 4, F3},
    {"- Bearing Capacity Factor, Ncr : ", Unit::none, 5, F3},
    {"- Ultimate End Bearing Rsistance, fb ", Unit::stress, 4, F3},
    {"- Factor for Shaft Resistance, Chi : ", Unit::none, 3, F3},
}};
// clang-format on

// One capacity model: its title and its lines in order. Lines [cpt_first, cpt_last) are the
// cone lines of a CPT-based model, replaced by one remark when a CPT record is selected.
struct ModelSpec {
  std::int32_t number;
  std::string_view title;
  // Slots past `count` are zero, which is also the value of kTotalUnitWeight, so a reader must
  // stop at `count` and can't detect the end from the contents.
  std::array<Line, 7> lines;
  // Has to match the number of lines listed by hand: too small drops the last lines, too large
  // prints extra unit weight lines. Zero gives a model with a title and no parameters, as for
  // number 100.
  int count;
  // A 0-based position in `lines`, with cpt_last one past the end. For {…, 6, 1, 3} the cone lines
  // are positions 1 and 2. Both left at 0 make an empty range, so a model without cone lines is
  // unaffected by a selected CPT record.
  int cpt_first = 0;
  int cpt_last = 0;
};

// clang-format off
constexpr ModelSpec kModels[] = {
    {100, "Null", {}, 0},
    {101, "API Soft Clay - Driven Pile", {kTotalUnitWeight, kSu, kSuIncrement}, 3},
    {102, "API COMM Clay - Driven Pile", {kUnitWeight, kSu, kSuIncrement}, 3},
    {103, "USACE Soft Clay - Driven Pile", {kUnitWeight, kSu, kSuIncrement}, 3},
    {104, "ICP Soft Clay - Driven Pile", {kUnitWeight, kCptQc, kCptQcRate, kYsr, kSt, kPhiF}, 6, 1, 3},
    {105, "NGI Clay - Driven Pile", {kUnitWeight, kSu, kSuIncrement, kIp}, 4},
    {106, "UWA Clay - Driven Pile", {kUnitWeight, kCptQc, kCptQcRate, kYsr, kSt, kPhiF}, 6, 1, 3},
    {107, "Alpha Clay - Driven Pile", {kUnitWeight, kSu, kSuIncrement, kAlpha, kNq}, 5},
    {108, "User-defined Clay - Driven Pile", {kUnitWeight, kUserFs, kUserFsRate, kUserFb, kUserFbRate}, 5},
    {121, "API Sand - Driven Pile", {kUnitWeight, kApiDelta, kApiK, kNq, kLimitFs, kLimitFb}, 6},
    {122, "API RP2GEO Sand - Driven Pile", {kUnitWeight, kApiDelta, kBetaShaft, kNq, kLimitFs, kLimitFb}, 6},
    {123, "USACE Sand - Driven Pile", {kUnitWeight, kPhiEffective, kBetaShaft, kNq}, 4},
    {124, "ICP Sand - Driven Pile", {kUnitWeight, kCptQc, kCptQcRate, kPhiCv}, 4, 1, 3},
    {125, "Furgo Sand - Driven Pile", {kUnitWeight, kCptQc, kCptQcRate}, 3, 1, 3},
    {126, "UWA Sand - Driven Pile", {kUnitWeight, kCptQc, kCptQcRate, kPhiCv}, 4, 1, 3},
    {127, "NGI Sand - Driven Pile", {kUnitWeight, kCptQc, kCptQcRate}, 3, 1, 3},
    {128, "User-defined Sand - Driven Pile", {kUnitWeight, kUserFs, kUserFsRate, kUserFb, kUserFbRate}, 5},
    {129, "SPT-N Soil - Driven Pile", {kUnitWeight, kSptN, kSptAlpha, kSptBeta, kSptKb}, 5},
    {130, "LCPC CPT Method - Driven Pile (Group II)",
     {kUnitWeight, kCptQc, kCptQcRate, kLcpcAlpha, kLcpcKc, kLcpcFs}, 6, 1, 6},
    {141, "Weathered Rock - General Rock", {kUnitWeight, kUcs, kUcsRate, kRockFs, kSpacing, kAperture}, 6},
    {201, "FHWA Clay - Bored Pile", {kUnitWeight, kSu, kSuIncrement}, 3},
    {202, "Alpha Clay - Bored Pile", {kUnitWeight, kSu, kSuIncrement, kAlphaFactor, kNq}, 5},
    {203, "User-defined Clay - Bored Pile", {kUnitWeight, kUserFs, kUserFsRate, kUserFb, kUserFbRate}, 5},
    {221, "FHWA Sand - Bored Pile", {kUnitWeight, kPhiEffective}, 2},
    {222, "FHWA Gravelly Sand - Bored Pile", {kUnitWeight, kPhiEffective}, 2},
    {223, "FHWA Gravel - Bored Pile", {kUnitWeight, kPhiEffective}, 2},
    {224, "FHWA Sand Rational Beta Method - Bored Pile", {kUnitWeight, kPhiEffective, kK0, kKK0}, 4},
    {225, "Beta Method - Bored Pile", {kUnitWeight, kPhiEffective, kBetaFactor}, 3},
    {226, "User-defined Sand - Bored Pile", {kUnitWeight, kUserFs, kUserFsRate, kUserFb, kUserFbRate}, 5},
    {227, "SPT-N Soil - Bored Pile", {kUnitWeight, kSptN, kSptAlpha, kSptBeta, kSptKb}, 5},
    {228, "UWA CPT Method - Bored Pile", {kUnitWeight, kCptQt, kCptQtRate, kIc}, 4, 1, 4},
    {229, "LCPC CPT Method - Bored Pile (Group I)",
     {kUnitWeight, kCptQc, kCptQcRate, kLcpcAlpha, kLcpcKc, kLcpcFs}, 6, 1, 6},
    {241, "Weathered Rock - Rowe and Armitage", {kUnitWeight, kUcs, kUcsRate, kRockAlpha, kRockBeta, kNcr}, 6},
    {242, "Weathered Rock - Williams and Pells", {kUnitWeight, kUcs, kUcsRate, kRockAlpha, kRockBeta, kNcr}, 6},
    {243, "Weathered Rock - Zhang and Einstein", {kUnitWeight, kUcs, kUcsRate, kRockAlpha, kRockBeta, kNcr}, 6},
    {244, "Weathered Rock - Pells", {kUnitWeight, kUcs, kUcsRate, kRockFs, kRockFb}, 5},
    {245, "Weathered Rock - Kulhawy and Phoon", {kUnitWeight, kUcs, kUcsRate, kChi, kNcr}, 5},
    {246, "Weathered Rock - General Rock", {kUnitWeight, kUcs, kUcsRate, kRockAlpha, kRockBeta, kNcr}, 6},
    // Departure: the user-defined rock of bored piles gets a title and the three lines its
    // analysis reads (unit weight, and fs and fb as entered, with no increments, which it never
    // reads), on the printed material page as in the text results file, where the page's
    // documented layout gives it no capacity lines and starts its load-transfer lines at
    // y 0.8125. This table serves both outputs: without the lines a rock socket's page named no
    // capacity method and hid the two resistances its capacity is made of, and the page and the
    // text file would describe the same layer differently.
    {247, "User-defined Rock - Bored Pile", {kUnitWeight, kUserFs, kUserFb}, 3},
};
// clang-format on

const ModelSpec* model_spec(std::int32_t number) {
  // The numbers have gaps (108 to 121, 130 to 141), so the table is searched and not indexed. The
  // pointer refers to constant data and stays valid for the whole run.
  for (const ModelSpec& m : kModels) {
    if (m.number == number) return &m;
  }
  return nullptr;
}

// The SPT-N value is the stored real cut toward zero; one that is no whole int32 has no text.
std::string spt_text(double value) {
  // Must come before the range test: comparisons with NaN are false, so NaN would pass that test
  // and reach a cast whose result is undefined.
  if (!std::isfinite(value)) return "**********";
  const double whole = std::trunc(value);
  // The test is made on the truncated value, so 2147483647.6 still counts as 2147483647. Both
  // limits are exact as doubles, and anything beyond them can't be cast to int32 with a defined
  // result.
  if (whole < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      whole > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return "**********";
  }
  // The fraction is dropped, not rounded: a stored 12.9 prints as 12.
  return integer_text(static_cast<std::int32_t>(whole), I10);
}

// Builds label, unit, colon and value in that order. For kSu in SI units with parameter 2 at 50,
// the pieces are "- Undrained Shear Strength, Su ", "(kPa)", ": " and "50.00". For kYsr the unit
// step is skipped, since its label already ends in " : ".
std::string parameter_text(const LineSpec& spec, const model::Array<double, model::kMaterialParams>& params,
                           bool si, MaterialLinesFor target) {
  std::string text(target == MaterialLinesFor::text_file && !spec.file_label.empty() ? spec.file_label
                                                                                     : spec.label);
  // A fixed remark ends here, before its empty format and slot 0 could be used; the parameters are
  // counted from 1.
  if (spec.param == 0) return text;
  if (spec.unit != Unit::none) {
    text += unit_text(spec.unit, si);
    text += ": ";
  }
  const double value = params[spec.param];
  // string_view equality compares the characters, so any row with the text "(I10)" takes the
  // whole-number path.
  text += spec.format == I10 ? spt_text(value) : number_text(value, spec.format);
  return text;
}

MaterialLine line(MaterialLineKind kind, std::string text) { return MaterialLine{kind, std::move(text)}; }

// "label value" with the value in `format`.
MaterialLine value_line(std::string_view label, double value, std::string_view format) {
  // The label is expected to end in its own colon; only the blank before the value is added here.
  std::string text(label);
  text += ' ';
  text += number_text(value, format);
  return line(MaterialLineKind::parameter, std::move(text));
}

std::string model_title(std::string_view prefix, std::string_view curve_name) {
  // The curve names read "TZ Curve - API Clay"; the model line names the model alone.
  constexpr std::size_t kNamePrefix = std::string_view("TZ Curve - ").size();
  // Drops the first 11 characters of the table name, so "TZ Curve - API Clay" under "- TZ Curve
  // Model - " becomes "- TZ Curve Model - API Clay". Q-Z names lose the same 11 characters, so a
  // prefix of another length in either name table would need its own cut. The std::min matters for
  // a short or empty name, where substr would throw on a start past the end.
  std::string text(prefix);
  text += curve_name.substr(std::min(kNamePrefix, curve_name.size()));
  return text;
}

// A user curve's header and rows: two 13-character columns, values in "(F13.4)".
void curve_table(std::vector<MaterialLine>& out, std::string_view ratio_title,
                 const model::Array<double, model::kMaxUserCurvePoints>& disp,
                 const model::Array<double, model::kMaxUserCurvePoints>& ratio, int count) {
  // Pads the first text to 13 characters so the second starts at a fixed column: "z/D" is followed
  // by 10 blanks. Number texts come from a 13-wide format or are ten asterisks, so resize pads
  // them and doesn't cut.
  auto two_columns = [](std::string_view a, std::string_view b) {
    std::string text(a);
    text.resize(13, ' ');
    text += b;
    return std::string(services::trimmed(text));
  };
  out.push_back(line(MaterialLineKind::curve_header, two_columns("z/D", ratio_title)));
  // Points are counted from 1. With a count of 0 the header is still written, with no rows under
  // it.
  for (int k = 1; k <= count; ++k) {
    out.push_back(line(MaterialLineKind::curve_row,
                       two_columns(number_text(disp[k], "(F13.4)"), number_text(ratio[k], "(F13.4)"))));
  }
}

// Appends the lines of an already resolved T-Z index; automatic choices are replaced in
// load_transfer_lines before the call. An index that matches neither the range nor a case adds
// nothing.
void tz_lines(std::vector<MaterialLine>& out, const model::ProjectModel& project, int layer,
              std::int32_t index, bool si, MaterialLinesFor target) {
  const model::TzQzModelTable& t = project.TZQZMODELTABLE;
  // Relies on the named models having consecutive indices from kTzApiClay to kTzONeillHassanRock.
  // A new model with a standard title has to fall inside that range, and needs a case below only
  // if it has parameters.
  if (index >= model::kTzApiClay && index <= model::kTzONeillHassanRock) {
    out.push_back(line(MaterialLineKind::model, model_title("- TZ Curve Model - ", tz_curve_name(index))));
  }
  switch (index) {
    case model::kTzApiClay:
      out.push_back(value_line("- API Residual Ratio:", t.TZRESIDUALRATIO[layer], F3));
      break;
    // Shares the TZMODULUS field with the rock model below, but as a stress per depth; the rock
    // model prints it as a stress. The selected index alone decides which unit the stored number
    // is labelled with.
    case model::kTzMosherSand:
      out.push_back(value_line(si ? "- Initial modulus of shaft resistance, Ef (kPa/m):"
                                  : "- Initial modulus of shaft resistance, Ef (pcf):",
                               t.TZMODULUS[layer], F3));
      break;
    case model::kTzONeillHassanRock:
      // Scientific form suits the wide span of rock moduli: 25000000 prints as 2.500E+07.
      out.push_back(value_line(si ? "- Rock mass modulus, Em (kPa):" : "- Rock mass modulus, Em (psf):",
                               t.TZMODULUS[layer], E3));
      break;
    case model::kTzUserDefined: {
      const bool file = target == MaterialLinesFor::text_file;
      // The title keeps the full table name behind "- ", without model_title's cut.
      out.push_back(line(MaterialLineKind::model, "- " + std::string(tz_curve_name(model::kTzUserDefined))));
      // The blank lines belong to the text file's layout only; the printed page gets the title,
      // header and rows without them.
      if (file) out.push_back(line(MaterialLineKind::blank, {}));
      const model::UserCurveTable& c = project.USERCURVETABLE;
      curve_table(out, "t/tmax", c.TZDISP[layer], c.TZRATIO[layer], model::tz_point_count(c, layer));
      if (file) out.push_back(line(MaterialLineKind::blank, {}));
      break;
    }
    default:
      break;
  }
}

// Works like tz_lines for the Q-Z index, and is called after it so that the Q-Z lines follow the
// T-Z lines.
void qz_lines(std::vector<MaterialLine>& out, const model::ProjectModel& project, int layer,
              std::int32_t index, bool si, MaterialLinesFor target) {
  const model::TzQzModelTable& t = project.TZQZMODELTABLE;
  if (index >= model::kQzApiClay && index <= model::kQzElasticPlastic) {
    out.push_back(line(MaterialLineKind::model, model_title("- QZ Curve Model - ", qz_curve_name(index))));
  }
  switch (index) {
    case model::kQzSkempton:
      // Five decimals here, because strain factors are small: 0.005 prints as 0.00500, while
      // 0.00725 would lose digits in the three-decimal format.
      out.push_back(value_line("- Strain Factor, Eps50:", t.QZEPS50[layer], "(F15.5)"));
      break;
    case model::kQzElasticPlastic:
      out.push_back(value_line(si ? "- Young's Modulus, E (kPa):" : "- Young's Modulus, E (kip/ft^2):",
                               t.QZMODULUS[layer], E3));
      // The one curve model here with two parameter lines; the modulus comes first.
      out.push_back(value_line("- Poisson's Ratio:", t.QZPOISSON[layer], F3));
      break;
    case model::kQzUserDefined: {
      // The text file leaves no empty line after the table: the fs-max line follows directly.
      out.push_back(line(MaterialLineKind::model, "- " + std::string(qz_curve_name(model::kQzUserDefined))));
      if (target == MaterialLinesFor::text_file) out.push_back(line(MaterialLineKind::blank, {}));
      const model::UserCurveTable& c = project.USERCURVETABLE;
      curve_table(out, "Q/Qp", c.QZDISP[layer], c.QZRATIO[layer], model::qz_point_count(c, layer));
      break;
    }
    default:
      break;
  }
}

}  // namespace

UnitTexts UNITTEXTS(std::int32_t unit_flag) {
  // The only place where the flag is compared for these texts; every value other than SI falls
  // through to English. In English units a stress per depth is psf per foot, so it reads "(pcf)"
  // like the unit weight.
  if (unit_flag == model::kUnitsSI) return {"(kN/m^3)", "(kPa)", "(kPa/m)", "(m)"};
  return {"(pcf)", "(psf)", "(pcf)", "(ft)"};
}

std::string_view capacity_model_title(std::int32_t model_number) {
  const ModelSpec* spec = model_spec(model_number);
  // Gives an empty view and not an error for an unlisted number, so a caller can test the result
  // with empty().
  return spec ? spec->title : std::string_view{};
}

std::vector<MaterialLine> capacity_model_lines(std::int32_t model_number,
                                               const model::Array<double, model::kMaterialParams>& params,
                                               bool cpt_selected, std::int32_t unit_flag,
                                               MaterialLinesFor target) {
  std::vector<MaterialLine> out;
  const ModelSpec* spec = model_spec(model_number);
  // Number 0, used for a layer without a material, isn't in the table and ends here with an empty
  // list, without even the title line.
  if (!spec) return out;
  const bool si = unit_flag == 1;
  out.push_back(line(MaterialLineKind::model, "- Axial Capacity Analysis Model: " + std::string(spec->title)));
  for (int k = 0; k < spec->count; ++k) {
    // Positions inside the model's cone range. For model 104 that is k = 1 and 2; for model 130 it
    // is 1 to 5, so its LCPC coefficients are replaced along with the cone resistance.
    const bool cone_line = k >= spec->cpt_first && k < spec->cpt_last;
    if (cone_line && cpt_selected) {
      // Writes the remark once, at the first cone position, and skips the others. Model 104 with a
      // CPT record selected prints unit weight, the remark, then YSR, St and Phi-f.
      if (k == spec->cpt_first) {
        out.push_back(line(MaterialLineKind::parameter, std::string(kLines[kImportedCpt].label)));
      }
      continue;
    }
    const LineSpec& l = kLines[spec->lines[static_cast<std::size_t>(k)]];
    out.push_back(line(MaterialLineKind::parameter, parameter_text(l, params, si, target)));
  }
  return out;
}

std::int32_t automatic_tz_model(std::int32_t model_number) {
  // Forwards to the model library, so the reports name the curve by the library's rule and hold no
  // second copy of it.
  return model::automatic_tz_name(model_number);
}

std::int32_t automatic_qz_model(std::int32_t model_number) {
  return model::automatic_qz_name(model_number);
}

// Resolves the two curve indices, then appends T-Z, Q-Z and limit lines in that order. The layer
// number is used directly as a subscript, so the caller must keep it in range, as
// write_layer_models does by clamping the layer count.
std::vector<MaterialLine> load_transfer_lines(const model::ProjectModel& project, int layer,
                                              std::int32_t model_number, MaterialLinesFor target) {
  std::vector<MaterialLine> out;
  const bool si = project.ANALYSISOPTIONS.UNITFLAG == 1;
  const model::TzQzModelTable& t = project.TZQZMODELTABLE;
  std::int32_t tz = t.TZMODEL[layer];
  std::int32_t qz = t.QZMODEL[layer];
  // Only the automatic index depends on the material. An explicit choice is printed even when
  // model_number is 0, while an automatic one without a material becomes kNoCurve.
  if (tz == model::kTzAutomatic) tz = model_number != 0 ? automatic_tz_model(model_number) : model::kNoCurve;
  if (qz == model::kQzAutomatic) qz = model_number != 0 ? automatic_qz_model(model_number) : model::kNoCurve;
  tz_lines(out, project, layer, tz, si, target);
  qz_lines(out, project, layer, qz, si, target);

  const bool file = target == MaterialLinesFor::text_file;
  // Only English units in the text file use "(lbf/ft^2)"; the printed page writes "(psf)", and SI
  // gives "(kPa)" for both.
  const std::string_view stress = !si && file ? "(lbf/ft^2)" : UNITTEXTS(project.ANALYSISOPTIONS.UNITFLAG).stress;
  // The two limit lines are written whatever the curve choice, so the list has at least two
  // entries even for a layer without material or curves.
  out.push_back(value_line("- Maximum ultimate shaft resistance, fs-max " + std::string(stress) + ":", t.FSMAX[layer],
                           F3));
  out.push_back(value_line("- Maximum end bearing resistance, fb-max " + std::string(stress) + ":", t.FBMAX[layer],
                           F3));
  return out;
}

LayerMaterialLines layer_material_lines(const model::ProjectModel& project, int layer, MaterialLinesFor target) {
  LayerMaterialLines lines;
  // A result of 0 means the layer names no material of the selected pile type's set. It must be
  // tested before the set is indexed.
  const int material = model::layer_material(project, layer);
  // Stays 0 without a material, which is the value load_transfer_lines takes as "no material" when
  // it resolves automatic curves.
  std::int32_t number = 0;
  if (material != 0) {
    const model::MaterialSet& set = model::material_set(project, project.ANALYSISOPTIONS.SELECTEDPILETYPE);
    lines.has_material = true;
    lines.name = std::string(set.MATERIALNAME[material].trimmed());
    number = set.MODELNUMBER[material];
    // A selected CPT record is a project-wide setting, so it replaces the cone lines in every
    // layer with a CPT-based model, not just in one.
    lines.capacity = capacity_model_lines(number, set.MATERIALPARAMS[material], project.CPTSTORE.SELECTEDCPT > 0,
                                          project.ANALYSISOPTIONS.UNITFLAG, target);
  }
  // Outside the material test on purpose: curve choices and resistance limits are stored per layer
  // and are reported even when the material is absent.
  lines.load_transfer = load_transfer_lines(project, layer, number, target);
  return lines;
}

}  // namespace reports_text
