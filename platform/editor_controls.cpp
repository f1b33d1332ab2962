// The editor's additions to its rich-text control: the key filter, the control's own painting
// line by line, scrolling, and the command line row with its history.

#include "platform/editor_controls.h"
#include "platform/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cstring>

#include "internal.h"
#include "rich_text_internal.h"
#include "testing_state.h"

namespace platform {
namespace detail {
namespace {

// Program-wide callbacks, shared by all the controls; the handle passed along tells which control
// is meant. Each stays null until its setter below is called, and each use tests for null first,
// so an unset one just leaves the default behaviour.
RichTextKeyFilter g_key_filter = nullptr;
LockKeyUpSink g_lock_key_up = nullptr;
RichTextColourRanges g_colour_ranges = nullptr;
CommandLineSink g_command_line_sink = nullptr;

// Dynamic property names kept on the text edit itself, so no side table is needed. A property
// never set reads as false or 0: no custom painting, and no space given up to a command line row.
const char* const kCustomPaint = "fundaraCustomPaint";
const char* const kRowTop = "fundaraRowTop";
const char* const kRowBottom = "fundaraRowBottom";

// Null for a stale handle and also for a control of another type; a command line's handle resolves
// to a line edit, so it gives null here.
QTextEdit* text_edit(Handle h) { return dynamic_cast<QTextEdit*>(resolve(h, HandleKind::control)); }

// ---- painting ---------------------------------------------------------------------------------

struct PaintColours {
  QColor window, text, highlight, highlighted_text;
};

// Where the control places the character at a position of a line of a block (viewport pixels,
// the line's top).
QPoint EditorCharPosition(const QTextEdit& edit, const QTextBlock& block, const QTextLine& line, int position) {
  const QRectF box = edit.document()->documentLayout()->blockBoundingRect(block);
  // cursorToX counts from the start of the block, not of the document or the line, hence the
  // subtraction. Taking off the scroll bar values turns document coordinates into viewport ones.
  const double x = box.left() + line.cursorToX(position - block.position()) - edit.horizontalScrollBar()->value();
  const double y = box.top() + line.y() - edit.verticalScrollBar()->value();
  // Rounding happens here alone, so a piece's right edge and the left edge of the piece after it
  // come out as the same pixel, with no gap or overlap between their backgrounds.
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

// A run of one line's text from position `from` (`count` characters): each piece between tabs
// at the control's place of its first character; a tab is not drawn, but a selected one is
// highlighted up to the next character's place.
void EditorTextRunDraw(QPainter& p, const QTextEdit& edit, const QTextBlock& block, const QTextLine& line, int from,
                       int count, const QColor& text, const QColor& back, int height, int sel_from, int sel_to,
                       const QColor& highlight) {
  // from, sel_from and sel_to are document positions, and sel_to is exclusive. The caller must
  // keep the run inside the block's text, without the paragraph end, as whole.at() is not checked
  // here.
  const QString whole = block.text();
  const QFontMetrics metrics(p.font());
  int at = from;
  const int end = from + count;
  while (at < end) {
    const int offset = at - block.position();
    if (whole.at(offset) == QChar(u'\t')) {
      if (at >= sel_from && at < sel_to) {
        const QPoint here = EditorCharPosition(edit, block, line, at);
        const QPoint next = EditorCharPosition(edit, block, line, at + 1);
        // At least one pixel wide, so a selected tab shows even when the next character's place is
        // not to the right of it. A tab that is not selected keeps the window colour already
        // filled in.
        p.fillRect(QRect(here.x(), here.y(), std::max(1, next.x() - here.x()), height), highlight);
      }
      ++at;
      continue;
    }
    // The character at `at` is known not to be a tab, so stop moves on by at least one and the
    // outer loop must come to its end.
    int stop = at;
    while (stop < end && whole.at(stop - block.position()) != QChar(u'\t')) ++stop;
    const QPoint here = EditorCharPosition(edit, block, line, at);
    const QPoint after = EditorCharPosition(edit, block, line, stop);
    // The width is held at 0 or more because the place after the piece can lie to the left of its
    // start, as in right-to-left text.
    p.fillRect(QRect(here.x(), here.y(), std::max(0, after.x() - here.x()), height), back);
    p.setPen(text);
    // drawText wants the baseline, while the places are line tops, so the ascent is added.
    p.drawText(QPoint(here.x(), here.y() + metrics.ascent()), whole.mid(offset, stop - at));
    at = stop;
  }
}

// A line is read into a buffer of this many characters, its line end included: a longer line
// is painted only as far as the buffer holds it.
constexpr int kLineBuffer = 32768;

// everything: the whole text is selected, and every line is drawn in the selection colours.
void paint_line(QPainter& p, const QTextEdit& edit, const QTextBlock& block, const QTextLine& line,
                const PaintColours& colours, int height, int cp_min, int cp_max, bool everything, Handle control) {
  // Document position of the line's first character; offsets within the line are added to it
  // below.
  const int c = block.position() + line.textStart();
  // One place of the buffer goes to the line end: a line of 40 characters gives min(41, 32768) - 1
  // = 40, one of 40000 is cut to 32767.
  const int length = std::min(line.textLength() + 1, kLineBuffer) - 1;
  // With the whole text selected the colour callback is not asked at all, and the line returns
  // before the paragraph end is looked at.
  if (everything) {
    if (length > 0) {
      EditorTextRunDraw(p, edit, block, line, c, length, colours.highlighted_text, colours.highlight, height, cp_min,
                        cp_max, colours.highlight);
    } else {
      // An empty line has no characters to highlight, so a block one space wide shows that it is
      // selected.
      const QPoint at = EditorCharPosition(edit, block, line, c);
      p.fillRect(QRect(at.x(), at.y(), QFontMetrics(p.font()).horizontalAdvance(QChar(u' ')), height),
                 colours.highlight);
    }
    return;
  }
  // The selection as the callback gets it: 1-based within the line, both ends included, or -1 and
  // -1 when it does not touch the line. With c = 100, length = 20 and a selection from 105 to 110
  // this gives 6 and 10; a selection begun on an earlier line starts at 1.
  int sel_from = -1, sel_to = -1;
  if (cp_max > cp_min && cp_max > c && cp_min < c + length) {
    sel_from = std::max(cp_min - c + 1, 1);
    sel_to = std::min(cp_max - c, length);
  }
  std::vector<RichTextColourRange> ranges;
  if (g_colour_ranges != nullptr) {
    // The view handed over points into this local string, so the callback may use it only during
    // the call and must not keep it.
    const QString text = block.text().mid(line.textStart(), length);
    g_colour_ranges(control, sel_from, sel_to, 200,
                    std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                                        static_cast<std::size_t>(text.size())),
                    ranges);
  }
  // The callback is told the limit of 200, but what it returns is cut to that here as well.
  if (ranges.size() > 200) ranges.resize(200);
  int next = 1;  // 1-based: the first character not drawn yet
  // Turns a 1-based inclusive stretch into a document position and a count. An empty stretch (to
  // before from) draws nothing, which lets the loop below ask for gaps that may not exist.
  const auto draw = [&](int from, int to, const QColor& text, const QColor& back) {
    if (to < from) return;
    EditorTextRunDraw(p, edit, block, line, c + from - 1, to - from + 1, text, back, height, cp_min, cp_max,
                      colours.highlight);
  };
  for (const RichTextColourRange& r : ranges) {
    // Clamping to `next` keeps the drawing strictly left to right: with length 20 and ranges 3 to
    // 6 and 5 to 10, the second is drawn as 7 to 10. A range lying wholly before `next` ends up
    // empty and is skipped, so the ranges should come in rising order.
    const int start = std::clamp(r.start, next, length + 1);
    const int end = std::clamp(r.end, start - 1, length);
    // A range starting below 1 is dropped whole, not trimmed to the line.
    if (r.start < 1 || end < start) continue;
    draw(next, start - 1, colours.text, colours.window);
    // A negative colour stands for the selection colours. Apart from tabs and the paragraph end,
    // which go by the document positions, a partial selection shows only where the callback
    // returns such a range.
    if (r.colour < 0) draw(start, end, colours.highlighted_text, colours.highlight);
    else draw(start, end, to_qcolor(r.colour), colours.window);
    next = end + 1;
  }
  // What follows the last range, or the whole line when there were none, in the plain colours.
  draw(next, length, colours.text, colours.window);
  // The line end of a paragraph's last line, when selected.
  const bool paragraph_end = length == line.textLength() && line.lineNumber() == block.layout()->lineCount() - 1 &&
                             block.next().isValid();
  // c + length is the position of the paragraph separator itself. For c = 100 and length = 20 that
  // is 120, so the selection must reach to at least 121 to include it.
  if (paragraph_end && c + length >= cp_min && c + length < cp_max) {
    const QPoint end = EditorCharPosition(edit, block, line, c + length);
    p.fillRect(QRect(end.x(), end.y(), QFontMetrics(p.font()).horizontalAdvance(QChar(u' ')), height),
               colours.highlight);
  }
}

}  // namespace

// True means the filter took the key and the control must not handle it. The answer stays false
// unless the filter itself returns true, and a key that translates to no virtual key is not
// offered to it.
bool rich_text_key_filtered(Handle control, const QKeyEvent& e) {
  if (g_key_filter == nullptr || control == Handle::none) return false;
  const KeyTranslation key = translate_key(e.key(), e.modifiers(), e.text());
  if (key.vk == 0) return false;
  bool swallowed = false;
  guarded([&] { swallowed = g_key_filter(control, key.vk, modifiers_of(e.modifiers())); });
  return swallowed;
}

// Reports releases of Caps Lock and Num Lock, as 20 and 144, and ignores other keys. Releases made
// by auto-repeat are left out, since the key is still held down then.
void lock_key_up(Handle control, const QKeyEvent& e) {
  if (g_lock_key_up == nullptr || control == Handle::none || e.isAutoRepeat()) return;
  const int vk = e.key() == Qt::Key_CapsLock ? 20 : e.key() == Qt::Key_NumLock ? 144 : 0;
  if (vk != 0) guarded([&] { g_lock_key_up(control, vk); });
}

// Returns false without drawing when custom painting is off, so the caller knows the control must
// paint itself. Qt allows a painter on a widget only during that widget's paint event, so this has
// to be called from the viewport's.
bool rich_text_custom_painted(QTextEdit& edit, Handle control) {
  if (!edit.property(kCustomPaint).toBool()) return false;
  QWidget* view = edit.viewport();
  QPainter p(view);
  const QRect client = view->rect();
  const QPalette palette = edit.palette();
  const PaintColours colours{palette.color(QPalette::Base), palette.color(QPalette::Text),
                             palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText)};
  // The outermost pixel column on each side is cleared here and then shut out by the clip below,
  // so no text or highlight can reach it. Done after the clip, these two fills would have no
  // effect.
  p.fillRect(QRect(client.left(), client.top(), 1, client.height()), colours.window);
  p.fillRect(QRect(client.right(), client.top(), 1, client.height()), colours.window);
  p.setClipRect(client.adjusted(1, 0, -1, 0));
  // Asking the layout for its size makes it finish any work still pending, so the line places read
  // below are final.
  QTextDocument* d = edit.document();
  (void)d->documentLayout()->documentSize();
  // The document's default font serves for all the text, and its height for each line, whatever
  // formats the text carries.
  p.setFont(d->defaultFont());
  const int height = QFontMetrics(d->defaultFont()).height();
  const QTextCursor selection = edit.textCursor();
  const int cp_min = selection.selectionStart();
  const int cp_max = selection.selectionEnd();
  // characterCount includes the final paragraph separator: "abc" counts 4, so a selection from 0
  // to 3 is everything. An empty text never qualifies, as cp_max must be above 0.
  const bool everything = cp_min == 0 && cp_max > 0 && cp_max >= std::max(0, d->characterCount() - 1);
  const int first = edit.cursorForPosition(QPoint(0, 0)).position();
  bool top_line = true;
  int bottom = client.top();
  bool ended_early = false;
  for (QTextBlock b = d->findBlock(first); b.isValid() && !ended_early; b = b.next()) {
    const QTextLayout* layout = b.layout();
    if (layout == nullptr) continue;
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const int c = b.position() + line.textStart();
      // Passes over wrapped lines that end before the first visible position. With lines of 50
      // characters and first at 75, the line at 0 is skipped (50 < 75) and the one at 50 is drawn.
      // A block's last line is not skipped, so there is always a line to start from.
      if (top_line && c + line.textLength() < first && i + 1 < layout->lineCount()) continue;
      const QPoint at = EditorCharPosition(edit, b, line, c);
      // The first line starting at or below the view's last pixel row ends both loops, and
      // ended_early also tells the code below that nothing is left to clear.
      if (at.y() >= client.bottom()) {
        ended_early = true;
        break;
      }
      // Clears the line's full width before its text is drawn. The first line is cleared from the
      // view's top, whatever its own top: at y = 3 and height 16 it fills 20 rows from 0, while a
      // later line fills 17 from its own top.
      p.fillRect(QRect(client.left(), top_line ? client.top() : at.y(), client.width(),
                       at.y() + height + 1 - (top_line ? client.top() : at.y())),
                 colours.window);
      top_line = false;
      paint_line(p, edit, b, line, colours, height, cp_min, cp_max, everything, control);
      bottom = at.y() + height;
    }
  }
  // When the text ends above the view's bottom, the rest is cleared. QRect's bottom() is the last
  // row inside, hence the + 1 in the height.
  if (!ended_early && bottom < client.bottom()) {
    p.fillRect(QRect(client.left(), bottom, client.width(), client.bottom() - bottom + 1), colours.window);
  }
  // The caret, which the control's own painting would have drawn.
  if (edit.hasFocus() && !selection.hasSelection()) p.fillRect(edit.cursorRect(), colours.text);
  // Tells the caller that the view is fully drawn and the control's own painting must not follow.
  return true;
}

// The part of the client left to the text: with a client 400 high and a bottom row of 24, the text
// gets the upper 376.
QRect rich_text_area(const QWidget& client, const QTextEdit& edit) {
  return client.rect().adjusted(0, edit.property(kRowTop).toInt(), 0, -edit.property(kRowBottom).toInt());
}

namespace {

// ---- the command line -------------------------------------------------------------------------

class CommandLineRowWidget final : public QWidget {
 public:
  // With history the field is the line edit inside an editable combo box and there is a Go button;
  // without it, a bare line edit. edit_ is set in both cases, while combo_ and go_ stay null
  // without history and are tested before use.
  CommandLineRowWidget(QWidget* client, QTextEdit* text, bool history, bool top)
      : QWidget(client), client_(client), text_(text) {
    top_ = top;
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    if (history) {
      combo_ = new QComboBox(this);
      combo_->setEditable(true);
      // Entering a text does not add it to the list; entries come through command_history_insert
      // alone.
      combo_->setInsertPolicy(QComboBox::NoInsert);
      combo_->setMaxVisibleItems(10);
      combo_->setObjectName(QStringLiteral("1004"));
      edit_ = combo_->lineEdit();
      go_ = new QPushButton(QStringLiteral("Go"), this);
      go_->setObjectName(QStringLiteral("32137"));
      // Clicking Go must not take the focus away from where it is.
      go_->setFocusPolicy(Qt::NoFocus);
      // Go is reported as key 13 with character 13 (carriage return) and no modifiers, on the same
      // path as a typed key.
      QObject::connect(go_, &QPushButton::clicked, this, [this] { report_key(13, 13, {}); });
      // activated comes only when the user picks an entry, so changes made by the program do not
      // disturb current_.
      QObject::connect(combo_, &QComboBox::activated, this, [this](int index) { current_ = index; });
    } else {
      edit_ = new QLineEdit(this);
      edit_->setObjectName(QStringLiteral("1004"));
    }
    // Lifts the line edit's default length limit, which would cut long commands.
    edit_->setMaxLength(INT_MAX);
    // textEdited is sent for the user's typing but not for setText, so functions that set the text
    // must look after current_ themselves.
    QObject::connect(edit_, &QLineEdit::textEdited, this, [this] { current_ = -1; });
    edit_->installEventFilter(this);
    if (combo_ != nullptr) combo_->installEventFilter(this);
    // The handle names the field, not this row; row_of finds the row again by climbing the
    // parents.
    handle = register_handle(edit_, HandleKind::control);
    row_height_ = (combo_ != nullptr ? combo_->sizeHint().height() : edit_->sizeHint().height());
    // The height has to be stored on the text before place() runs, because rich_text_area reads it
    // from there.
    text_->setProperty(top_ ? kRowTop : kRowBottom, row_height_);
    client_->installEventFilter(this);
    // The window's focus comes to the command line first.
    client_->setFocusProxy(edit_);
    place();
    show();
  }
  ~CommandLineRowWidget() override { release(); }
  // Gives back what the row took: the handle, the client's filter and focus, and the text's space.
  // The handle is set to none first, so a second call, such as the destructor's after
  // destroy_command_line, does nothing.
  void release() {
    if (handle == Handle::none) return;
    unregister_handle(handle);
    handle = Handle::none;
    if (client_ != nullptr) {
      client_->removeEventFilter(this);
      // The focus goes back to the text only if it still points at this field; a proxy set since
      // by others is left alone.
      if (client_->focusProxy() == edit_) client_->setFocusProxy(text_);
    }
    if (text_ != nullptr) {
      // Both heights must be zero before the area is worked out again, or the text would not get
      // the row's space back.
      text_->setProperty(kRowTop, 0);
      text_->setProperty(kRowBottom, 0);
      if (client_ != nullptr) text_->setGeometry(rich_text_area(*client_, *text_));
    }
  }

  // The field takes the text's font; the row is measured again for it.
  void take_text_font() {
    if (text_ == nullptr) return;
    // With history the combo box is the one measured, since its frame makes it the widget that
    // decides the row's height.
    QWidget* field = combo_ != nullptr ? static_cast<QWidget*>(combo_) : edit_;
    field->setFont(text_->document()->defaultFont());
    row_height_ = field->sizeHint().height();
    text_->setProperty(top_ ? kRowTop : kRowBottom, row_height_);
    place();
  }

  // Lays out the row, its parts and the text beside it. Call it after a change to the client's
  // size, the row height, the label or the Go picture, as all of them shift the others.
  void place() {
    if (client_ == nullptr) return;
    const QRect area = client_->rect();
    // bottom() is the last row inside the client: for a height of 300 and a row of 24 it is 299,
    // giving y = 276.
    const int y = top_ ? area.top() : area.bottom() + 1 - row_height_;
    setGeometry(area.left(), y, area.width(), row_height_);
    // The button is at least as wide as the row is high: with a picture and a row of 26 it is 26
    // wide, not 24.
    const int go_width = go_ != nullptr ? std::max(go_->icon().isNull() ? 30 : 24, row_height_) : 0;
    const int label_width = label_->text().isEmpty() ? 0 : label_->sizeHint().width();
    label_->setGeometry(0, 0, label_width, row_height_);
    QWidget* field = combo_ != nullptr ? static_cast<QWidget*>(combo_) : edit_;
    field->setGeometry(label_width, 0, std::max(0, area.width() - label_width - go_width), row_height_);
    if (go_ != nullptr) go_->setGeometry(area.width() - go_width, 0, go_width, row_height_);
    if (text_ != nullptr) text_->setGeometry(rich_text_area(*client_, *text_));
  }

  // Hands a key to the sink and returns whether the sink took it. After release() the handle is
  // none and nothing more is reported.
  bool report_key(int vk, int character, Modifiers modifiers) {
    if (g_command_line_sink == nullptr || handle == Handle::none) return false;
    CommandLineEvent e;
    e.edit = handle;
    e.vk = vk;
    e.character = character;
    e.modifiers = modifiers;
    bool swallowed = false;
    guarded([&] {
      testing_state().note_message();
      swallowed = g_command_line_sink(e);
    });
    return swallowed;
  }

  Handle handle = Handle::none;
  QLabel* label_ = nullptr;
  QComboBox* combo_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QPushButton* go_ = nullptr;
  // Index of the history entry the field stands for, or -1 once the text was typed or set
  // directly. It is kept apart from the combo box's own current index.
  int current_ = -1;
  int row_height_ = 0;
  bool top_ = false;

 protected:
  // Returns true, which stops the event, only for a key press the sink swallowed; resizes, focus
  // changes and key releases are watched and passed on.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == client_ && e->type() == QEvent::Resize) {
      place();
      return false;
    }
    // The drop-down box is its field's focus proxy: under a window system the keys and the
    // focus come to the box, which hands them to the field without its filters.
    const bool field = watched == edit_ || (combo_ != nullptr && watched == combo_);
    if (field && e->type() == QEvent::FocusIn && g_command_line_sink != nullptr && handle != Handle::none) {
      // The client hands the focus it is given to the control that had it last: this field
      // from now on, until the text has it again.
      if (client_ != nullptr) client_->setFocusProxy(edit_);
      CommandLineEvent f;
      f.edit = handle;
      f.focus = true;
      guarded([&] { (void)g_command_line_sink(f); });
      return false;
    }
    if (field && e->type() == QEvent::KeyRelease) {
      lock_key_up(handle, *static_cast<QKeyEvent*>(e));
      return false;
    }
    // Tab stays with the field (the editor decides where the focus goes).
    if (field && e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      const KeyTranslation key = translate_key(k->key(), k->modifiers(), k->text());
      // A press with neither a virtual key nor a character is left to the field without asking the
      // sink.
      if (key.vk == 0 && key.character == 0) return false;
      return report_key(key.vk, key.character, modifiers_of(k->modifiers()));
    }
    return false;
  }

 private:
  // Guarded pointers: they turn null when the widget is destroyed, so release() can run while the
  // window is being torn down. The client is the row's parent and owns it; the text is not owned.
  QPointer<QWidget> client_;
  QPointer<QTextEdit> text_;
};

// Climbs from the field to the row around it, passing the combo box when there is one. Null for a
// stale handle, for a control outside any row, and for one inside a row that is not its registered
// field.
CommandLineRowWidget* row_of(Handle edit) {
  QWidget* w = resolve(edit, HandleKind::control);
  for (QWidget* p = w; p != nullptr; p = p->parentWidget()) {
    if (auto* row = dynamic_cast<CommandLineRowWidget*>(p)) return row->handle == edit ? row : nullptr;
  }
  return nullptr;
}

}  // namespace
}  // namespace detail

using detail::row_of;

void set_rich_text_key_filter(RichTextKeyFilter filter) { detail::g_key_filter = filter; }
void set_lock_key_up_sink(LockKeyUpSink sink) { detail::g_lock_key_up = sink; }
// Does not repaint by itself; rich_text_repaint brings new colours into view.
void set_rich_text_colour_ranges(RichTextColourRanges ranges) { detail::g_colour_ranges = ranges; }

void rich_text_custom_paint_on(Handle control) {
  QTextEdit* edit = detail::text_edit(control);
  if (edit == nullptr) return;
  edit->setProperty(detail::kCustomPaint, true);
  // The text is drawn on the viewport, so that is the widget to update, not the edit itself.
  edit->viewport()->update();
}

bool rich_text_custom_paint(Handle control) {
  const QTextEdit* edit = detail::text_edit(control);
  return edit != nullptr && edit->property(detail::kCustomPaint).toBool();
}

void rich_text_repaint(Handle control) {
  if (QTextEdit* edit = detail::text_edit(control)) edit->viewport()->update();
}

void command_line_use_text_font(Handle edit) {
  if (detail::CommandLineRowWidget* row = row_of(edit)) detail::guarded([&] { row->take_text_font(); });
}

void rich_text_scroll(Handle control, int lines, int pages) {
  QTextEdit* edit = detail::text_edit(control);
  if (edit == nullptr) return;
  QScrollBar* bar = edit->verticalScrollBar();
  const int line = QFontMetrics(edit->document()->defaultFont()).lineSpacing();
  // Negative counts scroll up, and the bar keeps the value in its range. With a line spacing of 16
  // and a page of 300, lines = -2 and pages = 1 move by 268 pixels.
  bar->setValue(bar->value() + lines * line + pages * bar->pageStep());
}

int rich_text_first_visible_line(Handle control) {
  QTextEdit* edit = detail::text_edit(control);
  if (edit == nullptr) return 0;
  (void)edit->document()->documentLayout()->documentSize();
  // The second pixel row: a line whose top is the view's top shares its first row with the
  // line above.
  return rich_text_display_line_of(control, edit->cursorForPosition(QPoint(0, 1)).position());
}

// The row becomes a child of the text's parent, which then owns it, and it is placed and shown at
// once. Handle::none comes back when the text has no parent to put it in.
Handle create_command_line(Handle rich_text, bool history, bool top) {
  QTextEdit* text = detail::text_edit(rich_text);
  if (text == nullptr || text->parentWidget() == nullptr) return Handle::none;
  auto* row = new detail::CommandLineRowWidget(text->parentWidget(), text, history, top);
  return row->handle;
}

void destroy_command_line(Handle edit) {
  detail::CommandLineRowWidget* row = row_of(edit);
  if (row == nullptr) return;
  // Handle and space are given back at once, but the widget is deleted later: this may be called
  // from the sink, while one of the row's own events is still being handled.
  row->release();
  row->hide();
  row->deleteLater();
}

// argb holds the pixels row by row from the top, at least width * height of them; a shorter vector
// or an empty size changes nothing. The pixels are copied, so the vector need not outlive the
// call.
void command_line_set_go_picture(Handle edit, int width, int height, const std::vector<std::uint32_t>& argb) {
  detail::CommandLineRowWidget* row = row_of(edit);
  if (row == nullptr || row->go_ == nullptr || width <= 0 || height <= 0 ||
      argb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    std::memcpy(image.scanLine(y), argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                static_cast<std::size_t>(width) * sizeof(std::uint32_t));
  row->go_->setText(QString());
  row->go_->setIcon(QIcon(QPixmap::fromImage(image)));
  // Shown at 16 by 16 at most: a 32 by 32 picture is scaled down, a 12 by 12 one keeps its size.
  row->go_->setIconSize(QSize(std::min(width, 16), std::min(height, 16)));
  // Having a picture changes the button's least width from 30 to 24, so the row is laid out again.
  row->place();
}

std::string command_line_text(Handle edit) {
  const detail::CommandLineRowWidget* row = row_of(edit);
  return row != nullptr ? detail::to_latin1(row->edit_->text()) : std::string();
}

void command_line_set_text(Handle edit, std::string_view text) {
  detail::CommandLineRowWidget* row = row_of(edit);
  if (row == nullptr) return;
  // setText does not send textEdited, so the link to a history entry is cut here by hand.
  row->current_ = -1;
  row->edit_->setText(detail::from_latin1(text));
  row->edit_->end(false);
}

void command_line_select_all(Handle edit) {
  if (detail::CommandLineRowWidget* row = row_of(edit)) {
    row->edit_->end(false);
    row->edit_->selectAll();
  }
}

void command_line_focus(Handle edit) {
  if (detail::CommandLineRowWidget* row = row_of(edit)) row->edit_->setFocus(Qt::OtherFocusReason);
}

bool command_line_has_focus(Handle edit) {
  const detail::CommandLineRowWidget* row = row_of(edit);
  return row != nullptr && row->edit_->hasFocus();
}

void command_line_set_label(Handle edit, std::string_view text) {
  detail::CommandLineRowWidget* row = row_of(edit);
  if (row == nullptr) return;
  row->label_->setText(detail::from_latin1(text));
  // The label's width follows its text and the field starts where the label ends, so both must be
  // placed anew.
  row->place();
}

// top is measured in the client, but the label and edit values are measured within the row.
// Without a row the default values are returned.
CommandLineRow command_line_row(Handle edit) {
  CommandLineRow out;
  const detail::CommandLineRowWidget* row = row_of(edit);
  if (row == nullptr) return out;
  out.top = row->y();
  out.height = row->height();
  out.label_width = row->label_->width();
  const QWidget* field = row->combo_ != nullptr ? static_cast<QWidget*>(row->combo_) : row->edit_;
  out.edit_left = field->x();
  out.edit_right = field->x() + field->width();
  out.go_button = row->go_ != nullptr;
  out.go_picture = row->go_ != nullptr && !row->go_->icon().isNull();
  out.face = row->edit_->font().family().toStdString();
  out.points = row->edit_->font().pointSize();
  return out;
}

int command_history_count(Handle edit) {
  const detail::CommandLineRowWidget* row = row_of(edit);
  return row != nullptr && row->combo_ != nullptr ? row->combo_->count() : 0;
}

std::string command_history_item(Handle edit, int index) {
  const detail::CommandLineRowWidget* row = row_of(edit);
  if (row == nullptr || row->combo_ == nullptr || index < 0 || index >= row->combo_->count()) return {};
  return detail::to_latin1(row->combo_->itemText(index));
}

void command_history_insert(Handle edit, int index, std::string_view text) {
  detail::CommandLineRowWidget* row = row_of(edit);
  if (row == nullptr || row->combo_ == nullptr) return;
  // The box would put the inserted entry's text into the field when it was empty.
  const QString shown = row->edit_->text();
  // setText moves the cursor to the end, so its place is kept and put back after the insertion.
  const int cursor = row->edit_->cursorPosition();
  row->combo_->insertItem(std::clamp(index, 0, row->combo_->count()), detail::from_latin1(text));
  // Keeps current_ on the same entry: with current_ at 2, inserting at 0 makes it 3, while
  // inserting at 3 leaves it.
  if (row->current_ >= index && row->current_ >= 0) ++row->current_;
  row->edit_->setText(shown);
  row->edit_->setCursorPosition(cursor);
}

void command_history_remove(Handle edit, int index) {
  detail::CommandLineRowWidget* row = row_of(edit);
  if (row == nullptr || row->combo_ == nullptr || index < 0 || index >= row->combo_->count()) return;
  const QString shown = row->edit_->text();
  row->combo_->removeItem(index);
  // Removing the current entry leaves its text in the field but no entry current. A later one
  // moves down: with current_ at 3, removing 1 makes it 2.
  if (row->current_ == index) row->current_ = -1;
  else if (row->current_ > index) --row->current_;
  row->edit_->setText(shown);
}

int command_history_current(Handle edit) {
  const detail::CommandLineRowWidget* row = row_of(edit);
  return row != nullptr ? row->current_ : -1;
}

void command_history_set_current(Handle edit, int index) {
  detail::CommandLineRowWidget* row = row_of(edit);
  if (row == nullptr || row->combo_ == nullptr) return;
  // An index outside the list only forgets the current entry; the field keeps its text.
  if (index < 0 || index >= row->combo_->count()) {
    row->current_ = -1;
    return;
  }
  row->current_ = index;
  row->edit_->setText(row->combo_->itemText(index));
  row->edit_->selectAll();
}

bool command_history_dropped(Handle edit) {
  const detail::CommandLineRowWidget* row = row_of(edit);
  return row != nullptr && row->combo_ != nullptr && row->combo_->view()->isVisible();
}

void set_command_line_sink(CommandLineSink sink) { detail::g_command_line_sink = sink; }

}  // namespace platform

namespace platform::testing {

void command_line_go(Handle edit) {
  // The click runs later from the queue, so the row is looked up then and not now; it may have
  // been destroyed in between.
  detail::queue_injection([edit] {
    detail::CommandLineRowWidget* row = row_of(edit);
    if (row != nullptr && row->go_ != nullptr) row->go_->click();
  });
}

std::vector<int> rich_text_view_pixels(Handle control, int& width, int& height) {
  std::vector<int> out;
  width = height = 0;
  QTextEdit* edit = detail::text_edit(control);
  if (edit == nullptr) return out;
  // grab() makes the viewport paint itself into the picture, so custom painting is included. The
  // pixel at x, y ends up at index y * width + x of the result.
  const QImage image = edit->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  width = image.width();
  height = image.height();
  out.reserve(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.push_back(detail::from_qcolor(QColor(image.pixel(x, y))));
  return out;
}

Rect rich_text_caret_rect(Handle control, int position) {
  QTextEdit* edit = detail::text_edit(control);
  if (edit == nullptr) return {};
  QTextCursor c(edit->document());
  // setPosition refuses a position beyond the end, so it is clamped first: for "abc" the
  // characterCount is 4 and the allowed range 0 to 3.
  c.setPosition(std::clamp(position, 0, std::max(0, edit->document()->characterCount() - 1)));
  const QRect r = edit->cursorRect(c);
  return Rect{r.x(), r.y(), r.width(), r.height()};
}

int rich_text_highlight_colour(Handle control) {
  const QTextEdit* edit = detail::text_edit(control);
  return edit != nullptr ? detail::from_qcolor(edit->palette().color(QPalette::Highlight)) : 0;
}

}  // namespace platform::testing
