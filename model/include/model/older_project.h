#pragma once
// Projects of versions 2.0, 2.2 and 2.3: what the open does after reading one. The older model
// (one pile, a per-layer list of soil properties) becomes the current one, and the project is
// then saved as a new file next to the older one, which is never written.

#include <string>
#include <string_view>

#include "model/project_file.h"
#include "model/project_model.h"

namespace model {

// The values a 2.0 or 2.2 file does not carry that the conversion relies on: the design
// standard and its factors, the serviceability check, the pile length, the load increments
// (N, at most the load steps the settlement tables hold) and the single Fleming values.
void older_file_presets(ProjectModel& project);

// Converts the older model as read from a file of version 2.0 to 2.3 into the current one: the
// last five analysed lengths selected for settlement (all of them below five), pile section 1
// from the current pile, one material per older layer in both sets with its capacity method,
// the layers from the ground elevation down; no water table, CPT records or results.
void FUNDARAV24INPUTPARAMETERS(ProjectModel& project);

// What an older layer's capacity method becomes: the current model number of the pile type's
// set, with the parameters turned into that number's units (in place). A null layer becomes the
// null material with zero parameters. Returns 0, leaving the parameters as they were, where the
// older method has no current one (or the code is unknown).
std::int32_t translate_older_method(std::int32_t soil_type, std::int32_t pile_type, std::int32_t strength_input,
                                    std::int32_t method, Array<double, kMaterialParams>& params);

// The name the converted project is saved under: the file's name without its last four
// characters (all of them when it has fewer than five), then " Converted.FDR", in the same
// folder. Only the name after the last slash is shortened, never the folder; the result is not
// cut to any length.
std::string converted_file_name(std::string_view file_name);

// What the user is told once the project is converted (OK alone).
MessageBoxContent converted_project_box();

// The question asked before a new conversion replaces an earlier one (Yes and No, No first).
MessageBoxContent replace_converted_question(std::string_view converted_name);

}  // namespace model
