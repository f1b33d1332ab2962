// The values the program sets in SI (a new layer's T-Z and Q-Z values and limits, a new CPT's
// options, a new settlement length's Eb), set in an English project: bit for bit what the unit
// switch makes of them in the same project set in SI, and what the run's conversion takes back
// to the SI figure.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/layer_records.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "model/settlement_lengths.h"
#include "model/unit_constants.h"
#include "model/unit_conversion.h"

namespace {

using U = model::UnitConstants;

// A new project whose layers 1 and 2 lie on a Mosher sand (its Ef a stress per length) and an
// O'Neill and Hassan rock (its Em a stress), in `units`; then the start values set.
std::unique_ptr<model::ProjectModel> set_in(std::int32_t units) {
  auto p = model::make_project_model();
  model::DEFAULTNEWINPUTFILE(*p);
  if (units == model::kUnitsEnglish) {
    EXPECT_FALSE(model::switch_project_units(*p, model::kUnitsEnglish));
  }
  model::MaterialSet& set = model::material_set(*p, p->ANALYSISOPTIONS.SELECTEDPILETYPE);
  set.NUMMATERIALS = 2;
  set.MODELNUMBER[1] = 128;  // Mosher's t-z curve
  set.MODELNUMBER[2] = 241;  // O'Neill and Hassan's
  p->SOILLAYERTABLE.NUMLAYERS = 2;
  p->SOILLAYERTABLE.LAYERMATERIAL[1] = 1;
  p->SOILLAYERTABLE.LAYERMATERIAL[2] = 2;
  for (const int layer : {1, 2}) model::put_fresh_layer_records(*p, layer);
  model::new_cpt_position_options(*p, 3);
  const std::int32_t count = p->ANALYSISOPTIONS.NUMPILELENGTHS;
  p->ANALYSISOPTIONS.NUMPILELENGTHS = count + 3;
  (void)model::carry_settlement_lengths(*p, count, p->ANALYSISOPTIONS.MAXPILELENGTH);
  return p;
}

TEST(StartValues, SetInEnglishUnitsTheyAreTheSwitchedSiValues) {
  const auto english = set_in(model::kUnitsEnglish);
  const auto switched = set_in(model::kUnitsSI);
  const auto si = std::make_unique<model::ProjectModel>(*switched);
  ASSERT_FALSE(model::switch_project_units(*switched, model::kUnitsEnglish));
  const std::int32_t fresh_length = english->ANALYSISOPTIONS.NUMPILELENGTHS;
  struct Value {
    const char* what;
    std::function<const double&(const model::ProjectModel&)> of;
    double factor;
  };
  const std::vector<Value> values{
      {"the sand layer's Ef", [](const model::ProjectModel& m) -> const double& { return m.TZQZMODELTABLE.TZMODULUS[1]; },
       U::knm3_per_pcf},
      {"the rock layer's Em", [](const model::ProjectModel& m) -> const double& { return m.TZQZMODELTABLE.TZMODULUS[2]; },
       U::kpa_per_psf},
      {"the Q-Z modulus", [](const model::ProjectModel& m) -> const double& { return m.TZQZMODELTABLE.QZMODULUS[1]; },
       U::kpa_per_ksf},
      {"the shaft limit", [](const model::ProjectModel& m) -> const double& { return m.TZQZMODELTABLE.FSMAX[2]; },
       U::kpa_per_psf},
      {"the base limit", [](const model::ProjectModel& m) -> const double& { return m.TZQZMODELTABLE.FBMAX[2]; },
       U::kpa_per_psf},
      {"a new CPT's soil unit weight", [](const model::ProjectModel& m) -> const double& { return m.CPTSTORE.CPTSOILWEIGHT[3]; },
       U::knm3_per_pcf},
      {"a new CPT's water unit weight", [](const model::ProjectModel& m) -> const double& { return m.CPTSTORE.CPTWATERWEIGHT[3]; },
       U::knm3_per_pcf},
      {"a new CPT's atmospheric pressure",
       [](const model::ProjectModel& m) -> const double& { return m.CPTSTORE.CPTATMPRESSURE[3]; }, U::kpa_per_psf},
      {"a new length's Eb",
       [fresh_length](const model::ProjectModel& m) -> const double& { return m.SETTLEMENTPILELENGTHS.FLEMINGEB[fresh_length]; },
       U::kpa_per_psf},
  };
  for (const Value& v : values) {
    SCOPED_TRACE(v.what);
    const double set = v.of(*english);
    EXPECT_EQ(std::memcmp(&set, &v.of(*switched), sizeof set), 0) << set << " against " << v.of(*switched);
    EXPECT_EQ(model::convert_unit_value(set, v.factor, model::kToSI), v.of(*si));
  }
}

}  // namespace
