// The editor's rich-text control: a text edit over a frame's client area.

#include "platform/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QAbstractUndoItem>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "internal.h"
#include "platform/canvas.h"
#include "rich_text_internal.h"
#include "testing_state.h"

namespace platform {
namespace detail {
namespace {

RichTextSink g_rich_text_sink = nullptr;

std::map<std::uint64_t, std::unique_ptr<QTextDocument>>& kept_documents() {
  static std::map<std::uint64_t, std::unique_ptr<QTextDocument>> documents;
  return documents;
}
std::uint64_t g_next_document = 1;

QString to_qt(std::u16string_view text) {
  QString out(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
  out.replace(QChar(u'\n'), QChar::ParagraphSeparator);
  return out;
}

// Without wrapping only a line break ends a shown line, so a block not laid out yet is counted
// from its text: one line unless it holds a character that might break it.
bool may_break(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    return (c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator || c.unicode() == 0x85;
  });
}

// The layout of a text of one format that does not wrap: every line is the font's height, so a
// block's place follows from the count of lines before it, which the document keeps block by
// block (found in logarithmic time). Only the blocks drawn, hit or asked for are laid out: a
// large text shows any part of it, its end too, without laying out what comes before.
class PlainLayout final : public QAbstractTextDocumentLayout {
 public:
  explicit PlainLayout(QTextDocument* d) : QAbstractTextDocumentLayout(d) {}

  // The lines a view shows: those after a hit are laid out with it, for painting that reads
  // the lines of the blocks it shows.
  int view_lines = 60;

  void draw(QPainter* p, const PaintContext& context) override {
    const QTextDocument* d = document();
    const double h = line_height();
    const double margin = d->documentMargin();
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize());
    const int first = std::max(0, static_cast<int>((clip.top() - margin) / h));
    const int last = static_cast<int>((clip.bottom() - margin) / h);
    const int width = property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1;
    for (QTextBlock b = d->findBlockByLineNumber(first); b.isValid() && b.firstLineNumber() <= last; b = b.next()) {
      QTextLayout* l = lay_out(b);
      QList<QTextLayout::FormatRange> selections;
      for (const Selection& s : context.selections) {
        const int start = s.cursor.selectionStart() - b.position();
        const int end = s.cursor.selectionEnd() - b.position();
        if (start >= b.length() || end <= 0 || start == end) continue;
        QTextLayout::FormatRange range;
        range.start = std::max(0, start);
        range.length = std::min(end, b.length()) - range.start;
        range.format = s.format;
        selections.append(range);
      }
      p->setPen(context.palette.color(QPalette::Text));
      l->draw(p, QPointF(0, 0), selections, clip);
      const int caret = context.cursorPosition - b.position();
      if (caret >= 0 && caret < b.length()) l->drawCursor(p, QPointF(0, 0), caret, width);
    }
  }

  int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override {
    const QTextDocument* d = document();
    const double h = line_height();
    const double y = point.y() - d->documentMargin();
    const int lines = line_total();
    if (accuracy == Qt::ExactHit && (y < 0 || y >= lines * h)) return -1;
    const int line = std::clamp(static_cast<int>(y / h), 0, lines - 1);
    const QTextBlock b = d->findBlockByLineNumber(line);
    if (!b.isValid()) return -1;
    QTextLayout* l = lay_out(b);
    int ahead = view_lines;
    for (QTextBlock next = b.next(); next.isValid() && ahead > 0; next = next.next(), --ahead) (void)lay_out(next);
    if (l->lineCount() == 0) return b.position();
    const QTextLine tl = l->lineAt(std::clamp(line - b.firstLineNumber(), 0, l->lineCount() - 1));
    const double x = point.x() - l->position().x();
    if (accuracy == Qt::ExactHit && (x < 0 || x > tl.naturalTextWidth())) return -1;
    return b.position() + tl.xToCursor(x, QTextLine::CursorBetweenCharacters);
  }

  int pageCount() const override { return 1; }

  QSizeF documentSize() const override {
    const double margin = document()->documentMargin();
    return {widest_ + 2 * margin, line_total() * line_height() + 2 * margin};
  }

  QRectF frameBoundingRect(QTextFrame*) const override { return {QPointF(0, 0), documentSize()}; }

  QRectF blockBoundingRect(const QTextBlock& block) const override {
    if (!block.isValid()) return {};
    const QTextLayout* l = lay_out(block);
    return {l->position(), QSizeF(std::max(widest_, l->maximumWidth()), block.lineCount() * line_height())};
  }

 protected:
  void documentChanged(int from, int removed, int added) override {
    (void)removed;
    QTextDocument* d = document();
    if (d->defaultFont() != font_) {
      font_ = d->defaultFont();
      height_ = -1;
    }
    const bool whole = from == 0 && added >= d->characterCount() - 1;
    if (whole) widest_ = 0;
    QTextBlock b = d->findBlock(from);
    QTextBlock end = d->findBlock(std::max(0, from + added - 1));
    if (end.isValid()) end = end.next();
    // A new font or page size asks for the layout again but leaves the text and so the line
    // counts: only an edit (a new revision) has them read again.
    const bool edited = d->revision() != revision_;
    revision_ = d->revision();
    for (; b.isValid() && b != end; b = b.next()) {
      b.clearLayout();
      if (!edited) continue;
      if (b.lineCount() != 1) b.setLineCount(1);
      if (may_break(b.text())) (void)lay_out(b);
    }
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0., -d->documentMargin(), 1000000000., 1000000000.));
  }

 private:
  double line_height() const {
    if (height_ < 0) {
      // The step from one line to the next that the document's own layout takes.
      QTextDocument sample;
      sample.setDefaultFont(document()->defaultFont());
      sample.setDocumentMargin(0);
      sample.setPlainText(QStringLiteral("x\nx"));
      const QAbstractTextDocumentLayout* l = sample.documentLayout();
      height_ = std::max(1.0, l->blockBoundingRect(sample.lastBlock()).top() - l->blockBoundingRect(sample.firstBlock()).top());
    }
    return height_;
  }
  int line_total() const {
    const QTextBlock last = document()->lastBlock();
    return std::max(1, last.firstLineNumber() + last.lineCount());
  }
  // The block laid out (once) and placed after the lines before it.
  QTextLayout* lay_out(QTextBlock b) const {
    QTextLayout* l = b.layout();
    const double h = line_height();
    if (l->lineCount() == 0) {
      QTextOption option = document()->defaultTextOption();
      option.setWrapMode(QTextOption::NoWrap);
      option.setTextDirection(b.textDirection());
      l->setTextOption(option);
      l->beginLayout();
      int lines = 0;
      for (QTextLine line = l->createLine(); line.isValid(); line = l->createLine()) {
        line.setPosition(QPointF(0, lines * h));
        ++lines;
      }
      l->endLayout();
      if (std::max(1, lines) != b.lineCount()) {
        b.setLineCount(std::max(1, lines));
        size_pending_ = true;
      }
      if (l->maximumWidth() > widest_) {
        widest_ = l->maximumWidth();
        size_pending_ = true;
      }
    }
    const double margin = document()->documentMargin();
    l->setPosition(QPointF(margin, margin + b.firstLineNumber() * h));
    if (size_pending_) {
      size_pending_ = false;
      emit const_cast<PlainLayout*>(this)->documentSizeChanged(documentSize());
    }
    return l;
  }

  QFont font_;
  int revision_ = -1;
  mutable double height_ = -1;
  mutable double widest_ = 0;
  mutable bool size_pending_ = false;
};

class RichTextWidget final : public QTextEdit {
 public:
  RichTextWidget(ClientWidget* client, bool read_only, bool wrap) : QTextEdit(client), client_(client) {
    handle = register_handle(this, HandleKind::control);
    setObjectName(QStringLiteral("1002"));
    setAcceptRichText(false);
    setReadOnly(read_only);
    setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    setUndoRedoEnabled(true);
    font_ = document()->defaultFont();
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { deliver(RichTextMessage::Kind::selection); });
    watch_document();
    client->installEventFilter(this);
    client->setFocusProxy(this);
    setGeometry(rich_text_area(*client, *this));
    show();
  }
  ~RichTextWidget() override { release(); }

  void release() {
    if (handle == Handle::none) return;
    unregister_handle(handle);
    handle = Handle::none;
    if (client_ != nullptr) {
      client_->removeEventFilter(this);
      if (client_->focusProxy() == this) client_->setFocusProxy(nullptr);
    }
  }

  // Changes made by the routines below are the program's.
  template <class F>
  void as_program(F&& change) {
    const bool outer = !program_;
    program_ = true;
    change();
    if (outer) program_ = false;
  }

  // Every format change lays the document out again from its start to the changed block, so a
  // long run of program changes is made with the layout off (a page of no size): it comes back,
  // laid out once, at the next turn of the event loop or when something needs it.
  void pause_layout() {
    QTextDocument* d = document();
    if (layout_paused_ || plain_layout() != nullptr) return;
    held_page_ = d->pageSize();
    if (held_page_.isNull()) return;
    layout_paused_ = true;
    d->setPageSize(QSizeF(0, 0));
    QTimer::singleShot(0, this, [this] { resume_layout(); });
  }
  void resume_layout() {
    if (!layout_paused_) return;
    layout_paused_ = false;
    // The control may have set a page size of its own meanwhile (a resize).
    if (document()->pageSize().isNull()) document()->setPageSize(held_page_);
    if (caret_pending_) {
      caret_pending_ = false;
      ensureCursorVisible();
    }
  }
  [[nodiscard]] bool layout_paused() const { return layout_paused_; }
  // The caret is scrolled into view once the layout is back.
  void show_caret() {
    if (layout_paused_) {
      caret_pending_ = true;
      return;
    }
    ensureCursorVisible();
  }

  // A text of one format that does not wrap is laid out a line a block, as the view needs it;
  // any other by the document's own layout.
  void set_single_format(bool single) {
    single_format_ = single;
    fit_layout(document());
  }
  void fit_layout(QTextDocument* d) {
    const bool plain = single_format_ && lineWrapMode() == QTextEdit::NoWrap;
    if (plain == (dynamic_cast<PlainLayout*>(d->documentLayout()) != nullptr)) return;
    // The change of layout tells of the whole text as changed, which no edit did.
    relaying_ = true;
    d->setDocumentLayout(plain ? new PlainLayout(d) : nullptr);
    relaying_ = false;
    if (plain) view_resized();
  }
  [[nodiscard]] PlainLayout* plain_layout() const { return dynamic_cast<PlainLayout*>(document()->documentLayout()); }
  void view_resized() {
    if (PlainLayout* l = plain_layout()) {
      const QFontMetrics metrics(document()->defaultFont());
      l->view_lines = viewport()->height() / std::max(1, metrics.height()) + 2;
    }
  }

  void watch_document() {
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
      if ((removed == 0 && added == 0) || relaying_) return;
      deliver(RichTextMessage::Kind::changed);
    });
    connect(document(), &QTextDocument::modificationChanged, this, [this] { deliver(RichTextMessage::Kind::modified); });
  }

  Handle handle = Handle::none;
  int limit = INT_MAX;

  // The control's font, unzoomed (printing takes it), and shown at the zoom.
  void font_set(const QFont& font) {
    font_ = font;
    zoomed_font_apply();
  }
  [[nodiscard]] const QFont& unzoomed_font() const { return font_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == client_ && e->type() == QEvent::Resize) setGeometry(rich_text_area(*client_, *this));
    return false;
  }
  void resizeEvent(QResizeEvent* e) override {
    QTextEdit::resizeEvent(e);
    view_resized();
  }
  // The window's shortcuts come before the control's own Ctrl keys (Ctrl+E would otherwise
  // move to the line's end); a key no shortcut takes still reaches the control.
  bool event(QEvent* e) override {
    if (viewport_wheel(e)) return true;
    if (e->type() == QEvent::KeyPress && rich_text_key_filtered(handle, *static_cast<QKeyEvent*>(e))) {
      e->accept();
      return true;
    }
    if (e->type() == QEvent::KeyRelease) lock_key_up(handle, *static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::ShortcutOverride &&
        (static_cast<QKeyEvent*>(e)->modifiers() & Qt::ControlModifier) != 0) {
      e->ignore();
      return true;
    }
    return QTextEdit::event(e);
  }
  // Insert (without Shift or Ctrl) switches between inserting and overwriting.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Insert && (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0 &&
        !isReadOnly()) {
      setOverwriteMode(!overwriteMode());
      deliver(RichTextMessage::Kind::overwrite, 0, 0, overwriteMode() ? 0 : 1);
      e->accept();
      return;
    }
    QTextEdit::keyPressEvent(e);
  }
  // A read-only text takes no input method's commit; the composition goes on.
  void inputMethodEvent(QInputMethodEvent* e) override {
    if (!isReadOnly() || !changes_text(*e)) {
      QTextEdit::inputMethodEvent(e);
      return;
    }
    QInputMethodEvent held(e->preeditString(), e->attributes());
    QTextEdit::inputMethodEvent(&held);
  }
  void paintEvent(QPaintEvent* e) override {
    if (!rich_text_custom_painted(*this, handle)) QTextEdit::paintEvent(e);
  }
  // Ctrl and the wheel zoom the view, editable or not, a tenth a notch (10 % to 500 %): the
  // text is laid out anew in the scaled font, and the first shown character and the selection
  // stay where they were.
  void wheelEvent(QWheelEvent* e) override {
    if ((e->modifiers() & Qt::ControlModifier) == 0) {
      QTextEdit::wheelEvent(e);
      return;
    }
    e->accept();
    zoom_rest_ += e->angleDelta().y();
    const int notches = zoom_rest_ / 120;
    zoom_rest_ -= notches * 120;
    const int percent = std::clamp(zoom_percent_ + 10 * notches, 10, 500);
    if (percent == zoom_percent_) return;
    QTextDocument* d = document();
    // The character at the second pixel row: the first row may be the line above's last.
    const int first = cursorForPosition(QPoint(0, 1)).position();
    const QTextCursor selection = textCursor();
    zoom_percent_ = percent;
    zoomed_font_apply();
    (void)d->documentLayout()->documentSize();
    setTextCursor(selection);
    // Once more after the control's own deferred work on the new font.
    show_at_top(first);
    QTimer::singleShot(0, this, [this, first] { show_at_top(first); });
  }
  // Scrolls the line of a position to the top of the view.
  void show_at_top(int position) {
    QTextDocument* d = document();
    (void)d->documentLayout()->documentSize();
    const QTextBlock b = d->findBlock(std::clamp(position, 0, std::max(0, d->characterCount() - 1)));
    double top = d->documentLayout()->blockBoundingRect(b).top();
    if (const QTextLayout* layout = b.layout(); layout != nullptr && layout->lineCount() > 0)
      top += layout->lineForTextPosition(position - b.position()).y();
    verticalScrollBar()->setValue(static_cast<int>(std::lround(top)));
  }
  // A wheel sent to the control itself, not to its view, is the view's.
  bool viewport_wheel(QEvent* e) {
    if (e->type() != QEvent::Wheel) return false;
    wheelEvent(static_cast<QWheelEvent*>(e));
    return true;
  }
  void focusInEvent(QFocusEvent* e) override {
    QTextEdit::focusInEvent(e);
    // The client hands the focus it is given (its window's activation gives it) to the control
    // that had it last: to the text from now on, not to a command line that had it before.
    if (client_ != nullptr) client_->setFocusProxy(this);
    deliver(RichTextMessage::Kind::focus);
  }
  // A paste or drop takes what fits under the limit (a line end counting one), never half a
  // surrogate pair.
  void insertFromMimeData(const QMimeData* source) override {
    if (source == nullptr || !source->hasText()) {
      QTextEdit::insertFromMimeData(source);
      return;
    }
    QString text = source->text();
    // LF, CR LF and CR alike end a line.
    const bool lone_returns = text.contains(u'\r');
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const QTextCursor c = textCursor();
    const long long kept =
        std::max(0, document()->characterCount() - 1) - static_cast<long long>(c.selectionEnd() - c.selectionStart());
    const auto room = static_cast<qsizetype>(std::clamp<long long>(limit - kept, 0, text.size()));
    if (room == text.size() && !lone_returns) {
      QTextEdit::insertFromMimeData(source);
      return;
    }
    qsizetype n = room;
    if (n > 0 && text.at(n - 1).isHighSurrogate()) --n;
    text.truncate(n);
    QMimeData fitted;
    fitted.setText(text);
    QTextEdit::insertFromMimeData(&fitted);
  }
  // The editor builds its own context menu.
  void contextMenuEvent(QContextMenuEvent* e) override {
    const bool keyboard = e->reason() == QContextMenuEvent::Keyboard;
    const QPoint at = keyboard ? cursorRect().bottomLeft() : e->pos();
    const int position = keyboard ? textCursor().position() : cursorForPosition(at).position();
    const QPoint screen = viewport()->mapToGlobal(at);
    deliver(RichTextMessage::Kind::context_menu, screen.x(), screen.y(), position);
    e->accept();
  }

 private:
  void deliver(RichTextMessage::Kind kind, int x = 0, int y = 0, int position = -1) {
    if (handle == Handle::none) return;
    guarded([&] {
      RichTextMessage m;
      m.kind = kind;
      m.control = handle;
      m.x = x;
      m.y = y;
      m.position = position;
      m.by_program = program_;
      testing_state().note_message();
      if (g_rich_text_sink != nullptr) g_rich_text_sink(m);
    });
  }

  void zoomed_font_apply() {
    QFont zoomed = font_;
    zoomed.setPointSizeF(font_.pointSizeF() * zoom_percent_ / 100.0);
    document()->setDefaultFont(zoomed);
    setFont(zoomed);
  }

  // The client as a plain widget: this control may outlive its client's own destructor (the
  // client's base destroys its children), when the pointer no longer points to a ClientWidget.
  QPointer<QWidget> client_;
  QFont font_;
  int zoom_percent_ = 100;
  int zoom_rest_ = 0;  // wheel angle below one notch
  bool program_ = false;
  bool single_format_ = false;
  bool relaying_ = false;
  bool layout_paused_ = false;
  bool caret_pending_ = false;
  QSizeF held_page_;

 public:
  // A format set on an empty range: the text inserted there next takes it.
  QTextCharFormat pending_format;
  int pending_at = -1;

  // The selection an undo step gives back (SelectionOnUndo), while it is undone.
  std::optional<std::pair<int, int>> undone_selection;
};

// The first item of an undo step that gives a selection back (anchor, caret) once the step is
// undone: the document undoes the step's items last to first.
class SelectionOnUndo final : public QAbstractUndoItem {
 public:
  SelectionOnUndo(RichTextWidget* w, std::pair<int, int> selection) : w_(w), selection_(selection) {}
  void undo() override {
    if (w_ != nullptr) w_->undone_selection = selection_;
  }
  void redo() override {}

 private:
  QPointer<RichTextWidget> w_;
  std::pair<int, int> selection_;
};

RichTextWidget* rich_widget(Handle h) { return dynamic_cast<RichTextWidget*>(resolve(h, HandleKind::control)); }

// Lines a block shows (its layout's; the block's own count is kept only by plain-text layouts).
int shown_lines(const QTextBlock& b) {
  const QTextLayout* layout = b.layout();
  return layout != nullptr ? std::max(1, layout->lineCount()) : 1;
}

// A block not laid out yet is counted from its text, laid out on its own as the document would
// lay it out when it holds a character that might break it. A large text is then counted
// without laying it all out (which takes seconds).
// The unwrapped line of offset in the block (-1: the count of its lines).
int unwrapped_line(const QTextBlock& b, int offset) {
  if (const QTextLayout* layout = b.layout(); layout != nullptr && layout->lineCount() > 0) {
    return offset < 0 ? layout->lineCount() : std::max(0, layout->lineForTextPosition(offset).lineNumber());
  }
  const QString text = b.text();
  if (!may_break(text)) return offset < 0 ? 1 : 0;
  QTextLayout alone(text, b.document()->defaultFont());
  QTextOption option = b.document()->defaultTextOption();
  option.setWrapMode(QTextOption::NoWrap);
  alone.setTextOption(option);
  alone.beginLayout();
  while (alone.createLine().isValid()) {
  }
  alone.endLayout();
  if (offset < 0) return std::max(1, alone.lineCount());
  return std::max(0, alone.lineForTextPosition(offset).lineNumber());
}

// The face as the toolkit named it, kept beside the family the display maps it to.
constexpr int kHeldFace = QTextFormat::UserProperty + 1;

QTextCharFormat qt_format(const RichTextFormat& f, const QPalette& palette) {
  QTextCharFormat c;
  if (f.set_bold) c.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  if (f.set_italic) c.setFontItalic(f.italic);
  if (f.set_underline) c.setFontUnderline(f.underline);
  if (f.set_size) {
    c.setFontPointSize(f.half_points > 0 ? std::clamp(f.half_points, 2, 3276) / 2.0 : std::clamp(f.points, 1, 1638));
  }
  if (f.set_colour) c.setForeground(f.colour < 0 ? palette.text() : QBrush(to_qcolor(f.colour & 0xFFFFFF)));
  if (f.set_back && f.back >= 0) c.setBackground(to_qcolor(f.back & 0xFFFFFF));
  if (f.set_face) {
    c.setFontFamilies({QString::fromStdString(font_face_name(0, f.face))});
    c.setProperty(kHeldFace, QString::fromStdString(f.face));
  }
  return c;
}

RichTextFormat own_format(const QTextCharFormat& c) {
  RichTextFormat f;
  f.set_bold = c.hasProperty(QTextFormat::FontWeight);
  f.bold = c.fontWeight() > QFont::Normal;
  f.set_italic = c.hasProperty(QTextFormat::FontItalic);
  f.italic = c.fontItalic();
  f.set_underline = c.hasProperty(QTextFormat::FontUnderline) || c.hasProperty(QTextFormat::TextUnderlineStyle);
  f.underline = c.fontUnderline();
  f.set_size = c.hasProperty(QTextFormat::FontPointSize);
  f.points = static_cast<int>(c.fontPointSize() + 0.5);
  f.half_points = static_cast<int>(c.fontPointSize() * 2 + 0.5);
  f.set_colour = c.hasProperty(QTextFormat::ForegroundBrush) && c.foreground().style() != Qt::NoBrush;
  f.colour = f.set_colour ? from_qcolor(c.foreground().color()) : -1;
  f.set_back = c.hasProperty(QTextFormat::BackgroundBrush) && c.background().style() != Qt::NoBrush;
  f.back = f.set_back ? from_qcolor(c.background().color()) : -1;
  f.set_face = c.hasProperty(kHeldFace);
  if (f.set_face) f.face = c.property(kHeldFace).toString().toStdString();
  return f;
}

int text_length(const QTextDocument* d) { return std::max(0, d->characterCount() - 1); }

// The search of the find routines, block by block: a match never spans a line end, a no-break
// space matches a blank (in the text and in the find text alike), case folds as Qt's strings
// fold it, and a whole word has no letter or digit on either side within its line.
constexpr QChar kNoCharacter = QChar::ParagraphSeparator;

// The one folding of both sides of a search.
QString folded(QString text) {
  if (text.contains(QChar::Nbsp)) text.replace(QChar::Nbsp, u' ');
  return text;
}

QString searched_text(const QTextBlock& b) { return folded(b.text()); }

struct Needle {
  Needle(std::u16string_view find, bool words, bool match_case)
      : text(folded(to_qt(find))), whole_word(words), cs(match_case ? Qt::CaseSensitive : Qt::CaseInsensitive) {}
  // A text holding a line end can match nothing.
  [[nodiscard]] bool usable() const { return !text.isEmpty() && !text.contains(QChar::ParagraphSeparator); }
  [[nodiscard]] bool bounded(QStringView hay, qsizetype at, QChar previous) const {
    if (!whole_word) return true;
    const qsizetype end = at + text.size();
    return !previous.isLetterOrNumber() && (end >= hay.size() || !hay[end].isLetterOrNumber());
  }
  // The first match starting at or after offset; before is the character before offset.
  [[nodiscard]] qsizetype forward(QStringView hay, qsizetype offset, QChar before) const {
    while (offset <= hay.size()) {
      const qsizetype at = hay.indexOf(text, offset, cs);
      if (at < 0) return -1;
      if (bounded(hay, at, at == offset ? before : hay[at - 1])) return at;
      offset = at + 1;
    }
    return -1;
  }
  // The last match starting at or before last.
  [[nodiscard]] qsizetype backward(QStringView hay, qsizetype last) const {
    while (last >= 0) {
      const qsizetype at = hay.lastIndexOf(text, std::min(last, hay.size()), cs);
      if (at < 0) return -1;
      if (bounded(hay, at, at > 0 ? hay[at - 1] : kNoCharacter)) return at;
      last = at - 1;
    }
    return -1;
  }

  QString text;
  bool whole_word;
  Qt::CaseSensitivity cs;
};

int clamp_position(const QTextDocument* d, int p) { return std::clamp(p, 0, text_length(d)); }

QTextCursor span(QTextDocument* d, int from, int to) {
  QTextCursor c(d);
  c.setPosition(clamp_position(d, std::min(from, to)));
  c.setPosition(clamp_position(d, std::max(from, to)), QTextCursor::KeepAnchor);
  return c;
}

}  // namespace
}  // namespace detail

using detail::rich_widget;
using detail::shown_lines;
using detail::from_qcolor;

Handle create_rich_text(Handle h, bool read_only, bool wrap) {
  detail::ClientWidget* client = detail::client_widget(h);
  if (client == nullptr) client = detail::client_widget(frame_of(h));
  if (client == nullptr) return Handle::none;
  auto* w = new detail::RichTextWidget(client, read_only, wrap);
  return w->handle;
}

void destroy_rich_text(Handle control) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  w->release();
  w->hide();
  w->deleteLater();
}

int rich_text_length(Handle control) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr ? detail::text_length(w->document()) : 0;
}

std::u16string rich_text_get(Handle control, int from, int to) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return {};
  QTextDocument* d = w->document();
  from = detail::clamp_position(d, from);
  to = detail::clamp_position(d, to);
  std::u16string out;
  if (to <= from) return out;
  out.reserve(static_cast<std::size_t>(to - from));
  // Block by block, so that nothing but the block ends changes (the plain-text export would
  // turn soft line breaks and no-break spaces into other characters).
  for (QTextBlock b = d->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
    const QString text = b.text();
    const int start = std::max(from - b.position(), 0);
    const int end = std::min(to - b.position(), static_cast<int>(text.size()));
    if (end > start) out.append(reinterpret_cast<const char16_t*>(text.constData() + start), static_cast<std::size_t>(end - start));
    if (b.position() + text.size() < to && b.next().isValid()) out += u'\n';
  }
  return out;
}

void rich_text_replace(Handle control, int from, int to, std::u16string_view text) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  w->as_program([&] {
    QTextCursor c = detail::span(w->document(), from, to);
    c.beginEditBlock();
    if (from == to && w->pending_at == c.position()) {
      QTextCharFormat format = c.charFormat();
      format.merge(w->pending_format);
      c.insertText(detail::to_qt(text), format);
    } else {
      c.insertText(detail::to_qt(text));
    }
    w->pending_at = -1;
    c.endEditBlock();
    w->setTextCursor(c);
  });
}

void rich_text_set_plain(Handle control, std::u16string_view text) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  w->as_program([&] {
    // A large text is built in a document of its own and then shown: filled while shown, the
    // control lays it out piece by piece as it grows.
    w->resume_layout();
    QTextDocument* shown = w->document();
    auto* fresh = new QTextDocument(w);
    fresh->setDefaultFont(shown->defaultFont());
    w->fit_layout(fresh);
    fresh->setPlainText(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
    QObject::disconnect(shown, nullptr, w, nullptr);
    w->setDocument(fresh);  // the control's own document goes with it
    w->watch_document();
    w->moveCursor(QTextCursor::Start);
  });
}

int rich_text_line_count(Handle control) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr ? w->document()->blockCount() : 1;
}

int rich_text_line_start(Handle control, int line) {
  const detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return 0;
  const QTextBlock b = w->document()->findBlockByNumber(line);
  return b.isValid() ? b.position() : detail::text_length(w->document());
}

int rich_text_line_of(Handle control, int position) {
  const detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return 0;
  const QTextDocument* d = w->document();
  return d->findBlock(detail::clamp_position(d, position)).blockNumber();
}

int rich_text_display_line_of(Handle control, int position) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return 0;
  const QTextDocument* d = w->document();
  w->resume_layout();
  position = detail::clamp_position(d, position);
  const QTextBlock block = d->findBlock(position);
  if (const detail::PlainLayout* plain = w->plain_layout()) {
    const QTextLayout* layout = block.layout();
    (void)plain->blockBoundingRect(block);
    return block.firstLineNumber() +
           (layout->lineCount() > 0 ? std::max(0, layout->lineForTextPosition(position - block.position()).lineNumber()) : 0);
  }
  if (w->lineWrapMode() == QTextEdit::NoWrap) {
    int line = 0;
    for (QTextBlock b = d->begin(); b.isValid() && b != block; b = b.next()) line += detail::unwrapped_line(b, -1);
    return line + detail::unwrapped_line(block, position - block.position());
  }
  // Laid out to the control's width up to the position's block.
  const QTextBlock next = block.next();
  if (next.isValid()) {
    (void)d->documentLayout()->blockBoundingRect(next);
  } else {
    (void)d->documentLayout()->documentSize();
  }
  int line = 0;
  for (QTextBlock b = d->begin(); b.isValid() && b != block; b = b.next()) line += shown_lines(b);
  const QTextLayout* layout = block.layout();
  if (layout != nullptr && layout->lineCount() > 0) {
    line += std::max(0, layout->lineForTextPosition(detail::clamp_position(d, position) - block.position()).lineNumber());
  }
  return line;
}

int rich_text_display_line_count(Handle control) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return 1;
  w->resume_layout();
  if (w->plain_layout() != nullptr) {
    const QTextBlock last = w->document()->lastBlock();
    return std::max(1, last.firstLineNumber() + last.lineCount());
  }
  const bool wrap = w->lineWrapMode() != QTextEdit::NoWrap;
  if (wrap) (void)w->document()->documentLayout()->documentSize();
  int lines = 0;
  for (QTextBlock b = w->document()->begin(); b.isValid(); b = b.next())
    lines += wrap ? shown_lines(b) : detail::unwrapped_line(b, -1);
  return lines;
}

void rich_text_select(Handle control, int anchor, int caret) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  w->as_program([&] {
    QTextCursor c(w->document());
    c.setPosition(detail::clamp_position(w->document(), anchor));
    c.setPosition(detail::clamp_position(w->document(), caret), QTextCursor::KeepAnchor);
    w->setTextCursor(c);
  });
}

void rich_text_selection(Handle control, int& start, int& end) {
  start = end = 0;
  const detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  const QTextCursor c = w->textCursor();
  start = c.selectionStart();
  end = c.selectionEnd();
}

void rich_text_show_caret(Handle control) {
  // Inside a run of program changes made with the layout off, the caret is shown when the
  // layout comes back: laying the text out for each change of the run costs the run its length
  // squared.
  if (detail::RichTextWidget* w = rich_widget(control)) w->show_caret();
}

bool rich_text_modified(Handle control) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr && w->document()->isModified();
}

void rich_text_set_modified(Handle control, bool modified) {
  if (detail::RichTextWidget* w = rich_widget(control)) w->document()->setModified(modified);
}

void rich_text_clear_undo(Handle control) {
  if (detail::RichTextWidget* w = rich_widget(control)) w->document()->clearUndoRedoStacks();
}

void rich_text_undo(Handle control) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  w->undone_selection.reset();
  w->as_program([&] { w->undo(); });
  // The document puts the caret after the step's first change, unless the step gives a
  // selection of its own back.
  if (const std::optional<std::pair<int, int>> s = std::exchange(w->undone_selection, std::nullopt))
    rich_text_select(control, s->first, s->second);
}

void rich_text_redo(Handle control) {
  if (detail::RichTextWidget* w = rich_widget(control)) w->as_program([&] { w->redo(); });
}

bool rich_text_can_undo(Handle control) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr && w->document()->isUndoAvailable();
}

bool rich_text_can_redo(Handle control) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr && w->document()->isRedoAvailable();
}

void rich_text_set_limit(Handle control, int limit) {
  if (detail::RichTextWidget* w = rich_widget(control)) w->limit = std::max(0, limit);
}

int rich_text_limit(Handle control) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr ? w->limit : 0;
}

void rich_text_set_read_only(Handle control, bool read_only) {
  if (detail::RichTextWidget* w = rich_widget(control)) w->setReadOnly(read_only);
}

bool rich_text_read_only(Handle control) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr && w->isReadOnly();
}

void rich_text_set_wrap(Handle control, bool wrap) {
  if (detail::RichTextWidget* w = rich_widget(control)) {
    w->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    w->fit_layout(w->document());
  }
}

void rich_text_set_single_format(Handle control, bool single) {
  if (detail::RichTextWidget* w = rich_widget(control)) w->set_single_format(single);
}

void rich_text_set_font(Handle control, std::string_view face, int points) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  QFont font(QString::fromStdString(font_face_name(0, face)));
  font.setPointSize(std::clamp(points, 1, 1638));
  w->font_set(font);
}

void rich_text_set_desktop_font(Handle control, int which, int points) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  QFont font = QApplication::font(which == 1 ? "QMenu" : "QStatusBar");
  font.setPointSize(std::clamp(points, 1, 1638));
  w->font_set(font);
}

std::string rich_text_font_face(Handle control) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr ? QFontInfo(w->unzoomed_font()).family().toStdString() : std::string();
}

void rich_text_focus(Handle control) {
  if (detail::RichTextWidget* w = rich_widget(control)) w->setFocus(Qt::OtherFocusReason);
}

int rich_text_find(Handle control, std::u16string_view text, int from, bool downward, bool whole_word,
                   bool match_case) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return -1;
  const detail::Needle needle(text, whole_word, match_case);
  if (!needle.usable()) return -1;
  const QTextDocument* d = w->document();
  from = detail::clamp_position(d, from);
  const auto size = static_cast<int>(needle.text.size());
  if (downward) {
    QTextBlock b = d->findBlock(from);
    for (int offset = from - b.position(); b.isValid(); b = b.next(), offset = 0) {
      const QString hay = detail::searched_text(b);
      const qsizetype at = needle.forward(hay, offset, offset > 0 ? hay[offset - 1] : detail::kNoCharacter);
      if (at >= 0) return b.position() + static_cast<int>(at);
    }
    return -1;
  }
  // Upward: a match lies wholly before from.
  if (from - size < 0) return -1;
  QTextBlock b = d->findBlock(from - size);
  for (qsizetype last = from - size - b.position(); b.isValid(); b = b.previous(), last = b.length()) {
    const qsizetype at = needle.backward(detail::searched_text(b), last);
    if (at >= 0) return b.position() + static_cast<int>(at);
  }
  return -1;
}

bool rich_text_same_text(std::u16string_view found, std::u16string_view searched, bool match_case) {
  if (found.size() != searched.size()) return false;
  const QString text = detail::folded(detail::to_qt(found));
  return text.compare(detail::folded(detail::to_qt(searched)), match_case ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

std::vector<int> rich_text_replace_all(Handle control, std::u16string_view text, std::u16string_view replacement,
                                       int from, std::pair<int, int> undone_selection, bool whole_word, bool match_case,
                                       const std::function<bool(std::u16string_view)>& take) {
  std::vector<int> replaced;
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return replaced;
  const detail::Needle needle(text, whole_word, match_case);
  if (!needle.usable()) return replaced;
  QTextDocument* d = w->document();
  const QString inserted = detail::to_qt(replacement);
  const auto size = static_cast<int>(needle.text.size());
  const int grows = static_cast<int>(inserted.size()) - size;
  // The matches of the text as it stands after each replacement, in the positions the text has
  // before any: what follows the search position is unchanged, only the character before it may
  // be the replacement's last.
  std::vector<int> taken;
  int anchor = -1, caret = -1, shift = 0;
  from = detail::clamp_position(d, from);
  QTextBlock b = d->findBlock(from);
  for (int offset = from - b.position(); b.isValid(); b = b.next(), offset = 0) {
    const QString original = b.text();
    QString hay = detail::folded(original);
    QChar before = offset > 0 ? hay[offset - 1] : detail::kNoCharacter;
    for (;;) {
      const qsizetype at = needle.forward(hay, offset, before);
      if (at < 0) break;
      const int position = b.position() + static_cast<int>(at);
      const QChar previous = at == offset ? before : (at > 0 ? hay[at - 1] : detail::kNoCharacter);
      if (take(std::u16string_view(reinterpret_cast<const char16_t*>(original.constData() + at),
                                   static_cast<std::size_t>(size)))) {
        taken.push_back(position);
        replaced.push_back(position + shift);
        anchor = caret = position + shift + static_cast<int>(inserted.size());
        shift += grows;
        offset = static_cast<int>(at) + size;
        before = inserted.isEmpty() ? previous : inserted.back();
      } else {
        anchor = position + shift;
        caret = anchor + size;
        offset = static_cast<int>(at) + 1;
        before = hay[at];
      }
    }
  }
  if (anchor < 0) return replaced;
  w->as_program([&] {
    // One undoable step, laid out once afterwards; from the last match back, so that each
    // position still holds. Each replacement takes the format of its match's last character.
    if (!taken.empty()) {
      w->pause_layout();
      QTextCursor c(d);
      c.beginEditBlock();
      d->appendUndoItem(new detail::SelectionOnUndo(w, undone_selection));
      for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        c.setPosition(*it);
        c.setPosition(*it + size, QTextCursor::KeepAnchor);
        c.insertText(inserted);
      }
      c.endEditBlock();
    }
    QTextCursor shown(d);
    shown.setPosition(detail::clamp_position(d, anchor));
    shown.setPosition(detail::clamp_position(d, caret), QTextCursor::KeepAnchor);
    w->setTextCursor(shown);
  });
  return replaced;
}

int rich_text_first_visible_position(Handle control) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return 0;
  w->resume_layout();
  return w->cursorForPosition(QPoint(0, 0)).position();
}

void rich_text_show_at_top(Handle control, int position) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  w->resume_layout();
  (void)w->document()->documentLayout()->documentSize();
  QTextCursor c(w->document());
  c.setPosition(detail::clamp_position(w->document(), position));
  QScrollBar* bar = w->verticalScrollBar();
  bar->setValue(bar->value() + w->cursorRect(c).top());
}

int rich_text_last_visible_position(Handle control) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return 0;
  w->resume_layout();
  const QRect area = w->viewport()->rect();
  return w->cursorForPosition(QPoint(std::max(0, area.right() - 2), std::max(0, area.bottom() - 2))).position();
}

void rich_text_set_visible(Handle control, bool visible) {
  if (detail::RichTextWidget* w = rich_widget(control)) w->setVisible(visible);
}

bool rich_text_visible(Handle control) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr && w->isVisible();
}

bool rich_text_has_focus(Handle control) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr && w->hasFocus();
}

void rich_text_format(Handle control, int from, int to, const RichTextFormat& f) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  QTextCharFormat change = detail::qt_format(f, w->palette());
  if (f.set_back && f.back < 0) change.setBackground(Qt::NoBrush);
  w->as_program([&] {
    w->pause_layout();
    QTextCursor c = detail::span(w->document(), from, to);
    if (!c.hasSelection()) {
      // Nothing to format: the change waits for the text inserted there.
      if (w->pending_at != c.position()) w->pending_format = QTextCharFormat();
      w->pending_format.merge(change);
      w->pending_at = c.position();
      return;
    }
    c.mergeCharFormat(change);
  });
}

RichTextFormat rich_text_format_at(Handle control, int position) {
  RichTextFormat f;
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return f;
  // The format of the character after the position: a cursor reports the one before it.
  QTextCursor c(w->document());
  c.setPosition(detail::clamp_position(w->document(), position + 1));
  const QTextCharFormat format = c.charFormat();
  const QFont font = format.font();
  f.bold = font.bold();
  f.italic = font.italic();
  f.underline = font.underline();
  f.points = static_cast<int>(font.pointSizeF() + 0.5);
  f.colour = format.hasProperty(QTextFormat::ForegroundBrush) ? from_qcolor(format.foreground().color()) : -1;
  f.back = format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush
               ? from_qcolor(format.background().color())
               : -1;
  const QStringList families = format.fontFamilies().toStringList();
  f.face = (families.isEmpty() ? font.family() : families.front()).toStdString();
  return f;
}

RichTextEffects rich_text_effects(Handle control, int from, int to) {
  RichTextEffects e;
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return e;
  const QTextDocument* d = w->document();
  from = detail::clamp_position(d, from);
  to = std::max(from, detail::clamp_position(d, to));
  const RichTextFormat first = rich_text_format_at(control, from);
  e.bold = first.bold;
  e.italic = first.italic;
  e.underline = first.underline;
  // Fragment by fragment: a long selection costs its runs, not its characters.
  for (QTextBlock b = d->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.position() + f.length() <= from || f.position() >= to) continue;
      const QFont font = f.charFormat().font();
      e.bold_mixed |= font.bold() != e.bold;
      e.italic_mixed |= font.italic() != e.italic;
      e.underline_mixed |= font.underline() != e.underline;
    }
  }
  return e;
}

void rich_text_paragraph(Handle control, int from, int to, int alignment, int bullet) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  w->as_program([&] {
    QTextCursor c = detail::span(w->document(), from, to);
    c.beginEditBlock();
    if (alignment >= 0 && alignment <= 2) {
      QTextBlockFormat block;
      block.setAlignment(alignment == 1 ? Qt::AlignHCenter : alignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
      c.mergeBlockFormat(block);
    }
    if (bullet == 1 && c.currentList() == nullptr) c.createList(QTextListFormat::ListDisc);
    if (bullet == 0) {
      for (QTextBlock b = w->document()->findBlock(c.selectionStart());
           b.isValid() && b.position() <= c.selectionEnd(); b = b.next()) {
        if (QTextList* list = b.textList()) list->remove(b);
        QTextCursor bc(b);
        QTextBlockFormat plain = bc.blockFormat();
        plain.setIndent(0);
        bc.setBlockFormat(plain);
      }
    }
    c.endEditBlock();
  });
}

int rich_text_alignment_at(Handle control, int position) {
  const detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return 0;
  const Qt::Alignment a = w->document()->findBlock(detail::clamp_position(w->document(), position)).blockFormat().alignment();
  return (a & Qt::AlignHCenter) != 0 ? 1 : (a & Qt::AlignRight) != 0 ? 2 : 0;
}

bool rich_text_bullet_at(Handle control, int position) {
  const detail::RichTextWidget* w = rich_widget(control);
  return w != nullptr && w->document()->findBlock(detail::clamp_position(w->document(), position)).textList() != nullptr;
}

std::vector<RichTextParagraph> rich_text_paragraphs(Handle control) {
  std::vector<RichTextParagraph> out;
  const detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return out;
  for (QTextBlock b = w->document()->begin(); b.isValid(); b = b.next()) {
    RichTextParagraph p;
    const Qt::Alignment a = b.blockFormat().alignment();
    p.alignment = (a & Qt::AlignHCenter) != 0 ? 1 : (a & Qt::AlignRight) != 0 ? 2 : 0;
    p.bullet = b.textList() != nullptr;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || fragment.length() == 0) continue;
      const QString text = fragment.text();
      p.runs.push_back(RichTextRun{std::u16string(reinterpret_cast<const char16_t*>(text.constData()),
                                                  static_cast<std::size_t>(text.size())),
                                   detail::own_format(fragment.charFormat())});
    }
    out.push_back(std::move(p));
  }
  return out;
}

void rich_text_set_paragraphs(Handle control, const std::vector<RichTextParagraph>& paragraphs) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  w->as_program([&] {
    QTextDocument* d = w->document();
    d->clear();
    QTextCursor c(d);
    c.beginEditBlock();
    bool first = true;
    for (const RichTextParagraph& p : paragraphs) {
      QTextBlockFormat block;
      block.setAlignment(p.alignment == 1 ? Qt::AlignHCenter : p.alignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
      if (first) {
        c.setBlockFormat(block);
      } else {
        c.insertBlock(block, QTextCharFormat());
      }
      first = false;
      if (p.bullet) c.createList(QTextListFormat::ListDisc);
      for (const RichTextRun& r : p.runs) {
        c.insertText(QString(reinterpret_cast<const QChar*>(r.text.data()), static_cast<qsizetype>(r.text.size())),
                     detail::qt_format(r.format, w->palette()));
      }
    }
    c.endEditBlock();
    d->clearUndoRedoStacks();
    w->moveCursor(QTextCursor::Start);
  });
}

void rich_text_insert_paragraphs(Handle control, int from, int to, const std::vector<RichTextParagraph>& paragraphs) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return;
  w->as_program([&] {
    QTextCursor c = detail::span(w->document(), from, to);
    c.beginEditBlock();
    c.removeSelectedText();
    bool first = true;
    for (const RichTextParagraph& p : paragraphs) {
      if (!first) {
        QTextBlockFormat block;
        block.setAlignment(p.alignment == 1 ? Qt::AlignHCenter : p.alignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
        c.insertBlock(block, QTextCharFormat());
        if (p.bullet) c.createList(QTextListFormat::ListDisc);
      }
      first = false;
      for (const RichTextRun& r : p.runs) {
        c.insertText(QString(reinterpret_cast<const QChar*>(r.text.data()), static_cast<qsizetype>(r.text.size())),
                     detail::qt_format(r.format, w->palette()));
      }
    }
    c.endEditBlock();
    w->setTextCursor(c);
  });
}

std::uint64_t rich_text_detach(Handle control) {
  detail::RichTextWidget* w = rich_widget(control);
  if (w == nullptr) return 0;
  w->resume_layout();
  QTextDocument* shown = w->document();
  QObject::disconnect(shown, nullptr, w, nullptr);
  // Taken from the control first: a document the control owns goes with the next one.
  shown->setParent(nullptr);
  auto* fresh = new QTextDocument(w);
  fresh->setDefaultFont(shown->defaultFont());
  w->fit_layout(fresh);
  w->setDocument(fresh);
  w->watch_document();
  const std::uint64_t number = detail::g_next_document++;
  detail::kept_documents()[number].reset(shown);
  return number;
}

void rich_text_attach(Handle control, std::uint64_t document) {
  detail::RichTextWidget* w = rich_widget(control);
  const auto kept = detail::kept_documents().find(document);
  if (w == nullptr || kept == detail::kept_documents().end()) return;
  w->resume_layout();
  QTextDocument* next = kept->second.release();
  detail::kept_documents().erase(kept);
  QObject::disconnect(w->document(), nullptr, w, nullptr);
  next->setParent(w);
  w->fit_layout(next);
  w->setDocument(next);
  w->watch_document();
}

void rich_text_document_free(std::uint64_t document) { detail::kept_documents().erase(document); }

void set_rich_text_sink(RichTextSink sink) { detail::g_rich_text_sink = sink; }

}  // namespace platform

namespace platform::testing {

void rich_text_context_menu(Handle control, int x, int y) {
  detail::queue_injection([control, x, y] {
    detail::RichTextWidget* w = rich_widget(control);
    if (w == nullptr) return;
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(x, y), w->viewport()->mapToGlobal(QPoint(x, y)));
    QCoreApplication::sendEvent(w->viewport(), &e);
  });
}

}  // namespace platform::testing

namespace platform {
namespace {

// The layout of a range being printed: a copy of the range laid out at the page's width, its
// lines' starts (relative to the range), tops and bottoms.
struct PrintLayout {
  Handle control = Handle::none;
  PrintJob job = PrintJob::none;
  int from = 0, to = 0, width = 0;
  std::unique_ptr<QTextDocument> document;
  std::unique_ptr<QImage> device;  // the recording printers' stand-in at the job's resolution
  std::vector<int> starts;
  std::vector<double> tops, bottoms;
};
PrintLayout g_print_layout;

void print_layout_make(PrintLayout& l, QTextDocument* source, const QFont& font, QPaintDevice* device, int dpi) {
  l.document = std::make_unique<QTextDocument>();
  l.document->setDefaultFont(font);
  l.document->setDocumentMargin(0);
  if (device == nullptr) {
    l.device = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    const int dots_per_metre = static_cast<int>(std::lround(dpi / 0.0254));
    l.device->setDotsPerMeterX(dots_per_metre);
    l.device->setDotsPerMeterY(dots_per_metre);
    device = l.device.get();
  }
  l.document->documentLayout()->setPaintDevice(device);
  QTextCursor into(l.document.get());
  into.insertFragment(QTextDocumentFragment(detail::span(source, l.from, l.to)));
  l.document->setTextWidth(l.width);
  // A long document is otherwise laid out a part at a time, the rest later: the size asks for all.
  (void)l.document->documentLayout()->documentSize();
  l.starts.clear();
  l.tops.clear();
  l.bottoms.clear();
  for (QTextBlock b = l.document->begin(); b.isValid(); b = b.next()) {
    const QTextLayout* layout = b.layout();
    const double y = layout->position().y();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      l.starts.push_back(b.position() + line.textStart());
      l.tops.push_back(y + line.y());
      l.bottoms.push_back(y + line.y() + line.height());
    }
  }
}

}  // namespace

int rich_text_print_page(Handle control, PrintJob job, const Rect& area, int from, int to) {
  detail::RichTextWidget* w = rich_widget(control);
  const auto id = static_cast<std::uint64_t>(job);
  if (w == nullptr || !detail::print_job_known(id)) return -1;
  QTextDocument* d = w->document();
  from = detail::clamp_position(d, from);
  to = detail::clamp_position(d, to);
  if (from >= to) return to;
  if (area.width < 1 || area.height < 1) return from;
  PrintLayout& l = g_print_layout;
  const auto known = [&] {
    if (l.control != control || l.job != job || l.to != to || l.width != area.width || !l.document) return false;
    return std::binary_search(l.starts.begin(), l.starts.end(), from - l.from);
  };
  if (!known()) {
    l = PrintLayout{};
    l.control = control;
    l.job = job;
    l.from = from;
    l.to = to;
    l.width = area.width;
    print_layout_make(l, d, w->unzoomed_font(), detail::print_device(id), print_job_info(job).dpi);
  }
  const auto first = static_cast<std::size_t>(
      std::lower_bound(l.starts.begin(), l.starts.end(), from - l.from) - l.starts.begin());
  // A position inside no laid-out line: nothing can be printed from it.
  if (first >= l.starts.size()) return from;
  const double top = l.tops[first];
  std::size_t past = first;
  while (past < l.starts.size() && l.bottoms[past] - top <= area.height) ++past;
  if (past == first) return from;
  const double bottom = l.bottoms[past - 1];
  const int next = past < l.starts.size() ? std::min(l.from + l.starts[past], to) : to;
  if (QPainter* p = detail::print_painter(id)) {
    p->save();
    p->translate(area.x, area.y - top);
    const QRectF clip(0.0, top, area.width, bottom - top);
    p->setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    l.document->documentLayout()->draw(p, context);
    p->restore();
  } else {
    detail::print_log_line(QStringLiteral("richtext %1 %2 %3 %4 %5 %6")
                               .arg(from)
                               .arg(next)
                               .arg(area.x)
                               .arg(area.y)
                               .arg(area.width)
                               .arg(area.height));
  }
  return next;
}

void rich_text_print_release(Handle control) {
  if (g_print_layout.control == control) g_print_layout = PrintLayout{};
}

}  // namespace platform
