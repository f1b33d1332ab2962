#pragma once
// The option dialogs of the output devices. One routine drives every device's template: a field
// numbered 1000 + N edits plot option N, so the template decides which options it offers.

#include "services/fixed_text.h"
#include "hardcopy/settings.h"

namespace hardcopy {

// Templates of the device option dialogs (32000 + device for the file devices).
inline constexpr int kHpglOptionsDialog = 32001;
inline constexpr int kPostScriptOptionsDialog = 32002;
inline constexpr int kSvgOptionsDialog = 32003;
inline constexpr int kBitImageOptionsDialog = 32006;
inline constexpr int kDxfOptionsDialog = 32008;
inline constexpr int kCgmOptionsDialog = 32009;
inline constexpr int kMetafileOptionsDialog = 32011;
inline constexpr int kHpgl2OptionsDialog = 32012;
inline constexpr int kPclColourOptionsDialog = 32021;
inline constexpr int kPclMonoOptionsDialog = 32022;
inline constexpr int kPaintJetOptionsDialog = 32023;
inline constexpr int kEpsonOptionsDialog = 32024;
inline constexpr int kEpsPlotOptionsDialog = 32025;

// Shows dialog `dialog` with the plot options of its fields and writes back, through
// IGrHardcopySet, each option whose value the user changed.
// units: the sizes' unit (0 points, 1 inches, 2 cm, 3 mm). fileName: the output file shown in
// the file field and, on OK in show mode 3, replaced by the confirmed name (blank for the
// metafile's clipboard and for templates without a file field). showMode: 3 runs the dialog's
// own event loop (with Browse, the bit-image and metafile interplay and scaling), 1 shows it
// modal. An odd restrictFlag disables the fields the caller may not change.
// Answer in windows::ModalAnswer(): 1 OK, 2 Cancel; left alone when the template cannot be loaded.
void DeviceOptionsDialog(int units, services::TextRef fileName, int dialog, int showMode, int restrictFlag);

// The bit-image dialog's Colours list and Quality field for a newly selected format (1-6, the
// items of the Format list); the previous format is the one this dialog showed last.
void BitImageFormatChange(int format);

// The encapsulated PostScript options (dialog 32025) on `options`: options 1, 2, 5, 6, 7 and 16
// and the file name, written straight into the block on OK. Answer in windows::ModalAnswer():
// 1 OK, 2 Cancel; left alone when the template cannot be loaded.
void EpsOptionsDialog(int units, services::TextRef fileName, Options& options);

}  // namespace hardcopy
