#include "results/capacity_charts.h"

#include "chart_sequence.h"

namespace results {

void PLOTFUNDARADATA(const model::ProjectModel& project, std::span<const float> x, std::span<const float> y,
                     int npts, int ncurves, int item, int s, const CurveStyles& styles) {
  draw_capacity_chart(project, {.kind = ChartKind::capacity, .x = x, .y = y, .npts = npts, .ncurves = ncurves,
                                .item = item, .slot = s, .styles = styles});
}

void PLOTFUNDARADATAHARDCOPY(const model::ProjectModel& project, std::span<const float> x,
                             std::span<const float> y, int npts, int item, int t, int lineType, int colour,
                             int thickness, int section) {
  draw_capacity_chart(project, {.kind = ChartKind::capacity, .printerPage = true, .x = x, .y = y, .npts = npts,
                                .ncurves = 1, .item = item, .slot = t, .lineType = lineType, .colour = colour,
                                .thickness = thickness, .section = section});
}

void PLOTFUNDARADATAPIPESECTION(const model::ProjectModel& project, std::span<const float> x,
                                std::span<const float> y, int npts, int ncurves, int item, int s,
                                const CurveStyles& styles) {
  draw_capacity_chart(project, {.kind = ChartKind::pipe, .x = x, .y = y, .npts = npts, .ncurves = ncurves,
                                .item = item, .slot = s, .styles = styles});
}

void PLOTFUNDARADATAPIPESECTIONHARDCOPY(const model::ProjectModel& project, std::span<const float> x,
                                        std::span<const float> y, int npts, int item, int t, int lineType,
                                        int colour, int thickness, int section) {
  draw_capacity_chart(project, {.kind = ChartKind::pipe, .printerPage = true, .x = x, .y = y, .npts = npts,
                                .ncurves = 1, .item = item, .slot = t, .lineType = lineType, .colour = colour,
                                .thickness = thickness, .section = section});
}

}  // namespace results
