/*
 * Turns a TextProjectDesc into file text in two steps: text_project_lines walks the description
 * once from top to bottom and gives one string for each file line, then join_lines puts them
 * together. Tests that need a damaged line work between the two steps; text_project does both at
 * once. Flags and lists in the description decide which optional lines appear, so the position of
 * a line depends on what was written before it.
 */
#pragma once
// Test-only builder of project files in the older formatted text layout, from a plain
// description of its own (it knows nothing of the model records). The file is a list of lines;
// tests may replace any line before joining them. A count left at kListSize is the size of its
// list; any other value is written as it is.

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fixture {

// The smallest 32-bit value serves as the marker so that zero and negative counts can still be
// written as wrong counts.
inline constexpr std::int32_t kListSize = INT32_MIN;

// One layer is spread over three places in the file: name to params under [Layers], load_real
// under [Loads], colour and options under [Layout].
struct TextLayer {
  std::string name = "Sand";
  std::int32_t below_water = 0;
  double thickness = 2.5;
  std::int32_t soil_type = 3;
  double params[8] = {18.0, 30.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0};
  double load_real = 0.0;  // the per-layer real written when load flag 3 is not 1
  std::int32_t colour = 65280;
  std::int32_t options[3] = {1, 2, 3};  // in file order: stiffness, strength, resistance
};

struct TextPair {
  double first = 0.0;
  double second = 0.0;
};

struct TextLoad {
  std::int32_t number = 0;
  double first = 0.0;
  double second = 0.0;
};

struct TextProjectDesc {
  std::string title = "Bridge pier";
  std::string job = "J-17";
  std::string engineer = "R. Hale";
  std::string client = "County works";
  std::string date = "01/02/2003";
  std::string description = "Pier 3, north abutment";
  std::int32_t option_ints[2] = {1, 2};
  double option_reals[3] = {1.5, 0.0, 250.0};
  std::int32_t num_lengths = 20;
  std::int32_t unit_flag = 1;
  std::int32_t pile_type = 1;
  std::int32_t section_type = 2;
  std::vector<double> dims = {0.4, 0.3};  // the line of dimensions; none when empty
  double modulus = 30000000.0;
  double second_moment = 0.0009;
  double max_length = 25.0;
  double toe_area = 0.12;
  double pile_real = 4.0;
  double ground_level = 10.0;
  std::int32_t pile_int = 1;
  std::int32_t pair_count = kListSize;
  std::vector<TextPair> pairs = {{1.0, 2.0}, {3.0, 0.0}};
  std::int32_t pile_switch = 3;
  double pile_real2 = 0.75;  // written when pile_switch is 3
  std::int32_t layer_count = kListSize;
  // The second layer's short params list fills the other six with 0.0, so params[4] is 0.0 there
  // and not the default 1.0. Its load_real, colour and options keep their defaults.
  std::vector<TextLayer> layers = {TextLayer{}, TextLayer{"Clay", 1, 4.0, 2, {19.0, 50.0}}};
  std::int32_t load_flag1 = 2;
  std::int32_t load_i5 = 12345;  // written when load_flag1 is not 1
  double settlement_load = 1200.0;
  double load_reals[2] = {0.0, 35.0};
  std::int32_t load_flag2 = 2;
  std::int32_t load_count = kListSize;  // written, with the loads, when load_flag2 is not 1
  std::vector<TextLoad> loads = {{7, 100.0, 0.5}};
  std::int32_t load_flag3 = 2;
  std::int32_t node_count = kListSize;
  std::vector<std::int32_t> nodes = {5, 7};
};

// Right-justifies in width, which is a minimum: 7 in width 3 gives two blanks and 7, but 12345 in
// width 3 keeps all five digits and pushes later fields on the same line to the right.
inline std::string int_field(std::int64_t value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Sixteen significant digits, right-justified in 24 characters: 2.5 becomes three blanks and
// 2.500000000000000E+00. Even a negative value with a three-digit exponent takes 23, so a blank is
// left between joined fields.
inline std::string real_field(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%24.15E", value);
  return text;
}

// With the defaults the dimensions are at index 19 and modulus at 20; with dims empty, modulus
// moves up to 19.
inline std::vector<std::string> text_project_lines(const TextProjectDesc& d) {
  std::vector<std::string> out;
  // A given count changes only the number written. With pair_count 5 and two pairs, the file says
  // 5 and two pair lines still follow.
  auto count = [](std::int32_t given, std::size_t size) {
    return given != kListSize ? given : static_cast<std::int32_t>(size);
  };
  out.push_back("Fundara text project");
  out.push_back("[Title]");
  for (const std::string* t : {&d.title, &d.job, &d.engineer, &d.client, &d.date, &d.description})
    out.push_back(*t);
  out.push_back("[Options]");
  for (std::int32_t v : d.option_ints) out.push_back(int_field(v, 3));
  for (double v : d.option_reals) out.push_back(real_field(v));
  out.push_back(int_field(d.num_lengths, 3));
  out.push_back(int_field(d.unit_flag, 1));
  out.push_back("[Pile]");
  out.push_back(int_field(d.pile_type, 1));
  out.push_back(int_field(d.section_type, 1));
  // An empty list leaves out the whole line, not a blank one.
  if (!d.dims.empty()) {
    std::string line;
    for (double v : d.dims) line += real_field(v);
    out.push_back(line);
  }
  for (double v : {d.modulus, d.second_moment, d.max_length, d.toe_area, d.pile_real, d.ground_level})
    out.push_back(real_field(v));
  out.push_back(int_field(d.pile_int, 1));
  out.push_back(int_field(count(d.pair_count, d.pairs.size()), 2));
  for (const TextPair& p : d.pairs) out.push_back(real_field(p.first) + real_field(p.second));
  out.push_back(int_field(d.pile_switch, 1));
  if (d.pile_switch == 3) out.push_back(real_field(d.pile_real2));
  out.push_back("[Layers]");
  out.push_back(int_field(count(d.layer_count, d.layers.size()), 2));
  for (const TextLayer& l : d.layers) {
    out.push_back(l.name);
    out.push_back(int_field(l.below_water, 2));
    out.push_back(real_field(l.thickness));
    out.push_back(int_field(l.soil_type, 2));
    std::string params;
    for (double v : l.params) params += real_field(v);
    out.push_back(params);
  }
  out.push_back("[Loads]");
  out.push_back(int_field(d.load_flag1, 1));
  if (d.load_flag1 != 1) out.push_back(int_field(d.load_i5, 5));
  out.push_back(real_field(d.settlement_load) + real_field(d.load_reals[0]) +
                real_field(d.load_reals[1]));
  out.push_back(int_field(d.load_flag2, 2));
  // A flag of 1 drops the count line together with the loads, whatever load_count holds.
  if (d.load_flag2 != 1) {
    out.push_back(int_field(count(d.load_count, d.loads.size()), 3));
    for (const TextLoad& l : d.loads)
      out.push_back(int_field(l.number, 4) + real_field(l.first) + real_field(l.second));
  }
  out.push_back(int_field(d.load_flag3, 2));
  // One line for each entry of layers, even when layer_count says otherwise.
  if (d.load_flag3 != 1)
    for (const TextLayer& l : d.layers) out.push_back(real_field(l.load_real));
  for (std::size_t i = 0; i < d.layers.size(); ++i) {
    // The heading comes with the first layer, so without layers there is no [Layout] and the node
    // count directly follows the load lines.
    if (i == 0) out.push_back("[Layout]");
    out.push_back(int_field(d.layers[i].colour, 10));
    out.push_back(int_field(d.layers[i].options[0], 3) + int_field(d.layers[i].options[1], 3) +
                  int_field(d.layers[i].options[2], 3));
  }
  out.push_back(int_field(count(d.node_count, d.nodes.size()), 3));
  for (std::int32_t n : d.nodes) out.push_back(int_field(n, 3));
  return out;
}

// The last line gets its newline too; an empty list gives empty text.
inline std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

inline std::string text_project(const TextProjectDesc& d) { return join_lines(text_project_lines(d)); }

}  // namespace fixture
