// Writes the seed corpus of the change check's fuzz target: 2.3 files made by the test builder,
// one of zeros that matches the target's model whole, others that stop at a difference, and a
// current file.
//   make_binary_check_seeds FOLDER
#include <cstdio>
#include <fstream>
#include <string>

#include "older_file_builder.h"
#include "project_file_builder.h"

namespace {

bool put(const std::string& path, const fixture::BuiltFile& file) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
  return static_cast<bool>(out);
}

// Every compared value zero or blank, as in the program-start model.
fixture::OlderProjectDesc zero_project(int layers, int nodes) {
  fixture::OlderProjectDesc d;
  d.num_pile_lengths = d.load_increments = d.standard = 0;
  for (double& f : d.factors) f = 0.0;
  d.shaft_reduction_factor = 0.0;
  d.unit_flag = d.sls_check = d.advanced_input = 0;
  d.fleming_ms = d.fleming_ke = d.fleming_eb = 0.0;
  d.pile_type = d.section_type = 0;
  d.dims[0] = 0.0;
  d.modulus = d.second_moment = d.max_pile_length = d.pile_length = 0.0;
  d.settlement_load = 0.0;
  d.load_direction = 0;
  fixture::OlderLayerDesc y;
  y.thickness = 0.0;
  y.soil_type = y.method_code = y.strength_input = y.tz_option = y.qw_option = 0;
  y.stiffness_default = y.strength_default = y.resistance_default = y.max_resistance_default = 0;
  d.layers.assign(layers, y);
  for (int k = 1; k <= nodes; ++k) d.nodes.push_back(k);
  d.legacy_code = 1;
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_binary_check_seeds FOLDER\n", stderr);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/seed_";
  using fixture::OlderVersion;
  bool ok = put(folder + "v23_zeros_match", fixture::build(zero_project(2, 3)));
  auto user_section = zero_project(2, 0);
  user_section.section_type = 6;
  ok &= put(folder + "v23_zeros_user_section", fixture::build(user_section));
  ok &= put(folder + "v23_small", fixture::build(fixture::small_older_project(OlderVersion::v23)));
  // A current file with blank titles reaches the Option block.
  auto current = fixture::make_project(fixture::FileVersion::v261, 1, 1, 0, 1, 0, 0, false);
  current.title = current.job_number = current.engineer = current.client = current.description = "";
  ok &= put(folder + "v261_blank_titles", fixture::build(current));
  if (!ok) {
    std::fputs("could not write the seeds\n", stderr);
    return 1;
  }
  return 0;
}
