#pragma once
// The capacity-only run of the earlier path (RUNFUNDARACAPACITY), headless: every pile section's
// effective stress, self weight, base capacity, shaft capacity and unit shaft resistance over
// the older layer list into the result store, then the project is saved. No command starts it;
// the commands it disables and the message it shows belong to an observer above.

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/project_file_write.h"
#include "model/project_model.h"
#include "settlement/summary_message.h"

namespace settlement_run {

class CapacityRunObserver {
 public:
  virtual ~CapacityRunObserver() = default;
  // Before the input check: the result views' commands are to be disabled (nothing in the run
  // enables them again).
  virtual void starting() {}
  // After the last section: the closing message, in its colour.
  virtual void closing_message(const settlement::SummaryMessage& /*message*/) {}
};

struct CapacityRunReport {
  bool refused = false;          // a blank file name: nothing changed
  std::int32_t check_code = 0;   // VERIFYINPUTFILEFDR's code; it does not stop the run
  std::int32_t sections_run = 0;
  std::int32_t sections_refused = 0;  // their values (D, N) cannot be computed: nothing stored
  // A section stored a value that is not a finite number: the run stopped there, the tables
  // flagged as holding no results and the analysed length and PILEINFO as before the run.
  bool stopped = false;
  // The closing message: the stored value that is not a finite number, named, when the run
  // stopped; else the first refused section's reason when a section was refused (in both cases
  // the project is not saved); the input check's text with a completed run otherwise.
  settlement::SummaryMessage message{services::FixedText<settlement::kSummaryTextLength>::blank(), 0};
  std::optional<model::SaveOutcome> save;  // none when a section was refused
};

// Runs the project's sections over the older layer list, in SI on copies (an English project's
// lengths, zones and layers converted by 0.3048 and the older conversion), stores nodes 0..N of
// each section at nodes 1..N+1 of its column in the project's units, sets the analysed length,
// PILEINFO.PROFILEWITHRESULTS and the section type of PILEINFO (the last section's), and saves
// the project under project_file_name when every section ran. A blank name refuses the run
// before anything changes.
CapacityRunReport RUNFUNDARACAPACITY(model::ProjectModel& project, std::string_view project_file_name,
                                     CapacityRunObserver* observer = nullptr);

}  // namespace settlement_run
