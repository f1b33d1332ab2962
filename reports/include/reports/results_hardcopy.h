#pragma once
// Printed capacity results tables: one pile section's axial capacity results over a range of
// analysis nodes, drawn as a value table on the current target (a printer page or a window).
// The columns follow the project's design standard; every cell is a design value of the
// capacity module, so the tables and the other capacity views cannot disagree. Nothing in the
// program calls these yet: a report that wants them starts the page and ends it itself.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/project_model.h"
#include "services/fixed_text.h"

namespace reports {

// The tables hold at most 50 rows of at most 11 columns; every cell is 15 characters.
inline constexpr int kCapacityTableRows = 50;
inline constexpr int kCapacityTableColumns = 11;
inline constexpr int kCapacityCellLength = 15;

// The section as computed, an open pipe taken as plugged, or taken as unplugged.
enum class CapacityTable : std::uint8_t { as_computed, plugged, unplugged };

using CapacityCell = services::FixedText<kCapacityCellLength>;

// What one table shows: its headings (each as long as the table's heading length), the row
// count it is drawn with and the cell texts of every column, blank where nothing was written.
struct CapacityTableTexts {
  int columns = 0;
  int rows = 0;
  int heading_length = 0;
  std::vector<std::string> headings;
  std::array<std::array<CapacityCell, kCapacityTableRows>, kCapacityTableColumns> cells{};
};

// The texts of one table. The row count is taken within 1 .. 50. The cells are filled only
// when first .. last is a range of at most `rows` nodes that lie within 1 .. N + 1 of the
// analysis, in a section 1 .. 10, under a known standard; otherwise every cell is blank and the
// table is drawn empty.
CapacityTableTexts capacity_table_texts(const model::ProjectModel& project, CapacityTable table,
                                        std::int32_t section, std::int32_t first_node,
                                        std::int32_t last_node, std::int32_t rows);

// Draw the table into the current target; they start no job and end no page, and leave the
// area, units, colour, pen width, font and chart settings as they set them.
void FUNDARARESULTSHARDCOPY(const model::ProjectModel& project, std::int32_t section,
                            std::int32_t first_node, std::int32_t last_node, std::int32_t rows);
void FUNDARAPLUGGEDRESULTSHARDCOPY(const model::ProjectModel& project, std::int32_t section,
                                   std::int32_t first_node, std::int32_t last_node,
                                   std::int32_t rows);
void FUNDARAUNPLUGGEDRESULTSHARDCOPY(const model::ProjectModel& project, std::int32_t section,
                                     std::int32_t first_node, std::int32_t last_node,
                                     std::int32_t rows);

}  // namespace reports
