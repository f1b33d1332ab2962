#pragma once
// The capacity steps of one pile section in the order of an analysis run:
// CALCULATEFUNDARAINPUTDATA, CALCULATEPILESELFWEIGHT, GETUNITFSULS, PILESECTIONPROPERTIES,
// GETUNITFBULS, GETTOTALULSFSFB. The model is in SI units meanwhile (the run converts an
// English project first and sets TEXTUNITSYSTEM before). A refused section returns a status
// naming the value; the workspace then holds nothing to be used.

#include <cstdint>
#include <memory>

#include "capacity/cpt_interpretation.h"
#include "capacity/resistance.h"
#include "capacity/section_data.h"
#include "capacity/status.h"

namespace model {
struct ProjectModel;
}

namespace capacity {

// Section properties from PILESECTIONPROPERTIES.
struct SectionProperties {
  double perimeter = 0.0;      // m
  double gross_area = 0.0;     // m2, plugged toe area
  double net_area = 0.0;       // m2, steel or annulus
  double second_moment = 0.0;  // m4
};

// Everything one section's run works in, reused from section to section (about 15 MB; the CPT
// working arrays keep the interpretation of the selected record for the CPT views).
struct SectionWorkspace {
  std::unique_ptr<SectionInput> input = make_section_input();
  std::unique_ptr<SectionNodeData> nodes = make_section_node_data();
  std::unique_ptr<SectionResistance> resistance = make_section_resistance();
  std::unique_ptr<CptWork> cpt = make_cpt_work();
  SectionProperties properties;
  unsigned max_threads = 0;  // the most threads the shaft table may use; 0: no bound
  // Takes the parts of the shaft table onto threads of the caller's instead of threads started
  // for it; empty: the table starts its own.
  PartRunner runner;
};

std::unique_ptr<SectionWorkspace> make_section_workspace();
// A workspace with its input alone: run_section_steps makes the node and resistance arrays
// when it first runs in it, and the CPT working arrays only for a section that reads a CPT.
// Fresh memory is dear, and most sections read none.
std::unique_ptr<SectionWorkspace> make_input_only_workspace();

// The input of section s (1..NUMSECTIONS) from the project, checked: refused when N is outside
// 1..500, Lmax is not a positive finite length, the section type is outside 1..6, its
// dimensions cannot make a section, the layer count is 0 or above 50, a layer names no
// material of its set, the selected CPT is not a record of the store or its point count lies
// outside 0..10,000, or a value the run reads and a dialog enters is not a number or infinite
// (input_value; model::refused_input_value without ranges). The model is in SI, as a run holds
// it: the distance of the CPT testing top is taken as it stands, in metres.
[[nodiscard]] Status make_section_input(const model::ProjectModel& project, std::int32_t section,
                                        SectionInput& input);

// The checks of make_section_input without copying the layers, on the project in the units it is
// entered in: `values` gets the section's own values and run options (its layers are left as
// they were). Each value a dialog enters is held to what that dialog takes as well
// (model::refused_input_value with ranges), so that a project file, a unit switch or a dialog
// of another road brings the run nothing its dialogs refuse.
[[nodiscard]] Status check_project_section(const model::ProjectModel& project, std::int32_t section,
                                           SectionInput& values);

// Checks an input made by other means, with the rules of make_section_input (the material
// indices excepted, which only the project knows).
[[nodiscard]] Status check_section_input(const SectionInput& input, const model::CptStore& store);

// The capacity steps, in their order.
enum class SectionStep { input_data, self_weight, shaft, section_properties, base, totals };

// What a caller does between the steps (progress, storing a step's results): before(step) just
// before a step, after(step) once it has succeeded. Either may throw; the steps end there.
class SectionStepHook {
 public:
  virtual ~SectionStepHook() = default;
  virtual void before(SectionStep /*step*/) {}
  virtual void after(SectionStep /*step*/) {}
};

// The capacity steps on a checked input; the CPT store supplies the selected record, whose qt
// and Ic the interpretation writes back. The hook, when given, sees each step.
[[nodiscard]] Status run_section_steps(model::CptStore& store, SectionWorkspace& work,
                                       SectionStepHook* hook = nullptr);

// make_section_input, then the steps.
[[nodiscard]] Status run_section(model::ProjectModel& project, std::int32_t section, SectionWorkspace& work);

}  // namespace capacity
