// The earlier path's totals of one section: node inputs, shaft and base per node, segment forces
// and the shaft capacity down to every node.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "capacity/earlier_path.h"
#include "earlier_cases.h"
#include "model/records_pile.h"
#include "model/input_ranges.h"
#include "model/older_project.h"
#include "model/section_properties.h"

namespace capacity {
namespace {

// A value the layer data could not give (NaN parameters and limits from a damaged file) is
// stored as nothing rather than as a NaN that every sum after it would carry.
void finite_or_zero(std::span<double> values) {
  // Infinities are cleared as well as NaN. One bad fs at node 4 would otherwise spoil segments 4
  // and 5 and each running total from node 4 down.
  for (double& v : values)
    if (!std::isfinite(v)) v = 0.0;
}

}  // namespace

EarlierLayers EarlierLayerData::view() const {
  // The count is clamped before it sizes the spans, so a damaged count cannot reach past the
  // arrays. The spans point into this object, which must outlive the view.
  const auto n = static_cast<std::size_t>(std::clamp(count, 0, model::kMaxLayers));
  EarlierLayers layers{static_cast<std::int32_t>(n),
                       std::span<const double>(thickness).first(n),
                       std::span<const std::int32_t>(soil_type).first(n),
                       std::span<const std::int32_t>(model).first(n),
                       std::span<const std::int32_t>(strength_code).first(n),
                       std::span<const MaterialParams>(params).first(n),
                       std::span<const double>(fs_max).first(n),
                       std::span<const double>(fb_max).first(n),
                       water_table,
                       nullptr,
                       std::span<const std::uint8_t>(entered_finite).first(n)};
  return layers;
}

void translate_older_layers(const model::OlderLayerCopies& copies, std::int32_t pile_type, double water_table,
                            EarlierLayerData& out) {
  // Starting from an empty object keeps layers of an earlier, longer profile from surviving behind
  // the new count.
  out = EarlierLayerData{};
  out.count = std::clamp(copies.count, 0, model::kMaxLayers);
  out.water_table = water_table;
  // The older copies count layers from 1 and the output from 0: copy 1 goes to index 0.
  for (int l = 1; l <= out.count; ++l) {
    const auto i = static_cast<std::size_t>(l - 1);
    out.thickness[i] = copies.thickness[l];
    out.fs_max[i] = copies.fs_max[l];
    out.fb_max[i] = copies.fb_max[l];
    out.soil_type[i] = copies.soil_type[l];
    out.strength_code[i] = copies.strength_code[l];
    MaterialParams p = copies.params[l];
    // Judged on the values as entered, before the translation gets p and may rewrite it. Moving
    // this below the call would test translated numbers instead.
    out.entered_finite[i] = std::isfinite(p[2]) && std::isfinite(p[8]) ? 1 : 0;
    out.model[i] = model::translate_older_method(copies.soil_type[l], pile_type, copies.strength_code[l],
                                                 copies.model_number[l], p);
    out.params[i] = p;
  }
}

// Computes unit and segment values for one section: it checks the input, forms the nodes from the
// layers, runs the shaft routine, then the end bearing with each node as a toe, and last turns fs
// into segment forces. The caller may use the results only when the status is ok, as a late
// refusal leaves them partly filled.
Status CALCULATEUNITULSFSFB(const EarlierSectionInput& in, EarlierSectionResults& out) {
  const std::int32_t n = in.n;
  if (n < 1 || n > kEarlierMaxSegments) return refuse(StatusCode::pile_lengths, "NUMPILELENGTHS", 0, n);
  // Written as a negated comparison so that NaN is refused too. Later divisions by d1 rely on
  // this.
  if (!(in.d1 > 0.0) || !std::isfinite(in.d1)) {
    Status st = refuse(StatusCode::section_dimension, "SECTIONDIAMETER", 0, in.d1);
    st.label = model::section_dimension_label(in.section_type, 1);
    st.rule = "must be greater than zero";
    return st;
  }
  if (!std::isfinite(in.max_length)) return refuse(StatusCode::max_length, "ANALYSISMAXLENGTH", 0, in.max_length);
  if (!std::isfinite(in.head_depth)) return refuse(StatusCode::head_depth, "PILEHEADDEPTH", 0, in.head_depth);

  double perimeter = 0.0, gross = 0.0, net = 0.0, second = 0.0;
  model::PILESECTIONPROPERTIES(in.section_type, in.d1, in.d2, in.d3, in.d4, perimeter, gross, net, second);

  out.n = n;
  const auto count = static_cast<std::size_t>(n) + 1;
  const double length = std::max(in.max_length, 0.001);
  StrengthWatch watch;
  // A copy of the view, so the watch can be attached without changing the caller's input. The
  // watch is local and ends with this call.
  EarlierLayers layers = in.layers;
  layers.watch = &watch;

  // The shaft routine's node inputs, from the layer at each node.
  std::vector<EarlierNode> nodes(count);
  for (std::size_t k = 0; k < count; ++k) {
    // The same floored length and node spacing as in the shaft routine, so the layer data belongs
    // to the depth at which fs is computed.
    const double z = in.head_depth + static_cast<double>(k) * length / n;
    const earlier::DepthValues v = earlier::depth_values(layers, z, in.d1);
    EarlierNode& node = nodes[k];
    node.eff_stress = v.eff_stress;
    node.crit_stress = v.crit_stress;
    node.depth_in_layer = v.in_layer;
    // Without layers the index is -1 and the node keeps its default values.
    if (v.layer >= 0) {
      const auto j = static_cast<std::size_t>(v.layer);
      node.model = layers.model[j];
      node.params = layers.params[j];
      node.fs_max = j < layers.fs_max.size() ? layers.fs_max[j] : 0.0;
    }
    out.eff_stress[k] = v.eff_stress;
  }
  const EarlierShaftSection shaft{n, in.d1, in.d2, in.max_length, in.head_depth, in.section_type, in.plugged,
                                  in.load_direction};
  CALCULATEPILEULTIMATESHAFTFRICTION(shaft, nodes, out.fs, {});
  // Cleaned before the segment forces are formed from neighbouring pairs of fs.
  finite_or_zero(std::span<double>(out.fs).first(count));
  finite_or_zero(std::span<double>(out.eff_stress).first(count));

  // The base: plugged over Ag; unplugged pipes and H sections over An; other sections are solid.
  const bool annulus = in.plugged != 1 && (in.section_type == model::kSectionPipe || in.section_type == model::kSectionH);
  const EarlierBaseSection base{in.d1, in.d2, in.section_type, gross, net, in.zone_above, in.zone_below};
  const double area = annulus ? net : gross;
  for (std::size_t k = 0; k < count; ++k) {
    // Measured from the pile head, not from the ground as in the node loop above; the head depth
    // goes in as its own argument.
    const double z = static_cast<double>(k) * in.max_length / n;
    const EarlierBaseForces r = CALCULATEPILEULTIMATEENDBEARING(in.head_depth, z, base, layers);
    out.base[k] = annulus ? r.net : r.gross;
    // The stress uses the same area as the chosen force; an area of 0 gives 0 rather than a
    // division by zero.
    out.fb[k] = area > 0.0 ? out.base[k] / area : 0.0;
  }
  // The end bearing reads the strength at every node (each a toe) and at the zones' depths: the
  // shaft reads it at the nodes only.
  if (watch.found) return unfinite_value("strength", watch.layer + 1, watch.depth, watch.value);
  finite_or_zero(std::span<double>(out.base).first(count));
  finite_or_zero(std::span<double>(out.fb).first(count));
  out.base_area = area;

  // An unplugged pipe adds its inner wall, scaled by the reduction factor: diameters of 1.0 and
  // 0.9 m with a factor of 0.5 multiply the perimeter by 1.45. An unplugged H section counts its
  // steel faces instead of its outline.
  double shaft_perimeter = perimeter;
  if (in.plugged != 1 && in.section_type == model::kSectionPipe)
    shaft_perimeter = perimeter * (1.0 + in.d2 * in.shaft_reduction / in.d1);
  else if (in.plugged != 1 && in.section_type == model::kSectionH)
    shaft_perimeter = 4.0 * in.d1 + 2.0 * in.d2 - 2.0 * in.d3;
  // Entry j + 1 is the force between nodes j and j + 1, so the head has none. It is the mean fs
  // times the segment's length and perimeter: 20 and 30 kPa, 30 m in 10 segments and a 2 m
  // perimeter give 150 kN.
  out.segment[0] = 0.0;
  for (std::size_t j = 0; j + 1 < count; ++j)
    out.segment[j + 1] = (out.fs[j] + out.fs[j + 1]) * (in.max_length / 2.0) * shaft_perimeter / n;
  finite_or_zero(std::span<double>(out.segment).first(count));
  return Status::success();
}

// Runs the unit values first and adds up their segments. A refusal is passed on before any total
// is written.
Status CALCULATETOTALULSFSFB(const EarlierSectionInput& in, EarlierSectionResults& out) {
  const Status status = CALCULATEUNITULSFSFB(in, out);
  if (!status.ok()) return status;
  double sum = 0.0;
  for (std::size_t k = 0; k <= static_cast<std::size_t>(out.n); ++k) {
    // Added before storing, so entry k includes the segment that ends at node k: segments of 0,
    // 150 and 180 kN give 0, 150 and 330.
    sum += out.segment[k];
    out.shaft[k] = sum;
  }
  return Status::success();
}

}  // namespace capacity
