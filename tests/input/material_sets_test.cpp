// The Material Sets dialog as the user meets it: opened from Define > Soil Materials on a
// project in the window, its buttons clicked and its list walked with the keys, with the
// colour dialog answered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "material_dialogs_fixture.h"

namespace {

using namespace material_test;

class MaterialSets : public MaterialDialogs {};

TEST_F(MaterialSets, ButtonStatesFollowTheCountAndTheTitleThePileType) {
  struct Case {
    int pile_type, count;
    int new_state, delete_state;
    const char* title;
  };
  const std::vector<Case> cases{
      {1, 1, 1, 0, "Material Sets - Driven Piles"},
      {2, 2, 1, 1, "Material Sets - Bored Piles"},
      {1, 49, 1, 1, "Material Sets - Driven Piles"},
      {3, 50, 0, 1, "Material Sets - Bored Piles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " materials");
    fill_set(c.pile_type, c.count);
    views_test::open_by_command(kSoilMaterials);
    ASSERT_TRUE(shown());
    EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(input::kMaterialSetsDialog)), c.title);
    EXPECT_EQ(state_of(kNew), c.new_state);
    EXPECT_EQ(state_of(kDelete), c.delete_state);
    EXPECT_EQ(state_of(kTest), 3);
    EXPECT_EQ(input::MATERIALLISTCOUNT(), c.count);
    EXPECT_EQ(chosen_line(), 1);
    click(kOk);
    EXPECT_FALSE(shown());
  }
}

// New at 49 makes the fiftieth and disables itself; Delete then enables it again. A delete
// down to one material disables Delete.
TEST_F(MaterialSets, NewAndDeleteKeepTheLimits) {
  fill_set(1, 49);
  views_test::open_by_command(kSoilMaterials);
  click(kNew);
  EXPECT_EQ(set().NUMMATERIALS, 50);
  EXPECT_EQ(input::MATERIALLISTCOUNT(), 50);
  EXPECT_EQ(chosen_line(), 50);
  EXPECT_EQ(state_of(kNew), 0);
  click(kDelete);
  EXPECT_EQ(set().NUMMATERIALS, 49);
  EXPECT_EQ(chosen_line(), 49) << "the new last material is chosen";
  EXPECT_EQ(state_of(kNew), 1);

  fill_set(1, 2);
  views_test::open_by_command(kSoilMaterials);
  click(kDelete);
  EXPECT_EQ(set().NUMMATERIALS, 1);
  EXPECT_EQ(state_of(kDelete), 0);
  EXPECT_EQ(state_of(kNew), 1);
}

// New materials take the ten preset colours in turn and the null model; their names carry
// the number in two places.
TEST_F(MaterialSets, NewMaterialsCycleThroughThePresetColours) {
  fill_set(2, 1);
  views_test::open_by_command(kSoilMaterials);
  for (int i = 0; i < 11; ++i) click(kNew);
  ASSERT_EQ(set().NUMMATERIALS, 12);
  EXPECT_EQ(set().MATERIALCOLOUR[2], rgb(236, 232, 156));
  EXPECT_EQ(set().MATERIALCOLOUR[10], rgb(252, 90, 241));
  EXPECT_EQ(set().MATERIALCOLOUR[11], rgb(224, 244, 246));
  EXPECT_EQ(set().MATERIALCOLOUR[12], rgb(236, 232, 156));
  EXPECT_EQ(set().MATERIALNAME[3].trimmed(), "New Material  3");
  EXPECT_EQ(set().MATERIALNAME[12].trimmed(), "New Material 12");
  EXPECT_EQ(set().MODELNUMBER[12], 100);
  EXPECT_EQ(set().MATERIALSOILTYPE[12], 1);
  for (int k = 1; k <= model::kMaterialParams; ++k) EXPECT_EQ(set().MATERIALPARAMS[12][k], 0.0);
  // The material before them is untouched.
  EXPECT_EQ(set().MATERIALNAME[1].trimmed(), "Soil 1");
}

// A line is the number, blanks up to the seventh column below 10 and the fifth from 10, then the
// name; walking the list shows each material's colour in the swatch.
TEST_F(MaterialSets, ListLinesAndTheColourOfTheChosenMaterial) {
  fill_set(1, 12);
  set().MATERIALNAME[5].assign(std::string(200, 'x'));
  views_test::open_by_command(kSoilMaterials);
  std::string text;
  choose(3);
  EXPECT_EQ(chosen_line(&text), 3);
  EXPECT_EQ(text, "3     Soil 3");
  choose(12);
  EXPECT_EQ(chosen_line(&text), 12);
  EXPECT_EQ(text, "12   Soil 12");
  choose(5);
  chosen_line(&text);
  EXPECT_EQ(text, "5     " + std::string(122, 'x')) << "cut to 128 characters";
}

// The colour is the current pile type's set's: the other set is left alone.
TEST_F(MaterialSets, ColourIsKeptOnlyWhenTheColourDialogIsConfirmed) {
  for (const int pile_type : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "pile type " << pile_type);
    const int other = 3 - pile_type;
    fill_set(other, 3);
    fill_set(pile_type, 3);
    views_test::open_by_command(kSoilMaterials);
    choose(2);
    constexpr int kChosen = rgb(10, 20, 30);
    pt::cancel_colour_dialog();
    click(kColour);
    ASSERT_FALSE(pt::colour_dialogs_seen().empty());
    EXPECT_EQ(pt::colour_dialogs_seen().back().title, "Soil Layer Color");
    EXPECT_EQ(set().MATERIALCOLOUR[2], 1002);
    pt::answer_colour_dialog(kChosen);
    click(kColour);
    EXPECT_EQ(set().MATERIALCOLOUR[2], kChosen);
    EXPECT_EQ(set().MATERIALCOLOUR[1], 1001);
    EXPECT_EQ(set().MATERIALCOLOUR[3], 1003);
    EXPECT_EQ(model::material_set(project(), other).MATERIALCOLOUR[2], 1002);
    click(kOk);
  }
}

// Deleting a material moves the materials after it up; every layer keeps the material it had,
// and the layers of the deleted one take the one before it (the first for materials 1 and 2).
TEST_F(MaterialSets, DeletingAMaterialKeepsTheLayersOnTheirMaterials) {
  struct Case {
    int deleted;
    std::vector<int> after;
  };
  // Layers on materials 1 to 5 in turn, then 5 and 3 again.
  const std::vector<int> before{1, 2, 3, 4, 5, 5, 3};
  const std::vector<Case> cases{
      {3, {1, 2, 2, 3, 4, 4, 2}},
      {1, {1, 1, 2, 3, 4, 4, 2}},
      {2, {1, 1, 2, 3, 4, 4, 2}},
      {5, {1, 2, 3, 4, 4, 4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "deleting material " << c.deleted);
    fill_set(1, 5);
    project().SOILLAYERTABLE.NUMLAYERS = static_cast<std::int32_t>(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
      project().SOILLAYERTABLE.LAYERMATERIAL[static_cast<int>(i) + 1] = before[i];
    views_test::open_by_command(kSoilMaterials);
    choose(c.deleted);
    views_test::forget_profile_and_tree();
    click(kDelete);
    EXPECT_EQ(layer_materials(), c.after);
    EXPECT_EQ(set().NUMMATERIALS, 4);
    // The names follow: the material that was after the deleted one now stands in its place.
    if (c.deleted < 5) {
      EXPECT_EQ(set().MATERIALNAME[c.deleted].trimmed(), "Soil " + std::to_string(c.deleted + 1));
    }
    EXPECT_EQ(set().MODELNUMBER[4], c.deleted == 5 ? 104 : 105);
    EXPECT_TRUE(profile_drawn());
    click(kOk);
  }
}

// With no material the list is empty and Delete, Edit and Color do nothing; New works.
TEST_F(MaterialSets, AnEmptySetOnlyOffersNew) {
  // The material dialog was loaded for a material of another project.
  fill_set(1, 1);
  set().MATERIALPARAMS[1][2] = 5.0;
  views_test::open_by_command(kSoilMaterials);
  click(1412);
  ASSERT_TRUE(shown(input::kMaterialDialog));
  click(1423, input::kMaterialDialog);
  ASSERT_FALSE(shown(input::kMaterialDialog));
  click(kOk);

  fill_set(1, 0);
  views_test::open_by_command(kSoilMaterials);
  EXPECT_EQ(input::MATERIALLISTCOUNT(), 0);
  EXPECT_EQ(state_of(kDelete), 0);
  const std::size_t colours = pt::colour_dialogs_seen().size();
  click(kColour);
  EXPECT_EQ(pt::colour_dialogs_seen().size(), colours);
  click(1412);
  EXPECT_FALSE(shown(input::kMaterialDialog)) << "Edit opens nothing";
  click(kNew);
  EXPECT_EQ(set().NUMMATERIALS, 1);
  EXPECT_EQ(set().MATERIALNAME[1].trimmed(), "New Material  1");
  EXPECT_EQ(chosen_line(), 1);
}

}  // namespace
