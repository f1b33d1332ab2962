#include "cpt_plot/plot_data.h"

#include <cmath>
#include <limits>
#include <memory>

#include "item_value.h"
#include "model/unit_constants.h"

namespace cpt {
namespace {

using capacity::CptColumn;
using capacity::CptIntColumn;
using capacity::CptWork;
using Units = model::UnitConstants;

constexpr float kNoPoints = -3.4028235e38f;
constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();

// A value rounded to single precision. A value with no number, or one beyond single precision
// (whose narrowing would be undefined), is a missing point.
float plotted(double value) {
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return kMissing;
  return static_cast<float>(value);
}

// A stored maximum rounded to single precision: beyond its range it saturates to an infinity,
// which the scale rules compare like any other number.
float single(double value) {
  if (std::isnan(value)) return kMissing;
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// How an item takes its values from the working arrays.
enum class Source { none, measured, real, integer, zeros, percent, sum_to_bottom };

struct ItemRule {
  Source source = Source::none;
  const CptColumn CptWork::*real = nullptr;
  const CptIntColumn CptWork::*integer = nullptr;
  double english_divisor = 1.0;  // the SI value of one English unit; 1 for none
};

ItemRule real(const CptColumn CptWork::*column, double divisor = 1.0) {
  return {Source::real, column, nullptr, divisor};
}

ItemRule item_rule(std::int32_t item) {
  switch (item) {
    case 1: case 2: case 3: return {Source::measured};
    case 4: return real(&CptWork::qt, Units::mpa_per_tsf);
    case 5: return real(&CptWork::rf);
    case 6: return real(&CptWork::sigma_v, Units::kpa_per_psf);
    case 7: return real(&CptWork::u0, Units::kpa_per_psf);
    case 8: return real(&CptWork::sigma_v_eff, Units::kpa_per_psf);
    case 9: return real(&CptWork::qt1);
    case 10: return real(&CptWork::fr);
    case 11: return real(&CptWork::ic);
    case 12: return real(&CptWork::qtn);
    case 13: return real(&CptWork::n_exponent);
    case 14: return {Source::integer, nullptr, &CptWork::sbtn};
    case 15: return real(&CptWork::vs, Units::m_per_ft);
    case 16: return {Source::integer, nullptr, &CptWork::spt_n60};
    case 17: return real(&CptWork::gamma, Units::knm3_per_pcf);
    case 18: return real(&CptWork::g0, Units::mpa_per_tsf);
    case 19: return real(&CptWork::permeability, Units::m_per_ft);
    case 20: return real(&CptWork::phi);
    case 21: return real(&CptWork::ocr);
    case 22: return real(&CptWork::ko);
    case 23: return real(&CptWork::dr);
    case 24: return real(&CptWork::su, Units::kpa_per_psf);
    case 25: return real(&CptWork::st);
    case 26: return real(&CptWork::fines);
    case 27: return real(&CptWork::es, Units::mpa_per_tsf);
    case 28: return real(&CptWork::m_modulus, Units::mpa_per_tsf);
    case 29: return real(&CptWork::kc);
    case 30: return real(&CptWork::qtncs);
    case 31: return real(&CptWork::psi);
    case 32: return real(&CptWork::rd1);
    case 33: return real(&CptWork::csr1);
    case 34: return real(&CptWork::cn);
    case 35: return real(&CptWork::m_exponent);
    case 36: return real(&CptWork::qc1n);
    case 37: return real(&CptWork::dqc1n);
    case 38: return real(&CptWork::qc1ncs);
    case 39: return real(&CptWork::msf);
    case 40: return real(&CptWork::ksigma);
    case 41: return real(&CptWork::crre);
    case 42: return real(&CptWork::crr1);
    case 43: return real(&CptWork::fos1);
    case 45: return real(&CptWork::lcpc_alpha);
    case 46: return real(&CptWork::lcpc_kc);
    case 55: return {Source::percent, &CptWork::pl1};
    case 56: return {Source::sum_to_bottom, &CptWork::lpi1};
    case 57: return real(&CptWork::su_ratio);
    case 58: return real(&CptWork::residual_ratio);
    case 59: return real(&CptWork::residual_strength);
    case 60: return real(&CptWork::ks);
    case 61: return real(&CptWork::bq);
    case 62: return real(&CptWork::pc);
    case 63: return real(&CptWork::c_eff);
    case 64: return real(&CptWork::cv);
    case 65: return real(&CptWork::eps50);
    default: break;
  }
  // 44 and 47 to 54 show arrays that nothing fills.
  if (item == 44 || (item >= 47 && item <= 54)) return {Source::zeros};
  return {};
}

// The measured quantities plot the stored value; the averaged SI value decides only which
// points show 0.
double measured(const CptWork& w, std::int32_t item, int i) {
  switch (item) {
    case 1: return w.qc[i] >= 0.0 ? w.raw_qc[i] : 0.0;
    case 2: return w.fs[i] >= 0.0 ? w.raw_fs[i] : 0.0;
    default: return w.u2[i] >= -1000.0 ? w.raw_u2[i] : 0.0;
  }
}

// The blocks the two range routines keep between calls.
struct PlotBlocks {
  CptScale update;
  CptScale data;
};
constinit PlotBlocks blocks{};

void five_steps(float top, CptScale& values) {
  for (int k = 0; k <= 5; ++k) values[k + 1] = top * static_cast<float>(k) / 5.0f;
}

void fixed(CptScale& values, float s1, float s2, float s3, float s4, float s5, float s6) {
  values[1] = s1, values[2] = s2, values[3] = s3, values[4] = s4, values[5] = s5, values[6] = s6;
}

// The first band top not below m, from an ascending list; false above the last.
template <std::size_t N>
bool band_top(float m, const float (&tops)[N], float& top) {
  for (const float t : tops) {
    if (m <= t) {
      top = t;
      return true;
    }
  }
  return false;
}

// The smallest multiple of `step` not below m, for 0 < m <= limit; false otherwise. Worked in
// double: a quotient rounded to single precision can fall back onto the multiple below.
bool multiple_above(float m, double step, double limit, float& top) {
  if (!(m > 0.0f) || !(m <= limit)) return false;
  top = static_cast<float>(std::ceil(static_cast<double>(m) / step) * step);
  return true;
}

enum class Family {
  tens, hundreds, ratio, index, counts, unit_weight, permeability, small_ratios, strength,
  automatic, fixed_30_45, fixed, stepped_fractions
};

Family family(std::int32_t item) {
  switch (item) {
    case 1: case 4: case 20: case 44: case 59: return Family::tens;
    case 2: case 3: case 6: case 7: case 8: case 9: case 12: case 15: case 18: case 27: case 28:
    case 47: case 48: case 60:
      return Family::hundreds;
    case 5: case 10: return Family::ratio;
    case 11: return Family::index;
    case 16: case 23: return Family::counts;
    case 17: return Family::unit_weight;
    case 19: return Family::permeability;
    case 21: case 22: case 25: case 26: case 29: case 49: case 50: case 51: case 52: case 53:
    case 54: case 62: case 63: case 64:
      return Family::small_ratios;
    case 24: return Family::strength;
    case 30: case 45: return Family::fixed_30_45;
    case 33: case 42: case 43: case 46: case 55: case 57: case 58: case 61: return Family::fixed;
    case 56: return Family::stepped_fractions;
    default: return Family::automatic;
  }
}

}  // namespace

double plot_item_value(const CptWork& w, std::int32_t item, int i, std::int32_t unit_system) {
  const ItemRule rule = item_rule(item);
  const double divisor = unit_system == model::kUnitsEnglish ? rule.english_divisor : 1.0;
  switch (rule.source) {
    case Source::measured: return measured(w, item, i);
    case Source::real: return (w.*rule.real)[i] / divisor;
    case Source::integer: return (w.*rule.integer)[i];
    case Source::percent: return 100.0 * (w.*rule.real)[i];
    default: return 0.0;
  }
}

capacity::CptWork& CPTWORKINGDATA() {
  static const std::unique_ptr<CptWork> work = capacity::make_cpt_work();
  return *work;
}

void CALCULATECPTPLOTDATA(const CptWork& w, CptPlotValues& x, std::int32_t n, std::int32_t item,
                          std::int32_t unit_system) {
  const ItemRule rule = item_rule(item);
  if (rule.source == Source::none || n <= 0) return;
  const int count = n > model::kMaxCptPoints ? model::kMaxCptPoints : n;
  switch (rule.source) {
    case Source::integer:
      for (int i = 1; i <= count; ++i) x[i] = static_cast<float>((w.*rule.integer)[i]);
      break;
    case Source::sum_to_bottom: {
      double sum = 0.0;
      for (int i = count; i >= 1; --i) {
        sum += (w.*rule.real)[i];
        x[i] = plotted(sum);
      }
      break;
    }
    default:
      for (int i = 1; i <= count; ++i) x[i] = plotted(plot_item_value(w, item, i, unit_system));
      break;
  }
}

void CALCULATEUSERXSCALECPT(std::int32_t item, float m, CptScale& values) {
  const Family f = family(item);
  float top = 0.0f;
  switch (f) {
    case Family::index:
      return fixed(values, 0, 1, 2, 3, 4, 5);
    case Family::unit_weight:
      return fixed(values, 0, 5, 10, 15, 20, 25);
    case Family::permeability:
      return fixed(values, 1e-10f, 1e-8f, 1e-6f, 1e-4f, 1e-2f, 1.0f);
    case Family::fixed:
      switch (item) {
        case 33: return five_steps(0.25f, values);
        case 43: return five_steps(2.5f, values);
        case 55: return five_steps(100.0f, values);
        case 61: return fixed(values, -0.4f, 0.0f, 0.4f, 0.8f, 1.2f, 1.6f);
        default: return five_steps(0.5f, values);
      }
    default:
      break;
  }
  // Every other rule reads the maximum: without a number there is no scale.
  if (std::isnan(m)) return;
  switch (f) {
    case Family::tens: {
      static constexpr float tops[] = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400, 500};
      if (!band_top(m, tops, top)) top = 1000.0f;
      return five_steps(top, values);
    }
    case Family::hundreds:
      if (multiple_above(m, 100.0, 50000.0, top)) five_steps(top, values);
      return;
    case Family::ratio:
      return five_steps(m <= 5.0f ? 5.0f : 10.0f, values);
    case Family::counts: {
      static constexpr float tops[] = {20, 30, 40, 50, 60, 70, 80, 90, 100};
      if (band_top(m, tops, top)) five_steps(top, values);
      return;
    }
    case Family::small_ratios: {
      static constexpr float tops[] = {2.5f, 5, 7.5f, 10, 12.5f, 15, 20, 30};
      if (m < 1.0f) return five_steps(1.0f, values);
      if (band_top(m, tops, top) || multiple_above(m, 100.0, 50000.0, top)) five_steps(top, values);
      return;
    }
    case Family::strength:
      if (multiple_above(m, 25.0, 5000.0, top)) five_steps(top, values);
      return;
    case Family::automatic:
      // Drawn with automatic ticks: only the ends matter, and an infinite end draws nothing.
      if (std::isinf(m)) return;
      return fixed(values, 0, 50, 100, 150, 200, m);
    case Family::fixed_30_45:
      return five_steps(m <= 200.0f ? 200.0f : 250.0f, values);
    case Family::stepped_fractions: {
      static constexpr float tops[] = {0.1f, 0.5f, 1, 5, 10, 15, 20};
      if (!band_top(m, tops, top)) top = 25.0f;
      return five_steps(top, values);
    }
    default:
      return;
  }
}

void UPDATEMAXMINXDATA(const CptPlotItems& items, std::int32_t, model::CptPlotLayout& layout) {
  for (int k = 1; k <= model::kCptPlotColumns; ++k) {
    CALCULATEUSERXSCALECPT(items[k], single(layout.XMAX[k]), blocks.update);
    layout.XMIN[k] = blocks.update[1];
    layout.XMAX[k] = blocks.update[6];
    if (items[k] == kSbtnItem) layout.XMIN[k] = 0.0, layout.XMAX[k] = 9.0;
  }
}

void CALCULATEMAXMINXDATA(const CptPlotItems& items, std::int32_t unit_system, const CptWork& work,
                          model::CptPlotLayout& layout) {
  const auto x = std::make_unique<CptPlotValues>();
  const std::int32_t n = work.settings.n;
  const int count = n < 0 ? 0 : n > model::kMaxCptPoints ? model::kMaxCptPoints : n;
  for (int k = 1; k <= model::kCptPlotColumns; ++k) {
    x->fill(kMissing);  // an item that writes nothing leaves no value to count
    CALCULATECPTPLOTDATA(work, *x, count, items[k], unit_system);
    float m = kNoPoints;
    for (int i = 1; i <= count; ++i)
      if ((*x)[i] > m) m = (*x)[i];  // false for a missing point
    CALCULATEUSERXSCALECPT(items[k], m, blocks.data);
    layout.XMIN[k] = blocks.data[1];
    layout.XMAX[k] = blocks.data[6];
    if (items[k] == kSbtnItem) layout.XMIN[k] = 0.0, layout.XMAX[k] = 9.0;
  }
}

capacity::CptStatus interpret_cpt_for_display(model::ProjectModel& project, std::int32_t cpt_number,
                                              std::int32_t unit_system, CptWork& work) {
  // Departure: the documented interpretation also writes qt and Ic into the record, here each
  // time a CPT is shown. The views interpret into their working arrays alone, so that looking at
  // a CPT (Display, a repaint, the data table, the manager or the options ended unchanged) leaves
  // the project as it was: a record the program never interpreted, or one interpreted in the
  // other unit system, would otherwise change by showing it, ask to save, and over results ask
  // to delete them. A change to a CPT's points or options writes them, and so does the run.
  const capacity::CptStatus status = capacity::interpret_cpt_record(project.CPTSTORE, cpt_number, unit_system, work);
  // A CPT that cannot be interpreted shows nothing, rather than the numbers of the one before.
  if (status != capacity::CptStatus::ok) work.settings.n = 0;
  CALCULATEMAXMINXDATA(project.CPTPLOTCOLUMNS, unit_system, work, project.CPTPLOTLAYOUT);
  return status;
}

CptXRange drawable_x_range(double low, double high, bool logarithmic) {
  if (logarithmic) {
    // The permeability scale's first value where the minimum has no logarithm.
    if (!std::isfinite(low) || !(low > 0.0) || low > 1e300) low = 1e-10;
    if (!std::isfinite(high) || !(high > low)) high = low * 1e10;
    return {low, high};
  }
  if (!std::isfinite(low) || std::fabs(low) > 1e300) low = 0.0;
  if (!std::isfinite(high) || !(high > low)) high = low + std::fmax(1.0, std::fabs(low));
  return {low, high};
}

bool cpt_point_shown(float value, double xmin, double xmax, double depth_m) {
  const double v = value;
  return v > xmin && v < xmax && depth_m > 0.0;  // all false for NaN
}

void reset_cpt_plot_blocks() { blocks = PlotBlocks{}; }

}  // namespace cpt
