// A layer's material lines: the capacity model table, the automatic curve choice for every model
// number, the T-Z and Q-Z lines, and where the text file and the printed page word them apart.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "layer_section_fixture.h"
#include "model/material_models.h"
#include "reports_text/material_lines.h"

namespace reports_text {
namespace {

std::vector<std::string> texts(const std::vector<MaterialLine>& lines) {
  std::vector<std::string> out;
  for (const MaterialLine& l : lines) out.push_back(l.text);
  return out;
}

using Params = model::Array<double, model::kMaterialParams>;

Params params(std::initializer_list<std::pair<int, double>> values) {
  Params p{};
  for (auto [k, v] : values) p[k] = v;
  return p;
}

using Strings = std::vector<std::string>;

TEST(MaterialLines, ApiSoftClayInBothUnitSystems) {
  const Params p = params({{1, 18.0}, {2, 25.0}, {8, 1.5}});
  EXPECT_EQ(texts(capacity_model_lines(101, p, false, 1, MaterialLinesFor::text_file)),
            (Strings{"- Axial Capacity Analysis Model: API Soft Clay - Driven Pile",
                     "- Unit Weight (kN/m^3): 18.00", "- Undrained Shear Strength, Su (kPa): 25.00",
                     "- Strength Increment (kPa/m): 1.50"}));
  EXPECT_EQ(texts(capacity_model_lines(101, p, false, 2, MaterialLinesFor::text_file)),
            (Strings{"- Axial Capacity Analysis Model: API Soft Clay - Driven Pile",
                     "- Unit Weight (pcf): 18.00", "- Undrained Shear Strength, Su (psf): 25.00",
                     "- Strength Increment (pcf): 1.50"}));
  // The printed page names the API soft clay's unit weight a total one; the other models agree.
  EXPECT_EQ(capacity_model_lines(101, p, false, 1, MaterialLinesFor::printed_page)[1].text,
            "- Total Unit Weight (kN/m^3): 18.00");
  EXPECT_EQ(capacity_model_lines(102, p, false, 1, MaterialLinesFor::printed_page)[1].text,
            "- Unit Weight (kN/m^3): 18.00");
}

TEST(MaterialLines, ValuesAsTheirFormatsWriteThem) {
  struct Case {
    std::int32_t model;
    Params p;
    int line;  // 0 is the title
    const char* text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {129, params({{2, 12.9}}), 2, "- SPT-N value : 12"},
      {227, params({{2, -3.7}}), 2, "- SPT-N value : -3"},
      {129, params({{2, 2147483647.9}}), 2, "- SPT-N value : 2147483647"},
      // An SPT-N value that is no whole int32 has no text of its own.
      {129, params({{2, nan}}), 2, "- SPT-N value : **********"},
      {129, params({{2, inf}}), 2, "- SPT-N value : **********"},
      {227, params({{2, -inf}}), 2, "- SPT-N value : **********"},
      {129, params({{2, 3.0e9}}), 2, "- SPT-N value : **********"},
      {227, params({{2, -2147483649.0}}), 2, "- SPT-N value : **********"},
      {241, params({{2, 25000.0}}), 2, "- Unconfined Compressive Strength, UCS (kPa): 2.500E+04"},
      {121, params({{5, 1.0e16}}), 5, "- Limiting Skin Friction, fs (kPa): **********"},
      {105, params({{3, 35.0}}), 4, "- Plasticity Index, Ip (%) : 35.000"},
      {225, params({{3, 0.35}}), 3, "- Factor for Shaft Resistance, Beta : 0.35"},
      {246, params({{4, 0.35}}), 5, "- Factor for Shaft Resistance, Beta : 0.350"},
      {141, params({{4, 1.25}}), 5, "- Spacing of discontinuities, s (m): 1.250"},
      {244, params({{4, 4500.0}}), 5, "- Ultimate End Bearing Rsistance, fb (kPa): 4500.000"},
      {247, params({{3, 800.0}}), 2, "- Ultimate Shaft Resistance, fs (kPa): 800.00"},
      {247, params({{4, 9000.0}}), 3, "- Ultimate End Bearing Resistance, fb (kPa): 9000.00"},
  };
  for (const Case& c : cases) {
    const auto lines = capacity_model_lines(c.model, c.p, false, 1, MaterialLinesFor::text_file);
    ASSERT_GT(lines.size(), static_cast<std::size_t>(c.line)) << c.model;
    EXPECT_EQ(lines[static_cast<std::size_t>(c.line)].text, c.text) << c.model;
  }
}

TEST(MaterialLines, ModelsAndTheirLineCounts) {
  // The title line and the number of parameter lines, without and with a CPT record selected.
  struct Case {
    std::int32_t model;
    const char* title;
    std::size_t lines, with_cpt;
  };
  const Case cases[] = {
      {100, "Null", 0, 0},
      {104, "ICP Soft Clay - Driven Pile", 6, 5},
      {125, "Furgo Sand - Driven Pile", 3, 2},
      {130, "LCPC CPT Method - Driven Pile (Group II)", 6, 2},
      {141, "Weathered Rock - General Rock", 6, 6},
      {228, "UWA CPT Method - Bored Pile", 4, 2},
      {229, "LCPC CPT Method - Bored Pile (Group I)", 6, 2},
      {246, "Weathered Rock - General Rock", 6, 6},
      {247, "User-defined Rock - Bored Pile", 3, 3},
  };
  const Params p = params({{1, 18.0}});
  for (const Case& c : cases) {
    const auto plain = capacity_model_lines(c.model, p, false, 1, MaterialLinesFor::text_file);
    const auto cpt = capacity_model_lines(c.model, p, true, 1, MaterialLinesFor::text_file);
    ASSERT_FALSE(plain.empty()) << c.model;
    EXPECT_EQ(plain[0].text, std::string("- Axial Capacity Analysis Model: ") + c.title);
    EXPECT_EQ(capacity_model_title(c.model), c.title);
    EXPECT_EQ(plain.size() - 1, c.lines) << c.model;
    EXPECT_EQ(cpt.size() - 1, c.with_cpt) << c.model;
  }
  // With a record selected the cone lines give way to one remark; the lines after them stay.
  EXPECT_EQ(texts(capacity_model_lines(104, params({{1, 18.0}, {3, 2.0}, {4, 3.0}, {5, 25.0}}), true, 1,
                                       MaterialLinesFor::text_file)),
            (Strings{"- Axial Capacity Analysis Model: ICP Soft Clay - Driven Pile",
                     "- Unit Weight (kN/m^3): 18.00", "- Imported CPT File is used", "- Yield Stress Ratio,YSR : 2.00",
                     "- Strength Sensitivity Index,St : 3.00", "- Friction Angle at Failure,Phi-f (deg) : 25.00"}));
  // Numbers without a model write nothing.
  for (std::int32_t m : {0, 99, 109, 120, 131, 150, 200, 204, 230, 240, 248, 400, -1}) {
    EXPECT_TRUE(capacity_model_lines(m, p, false, 1, MaterialLinesFor::text_file).empty()) << m;
    EXPECT_TRUE(capacity_model_title(m).empty()) << m;
  }
}

TEST(MaterialLines, AutomaticCurvesNameTheCurvesTheAnalysisApplies) {
  using namespace model;
  struct Case {
    std::int32_t model, tz, qz;
  };
  const Case cases[] = {
      {100, kTzApiClay, kQzApiClay},  // no end bearing: the first curve the dialog shows
      {101, kTzApiClay, kQzApiClay},
      {102, kTzApiClay, kQzApiClay},
      {103, kTzCoyleReeseClay, kQzVijayvergiya},
      {104, kTzCoyleReeseClay, kQzVijayvergiya},
      {105, kTzCoyleReeseClay, kQzVijayvergiya},
      {106, kTzCoyleReeseClay, kQzVijayvergiya},
      {107, kTzApiClay, kQzApiClay},
      {108, kTzCoyleReeseClay, kQzVijayvergiya},
      {121, kTzApiSand, kQzApiSand},
      {122, kTzApiRp2GeoSand, kQzApiSand},
      {123, kTzApiSand, kQzVijayvergiya},
      {124, kTzApiSand, kQzVijayvergiya},
      {125, kTzApiSand, kQzVijayvergiya},
      {126, kTzApiSand, kQzVijayvergiya},
      {127, kTzApiSand, kQzVijayvergiya},
      {128, kTzMosherSand, kQzVijayvergiya},
      {129, kTzCoyleReeseClay, kQzApiClay},
      {130, kTzApiSand, kQzApiSand},  // the API curve under the sand's name
      {141, kTzMosherSand, kQzVijayvergiya},
      {201, kTzReeseONeillClay, kQzReeseONeillClay},
      {202, kTzReeseONeillClay, kQzReeseONeillClay},
      {203, kTzReeseONeillClay, kQzReeseONeillClay},
      {221, kTzReeseONeillSand, kQzReeseONeillSand},
      {222, kTzReeseONeillSand, kQzReeseONeillSand},
      {223, kTzReeseONeillSand, kQzReeseONeillSand},
      {224, kTzReeseONeillSand, kQzReeseONeillSand},
      {225, kTzReeseONeillSand, kQzReeseONeillSand},
      {226, kTzReeseONeillSand, kQzReeseONeillSand},
      {227, kTzReeseONeillSand, kQzApiClay},
      {228, kTzReeseONeillClay, kQzReeseONeillClay},
      {229, kTzReeseONeillClay, kQzReeseONeillClay},
      {241, kTzONeillHassanRock, kQzElasticPlastic},
      {242, kTzONeillHassanRock, kQzElasticPlastic},
      {243, kTzONeillHassanRock, kQzElasticPlastic},
      {244, kTzONeillHassanRock, kQzElasticPlastic},
      {245, kTzONeillHassanRock, kQzElasticPlastic},
      {246, kTzONeillHassanRock, kQzElasticPlastic},
      {247, kTzONeillHassanRock, kQzElasticPlastic},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(automatic_tz_model(c.model), c.tz) << c.model;
    EXPECT_EQ(automatic_qz_model(c.model), c.qz) << c.model;
    // Every number the dialogs offer has a capacity model.
    EXPECT_FALSE(capacity_model_title(c.model).empty()) << c.model;
  }
  // The list above is every number of the two material sets.
  std::size_t in_sets = 0;
  for (const MaterialModel& row : material_models()) in_sets += row.set != MaterialSetKind::none ? 1 : 0;
  EXPECT_EQ(in_sets, std::size(cases));
}

// One layer of a project with a material of model `number` and the given curve choices. A model
// is large: one serves a whole test, set again for each case.
struct LayerCase {
  std::unique_ptr<model::ProjectModel> project = reports_test::new_project();
  LayerCase(std::int32_t number, std::int32_t tz, std::int32_t qz, std::int32_t unit_flag = 1) {
    set(number, tz, qz, unit_flag);
  }
  LayerCase& set(std::int32_t number, std::int32_t tz, std::int32_t qz, std::int32_t unit_flag = 1) {
    model::ProjectModel& p = *project;
    p.ANALYSISOPTIONS.SELECTEDPILETYPE = number >= 200 ? 2 : 1;
    p.ANALYSISOPTIONS.UNITFLAG = unit_flag;
    reports_test::put_material(p, number >= 200 ? model::kBoredSet : model::kDrivenSet, 1, number, "Layer material");
    reports_test::put_layer(p, 1, 1, tz, qz);
    p.TZQZMODELTABLE.TZRESIDUALRATIO[1] = 0.5;
    p.TZQZMODELTABLE.TZMODULUS[1] = 500000.0;
    p.TZQZMODELTABLE.QZMODULUS[1] = 300000.0;
    p.TZQZMODELTABLE.QZPOISSON[1] = 0.3;
    p.TZQZMODELTABLE.QZEPS50[1] = 0.01;
    p.TZQZMODELTABLE.FSMAX[1] = 3000.0;
    p.TZQZMODELTABLE.FBMAX[1] = 900000.0;
    return *this;
  }
  Strings lines(MaterialLinesFor target = MaterialLinesFor::text_file) const {
    return texts(layer_material_lines(*project, 1, target).load_transfer);
  }
};

TEST(MaterialLines, CurveModelsWithTheirParameters) {
  LayerCase layer(241, 0, 0);
  EXPECT_EQ(layer.lines(),
            (Strings{"- TZ Curve Model - O'Neill and Hassan Rock (1994)", "- Rock mass modulus, Em (kPa): 5.000E+05",
                     "- QZ Curve Model - Elastic-Plastic Model", "- Young's Modulus, E (kPa): 3.000E+05",
                     "- Poisson's Ratio: 0.300", "- Maximum ultimate shaft resistance, fs-max (kPa): 3000.000",
                     "- Maximum end bearing resistance, fb-max (kPa): 900000.000"}));
  // The null material: API clay lines, as the input tree and the Advanced Input dialog name
  // them (without end bearing the base curve gives nothing).
  EXPECT_EQ(layer.set(100, 0, 0).lines(),
            (Strings{"- TZ Curve Model - API Clay", "- API Residual Ratio: 0.500", "- QZ Curve Model - API Clay",
                     "- Maximum ultimate shaft resistance, fs-max (kPa): 3000.000",
                     "- Maximum end bearing resistance, fb-max (kPa): 900000.000"}));
  const Strings skempton = layer.set(221, 7, 3).lines();
  EXPECT_EQ(skempton[1], "- QZ Curve Model - Skempton (1951)");
  EXPECT_EQ(skempton[2], "- Strain Factor, Eps50: 0.01000");
  // The LCPC methods name the curves their analysis applies, the driven one's base curve under
  // the sand's name.
  EXPECT_EQ(layer.set(130, 0, 0).lines()[0], "- TZ Curve Model - API Sand");
  EXPECT_EQ(layer.lines()[1], "- QZ Curve Model - API Sand");
  EXPECT_EQ(layer.set(229, 0, 0).lines()[0], "- TZ Curve Model - Reese and O'Neill Clay (1989)");
  EXPECT_EQ(layer.lines()[1], "- QZ Curve Model - Reese and O'Neill Clay (1989)");
  // A choice of 6 or 7 writes what the automatic choice writes for 201 or 221.
  const std::string clay = layer.set(201, 0, 0).lines()[0], sand = layer.set(221, 0, 0).lines()[0];
  EXPECT_EQ(layer.set(101, 6, 6).lines()[0], clay);
  EXPECT_EQ(layer.set(101, 7, 6).lines()[0], sand);
}

TEST(MaterialLines, EnglishLabelsNameTheStoredUnits) {
  LayerCase layer(128, 0, 7, 2);
  EXPECT_EQ(layer.lines(),
            (Strings{"- TZ Curve Model - Mosher Sand (1984)", "- Initial modulus of shaft resistance, Ef (pcf): 500000.000",
                     "- QZ Curve Model - Elastic-Plastic Model", "- Young's Modulus, E (kip/ft^2): 3.000E+05",
                     "- Poisson's Ratio: 0.300", "- Maximum ultimate shaft resistance, fs-max (lbf/ft^2): 3000.000",
                     "- Maximum end bearing resistance, fb-max (lbf/ft^2): 900000.000"}));
  const Strings page = layer.lines(MaterialLinesFor::printed_page);
  EXPECT_EQ(page[5], "- Maximum ultimate shaft resistance, fs-max (psf): 3000.000");
  EXPECT_EQ(page[6], "- Maximum end bearing resistance, fb-max (psf): 900000.000");
  EXPECT_EQ(layer.set(241, 8, 0, 2).lines()[1], "- Rock mass modulus, Em (psf): 5.000E+05");
  EXPECT_EQ(layer.set(128, 5, 0, 1).lines()[1], "- Initial modulus of shaft resistance, Ef (kPa/m): 500000.000");
}

TEST(MaterialLines, UserCurvesInTheFileAndOnThePage) {
  LayerCase eight(101, 9, 8);
  model::UserCurveTable& c = eight.project->USERCURVETABLE;
  const double z[] = {0, 0.0016, 0.0031, 0.0057, 0.008, 0.01, 0.02, 0.05};
  const double t[] = {0, 0.3, 0.5, 0.75, 0.9, 1.0, 0.9, 0.9};
  c.TZPOINTS[1] = 8;
  c.QZPOINTS[1] = 0;
  for (int k = 1; k <= 8; ++k) c.TZDISP[1][k] = z[k - 1], c.TZRATIO[1][k] = t[k - 1];
  const Strings fs_fb = {"- Maximum ultimate shaft resistance, fs-max (kPa): 3000.000",
                         "- Maximum end bearing resistance, fb-max (kPa): 900000.000"};
  EXPECT_EQ(eight.lines(), (Strings{"- TZ Curve - User-defined", "", "z/D          t/tmax",
                                    "0.0000       0.0000", "0.0016       0.3000", "0.0031       0.5000",
                                    "0.0057       0.7500", "0.0080       0.9000", "0.0100       1.0000",
                                    "0.0200       0.9000", "0.0500       0.9000", "", "- QZ Curve - User-defined", "",
                                    "z/D          Q/Qp", fs_fb[0], fs_fb[1]}));
  // The page has no empty lines; it indents the table by its line kinds.
  const auto page = layer_material_lines(*eight.project, 1, MaterialLinesFor::printed_page).load_transfer;
  ASSERT_EQ(page.size(), 14u);
  EXPECT_EQ(page[1].kind, MaterialLineKind::curve_header);
  EXPECT_EQ(page[2].kind, MaterialLineKind::curve_row);
  EXPECT_EQ(page[10].text, "- QZ Curve - User-defined");
  EXPECT_EQ(page[11].text, "z/D          Q/Qp");
  // Point counts outside 0..10 are read as the nearest of them.
  c.TZPOINTS[1] = -4;
  c.QZPOINTS[1] = 1000;
  const Strings clamped = eight.lines();
  EXPECT_EQ(clamped.size(), 4u + 3u + 10u + 2u);
  EXPECT_EQ(clamped[3], "");
  // A value too wide for its column fills ten of its thirteen characters.
  c.QZPOINTS[1] = 1;
  c.QZDISP[1][1] = 1.0e12;
  c.QZRATIO[1][1] = 0.5;
  EXPECT_EQ(eight.lines()[7], "**********   0.5000");
}

TEST(MaterialLines, FileAndPageDifferOnlyInTheirKnownPlaces) {
  const Params p = params({{1, 18.0}, {2, 25.0}, {3, 0.5}, {4, 9.0}, {5, 30.0}, {6, 40.0}, {8, 1.5}});
  for (const model::MaterialModel& row : model::material_models()) {
    for (std::int32_t unit_flag : {1, 2}) {
      for (bool cpt : {false, true}) {
        Strings file = texts(capacity_model_lines(row.number, p, cpt, unit_flag, MaterialLinesFor::text_file));
        const Strings page = texts(capacity_model_lines(row.number, p, cpt, unit_flag, MaterialLinesFor::printed_page));
        if (row.number == 101) file[1].replace(0, 14, "- Total Unit Weight ");
        EXPECT_EQ(file, page) << row.number;
      }
    }
  }
  // The curve lines: the file's empty lines and its English limit units apart, the same.
  LayerCase layer(101, 0, 0);
  reports_test::put_user_curves(*layer.project, 1, 3, 2);
  for (std::int32_t unit_flag : {1, 2}) {
    for (std::int32_t tz = 0; tz <= 9; ++tz) {
      for (std::int32_t qz = 0; qz <= 8; ++qz) {
        layer.set(241, tz, qz, unit_flag);
        Strings file;
        for (std::string& l : layer.lines()) {
          if (l.empty()) continue;
          const std::size_t at = l.find("(lbf/ft^2)");
          if (at != std::string::npos) l.replace(at, 10, "(psf)");
          file.push_back(l);
        }
        EXPECT_EQ(file, layer.lines(MaterialLinesFor::printed_page)) << tz << " " << qz;
      }
    }
  }
}

TEST(MaterialLines, CodesOutsideTheirLists) {
  // Curve indices outside their lists write no model line; the limits always follow.
  LayerCase layer(101, 10, -1);
  EXPECT_EQ(layer.lines().size(), 2u);
  EXPECT_EQ(layer.set(101, -3, 9).lines().size(), 2u);
  // A layer naming no material of its set: no name, no capacity model, no automatic curves; an
  // explicit curve choice is the layer's own and stays.
  layer.set(101, 0, 4).project->SOILLAYERTABLE.LAYERMATERIAL[1] = 7;
  const LayerMaterialLines lines = layer_material_lines(*layer.project, 1, MaterialLinesFor::text_file);
  EXPECT_FALSE(lines.has_material);
  EXPECT_TRUE(lines.name.empty());
  EXPECT_TRUE(lines.capacity.empty());
  EXPECT_EQ(texts(lines.load_transfer)[0], "- QZ Curve Model - Vijayvergiya (1977)");
  EXPECT_EQ(lines.load_transfer.size(), 3u);
}

}  // namespace
}  // namespace reports_text
