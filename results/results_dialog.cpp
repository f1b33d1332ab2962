// The results dialog (177): its picture pane (140) with the result items of the project's
// standard and a memory bitmap in picture field 1169, and its table pane (178).

#include <algorithm>
#include <array>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "graphics/bitmaps.h"
#include "graphics/targets.h"
#include "model/limits.h"
#include "results/results_views.h"
#include "results/window_state.h"
#include "results_values/capacity_values.h"
#include "services/fixed_text.h"
#include "services/number_text.h"

namespace results {
namespace {

// The first argument of IGrSelect: 3 directs drawing to a dialog's picture field, 2 to a memory
// bitmap.
constexpr int kFieldTarget = 3;
constexpr int kBitmapTarget = 2;
constexpr int kTitleIcon = 2004;
// Bitmap handles are tested with > 0 throughout, so this value and 0 both mean that there is
// nothing to draw into or put.
constexpr int kNoBitmap = -1;

// Indexed by standard less one. Standards 6 and 7 have titles of their own although they share the
// result items of standard 4.
constexpr std::array<std::string_view, 7> kTitles = {
    "Analysis Results - Working Load Design Method",
    "Analysis Results - Limit State Design - ASSHTO",
    "Analysis Results - Limit State Design- Eurocode 7 (DA1)",
    "Analysis Results - Limit State Design- Eurocode 7 (Others)",
    "Analysis Results - Limit State Design - AS 2159",
    "Analysis Results - Eurocode 7 Singapore Annex",
    "Analysis Results - Eurocode 7 Malaysia Annex"};

// Result items by list: 1 working load, 2 AASHTO, 3 Eurocode 7 UK (twelve), 4 the other
// Eurocode 7 annexes, 5 AS 2159.
using Items = std::array<std::string_view, 12>;
// An empty text ends a list here, so it may stand only after the last item. The third list fills
// all twelve places and ends with the array; the others hold eleven.
constexpr std::array<Items, 5> kItems = {{
    {"Unit Side Resistance - fs", "Ultimate Total Shaft Resistance - Qs", "Ultimate Bearing Resistance - Qb",
     "Ultimate Total Resistance - Qult", "Combined Plot - Ultimate", "Allowable Pile Capacity - Qa1=(Qs+Qb)/Fst",
     "Allowable Pile Capacity - Qa2=Qs/Fs+Qb/Fb", "Allowable Pile Capacity - Qa=min(Qa1,Qa2)",
     "Combined Plot - Allowable", "Ultimate Uplift Resistance - Qt-ult", "Allowable Uplift Capacity - Qt-a", ""},
    {"Unit Side Resistance - qs", "Nominal Total Side Resistance - Rsn", "Nominal Base Resistance - Rbn",
     "Nominal Axial Resistance - Rn", "Combined Plot - Nominal", "Factored Total Side Resistance",
     "Factored Base Resistance", "Factored Axial Resistance - Rr", "Combined Plot - Factored",
     "Nominal Uplift Resistance - Rup", "Factored Uplift Resistance - Rr", ""},
    {"Unit Shaft Resistance - qsk", "Total Characteristic Shaft Resistance - Rsk",
     "Total Characteristic Base Resistance - Rbk", "Total Characteristic Resistance - Rk",
     "Combined Plot - Characteristic Resistance for DA1", "Total Design Resistance for DA1-C1 - Rd",
     "Total Design Resistance for DA1-C2 - Rd", "Total Design Resistance for DA1 - Rd",
     "Combined Plot of Total Design Resistance for DA1", "Total Characteristic Tension Resistance - Rtk",
     "Design Tension Resistance for DA1-C1 - Rtd", "Design Tension Resistance for DA1-C2 - Rtd"},
    {"Unit Shaft Resistance - qsk", "Total Characteristic Shaft Resistance - Rsk",
     "Total Characteristic Base Resistance - Rbk", "Total Characteristic Resistance - Rk",
     "Combined Plot - Characteristic Resistance for DA1", "Total Design Shaft Resistance for DA1 - Rsd",
     "Design Base Resistance for DA1 - Rbd", "Total Design Resistance for DA1 - Rd",
     "Combined Plot - Design Resistance for DA1", "Total Characteristic Tension Resistance for DA1 - Rtk",
     "Design Tension Resistance for DA1 - Rtd", ""},
    {"Ultimate Unit Shaft Resistance - fs", "Ultimate Total Shaft Resistance - Qs",
     "Ultimate Bearing Resistance - Qb", "The Design Ultimate Geotechnical Strength - Rd,ug",
     "Combined Plot - Ultimate", "Factored Total Shaft Resistance", "Factored End Bearing Resistance",
     "The Design Geotechnical Strength - Rd,g", "Combined Plot - Design Strength",
     "The Design Ultimate Geotechnical Strength in Uplift - Rd,ug",
     "The Design Geotechnical Strength in Uplift - Rd,g", ""},
}};

// Standards 4, 6 and 7 share the fourth list; a number outside 1 to 7 gives null, which the
// callers take as no items.
const Items* items_of(std::int32_t standard) {
  switch (standard) {
    case 1: return &kItems[0];
    case 2: return &kItems[1];
    case 3: return &kItems[2];
    case 4: case 6: case 7: return &kItems[3];
    case 5: return &kItems[4];
    default: return nullptr;
  }
}

// One more than the number of pile lengths, so the work vectors sized from it have at least one
// element even when the project has no lengths.
int work_points(const model::ProjectModel& project) {
  return std::clamp(project.ANALYSISOPTIONS.NUMPILELENGTHS, 0, model::kMaxPileLengths) + 1;
}

// A bitmap of the picture field's size into RESULTSPLOTBITMAP, the old one destroyed first;
// a field without area gives none. The field is the current target on return.
void renew_bitmap() {
  // A reference into the shared window state, so the new handle, or its absence, is at once what
  // the drawing routines see.
  std::int32_t& bitmap = results_window_state().RESULTSPLOTBITMAP;
  // The width and height asked for next are those of the current target, so the field must be
  // selected before them.
  graphics::IGrSelect(kFieldTarget, kResultsPicture);
  const int width = graphics::IGrDrawableInfo(4);
  const int height = graphics::IGrDrawableInfo(5);
  if (bitmap > 0) graphics::WBitmapDestroy(bitmap);
  // Cleared before the size test, so that leaving early for a field without area does not keep the
  // handle of a destroyed bitmap.
  bitmap = kNoBitmap;
  if (width <= 0 || height <= 0) return;
  // Creation reports into a local variable, and only a positive handle reaches the shared state;
  // otherwise the state stays at kNoBitmap.
  int created = kNoBitmap;
  graphics::WBitmapCreate(created, width, height);
  if (created > 0) bitmap = created;
}

// The shown item drawn into the bitmap (when there is one) and the bitmap put into the field.
void draw_and_put(const model::ProjectModel& project, std::int32_t item) {
  // Works on whatever bitmap the state holds and creates none itself. Without one it still makes
  // the pane and its field current, so callers find the same targets either way.
  const std::int32_t bitmap = results_window_state().RESULTSPLOTBITMAP;
  if (bitmap > 0) {
    graphics::IGrSelect(kBitmapTarget, bitmap);
    std::vector<std::int32_t> first(static_cast<std::size_t>(work_points(project)));
    std::vector<std::int32_t> second(first.size());
    RESULTSPLOT(item, first, second);
  }
  // Drawing left the bitmap as the target. The pane and then its field are selected again, so that
  // the bitmap is put into the field and not into itself.
  dialogs::WDialogSelect(kResultsPicturePane);
  graphics::IGrSelect(kFieldTarget, kResultsPicture);
  if (bitmap > 0) graphics::WBitmapPut(bitmap, 2, 0);
}

// Leaves the picture pane as the current dialog, which the callers' next selection of the picture
// field builds on.
std::int32_t chosen_item() {
  dialogs::WDialogSelect(kResultsPicturePane);
  int item = 0;
  dialogs::WDialogGetMenu(kResultsItemList, item);
  return item;
}

}  // namespace

// Gives an empty title for a number outside 1 to 7. Standard 5, for example, takes the text at
// index 4, the one for AS 2159.
std::string results_dialog_title(std::int32_t standard) {
  if (standard < 1 || standard > static_cast<std::int32_t>(kTitles.size())) return {};
  return std::string(kTitles[static_cast<std::size_t>(standard - 1)]);
}

// Returns the menu texts with their numbers in front: item 9 gets one digit and four blanks, item
// 10 two digits and two blanks. An unknown standard gives an empty list.
std::vector<std::string> results_plot_items(std::int32_t standard) {
  std::vector<std::string> texts;
  const Items* items = items_of(standard);
  if (items == nullptr) return texts;
  // Stops at the first empty text or at the end of the array, whichever comes first; the full
  // twelve-item list has no empty text to stop at.
  for (std::size_t i = 0; i < items->size() && !(*items)[i].empty(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const bool two = number >= 10;
    std::array<char, 2> digits{};
    services::IntegerToString(number, services::TextRef(digits.data(), two ? 2 : 1), two ? "(I2)" : "(I1)");
    std::string text(digits.data(), two ? 2 : 1);
    text.append(two ? 2 : 4, ' ');
    text.append((*items)[i]);
    // The limit applies to number, blanks and name together, so a long name loses its end and
    // never its number.
    if (text.size() > static_cast<std::size_t>(model::kDesignCurveNameLength)) text.resize(model::kDesignCurveNameLength);
    texts.push_back(std::move(text));
  }
  return texts;
}

// Opens the view on item 1: names and menu first, then a new bitmap, its drawing, the dialog's
// title, and last the bitmap into the field. The bitmap can only be made once the pane is loaded,
// because its size is taken from the pane's picture field.
void OPENRESULTSPLOT(model::ProjectModel& project) {
  const std::int32_t standard = results_values::drawn_standard(project.DESIGNFACTORS);
  // The shared table takes the plain names, counted from 1, while the menu gets the numbered
  // texts. An unknown standard leaves the table as it was.
  if (const Items* items = items_of(standard)) {
    auto& names = project.RESULTSDISPLAYSTATE.DESIGNCURVENAMES;
    for (std::size_t i = 0; i < items->size() && !(*items)[i].empty(); ++i)
      names[static_cast<int>(i) + 1].assign((*items)[i]);
  }
  const std::vector<std::string> texts = results_plot_items(standard);
  // The pane is a page of dialog 177 and comes loaded with it.
  if (dialogs::dialog_window_by_id(kResultsPicturePane) == platform::Handle::none) dialogs::WDialogLoad(kResultsDialog);
  dialogs::WDialogSelect(kResultsPicturePane);
  std::vector<std::string_view> views(texts.begin(), texts.end());
  dialogs::WDialogPutMenu(kResultsItemList, views, static_cast<int>(views.size()), 1);
  renew_bitmap();
  if (const std::int32_t bitmap = results_window_state().RESULTSPLOTBITMAP; bitmap > 0) {
    graphics::IGrSelect(kBitmapTarget, bitmap);
    // Matches the entry the menu has just been given as its selection.
    std::int32_t item = 1;
    std::vector<std::int32_t> first(static_cast<std::size_t>(work_points(project)));
    std::vector<std::int32_t> second(first.size());
    RESULTSPLOT(item, first, second);
  }
  LOADRESULTSDIALOG(project, 1);
  // Setting the title made dialog 177 current, so the pane and its field are selected again before
  // the bitmap is put.
  dialogs::WDialogSelect(kResultsPicturePane);
  graphics::IGrSelect(kFieldTarget, kResultsPicture);
  if (const std::int32_t bitmap = results_window_state().RESULTSPLOTBITMAP; bitmap > 0)
    graphics::WBitmapPut(bitmap, 2, 0);
}

// Takes the title from the project's standard alone; the item plays no part. Dialog 177 is current
// on return, so callers that go on with the picture pane must select it again.
void LOADRESULTSDIALOG(model::ProjectModel& project, std::int32_t /*item*/) {
  const std::string title = results_dialog_title(results_values::drawn_standard(project.DESIGNFACTORS));
  dialogs::WDialogLoad(kResultsDialog);
  dialogs::WDialogSelect(kResultsDialog);
  dialogs::WDialogTitle(title, kTitleIcon);
}

void RESULTSPLOT(std::int32_t& /*item*/, std::vector<std::int32_t>& /*first*/,
                 std::vector<std::int32_t>& /*second*/) {
  // The picture of a result item has never been drawn: the pane shows its empty bitmap.
}

// Makes a new bitmap at the field's present size and shows the chosen item in it; the title is
// left alone. Does nothing while the pane has no window.
void UPDATERESULTSPLOT(model::ProjectModel& project) {
  if (dialogs::dialog_window_by_id(kResultsPicturePane) == platform::Handle::none) return;
  // Reading the menu also makes the pane current, and renew_bitmap relies on that when it selects
  // the picture field.
  const std::int32_t item = chosen_item();
  renew_bitmap();
  draw_and_put(project, item);
}

// Keeps the existing bitmap, since a new item does not change the field's size, and sets the
// dialog's title again. Does nothing while the pane has no window.
void results_plot_item_changed(model::ProjectModel& project) {
  if (dialogs::dialog_window_by_id(kResultsPicturePane) == platform::Handle::none) return;
  const std::int32_t item = chosen_item();
  graphics::IGrSelect(kFieldTarget, kResultsPicture);
  draw_and_put(project, item);
  LOADRESULTSDIALOG(project, item);
  // The title step made dialog 177 current, so the pane and field are selected and the bitmap is
  // put a second time.
  dialogs::WDialogSelect(kResultsPicturePane);
  graphics::IGrSelect(kFieldTarget, kResultsPicture);
  if (const std::int32_t bitmap = results_window_state().RESULTSPLOTBITMAP; bitmap > 0) graphics::WBitmapPut(bitmap, 2, 0);
}

void LOADRESULTSTABLE() {
  // Its private table of texts is filled with blanks and read by nothing: no effect.
}

}  // namespace results
