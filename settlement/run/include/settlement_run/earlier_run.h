#pragma once
// The two earlier analysis roads, headless:
// - TESTFUNDARA, the earlier form of Run Analysis: the same run as TESTFUNDARAREV3, shown with
//   the earlier progress (a bar of 1..100 x sections set only with each step's text, no pauses
//   for repainting, no saving step);
// - RUNFUNDARA, the single-pile run of the Run button: the capacity totals of PILEINFO over the
//   older layer list, the pile's self weight and Fleming's curve under the head load, kept as the
//   capacity summary; the project is then saved. The toolbar and menus it changes and the message
//   it shows belong to an observer above.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/project_file_write.h"
#include "model/project_model.h"
#include "settlement/fleming.h"
#include "settlement/summary_message.h"
#include "settlement_run/analysis_run.h"

namespace settlement_run {

// What the earlier Run Analysis shows, in order.
class EarlierRunObserver {
 public:
  virtual ~EarlierRunObserver() = default;
  // The progress display is opened with the range first..last; no value is put.
  virtual void opened(int /*first*/, int /*last*/) {}
  // Each step's share of the range, followed at once by the step's text.
  virtual void progress_value(int /*value*/) {}
  virtual void progress_text(std::string_view /*text*/) {}
  virtual void results_complete() {}
  virtual void save_failed(const model::MessageBoxContent& /*box*/) {}
  virtual void closing_message(const settlement::SummaryMessage& /*message*/) {}
};

// The earlier Run Analysis: every stored result is that of TESTFUNDARAREV3 (each section with
// its own plugged-base case); only the progress differs. A call during a run is busy.
// Departure: the documented earlier driver analyses every section with the plugged flag it finds
// at the start, and gives Fleming's stage the plugged base capacity and Qs whatever the section;
// neither is reproduced, for a project's results would then hang on the run before it.
RunReport TESTFUNDARA(model::ProjectModel& project, std::string_view project_file_name,
                      EarlierRunObserver* observer = nullptr, std::function<RunDate()> today = {});

// ---- the Run button's road -----------------------------------------------------------------

// The points of Fleming's curve on this road.
inline constexpr std::int32_t kFundaraFlemingPoints = 50;

// The solver step of the road: reserves its work space for N load increments and the curve's
// points and releases it. It computes nothing.
void FUNDARASOLVERV2(std::int32_t load_increments, std::int32_t fleming_points);

class FundaraRunObserver {
 public:
  virtual ~FundaraRunObserver() = default;
  // Before the input check: the five result commands of the toolbar are to be disabled.
  virtual void starting() {}
  // The closing message, in its colour.
  virtual void closing_message(const settlement::SummaryMessage& /*message*/) {}
  // After the message: Analysis Results enabled, the two curve commands as the curve-view flag
  // says (1: enabled), the other two result commands left disabled.
  virtual void commands_restored(bool /*curve_view*/) {}
};

struct FundaraRunReport {
  // Set when the road refused before anything changed: blank file name, N outside 1..500, or,
  // under a head load above 0, a Fleming value outside the older Fleming dialog's ranges.
  std::optional<std::string> refusal;
  std::int32_t check_code = 0;    // VERIFYINPUTFILEFDR's code: 0 runs the capacity steps
  bool capacity_ran = false;      // the capacity totals were computed and the summary filled
  // The check passed but the capacity step could not compute, or a value it stored (or Fleming's
  // settlement) was not a finite number: the message is the reason, and nothing is left stored.
  bool capacity_refused = false;
  double head_load = 0.0;         // kN: the axial load and all 50 downdrag slots
  // Fleming's curve under the head load: only when the capacity steps ran and the head load is
  // above 0; its inputs (SI) are kept for the record.
  std::optional<settlement::FlemingLookup> fleming;
  settlement::FlemingLoadInput fleming_input{};
  std::int32_t run_status = 0;    // 100 when the capacity steps ran and Fleming settled or had no load
  settlement::SummaryMessage message{services::FixedText<settlement::kSummaryTextLength>::blank(), 0};
  std::optional<model::SaveOutcome> save;

  bool refused() const { return refusal.has_value(); }
};

// The Run button's road over PILEINFO and the older layer list, computed in SI on copies (an
// English project is never converted; only the capacity summary is stored in English units,
// forces in tons). Saves the project under project_file_name in every case but a refusal.
FundaraRunReport RUNFUNDARA(model::ProjectModel& project, std::string_view project_file_name,
                            FundaraRunObserver* observer = nullptr);

}  // namespace settlement_run
