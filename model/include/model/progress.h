#pragma once
// How long operations (saving a project with results, the analysis run) report progress and
// keep the program responsive. The application shows the texts in its progress dialog and
// pumps events on each tick; the defaults do nothing, for tests and tools.

#include <string_view>

namespace model {

class Progress {
 public:
  virtual ~Progress() = default;
  virtual void progress_text(std::string_view /*text*/) {}
  // Called now and then during long loops; the application handles pending events here.
  virtual void keep_responsive() {}
};

// A progress that reports nothing.
Progress& no_progress();

}  // namespace model
