#pragma once
// The load-transfer load-settlement curves window and its data table in the entry table, with
// the window's Copy Plot and Print commands.

namespace app {

inline constexpr int kLoadSettlementCopyCommand = 40081;
inline constexpr int kLoadSettlementPrintCommand = 40082;
inline constexpr int kLoadSettlementBitmapHeight = 900;
inline constexpr const char* kLoadSettlementJobTitle = "Fundara Pile Settlement Results";

void register_settlement_window_entries();

}  // namespace app
