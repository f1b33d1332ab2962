#pragma once
// Toolkit start-up and shutdown. Start-up links the layers to one another (the calls a lower
// layer makes into a higher one at run time) and brings every table and default into a known
// state before the first window opens; shutdown closes hardcopy output, the drawing tables and
// every window at program end.

#include <optional>
#include <string>

namespace toolkit {

// Runs the start-up sequence once per process; later calls do nothing. Starting the window
// system is the caller's (the application's main or a test's); start-up only measures it.
void ToolkitStartUp(std::optional<int> unused = std::nullopt);

// Closes hardcopy output, frees the bitmap, metafile and editor tables and closes every
// window and dialog.
void WindowShutdown();

// WInfoFilename's names that the toolkit keeps above the services: 1 the image-print output
// file, 2 the hardcopy output file, 3 the stroke font, 5 the character-set folder, 7 the
// toolkit folder, 9 the user's font file (when one is set); blank for other items.
void toolkit_file_name(int item, std::string& name);

}  // namespace toolkit
