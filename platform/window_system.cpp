// Skeleton: the declarations compile and behave as "no window system" until the Qt
// implementation lands.
#include "platform/testing.h"
#include "platform/window_system.h"

#include <time.h>

namespace platform {
namespace {
int g_depth = 0;
MessageSink g_sink = nullptr;
}  // namespace

HandleKind handle_kind(Handle) { return HandleKind::none; }
std::string start_application(int, const char* const*) { return {}; }
bool application_started() { return false; }
void shutdown_application() {}
void pump(bool) {}
int dispatch_depth() { return g_depth; }
NestedLoopScope::NestedLoopScope() { ++g_depth; }
NestedLoopScope::~NestedLoopScope() { --g_depth; }
std::int64_t now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
void set_message_sink(MessageSink sink) { g_sink = sink; }
std::vector<ScreenInfo> screens() {
  ScreenInfo s;
  s.geometry = {0, 0, 1024, 768};
  s.available = s.geometry;
  return {s};
}
Point client_to_screen(Handle, Point p) { return p; }
Point screen_to_client(Handle, Point p) { return p; }
Point cursor_position() { return {}; }
Modifiers keyboard_modifiers() { return {}; }
Handle create_frame(const FrameOptions&) { return Handle::none; }
void destroy_frame(Handle) {}
Handle frame_client(Handle) { return Handle::none; }
Handle frame_status_bar(Handle) { return Handle::none; }
Handle frame_of(Handle) { return Handle::none; }
void set_title(Handle, std::string_view) {}
std::string title(Handle) { return {}; }
Point frame_position(Handle) { return {}; }
void move_frame(Handle, int, int) {}
Point frame_inner_size(Handle) { return {}; }
Margins frame_decorations(Handle) { return {}; }
Point client_size(Handle) { return {}; }
void set_client_size(Handle, int, int) {}
Rect client_screen_rect(Handle) { return {}; }
Rect normal_placement(Handle) { return {}; }
void set_normal_placement(Handle, const Rect&) {}
int frame_state(Handle) { return 3; }
void set_frame_state(Handle, int) {}
void show_frame(Handle) {}
void hide_frame(Handle) {}
bool is_visible(Handle) { return false; }
void raise_frame(Handle) {}
void activate_frame(Handle) {}
void focus_client(Handle) {}
Handle focused_client() { return Handle::none; }
Handle active_frame() { return Handle::none; }
int status_bar_height(Handle) { return 0; }
void set_status_bar_parts(Handle, const int*, int) {}
int status_bar_part_count(Handle) { return 0; }
Rect status_bar_part_rect(Handle, int) { return {}; }
void set_status_bar_text(Handle, int, std::string_view, int) {}
std::string status_bar_text(Handle, int) { return {}; }
void set_status_bar_simple(Handle, bool, std::string_view) {}
bool status_bar_is_simple(Handle) { return false; }
std::string status_bar_simple_text(Handle) { return {}; }
void fill_rect(Handle, const Rect&, int) {}
int pixel(Handle, int, int) { return -1; }
int background(Handle) { return -1; }
void set_background(Handle, int) {}
void refresh(Handle) {}
void refresh(Handle, const Rect&) {}
Surface* surface(Handle) { return nullptr; }
bool start_timer(Handle, int, int) { return false; }
void stop_timer(Handle, int) {}
void beep() {}
int system_colour(SystemColour) { return 0; }
FontMetrics font_metrics(int, bool, bool, int, int) { return {16, 7, {}}; }
int locale_paper_code() { return 9; }

namespace testing {
void ensure_test_application() {}
void key_click(Handle, KeyStroke) {}
void key_click_now(Handle, KeyStroke) {}
void type_text(Handle, std::string_view) {}
void type_text_now(Handle, std::string_view) {}
void mouse_click(Handle, int, int, int, Modifiers) {}
void mouse_click_now(Handle, int, int, int, Modifiers) {}
void mouse_press(Handle, int, int, int, Modifiers) {}
void mouse_press_now(Handle, int, int, int, Modifiers) {}
void mouse_release(Handle, int, int, int, Modifiers) {}
void mouse_release_now(Handle, int, int, int, Modifiers) {}
void mouse_double_click(Handle, int, int, int, Modifiers) {}
void mouse_double_click_now(Handle, int, int, int, Modifiers) {}
void mouse_move(Handle, int, int) {}
void mouse_move_now(Handle, int, int) {}
void wheel(Handle, int, int, int, Modifiers) {}
void wheel_now(Handle, int, int, int, Modifiers) {}
void request_close(Handle) {}
void request_close_now(Handle) {}
void override_screens(const std::vector<ScreenInfo>&) {}
void clear_screen_override() {}
int beep_count() { return 0; }
void reset_beep_count() {}
void pin_locale_paper(int) {}
bool grab_to_png(Handle, const std::string&) { return false; }
void arm_watchdog(int, WatchdogHandler) {}
int watchdog_fire_count() { return 0; }
}  // namespace testing
}  // namespace platform
