#include <algorithm>

#include "reports_text/material_lines.h"
#include "reports_text/report_sections.h"

namespace reports_text {

void write_layer_models(ReportLines& out, const model::ProjectModel& project, const ReportLabels& labels) {
  (void)labels;  // the material lines choose their units from the project's unit flag
  out.section_open("Detailed Pile Axial Capacity Analysis Model Input");
  const int layers = std::clamp<std::int32_t>(project.SOILLAYERTABLE.NUMLAYERS, 0, model::kMaxLayers);
  for (int i = 1; i <= layers; ++i) {
    out.clear();
    out.text("Soil Layer No: ").integer(i, "(I4)");
    out.write_indented();
    out.empty_plain();

    const LayerMaterialLines lines = layer_material_lines(project, i, MaterialLinesFor::text_file);
    // The name keeps its leading blanks; a layer naming no material of the set gets the label
    // alone and no capacity model.
    out.clear();
    out.text("- Soil Layer Name: ").text(lines.name);
    out.write_indented();
    for (const MaterialLine& l : lines.capacity) out.indented(l.text);
    for (const MaterialLine& l : lines.load_transfer) out.indented(l.text);
    out.empty_indented();
  }
}

}  // namespace reports_text
