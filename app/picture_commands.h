#pragma once
// The ground profile's copy and print commands, run through the picture sequences of the
// dispatch core.

#include <string_view>

#include "dispatch/picture_sequences.h"
#include "resources/names/application.h"

namespace app {

// The ground profile's rows: "Copy Graph" and "Print" (menu, toolbar and pop-up ids alike).
inline constexpr int kCopyGraphCommands[] = {res::application::copy_graph, res::application::copy_graph_button, res::application::profile_copy};
inline constexpr int kPrintProfileCommands[] = {res::application::file_print, res::application::print_button, res::application::profile_print};
inline constexpr int kProfileBitmapHeight = 1250;
inline constexpr std::string_view kProfileJobTitle = "Fundara Ground Profile";
// The input panel's pile-section list, whose selected section is printed.
inline constexpr int kSectionListDialog = res::application::input_panel_page;
inline constexpr int kSectionList = res::application::pile_sections_list;

dispatch::CopyRow ground_profile_copy_row();
void print_ground_profile();
// Registers the picture commands' rows.
void register_picture_commands();

}  // namespace app
