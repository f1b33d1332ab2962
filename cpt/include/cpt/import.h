#pragma once
// The import of a CPT column file into the next position of the CPT store: the file-type
// dialog 255, the preview dialog 260 with its choice of columns, units and first data line, and
// the import itself. The file name and the dialogs' choices are kept for the rest of the run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cpt_reader/column_file.h"
#include "model/records_cpt.h"
#include "resources/names/cpt_import.h"
#include "resources/names/cpt_manager.h"
#include "resources/names/cpt_plots.h"

namespace cpt {

inline constexpr int kFileTypeDialog = res::cpt_import::cpt_file_type_dialog;
inline constexpr int kPreviewDialog = res::cpt_import::cpt_file_preview_dialog;
inline constexpr int kManagerDialog = res::cpt_manager::cpt_manager_dialog;
inline constexpr int kPlotsDialog = res::cpt_plots::cpt_plots_dialog;
inline constexpr int kCptIcon = 2032;
inline constexpr int kPreviewGrid = res::cpt_import::cpt_file_preview_grid;
inline constexpr int kFirstDataLineField = res::cpt_import::first_data_line;
inline constexpr int kLinesReadField = res::cpt_import::lines_read;
inline constexpr std::string_view kCptToolTitle = "Fundara CPT Tool";

// Loads dialog 255 on first use, gives it the CPT icon and shows it semi-modeless.
void load_file_type_dialog();

// The open-file dialog for the file type (1 to 5), then the preview of the chosen file in
// dialog 260 with the unit menus of the unit system (1 SI, else English). A cancelled choice
// changes nothing; a file that cannot be read, or a name longer than the store keeps, is
// reported and not kept.
void OPENCPTFILEFUNDARA(std::int32_t file_type, std::int32_t unit_system);

// Reads the kept file with dialog 260's choices for the next CPT of `store`: the outcome when
// every data line read; nothing with a store of 10 CPTs, a file that cannot be read or a data
// line in error (both reported in a box, which for a falling depth or decimal commas says why;
// the preview is shown as the user left it).
[[nodiscard]] std::optional<CptReadOutcome> read_cpt_import(const model::CptStore& store, std::int32_t unit_system);
// Stores what read_cpt_import read as the next CPT: its number, or 0 when nothing was stored.
// Where a field of the four quantities was text or missing and read as 0, one notice lists the
// lines, told once the import stands (dispatch::tell_once_the_change_stands).
[[nodiscard]] std::int32_t store_cpt_import(model::CptStore& store, const CptReadOutcome& outcome);
// The two in turn: the new CPT's number, or 0 when nothing was stored.
[[nodiscard]] std::int32_t IMPORTCPTFILEFUNDARA(model::CptStore& store, std::int32_t unit_system);

// After an import: the manager's list, analysis menu, file name and buttons show the store with
// CPT n selected (when the manager is loaded).
void refill_manager_after_import(const model::CptStore& store, std::int32_t n);

// The file kept for the next import (blank before the first preview).
[[nodiscard]] const std::string& kept_cpt_file();

// Reads a column file from disk, at most as far as the reader needs. False when the file could
// not be opened or a read failed; the outcome is then empty.
[[nodiscard]] bool read_cpt_column_file(const std::string& name, const CptReadSettings& settings, CptReadOutcome& outcome);

}  // namespace cpt
