/*
 * Turns the stored node results of a pile section into the resistances of a design standard, for
 * charts and for single values. The standard number selects a group and its table of quantities,
 * where a quantity is one term or the smaller of two, and a term pairs a form with coefficients
 * for shaft and base. A caller's item number is resolved to a table entry, the entry's
 * coefficients are worked out from the design factors, and the result is evaluated from the
 * section's terms at a node. Entries are found by position, so the order of the tables carries
 * meaning.
 */
#include "results_values/capacity_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace results_values {
namespace {

using model::DesignFactors;

// A coefficient either multiplies or divides: coefficient_value looks at multiply first and
// ignores the divisors when it is set.
constexpr Coefficient times(Factor f) { return {.multiply = f}; }
constexpr Coefficient over(Factor f) { return {.divide1 = f}; }
constexpr Coefficient over(Factor f, Factor g) { return {.divide1 = f, .divide2 = g}; }

constexpr Term unit_shaft{Form::unit_shaft};
constexpr Term unit_base{Form::unit_base};
constexpr Term stress{Form::effective_stress};
// The empty default of shaft, base and sum serves the resistances to which no factor applies.
constexpr Term shaft(Coefficient s = {}) { return {Form::shaft, s}; }
constexpr Term base(Coefficient b = {}) { return {Form::base, {}, b}; }
// A sum keeps its one coefficient in s and scales shaft and base together; a split scales each by
// its own.
constexpr Term sum(Coefficient s = {}) { return {Form::sum, s}; }
constexpr Term split(Coefficient s, Coefficient b) { return {Form::split, s, b}; }

using enum Factor;

// Working load design: factors divide. Qa1 divides by the total-resistance factor.
constexpr Quantity kWorkingLoad[] = {
    {"fs", unit_shaft},
    {"fb", unit_base},
    {"Qs", shaft()},
    {"Qb", base()},
    {"Qult", sum()},
    {"Qa1", sum(over(total1))},
    {"Qa2", split(over(shaft1), over(base1))},
    {"Qa", sum(over(total1)), split(over(shaft1), over(base1))},
    {"Qt-ult", shaft()},
    {"Qt-a", shaft(over(tension1))},
    {"SigmaV'", stress},
};

// AASHTO and AS 2159: factors multiply.
constexpr Quantity kFactored[] = {
    {"qs", unit_shaft},
    {"qb", unit_base},
    {"Rsn", shaft()},
    {"Rbn", base()},
    {"Rn", sum()},
    {"Rsr", shaft(times(shaft1))},
    {"Rbr", base(times(base1))},
    {"Rr", split(times(shaft1), times(base1))},
    {"Rup", shaft()},
    {"Rtr", shaft(times(tension1))},
    {"SigmaV'", stress},
};

// Eurocode 7 UK, DA1: factors divide together with the model factor; two combinations. A
// tension resistance takes the tensile factor of its combination.
// Departure: the rule divides the second combination's tension resistance (Rtd2) by that
// combination's total-resistance factor and uses its tensile factor nowhere; Rtd2 takes the
// tensile factor the user enters for it, as Rtd1 takes the first combination's, so that the
// field the dialog offers counts and a compression factor does not stand for a tension one.
constexpr Quantity kEurocodeUk[] = {
    {"qsk", unit_shaft},
    {"qbk", unit_base},
    {"Rsk", shaft(over(model_factor))},
    {"Rbk", base(over(model_factor))},
    {"Rk", sum(over(model_factor))},
    {"Rd1", split(over(model_factor, shaft1), over(model_factor, base1))},
    {"Rd2", split(over(model_factor, shaft2), over(model_factor, base2))},
    {"Rd", split(over(model_factor, shaft1), over(model_factor, base1)),
     split(over(model_factor, shaft2), over(model_factor, base2))},
    {"Rtk", shaft(over(model_factor))},
    {"Rtd1", shaft(over(model_factor, tension1))},
    {"Rtd2", shaft(over(model_factor, tension2))},  // the tensile factor: see above
    {"SigmaV'", stress},
};

// Eurocode 7 others, Singapore and Malaysia.
constexpr Quantity kEurocode[] = {
    {"qsk", unit_shaft},
    {"qbk", unit_base},
    {"Rsk", shaft(over(model_factor))},
    {"Rbk", base(over(model_factor))},
    {"Rk", sum(over(model_factor))},
    {"Rsd", shaft(over(model_factor, shaft1))},
    {"Rbd", base(over(model_factor, base1))},
    {"Rd", split(over(model_factor, shaft1), over(model_factor, base1))},
    {"Rtk", shaft(over(model_factor))},
    {"Rtd", shaft(over(model_factor, tension1))},
    {"SigmaV'", stress},
};

// This standard shares the factored table with standard 2 but takes its base factor differently,
// see factor_value.
constexpr std::int32_t kAs2159 = 5;

// A missing divisor counts as 1, because factor_value gives 1 for Factor::none. Divisors 1.25 and
// 1.6 give 1 / 2.0 = 0.5.
double coefficient_value(const DesignFactors& factors, const Coefficient& c) {
  if (c.multiply != Factor::none) return factor_value(factors, c.multiply);
  if (c.divide1 == Factor::none && c.divide2 == Factor::none) return 1.0;
  // The reciprocal of the product, applied as a multiplier.
  return 1.0 / (factor_value(factors, c.divide1) * factor_value(factors, c.divide2));
}

// Both coefficients are looked up whatever the form; term_value uses those its form needs.
PreparedTerm prepare_term(const Term& t, const DesignFactors& factors) {
  return {t.form, coefficient_value(factors, t.s), coefficient_value(factors, t.b)};
}

// The unit resistances and the effective stress pass through without a coefficient. The shaft S
// already includes any inside shaft, which terms_at has multiplied in.
double term_value(const PreparedTerm& t, const NodeTerms& v, Precision precision) {
  switch (t.form) {
    case Form::unit_shaft: return v.fs;
    case Form::unit_base: return v.fb;
    case Form::effective_stress: return v.sv;
    case Form::shaft: return v.S * t.s;
    case Form::base: return v.B * t.b;
    case Form::sum: {
      // The charts add the two single-precision terms in single precision.
      const double total = precision == Precision::chart
                               ? static_cast<double>(static_cast<float>(v.S) + static_cast<float>(v.B))
                               : v.S + v.B;
      return total * t.s;
    }
    // Unlike the sum, this adds in double at chart precision too. A shaft of 16777216 and a base
    // of 1 make 16777217 here with coefficients of 1, but 16777216 in the single-precision sum.
    case Form::split: return v.S * t.s + v.B * t.b;
  }
  // A form without a case gives NaN instead of a number that could pass for a resistance.
  return std::numeric_limits<double>::quiet_NaN();
}

// Returns a reference into the table, so section_terms can keep its address. The section is not
// checked here; design_value and the chart routines check it beforehand.
const model::Array<double, model::kMaxNodes>& node_values(const model::NodeValues& table,
                                                          std::int32_t section) {
  return table[section];
}

// Both bounds belong to the range.
bool within(std::int32_t value, std::int32_t low, std::int32_t high) {
  return value >= low && value <= high;
}

// What one chart-data call writes, once its arguments have passed the checks.
void fill_chart_data(const model::ProjectModel& project, std::span<float> x, std::span<float> y,
                     std::int32_t n, std::int32_t section, const Quantity& quantity,
                     bool plugged) {
  // Section terms and coefficients are the same for the whole pile, so they are resolved once,
  // ahead of the loop.
  const SectionTerms terms = section_terms(project, section, plugged, Precision::chart);
  const PreparedQuantity prepared = prepare(quantity, project.DESIGNFACTORS);
  const double length = project.ANALYSISOPTIONS.ANALYSISMAXLENGTH;
  // n increments make n + 1 points, and n = 0 makes one. Nodes count from 1, so point j reads node
  // j + 1. Resistance goes to x and depth to y.
  for (int j = 0; j <= n; ++j) {
    const auto k = static_cast<std::size_t>(j);
    y[k] = single(node_depth(j, length, n));
    x[k] = single(value_at(prepared, terms_at(terms, j + 1), Precision::chart));
  }
}

// The checks both chart-data routines make before they write anything.
bool chart_call_fits(std::span<float> x, std::span<float> y, std::int32_t n,
                     std::int32_t section) {
  if (!within(section, 1, model::kMaxSections)) return false;
  if (!within(n, 0, model::kMaxPileLengths)) return false;
  // n is known to be non-negative by now; a negative n would turn into a huge count in this cast.
  // For n = 10 both spans need at least 11 elements.
  const auto points = static_cast<std::size_t>(n) + 1;
  return x.size() >= points && y.size() >= points;
}

}  // namespace

// Gives the infinities explicitly, since C++ leaves the conversion of a double beyond the float
// range undefined: 1e39 becomes infinity. A NaN fails both comparisons and goes through the cast.
float single(double value) {
  // Halfway between the largest float and 2^128: from here on the nearest float is infinite.
  constexpr double kOverflow = 0x1.ffffffp127;
  if (value >= kOverflow) return std::numeric_limits<float>::infinity();
  if (value <= -kOverflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// Standards with the same list of quantities share a group. Any number outside 1 to 7 has none,
// and the callers here then return without a value or leave their arrays as they were.
std::optional<StandardGroup> standard_group(std::int32_t standard) {
  switch (standard) {
    case 1: return StandardGroup::working_load;
    case 2: case 5: return StandardGroup::factored;
    case 3: return StandardGroup::eurocode_uk;
    case 4: case 6: case 7: return StandardGroup::eurocode;
    default: return std::nullopt;
  }
}

// A standard of zero or below counts as 1, working load. Numbers above 7 pass through unchanged
// and find no group.
std::int32_t drawn_standard(const DesignFactors& factors) { return std::max(factors.STANDARD, 1); }

// Factor::none gives 1 so that an absent divisor drops out of the product in coefficient_value.
double factor_value(const DesignFactors& f, Factor role) {
  switch (role) {
    case Factor::none: return 1.0;
    case Factor::shaft1: return f.SHAFTFACTOR1;
    // Under standard 5 the shaft factor serves the base as well and BASEFACTOR1 is not read. With
    // a shaft factor of 0.6 and a base factor of 0.4, the base is multiplied by 0.6 there and by
    // 0.4 under standard 2.
    case Factor::base1: return drawn_standard(f) == kAs2159 ? f.SHAFTFACTOR1 : f.BASEFACTOR1;
    case Factor::total1: return f.TOTALFACTOR1;
    case Factor::tension1: return f.TENSIONFACTOR1;
    case Factor::shaft2: return f.SHAFTFACTOR2;
    case Factor::base2: return f.BASEFACTOR2;
    case Factor::tension2: return f.TENSIONFACTOR2;
    case Factor::model_factor: return f.MODELFACTOR;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// The span refers to constant tables that live as long as the program, so a caller may keep it.
// Entry numbers count from 1, hence the subtraction wherever one is used as an index.
std::span<const Quantity> quantity_table(StandardGroup group) {
  switch (group) {
    case StandardGroup::working_load: return kWorkingLoad;
    case StandardGroup::factored: return kFactored;
    case StandardGroup::eurocode_uk: return kEurocodeUk;
    case StandardGroup::eurocode: return kEurocode;
  }
  return {};
}

// This gives 9 for eurocode_uk with its 12 entries and 8 for the other groups with 11. The item
// mappings below rely on each table keeping two unit resistances in front and the stress last.
int capacity_quantity_count(StandardGroup group) {
  // fs and fb before them, sigma'v after.
  return static_cast<int>(quantity_table(group).size()) - 3;
}

// The item is the table entry itself, and the plug state is left to the flag the caller passes
// along.
std::optional<ItemRef> capacity_item(StandardGroup group, std::int32_t item) {
  if (!within(item, 1, static_cast<std::int32_t>(quantity_table(group).size()))) return std::nullopt;
  return ItemRef{item, PlugState::as_flag};
}

// The list for an open-ended pipe holds the unit shaft, the capacities plugged, the same
// capacities unplugged, then the stress; the unit base is left out. With m = 8, item 1 is entry 1,
// items 2 to 9 are entries 3 to 10 plugged, items 10 to 17 are entries 3 to 10 unplugged, and item
// 18 is entry 11. The unit shaft and the stress are the same in either state, so plugged is only
// nominal for them.
std::optional<ItemRef> pipe_capacity_item(StandardGroup group, std::int32_t item) {
  const int m = capacity_quantity_count(group);
  if (item == 1) return ItemRef{1, PlugState::plugged};
  if (within(item, 2, m + 1)) return ItemRef{item + 1, PlugState::plugged};
  if (within(item, m + 2, 2 * m + 1)) return ItemRef{item - m + 1, PlugState::unplugged};
  if (item == 2 * m + 2) return ItemRef{m + 3, PlugState::plugged};
  return std::nullopt;
}

// Curves cover the capacities only, so curve 1 is entry 3, past the two unit resistances.
std::optional<ItemRef> design_curve(StandardGroup group, std::int32_t curve) {
  if (!within(curve, 1, capacity_quantity_count(group))) return std::nullopt;
  return ItemRef{curve + 2, PlugState::as_flag};
}

// The plugged curves come first, then the unplugged ones in the same order: with m = 8, curves 1
// and 9 both show entry 3.
std::optional<ItemRef> pipe_design_curve(StandardGroup group, std::int32_t curve) {
  const int m = capacity_quantity_count(group);
  if (within(curve, 1, m)) return ItemRef{curve + 2, PlugState::plugged};
  if (within(curve, m + 1, 2 * m)) return ItemRef{curve - m + 2, PlugState::unplugged};
  return std::nullopt;
}

// A section number out of range counts as no open-ended pipe, so plugged_flag gives 1 for it.
bool open_ended_pipe(const model::PileSectionTable& sections, std::int32_t section) {
  if (!within(section, 1, model::kMaxSections)) return false;
  return sections.SECTIONTYPE[section] == model::kSectionPipe &&
         sections.PIPEEND[section] == model::kPipeOpen;
}

std::int32_t plugged_flag(const model::PileSectionTable& sections, std::int32_t section) {
  return open_ended_pipe(sections, section) ? 0 : 1;
}

// The plug state selects the base rows and the shaft multiplier; the unit shaft and the stress do
// not depend on it. With eta = 0.5 the shaft counts 1.5 times when unplugged and once when
// plugged.
SectionTerms section_terms(const model::ProjectModel& project, std::int32_t section, bool plugged,
                           Precision precision) {
  const model::AxialCapacityResults& axial = project.AXIALCAPACITYRESULTS;
  const model::EndBearingResults& end = project.ENDBEARINGRESULTS;
  const double eta = project.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR;
  double multiplier = 1.0;
  if (!plugged) {
    // The outside shaft plus the inside shaft reduced by eta: Qs x (1 + eta), the inside shaft
    // taken as large as the outside. The segment forces and the load transfer count the inside
    // by its own diameter instead, perimeter x (1 + eta x d2 / d1) (capacity/resistance.cpp,
    // settlement/pile_integration.cpp), so the totals here stand above the force distribution's
    // by eta x (1 - d2 / d1) of the outside shaft: each is the rule of its own table.
    multiplier = precision == Precision::chart ? static_cast<double>(1.0f + single(eta)) : 1.0 + eta;
  }
  // These are pointers into the project's own results, not copies, so the terms must not outlive
  // the project.
  return {
      .fs = &node_values(axial.unit_shaft, section),
      .fb = &node_values(plugged ? end.unit_base_plugged : end.unit_base_unplugged, section),
      .qs = &node_values(axial.shaft_capacity, section),
      .qb = &node_values(plugged ? axial.base_capacity_plugged : axial.base_capacity_unplugged,
                         section),
      .sv = &node_values(axial.effective_stress, section),
      .shaft_multiplier = multiplier,
      .precision = precision,
  };
}

// Takes the plug state from the section itself: unplugged for an open-ended pipe, plugged for
// everything else.
SectionTerms section_terms(const model::ProjectModel& project, std::int32_t section,
                           Precision precision) {
  return section_terms(project, section, !open_ended_pipe(project.PILESECTIONTABLE, section),
                       precision);
}

// The node counts from 1 and is not checked here. The shaft multiplier is applied at this point,
// so every later form sees the full shaft.
NodeTerms terms_at(const SectionTerms& t, int node) {
  if (t.precision == Precision::real64) {
    return {(*t.fs)[node], (*t.fb)[node], (*t.qs)[node] * t.shaft_multiplier, (*t.qb)[node],
            (*t.sv)[node]};
  }
  // At chart precision the shaft is rounded to float before it is multiplied. The multiplier was
  // formed in float too, so casting it back loses nothing.
  const float shaft = single((*t.qs)[node]) * static_cast<float>(t.shaft_multiplier);
  return {single((*t.fs)[node]), single((*t.fb)[node]), shaft, single((*t.qb)[node]),
          single((*t.sv)[node])};
}

// The result holds plain numbers, so it must be prepared again after a design factor changes.
PreparedQuantity prepare(const Quantity& quantity, const DesignFactors& factors) {
  PreparedQuantity p{prepare_term(quantity.term, factors), std::nullopt};
  if (quantity.or_smaller) p.or_smaller = prepare_term(*quantity.or_smaller, factors);
  return p;
}

// The smaller of the two terms governs. For Qa with S = 600, B = 400, a total factor of 2, a shaft
// factor of 2 and a base factor of 4, the sum gives 500 and the split 300 + 100 = 400, so the
// value is 400. If one term is NaN, fmin returns the other.
double value_at(const PreparedQuantity& quantity, const NodeTerms& terms, Precision precision) {
  const double value = term_value(quantity.term, terms, precision);
  if (!quantity.or_smaller) return value;
  return std::fmin(value, term_value(*quantity.or_smaller, terms, precision));
}

// The entry is a position in the standard's table, not an item number of a pipe list. The caller
// decides the plug state, even for a section that is no pipe.
std::optional<double> design_value(const model::ProjectModel& project, int entry,
                                   std::int32_t section, int node, bool plugged,
                                   Precision precision) {
  const auto group = standard_group(drawn_standard(project.DESIGNFACTORS));
  if (!group) return std::nullopt;
  const std::span<const Quantity> table = quantity_table(*group);
  if (!within(entry, 1, static_cast<int>(table.size()))) return std::nullopt;
  // These checks must come before section_terms and terms_at, which index the result tables with
  // both numbers.
  if (!within(section, 1, model::kMaxSections) || !within(node, 1, model::kMaxNodes))
    return std::nullopt;
  const PreparedQuantity prepared =
      prepare(table[static_cast<std::size_t>(entry - 1)], project.DESIGNFACTORS);
  return value_at(prepared, terms_at(section_terms(project, section, plugged, precision), node),
                  precision);
}

// j counts increments from 0 at the head, so j = 3 of n = 4 over a length of 20 lies at 15.
// Without increments the depth is 0, which also avoids a division by zero.
double node_depth(int j, double length, int n) {
  if (n <= 0) return 0.0;
  return static_cast<double>(j) * length / static_cast<double>(n);
}

// An unknown standard, a bad item or arguments that do not fit leave x and y unchanged, and the
// caller is not told. Only a plugged value of 1 means plugged; any other number selects the
// unplugged results.
void CALCULATEFUNDARAPLOTDATA(const model::ProjectModel& project, std::span<float> x,
                              std::span<float> y, std::int32_t n, std::int32_t section,
                              std::int32_t item, std::int32_t plugged) {
  const auto group = standard_group(drawn_standard(project.DESIGNFACTORS));
  if (!group) return;
  const auto ref = capacity_item(*group, item);
  if (!ref || !chart_call_fits(x, y, n, section)) return;
  fill_chart_data(project, x, y, n, section,
                  quantity_table(*group)[static_cast<std::size_t>(ref->entry - 1)], plugged == 1);
}

// There is no plugged argument because the item number carries the state, see pipe_capacity_item.
// The section is not tested for being an open-ended pipe, so the caller chooses between this
// routine and the one above.
void CALCULATEFUNDARAPLOTDATAPIPESECTION(const model::ProjectModel& project, std::span<float> x,
                                         std::span<float> y, std::int32_t n,
                                         std::int32_t section, std::int32_t item) {
  const auto group = standard_group(drawn_standard(project.DESIGNFACTORS));
  if (!group) return;
  const auto ref = pipe_capacity_item(*group, item);
  if (!ref || !chart_call_fits(x, y, n, section)) return;
  fill_chart_data(project, x, y, n, section,
                  quantity_table(*group)[static_cast<std::size_t>(ref->entry - 1)],
                  ref->state != PlugState::unplugged);
}

}  // namespace results_values
