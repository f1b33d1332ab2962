#pragma once
// Printers of the test facility's printer list, shared by the printing tests.

#include <string>
#include <utility>

#include "platform/printer.h"

namespace test_printers {

inline platform::PaperInfo letter() { return {"Letter", 1, 2159, 2794}; }
inline platform::PaperInfo a4() { return {"A4", 9, 2100, 2970}; }

// Recording unless said otherwise, 600 dpi, Letter selected of Letter and A4.
inline platform::PrinterInfo test_printer(std::string name, bool recording = true, int colours = 256) {
  platform::PrinterInfo p;
  p.name = std::move(name);
  p.recording = recording;
  p.colours = colours;
  p.dpi = 600;
  p.paper = 1;
  p.papers = {letter(), a4()};
  return p;
}

// The "Recorder" of the application's print tests: recording, 600 dpi, A4 only.
inline platform::PrinterInfo a4_recorder() {
  platform::PrinterInfo p;
  p.name = "Recorder";
  p.recording = true;
  p.dpi = 600;
  p.papers = {a4()};
  p.paper = 9;
  return p;
}

}  // namespace test_printers
