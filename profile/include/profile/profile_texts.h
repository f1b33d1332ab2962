#pragma once
// The texts of the ground profile that depend only on numbers and codes: the three texts of a
// layer by its material model, the pile section block, the design code, the CPT axis interval.
// Each is a pure rule over its arguments so that a test calls it with local values.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace profile {

// The three forms of the ground profile: the main window's picture, the printer page and the
// clipboard bitmap.
enum class Form { screen, printer, bitmap };

struct LayerTexts {
  std::string model_name;
  std::string line1;
  std::string line2;
};

// The layer texts of a material model number with its eight parameters (p1..p8 at [0]..[7]).
// A CPT method shows that the imported CPT is used whenever a CPT is selected. The bitmap form
// writes one decimal more. An unknown number gives three empty texts.
[[nodiscard]] LayerTexts layer_texts(std::int32_t model_number,
                                     const std::array<double, 8>& params, std::int32_t unit_system,
                                     bool cpt_selected, Form form);

// "Layer No " + the number in three places + " #".
[[nodiscard]] std::string layer_number_text(std::int32_t layer);

struct SectionTexts {
  std::string labels;  // lines joined by carriage returns
  std::string values;
  std::string name;
};

// The label and value lines and the name of a pile section (dimensions d1..d5 at [0]..[4]). A
// type outside 1-6 has no lines and an empty name.
[[nodiscard]] SectionTexts section_texts(std::int32_t section_type,
                                         const std::array<double, 5>& dims,
                                         std::int32_t pipe_end, std::int32_t unit_system,
                                         Form form);

// The design code text of a design standard; empty outside 1-7.
[[nodiscard]] std::string_view design_code_text(std::int32_t standard);

// "Driven Pile" for pile type 1, else "Bored Pile".
[[nodiscard]] std::string_view pile_type_text(std::int32_t pile_type);

// The interval of the six labelled lines of the CPT axis from the maximum qc value.
[[nodiscard]] float qc_interval(float qm, std::int32_t unit_system, Form form);

// A number in a fixed-width edit format such as "(F13.2)", with the blanks of the field removed
// on both sides; one that does not fit shows as asterisks over the field's width.
[[nodiscard]] std::string number_text(float value, std::string_view format);
[[nodiscard]] std::string number_text(double value, std::string_view format);
[[nodiscard]] std::string number_text(std::int32_t value, std::string_view format);

}  // namespace profile
