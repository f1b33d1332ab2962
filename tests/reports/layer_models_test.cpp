// "Detailed Pile Axial Capacity Analysis Model Input": every soil layer's name, capacity model and
// curve models, against golden files and in the places where its empty lines differ.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layer_section_fixture.h"
#include "reports_text/report_sections.h"

namespace reports_text {
namespace {

// The unit labels follow the project's own unit flag, so a test switches units through the model
// alone.
std::string layer_models(const model::ProjectModel& project) {
  ReportLines out;
  write_layer_models(out, project, report_labels(project.ANALYSISOPTIONS.UNITFLAG));
  return out.take();
}

// The file's records, CR LF removed.
std::vector<std::string> records(const std::string& bytes) { return reports_test::golden_records(bytes); }

// Five blanks and a field of 128 make 133 characters. The text may hold at most 128, because the
// unsigned subtraction would wrap beyond that. An empty text thus gives 133 blanks, which
// plain_empty's 128 do not match.
std::string indented(const std::string& text) { return "     " + text + std::string(128 - text.size(), ' '); }
std::string plain_empty() { return std::string(128, ' '); }

TEST(LayerModels, Goldens) {
  EXPECT_TRUE(reports_test::matches_golden(layer_models(*reports_test::driven_project()), "layer_models_driven_si.txt"));
  EXPECT_TRUE(reports_test::matches_golden(layer_models(*reports_test::driven_project_english()), "layer_models_driven_english.txt"));
  EXPECT_TRUE(reports_test::matches_golden(layer_models(*reports_test::bored_project()), "layer_models_bored.txt"));
}

TEST(LayerModels, OneLayerBlock) {
  auto project = reports_test::new_project();
  model::ProjectModel& p = *project;
  p.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  reports_test::put_material(p, model::kDrivenSet, 1, 101, "  Soft clay");
  // These values replace the generated ones put_material has just stored (16.125, 20.25 and
  // 80.25), so they must come after it.
  p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[1][1] = 18.0;
  p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[1][2] = 25.0;
  p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[1][8] = 1.5;
  // put_layer only ever raises the layer count, so starting from zero leaves exactly one layer in
  // the listing.
  p.SOILLAYERTABLE.NUMLAYERS = 0;
  reports_test::put_layer(p, 1, 1, 0, 0);
  // Set after put_layer, which stores values that vary with the layer number: 0.51, 3001 and
  // 900010 for layer 1.
  p.TZQZMODELTABLE.TZRESIDUALRATIO[1] = 0.5;
  p.TZQZMODELTABLE.FSMAX[1] = 3000.0;
  p.TZQZMODELTABLE.FBMAX[1] = 900000.0;
  // Seventeen records: four of heading, then a block of thirteen for the layer. The name keeps its
  // two leading blanks, which with the label's own blank make three.
  const std::vector<std::string> expected = {
      indented(std::string(94, '*')),
      indented("Detailed Pile Axial Capacity Analysis Model Input"),
      indented(std::string(94, '*')),
      plain_empty(),
      indented("Soil Layer No: 1"),
      plain_empty(),  // the one empty line of a layer block without the indent
      indented("- Soil Layer Name:   Soft clay"),
      indented("- Axial Capacity Analysis Model: API Soft Clay - Driven Pile"),
      indented("- Unit Weight (kN/m^3): 18.00"),
      indented("- Undrained Shear Strength, Su (kPa): 25.00"),
      indented("- Strength Increment (kPa/m): 1.50"),
      indented("- TZ Curve Model - API Clay"),
      indented("- API Residual Ratio: 0.500"),
      indented("- QZ Curve Model - API Clay"),
      indented("- Maximum ultimate shaft resistance, fs-max (kPa): 3000.000"),
      indented("- Maximum end bearing resistance, fb-max (kPa): 900000.000"),
      indented(""),
  };
  EXPECT_EQ(records(layer_models(p)), expected);

  // The same material under a second layer gives the same block under its own number.
  reports_test::put_layer(p, 2, 1, 0, 0);
  // Without these, layer 2 would keep 0.52, 3002 and 900020 from put_layer and its block would
  // differ from the first.
  p.TZQZMODELTABLE.TZRESIDUALRATIO[2] = 0.5;
  p.TZQZMODELTABLE.FSMAX[2] = 3000.0;
  p.TZQZMODELTABLE.FBMAX[2] = 900000.0;
  const std::vector<std::string> two = records(layer_models(p));
  // Must stop the test on a mismatch, since the std::equal below takes no end for the expected
  // records and could read past them.
  ASSERT_EQ(two.size(), expected.size() + 13);
  EXPECT_EQ(two[17], indented("Soil Layer No: 2"));
  // Compares the twelve records after each "Soil Layer No" line: 18 to 29 of the new listing with
  // 5 to 16 of the old.
  EXPECT_TRUE(std::equal(two.begin() + 18, two.end(), expected.begin() + 5));
}

TEST(LayerModels, HeadingAloneWithoutLayersAndNeverPastTheTable) {
  auto project = reports_test::new_project();
  for (std::int32_t count : {0, -5}) {
    project->SOILLAYERTABLE.NUMLAYERS = count;
    // Zero and negative counts both leave just the four heading records.
    EXPECT_EQ(records(layer_models(*project)).size(), 4u) << count;
  }
  // A count beyond the table lists the table's 50 layers.
  project->SOILLAYERTABLE.NUMLAYERS = 1000;
  const std::string bytes = layer_models(*project);
  EXPECT_NE(bytes.find("Soil Layer No: 50 "), std::string::npos);
  EXPECT_EQ(bytes.find("Soil Layer No: 51"), std::string::npos);
}

TEST(LayerModels, LongNamesAreCutAtTheLineEnd) {
  auto project = reports_test::new_project();
  model::ProjectModel& p = *project;
  p.ANALYSISOPTIONS.SELECTEDPILETYPE = 1;
  reports_test::put_material(p, model::kDrivenSet, 1, 100, "");
  p.MATERIALSET[model::kDrivenSet].MATERIALNAME[1] = std::string(200, 'n');
  p.SOILLAYERTABLE.NUMLAYERS = 0;
  reports_test::put_layer(p, 1, 1, 0, 0);
  const std::vector<std::string> lines = records(layer_models(p));
  // Record 6 is the name line. The label takes 19 of the 128 characters after the indent, so 109
  // of the 200 letters remain and the record is still 133 long.
  EXPECT_EQ(lines[6], "     - Soil Layer Name: " + std::string(128 - 19, 'n'));
}

}  // namespace
}  // namespace reports_text
