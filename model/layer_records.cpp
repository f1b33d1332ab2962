/*
 * Keeps the records held beside each soil layer (T-Z and Q-Z models, limits, downdrag, user
 * curves, p-multipliers) in step when a layer is inserted or removed. Opening a slot copies the
 * records below it one slot down, closing one copies them back up, and both end by giving the
 * freed slot its start values. Start values that carry a unit are held in SI and converted to the
 * project's units as they are stored. Slots count from 1 to kMaxLayers.
 */
#include "model/layer_records.h"

#include <algorithm>
#include <cstddef>

#include "model/unit_constants.h"
#include "model/unit_conversion.h"

namespace model {
namespace {

// Any unit flag other than kUnitsSI counts as English.
bool english(const ProjectModel& project) { return project.ANALYSISOPTIONS.UNITFLAG != kUnitsSI; }

// The T-Z modulus a unit switch would have left in a layer on automatic models, and its kind
// remembered: a stress per length where the material's own curve is Mosher's sand model (Ef),
// else a stress (a rock's Em, and a modulus no curve of the layer reads, which the switch takes
// as a stress too). The layer's T-Z model must be the automatic one already.
void put_fresh_tz_modulus(ProjectModel& project, int layer) {
  // The fallback is settled before both uses below, so the factor that scales the value and the
  // kind remembered for it agree.
  TzModulusKind kind = tz_modulus_reader_kind(project, layer);
  if (kind == TzModulusKind::unknown) kind = TzModulusKind::stress;
  project.TZQZMODELTABLE.TZMODULUS[layer] =
      si_value_in_units(kStartTzModulus, tz_modulus_factor(kind), english(project));
  remember_tz_modulus_kind(project, layer, kind);
}

// Slot 0 is refused along with numbers above kMaxLayers.
bool layer_slot(int layer) { return layer >= 1 && layer <= kMaxLayers; }

}  // namespace

// The limit is converted with the psf factor, while the Q-Z modulus in put_fresh_layer_records
// uses the ksf one.
double start_shaft_limit(std::int32_t unit_system) {
  return si_value_in_units(kStartShaftLimit, UnitConstants::kpa_per_psf, unit_system != kUnitsSI);
}

double start_base_limit(std::int32_t unit_system) {
  return si_value_in_units(kStartBaseLimit, UnitConstants::kpa_per_psf, unit_system != kUnitsSI);
}

// Writes from point 2 on; point 1 keeps what the caller left there, which is zero after the fill
// in put_fresh_layer_records.
void put_start_curve_points(UserCurveTable& curves, int layer) {
  if (layer < 1 || layer > kUserCurveLayers) return;
  // Entry p - 2 belongs to point p, so point 6 of the T-Z curve is 0.01 with ratio 1.0, its peak.
  // With seven T-Z and six Q-Z entries, kStartTzPoints can be at most 8 and kStartQzPoints at most
  // 7.
  constexpr double tz_disp[] = {0.0016, 0.0031, 0.005699999999999999, 0.008, 0.01, 0.02, 0.05};
  constexpr double tz_ratio[] = {0.3, 0.5, 0.75, 0.9, 1.0, 0.9, 0.9};
  constexpr double qz_disp[] = {0.002, 0.013, 0.042, 0.073, 0.1, 0.5};
  constexpr double qz_ratio[] = {0.25, 0.5, 0.75, 0.9, 1.0, 1.0};
  for (int p = 2; p <= kStartTzPoints; ++p) {
    curves.TZDISP[layer][p] = tz_disp[static_cast<std::size_t>(p - 2)];
    curves.TZRATIO[layer][p] = tz_ratio[static_cast<std::size_t>(p - 2)];
  }
  for (int p = 2; p <= kStartQzPoints; ++p) {
    curves.QZDISP[layer][p] = qz_disp[static_cast<std::size_t>(p - 2)];
    curves.QZRATIO[layer][p] = qz_ratio[static_cast<std::size_t>(p - 2)];
  }
}

// Copies rather than moves: slot `from` keeps its values until something overwrites them.
void move_layer_records(ProjectModel& project, int from, int to) {
  if (!layer_slot(from) || !layer_slot(to)) return;
  // One assignment for each array passed; for the curve tables it copies a layer's whole row of
  // points. A new per-layer array has to be listed here and given a start value in
  // put_fresh_layer_records.
  const auto move = [from, to](auto&... per_layer) { ((per_layer[to] = per_layer[from]), ...); };
  TzQzModelTable& t = project.TZQZMODELTABLE;
  move(t.TZMODEL, t.QZMODEL, t.TZMODULUS, t.TZRESIDUALRATIO, t.QZMODULUS, t.QZPOISSON, t.QZEPS50, t.FSMAX, t.FBMAX);
  move(project.SOILLAYERTABLE.DOWNDRAGFLAG, project.SOILLAYERTABLE.DOWNDRAGLOAD);
  UserCurveTable& c = project.USERCURVETABLE;
  move(c.TZPOINTS, c.QZPOINTS, c.TZRATIO, c.TZDISP, c.QZRATIO, c.QZDISP);
  move(project.LATERALLOADINPUT.PMULTIPLIER);
  // The kind the switch remembers for the modulus goes with it.
  remember_tz_modulus_kind(project, to, remembered_tz_modulus_kinds(project)[from]);
}

void put_fresh_layer_records(ProjectModel& project, int layer) {
  if (!layer_slot(layer)) return;
  const std::int32_t units = project.ANALYSISOPTIONS.UNITFLAG;
  TzQzModelTable& t = project.TZQZMODELTABLE;
  // Set before put_fresh_tz_modulus, which relies on the layer's T-Z model being automatic
  // already.
  t.TZMODEL[layer] = kTzAutomatic;
  t.QZMODEL[layer] = kQzAutomatic;
  put_fresh_tz_modulus(project, layer);
  t.TZRESIDUALRATIO[layer] = kStartTzResidualRatio;
  t.QZMODULUS[layer] = si_value_in_units(kStartQzModulus, UnitConstants::kpa_per_ksf, english(project));
  t.QZPOISSON[layer] = kStartQzPoisson;
  t.QZEPS50[layer] = kStartQzEps50;
  t.FSMAX[layer] = start_shaft_limit(units);
  t.FBMAX[layer] = start_base_limit(units);
  project.SOILLAYERTABLE.DOWNDRAGFLAG[layer] = 0;
  project.SOILLAYERTABLE.DOWNDRAGLOAD[layer] = 0.0;
  UserCurveTable& curves = project.USERCURVETABLE;
  curves.TZPOINTS[layer] = kStartTzPoints;
  curves.QZPOINTS[layer] = kStartQzPoints;
  // Clears the whole rows first, so no point of the slot's former layer remains at point 1 or
  // beyond the start points.
  for (auto* points : {&curves.TZRATIO, &curves.TZDISP, &curves.QZRATIO, &curves.QZDISP}) (*points)[layer].fill(0.0);
  put_start_curve_points(curves, layer);
  project.LATERALLOADINPUT.PMULTIPLIER[layer] = 0.0;
}

void open_layer_slot(ProjectModel& project, int layer, int count_before) {
  // Runs from the last layer down so that no record is overwritten before it is copied: with 5
  // layers and a new layer 3, 5 goes to 6, 4 to 5, 3 to 4. In a full table the start is capped at
  // kMaxLayers - 1, and the last layer's records are overwritten.
  for (int from = std::min(count_before, kMaxLayers - 1); from >= layer; --from)
    move_layer_records(project, from, from + 1);
  put_fresh_layer_records(project, layer);
}

void close_layer_slot(ProjectModel& project, int layer, int count_before) {
  const int last = std::min(count_before, kMaxLayers);
  if (layer < 1 || layer > last) return;
  // Runs upward for the same reason: removing layer 3 of 5 copies 4 to 3, then 5 to 4, and slot 5
  // starts afresh.
  for (int from = layer + 1; from <= last; ++from) move_layer_records(project, from, from - 1);
  put_fresh_layer_records(project, last);
}

}  // namespace model
