#pragma once
// The design values of the capacity results: one table of quantities per group of design
// standards, each quantity a formula over the shaft term S, the base term B and the design
// factors. Every capacity view (charts, grids, key results, design curves, reports) reads its
// numbers through this module: its item lists and curve numbers are index maps into the tables,
// so no view writes a formula of its own.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/project_model.h"

namespace results_values {

// ---------------------------------------------------------------------------------------------
// Standard groups: 1 working load; 2 AASHTO and 5 AS 2159; 3 Eurocode 7 UK (DA1); 4, 6 and 7
// Eurocode 7 others, Singapore and Malaysia.
enum class StandardGroup : std::uint8_t { working_load, factored, eurocode_uk, eurocode };

// The group of DESIGNSTANDARD, none outside 1 to 7.
std::optional<StandardGroup> standard_group(std::int32_t standard);

// The standard every results view and report draws by: the project's, with a value below 1 (a
// file may hold 0 or a negative one) drawn as 1, working load design. Only read: the project
// keeps what its file holds, so a look at the results never changes the file.
std::int32_t drawn_standard(const model::DesignFactors& factors);

// ---------------------------------------------------------------------------------------------
// Precision of an evaluation.
//  chart:  the charts' arithmetic: the stored values, and 1 + eta, rounded to single precision;
//          S x (1 + eta) and S + B formed in single precision; factors applied in double as the
//          reciprocal of the factor (or of the product of factors); the caller rounds the result
//          to single precision when it stores it.
//  real64: the grids' and reports' arithmetic: the stored doubles and 1 + eta in double.
enum class Precision : std::uint8_t { chart, real64 };

// The nearest single-precision number, as the hardware rounds: beyond the float range an
// infinity of that sign (never undefined behaviour), NaN stays NaN.
float single(double value);

// ---------------------------------------------------------------------------------------------
// The factors a formula reads, by role. base1 under AS 2159 (standard 5) is the compression
// reduction factor phi_gc (SHAFTFACTOR1): the standard reduces the whole ultimate strength, and
// its dialog never writes BASEFACTOR1.
enum class Factor : std::uint8_t {
  none,
  shaft1,    // SHAFTFACTOR1: Fs, phi_s, gamma_s (DA1-C1), phi_gc
  base1,     // BASEFACTOR1: Fb, phi_b, gamma_b (DA1-C1); phi_gc under AS 2159
  total1,    // TOTALFACTOR1: the total-resistance factor of working load design
  tension1,  // TENSIONFACTOR1: Fst, phi_ug, gamma_st (DA1-C1), phi_gt
  shaft2,    // SHAFTFACTOR2: DA1-C2 gamma_s
  base2,     // BASEFACTOR2: DA1-C2 gamma_b
  tension2,  // TENSIONFACTOR2: DA1-C2 gamma_st
  model_factor,  // MODELFACTOR: gamma_Rd
};

// The value of a factor role for the project's factors and standard (1 for none).
double factor_value(const model::DesignFactors& factors, Factor role);

// A coefficient: times `multiply`, or divided by the product divide1 x divide2 (a factor of
// none counts as 1).
struct Coefficient {
  Factor multiply = Factor::none;
  Factor divide1 = Factor::none;
  Factor divide2 = Factor::none;
};

enum class Form : std::uint8_t {
  unit_shaft,        // fs
  unit_base,         // fb (plugged) or fbu (unplugged)
  effective_stress,  // sigma'v
  shaft,             // S x s
  base,              // B x b
  sum,               // (S + B) x s, the sum formed before the factor
  split,             // S x s + B x b, the factored terms added in double
};

struct Term {
  Form form;
  Coefficient s{};
  Coefficient b{};
};

// A quantity is one term, or the smaller (fmin) of two.
struct Quantity {
  std::string_view symbol;  // the quantity's short name, as the item lists know it
  Term term;
  std::optional<Term> or_smaller{};
};

// The quantities of a group in CAPACITYRESULTITEM order: fs, fb, the capacity quantities, and
// sigma'v last (11 entries; 12 for Eurocode 7 UK).
std::span<const Quantity> quantity_table(StandardGroup group);
// The capacity quantities of a group: entries 3 .. m + 2 (m = 8; 9 for Eurocode 7 UK).
int capacity_quantity_count(StandardGroup group);

// ---------------------------------------------------------------------------------------------
// Index maps. Each names an entry (1-based) of the group's quantity table and the state of the
// open-ended pipe it is taken in.
enum class PlugState : std::uint8_t {
  as_flag,    // the caller's plugged flag decides
  plugged,    // S = Qs, B = Qb, fb
  unplugged,  // S = Qs x (1 + eta), B = Qbu, fbu
};

struct ItemRef {
  int entry;
  PlugState state;
};

// CAPACITYRESULTITEM: item i is entry i (1 .. 11, or 12 for Eurocode 7 UK).
std::optional<ItemRef> capacity_item(StandardGroup group, std::int32_t item);
// PIPECAPACITYRESULTITEM: 1 fs; 2 .. m + 1 the capacity quantities plugged; m + 2 .. 2m + 1
// the same unplugged; 2m + 2 sigma'v.
std::optional<ItemRef> pipe_capacity_item(StandardGroup group, std::int32_t item);
// The design curves of the design capacity charts: curve c (1 .. m) is capacity quantity c,
// in the caller's state.
std::optional<ItemRef> design_curve(StandardGroup group, std::int32_t curve);
// The open-pipe numbering of the design curves: 1 .. m plugged, m + 1 .. 2m unplugged.
std::optional<ItemRef> pipe_design_curve(StandardGroup group, std::int32_t curve);

// ---------------------------------------------------------------------------------------------
// Shaft and base terms.

// The open-ended pipe rule: a section of PILESECTIONTYPE 5 with PIPEEND 2 is an unplugged open
// pipe. Section outside 1 .. 10: false.
bool open_ended_pipe(const model::PileSectionTable& sections, std::int32_t section);
// The plugged flag the views pass: 0 for an open-ended pipe, 1 otherwise.
std::int32_t plugged_flag(const model::PileSectionTable& sections, std::int32_t section);

// The values one node contributes, in the evaluation's precision (in chart precision every one
// is a single-precision value).
struct NodeTerms {
  double fs;  // unit shaft resistance
  double fb;  // unit end bearing, plugged or unplugged
  double S;   // shaft term
  double B;   // base term
  double sv;  // effective vertical stress
};

// One section's terms in one state, read node by node. Made once per curve or column.
struct SectionTerms {
  const model::Array<double, model::kMaxNodes>* fs;
  const model::Array<double, model::kMaxNodes>* fb;
  const model::Array<double, model::kMaxNodes>* qs;
  const model::Array<double, model::kMaxNodes>* qb;
  const model::Array<double, model::kMaxNodes>* sv;
  double shaft_multiplier;  // 1, or 1 + eta (a single-precision value in chart precision)
  Precision precision;
};

// Section 1 .. 10 (the caller checks it); plugged selects Qs, Qb, fb, otherwise the unplugged
// terms of an open-ended pipe.
SectionTerms section_terms(const model::ProjectModel& project, std::int32_t section, bool plugged,
                           Precision precision);
// The same in the state the open-ended pipe rule gives the section: what every view that shows
// a section as it is built (not both states side by side) reads.
SectionTerms section_terms(const model::ProjectModel& project, std::int32_t section,
                           Precision precision);
// Node 1 .. 501 (the caller checks it).
NodeTerms terms_at(const SectionTerms& terms, int node);

// ---------------------------------------------------------------------------------------------
// Evaluation.

// A quantity with its coefficients resolved against the project's factors, once per curve.
struct PreparedTerm {
  Form form;
  double s;
  double b;
};
struct PreparedQuantity {
  PreparedTerm term;
  std::optional<PreparedTerm> or_smaller;
};
PreparedQuantity prepare(const Quantity& quantity, const model::DesignFactors& factors);

// The quantity's value from one node's terms, in double (in chart precision the caller rounds
// it to single precision with single()). Zero, negative and NaN factors keep their IEEE result.
double value_at(const PreparedQuantity& quantity, const NodeTerms& terms, Precision precision);

// One value in one go: entry (1-based) of the project's standard group (drawn_standard) at node
// 1 .. 501 of section 1 .. 10. None when the standard, entry, section or node is out of range.
std::optional<double> design_value(const model::ProjectModel& project, int entry,
                                   std::int32_t section, int node, bool plugged,
                                   Precision precision);

// The depth of node j + 1: j x L / n in double; with n = 0 (or less) the single node is at 0.
double node_depth(int j, double length, int n);

// ---------------------------------------------------------------------------------------------
// Chart data. Both fill x (the item's value) and y (the node depth, ANALYSISMAXLENGTH over n
// steps) for j = 0 .. n in single precision, from the project's DESIGNSTANDARD (one below 1 as
// 1: drawn_standard). Nothing is written when the standard is above 7, the item is not in its
// list, the section is not 1 .. 10, n is not 0 .. 500, or x or y holds fewer than n + 1 values.

// plugged: 1 the plugged values, any other value the unplugged values of an open-ended pipe.
void CALCULATEFUNDARAPLOTDATA(const model::ProjectModel& project, std::span<float> x,
                              std::span<float> y, std::int32_t n, std::int32_t section,
                              std::int32_t item, std::int32_t plugged);

void CALCULATEFUNDARAPLOTDATAPIPESECTION(const model::ProjectModel& project, std::span<float> x,
                                         std::span<float> y, std::int32_t n,
                                         std::int32_t section, std::int32_t item);

}  // namespace results_values
