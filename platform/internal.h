#pragma once
// Inside the platform library: the widgets behind the handles, the handle table and message
// delivery. Nothing outside platform/ sees this.

#include <QFont>
#include <QImage>
#include <QInputMethodEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/window_system.h"
#include "services/windows1252.h"

class QPainter;

namespace platform {

// The backing image of a client area, at the device pixel ratio. The drawing layer reaches it
// through surface(). A surface nobody has drawn on or read is its background all over, so its
// image is made on first use (detail::surface_image), at the size the widget has then: a
// window laid out through several sizes, or covered by panes that never draw, makes and fills
// no image it would throw away.
struct Surface {
  QImage image;  // null until first used
  int background = 0xffffff;
  std::uint64_t canvas = 0;  // the canvas over this image, 0 before the first client_canvas
  QSize pixels;              // the image's size in device pixels, also while it is not made
  double device_pixel_ratio = 1.0;
};

struct TextFont;
namespace detail {
// The font a text request is drawn with, and its stretch along the baseline (canvas.cpp).
QFont text_qfont(const TextFont& font, double& stretch);
// The bytes as the characters that font draws.
QString text_qstring(const TextFont& font, std::string_view bytes);
// A print job's painter and paint device (null for stale handles and for the test facility's
// recording printers, which paint nothing), and the recording printers' log (printer.cpp).
QPainter* print_painter(std::uint64_t job);
QPaintDevice* print_device(std::uint64_t job);
bool print_job_known(std::uint64_t job);
void print_log_line(const QString& line);

// Runs a callback body; anything it throws stops here (the window system must never see an
// exception unwinding through its own frames).
template <class F>
void guarded(F&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// ---- handle table -------------------------------------------------------------------------
Handle register_handle(QWidget* widget, HandleKind kind);
void unregister_handle(Handle h);
QWidget* resolve(Handle h, HandleKind kind);  // null when stale or of another kind
QWidget* resolve_any(Handle h);
// The live handle of a widget that has one (a slow search; none for other widgets).
Handle handle_of_widget(const QWidget* widget);
// The top-level window the window system keeps this one above (its transient parent); none
// when it has none or that is no window of ours.
Handle transient_parent_of(const QWidget* window);

// ---- input hold (input_hold.cpp) ----------------------------------------------------------
// The application was just made: a hold already counted takes effect now.
void input_hold_application_started();
// Whether input is being dropped now: while a hold is in force, and through the last round
// of events its end processes.
bool user_input_dropped();
// Whether the user's input to the control would be kept for its turn now (the program is busy
// and the control lies in a dialog whose input is kept).
bool input_kept_for(QWidget* control);

// ---- delivery -----------------------------------------------------------------------------
// Stamps time and depth and hands the message to the sink.
void deliver(Message& message);
int& depth_counter();

// ---- colours ------------------------------------------------------------------------------
inline QColor to_qcolor(int colour) {
  return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}
inline int from_qcolor(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }
// The platform's one byte mapping: Windows-1252 (services/windows1252.h), every byte kept.
using services::kWindows1252High;
inline QString from_latin1(std::string_view text) {
  QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* to = out.data();
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    const char16_t mapped = b >= 0x80 && b <= 0x9F ? kWindows1252High[b - 0x80] : 0;
    *to++ = QChar(mapped != 0 ? mapped : static_cast<char16_t>(b));
  }
  return out;
}
// Characters outside 1252 become "?".
inline std::string to_latin1(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x100) {
      out += static_cast<char>(u);
      continue;
    }
    char byte = '?';
    for (int i = 0; i < 32; ++i) {
      if (kWindows1252High[i] == u) byte = static_cast<char>(0x80 + i);
    }
    out += byte;
  }
  return out;
}
// Whether every character of text comes back from to_latin1 and from_latin1 as it went in:
// what an edit field may show, since the field is read back through them.
inline bool latin1_keeps(const QString& text) {
  for (const QChar c : text) {
    if (services::windows1252_byte(c.unicode()) < 0) return false;
  }
  return true;
}
// Whether an input method's event changes the text (a commit, or text it replaces) rather
// than only the composition shown at the caret. A read-only edit or text of Qt applies such an
// event as an editable one does, so each drops it and lets the composition go on.
inline bool changes_text(const QInputMethodEvent& e) {
  return !e.commitString().isEmpty() || e.replacementLength() != 0;
}
// Text as it is checked and kept: composed (NFC), so that a letter a paste, an input method or
// a file name brings as a base letter and a combining mark is the one character it stands for.
inline QString composed(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x300) return text.normalized(QString::NormalizationForm_C);
  }
  return text;
}
inline int clamp_side(int v) { return v < 1 ? 1 : (v > kMaxImageSide ? kMaxImageSide : v); }

// ---- canvases (canvas.cpp) ---------------------------------------------------------------
// The image of a surface is about to be replaced (a resize): the canvas's painter ends; the
// next drawing call opens one on the new image.
void canvas_surface_suspend(Surface& surface);
// The surface goes with its window: the painter ends and the canvas becomes stale.
void canvas_surface_gone(Surface& surface);
// Fills a rectangle of the surface's image in copy mode, through the canvas's painter when
// one is open (a second painter on the same image would fail).
void canvas_surface_fill(Surface& surface, const QRect& r, const QColor& colour);

// The image of a canvas for showing it elsewhere (a bitmap viewer); null when stale.
const QImage* canvas_image(Canvas c);
// The top left width x height pixels of a canvas as a picture of its own, unchanged by later
// drawing on the canvas (the whole image is shared until either side writes); null when
// stale, when the canvas is smaller or when its image has another device pixel ratio.
QImage canvas_picture(Canvas c, int width, int height);

// The image of a surface at a new size in device-independent pixels: the old content kept at
// the top left, the new strip filled with the background (only the size is kept while the
// image is not made).
void resize_surface(Surface& surface, QSize size, double device_pixel_ratio);
// The surface's image, made and filled with the background on first use; null only when the
// memory for it is not there.
QImage& surface_image(Surface& surface);
// Shows a surface in its widget (a paint event): the image, or the background while no image
// is made.
void paint_surface(QWidget* w, const Surface& surface);

// Backing images of client areas and of dialogs and controls that were given one
// (dialog_widgets.cpp): the widget that shows it, the surface and the handle that names it
// (a frame's client for a frame handle); null / none for anything else.
QWidget* surface_widget(Handle h);
Surface* surface_for(Handle h);
Handle surface_handle(Handle h);

// ---- keys ---------------------------------------------------------------------------------
struct KeyTranslation {
  int vk = 0;
  int character = 0;
  bool keypad = false;
};
KeyTranslation translate_key(int qt_key, Qt::KeyboardModifiers modifiers, const QString& text);
// The key (and whether it needs the keypad modifier) that produces a virtual-key code; 0 when
// none does. Used by the test facility.
int qt_key_for_vk(int vk, bool& keypad);

Modifiers modifiers_of(Qt::KeyboardModifiers m);
Qt::KeyboardModifiers qt_modifiers(Modifiers m);

// ---- mouse buttons ------------------------------------------------------------------------
// 1 left, 2 middle, 3 right; button_number gives 0 for any other button, qt_button the left
// one for any other number.
int button_number(Qt::MouseButton b);
Qt::MouseButton qt_button(int button);

// ---- timers -------------------------------------------------------------------------------
// Toolkit timer ids of one widget mapped to the window system's.
class TimerSet {
 public:
  bool start(QObject* owner, int id, int interval_ms);
  void stop(QObject* owner, int id);
  void stop_all(QObject* owner);
  // The toolkit id of a system timer id; -1 when not ours.
  int toolkit_id(int system_id) const;
  bool running(int id) const { return by_id_.count(id) != 0; }

 private:
  std::map<int, int> by_id_;  // toolkit id -> system id
};

// ---- widgets ------------------------------------------------------------------------------
class ClientWidget;
class StatusBarWidget;

class FrameWidget final : public QWidget {
 public:
  FrameWidget(const FrameOptions& options);
  ~FrameWidget() override;
  Handle handle = Handle::none;
  ClientWidget* client = nullptr;
  StatusBarWidget* status_bar = nullptr;
  QWidget* caption = nullptr;  // caption line of a frame inside a client area (child_windows.cpp)
  TimerSet timers;
  bool sizable = true;
  // The largest frame: the frame limits' own (frames.cpp) and the largest client a bitmap
  // viewer shows (bitmap_viewer.cpp; empty: none), the smaller of the two in force.
  QSize limit_maximum{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  QSize largest_client;
  void apply_maximum();
  QRect pending_normal;  // normal geometry to apply when leaving the minimised/maximised state
  // Menu bar and toolbars (menus.cpp). Toolbars by position: 0 top, 1 left, 2 right,
  // 3 bottom; 4 the owner's own bar (an editor's), above the top one.
  QWidget* menu_bar = nullptr;
  std::array<QWidget*, 5> toolbars{};
  void layout_children();
  int status_height() const;
  // Room around the client: menu bar and top toolbar, side toolbars, bottom toolbar and
  // status bar; chrome() the same as a size.
  QMargins bar_margins() const;
  QSize chrome() const;
  int caption_height() const;
  void release_handles();  // makes all three handles stale
  // Why: the program keeps a window within the screen once more when the window manager,
  // having framed it late, tells its decorations (when_decorations_known).
  std::function<void()> when_decorated;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool was_minimised_ = false;
};

// A frame's decorations may have become known: runs what waits for them once they are.
void decorations_arrived(FrameWidget* f);

class ClientWidget final : public QWidget {
 public:
  ClientWidget(FrameWidget* frame, int width, int height, int background);
  ~ClientWidget() override;
  Handle handle = Handle::none;
  FrameWidget* frame;
  Surface surface;
  TimerSet timers;
  QSize delivered_size;  // the size the toolkit was last told
  int wheel_rest = 0;    // accumulated wheel angle below one notch
  void resize_image(QSize size);
  void deliver_size(bool minimised);

 protected:
  bool event(QEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  void deliver_mouse(MessageKind kind, QMouseEvent* e);
};

class StatusBarWidget final : public QWidget {
 public:
  StatusBarWidget(FrameWidget* frame, bool size_grip);
  ~StatusBarWidget() override;
  Handle handle = Handle::none;
  FrameWidget* frame;
  TimerSet timers;
  struct Part {
    int right = -1;
    int style = 0;
    QString text;
  };
  std::vector<Part> parts;
  bool simple = false;
  QString simple_text;
  QRect part_rect(int index) const;  // index from 0
  int preferred_height() const;
  // The paint's rule for a part's text: drawn inside the part less its border and padding, its
  // leading aligning tabs left out, shortened with "..." to what fits.
  static QRect text_rect(const QRect& part, int style);
  static QString without_tabs(const QString& text);
  QString shown_text(const QRect& inner, const QString& text) const;
  // The part width in which the text shows whole in the bar's font.
  int part_width_for(const QString& text, int style) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  QWidget* grip_ = nullptr;
};

FrameWidget* frame_widget(Handle h);    // a frame, or the frame of a client / status bar
ClientWidget* client_widget(Handle h);  // a client, or the client of a frame
StatusBarWidget* status_bar_widget(Handle h);  // a status bar, or the status bar of a frame

}  // namespace detail
}  // namespace platform
