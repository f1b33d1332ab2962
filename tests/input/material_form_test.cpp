// The material dialog's form against the labels the per-model layouts put into it: every label a
// model shows, in either unit system, fits the label column its form gives it, measured in the
// dialog font as the form's columns are.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "input/material_dialog.h"
#include "input/material_layouts.h"
#include "resources/application.h"
#include "services/dialog_font.h"
#include "services/resource_parse.h"

namespace {

// The form as the build embedded it (the registry may hold another dialog 207 a test put there).
const services::DialogTemplate* embedded_form(services::ParsedResources& parsed, int number) {
  resources::register_application();
  for (const services::EmbeddedResourceFile* file : services::embedded_resources()) {
    if (!file->file.ends_with("input_materials.fres")) continue;
    parsed = services::parse_resources(file->text, file->file);
    for (const services::DialogTemplate& d : parsed.dialogs)
      if (d.number == number) return &d;
  }
  return nullptr;
}

TEST(MaterialForm, EveryModelsLabelsFitTheirColumn) {
  services::ParsedResources parsed;
  const services::DialogTemplate* form = embedded_form(parsed, input::kMaterialDialog);
  ASSERT_NE(form, nullptr);
  // Value field -> its label.
  const std::map<int, int> label_of{{1369, 1203}, {1370, 1378}, {1371, 1379}, {1372, 1380}, {1375, 1381},
                                    {1376, 1382}, {1398, 1396}, {1404, 1409}, {1407, 1411}, {1408, 1414}};
  int layouts = 0;
  for (std::int32_t model = 1; model < 1000; ++model) {
    const input::MaterialLayout* layout = input::material_layout(model);
    if (layout == nullptr || layout->no_parameters) continue;
    ++layouts;
    for (const std::int32_t units : {1, 2}) {
      auto fits = [&](const input::LayoutRow& row) {
        const auto label = label_of.find(row.field);
        ASSERT_NE(label, label_of.end()) << "model " << model << ", field " << row.field;
        const services::DialogControl* control = form->find_control(label->second);
        ASSERT_NE(control, nullptr) << "label " << label->second;
        const std::string text = input::label_text(row, units);
        EXPECT_LE(services::dialog_text_units(text), control->width)
            << "model " << model << (units == 1 ? " SI" : " English") << ": \"" << text << "\" in label "
            << label->second;
      };
      fits(input::unit_weight_row(*layout));
      for (const input::LayoutRow& row : layout->rows)
        if (!row.hidden) fits(row);
    }
  }
  EXPECT_GT(layouts, 20) << "the layouts were not found";
}

}  // namespace
