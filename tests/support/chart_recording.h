#pragma once
// The chart layer's front-end calls as a chart routine made them: the data sets handed to
// IPgPlotData, the chart units, area and ticks, the data-set styles, the titles, the segments
// in chart units and the legend entries. One recording at a time; it stops when it goes out
// of scope. What reaches the devices (texts, lines in device units) is the recording drivers'.

#include <span>
#include <string_view>
#include <vector>

#include "graphics/charts.h"

namespace chart_recording {

using graphics::ChartFrontCall;

class ChartRecording {
 public:
  ChartRecording() {
    graphics::chart_front_observer() = [this](const ChartFrontCall& call) { calls_.push_back(call); };
  }
  ~ChartRecording() { graphics::chart_front_observer() = nullptr; }
  ChartRecording(const ChartRecording&) = delete;
  ChartRecording& operator=(const ChartRecording&) = delete;

  const std::vector<ChartFrontCall>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

  // The calls of one front end, in order.
  std::vector<const ChartFrontCall*> of(std::string_view routine) const {
    std::vector<const ChartFrontCall*> out;
    for (const ChartFrontCall& c : calls_) {
      if (c.routine == routine) out.push_back(&c);
    }
    return out;
  }
  // The first call of a front end; nullptr when there was none.
  const ChartFrontCall* first(std::string_view routine) const {
    for (const ChartFrontCall& c : calls_) {
      if (c.routine == routine) return &c;
    }
    return nullptr;
  }
  // The text of the first title of a kind ("IPgChartTitle", "IPgXAxisTitle", "IPgYAxisTitle");
  // empty when none was drawn.
  std::string_view title(std::string_view routine) const {
    const ChartFrontCall* c = first(routine);
    return c == nullptr ? std::string_view{} : std::string_view(c->text);
  }
  // The data sets, in the order plotted.
  std::vector<const ChartFrontCall*> data_sets() const { return of("IPgPlotData"); }
  // The front ends' names in call order: for tests of what is drawn over what.
  std::vector<std::string_view> order() const {
    std::vector<std::string_view> out;
    for (const ChartFrontCall& c : calls_) out.push_back(c.routine);
    return out;
  }

 private:
  std::vector<ChartFrontCall> calls_;
};

}  // namespace chart_recording
