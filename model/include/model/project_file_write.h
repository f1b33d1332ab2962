#pragma once
// Saving a project file. Every save writes version 2.6.1, whatever version the project came
// from, with the results and plot settings when RESULTSFLAG is 1.
//
// A save never leaves a half-written file under the project's name: the bytes go to a new file
// in the same folder, which is flushed to the disk and then renamed over the old one. When any
// step fails, the new file is removed, the old one stays exactly as it was, and the outcome
// carries the system's reason and the message to show. Callers must show it and must not go on
// as if the project were saved.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/progress.h"
#include "model/project_file.h"
#include "model/project_model.h"

namespace model {

enum class SaveStatus {
  saved,
  refused_name,    // blank, or longer than 256 bytes: nothing was touched
  failed,          // the system refused a step: the old file is as it was
  internal_error,  // the model holds a count beyond its limits: nothing was saved
};

struct SaveOutcome {
  SaveStatus status = SaveStatus::failed;
  // The system's text for the failure ("No such file or directory"), or what is wrong with the
  // model; empty when saved.
  std::string reason;
  // The errno of the failing step, 0 when none applies.
  int system_error = 0;
  // What to show: "Could not save file:", the name and the reason, one per line; none when
  // saved.
  std::optional<MessageBoxContent> message;

  bool saved() const { return status == SaveStatus::saved; }
};

// Writes the project under the name (a full path; trailing blanks are not part of it). When the
// name is a symbolic link, the file it points to is replaced and the link stays. An existing
// file keeps its permission bits, and its owner and group as far as the system lets the user
// give them; a new one gets 0666 less the umask. A file that is not writable is not replaced.
// Progress texts and keep-responsive ticks go to `progress`; the ticks are there for
// repainting only, so no command may start from input taken during them.
SaveOutcome SAVEINPUTBINARYFILE(const ProjectModel& project, std::string_view file_name,
                                Progress& progress = no_progress());

// The bytes of the project as a 2.6.1 file, as SAVEINPUTBINARYFILE writes them. `problem` is
// empty when the model could be written; otherwise it names the count beyond its limit and
// `bytes` is incomplete.
struct ProjectFileBytes {
  std::vector<std::byte> bytes;
  std::string problem;

  bool ok() const { return problem.empty(); }
};
ProjectFileBytes project_file_bytes(const ProjectModel& project, Progress& progress = no_progress());

}  // namespace model
