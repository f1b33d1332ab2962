/*
 * Fills a menu field with the pile section names in section order, so item 1 is section 1, and
 * passes on the chosen item.
 */
#include "results_settlement/section_list.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "dialogs/lists.h"

namespace results_settlement {

void put_section_list(const model::ProjectModel& project, int field, int chosen) {
  // The clamp keeps the loop inside the name table.
  const int sections = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  std::vector<std::string_view> names;
  for (int s = 1; s <= sections; ++s) names.push_back(project.PILESECTIONTABLE.SECTIONNAME[s].view());
  dialogs::WDialogPutMenu(field, names, static_cast<int>(names.size()), chosen);
}

}  // namespace results_settlement
