// Text on canvases: the face table, the byte mapping of the Windows character set and of the
// Symbol and Wingdings layouts, and the one mapping in dialog fields.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/dialog_widgets.h"
#include "platform/qt_bridge.h"
#include "platform/rich_text.h"
#include "platform/testing.h"

namespace {

constexpr int kWhite = 0xffffff;

class PlatformText : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::ensure_test_application(); }
};

// The canvas's pixels as an image.
QImage image_of(platform::Canvas c, int w, int h) {
  QImage out(w, h, QImage::Format_RGB32);
  std::vector<int> row(static_cast<std::size_t>(w));
  for (int y = 0; y < h; ++y) {
    platform::canvas_get_row(c, 0, y, row.data(), w);
    for (int x = 0; x < w; ++x) {
      const int v = row[static_cast<std::size_t>(x)];
      out.setPixel(x, y, qRgb(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff));
    }
  }
  return out;
}

// The bytes drawn on a fresh white canvas, at (x, y) with the angle and alignment given.
QImage canvas_drawn(const platform::TextFont& font, std::string_view bytes, int w, int h, double x,
                    double y, double angle = 0.0, int align = 0) {
  const platform::Canvas c = platform::canvas_create(w, h, kWhite);
  platform::canvas_text(c, font, x, y, angle, bytes, align, 0, -1);
  QImage img = image_of(c, w, h);
  platform::canvas_destroy(c);
  return img;
}

// A painter on a white image, set up as the canvas sets up its own for text in this font.
struct PainterLikeTheCanvas {
  QImage image;
  QPainter painter;
  PainterLikeTheCanvas(const platform::TextFont& font, int w, int h)
      : image(w, h, QImage::Format_RGB32) {
    image.fill(Qt::white);
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont q(QString::fromStdString(platform::font_face_name(font.family, font.face)));
    q.setStyleStrategy(QFont::NoFontMerging);
    q.setPixelSize(font.height);
    q.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setKerning(false);
    painter.setFont(q);
    painter.setPen(Qt::black);
  }
  // Ends the drawing and hands over the pixels.
  QImage finished() {
    painter.end();
    return image;
  }
};

// The bytes drawn through a canvas against the characters drawn by Qt in the same face.
double difference(const platform::TextFont& font, std::string_view bytes, const QString& chars) {
  const int w = 200, h = 80;
  const QImage ours = canvas_drawn(font, bytes, w, h, 20, 50);
  PainterLikeTheCanvas qt(font, w, h);
  qt.painter.drawText(QPointF(20, 50), chars);
  const QImage theirs = qt.finished();
  int differing = 0, inked = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (theirs.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
      if (qGray(ours.pixel(x, y)) / 32 != qGray(theirs.pixel(x, y)) / 32) ++differing;
    }
  }
  return inked == 0 ? 1.0 : static_cast<double>(differing) / inked;
}

TEST_F(PlatformText, FamiliesAndFaceNamesResolveToTheirFaces) {
  const struct {
    int family;
    const char* face;
    const char* expected;
    const char* package;
  } cases[] = {
      {1, "", "Liberation Mono", "fonts-liberation"},  {2, "", "Liberation Sans", "fonts-liberation"},
      {3, "", "Liberation Serif", "fonts-liberation"}, {4, "", "Liberation Serif", "fonts-liberation"},
      {5, "", "Liberation Mono", "fonts-liberation"},  {6, "", "Liberation Sans", "fonts-liberation"},
      {7, "", "Liberation Serif", "fonts-liberation"}, {0, "Arial", "Liberation Sans", "fonts-liberation"},
      {0, "georgia ", "Liberation Serif", "fonts-liberation"}, {0, "Symbol", "Liberation Serif", "fonts-liberation"},
      {0, "Wingdings", "DejaVu Sans", "fonts-dejavu-core"},
      {0, "No Such Face", "DejaVu Sans", "fonts-dejavu-core"},
      {0, "\xff\xfe", "DejaVu Sans", "fonts-dejavu-core"},
  };
  for (const auto& c : cases) {
    platform::TextFont f;
    f.family = c.family;
    f.face = c.face;
    f.height = 20;
    EXPECT_EQ(platform::font_face_name(c.family, c.face), c.expected) << c.family << c.face;
    const platform::TextFontCell cell = platform::text_font_cell(f);
    EXPECT_EQ(cell.face, c.expected) << "the face is missing: install the package " << c.package;
    EXPECT_GT(cell.height, 15);
  }
  // The desktop's fonts come at their own size, whatever is asked.
  platform::TextFont menu;
  menu.family = 101;
  menu.height = 300;
  EXPECT_LT(platform::text_font_cell(menu).height, 100);
}

TEST_F(PlatformText, BytesDrawTheirCharactersInEachLayout) {
  platform::TextFont sans;
  sans.family = 2;
  sans.height = 30;
  EXPECT_LT(difference(sans, "\x80", QString(QChar(0x20AC))), 0.05);
  EXPECT_LT(difference(sans, "A\xe9\xb5", QString::fromUtf8("Aéµ")), 0.05);
  platform::TextFont symbol = sans;
  symbol.family = 4;
  EXPECT_LT(difference(symbol, "abq", QString::fromUtf8("αβθ")), 0.05);
  platform::TextFont wingdings = sans;
  wingdings.family = 0;
  wingdings.face = "Wingdings";
  // The check mark, and the marks of printed check boxes (checked, not) and radio buttons
  // (selected, not).
  const std::pair<const char*, char16_t> marks[] = {
      {"\xfc", 0x2713}, {"\xfe", 0x2611}, {"\xa8", 0x2610}, {"\xa4", 0x25C9}, {"\xa1", 0x25CB}};
  for (const auto& [byte, mark] : marks) {
    EXPECT_LT(difference(wingdings, byte, QString(QChar(mark))), 0.05) << static_cast<int>(mark);
  }
  // Control codes, 127 and the codes 1252 leaves unassigned draw as blanks.
  for (const char* blank : {"\x01", "\x7f", "\x81", "\x8d", "\x8f", "\x90", "\x9d"}) {
    EXPECT_EQ(platform::text_width(sans, blank), platform::text_width(sans, " "));
    const QImage img = canvas_drawn(sans, blank, 60, 60, 10, 40);
    EXPECT_EQ(img.pixel(0, 0), img.pixel(30, 30)) << static_cast<int>(blank[0]);
  }
}

// A label drawn again in the same font reuses its shaping: the first draw, the draws after it
// and the painter's own text drawing give the same pixels, turned and aligned.
TEST_F(PlatformText, TextDrawnAgainGivesThePaintersPixels) {
  struct Case {
    int family;
    bool bold, italic, underline;
    const char* bytes;
    double angle;
    int align;
  };
  const Case cases[] = {
      {2, false, false, false, "Depth (m) 12.5", 0.0, 0},
      {3, true, false, false, "Load-Settlement", 90.0, 1},
      {1, false, true, true, "t-z  \xb5m", 30.0, 2},
      {4, false, false, false, "abq", 0.0, 1},
  };
  const int w = 220, h = 220;
  for (const Case& k : cases) {
    platform::TextFont font;
    font.family = k.family;
    font.height = 17;
    font.bold = k.bold;
    font.italic = k.italic;
    font.underline = k.underline;
    const QImage first = canvas_drawn(font, k.bytes, w, h, 110.3, 110.6, k.angle, k.align);
    const QImage again = canvas_drawn(font, k.bytes, w, h, 110.3, 110.6, k.angle, k.align);
    PainterLikeTheCanvas qt(font, w, h);
    const double width = platform::text_width(font, k.bytes);
    qt.painter.translate(110.3, 110.6);
    qt.painter.rotate(-k.angle);
    const QString chars = k.family == 4 ? QString::fromUtf8("\u03b1\u03b2\u03b8")
                                        : QString::fromLatin1(k.bytes);
    qt.painter.drawText(QPointF(k.align == 1 ? -width / 2.0 : (k.align == 2 ? -width : 0.0), 0.0), chars);
    const QImage theirs = qt.finished();
    bool inked = false;
    for (int y = 0; y < h && !inked; ++y) {
      for (int x = 0; x < w && !inked; ++x) inked = theirs.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_TRUE(inked) << k.bytes;
    EXPECT_TRUE(first == theirs) << k.bytes;
    EXPECT_TRUE(again == theirs) << k.bytes;
  }
}

// The width asked for is the font's average character width, the one a line of prose keeps:
// a figure places the text after a label at the label's length in character cells, so a label
// drawn narrower or wider than that many cells leaves its subscript adrift or under it. A
// mean over capitals and lower case alike made the proportional faces' prose a quarter short.
TEST_F(PlatformText, ProseInAStretchedFontKeepsTheWidthAskedForPerCharacter) {
  constexpr std::string_view kLabels[] = {"Rankine passive earth pressure coefficient, K",
                                          "The required minimum rock socket length, dr = 2.581 m"};
  for (const int family : {2, 3}) {
    for (const bool bold : {false, true}) {
      for (const std::string_view label : kLabels) {
        platform::TextFont f;
        f.family = family;
        f.bold = bold;
        f.height = 24;
        f.width = 10;
        const double cells = platform::text_width(f, label) / (f.width * static_cast<double>(label.size()));
        EXPECT_NEAR(cells, 1.03, 0.06) << family << ' ' << bold << ' ' << label;
      }
    }
  }
}

// The Symbol family shows its letters as Greek ones: a stretched font keeps the width asked for
// on the letters it draws, not on the Latin letters of its face.
TEST_F(PlatformText, GreekProseInAStretchedSymbolFontKeepsTheWidthAskedFor) {
  constexpr std::string_view kProse = "the rankine passive earth pressure coefficient";
  platform::TextFont f;
  f.family = 4;
  f.height = 24;
  f.width = 10;
  const double cells = platform::text_width(f, kProse) / (f.width * static_cast<double>(kProse.size()));
  EXPECT_NEAR(cells, 1.03, 0.04);
}

TEST_F(PlatformText, TheDrawnWidthFollowsTheWidthAskedFor) {
  platform::TextFont f;
  f.family = 2;
  f.height = 30;
  f.width = 10;
  const double narrow = platform::text_width(f, "HHHHHHHHHH");
  EXPECT_NEAR(platform::text_font_cell(f).sample_width / 54.0, 10.0, 0.5);
  f.width = 20;
  EXPECT_NEAR(platform::text_width(f, "HHHHHHHHHH") / narrow, 2.0, 0.02);
  EXPECT_NEAR(platform::text_font_cell(f).sample_width / 54.0, 20.0, 0.5);
  // Sizes beyond what the platform draws are held to it.
  f.height = 2000000000;
  f.width = 2000000000;
  EXPECT_LE(platform::text_font_cell(f).height, 2 * platform::kTextPixelsMax);
}

TEST_F(PlatformText, EveryByteComesBackFromADialogField) {
  platform::DialogOptions d;
  d.width = 300;
  d.height = 60;
  const platform::Handle dialog = platform::create_dialog(d);
  platform::ControlOptions c;
  c.control_class = platform::ControlClass::edit;
  c.id = 5;
  c.rect = {10, 10, 250, 20};
  const platform::Handle field = platform::create_control(dialog, c);
  platform::set_text_limit(field, 1000);
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  platform::set_text(field, all);
  EXPECT_EQ(platform::text(field), all);
  platform::set_text(field, "\x80");
  auto* edit = qobject_cast<QLineEdit*>(platform::qt_bridge::widget_of(field));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QString(QChar(0x20AC)));
  platform::destroy_dialog(dialog);
}

// Every kind of edit control refuses, with a beep, a character its text cannot keep (it would be
// read back as "?"), whichever way it comes: typed, pasted, committed by an input method. The
// characters it keeps go in, the refusals leave no step for Undo (nor take the character a
// refused commit was to replace), and a key at a multi-line edit's limit types nothing.
// The kinds of edit control: an edit, a multi-line edit, a number field, and the combo boxes
// (from kFirstCombo on) with an edit of their own.
struct EditControl {
  const char* what;
  platform::ControlClass control_class;
  std::uint32_t style;
};
constexpr EditControl kEditControls[] = {
    {"edit", platform::ControlClass::edit, platform::style::edit_auto_hscroll},
    {"multi-line edit", platform::ControlClass::edit, platform::style::edit_multi_line | platform::style::edit_want_return},
    {"number field", platform::ControlClass::double_edit, platform::style::edit_auto_hscroll},
    {"combo box", platform::ControlClass::combo_box, platform::style::combo_drop_down},
    {"simple combo box", platform::ControlClass::combo_box, platform::style::combo_simple},
};
constexpr std::size_t kFirstCombo = 3;

TEST_F(PlatformText, EditControlsRefuseCharactersTheirTextCannotKeep) {
  namespace style = platform::style;
  const auto& controls = kEditControls;
  const QString cjk = QString::fromUtf8("中村");
  const QString kept = QString::fromUtf8("é€–");
  platform::DialogOptions d;
  d.width = 300;
  d.height = 200;
  const platform::Handle dialog = platform::create_dialog(d);
  for (const EditControl& c : controls) {
    SCOPED_TRACE(c.what);
    platform::ControlOptions o;
    o.control_class = c.control_class;
    o.style = style::visible | style::tab_stop | c.style;
    o.id = 5;
    o.rect = {10, 10, 250, 120};
    const platform::Handle field = platform::create_control(dialog, o);
    QWidget* w = platform::qt_bridge::widget_of(field);
    ASSERT_NE(w, nullptr);
    // The widget that takes the keys: the control, or the edit of a combo box.
    QWidget* keys = w->focusProxy() != nullptr ? w->focusProxy() : w;
    if (auto* combo = qobject_cast<QComboBox*>(w)) keys = combo->lineEdit();
    ASSERT_NE(keys, nullptr);
    const std::string start = c.control_class == platform::ControlClass::double_edit ? "12" : "Quay ";
    platform::set_text(field, start);
    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
    const auto commit = [keys](const QString& text) {
      QInputMethodEvent e;
      e.setCommitString(text);
      QCoreApplication::sendEvent(keys, &e);
    };

    platform::testing::reset_beep_count();
    QTest::sendKeyEvent(QTest::Click, keys, Qt::Key_unknown, cjk.left(1), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, keys, Qt::Key_unknown, QString::fromUtf8("🙂"), Qt::NoModifier);
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Дом"));
    QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
    commit(cjk);
    // Nor does a refused commit take the character it was to replace.
    QInputMethodEvent over;
    over.setCommitString(cjk.left(1), -1, 1);
    QCoreApplication::sendEvent(keys, &over);
    EXPECT_EQ(platform::text(field), start);
    EXPECT_EQ(platform::testing::beep_count(), 5);

    if (c.control_class != platform::ControlClass::double_edit) {
      commit(kept);
      EXPECT_EQ(platform::text(field), start + "\xe9\x80\x96");
      EXPECT_EQ(platform::testing::beep_count(), 5);
      QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(platform::text(field), start);
      // A letter pasted with its accent as a separate mark goes in as the one letter, in a step
      // Undo takes back.
      QGuiApplication::clipboard()->setText(QString::fromUtf8("e\u0301"));
      QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(platform::text(field), start + "\xe9");
      QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(platform::text(field), start);
    }
    if (c.style & style::edit_multi_line) {
      platform::set_text_limit(field, static_cast<int>(start.size()) + 1);
      QTest::keyClicks(keys, "ab");
      QTest::keyClick(keys, Qt::Key_Return);
      EXPECT_EQ(platform::text(field), start + "a");
      QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(platform::text(field), start);
    }
    platform::destroy_control(field);
  }
  platform::destroy_dialog(dialog);
}

// A read-only edit or text takes nothing an input method commits (a letter composed with a dead
// key, a digit, an accent put over the letter before the caret), silently: the text stays as the
// program put it.
TEST_F(PlatformText, ReadOnlyEditsTakeNoInputMethodCommit) {
  namespace style = platform::style;
  struct Commit {
    QString text;
    int replaced;  // characters before the caret it replaces
  };
  const Commit commits[] = {{QString(QChar(0xe9)), 0}, {QStringLiteral("5"), 0}, {QStringLiteral("e\u0301"), 0},
                            {QString(QChar(0xf4)), 1}};
  platform::DialogOptions d;
  d.width = 300;
  d.height = 200;
  const platform::Handle dialog = platform::create_dialog(d);
  platform::FrameOptions f;
  f.client_width = 300;
  f.client_height = 200;
  const platform::Handle frame = platform::create_frame(f);
  // The edits that can be read-only (no combo box's edit is), then the editor's rich text.
  std::vector<EditControl> controls(std::begin(kEditControls), std::begin(kEditControls) + kFirstCombo);
  controls.push_back({"rich text", platform::ControlClass::edit, 0});
  for (const EditControl& c : controls) {
    SCOPED_TRACE(c.what);
    const bool rich = &c == &controls.back();
    platform::Handle field = platform::Handle::none;
    if (rich) {
      field = platform::create_rich_text(frame, true, false);
      platform::rich_text_set_plain(field, u"-9.00");
    } else {
      platform::ControlOptions o;
      o.control_class = c.control_class;
      o.style = style::visible | style::tab_stop | style::edit_read_only | c.style;
      o.id = 5;
      o.rect = {10, 10, 250, 120};
      field = platform::create_control(dialog, o);
      platform::set_text(field, "-9.00");
    }
    QWidget* w = platform::qt_bridge::widget_of(field);
    ASSERT_NE(w, nullptr);
    QWidget* keys = w->focusProxy() != nullptr ? w->focusProxy() : w;
    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
    const auto shown = [&] {
      return rich ? platform::rich_text_get(field, 0, platform::rich_text_length(field)) == u"-9.00"
                  : platform::text(field) == "-9.00";
    };
    platform::testing::reset_beep_count();
    for (const Commit& commit : commits) {
      SCOPED_TRACE(commit.text.toStdString());
      QInputMethodEvent e;
      e.setCommitString(commit.text, -commit.replaced, commit.replaced);
      QCoreApplication::sendEvent(keys, &e);
      EXPECT_TRUE(shown());
    }
    EXPECT_EQ(platform::testing::beep_count(), 0);
    if (rich) platform::destroy_rich_text(field);
    else platform::destroy_control(field);
  }
  platform::destroy_frame(frame);
  platform::destroy_dialog(dialog);
}

// A text static in the Symbol face shows that face's Greek letters at the Latin letters, as
// drawn text does; in another face, or back in one, the letters stay Latin.
TEST_F(PlatformText, SymbolFaceStaticsShowGreekLetters) {
  platform::DialogOptions d;
  d.width = 200;
  d.height = 60;
  const platform::Handle dialog = platform::create_dialog(d);
  platform::ControlOptions c;
  c.control_class = platform::ControlClass::static_text;
  c.id = 7;
  c.style = platform::style::visible | platform::style::static_left;
  c.rect = {10, 10, 40, 20};
  c.text = "g";
  const platform::Handle label = platform::create_control(dialog, c);
  auto* shown = qobject_cast<QLabel*>(platform::qt_bridge::widget_of(label));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), QStringLiteral("g"));
  platform::set_control_font(label, "Symbol", 14, 400, false);
  EXPECT_EQ(shown->text(), QString(QChar(0x3B3)));
  platform::set_text(label, "fF");
  EXPECT_EQ(shown->text(), QString(QChar(0x3C6)) + QChar(0x3A6));
  EXPECT_EQ(platform::text(label), "fF");
  platform::set_control_font(label, "Liberation Sans", 14, 400, false);
  EXPECT_EQ(shown->text(), QStringLiteral("fF"));
  platform::destroy_dialog(dialog);
}

}  // namespace
