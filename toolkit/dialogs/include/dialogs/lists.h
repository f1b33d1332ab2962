#pragma once
// Menu fields: combo boxes and list boxes filled from arrays of blank-padded texts, their
// selection read back as an item number counted from 1.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/window_system.h"
#include "services/fixed_text.h"

namespace dialogs {

// MenuFieldKind (DialogFieldQuery code 10).
namespace menu_kind {
inline constexpr int none = 0;
inline constexpr int simple_combo = 1;
inline constexpr int drop_down_combo = 2;
inline constexpr int drop_down_list = 3;
inline constexpr int single_list = 4;
inline constexpr int multiple_list = 5;
inline constexpr int extended_list = 6;
}  // namespace menu_kind

// Views of an array of fixed-length texts, for the routines below.
template <std::size_t N>
[[nodiscard]] std::vector<std::string_view> option_views(std::span<const services::FixedText<N>> options) {
  std::vector<std::string_view> out;
  out.reserve(options.size());
  for (const auto& o : options) out.emplace_back(o.chars, N);
  return out;
}

// ---- public routines ----
// Single-selection form (kinds 1-4). Only the first count options are used; a count beyond
// the array takes the array's options.
void WDialogPutMenu(int field, std::span<const std::string_view> options, int count, int selected,
                    std::optional<std::string_view> text = std::nullopt);
// Multiple-selection form (kinds 5-6): flags(i) = 1 selects item i; missing flags deselect.
void WDialogPutMenu(int field, std::span<const std::string_view> options, int count, std::span<const int> flags);
// Single-selection form (kinds 1-4); either output may be left out.
void WDialogGetMenu(int field, int* selected, services::TextRef* text = nullptr);
void WDialogGetMenu(int field, int& selected);
void WDialogGetMenu(int field, int& selected, services::TextRef text);
// Multiple-selection form (kinds 5-6): one flag per item, at most flags.size() written.
void WDialogGetMenu(int field, std::span<int> flags);
void WDialogPutMenuItem(int field, int item, std::string_view text);
void WDialogPutOption(int field, int item);

// ---- internal operations ----
void MenuFieldKindQuery(int field, int& kind, int& status);
void MenuFieldCount(int field, int kind, int& count);
void MenuFieldAddItem(int kind, int field, std::string_view text);
void MenuFieldSelect(int kind, int field, int item, int& status);
void ComboTextSet(int field, std::string_view text);
void MenuFieldReplaceItem(int kind, int field, int item, std::string_view text);
void ListItemSelectSet(int field, int item, int flag);
void ListItemIsSelected(int field, int item, int& flag);
void ComboSelectionGet(int field, int& selected, bool wantText, int& status, std::string& text);
void ListSelectionGet(int field, int& selected, bool wantText, int& status, std::string& text);
// The begin- and end-fill steps around a filling loop: nothing to do with these controls.
inline void MenuFieldFillBegin(int /*kind*/, int /*field*/) {}
inline void MenuFieldFillEnd(int /*kind*/, int /*field*/) {}

// Operations the application does not call.
void MenuFieldDeleteItem(int kind, int field, int item, int& status);
void MenuFieldInsertItem(int kind, int field, int item, std::string_view text, int& status);
void MenuFieldItemText(int field, int item, int kind, std::string& text, int& status);
void MenuFieldTopItem(int field, int& top, int& status);
void MenuFieldTopSet(int field, int item, int& status);
void ListFieldSelectRange(int field, int first, int last, int flag, int& status);

// The first item (from 0) whose text equals text, case ignored; -1 when none.
[[nodiscard]] int menu_item_find_exact(platform::Handle field, std::string_view text);

}  // namespace dialogs
