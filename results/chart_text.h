#pragma once
// Texts of the capacity charts: formatted numbers without their blanks, section names, and
// the display state the charts read, held to the ranges they can draw.

#include <string>
#include <string_view>
#include <vector>

#include "model/project_model.h"

namespace results {

// A number written with a one-descriptor format such as "(F10.1)" or "(I3)", without leading
// and trailing blanks; a value too wide for the format shows as asterisks.
[[nodiscard]] std::string number_text(double value, std::string_view format);
[[nodiscard]] std::string number_text(float value, std::string_view format);
[[nodiscard]] std::string number_text(int value, std::string_view format);

[[nodiscard]] std::string_view trimmed_both(std::string_view text);

// The name of pile section s without its blanks; empty for a number outside 1..10.
[[nodiscard]] std::string_view section_name(const model::ProjectModel& project, int s);

// The chart selection and text-size factor as the charts use them.
struct ResultsDisplay {
  int chartCount = 3;       // 1 to 3
  int selectedSection = 1;  // as stored; names nothing outside 1..10
  int designAction = 1;     // above 0: design-load lines drawn
  int textScale = 10;       // tenths
};

[[nodiscard]] ResultsDisplay results_display(const model::ProjectModel& project);

// A heading's lines in the font in force: the whole text where it is at most `room` wide (user
// units along x), else its parts between double blanks, each broken at blanks into as few lines
// of that width as may be (a word wider than the room stands alone).
[[nodiscard]] std::vector<std::string> wrapped_lines(std::string_view text, float room);

// The least pixel size of the results page's characters while a screen form of the page draws
// (0: none): its picture and printed forms keep the sizes the page is laid out by.
[[nodiscard]] int page_text_floor();
// Holds a floor, for the chart layer's fitted texts as well, for as long as it lives.
class PageTextFloor {
 public:
  explicit PageTextFloor(int pixels);
  ~PageTextFloor();
  PageTextFloor(const PageTextFloor&) = delete;
  PageTextFloor& operator=(const PageTextFloor&) = delete;

 private:
  int kept_;
};
// The font in force made larger, width and height alike, where the screen would draw it below
// the page's floor.
void raise_to_page_floor();

}  // namespace results
