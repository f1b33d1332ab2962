#pragma once
// The page set-ups of the devices that write a printer language: the PostScript device's
// (destination, sheet, orientation, margins, copies) and the one shared by the HP-GL plotters,
// the raster printers and the HP-GL/2 devices (destination, model, orientation, plot area,
// copies).

#include <optional>
#include <string_view>

#include "hardcopy/settings.h"
#include "services/fixed_text.h"

namespace hardcopy {

inline constexpr int kPostScriptSetupDialog = 32105;
inline constexpr int kPlotterSetupDialog = 32098;

// What the PostScript page set-up edits; lengths in points, the plot area's y offset measured
// from the top of the sheet.
struct PostScriptPageBlock {
  int plot_width = 0, plot_height = 0;
  int x_offset = 0, y_offset = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  int orientation = 0;  // 0 portrait, 1 landscape
  int paper = 5;        // entry of paper_sizes(), 1-22
  int copies = 1;
  int mode = 2;  // destination: 1 the print command, 2 the file
  int eps = 0;
  services::FixedText<260> command = services::FixedText<260>::blank();  // "@" marks the spool file
  services::FixedText<260> file = services::FixedText<260>::blank();
};

// The nearest integer, halves away from zero, held within the int range (NaN 0).
[[nodiscard]] int NearestInteger(double value);
// mode 1: the margins from the plot size and offset; mode 2: the plot size and offset from the
// margins. The sheet is the block's paper, turned for landscape.
void PostScriptPageLayout(PostScriptPageBlock& block, int mode);

// Dialog 32105 on the block, shown centred in owner (-1 the active dialog or window); lengths
// in units (HardcopyUnits). optionsState: the Options button's field state (1 enabled, 3
// hidden). deviceCode + 33 are the Browse dialog's flags. answer: 1 OK, 2 Cancel, 0 when the
// template is missing (error 1007 under the graphics layer's routine name). destination: when
// given and not blank it decides the destination shown and takes the confirmed text in place
// of the block. The hardcopy title, when not blank, is the caption, and is blanked.
void PostScriptPageSetupDialog(PostScriptPageBlock& block, int owner, int units, int optionsState,
                               int deviceCode, int& answer,
                               std::optional<services::TextRef> destination = std::nullopt);

// The PostScript set-up of a front end on its options (which: 1 the plot options, 2 the
// image-print options) and working output name, errors reported under routine: the block from
// options 1-5, 22, 33-38 and the name (a print command when it holds " @ ", else a file, with
// "lp @" ready as the command); OK takes them back, the paper's page size with them. The
// dialog's answer becomes the modal answer (1 only for OK), whatever its Options button's
// dialog left there.
void PostScriptSetUp(Options& options, int which, services::FixedText<260>& working, int units,
                     int optionsState, std::string_view routine);

// Whether the copies field applies: device 2 without EPS, device 4 on a printer of language 7
// or model 32, device 10, device 12 unless the HP DesignJet.
[[nodiscard]] int CopiesSupported(int device, int epsFlag);

// Dialog 32098 for device 1 (HP-GL), 4 (raster printer) or 12 (HP-GL/2) on options (options
// 1-5 and 38 written on OK); fileName shown and replaced on OK. imageMode non-zero: the
// image-print set-up of the raster printer (the Options button opens the image-dump dialogs).
// restrictFlag goes to the option dialogs. Choosing a model makes it current at once; Cancel
// puts back the model, the options, the plot options and the output file name as they were.
// Answer in windows::ModalAnswer(): 1 OK, 2 Cancel; left alone when the template is missing.
void PlotterPrinterPageSetupDialog(int units, services::TextRef fileName, int device, Options& options,
                                   int imageMode, int restrictFlag);

}  // namespace hardcopy
