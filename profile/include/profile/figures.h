#pragma once
// The explanatory figures of the input dialogs: the end-bearing zones, the pile head load, the
// six pile cross-sections and the soil layer column. Each routine selects its own dialog and
// draws the whole figure into that dialog's picture field; when the dialog is not loaded or
// the field cannot be drawn into it draws nothing at all (the toolkit would otherwise fall
// back to the current window and draw over it).

#include <cstdint>

#include "model/project_model.h"
#include "resources/names/input_layers.h"
#include "resources/names/input_options.h"
#include "resources/names/input_sections.h"

namespace profile {

// The dialogs and picture fields the figures draw into.
inline constexpr int kLayerColumnDialog = res::input_layers::soil_layers_dialog;      // "Soil Layers"
inline constexpr int kLayerColumnField = res::input_layers::soil_layers_picture;
inline constexpr int kEndBearingDialog = res::input_sections::end_bearing_option_dialog;       // "End Bearing Option"
inline constexpr int kEndBearingField = res::input_sections::end_bearing_option_picture;
inline constexpr int kPileSectionDialog = res::input_sections::pile_section_dialog;      // "Define Pile Section"
inline constexpr int kPileSectionField = res::input_sections::pile_section_picture;
inline constexpr int kPileLoadDialog = res::input_options::pile_head_loads_dialog;         // "Define Pile Head Loads"
inline constexpr int kPileLoadField = res::input_options::pile_head_loads_picture;

// Fixed schematics of dialogs 197 and 281.
void DRAWENDBEARINGFIGURE();
void DRAWFORCEPICTURE();

// One cross-section figure per PILESECTIONTYPE (1 circular ... 6 user-defined), into field 1453
// of dialog 222. They read nothing of the project.
void DRAWCIRCULARSECTION();
void DRAWRECTANGULARSECTION();
void DRAWOCTANGONALSECTION();
void DRAWHSECTION();
void DRAWPIPESECTION();
void DRAWGENERALSECTION();

// The cross-section routine of an entry of the section type menu 1308 (1-based) for a pile
// type: the driven-pile menu lists the six types in order, the bored-pile menu (any pile type
// other than 1) circular, rectangular and user-defined. Null for an entry the menu lacks.
using FigureRoutine = void (*)();
[[nodiscard]] FigureRoutine section_figure(std::int32_t pile_type, std::int32_t menu_entry);

// The soil layer column of dialog 186, drawn to scale from the layer table and the material
// set of the pile type.
void DRAWLAYERGEOMETRY(const model::ProjectModel& project);

}  // namespace profile
