#pragma once
// The calculation text of one node: a title and a list of reported quantities, in the layout
// every method uses, held in a 1024-character blank-padded field.
//
//   title CR CR LF ' ' CR CR LF
//   label value CR LF        (every quantity but the last)
//   label value CR ' '       (the last)
//
// Labels come in SI/English pairs; the unit system of the texts picks one. In English texts a
// length is shown in feet and a stress in lbf/ft^2; every other value as computed. Numbers are
// written by the "(F15.4)" format, left-adjusted and without trailing blanks; a number wider
// than the field shows as asterisks.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/limits.h"
#include "services/fixed_text.h"

namespace capacity {

inline constexpr std::size_t kCalcTextLength = model::kCalcTextLength;
using CalcText = services::FixedText<kCalcTextLength>;

// TEXTUNITSYSTEM values.
inline constexpr std::int32_t kTextSi = 1;
inline constexpr std::int32_t kTextEnglish = 2;

// The unit of a reported value, for the English conversion.
enum class TextUnit { none, length, stress };

// An SI label and its English twin, e.g. {"Calculation Depth (m) = ", "Calculation Depth (ft) = "}.
// A label without unit twin (coefficients, counts, "(deg)", "(blow)") serves both systems.
struct Label {
  constexpr Label(const char* both) : si(both), english(both) {}
  constexpr Label(std::string_view both) : si(both), english(both) {}
  constexpr Label(std::string_view si_label, std::string_view english_label)
      : si(si_label), english(english_label) {}

  std::string_view si;
  std::string_view english;
};

inline constexpr Label kDepthLabel{"Calculation Depth (m) = ", "Calculation Depth (ft) = "};

// Section names as the texts show them, by PILESECTIONTYPE 1..6 (empty outside).
std::string_view section_name(std::int32_t section_type);

// The "(F15.4)" text of a value, left-adjusted and trimmed, into out (at least 15 characters);
// returns its length. format is "(F15.4)" unless a method says otherwise ("(ES15.3)").
std::size_t number_text(double value, char* out, std::size_t capacity,
                        std::string_view format = "(F15.4)");

// The earlier capacity path writes its texts in a plainer layout: title CR CR, then the
// quantities separated by one CR, nothing after the last.
enum class TextLayout { current, earlier };

// Builds one calculation text. A builder made with a null target composes nothing: a caller that
// keeps no text of a call passes no target, and the method's computation is unchanged.
// The text is cut at 1024 characters and blank-filled when shorter.
class CalcTextBuilder {
 public:
  CalcTextBuilder(CalcText* target, std::int32_t text_unit_system, std::string_view title,
                  TextLayout layout = TextLayout::current);

  bool active() const { return target_ != nullptr; }
  bool english() const { return text_unit_system_ != kTextSi; }

  // A number: the label of the project's unit system, then the value (converted for English
  // texts by its unit).
  void number(const Label& label, double value_si, TextUnit unit = TextUnit::none,
              std::string_view format = "(F15.4)");
  // A word ("Compression Load", a section name ...), left-adjusted and trimmed.
  void word(const Label& label, std::string_view word);
  // The calculation depth, always the first quantity.
  void depth(double z) { number(kDepthLabel, z, TextUnit::length); }

  // Writes the text into the target; the builder may not be used afterwards. Returns whether a
  // text was written.
  bool finish();

 private:
  void put(std::string_view piece);
  void end_quantity();

  CalcText* target_;
  std::int32_t text_unit_system_;
  TextLayout layout_;
  std::size_t length_ = 0;   // characters composed so far, also past the field
  std::size_t quantities_ = 0;
  char buffer_[kCalcTextLength];
};

// The value a text shows for an SI value of the given unit.
double text_value(double value_si, TextUnit unit, std::int32_t text_unit_system);

// "No Results" and "TBC", blank-filled: the texts of nodes without a calculation.
void set_no_results(CalcText& text);
void set_tbc(CalcText& text);

}  // namespace capacity
