#pragma once
// The window system as the toolkit sees it: top-level frames with a client area and an
// optional status bar, a backing image per client area, neutral input messages delivered to
// one sink, timers, screens, system colours and fonts, and the event pump.
//
// Conventions that hold throughout:
//  - Pixels are device-independent pixels (what the window system calls logical pixels);
//    screen positions are in the virtual desktop's coordinates.
//  - Colours are int32 red + 256 green + 65536 blue; -1 means "none" where a colour is optional.
//  - Texts crossing this interface are 8-bit toolkit texts, taken and given as Latin-1.
//  - Everything runs on the application's one thread. No function here throws; every
//    window-system callback catches whatever the sink or a hook throws and drops it.
//  - Handles are opaque ids. A handle whose window was destroyed is stale: every function
//    treats it as "no such window" (returns false / 0 / an empty value, does nothing) and
//    never touches freed memory. Handles are never reused while the process runs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---------------------------------------------------------------------------------------
// Handles

// A frame, a client area or a status bar. Handle::none (0) is "no window".
enum class Handle : std::uint64_t { none = 0 };

// Dialogs and their controls have kinds of their own (dialog_widgets.h).
enum class HandleKind { none, frame, client, status_bar, dialog, control };

// The kind of a live handle; HandleKind::none for Handle::none and for stale handles.
HandleKind handle_kind(Handle h);
inline bool is_live(Handle h) { return handle_kind(h) != HandleKind::none; }

// ---------------------------------------------------------------------------------------
// Application and pump

// Creates the application object from argc/argv when none exists (the arguments are copied
// and kept for the application's life). Returns an empty text on success. When the
// platform plugin would be xcb (QT_QPA_PLATFORM unset or "xcb", no -platform argument) and
// neither DISPLAY nor WAYLAND_DISPLAY is set, nothing is created and the returned text
// explains it, naming DISPLAY and QT_QPA_PLATFORM=offscreen; the caller prints it and exits
// non-zero. Calling it again after success returns an empty text and changes nothing.
std::string start_application(int argc, const char* const* argv);
// The check start_application makes first: the failure text, or empty when a window system
// can be reached (or the platform needs none, as offscreen).
std::string display_problem(int argc, const char* const* argv);
bool application_started();
// A text caret that does not blink where FUNDARA_STEADY_CARET is set (the X11 smoke test sets it
// for its pictures: a blinking caret is caught in either phase, so that two runs' pictures of a
// field with the focus differ by it). start_application applies it; true when the caret is
// steady now. Does nothing before start_application.
bool apply_caret_setting();
// Destroys every frame and flushes pending deletes. The application object itself lives on
// until the process ends (the window system does not support making a second one), so a
// later start_application succeeds at once.
void shutdown_application();

// One round of event processing: with wait, blocks until at least one event arrives and
// processes what is there; without, processes what is pending and returns at once. Posted
// deferred deletes are flushed afterwards. Messages produced meanwhile reach the sink (below)
// synchronously, from inside this call. Does nothing before start_application.
void pump(bool wait);

// Nesting depth of event dispatch: 0 outside any pump; 1 while the outermost pump()
// dispatches; every pump() and every NestedLoopScope alive inside that adds one (message
// boxes and modal dialogs run their own loops inside a dispatch). So depth 1 means "directly
// from the toolkit's getter", more means "inside a nested loop". Every message carries the
// depth at which it was delivered.
int dispatch_depth();
class NestedLoopScope {
 public:
  NestedLoopScope();
  ~NestedLoopScope();
  NestedLoopScope(const NestedLoopScope&) = delete;
  NestedLoopScope& operator=(const NestedLoopScope&) = delete;
};

// Milliseconds of the monotonic clock (CLOCK_MONOTONIC), the time base of Message::time_ms.
std::int64_t now_ms();

// ---------------------------------------------------------------------------------------
// Input hold

// A long operation that pumps events on this thread to keep its windows painted must not
// let the user start anything inside it. Holds are counted. While one is in force, every
// input the user gives (mouse buttons, moves and wheel, keys, shortcuts, touch, tablet,
// context menus, text from input methods, drops) is dropped before any window sees it, and
// a close request from the window manager is ignored (no close message); the toolkit's own
// closing of a window or a box goes on. Paints, resizes, timers, showing and hiding, focus and the
// platform's own posted work go on as well. When the last hold ends, pending events are
// processed once more with input still dropped, so input the window system queued during
// the hold is lost too; then input flows again. Before start_application the calls only
// count (an application started while held starts held); a release without a hold does
// nothing.
void hold_user_input();
void release_user_input();
int user_input_hold_count();

// Asked whenever something is dragged over or dropped on a window of the program: true while
// the program is busy with an event the user gave, and whatever the user gives now waits behind
// it. A drag then finds no taker and its drop is refused, so that its source keeps what it
// dragged; a drop is not held. Null: never busy.
// Why: when the program is busy is the window layer's rule, above the platform.
using BusyQuery = bool (*)();
void set_busy_query(BusyQuery query);

// While the keep query says so, the user's input to a dialog's controls (keys, text from an
// input method, wheel steps, mouse presses and double clicks with their releases, shortcuts
// aimed at them) is not applied: each is kept with the control it was aimed at, and a
// held_input message (named by its held_input number) tells the sink, which gives it its turn
// with replay_held_input or drops it with drop_held_input. A press and its release are one kept
// input: replayed together or dropped together (a release whose press was not kept goes on).
// Presses on a dialog's surface and on controls with a canvas are not kept: the toolkit holds
// what those give as events of its own.
// Why: when input waits behind an event is the window layer's rule, above the platform.
void set_input_keep_query(BusyQuery query);
void replay_held_input(int held_input);
void drop_held_input(int held_input);

// ---------------------------------------------------------------------------------------
// Messages

enum class MessageKind {
  size,          // target client: its size changed (not at opening at the asked size), or its
                 // frame was minimised or restored from minimised
  paint,         // never posted by the window system (exposes only copy the backing image);
                 // kept so toolkit-side invalidation can go through the same procedure path
  close,         // target frame: the window manager asked to close; the frame stays open
  key_down,      // target client (the one with the keyboard focus)
  mouse_down,    // target client
  mouse_up,      // target client
  double_click,  // target client: the second press of a double click (in place of mouse_down)
  mouse_move,    // target client
  wheel,         // target client (the one under the cursor)
  timer,         // target: the handle the timer was started on
  focus_in,      // target client: it got the keyboard focus
  activate,      // target frame: became the active window
  deactivate,    // target frame: stopped being the active window
  status_bar_right_click,  // target frame owning the status bar: right button pressed on a part
  // Menus and toolbars (platform/menus.h).
  command,               // target frame: a menu item, toolbar button or shortcut was chosen
  menu_select,           // target frame: the highlight of an open menu moved onto an item
  menu_loop_enter,       // target frame: a menu of its opened (floating: a floating menu)
  menu_loop_exit,        // target frame: its last open menu closed
  toolbar_context_menu,  // target frame: right click or menu key on one of its toolbars
  held_input,            // target dialog: the user's input to one of its controls was kept
                         // while busy (set_busy_query)
};

struct Modifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
};

struct Message {
  MessageKind kind = MessageKind::paint;
  Handle target = Handle::none;
  std::int64_t time_ms = 0;  // now_ms() when the window system delivered it
  int depth = 0;             // dispatch_depth() at delivery

  // size: the client's new width and height; minimised when its frame is minimised (the
  // client keeps its last size then); state 0 minimised, 1 normal, 2 maximised, 3 hidden.
  int width = 0, height = 0;
  bool minimised = false;
  int state = 1;

  // key_down: virtual-key code in the toolkit's numbering (Tab 9, Enter 13, Shift 16, Control
  // 17, Alt 18, Escape 27, Space 32, Page Up 33 ... Down 40, Insert 45, Delete 46, digits
  // 48-57, letters 65-90, Applications 93, keypad 0-9 96-105, keypad * + separator - . /
  // 106-111, F1-F20 112-131, Num Lock 144, Scroll Lock 145, ...). 0 when the key has none;
  // such a key is delivered only when it produces a character. character: the Unicode code
  // point produced, 0 for none; Control+letter gives 1-26 (from key and modifier, whatever
  // the keyboard layout's text says); Enter 13, Tab and Shift+Tab 9, Backspace 8, Escape 27.
  // Shift+Tab arrives as vk 9 with shift set. keypad: the key is on the numeric keypad
  // (with Num Lock on, keypad digits come as vk 96-105 with their digit as character).
  // Auto-repeat delivers further key_down messages. Modifier keys themselves are delivered
  // too (vk 16-18, 20, 144, 145); the toolkit decides what to drop.
  int vk = 0;
  int character = 0;
  bool keypad = false;

  // key_down, mouse_*, double_click, wheel: modifiers held at the time of the message.
  Modifiers modifiers;

  // mouse_down, mouse_up, double_click: button 1 left, 2 middle, 3 right.
  int button = 0;
  // Mouse buttons held after the message took effect (a press includes its button, a
  // release no longer does).
  bool left_held = false, middle_held = false, right_held = false;

  // mouse_*, double_click, wheel: position in the client's pixels; screen_x, screen_y the
  // same point on the screen (also for status_bar_right_click).
  int x = 0, y = 0;
  int screen_x = 0, screen_y = 0;

  // wheel: +1 one notch forward (away from the user), -1 one notch backward. Fine-grained
  // wheels are accumulated into whole notches, one message each.
  int wheel = 0;

  // timer: the id given to start_timer.
  int timer_id = 0;

  // status_bar_right_click: part number counted from 1.
  int part = 0;

  // command, menu_select: the item's command id (0 none); toolbar_context_menu: the button's
  // under the point (0 none), bar its toolbar's position (0-4; -1 otherwise). command: bar
  // the position of the toolbar whose button gave it, -1 for a menu item or a key.
  // menu_select and menu_loop_enter: floating when it is a floating menu.
  int command = 0;
  int bar = -1;
  bool floating = false;

  // held_input: the number that replay_held_input and drop_held_input take.
  int held_input = 0;
};

// The one receiver of messages (null: messages are dropped). The sink is called
// synchronously from the window system's callbacks, normally inside pump(); it may call any
// function here, including destroying the target.
// Why: the window procedures are the window layer's, above the platform.
using MessageSink = void (*)(const Message& message);
void set_message_sink(MessageSink sink);

// ---------------------------------------------------------------------------------------
// Screens

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};
struct Point {
  int x = 0, y = 0;
};

struct ScreenInfo {
  Rect geometry;           // whole screen in virtual-desktop pixels
  Rect available;          // work area: the geometry less panels and task bars
  double dpi_x = 96.0;     // logical dots per inch
  double dpi_y = 96.0;
  int width_mm = 0;        // physical size
  int height_mm = 0;
  int depth = 24;          // colour depth in bits per pixel
};

// All screens, the primary one first. Never empty once the application has started: with no
// screen (or before start-up) one 1024 x 768 fallback screen at 0, 0 is reported. A test
// override replaces the table (testing.h).
std::vector<ScreenInfo> screens();

// Client pixels <-> screen pixels for a client area (or a frame: its inner top-left).
// Stale handle: the point is returned unchanged.
Point client_to_screen(Handle h, Point p);
Point screen_to_client(Handle h, Point p);
Point cursor_position();             // screen pixels

// ---------------------------------------------------------------------------------------
// Frames

enum class InitialShow { shown, maximised, hidden };

struct FrameOptions {
  std::string_view title;      // Latin-1
  int client_width = 640;      // requested client-area size; clamped to 1..kMaxImageSide
  int client_height = 480;
  bool has_position = false;   // false: the window manager places the frame
  int x = 0, y = 0;            // frame position as move_frame takes it
  bool system_menu = true;
  bool minimise_box = true;
  bool maximise_box = true;
  bool sizable = true;         // false: fixed size, no size grip
  bool topmost = false;
  InitialShow show = InitialShow::shown;
  int background = -1;         // client background colour; -1: the system window colour
  bool status_bar = false;
};

// Largest width or height of a client area; larger requests are clamped to it, smaller than
// 1 to 1. The backing image never holds more pixels than a client of this size at ratio 1
// (a huge client on a dense screen gets a coarser image).
inline constexpr int kMaxImageSide = 8192;

// Creates a top-level frame with its client area (and status bar when asked). The client
// fills the frame above the status bar; its backing image is created filled with the
// background. Returns the frame handle (Handle::none only if the application has not
// started). No message is delivered from inside this call, except those the sink gets while
// the frame is shown (focus_in, activate, size when it opens maximised) - these may arrive
// later, inside the next pump, depending on the window system.
Handle create_frame(const FrameOptions& options);
// Destroys a frame with its client and status bar; their handles become stale. Timers on
// them stop. No close message is delivered.
void destroy_frame(Handle frame);

Handle frame_client(Handle frame);       // Handle::none when stale
Handle frame_status_bar(Handle frame);   // Handle::none when stale or without status bar
Handle frame_of(Handle h);               // the frame owning a frame, client or status bar

void set_title(Handle frame, std::string_view title);
std::string title(Handle frame);

// Frame position: the top-left of the frame including window-manager decorations, as the
// window system moves it (move_frame(x, y) puts it there). Centring a frame on a screen is
// the caller's sum with the size WITHOUT window-manager decorations (the client plus the
// status bar: frame_inner_size), since decorations are not known before the frame maps.
// Until the window manager has decorated a shown frame (frame_decorations none yet), the
// position is the client's, and a move places the client: the window manager puts its
// decorations round the client where it stands.
Point frame_position(Handle frame);
void move_frame(Handle frame, int x, int y);
// Size of the frame without decorations: client plus status bar, menu bar and toolbars.
Point frame_inner_size(Handle frame);
// Decoration widths (left, top, right, bottom) once known; all 0 before mapping, offscreen,
// or when the window manager does not tell.
struct Margins {
  int left = 0, top = 0, right = 0, bottom = 0;
  // Whether any side has a width: the window manager has decorated the frame.
  [[nodiscard]] constexpr bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};
Margins frame_decorations(Handle frame);
// The decorations a window is placed and sized for before they are known (a dialog is placed
// before it maps; offscreen and some window managers never tell): a caption bar of the
// common desktops' height and thin borders. A window within the available area by this
// allowance has its caption and its edges on the screen.
inline constexpr Margins kFrameAllowance{4, 32, 4, 4};

// Client-area size in pixels (frame or client handle).
Point client_size(Handle h);
// Resizes the frame so that its client gets this size (clamped as in FrameOptions). The
// size message follows from the resize (inside this call or the next pump).
void set_client_size(Handle frame, int width, int height);
// Screen rectangle of the client area (origin and size).
Rect client_screen_rect(Handle h);

// The rectangle the frame has, or would have, in the normal state, also while minimised or
// maximised: x, y as frame_position, width and height of the client. set_normal_placement
// changes it without changing the state (a normal frame moves and resizes at once).
Rect normal_placement(Handle frame);
void set_normal_placement(Handle frame, const Rect& placement);

// 0 minimised, 1 normal, 2 maximised, 3 hidden.
int frame_state(Handle frame);
void set_frame_state(Handle frame, int state);
void show_frame(Handle frame);         // state 1 unless maximised / minimised already
void hide_frame(Handle frame);
bool is_visible(Handle frame);
void raise_frame(Handle frame);        // top of the stacking order
// The sizing border (the user may resize: no fixed size) and the maximise box of a top-level
// frame, changed after it was created; a window inside another keeps its own rules.
void set_frame_sizing(Handle frame, bool sizable, bool maximise_box);
bool frame_sizable(Handle frame);
bool frame_has_maximise_box(Handle frame);
// A client area hidden under what covers it (a viewer) or shown again.
void set_client_shown(Handle client, bool shown);
bool client_shown(Handle client);
void activate_frame(Handle frame);     // make it the active window
void focus_client(Handle h);           // give the keyboard focus to the frame's client
Handle focused_client();               // client with the keyboard focus, or none
Handle active_frame();                 // the active frame, or none

// ---------------------------------------------------------------------------------------
// Status bar (status-bar handle from frame_status_bar). Parts are numbered from 1.

int status_bar_height(Handle bar);
// Right edges of the parts in pixels from the bar's left; -1 as the last edge runs to the
// end. A count below 1 or above 255 is ignored. Texts of parts that remain are kept.
void set_status_bar_parts(Handle bar, const int* right_edges, int count);
int status_bar_part_count(Handle bar);
// Part rectangle in the bar's own pixels; empty for a part outside 1..count.
Rect status_bar_part_rect(Handle bar, int part);
// style 0 no border, 1 sunken, 2 raised. A part outside 1..count is ignored.
void set_status_bar_text(Handle bar, int part, std::string_view text, int style);
std::string status_bar_text(Handle bar, int part);
// The width a part of this style needs to show the text whole in the bar's font (leading
// tabs only align it and take no room).
int status_bar_part_width_for(Handle bar, std::string_view text, int style);
// Whether the part's text is drawn shortened with "..." for want of room.
bool status_bar_text_elided(Handle bar, int part);
// A new status bar has one part running to the end, style 0, empty.
// Simple mode shows one borderless text over the whole bar (menu help) until switched off;
// the parts and their texts come back unchanged.
void set_status_bar_simple(Handle bar, bool on, std::string_view text);
bool status_bar_is_simple(Handle bar);
std::string status_bar_simple_text(Handle bar);

// ---------------------------------------------------------------------------------------
// Backing image of a client area (client or frame handle). Drawn into at any time; the
// paint handler only copies it to the screen. A resize keeps the content, fills the new
// strip with the background and then delivers the size message.

// Fills a rectangle in client pixels (clipped to the image) with a colour. Does not refresh
// the screen by itself.
void fill_rect(Handle h, const Rect& r, int colour);
// Colour of a client pixel; -1 outside the image or for a stale handle.
int pixel(Handle h, int x, int y);
// Background colour of the client (the system window colour when created with -1).
int background(Handle h);
// Asks for the screen to show the image again: all of it, or a rectangle of it. The copy
// happens inside a later pump.
void refresh(Handle h);
void refresh(Handle h, const Rect& r);
// The image for the drawing layer; defined by a later drawing header. Null when stale.
struct Surface;
Surface* surface(Handle h);

// ---------------------------------------------------------------------------------------
// Timers (frame or client). Starting an id that runs already restarts it with the new
// interval. A timer repeats until stopped or its window is destroyed; each expiry delivers
// a timer message to the handle it was started on.
bool start_timer(Handle h, int id, int interval_ms);
void stop_timer(Handle h, int id);

// ---------------------------------------------------------------------------------------
// Odds and ends

void beep();

enum class SystemColour {
  window_text,
  window,
  button_text,
  button_face,
  button_highlight,
  light_3d,
  shadow_3d,
  dark_shadow_3d,
  highlight,
  highlight_text,
  menu_text,
  menu,
  menu_bar,
  info_text,
  info_background,
  gray_text,
};
int system_colour(SystemColour role);

// Font kinds: 0 system font, 1 fixed system font, 2 serif (Liberation Serif), 3 sans
// (Liberation Sans), 4 monospaced (Liberation Mono), 5 and 6 DejaVu Sans; other kinds as
// 0. height: pixels of the character cell when > 0, of the character (em) when < 0, the
// face's default when 0. width: average character width wanted, 0 = natural.
struct FontMetrics {
  int height = 0;          // character cell height in pixels (ascent + descent)
  int average_width = 0;   // average character width in pixels
  std::string family;      // the face actually used
};
FontMetrics font_metrics(int kind, bool bold, bool italic, int width, int height);

// The locale's default paper as a locale paper code: 1 letter, 3 tabloid, 5 legal,
// 7 executive, 8 A3, 9 A4, 11 A5, 12 B4, 13 B5, 42 ISO B4; 9 when unknown. From LC_PAPER
// (or a test's pin, testing.h).
int locale_paper_code();

// The desktop's fonts for the information routines: which 1 the menu font, 2 the status-bar
// font, 3 the message-box font; its face and its size in points (0 and 0 without a running
// application).
void desktop_font(int which, std::string& face, int& points);
// The pointer's buttons: the window system does not say how many it has, so the three of an
// ordinary mouse are assumed. The double-click time in milliseconds from the desktop's
// settings (500 without a running application).
int mouse_button_count();
int double_click_ms();
// A beep of a kind: 0 the plain beep, 48 the exclamation, 64 the asterisk (the kinds the
// toolkit's sounds name; 16 and 32 the error and question sounds; any other number is a kind
// of its own). Each kind plays the desktop's sound for it from its sound theme ("bell",
// "dialog-warning", "dialog-information", "dialog-error", "dialog-question"); where no sound can
// play (no sound device, no such sound) the window system's bell rings instead. Nothing sounds
// without a running application. The test facility counts each kind and can answer for the
// sound player (testing.h). beep() is the plain beep.
void beep(int kind);

}  // namespace platform
