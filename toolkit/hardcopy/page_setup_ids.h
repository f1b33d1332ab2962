#pragma once
// The fields of the Page Setup dialog (template 32010) that the dialog and the routines it shares
// with the other page set-up dialogs both address.

namespace hardcopy::page_setup_ids {

inline constexpr int kSize = 1407, kSource = 1408;
inline constexpr int kScaleBox = 1801, kPercent = 1005;
inline constexpr int kPortrait = 1201, kLandscape = 1202;
inline constexpr int kPreview = 1701;
// Margins in the order left, top, right, bottom.
inline constexpr int kMarginFields[4] = {1001, 1003, 1002, 1004};

}  // namespace hardcopy::page_setup_ids
