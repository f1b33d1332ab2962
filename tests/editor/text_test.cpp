// The editor's text without a window: plain-text encodings and line ends, program texts, the
// position mapping, the buffer table and the window texts.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "editor/buffers.h"
#include "editor/files.h"
#include "editor/options.h"
#include "editor/plain_text.h"
#include "editor/positions.h"

namespace {

using editor::LineEndForm;
using editor::PlainTextForm;
using editor::TextEncoding;

// Besides the text, decoding reports the encoding and the line end it found. Encoding needs both
// to write the file back in its old form.
struct DecodeCase {
  const char* what;
  std::string bytes;
  std::u16string text;
  TextEncoding encoding;
  LineEndForm line_end;
};

TEST(EditorPlainText, DecodesEncodingsLineEndsAndMarks) {
  // One invalid sequence sends the whole file to Windows-1252, not just the bad bytes. ED A0 80
  // would be the surrogate U+D800, so it is read as three separate characters. In A CR CR LF B the
  // first CR stands alone and the second pairs with the LF, giving two line ends and the form CR.
  // The literal "a\x1a" "b" is split because a hex escape would otherwise take the b as another
  // digit.
  const std::vector<DecodeCase> cases = {
      {"empty file", "", u"", TextEncoding::utf8, LineEndForm::lf},
      {"zero byte becomes a blank", std::string("a\0b", 3), u"a b", TextEncoding::utf8, LineEndForm::lf},
      {"final end-of-file mark dropped", "ab\x1a", u"ab", TextEncoding::utf8, LineEndForm::lf},
      {"inner end-of-file mark kept", "a\x1a" "b", u"a\x1a" "b", TextEncoding::utf8, LineEndForm::lf},
      {"CR LF", "A\r\nB", u"A\nB", TextEncoding::utf8, LineEndForm::crlf},
      {"first line end names the form", "A\rB\nC\r\n", u"A\nB\nC\n", TextEncoding::utf8, LineEndForm::cr},
      {"CR CR LF is two line ends", "A\r\r\nB", u"A\n\nB", TextEncoding::utf8, LineEndForm::cr},
      {"byte-order mark dropped", "\xEF\xBB\xBFh\xC3\xA9", u"h\u00e9", TextEncoding::utf8_mark, LineEndForm::lf},
      {"four-byte character", "\xF0\x9F\x98\x80", u"\U0001F600", TextEncoding::utf8, LineEndForm::lf},
      {"not UTF-8: Windows-1252", "caf\xE9", u"caf\u00e9", TextEncoding::windows1252, LineEndForm::lf},
      {"1252's euro", "\x80 5", u"\u20ac 5", TextEncoding::windows1252, LineEndForm::lf},
      {"unassigned 1252 byte kept", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008d\u008f\u0090\u009d",
       TextEncoding::windows1252, LineEndForm::lf},
      {"overlong form is not UTF-8", "\xC0\xAF", u"\u00c0\u00af", TextEncoding::windows1252, LineEndForm::lf},
      {"encoded surrogate is not UTF-8", "\xED\xA0\x80", u"\u00ed\u00a0\u20ac", TextEncoding::windows1252,
       LineEndForm::lf},
      {"cut sequence at the end", "ab\xC3", u"ab\u00c3", TextEncoding::windows1252, LineEndForm::lf},
      {"rich-text start shows literally", "{\\rtf1 x}", u"{\\rtf1 x}", TextEncoding::utf8, LineEndForm::lf},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    editor::DecodedText out;
    ASSERT_TRUE(editor::decode_plain_text(c.bytes, editor::kEditorTextLimit, out));
    EXPECT_EQ(out.text, c.text);
    EXPECT_EQ(out.form.encoding, c.encoding);
    EXPECT_EQ(out.form.line_end, c.line_end);
  }
}

std::string every_byte_but_zero() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) {
    // A file has one line-end form when written, so a lone LF next to the CR LF pair would come
    // back changed. LF therefore appears only after byte 13.
    if (b == 10) continue;  // written as the CR LF line end below
    bytes += static_cast<char>(b);
    if (b == 13) bytes += '\n';
  }
  return bytes;
}

TEST(EditorPlainText, FilesRoundTripByteForByte) {
  // Each sample keeps to a single line-end form, a condition for an exact round trip: decoding
  // turns every line end into LF, and encoding writes just the one form remembered.
  const std::vector<std::pair<const char*, std::string>> files = {
      {"UTF-8 with CR LF", "first\r\nzweite \xC3\xBC\r\n\r\nlast"},
      {"UTF-8 with a mark and LF", "\xEF\xBB\xBFmark\n\xE2\x82\xAC\n"},
      {"UTF-8 with CR", "a\rb\r"},
      {"Windows-1252, every byte but zero", every_byte_but_zero()},
      {"Windows-1252 with LF", "Stra\xDF" "e\n\x93quoted\x94\n"},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    editor::DecodedText text;
    ASSERT_TRUE(editor::decode_plain_text(bytes, editor::kEditorTextLimit, text));
    const editor::EncodedText back = editor::encode_plain_text(text.text, text.form);
    // Nothing needed a wider encoding, so a Windows-1252 file has to stay one, including its
    // unassigned bytes.
    EXPECT_FALSE(back.widened);
    EXPECT_EQ(back.bytes, bytes);
  }
  // A zero byte comes back as a blank, everything else as it was.
  std::string with_zero = std::string(1, '\0') + every_byte_but_zero();
  editor::DecodedText text;
  ASSERT_TRUE(editor::decode_plain_text(with_zero, editor::kEditorTextLimit, text));
  // The blank is the only difference to expect. The end-of-file byte 0x1A inside the data survives
  // because it is not the last byte.
  with_zero[0] = ' ';
  EXPECT_EQ(editor::encode_plain_text(text.text, text.form).bytes, with_zero);
}

TEST(EditorPlainText, SavingKeepsEveryCharacter) {
  const PlainTextForm cp1252{TextEncoding::windows1252, LineEndForm::crlf};
  // 1252 holds the euro: the file stays 1252.
  editor::EncodedText out = editor::encode_plain_text(u"5 \u20ac\n", cp1252);
  EXPECT_FALSE(out.widened);
  // Windows-1252 stores the euro as the single byte 0x80, and the form's CR LF replaces the line
  // feed.
  EXPECT_EQ(out.bytes, "5 \x80\r\n");
  // It has no omega: the whole file goes out as UTF-8 rather than lose it.
  out = editor::encode_plain_text(u"\u03a9 \u20ac\n", cp1252);
  EXPECT_TRUE(out.widened);
  // Only the encoding changes: the line ends stay CR LF and no byte-order mark is put in front.
  // The caller learns of the change through widened.
  EXPECT_EQ(out.bytes, "\xCE\xA9 \xE2\x82\xAC\r\n");
  // A new buffer is UTF-8 with line feeds; a lone surrogate cannot be written and becomes U+FFFD.
  out = editor::encode_plain_text(std::u16string(u"a\nb") + char16_t(0xD800), PlainTextForm{});
  EXPECT_EQ(out.bytes, "a\nb\xEF\xBF\xBD");
}

// The limit counts UTF-16 units of the decoded text, not bytes of the file, so a file with more
// bytes than the limit can still fit.
TEST(EditorPlainText, LimitRefusesBeforeBuilding) {
  editor::DecodedText out;
  EXPECT_FALSE(editor::decode_plain_text("abcd", 3, out));
  EXPECT_TRUE(out.text.empty());
  // A line end counts one character, as the control holds it; a four-byte character two.
  EXPECT_TRUE(editor::decode_plain_text("A\r\nB", 3, out));
  // Five bytes decode to three units, two for the surrogate pair and one for x: too many for 2,
  // but exactly enough for 3 below.
  EXPECT_FALSE(editor::decode_plain_text("\xF0\x9F\x98\x80x", 2, out));
  EXPECT_TRUE(editor::decode_plain_text("\xF0\x9F\x98\x80x", 3, out));
}

TEST(EditorPlainText, ProgramTextsCrossAsWindows1252) {
  // A program's text ends at its first zero byte, so the C is dropped. Only CR followed by LF
  // counts as one line end; LF followed by CR gives two. Bytes are read as Windows-1252 without
  // trying UTF-8 first.
  const std::vector<std::pair<std::string, std::u16string>> in = {
      {std::string("A\r\nB\0C", 6), u"A\nB"},
      {"A\rB\nC\n\r", u"A\nB\nC\n\n"},
      {"\x80\xE9\x81", u"\u20ac\u00e9\u0081"},
  };
  for (const auto& [bytes, text] : in) EXPECT_EQ(editor::text_from_program(bytes), text);
  // Unlike saving, this direction cannot widen. A character outside Windows-1252 becomes a
  // question mark, and a surrogate pair becomes one, not two.
  EXPECT_EQ(editor::program_from_text(u"A\n\u03a9\u20ac\U0001F600"), "A\r\n?\x80?");
}

// The spec's mapping walk, character by character, as the independent reference.
int reference_control(std::u16string_view text, int external) {
  // External positions count a line end as two characters, the control as one; both start at 0
  // here. For "A\nB" the external positions 0, 1, 2, 3, 4 give 0, 1, 1, 2, 3.
  int e = 0;
  for (int c = 0; c < static_cast<int>(text.size()); ++c) {
    if (e == external) return c;
    if (text[static_cast<std::size_t>(c)] == u'\n') {
      // The external position between CR and LF has no counterpart in the control, so it maps to
      // the line end itself.
      ++e;
      if (e == external) return c;
    }
    ++e;
  }
  // Past the end both counts go on in step: in "A\nB" external 5 lies one beyond the end and gives
  // 4.
  return static_cast<int>(text.size()) + (external - e);
}

TEST(EditorPositions, MappingAgreesWithTheCharacterWalk) {
  for (const std::u16string& text : {std::u16string(u""), std::u16string(u"A\nB"), std::u16string(u"\n\nxy\n"),
                                    std::u16string(u"one\ntwo three\n\nfour")}) {
    const editor::LineTable lines(text);
    const int length = editor::external_length(lines);
    // The three extra steps check positions beyond the end, where the mapping must continue
    // instead of stopping at the last character.
    for (int e = 0; e <= length + 3; ++e) {
      EXPECT_EQ(editor::control_from_external(lines, e), reference_control(text, e)) << "position " << e;
    }
    for (int c = 0; c <= static_cast<int>(text.size()); ++c) {
      // Only this order of the round trip is exact. Going from external to control and back would
      // move a position between CR and LF to the CR.
      EXPECT_EQ(editor::control_from_external(lines, editor::external_from_control(lines, c)), c);
    }
  }
}

TEST(EditorPositions, ProgramPositionRoutines) {
  const std::u16string a_b = u"A\nB";
  const editor::LineTable lines(a_b);
  struct Case {
    int code, value, result;
  };
  for (const Case c : {Case{1, 4, 2}, Case{2, 2, 4}, Case{2, 3, 0}, Case{2, 0, 0}, Case{5, 17, 17},
                       Case{6, -3, -3}, Case{1, 1, 1}, Case{1, 3, 1}, Case{3, 99, 2}, Case{4, 1, 1},
                       Case{7, 1, 0}, Case{1, INT_MIN, 1}, Case{3, INT_MAX, 2}, Case{2, INT_MIN, 0}}) {
    EXPECT_EQ(editor::position_convert(lines, c.code, c.value, false), c.result)
        << "code " << c.code << " value " << c.value;
  }
  // Raw positions are the control's own.
  EXPECT_EQ(editor::position_convert(lines, 2, 2, true), 3);
  EXPECT_EQ(editor::position_convert(lines, 1, 3, true), 2);
  // A long paragraph is one line, however the window wraps it.
  const std::u16string long_line = std::u16string(500, u'x') + u"\nnext";
  const editor::LineTable paragraph(long_line);
  // 500 characters plus CR and LF fill positions 1 to 502, which puts the second line at 503.
  EXPECT_EQ(editor::position_convert(paragraph, 2, 2, false), 503);
  EXPECT_EQ(editor::position_convert(paragraph, 1, 503, false), 2);
  EXPECT_EQ(editor::position_convert(paragraph, 1, 400, false), 1);
}

TEST(EditorPositions, CaretTargetsAndReplacedSpans) {
  const std::u16string text = u"l1\nl2\nl3\nl4\nl5";
  // The five lines start at external positions 1, 5, 9, 13 and 17, and the caret may stand at 19,
  // just behind the last character.
  const editor::LineTable lines(text);  // external length 14 + 4 = 18
  struct Caret {
    int ipos, flags, caret, target;
  };
  for (const Caret c : {Caret{0, 0, 1, 1}, Caret{99, 0, 1, 19}, Caret{3, 3, 1, 13}, Caret{2, 2, 1, 5},
                        Caret{-2, 1, 5, 3}, Caret{9, 2, 1, 17}, Caret{-9, 3, 13, 1},
                        // Huge program offsets end at the text's edges.
                        Caret{INT_MAX, 1, 13, 19}, Caret{INT_MIN, 1, 13, 1}, Caret{INT_MAX, 3, 13, 17},
                        Caret{INT_MIN, 3, 13, 1}}) {
    EXPECT_EQ(editor::caret_target(lines, c.ipos, c.flags, c.caret, false), c.target)
        << "ipos " << c.ipos << " flags " << c.flags;
  }
  const editor::LineTable empty(u"");
  // An empty text has a single caret position, 1, and both directions must end there.
  EXPECT_EQ(editor::caret_target(empty, 5, 0, 1, false), 1);
  EXPECT_EQ(editor::caret_target(empty, -5, 0, 1, false), 1);

  struct Span {
    int ifrom;
    bool has_to;
    int ito, from, to;
  };
  // The given positions count from 1 and include both ends; the result counts from 0 and excludes
  // its end, so 2 to 3 becomes 1 to 3. Without an end the span is empty and marks an insertion
  // point. Reversed ends are swapped: 4 and -1 cover the first four characters, giving 0 to 4.
  // Values beyond the text stop at 18.
  for (const Span s : {Span{1, false, 0, 0, 0}, Span{2, true, 3, 1, 3}, Span{0, true, 2, 0, 2},
                       Span{3, true, 2, 1, 3}, Span{5, true, 99, 4, 18}, Span{40, false, 0, 18, 18},
                       Span{4, true, -1, 0, 4}}) {
    const editor::ExternalSpan got = editor::replace_span(lines, s.ifrom, s.has_to, s.ito, false);
    EXPECT_EQ(got.from, s.from) << "ifrom " << s.ifrom << " ito " << s.ito;
    EXPECT_EQ(got.to, s.to) << "ifrom " << s.ifrom << " ito " << s.ito;
  }
}

// The buffer table is shared by the whole process, so it is created anew before and after each
// test to keep entries from leaking between tests.
class EditorBuffers : public testing::Test {
 protected:
  void SetUp() override { editor::editor_buffer_table_create(); }
  void TearDown() override { editor::editor_buffer_table_create(); }
};

TEST_F(EditorBuffers, ViewItemKeys) {
  EXPECT_EQ(editor::editor_view_item_text(1, "/tmp/a.txt"), "&1 /tmp/a.txt");
  EXPECT_EQ(editor::editor_view_item_text(9, ""), "&9 Untitled");
  // Slots 1 to 9 take their digit as key, and letters start at 10. Slot 35 gets Z, which fits the
  // 35 slots of a multi-buffer editor.
  EXPECT_EQ(editor::editor_view_item_text(10, "x"), "&A x");
  EXPECT_EQ(editor::editor_view_item_text(11, "x"), "&B x");
  EXPECT_EQ(editor::editor_view_item_text(35, "x"), "&Z x");
}

TEST_F(EditorBuffers, NamesAreFoundExactlyAndMoveDownOnRemoval) {
  editor::editor_buffers_reset(4, true);
  EXPECT_EQ(editor::EditorBufferTable()[4].slotCount, 35);
  editor::EditorBufferPutName(4, 1, "/tmp/Notes.txt");
  editor::EditorBufferPutName(4, 2, "/tmp/notes.txt");
  editor::EditorBufferPutName(4, 3, "");
  // The second argument is how many slots to search, and the result is a slot number from 1, or 0
  // for no match. Upper and lower case differ, as they can in file names.
  EXPECT_EQ(editor::editor_buffer_find(4, 3, "/tmp/notes.txt"), 2);
  EXPECT_EQ(editor::editor_buffer_find(4, 3, "/tmp/Notes.txt"), 1);
  EXPECT_EQ(editor::editor_buffer_find(4, 3, "/tmp/NOTES.txt"), 0);
  EXPECT_EQ(editor::editor_buffer_find(4, 3, ""), 3);
  // The empty name sits in slot 3, outside the one slot searched, so it is not found.
  EXPECT_EQ(editor::editor_buffer_find(4, 1, ""), 0);

  // Slot numbers start at 1 but the vector at 0, so this is slot 2. After slot 1 is removed the
  // bookmark must be in buffers[0]: the whole record moves down, not just its name.
  editor::EditorBufferTable()[4].buffers[1].bookmark = 7;
  editor::EditorBufferRemove(4, 1);
  EXPECT_EQ(editor::EditorBufferGetName(4, 1), "/tmp/notes.txt");
  EXPECT_EQ(editor::EditorBufferTable()[4].buffers[0].bookmark, 7);
  // Moving the records down frees the last slot, which must return to its unused state while the
  // vector keeps all 35 entries.
  EXPECT_FALSE(editor::EditorBufferTable()[4].buffers[34].hasName);
  EXPECT_EQ(editor::EditorBufferTable()[4].buffers[34].bookmark, -1);
  EXPECT_EQ(editor::EditorBufferTable()[4].buffers.size(), 35u);
  // A slot number past the table gives an empty name instead of an access outside the vector.
  EXPECT_EQ(editor::EditorBufferGetName(4, 36), "");

  // A single-buffer editor's entry is not freed by the window's close; a multi-buffer one is.
  editor::editor_buffers_reset(5, false);
  editor::EditorBuffersFree(5);
  EXPECT_EQ(editor::EditorBufferTable()[5].slotCount, 1);
  editor::EditorBuffersFree(4);
  EXPECT_EQ(editor::EditorBufferTable()[4].slotCount, 0);
  // The freed entry has no slots left, and asking for a name must still work and give an empty
  // string.
  EXPECT_EQ(editor::EditorBufferGetName(4, 1), "");
}

TEST(EditorOptions, FontNumbersNamesAndSizes) {
  // A null pointer means the argument was not given, which differs from a pointer to 0: number 0
  // selects a font of its own.
  struct Case {
    const char* what;
    const int* number;
    const int* size;
    const char* name;
    int face, points, status;
  };
  const int five = 5, seventeen = 17, minus = -1, zero = 0, one = 1, two = 2, six = 6, eleven = 11, fourteen = 14;
  const int size8 = 8, size_negative = -4;
  // An invalid number sets status 1116 but does not stop the rest: with number 5 and size 8 the
  // face stays at the default 3 and the size is still 8. A name takes over the face and also
  // cancels the fixed size of number 0, so 8 is used instead of 10. It does not clear the status
  // of an invalid number. A name of blanks counts as not given.
  const std::vector<Case> cases = {
      {"nothing given", nullptr, nullptr, nullptr, 3, 0, 0},
      {"number 0: Arial 10", &zero, &size8, nullptr, 1, 10, 0},
      {"number 1: Lucida 10", &one, nullptr, nullptr, 3, 10, 0},
      {"number 2 takes the size", &two, &size8, nullptr, 2, 8, 0},
      {"number 6: Lucida 9", &six, &size8, nullptr, 3, 9, 0},
      {"number 11: the menu font", &eleven, nullptr, nullptr, 7, 0, 0},
      {"number 14: Georgia", &fourteen, &size8, nullptr, 5, 8, 0},
      {"number 5 is invalid", &five, &size8, nullptr, 3, 8, 1116},
      {"number 17 is invalid", &seventeen, nullptr, nullptr, 3, 0, 1116},
      {"negative number is invalid", &minus, nullptr, nullptr, 3, 0, 1116},
      {"negative size is 0", nullptr, &size_negative, nullptr, 3, 0, 0},
      {"a name wins over the number's face and size", &zero, &size8, "Liberation Serif  ", 6, 8, 0},
      {"a name with an invalid number", &five, nullptr, "Mono", 6, 0, 1116},
      {"a blank name is none", &one, nullptr, "   ", 3, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor::EditorFontChoice choice;
    // A string_view must not be built from a null pointer, so the missing name is handled apart
    // and then passed on as a null argument.
    const std::string_view name = c.name != nullptr ? std::string_view(c.name) : std::string_view();
    editor::EditorFontOptions(c.number, c.size, c.name != nullptr ? &name : nullptr, nullptr, choice);
    EXPECT_EQ(choice.faceIndex, c.face);
    EXPECT_EQ(choice.size, c.points);
    EXPECT_EQ(choice.status, c.status);
    EXPECT_EQ(choice.charset, 1);
  }
  editor::EditorFontChoice named;
  const std::string_view face = "Liberation Serif  ";
  editor::EditorFontOptions(nullptr, nullptr, &face, nullptr, named);
  // Blanks that pad the end of the name are removed, while the one between the words stays.
  EXPECT_EQ(named.faceName, "Liberation Serif");
}

TEST(EditorOptions, TitlesQuestionsAndFilters) {
  using editor::EditHideFileName;
  using editor::EditModifiedMark;
  // The asterisk needs both the option flag and a true last argument. The brackets separate the
  // name from the window's title, so they vanish when the title is empty.
  EXPECT_EQ(editor::editor_caption_text("Viewer", "/tmp/a.txt", EditModifiedMark, true), "Viewer - [/tmp/a.txt *]");
  EXPECT_EQ(editor::editor_caption_text("Viewer", "/tmp/a.txt", 0, true), "Viewer - [/tmp/a.txt]");
  EXPECT_EQ(editor::editor_caption_text("", "/tmp/a.txt", EditModifiedMark, false), "/tmp/a.txt");
  EXPECT_EQ(editor::editor_caption_text("Viewer", "", EditModifiedMark, true), "Viewer");
  EXPECT_EQ(editor::editor_caption_text("Viewer", "/tmp/a.txt", EditHideFileName, true), "Viewer");
  EXPECT_EQ(editor::editor_pane_title("/tmp/a.txt", EditModifiedMark, true), "/tmp/a.txt *");
  // Without a name there is nothing to mark, so the asterisk is left out too.
  EXPECT_EQ(editor::editor_pane_title("", EditModifiedMark, true), "");

  EXPECT_EQ(editor::editor_save_question("/tmp/a.txt", 0), "Save changes to /tmp/a.txt?");
  // The name is left out both when it is to be hidden and when the buffer has none.
  EXPECT_EQ(editor::editor_save_question("/tmp/a.txt", EditHideFileName), "Save changes?");
  EXPECT_EQ(editor::editor_save_question("", 0), "Save changes?");

  using Filters = std::vector<std::string>;
  // The separator at the end of the list adds no empty entry, so descriptions and patterns stay in
  // pairs.
  EXPECT_EQ(editor::editor_file_filters("Listings|*.lst|All|*.*|", 0), (Filters{"Listings", "*.lst", "All", "*.*"}));
  // A list given by the program is used as it is, even with the rich text flag; the flag matters
  // for the built-in list that an empty string selects.
  EXPECT_EQ(editor::editor_file_filters("Data;*.dat;", editor::EditRichText), (Filters{"Data", "*.dat"}));
  EXPECT_EQ(editor::editor_file_filters("", 0), (Filters{"Text Files (*.TXT)", "*.TXT", "All Files (*.*)", "*.*"}));
  EXPECT_EQ(editor::editor_file_filters("", editor::EditRichText).front(), "Rich Text Files (*.RTF)");
}

}  // namespace
