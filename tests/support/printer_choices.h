#pragma once
// The printer state a printing test starts from: the printer chosen by an earlier case, its page
// and margins and the hardcopy settings forgotten, the printer device selected as at start-up.

#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"

namespace test_printers {

inline void forget_printer_choices() {
  hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};
  hardcopy::printer_setup() = hardcopy::PrinterSetupState{};
  hardcopy::hardcopy_settings_reset();
  hardcopy::IGrHardcopyDevice(1, 10);
}

}  // namespace test_printers
