// A choice's memory and the records it keeps: each goes back into the record it was taken from,
// whatever the way back lists.

#include "input/choice_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "model/project_model.h"
#include "resources/application.h"
#include "resources/names/input_options.h"
#include "views_window.h"
#include "windows/resources.h"

namespace {

template <class Record>
std::vector<std::byte> bytes_of(Record& record) {
  const std::span<std::byte> part = input::record_part(record);
  return {part.begin(), part.end()};
}

class ChoiceMemoryRecords : public views_test::ViewsWindowTest {
 protected:
  void SetUp() override {
    // This program's other tests may have started the toolkit before the program's resources
    // were registered: they are loaded now.
    resources::register_application();
    (void)windows::resources_load_embedded();
    ViewsWindowTest::SetUp();
    dialogs::WDialogLoad(kDialog);
  }
  void TearDown() override {
    dialogs::WDialogSelect(kDialog);
    dialogs::WDialogUnload();
    ViewsWindowTest::TearDown();
  }
  static constexpr int kDialog = res::input_options::analysis_option_dialog;
};

// A choice that keeps two records of different sizes, moved away (its preset writes both) and
// back: both come back byte for byte, whether the way back lists the same parts, the two in the
// other order, one of them or none. (Parts paired by their place in the list gave one record's
// bytes to the other, or dropped them without a word where the sizes differed.)
TEST_F(ChoiceMemoryRecords, EachKeptRecordGoesBackIntoTheRecordItCameFrom) {
  model::ProjectModel& p = project();
  ASSERT_NE(sizeof(p.DESIGNFACTORS), sizeof(p.ANALYSISOPTIONS));
  const std::span<std::byte> factors = input::record_part(p.DESIGNFACTORS);
  const std::span<std::byte> options = input::record_part(p.ANALYSISOPTIONS);
  const std::vector<std::byte> factors_before = bytes_of(p.DESIGNFACTORS);
  const std::vector<std::byte> options_before = bytes_of(p.ANALYSISOPTIONS);
  struct Case {
    std::string name;
    std::vector<std::span<std::byte>> way_back;
  };
  const std::vector<Case> cases{
      {"the same parts", {factors, options}},
      {"the other order", {options, factors}},
      {"one part", {options}},
      {"no part", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input::ChoiceMemory memory;
    memory.filled(1);
    ASSERT_EQ(memory.moved(2, input::ChoiceParts{kDialog, {}, 0, {}, {factors, options}}), input::ChoiceMove::away);
    p.DESIGNFACTORS.STANDARD = 99;
    p.DESIGNFACTORS.SHAFTFACTOR1 = 1.75;
    p.ANALYSISOPTIONS.NUMPILELENGTHS = 77;
    const input::ChoiceParts back{kDialog, {}, 0, {}, c.way_back};
    ASSERT_EQ(memory.moved(1, back), input::ChoiceMove::back);
    memory.give_back(back);
    EXPECT_EQ(bytes_of(p.DESIGNFACTORS), factors_before);
    EXPECT_EQ(bytes_of(p.ANALYSISOPTIONS), options_before);
  }
}

}  // namespace
