// Stand-in bodies until the widgets are built.
#include "platform/dialog_widgets.h"

namespace platform {

Handle create_dialog(const DialogOptions& /*options*/) { return Handle::none; }
void destroy_dialog(Handle /*dialog*/) {  }
bool is_dialog(Handle /*h*/) { return false; }
bool dialog_is_child(Handle /*dialog*/) { return false; }
void set_dialog_parent(Handle /*dialog*/, Handle /*parent*/, bool /*child*/) {  }
void set_dialog_title(Handle /*dialog*/, std::string_view /*title*/) {  }
std::string dialog_title(Handle /*dialog*/) { return {}; }
void set_dialog_client_size(Handle /*dialog*/, int /*width*/, int /*height*/) {  }
void set_dialog_minimum_size(Handle /*dialog*/, int /*width*/, int /*height*/) {  }
Point dialog_window_size(Handle /*dialog*/) { return {}; }
void activate_dialog(Handle /*dialog*/) {  }
Handle active_dialog() { return Handle::none; }
void set_dialog_modal(Handle /*dialog*/, bool /*modal*/) {  }
void set_dialog_caption_active(Handle /*dialog*/, bool /*active*/) {  }
Handle dialog_of(Handle /*h*/) { return Handle::none; }
Handle create_control(Handle /*dialog*/, const ControlOptions& /*options*/) { return Handle::none; }
void destroy_control(Handle /*control*/) {  }
ControlClass control_class(Handle /*h*/) { return ControlClass::none; }
int control_id(Handle /*h*/) { return 0; }
std::vector<Handle> dialog_children(Handle /*dialog*/) { return {}; }
Handle dialog_item(Handle /*dialog*/, int /*id*/) { return Handle::none; }
Handle parent_of(Handle /*h*/) { return Handle::none; }
std::uint32_t window_style(Handle /*h*/) { return 0; }
void set_window_style(Handle /*h*/, std::uint32_t /*style*/) {  }
bool is_transparent(Handle /*h*/) { return false; }
void set_transparent(Handle /*h*/, bool /*transparent*/) {  }
Rect window_rect(Handle /*h*/) { return {}; }
void set_window_rect(Handle /*h*/, const Rect& /*r*/) {  }
Rect control_client_rect(Handle /*h*/) { return {}; }
Point window_to_screen(Handle /*h*/, Point /*p*/) { return {}; }
Point screen_to_window(Handle /*h*/, Point /*p*/) { return {}; }
Handle child_at(Handle /*dialog*/, Point /*p*/) { return Handle::none; }
void set_shown(Handle /*h*/, bool /*shown*/) {  }
bool is_shown(Handle /*h*/) { return false; }
bool is_really_visible(Handle /*h*/) { return false; }
void set_enabled(Handle /*h*/, bool /*enabled*/) {  }
bool is_enabled(Handle /*h*/) { return false; }
void raise_window(Handle /*h*/) {  }
void stack_after(Handle /*h*/, Handle /*after*/) {  }
void repaint(Handle /*h*/) {  }
void set_focus(Handle /*h*/) {  }
Handle focused_window() { return Handle::none; }
Handle next_tab_stop(Handle /*h*/) { return Handle::none; }
void set_text(Handle /*h*/, std::string_view /*text*/) {  }
std::string text(Handle /*h*/) { return {}; }
void set_user_data(Handle /*h*/, void* /*data*/) {  }
void* user_data(Handle /*h*/) { return nullptr; }
void set_control_colours(Handle /*control*/, int /*text*/, int /*background*/) {  }
void set_control_font(Handle /*control*/, std::string_view /*face*/, int /*pixel_height*/, int /*weight*/, bool /*italic*/) {  }
bool has_own_font(Handle /*control*/) { return false; }
void set_tooltip(Handle /*control*/, std::string_view /*text*/, int /*max_width*/, int /*delay_ms*/) {  }
std::string tooltip(Handle /*control*/) { return {}; }
void set_picture(Handle /*control*/, const Picture& /*picture*/) {  }
bool has_picture(Handle /*control*/) { return false; }
void set_read_only(Handle /*edit*/, bool /*read_only*/) {  }
void set_text_limit(Handle /*h*/, int /*limit*/) {  }
void select_text(Handle /*h*/, int /*start*/, int /*end*/) {  }
void text_selection(Handle /*h*/, int& /*start*/, int& /*end*/) {  }
void set_modified(Handle /*edit*/, bool /*modified*/) {  }
bool modified(Handle /*edit*/) { return false; }
void set_check(Handle /*button*/, int /*state*/) {  }
int check(Handle /*button*/) { return 0; }
void clear_items(Handle /*h*/) {  }
void add_item(Handle /*h*/, std::string_view /*text*/) {  }
int item_count(Handle /*h*/) { return 0; }
std::string item_text(Handle /*h*/, int /*index*/) { return {}; }
void set_current_item(Handle /*h*/, int /*index*/) {  }
int current_item(Handle /*h*/) { return 0; }
void set_item_selected(Handle /*list*/, int /*index*/, bool /*selected*/) {  }
bool item_selected(Handle /*list*/, int /*index*/) { return false; }
int item_at(Handle /*h*/, Point /*p*/) { return 0; }
Rect item_rect(Handle /*h*/, int /*index*/) { return {}; }
void insert_tab(Handle /*tab*/, int /*position*/, std::string_view /*label*/, std::int64_t /*param*/) {  }
void clear_tabs(Handle /*tab*/) {  }
int tab_count(Handle /*tab*/) { return 0; }
std::int64_t tab_param(Handle /*tab*/, int /*position*/) { return 0; }
std::string tab_label(Handle /*tab*/, int /*position*/) { return {}; }
int current_tab(Handle /*tab*/) { return 0; }
void set_current_tab(Handle /*tab*/, int /*position*/) {  }
Rect tab_display_area(Handle /*tab*/) { return {}; }
int tab_at(Handle /*tab*/, Point /*p*/) { return 0; }
Rect tab_rect(Handle /*tab*/, int /*position*/) { return {}; }
void set_range(Handle /*h*/, int /*minimum*/, int /*maximum*/) {  }
void range(Handle /*h*/, int& /*minimum*/, int& /*maximum*/) {  }
void set_position(Handle /*h*/, int /*position*/) {  }
int position(Handle /*h*/) { return 0; }
void set_trackbar_steps(Handle /*trackbar*/, int /*tick_frequency*/, int /*line_size*/, int /*page_size*/) {  }
void set_trackbar_selection(Handle /*trackbar*/, int /*start*/, int /*end*/) {  }
void trackbar_selection(Handle /*trackbar*/, int& /*start*/, int& /*end*/) {  }
void set_buddy(Handle /*up_down*/, Handle /*buddy*/) {  }
Handle buddy(Handle /*up_down*/) { return Handle::none; }
TreeItem tree_insert(Handle /*tree*/, TreeItem /*parent*/, std::string_view /*text*/, std::int64_t /*param*/) { return TreeItem::none; }
void tree_clear(Handle /*tree*/) {  }
void tree_set_expanded(Handle /*tree*/, TreeItem /*item*/, bool /*expanded*/) {  }
bool tree_expanded(Handle /*tree*/, TreeItem /*item*/) { return false; }
void tree_select(Handle /*tree*/, TreeItem /*item*/) {  }
TreeItem tree_selected(Handle /*tree*/) { return TreeItem::none; }
std::vector<TreeItem> tree_children(Handle /*tree*/, TreeItem /*item*/) { return {}; }
std::int64_t tree_param(Handle /*tree*/, TreeItem /*item*/) { return 0; }
std::string tree_text(Handle /*tree*/, TreeItem /*item*/) { return {}; }
void tree_set_checked(Handle /*tree*/, TreeItem /*item*/, bool /*checked*/) {  }
bool tree_checked(Handle /*tree*/, TreeItem /*item*/) { return false; }
TreeItem tree_item_at(Handle /*tree*/, Point /*p*/) { return TreeItem::none; }
Rect tree_item_rect(Handle /*tree*/, TreeItem /*item*/) { return {}; }
Canvas window_canvas(Handle /*h*/) { return Canvas::none; }
bool has_canvas(Handle /*h*/) { return false; }
void set_dialog_sink(DialogSink /*sink*/) {  }

}  // namespace platform
