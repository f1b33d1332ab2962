#pragma once
// Small soil look-ups of the input dialogs: the USACE bearing factor Nq of driven piles in sand
// and the soil layer under a point of the ground profile.

#include <cstdint>

#include "model/project_model.h"

namespace input {

// Nq from the friction angle `phi` (degrees): 200 from 46 degrees up, below that the quadratic
// through the table point at or below phi and the next two (the last three points from 41.51
// degrees). A negative angle, or one that is not a number, leaves `nq` as it was.
void NQDRIVENUSACE(double phi, double& nq);

// The soil layer under the point (x, y) of the ground profile's drawing: -1 on the pile, the
// first layer whose band holds the point, 0 elsewhere. The pile spans x -0.625 to 0.625 from
// the head depth below the ground level down by the maximum pile length; each layer spans x
// -42.5 to 45 between its levels counted down from the ground level by the thicknesses, the
// last one down to the thicknesses plus the head depth, or 1.5 maximum pile lengths when that
// is deeper.
void SOILLAYERNUMBERFROMCLICK(const model::ProjectModel& project, float x, float y, std::int32_t& layer);

}  // namespace input
