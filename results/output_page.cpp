// The results page: one loader for its four forms (load, redraw, picture, printer), and the
// three hosts that read the pile-section list before they call it.

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "chart_text.h"
#include "output_page_grid.h"
#include "results/output_window.h"
#include "results/plot_selection.h"
#include "results/shown_flags.h"
#include "results/window_state.h"
#include "results_values/capacity_values.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"

namespace results {
namespace {

constexpr int kFieldTarget = 3;
constexpr int kMaxCharts = 3;

// The height of a line of the font in force, in the units of the whole target.
float line_height() { return graphics::text_state().characterHeight; }

// A line's place: where the page sets it, or on the screen lower where the line above (at
// `above`, `height` high) would cross it, as the least text size may make it on a low picture.
float line_below(float above, float height, float place) {
  if (page_text_floor() <= 0) return place;
  return std::min(place, above - 0.5f * (height + line_height()));
}

// The header of the screen page and its picture: program, notice and file lines, the title,
// written along the page whatever angle the figure drawn before left. The top of the room it
// leaves the charts.
float draw_header(const model::ProjectModel& project, const OutputNames& names, float s) {
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(0);
  graphics::WGrTextPlacement(0, 0.0f, 0);
  graphics::IGrTextAttribute(3, 3);
  graphics::WGrTextFont(102, 0, 0.0064998376f * s, 0.022499997f * s);
  raise_to_page_floor();
  const float program = 0.975f, line = line_height();
  const float notice = line_below(program, line, 0.96f);
  graphics::TextOutput(0.025f, program, services::trimmed(names.programName));
  graphics::TextOutput(0.025f, notice, services::trimmed(names.noticeLine));
  graphics::TextOutput(0.025f, 0.015f, services::trimmed(names.projectFileName));
  graphics::WGrTextFont(102, 1, 0.008233127f * s, 0.020860415f * s);
  raise_to_page_floor();
  const float title = line_below(notice, line, 0.925f);
  graphics::TextOutput(0.025f, title,
                       "Fundara Analysis Results - " + std::string(project.PROJECTTITLE.TITLE.trimmed()));
  return page_text_floor() > 0 ? std::min(0.915f, title - 0.5f * line_height()) : 0.915f;
}

// Chart c of the page: one curve per charted section, in section order.
void draw_chart(model::ProjectModel& project, const PageContext& context, int c) {
  const model::PileSectionTable& sections = project.PILESECTIONTABLE;
  const model::PlotSettings& plot = project.PLOTSETTINGS;
  const int count = std::clamp(sections.NUMSECTIONS, 0, model::kMaxSections);
  const int n = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxNodes - 1);
  const int npts = n + 1;
  const std::int32_t item = charted_item(project, plot.CHARTITEMOTHERS[c]);

  std::vector<float> x(static_cast<std::size_t>(npts)), y(static_cast<std::size_t>(npts));
  std::vector<float> xs, ys;
  std::vector<int> types, colours, thicknesses;
  std::vector<CurveName> curve_names;
  for (int p = 1; p <= count; ++p) {
    if (context.flags[static_cast<std::size_t>(p - 1)] <= 0) continue;
    project.RESULTSDISPLAYSTATE.CURRENTPIPEEND = sections.PIPEEND[p];
    std::fill(x.begin(), x.end(), 0.0f);
    std::fill(y.begin(), y.end(), 0.0f);
    results_values::CALCULATEFUNDARAPLOTDATA(project, x, y, n, p, item, results_values::plugged_flag(sections, p));
    for (const float v : x) xs.push_back(item == 2 ? v * 0.001f : v);
    ys.insert(ys.end(), y.begin(), y.end());
    curve_names.push_back(context.names[static_cast<std::size_t>(p - 1)]);
    // Styles as a file may hold them are drawn within the charts' ranges.
    const CurveStyle style = section_curve_style(plot, p);
    colours.push_back(style.colour);
    types.push_back(style.line_type);
    thicknesses.push_back(style.thickness);
  }
  const int curves = static_cast<int>(curve_names.size());
  PLOTFUNDARADATA(project, xs, ys, npts, curves, item, c, CurveStyles{types, colours, thicknesses, curve_names});
}

// Open-pipe chart c: every section of the project, the open-pipe item's values as computed.
void draw_pipe_chart(model::ProjectModel& project, int c) {
  const model::PileSectionTable& sections = project.PILESECTIONTABLE;
  const model::PlotSettings& plot = project.PLOTSETTINGS;
  const int count = std::clamp(sections.NUMSECTIONS, 0, model::kMaxSections);
  const int n = std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxNodes - 1);
  const int npts = n + 1;
  std::int32_t item = plot.CHARTITEMOPENPIPE[c];
  const auto group = results_values::standard_group(results_values::drawn_standard(project.DESIGNFACTORS));
  if (!group || !results_values::pipe_capacity_item(*group, item)) item = 1;

  std::vector<float> x(static_cast<std::size_t>(npts)), y(static_cast<std::size_t>(npts));
  std::vector<float> xs, ys;
  std::vector<int> types, colours, thicknesses;
  std::vector<CurveName> curve_names;
  for (int p = 1; p <= count; ++p) {
    std::fill(x.begin(), x.end(), 0.0f);
    std::fill(y.begin(), y.end(), 0.0f);
    results_values::CALCULATEFUNDARAPLOTDATAPIPESECTION(project, x, y, n, p, item);
    xs.insert(xs.end(), x.begin(), x.end());
    ys.insert(ys.end(), y.begin(), y.end());
    curve_names.emplace_back().assign(sections.SECTIONNAME[p].view());
    const CurveStyle style = section_curve_style(plot, p);
    colours.push_back(style.colour);
    types.push_back(style.line_type);
    thicknesses.push_back(style.thickness);
  }
  PLOTFUNDARADATAPIPESECTION(project, xs, ys, npts, count, item, c,
                             CurveStyles{types, colours, thicknesses, curve_names});
}

// The loader of both pages: the results page, or its open-pipe option (no header, every
// section charted with the open-pipe items, the plugged and unplugged grid).
void load_page(model::ProjectModel& project, const OutputNames& names, PageForm form,
               const PageContext& context, bool open_pipe) {
  model::ResultsDisplayState& display = project.RESULTSDISPLAYSTATE;
  ResultsWindowState& window = results_window_state();
  if (form == PageForm::load || form == PageForm::redraw) {
    dialogs::WDialogSelect(kChartPage);
    graphics::IGrSelect(kFieldTarget, kChartField);
    if (form == PageForm::load) {
      window.OUTPUTPICTURESIZE[0] = graphics::IGrDrawableInfo(4);
      window.OUTPUTPICTURESIZE[1] = graphics::IGrDrawableInfo(5);
    }
  }
  {
    // Departure: the page's characters are fractions of its picture, and the picture follows its
    // pane (see keep_left_panes_whole), so in the pane of a 1024 x 768 screen they were drawn 4 to 6
    // pixels tall. On the screen no character of the page is smaller than the dialog font (both as
    // the font's pixel size); where that leaves too little room, fewer scale numbers are labelled
    // and headings are wrapped. The picture and the printed page keep their sizes. The floor holds
    // for the page's drawing alone, not for what the window's events draw after it; the open-pipe
    // page's charts, in fonts of their own, keep it the same way.
    const bool screen = form == PageForm::load || form == PageForm::redraw;
    const PageTextFloor floor(screen ? dialogs::dialog_font_pixel_height() : 0);
    if (open_pipe) {
      // The charts alone, over the whole target.
      graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
      graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
      graphics::IGrAreaErase();
      if (form == PageForm::load) display.OUTPUTTEXTSCALE = 10;
    } else if (form == PageForm::printer) {
      // The charts alone, above the title block the caller draws.
      graphics::IGrArea(0.1f, 0.1f, 0.95f, 0.95f);
      graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
      graphics::IGrAreaErase();
    } else {
      graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
      graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
      graphics::IGrAreaErase();
      if (form == PageForm::load) display.OUTPUTTEXTSCALE = 10;
      const float s = form == PageForm::load ? 1.0f : static_cast<float>(display.OUTPUTTEXTSCALE) * 0.1f;
      const float top = draw_header(project, names, s);
      graphics::IGrArea(0.025f, 0.05f, 0.975f, top);
      graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
    }

    if (open_pipe) {
      // A count of none draws no chart and leaves the pane cleared.
      const int charts = std::min(display.CHARTSELECTION.CHARTCOUNT, kMaxCharts);
      for (int c = 1; c <= charts; ++c) draw_pipe_chart(project, c);
    } else {
      const int charts = std::clamp(display.CHARTSELECTION.CHARTCOUNT, 1, kMaxCharts);
      for (int c = 1; c <= charts; ++c) draw_chart(project, context, c);
    }
  }

  if (form == PageForm::load && window.OUTPUTWINDOWSTATE.rightPane > 0)
    windows::WindowSetCurrent(window.OUTPUTWINDOWSTATE.rightPane);
  dialogs::WDialogSelect(kGridPage);
  if (open_pipe)
    fill_pipe_grid(project, form == PageForm::load);
  else
    fill_output_grid(project, form == PageForm::load || form == PageForm::redraw);
}

}  // namespace

void LOADDATAOUTPUTWINDOW(model::ProjectModel& project, const OutputNames& names, PageForm form,
                          const PageContext& context) {
  load_page(project, names, form, context, false);
}

void LOADDATAOUTPUTWINDOWPIPESECTION(model::ProjectModel& project, PageForm form) {
  // The open-pipe page has no printer form.
  if (form == PageForm::printer) return;
  load_page(project, OutputNames{}, form, PageContext{}, true);
}

PageContext selected_sections(const model::ProjectModel& project) {
  PageContext context;
  if (!output_window_open()) return context;
  const int count = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
  dialogs::WDialogSelect(kSectionPage);
  std::array<int, model::kMaxSections> flags{};
  dialogs::WDialogGetMenu(kSectionList, std::span<int>(flags.data(), static_cast<std::size_t>(count)));
  for (int p = 1; p <= count; ++p) {
    const auto k = static_cast<std::size_t>(p - 1);
    context.flags[k] = flags[k] > 0 ? 1 : 0;
    if (flags[k] > 0) ++context.curves;
    context.names[k].assign(project.PILESECTIONTABLE.SECTIONNAME[p].view());
  }
  return context;
}

namespace {

// The list's selection for a host form; nothing selected gives the message and no context.
// Departure: a redraw stores a section's shown flag only where the list's selection changed
// what it means (above 0 charted), where the documented redraw stores every selection as the
// flag; because a redraw follows every look at the results (a results dialog closed, the Plots
// tab shown again), and a file's flag of 2 or -1 rewritten as 1 or 0 would change the project
// though nobody changed what the page charts.
std::optional<PageContext> selection_for_page(model::ProjectModel& project, bool store) {
  const PageContext context = selected_sections(project);
  if (store) {
    const int count = std::clamp(project.PILESECTIONTABLE.NUMSECTIONS, 0, model::kMaxSections);
    auto& shown = project.PLOTSETTINGS.SECTIONSHOWN;
    for (int p = 1; p <= count; ++p)
      shown[p] = shown_flag_after(shown[p], shown_flag_filled(ShownFlagView::section_list, p), section_shown,
                                  context.flags[static_cast<std::size_t>(p - 1)]);
  }
  if (context.curves == 0) {
    windows::WMessageBox(windows::box_buttons::ok, windows::box_icon::information, 1,
                         "At least one pile shall be selected for results plot.", "Fundara");
    return std::nullopt;
  }
  return context;
}

bool run_host(model::ProjectModel& project, const OutputNames& names, PageForm form) {
  if (!output_window_open()) return false;
  const std::optional<PageContext> context = selection_for_page(project, form == PageForm::redraw);
  if (!context) return false;
  LOADDATAOUTPUTWINDOW(project, names, form, *context);
  return true;
}

}  // namespace

void UPDATEOUTPUTWINDOW(model::ProjectModel& project, const OutputNames& names) {
  (void)run_host(project, names, PageForm::redraw);
}

bool UPDATEOUTPUTWINDOWBITMAP(model::ProjectModel& project, const OutputNames& names) {
  return run_host(project, names, PageForm::picture);
}

bool UPDATEOUTPUTWINDOWHARDCOPY(model::ProjectModel& project, const OutputNames& names) {
  return run_host(project, names, PageForm::printer);
}

}  // namespace results
