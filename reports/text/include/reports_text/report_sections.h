#pragma once
// The sections of the text results file, in the order the file holds them. Each appends its
// lines to the writer from the project model as it stands; none converts a value.

#include "model/project_model.h"
#include "reports_text/report_labels.h"
#include "reports_text/report_lines.h"

namespace reports_text {

// The file head: the "=" rules around the program line.
void write_file_head(ReportLines& out);
// "Project Title Information", "Analysis Options" (design code, factors, loads, ICP lines) and
// "Soil Layer Thickness Input".
void write_project_sections(ReportLines& out, const model::ProjectModel& project,
                            const ReportLabels& labels);
// "Detailed Pile Axial Capacity Analysis Model Input": every soil layer's capacity model lines,
// then its T-Z and Q-Z model lines.
void write_layer_models(ReportLines& out, const model::ProjectModel& project,
                        const ReportLabels& labels);
// "CPT Data Records", the LCPC input and "Pile Section Input".
void write_cpt_and_sections(ReportLines& out, const model::ProjectModel& project,
                            const ReportLabels& labels);
// "Axial Pile Capacity Analysis Results" (only with current results).
void write_capacity_results(ReportLines& out, const model::ProjectModel& project,
                            const ReportLabels& labels);
// "Pile Settlement Analysis Results" and "Axial Load Distribution Results" (only with current
// results).
void write_settlement_results(ReportLines& out, const model::ProjectModel& project,
                              const ReportLabels& labels);
// The number rows of the two settlement tables (their curves and distributions).
std::size_t settlement_table_rows(const model::ProjectModel& project);

}  // namespace reports_text
