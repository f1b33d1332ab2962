#pragma once
// The Edit CPT Data dialog 257: the points of one CPT in a grid, its qc, fs and u2 editable
// point by point and its name in a text field. It has no OK or Cancel: closing it keeps the
// edits.

#include <cstdint>

#include "model/records_cpt.h"
#include "resources/names/cpt_manager.h"

namespace cpt {

inline constexpr int kEditorDialog = res::cpt_manager::cpt_data_dialog;
inline constexpr int kEditorGrid = res::cpt_manager::cpt_data_grid;
inline constexpr int kEditorName = res::cpt_manager::cpt_file_name;

// Loads or selects dialog 257 and fills it with CPT k in the store's units (unit system 1 SI,
// else English), then shows it semi-modeless. A k that names no stored CPT opens nothing.
void LOADCPTDATAEDITDIALOG(const model::CptStore& store, std::int32_t unit_system, std::int32_t k);

// Writes the name and the qc, fs and u2 cells back into the displayed CPT (DISPLAYEDCPT); the
// depths and the point count stay. The manager's list shows that CPT with the names as they now
// are, and its analysis menu too when a point value changed (else the item it showed).
// Nothing is written when DISPLAYEDCPT names no stored CPT. Nothing is interpreted again.
void CLOSECPTDATAEDITDIALOG(model::CptStore& store);

// After the change of the editor's close was refused: the editor shows the displayed CPT as
// stored again, and the manager its names with the analysis item it showed before that close.
void restore_editor(const model::CptStore& store, std::int32_t unit_system);

}  // namespace cpt
