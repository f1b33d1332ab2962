// Text and number fields: puts, gets, ranges, display formats and the empty values.

#include "dialogs/text_fields.h"

#include <array>
#include <string>

#include "dialog_fixture.h"
#include "services/fixed_text.h"
#include "windows/startup.h"
#include "windows/window_ops.h"

namespace {

using dialog_test::Dialogs;

// Drives the text and number field calls on a loaded dialog and checks three things: the status
// left by the call, the text the field shows and the value kept in its record. The fixture loads
// dialog 700 from the template below before each test. Field 701 has a format block of its own,
// and the others take the default format until a put names one. Most tests run a table of cases in
// order on the same fields, so a case can depend on what an earlier one left there.
constexpr std::string_view kNumbers = R"res(
dialog 700 popup caption
  size 200 120
  DOUBLEEDIT   701   4   4 80 12 "1.5"          border tabstop
  REALEDIT     702   4  20 80 12 ""             border tabstop
  INTEGEREDIT  703   4  36 80 12 "3"            border tabstop
  EDIT         704   4  52 80 12 "Pile Section" border tabstop
  STATIC       705   4  68 80  8 "Width (inches)" left
  DOUBLESPIN   706   4  80 80 12 "0"            border tabstop
  BUTTON         1 100 100 40 14 "OK"           defpushbutton tabstop
end
extension 700
[Formats]
701 (F10.3)
end
)res";

class TextFields : public Dialogs {
 protected:
  void SetUp() override {
    Dialogs::SetUp();
    // The template has to be registered before the load, which finds dialog 700 in it.
    resources(kNumbers);
    dialogs::WDialogLoad(700);
    (void)last_error();
  }
  static std::string shown(int id) { return platform::text(field(id)); }
  static double get_double(int id) {
    // A reader that leaves its output alone, as for an unknown field, makes this return -1.0.
    double v = -1.0;
    dialogs::WDialogGetDouble(id, v);
    return v;
  }
};

// The cases build on each other: the third gives no format and shows 3.50 only because the second
// put left (F5.2) on the field. In the fourth, 123456.00 needs nine characters and the format
// allows five, so asterisks are shown while the reader still returns 123456.0.
TEST_F(TextFields, NumberPutsShowTheFormatAndKeepTheValue) {
  struct Case {
    const char* what;
    int field;
    double value;
    const char* format;
    const char* text;
  } cases[] = {
      {"the format of the dialog's block", 701, 2.25, "", "2.250"},
      {"zero in (F5.2)", 701, 0.0, "(F5.2)", "0.00"},
      {"the last put's format stays", 701, 3.5, "", "3.50"},
      {"too wide: asterisks, full value kept", 701, 123456.0, "(F5.2)", "*****"},
      {"a string field takes the default format", 704, 0.5, "", "0.50000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs::WDialogPutDouble(c.field, c.value, c.format);
    EXPECT_EQ(last_error(), 0);
    EXPECT_EQ(shown(c.field), c.text);
    // Field 704 is a plain EDIT field, so only its text is checked.
    if (c.field != 704) {
      EXPECT_EQ(get_double(c.field), c.value);
    }
  }
}

TEST_F(TextFields, AStringPutIntoANumberFieldSetsTheValueAndDropsTheFormat) {
  dialogs::WDialogPutDouble(701, 1.0, "(F5.2)");
  dialogs::WDialogPutString(701, "12.5   ");
  EXPECT_EQ(shown(701), "12.5");
  EXPECT_EQ(record(701).value, 12.5);
  EXPECT_TRUE(record(701).displayFormat.empty());
  dialogs::WDialogPutDouble(701, 1.0);
  EXPECT_EQ(shown(701), "1.0000");  // back to (G15.5E2)
  // A text that is not a number leaves 0; a blank one has no value.
  dialogs::WDialogPutString(701, "abc");
  EXPECT_EQ(record(701).value, 0.0);
  EXPECT_EQ(record(701).hasValue, 1);
  dialogs::WDialogPutString(701, "   ");
  EXPECT_EQ(record(701).hasValue, 0);
  // Cut by the integer field's limit of 11 characters: the value is the number shown.
  dialogs::WDialogPutString(703, "1234567890123");
  EXPECT_EQ(shown(703), "12345678901");
  // Thirteen digits are cut to eleven. The result is above 2147483647, so it is read as a double.
  EXPECT_EQ(get_double(703), 12345678901.0);
}

// A put outside the field's range reports it and shows the value all the same, which the field
// reads back while not typed in: no earlier text stays on show, whatever the field kind.
TEST_F(TextFields, APutOutsideTheRangeReportsItAndShowsTheValue) {
  // Lambdas without captures convert to plain function pointers, which lets one table hold setters
  // that take different argument types.
  struct Case {
    const char* what;
    int field;
    void (*range)();
    void (*put)();
    // With no format given, five significant digits are shown: 0.25 gives 0.25000, while 1e6 is
    // too large for that and turns to exponent form.
    const char* text;
    double value;  // as each reader gives it back
  } cases[] = {
      {"double", 701, [] { dialogs::WDialogRangeDouble(701, 0.0, 15.0); },
       [] { dialogs::WDialogPutDouble(701, -2.5123456789, "(F7.1)"); }, "-2.5", -2.5123456789},
      {"real", 702, [] { dialogs::WDialogRangeReal(702, 1.0f, 2.0f); }, [] { dialogs::WDialogPutReal(702, 0.25f); },
       "0.25000", 0.25},
      {"integer", 703, [] { dialogs::WDialogRangeInteger(703, 0, 10); }, [] { dialogs::WDialogPutInteger(703, 11); },
       "11", 11.0},
      {"spin", 706, [] { dialogs::WDialogRangeDouble(706, 1.0, 5.0); }, [] { dialogs::WDialogPutDouble(706, 1e6); },
       "0.10000E+07", 1e6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives the field an earlier text, so that a put which reported the error but left the display
    // alone would still show 3.25. It comes before the range because 3.25 is itself outside some
    // of them.
    dialogs::WDialogPutString(c.field, "3.25");
    c.range();
    c.put();
    EXPECT_EQ(last_error(), services::status::kValueOutOfRange);
    EXPECT_EQ(shown(c.field), c.text);
    EXPECT_EQ(get_double(c.field), c.value);
    float real = 0.0f;
    dialogs::WDialogGetReal(c.field, real);
    // -2.5123456789 has no exact float, so the expected value is narrowed in the same way.
    EXPECT_EQ(real, static_cast<float>(c.value));
  }
  EXPECT_EQ(record(701).displayFormat, "(F7.1)");
}

// A bound left out becomes the extreme of the setter's type, with -2147483647 as the lowest
// integer. Leaving out both stores 1000 and -1000, a minimum above the maximum, which means no
// range.
TEST_F(TextFields, RangeSettersStoreTheirBounds) {
  dialogs::WDialogRangeDouble(701, 10.0, 15.0);
  dialogs::WDialogPutDouble(701, 12.0);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(record(701).value, 12.0);

  struct Case {
    const char* what;
    void (*set)();
    double minimum, maximum;
  } cases[] = {
      {"integer minimum only", [] { dialogs::WDialogRangeInteger(703, 5); }, 5.0, 2147483647.0},
      {"integer maximum only", [] { dialogs::WDialogRangeInteger(703, std::nullopt, 9); }, -2147483647.0, 9.0},
      {"real minimum only", [] { dialogs::WDialogRangeReal(702, 0.1f); }, static_cast<double>(0.1f),
       3.4028234663852886e38},
      {"double maximum only", [] { dialogs::WDialogRangeDouble(701, std::nullopt, 2.0); }, -1.7976931348623157e308,
       2.0},
      {"none: removed", [] { dialogs::WDialogRangeInteger(703); }, 1000.0, -1000.0},
      {"minimum above maximum stored as given", [] { dialogs::WDialogRangeInteger(703, 9, 5); }, 9.0, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    // The field is worked out from the expected bounds: a minimum of 0.1f means 702, a maximum of
    // 2.0 means 701, anything else 703. A new case for 701 or 702 with other bounds would be
    // checked against the wrong record unless this line changes too.
    const int id = c.minimum == static_cast<double>(0.1f) ? 702 : (c.maximum == 2.0 ? 701 : 703);
    EXPECT_EQ(record(id).minimum, c.minimum);
    EXPECT_EQ(record(id).maximum, c.maximum);
  }
  // A range switched off by minimum > maximum refuses nothing.
  dialogs::WDialogPutInteger(703, -50);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(shown(703), "-50");
}

TEST_F(TextFields, ReadersTruncateRoundAndGiveTheEmptyValues) {
  // Typed texts (edited, so parsed) as the integer, real and double readers give them.
  struct Case {
    const char* text;
    // The integer reader cuts towards zero, so -2.7 gives -2, and holds 1e20 at the largest int. A
    // comma counts as a decimal point, so "2,5" reads as 2.5.
    int integer;
    double dbl;
  } cases[] = {{"7.9", 7, 7.9}, {"-2.7", -2, -2.7}, {"1e20", 2147483647, 1e20}, {"abc", 0, 0.0}, {"2,5", 2, 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform::set_text(field(704), c.text);
    // The text was set directly on the control, so the modified flag is what makes the readers
    // parse it instead of using the stored value.
    platform::set_modified(field(704), true);
    int i = -1;
    dialogs::WDialogGetInteger(704, i);
    EXPECT_EQ(i, c.integer);
    EXPECT_EQ(get_double(704), c.dbl);
    EXPECT_EQ(last_error(), 0);
  }
  // An unedited numeric field gives its exact value, not the rounding shown.
  dialogs::WDialogPutDouble(701, 1.0 / 3.0, "(F7.5)");
  EXPECT_EQ(shown(701), "0.33333");
  EXPECT_EQ(get_double(701), 1.0 / 3.0);
  float r = 0.0f;
  dialogs::WDialogGetReal(701, r);
  EXPECT_EQ(r, static_cast<float>(1.0 / 3.0));

  // Blank: the empty values, and 1010 all the same.
  dialogs::WDialogPutString(702, "");
  // The starting values differ from the empty ones, so each -999 must have come from its reader.
  int i = 1;
  float f = 1.0f;
  double d = 1.0;
  dialogs::WDialogGetInteger(702, i);
  EXPECT_EQ(last_error(), services::status::kValueUndefined);
  dialogs::WDialogGetReal(702, f);
  dialogs::WDialogGetDouble(702, d);
  EXPECT_EQ(i, -999);
  EXPECT_EQ(f, -999.0f);
  EXPECT_EQ(d, -999.0);
  // Field 702 is still blank; only the value that stands for blank changes, and the next read
  // gives 0.0.
  windows::WDialogSetEmptyValues(0, 0.0f, 0.0);
  dialogs::WDialogGetDouble(702, d);
  EXPECT_EQ(d, 0.0);
  // No such field: the output stays as it was.
  d = 4.0;
  dialogs::WDialogGetDouble(799, d);
  EXPECT_EQ(last_error(), services::status::kInvalidField);
  EXPECT_EQ(d, 4.0);
}

// The caller's buffer is filled to its full length with no terminating null, hence the comparisons
// by explicit size. "Pile Section" has 12 characters: five places take "Pile ", and sixteen take
// it all plus four blanks.
TEST_F(TextFields, StringsAreCutToTheCallersText) {
  std::array<char, 5> five{};
  dialogs::WDialogGetString(704, services::TextRef(five.data(), five.size()));
  EXPECT_EQ(std::string_view(five.data(), five.size()), "Pile ");
  std::array<char, 16> sixteen{};
  dialogs::WDialogGetString(704, services::TextRef(sixteen.data(), sixteen.size()));
  EXPECT_EQ(std::string_view(sixteen.data(), sixteen.size()), "Pile Section    ");
  int length = 0;
  dialogs::WDialogGetStringLength(704, length);
  EXPECT_EQ(length, 12);
  // Unlike the number readers, which leave their output as it was for an unknown field, the string
  // reader blanks it.
  dialogs::WDialogGetString(799, services::TextRef(five.data(), five.size()));
  EXPECT_EQ(last_error(), services::status::kInvalidField);
  EXPECT_EQ(std::string_view(five.data(), five.size()), "     ");
}

// A unit in brackets at the end is replaced, and a label without one gets it appended. The two
// blanks before "(cm)" come out as one.
TEST_F(TextFields, UnitsLabelReplacesTheUnitWord) {
  struct Case {
    const char* before;
    int code;
    const char* after;
  } cases[] = {{"Width (inches)", 3, "Width (mm)"},
               {"Width (mm)", 7, "Width (cm)"},
               {"Width", 1, "Width (inches)"},
               {"Margin  (cm)", 0, "Margin (points)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    dialogs::WDialogPutString(705, c.before);
    dialogs::DialogPutUnitsLabel(705, c.code);
    EXPECT_EQ(shown(705), c.after);
  }
}

TEST_F(TextFields, StatusesWithoutADialogOrField) {
  dialogs::WDialogPutInteger(799, 1);
  EXPECT_EQ(last_error(), services::status::kInvalidField);
  // With no current dialog the status is kNoDialog even though 701 and 703 are valid fields. The
  // unknown-field check above has to run first, while dialog 700 is still current.
  dialogs::dialog_state().CurrentDialogId = 0;
  dialogs::WDialogPutDouble(701, 2.0);
  EXPECT_EQ(last_error(), services::status::kNoDialog);
  dialogs::WDialogRangeInteger(703, 1, 2);
  EXPECT_EQ(last_error(), services::status::kNoDialog);
}

}  // namespace
