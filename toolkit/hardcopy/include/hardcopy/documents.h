#pragma once
// Hardcopy documents: the device switch, the selection of a device, the start and end of a
// document and of a page, and the print command that takes a file to a printer afterwards.

#include <array>
#include <optional>
#include <string_view>

#include "graphics/driver.h"

namespace hardcopy {

// The drivers by device code 1-12 (empty: no driver); device 10 is the printer's. Tests may
// put a driver of their own in place.
std::array<graphics::DriverRoutine, 13>& device_drivers();

// Calls the selected device's driver; codes without one call nothing.
void HardcopyDeviceSwitch(int& operation);
// mode 1: selects the device and initialises its driver (operation 1); other modes nothing.
void IGrHardcopyDevice(int mode, int device);
// Starts a document (an output name, a title), or ends the open one: "S" or "s".
void IGrHardcopy(std::optional<std::string_view> name = std::nullopt,
                 std::optional<std::string_view> title = std::nullopt);
// Ends the page; without "P" in the letters the drawing surface is cleared for the next.
void IGrEndPage(std::string_view letters = {});
// Runs a print command: the command splits at blanks (double quotes group words), the word
// "@" becomes file as one argument; never through a shell. Errors are reported under the
// current routine name.
void PrintCommandRun(std::string_view command, std::string_view file);

}  // namespace hardcopy
