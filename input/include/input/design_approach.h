#pragma once
// The design factor dialogs, one per design standard: the factors and factored (or working)
// loads of DESIGNFACTORS, filled from the model, read back by OK and the close box, and the
// SLS boxes of the Singapore and Malaysia annexes, which preset the factors at once.

#include <cstdint>

#include "model/project_model.h"

namespace input {

// The presets a newly chosen standard starts from (the factors of `standard` for `pile_type`,
// its design loads 0); the program's standard choice owns them and lends them here.
using StandardPreset = void (*)(model::DesignFactors& factors, std::int32_t standard, std::int32_t pile_type);

// The factor dialog of a design standard (1-7); 0 for any other.
[[nodiscard]] int design_dialog(std::int32_t standard);

// The least factor a factor field holds: the smallest value its two-decimal format shows. The
// design results divide by the factors.
inline constexpr double kLeastFactor = 0.01;

// Loads (once) and fills the dialog of `standard` from the model, with the load labels of the
// unit system and the SLS box from SLSCHECK, and shows it semi-modeless. Another standard does
// nothing.
void LOADDESIGNAPPROACHINFO(const model::ProjectModel& project, std::int32_t standard);

// Reads the dialog of the stored standard back into DESIGNFACTORS. A factor read below
// kLeastFactor (the close box takes no refusal) keeps the stored one.
void SAVEDESIGNAPPROACHINPUT(model::ProjectModel& project);

// The SLS box of the Singapore (176) or Malaysia (192) dialog changed: SLSCHECK follows it, the
// annex's factors for the pile type are preset, and the fields show them; the loads are kept. A
// box that shows the tick the factors were last preset for (the focus moved onto it) changes
// nothing.
void CLICKSLSCHECK(model::ProjectModel& project, StandardPreset preset);
void CLICKSLSMALAYCHECK(model::ProjectModel& project, StandardPreset preset);

// The older presets of standards 1 to 5 (the UK annex with a tension factor of 1.3). Nothing
// calls it; it stays for the routines' table.
void CHANGEDESIGNAPPROACH(model::ProjectModel& project, StandardPreset preset);

}  // namespace input
