// The example form, laid out by the resource parser, loaded through the dialog layer and shown:
// its fields stand where the layout put them and its extension entries reach the fields.

#include <fstream>
#include <iterator>
#include <string>

#include "dialogs/dialog_table.h"
#include "grid_window_fixture.h"
#include "platform/dialog_widgets.h"
#include "services/resource_parse.h"

namespace {

using grid_window_test::GridWindow;

std::string example_form() {
  std::ifstream in(std::string(FUNDARA_FIXTURES_DIR) + "/resources/form_example.fres", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(GridWindow, AnExampleFormShowsItsFieldsWhereTheLayoutPutThem) {
  const std::string text = example_form();
  ASSERT_FALSE(text.empty());
  const services::ParsedResources parsed = services::parse_resources(text, "form_example.fres");
  ASSERT_FALSE(parsed.has_errors());
  ASSERT_EQ(parsed.dialogs.size(), 2u);
  const services::DialogTemplate& form = parsed.dialogs[0];
  resources(text);
  open(880);
  ASSERT_NE(dialog(), platform::Handle::none);
  EXPECT_TRUE(platform::is_shown(dialog()));

  int bx = 0;
  int by = 0;
  dialogs::dialog_base_units(bx, by);
  const auto px = [](int units, int base, int per) { return (units * base * 2 + per) / (2 * per); };
  for (const int id : {8801, 8811, 8802, 8803, 8821, 8822, 8830, 8832, 8833, 1, 2}) {
    SCOPED_TRACE(id);
    const services::DialogControl* c = form.find_control(id);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(field(id), platform::Handle::none);
    const platform::Rect r = platform::window_rect(field(id));
    EXPECT_EQ(r.x, px(c->x, bx, 4));
    EXPECT_EQ(r.y, px(c->y, by, 8));
    EXPECT_EQ(r.width, px(c->x + c->width, bx, 4) - px(c->x, bx, 4));
  }
  // The picture beside the grid, top edges level; the buttons below both.
  EXPECT_EQ(platform::window_rect(field(8831)).y, platform::window_rect(field(8830)).y);
  EXPECT_GT(platform::window_rect(field(8831)).x,
            platform::window_rect(field(8830)).x + platform::window_rect(field(8830)).width);
  // OK and Cancel end 7 units from the dialog's right and bottom edges.
  const platform::Rect cancel = platform::window_rect(field(2));
  EXPECT_EQ(cancel.x + cancel.width, px(form.width - 7, bx, 4));
  EXPECT_EQ(cancel.y + cancel.height, px(form.height - 7, by, 8));
  // The extension block reached the fields: the menu's entries and the grid's definition.
  EXPECT_EQ(grid::WInfoGrid(8830, 1), 2);
  EXPECT_EQ(grid::WInfoGrid(8830, 2), 3);
  ASSERT_EQ(platform::item_count(field(8803)), 3);
  EXPECT_EQ(platform::item_text(field(8803), 2), "Rock");
}

}  // namespace
