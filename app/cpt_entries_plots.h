#pragma once
// The rows of the CPT plots: the window's drawing routines and its layout dialog's routines in
// the entry table, and the copy and print commands of the window's pop-up menu.

namespace app {

void register_cpt_plots_entries();

}  // namespace app
