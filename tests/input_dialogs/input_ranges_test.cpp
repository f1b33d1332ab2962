// The ranges the dialogs hold their fields and grid columns to are the model's table, which the
// run's input check reads: a field whose resource range drifts from it would let in a value the
// run refuses, or refuse one the run takes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "grid/api.h"
#include "grid/record.h"
#include "input/tzqz_model.h"
#include "input_dialogs_fixture.h"
#include "model/input_ranges.h"
#include "model/material_models.h"
#include "model/new_project.h"
#include "model/project_model.h"

namespace input_dialogs_test {
namespace {

struct FieldRange {
  const char* what;
  int dialog;
  int field;
  model::ValueRange range;
};

struct ColumnRange {
  const char* what;
  int dialog;
  int grid;
  int column;
  model::ValueRange range;
};

// The resource reader's decimal conversion misses the last bits of a number near 1e308
// (1.79E+308 reads as 1.7900000000000014e308): a bound agrees to 14 digits.
void expect_bound(double dialog, double table) {
  if (dialog == table) return;
  EXPECT_NEAR(dialog, table, 1e-14 * std::fabs(table));
}

class InputRanges : public InputDialogs {
 protected:
  void TearDown() override {
    for (const int dialog : {165, 191, 195, 197, 163, 270, 264, 256, 222, 207}) hide(dialog);
    InputDialogs::TearDown();
  }

  static void expect_field(const FieldRange& f) {
    SCOPED_TRACE(f.what);
    dialogs::WDialogLoad(f.dialog);
    const dialogs::FieldRecord* record =
        dialogs::field_record(dialogs::dialog_field(dialogs::dialog_window_by_id(f.dialog), f.field));
    ASSERT_NE(record, nullptr);
    expect_bound(record->minimum, f.range.minimum);
    expect_bound(record->maximum, f.range.maximum);
  }
};

TEST_F(InputRanges, FieldsHoldTheRangesOfTheModelsTable) {
  const FieldRange fields[] = {
      {"fs-max", 242, 1598, model::kResistanceLimitRange},
      {"fb-max", 242, 1599, model::kResistanceLimitRange},
      {"Eps50 and the base's Young's modulus", 242, 1661, model::kEps50Range},
      {"Poisson's ratio", 242, 1663, model::kPoissonRange},
      {"maximum pile length", 195, 1042, model::kMaxPileLengthRange},
      {"pile head depth", 195, 1254, model::kHeadDepthRange},
      {"internal shaft reduction factor", 195, 1314, model::kShaftReductionRange},
      {"pile surface roughness", 195, 1690, model::kRoughnessRange},
      {"pile top depth", 165, 1408, model::kHeadDepthRange},
      {"water table depth", 186, 1433, model::kWaterDepthRange},
      {"older Ms", 191, 1255, model::kOlderFlemingMsRange},
      {"older Ke", 191, 1484, model::kFlemingKeRange},
      {"older Eb", 191, 1485, model::kFlemingEbRange},
      {"CPT groundwater depth", 264, 1433, model::kWaterDepthRange},
      {"CPT water unit weight", 264, 1046, model::kCptUnitWeightRange},
      {"CPT soil unit weight", 264, 1049, model::kCptUnitWeightRange},
      {"cone area ratio", 264, 1051, model::kConeAreaRatioRange},
      {"distance of the CPT testing top", 256, 1640, model::kCptTopDistanceRange},
      {"pile's Young's modulus", 222, 1086, model::kPileModulusRange},
  };
  for (const FieldRange& f : fields) expect_field(f);
  // Every parameter field of the material dialog: the run holds each field a model shows to it.
  for (const int field : {1369, 1370, 1371, 1372, 1375, 1376, 1398, 1404, 1407, 1408})
    expect_field({"material parameter field", 207, field, model::kMaterialFieldRange});
  // Field 1661 holds Eps50 or the Young's modulus: one range serves both.
  EXPECT_EQ(model::kEps50Range.minimum, model::kBaseModulusRange.minimum);
  EXPECT_EQ(model::kEps50Range.maximum, model::kBaseModulusRange.maximum);
}

// Field 1660 takes the API residual ratio or a modulus: the layout of the model sets its range.
TEST_F(InputRanges, TheShaftFieldTakesTheRangeOfItsModel) {
  model::ProjectModel& p = project();
  p.ANALYSISOPTIONS.SELECTEDPILETYPE = model::kDrivenPile;
  model::MaterialSet& set = model::material_set(p, model::kDrivenPile);
  set.NUMMATERIALS = 1;
  set.MODELNUMBER[1] = 101;
  p.SOILLAYERTABLE.NUMLAYERS = 1;
  p.SOILLAYERTABLE.LAYERMATERIAL[1] = 1;
  for (const auto& [tz, range] : {std::pair{model::kTzApiClay, model::kResidualRatioRange},
                                  std::pair{model::kTzMosherSand, model::kShaftModulusRange},
                                  std::pair{model::kTzONeillHassanRock, model::kShaftModulusRange}}) {
    p.TZQZMODELTABLE.TZMODEL[1] = tz;
    input::LOADTZQZCURVEMODEL(p, 1);
    expect_field({"shaft field", 242, 1660, range});
  }
}

// The run's refusal of a value names the field by the label its dialog shows it with (the
// label's unit aside): the first refusal of a new project given one bad value.
TEST_F(InputRanges, TheRunNamesAFieldAsItsDialogLabelsIt) {
  struct Label {
    const char* what;
    int dialog;
    int label;
    std::function<void(model::ProjectModel&)> change;
  };
  const Label labels[] = {
      {"CPT groundwater depth", 264, 1045, [](auto& p) { p.CPTSTORE.CPTWATERDEPTH[1] = -1.0; }},
      {"CPT water unit weight", 264, 1047, [](auto& p) { p.CPTSTORE.CPTWATERWEIGHT[1] = 0.0; }},
      {"CPT soil unit weight", 264, 1048, [](auto& p) { p.CPTSTORE.CPTSOILWEIGHT[1] = -5.0; }},
      {"cone area ratio", 264, 1050, [](auto& p) { p.CPTSTORE.CPTAREARATIO[1] = 2.0; }},
      {"distance of the CPT testing top", 256, 1017, [](auto& p) { p.CPTSTORE.TOPDISTANCE = -1.0; }},
      {"pile's Young's modulus", 222, 1302, [](auto& p) { p.PILESECTIONTABLE.SECTIONPROPS[1][1] = 0.05; }},
  };
  for (const Label& l : labels) {
    SCOPED_TRACE(l.what);
    auto p = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*p);
    p->PILESECTIONTABLE.SECTIONPROPS[1][1] = 3e7;
    p->CPTSTORE.NUMCPT = 1;
    p->CPTSTORE.SELECTEDCPT = 1;
    l.change(*p);
    const std::optional<model::RefusedValue> refused = model::refused_input_value(*p, 1, true);
    ASSERT_TRUE(refused.has_value());
    ASSERT_FALSE(refused->label.empty());
    dialogs::WDialogLoad(l.dialog);
    const std::string shown = field_text(l.dialog, l.label);
    const std::string label(refused->label);
    EXPECT_TRUE(shown == label || shown.rfind(label + " (", 0) == 0) << shown << " / " << label;
  }
}

TEST_F(InputRanges, GridColumnsHoldTheRangesOfTheModelsTable) {
  const ColumnRange columns[] = {
      {"Ms", 270, 1678, 2, model::kFlemingMsRange},
      {"Ke", 270, 1678, 3, model::kFlemingKeRange},
      {"Eb", 270, 1678, 4, model::kFlemingEbRange},
      {"distance above the toe", 197, 1637, 2, model::kZoneRange},
      {"distance below the toe", 197, 1637, 3, model::kZoneRange},
      {"T-Z curve z/D", 266, 1652, 2, model::kUserCurveRange},
      {"T-Z curve t/tmax", 266, 1652, 3, model::kUserCurveRange},
      {"Q-Z curve z/D", 268, 1388, 2, model::kUserCurveRange},
      {"Q-Z curve Q/Qp", 268, 1388, 3, model::kUserCurveRange},
      {"downdrag force", 163, 1698, 6, model::kDowndragRange},
  };
  for (const ColumnRange& c : columns) {
    SCOPED_TRACE(c.what);
    dialogs::WDialogLoad(c.dialog);
    dialogs::WDialogSelect(c.dialog);
    const grid::GridRecord* g = grid::grid_of(c.grid);
    ASSERT_NE(g, nullptr);
    ASSERT_LT(static_cast<std::size_t>(c.column - 1), g->columns.size());
    const grid::ColumnTemplate& t = g->columns[static_cast<std::size_t>(c.column - 1)].templ;
    expect_bound(t.minimum, c.range.minimum);
    expect_bound(t.maximum, c.range.maximum);
  }
}

}  // namespace
}  // namespace input_dialogs_test
