#include "results/capacity_charts.h"

#include "chart_sequence.h"

namespace results {

namespace {

ChartCall page_call(ChartKind kind, std::span<const float> x, std::span<const float> y, int npts, int ncurves,
                    int item, int s, const CurveStyles& styles) {
  ChartCall call;
  call.kind = kind;
  call.x = x;
  call.y = y;
  call.npts = npts;
  call.ncurves = ncurves;
  call.item = item;
  call.slot = s;
  call.styles = styles;
  return call;
}

ChartCall printer_call(ChartKind kind, std::span<const float> x, std::span<const float> y, int npts, int item,
                       int t, int lineType, int colour, int thickness, int section) {
  ChartCall call;
  call.kind = kind;
  call.printerPage = true;
  call.x = x;
  call.y = y;
  call.npts = npts;
  call.ncurves = 1;
  call.item = item;
  call.slot = t;
  call.lineType = lineType;
  call.colour = colour;
  call.thickness = thickness;
  call.section = section;
  return call;
}

}  // namespace

void PLOTFUNDARADATA(const model::ProjectModel& project, std::span<const float> x, std::span<const float> y,
                     int npts, int ncurves, int item, int s, const CurveStyles& styles) {
  draw_capacity_chart(project, page_call(ChartKind::capacity, x, y, npts, ncurves, item, s, styles));
}

void PLOTFUNDARADATAHARDCOPY(const model::ProjectModel& project, std::span<const float> x,
                             std::span<const float> y, int npts, int item, int t, int lineType, int colour,
                             int thickness, int section) {
  draw_capacity_chart(project,
                      printer_call(ChartKind::capacity, x, y, npts, item, t, lineType, colour, thickness, section));
}

void PLOTFUNDARADATAPIPESECTION(const model::ProjectModel& project, std::span<const float> x,
                                std::span<const float> y, int npts, int ncurves, int item, int s,
                                const CurveStyles& styles) {
  draw_capacity_chart(project, page_call(ChartKind::pipe, x, y, npts, ncurves, item, s, styles));
}

void PLOTFUNDARADATAPIPESECTIONHARDCOPY(const model::ProjectModel& project, std::span<const float> x,
                                        std::span<const float> y, int npts, int item, int t, int lineType,
                                        int colour, int thickness, int section) {
  draw_capacity_chart(project,
                      printer_call(ChartKind::pipe, x, y, npts, item, t, lineType, colour, thickness, section));
}

}  // namespace results
