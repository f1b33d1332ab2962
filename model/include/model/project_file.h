#pragma once
// Opening a project file: the version header, the readers of versions 2.4 to 2.6.1, and the
// outcome the application shows.
//
// Reading is all or nothing. The file is read once into memory and its whole layout is checked
// against its counts and the model's limits before anything is written; only then does the
// model get the new-project values and the file's contents. A file that fails any check leaves
// the model exactly as it was, and its outcome carries the message to show.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/project_model.h"

namespace model {

// The versions the header names, in the order they are tried.
enum class ProjectFileVersion { v20, v22, v23, v24, v25, v26, v261 };

enum class OpenStatus {
  opened,          // the model holds the file's project
  cannot_open,     // missing, unreadable, not a regular file, blank or too long a name
  refused_header,  // no version header: the application then offers the start-up dialog
  converted,       // 2.0, 2.2 or 2.3: the model holds the project converted to the current one,
                   // to be saved under converted_name; the message tells the user
  conversion_declined,  // an older file whose converted copy exists and was not to be replaced:
                        // the model is untouched
  damaged,         // a known version whose contents are incomplete or out of bounds
};

// A message box as the toolkit shows it (WMessageBox numbering).
struct MessageBoxContent {
  std::string title;
  std::string text;  // lines separated by CR LF
  int buttons = 0;   // 0: OK alone
  int icon = 0;      // 1 stop, 3 exclamation mark
  int default_button = 1;
};
inline constexpr int kButtonsOk = 0;
inline constexpr int kButtonsYesNo = 3;
inline constexpr int kIconStop = 1;
inline constexpr int kIconQuestion = 2;
inline constexpr int kIconExclamation = 3;
// Shows a question box and says whether the user answered Yes.
using ConfirmRoutine = std::function<bool(const MessageBoxContent&)>;

struct OpenOutcome {
  OpenStatus status = OpenStatus::cannot_open;
  // The version the header named (not set when it named none or the file was not read).
  std::optional<ProjectFileVersion> version;
  // What to show; none when the project opened.
  std::optional<MessageBoxContent> message;
  // An older file: the name its converted project is saved under.
  std::string converted_name;

  bool opened() const { return status == OpenStatus::opened; }
};

// The longest name a project file may have (the name fields hold 256 bytes).
inline constexpr std::size_t kMaxFileNameLength = 256;

// The size of the largest project any version can describe: version 2.6.1 with every count at
// its limit and results. Bytes beyond it are trailing bytes, never read.
std::size_t max_project_file_size();

// The version whose 256-byte header the bytes start with, as the program recognises it: the
// first 256 bytes over a header preset to 17 letters "x" and blanks, compared whole, byte for
// byte, with each version text blank-padded to 256.
std::optional<ProjectFileVersion> recognise_project_header(std::span<const std::byte> bytes);

// Reads a project file held in memory. `file_name` goes into the messages and, for an older
// file, names its converted copy. An older file is checked whole, then, when its converted copy
// exists (anything under that name, a link or a folder too), `confirm` is asked the
// replace_converted_question() before anything changes; without a routine, or on No, the
// outcome is conversion_declined. Otherwise the model gets the new-project values, the file's
// older model and its conversion (older_project.h), and the outcome is converted.
// Whatever the file, once it has passed, its project records go back to their program-start
// values before the new-project values (nothing of the project before stays), and what a
// current file does not carry is derived from it: the ground level, the layer thicknesses and
// the options of the CPT positions it leaves free. A refused or declined file changes nothing.
OpenOutcome open_project_from_bytes(ProjectModel& project, std::span<const std::byte> bytes,
                                    std::string_view file_name, const ConfirmRoutine& confirm = {});

// Reads the named project file (a regular file; trailing blanks of the name are dropped) into
// the model, as open_project_from_bytes(). At most max_project_file_size() bytes are read,
// however large the file.
OpenOutcome OPENINPUTBINARYFILE(ProjectModel& project, std::string_view file_name,
                                const ConfirmRoutine& confirm = {});

namespace detail {
// Called, when set, with the path of the file OPENINPUTBINARYFILE has looked at, before it
// reads it: tests change the file there.
extern void (*after_look_for_tests)(const char* path);
}  // namespace detail

// What a current file does not carry, derived from what it does, as an open derives it: the
// analysed maximum length (the maximum pile length), the ground level (the top of layer 1), each
// layer's thickness (its top minus its bottom) and the options of the CPT positions beyond
// NUMCPT, in the project's units.
void derive_unsaved_values(ProjectModel& project);

// The working copy of the selected CPT record (SELECTEDCPTDATA), from CPTSTORE.
void prepare_selected_cpt(ProjectModel& project);

}  // namespace model
