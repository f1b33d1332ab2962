#pragma once
// The change check against the saved project file: compares the model with the file, value by
// value, and gives 0 or the code of the first difference. The file is read in the layout of
// version 2.3 whatever its header says, so a file the program writes today stops at code 21
// (its Option block starts with the pile type where 2.3 has the number of pile lengths).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/project_file.h"
#include "model/project_model.h"

namespace model {

// Codes of the check besides 0 (no difference) and the codes of a difference:
//   1    nothing compared: a blank name, not a regular file, a failed read, or a file that
//        could not be opened and a save again that failed
//   2    a damaged file: an early end, or a count outside its array
//   111  the file could not be opened and the project was saved under its name
inline constexpr std::int32_t kBinaryCheckNoFile = 1;
inline constexpr std::int32_t kBinaryCheckDamaged = 2;
inline constexpr std::int32_t kBinaryCheckSavedAgain = 111;

// The most bytes the check reads: a 2.3 file with 50 layers and 501 selected nodes. Bytes
// beyond it are never read.
std::size_t max_binary_check_size();

// The check on the file's bytes. The model changes only on code 0, and then only in
// TZCURVESELECTION and LEGACYCODE, which become those of the file.
[[nodiscard]] std::int32_t check_binary_file_change(ProjectModel& project, std::span<const std::byte> bytes);

struct BinaryCheckOutcome {
  // The check's code; kBinaryCheckNoFile while `message` asks for the save again.
  std::int32_t code = kBinaryCheckNoFile;
  // Set when the named file could not be opened: the box to show, after which the project is
  // saved again under the same name (code 111 once that save succeeds).
  std::optional<MessageBoxContent> message;

  bool save_again() const { return message.has_value(); }
};

// The box shown when the saved project file cannot be opened.
MessageBoxContent inaccessible_file_box();

// Reads the named file (a regular file; never opened for writing) and checks it. A blank name
// (a project never saved) gives code 1 and asks for nothing.
[[nodiscard]] BinaryCheckOutcome CHECKINPUTBINARYFILECHANGE(ProjectModel& project, std::string_view file_name);

}  // namespace model
