#pragma once
// The ground profile: the soil layers below the ground surface with their texts, the elevation
// scale, the CPT trace, the pile with its dimensions, load and section block, and the water
// table. One drawing in three forms: the main window's picture field, a printer page and the
// clipboard bitmap; the forms differ only in target, area, frame, text size and a few texts.

#include <cstdint>

#include "model/project_model.h"
#include "profile/display_settings.h"
#include "profile/profile_texts.h"
#include "resources/names/application.h"

namespace profile {

// The dialog and field of the main window's picture, and the input panel's section list.
inline constexpr int kProfileDialog = res::application::profile_page;
inline constexpr int kProfileField = res::application::profile_picture;
inline constexpr int kPilePanelDialog = res::application::input_panel_page;
inline constexpr int kSectionListField = res::application::pile_sections_list;

// The one drawing. argument: the layer highlighted (screen and bitmap, 0 none) or the pile
// section printed (printer). It writes the layer thicknesses, the null layers' colour and the
// current pile into the model, as every form of the drawing does.
void draw_ground_profile(model::ProjectModel& project, const DisplaySettings& display, Form form,
                         std::int32_t argument);

// The screen form into field 1031 of dialog 130; window 0 is current again afterwards.
void PILEGROUNDPROFILE(model::ProjectModel& project, const DisplaySettings& display,
                       std::int32_t highlight);
// The printer form onto the page of the running print job; a section below 2 is section 1.
void PILEGROUNDPROFILEHARDCOPY(model::ProjectModel& project, const DisplaySettings& display,
                               std::int32_t section);
// The bitmap form into the current target (the caller's memory bitmap).
void PILEGROUNDPROFILEBITMAP(model::ProjectModel& project, const DisplaySettings& display,
                             std::int32_t highlight);
// Draws nothing: the picture keeps what it shows while the older run path is in force.
void PILEGROUNDPROFILEWITHRESULTS(const model::ProjectModel& project, std::int32_t unused);

}  // namespace profile
