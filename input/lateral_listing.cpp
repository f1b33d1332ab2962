// The lateral input listing: a banner, then headed blocks of "label, tab, value" lines written
// one after another through the editor's public routines, each placed by a running line number.

#include "input/lateral_listing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "editor/options.h"
#include "editor/text_routines.h"
#include "editor/window.h"
#include "model/maker_notice.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "windows/child_windows.h"

namespace input {
namespace {

// Labels are cut or padded to exactly this many columns, and highlight_value counts on it to find
// where a value begins, so the two must change together.
constexpr int kLabelWidth = 75;
// Colours are packed as red + green * 256 + blue * 65536, so this is pure blue; kValueBack is red
// 255 with green and blue 210, a light pink.
constexpr int kBlue = 255 * 65536;
constexpr int kBlack = 0;
constexpr int kValueBack = 255 + 210 * 256 + 210 * 65536;
constexpr int kBackground = 245 + 245 * 256 + 245 * 65536;
constexpr int kBannerWidth = 55;
// Caps for the loops over load rows and pile segments, so that a stored count larger than the
// model's arrays cannot index past them.
constexpr int kMaxLoadRows = model::kLateralLoadRows;
constexpr int kMaxSegments = model::kPileSegments;

// An unknown code gives an empty view. The codes here and in model_lines must match: one added
// only here is never listed, and one added only there is listed with an empty model name.
std::string_view model_text(int code) {
  switch (code) {
    case 11: return "Air";
    case 12: return "Water";
    case 21: return "API Soft Clay";
    case 22: return "Soft Clay (Matlock)";
    case 23: return "Stiff Clay without water (Reese)";
    case 24: return "Modified Stiff Clay without water (Brown)";
    case 25: return "Stiff Clay with water (Reese)";
    case 31: return "API Sand";
    case 32: return "Sand (Reese)";
    case 33: return "Liquefied Sand";
    case 41: return "Weak Rock (Reese)";
    case 42: return "Strong Rock";
    case 43: return "Massive Rock";
    case 51: return "Elastic-Plastic Model";
    case 52: return "Elastic Model";
    default: return {};
  }
}

// An empty result tells the caller to leave out the whole soil type line.
std::string_view soil_type_text(int code) {
  switch (code) {
    case 1: return "Null Material";
    case 2: return "Clay Material";
    case 3: return "Sand Material";
    case 4: return "Weak Rock Material";
    default: return {};
  }
}

// An empty result makes the caller skip the section's dimensions as well as its type line.
std::string_view section_text(int code) {
  switch (code) {
    case 1: return "Circualr Section";
    case 2: return "Ractangular Section";
    case 3: return "Octangonal Section";
    case 4: return "H Section";
    case 5: return "Pipe Section";
    case 6: return "User Defined Section";
    default: return {};
  }
}

// A number converted with its edit descriptor: the field's width, the number first, blanks
// after it; ten asterisks when it does not fit.
std::string number_text(std::string out) {
  // Example: 18.5 through "(F7.2)" is "  18.50"; lead is 2, and the result is "18.50  ". The
  // length stays 7, so the highlight covers the same width whatever the number's size.
  const std::string_view kept = services::trimmed(out);
  const std::size_t lead = kept.find_first_not_of(' ');
  // A blank or empty field has no first digit to move forward, and substr with npos would throw.
  if (lead == std::string_view::npos) return std::string(kept);
  return std::string(kept.substr(lead)) + std::string(lead, ' ');
}
std::string integer(int value, std::string_view format) {
  services::FixedText<10> text;
  services::IntegerToString(value, text.ref(), format);
  return number_text(std::string(text.view()));
}
std::string real(double value, std::string_view format) {
  services::FixedText<15> text;
  services::IDoubleToString(value, text.ref(), format);
  return number_text(std::string(text.view()));
}

// A field listed on one line: its own line ends become blanks.
std::string one_line(std::string_view field) {
  std::string out(services::trimmed(field));
  std::replace(out.begin(), out.end(), '\r', ' ');
  std::replace(out.begin(), out.end(), '\n', ' ');
  return out;
}

// A layer name: its trailing blanks dropped, its leading blanks moved behind it, as a number's
// are.
std::string layer_name(std::string_view field) {
  const std::string line = one_line(field);
  // For an empty name find_first_not_of gives npos; taking the smaller of that and the size turns
  // it into 0, which keeps both substr and the blank count valid.
  const std::size_t leading = std::min(line.find_first_not_of(' '), line.size());
  return line.substr(leading) + std::string(leading, ' ');
}

// Every line end of the description as CR LF, so that its length counts each one as two.
std::string with_crlf(std::string_view field) {
  const std::string_view kept = services::trimmed(field);
  std::string out;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const char ch = kept[i];
    if (ch == '\r' || ch == '\n') {
      // Steps over the LF of a pair, which would otherwise be counted as a second line end.
      if (ch == '\r' && i + 1 < kept.size() && kept[i + 1] == '\n') ++i;
      out += "\r\n";
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

std::string label_field(std::string_view label) {
  std::string out(label.substr(0, kLabelWidth));
  out.resize(kLabelWidth, ' ');
  return out;
}

// Writes lines in sequence and keeps the place of the current one. Each writing method calls
// begin() to move to the next line and get its character position in start_, inserts its text
// there, then formats ranges measured from start_. banner() has to come first, because the
// counting starts at the line below it. The state mirrors the editor's text, so text inserted by
// other means would put the later lines in the wrong place.
class Listing {
 public:
  void banner() {
    std::string text;
    const auto line = [&](std::string_view s) {
      // Cut and padded like a label, so every banner line is as wide as the rules above and below.
      std::string l(s.substr(0, kBannerWidth));
      l.resize(kBannerWidth, ' ');
      text += l + "\r\n";
    };
    const std::string rule(kBannerWidth, '=');
    line(rule);
    line("    " + std::string(model::kProductName) + " lateral pile input listing");
    line("    Version 1.0.0");
    line("    Project data as the lateral analysis reads it");
    line("    Values are shown as stored, in SI units");
    line(rule);
    editor::WEditPutText(services::trimmed(text));
    counter_ = 7;
  }

  void heading(std::string_view word, bool before = false) {
    begin();
    // With before set, the format is applied at the position ahead of the insertion; otherwise it
    // is applied to the word once it is in. The range covers the word without its line end.
    if (before) format(start_, start_ + static_cast<int>(word.size()), 1, kBlue, -1);
    editor::WEditPutTextPart(std::string(word) + "\r\n", start_);
    if (!before) format(start_, start_ + static_cast<int>(word.size()), 1, kBlue, -1);
  }
  void blank() {
    begin();
    editor::WEditPutTextPart("\r\n", start_);
  }
  // The reset of the line after a heading's blank line: the next item goes on that line.
  void reset() {
    begin();
    // Clears bold and sets black from here on, over a span far longer than a line, so that the
    // heading's style does not carry into the items below it.
    format(start_, start_ + 5000, 0, kBlack, -1);
    // Only item() clears this flag, so an item must follow directly. A blank or a rule in between
    // would move start_, and the next item would then be inserted at that line's position.
    reset_pending_ = true;
  }
  void item(std::string_view label, std::string_view value, int tabs = 1) {
    // After a reset the line has already been taken; a second begin() would count a line that was
    // never written.
    if (!reset_pending_) begin();
    reset_pending_ = false;
    editor::WEditPutTextPart(label_field(label) + std::string(static_cast<std::size_t>(tabs), '\t') +
                                 std::string(value) + "\r\n",
                             start_);
    highlight_value(static_cast<int>(value.size()), tabs);
  }
  // An item whose label holds a number: the number is highlighted too.
  void numbered(std::string_view prefix, std::string_view number, std::string_view suffix, std::string_view value) {
    // This does not look at reset_pending_, so it must not be the first line after a reset().
    begin();
    editor::WEditPutTextPart(
        label_field(std::string(prefix) + std::string(number) + std::string(suffix)) + "\t" + std::string(value) + "\r\n",
        start_);
    const int at = start_ + static_cast<int>(prefix.size());
    // The width of two matches the "(I2)" numbers passed in. With start_ at 1 and the 27-character
    // prefix "Length for Pile Segment No ", the number is at 28 and 29.
    format(at, at + 2, 0, -1, kValueBack);
    highlight_value(static_cast<int>(value.size()), 1);
  }
  void rule(int dashes) {
    begin();
    editor::WEditPutTextPart(std::string(static_cast<std::size_t>(dashes), '-') + "\r\n", start_);
  }
  // The description may take several lines: the count goes on after them.
  void description(std::string_view text) {
    item("Description:", text);
    counter_ = editor::WEditPos(1, start_ + 79 + static_cast<int>(text.size())) - 1;
  }
  void underlined(std::string_view text) {
    begin();
    editor::WEditPutTextPart(std::string(text) + "\r\n", start_);
    editor::WEditFormatArgs args;
    // Ends at the text's own length, so the underline stops before the line end.
    args.ito = start_ + static_cast<int>(text.size());
    args.iunderline = 1;
    editor::WEditFormatText(start_, args);
  }
  // The soil-layer count: its reset comes after the line is in.
  void count_then_reset(std::string_view label, std::string_view value) {
    // One begin() serves both the text and the reset, and reset_pending_ stays false, so the next
    // call moves on to a fresh line.
    begin();
    editor::WEditPutTextPart(label_field(label) + "\t" + std::string(value) + "\r\n", start_);
    format(start_, start_ + 5000, 0, kBlack, -1);
    highlight_value(static_cast<int>(value.size()), 1);
  }

 private:
  // Advances before use, so between calls counter_ is the number of the last line taken. The first
  // call must not advance, because banner() has already set counter_ to the first free line.
  void begin() {
    ++counter_;
    if (first_) {
      --counter_;
      first_ = false;
    }
    // Mode 2 turns a line number into the character position where that line starts; description()
    // uses mode 1 for the way back. It is asked anew for each line because earlier lines differ in
    // length.
    start_ = editor::WEditPos(2, counter_);
  }
  // A negative colour or back leaves that argument at its default. The test is >= 0 and not a test
  // for nonzero, because kBlack is 0 and has to be passed on.
  static void format(int from, int to, int bold, int colour, int back) {
    editor::WEditFormatArgs args;
    args.ito = to;
    args.ibold = bold;
    if (colour >= 0) args.icolour = colour;
    if (back >= 0) args.ibackcolour = back;
    editor::WEditFormatText(from, args);
  }
  void highlight_value(int n, int tabs) {
    // Example: with start_ at 1 and one tab, the label fills 1 to 75, the tab is 76 and the value
    // starts at 77. The tabs given here must be the number actually written.
    const int at = start_ + kLabelWidth + tabs;
    format(at, at + n, 0, -1, kValueBack);
  }

  int counter_ = 7;
  int start_ = 1;
  bool first_ = true;
  bool reset_pending_ = false;
};

// The integer code a real parameter holds; none when it is no number or out of range.
int model_code(double value) {
  // Converting a double outside the range of int is undefined, so such values are turned away
  // first. The limits are exclusive because the cast drops the fraction: -2147483648.5 still
  // becomes -2147483648. The 0 returned matches no model, so model_lines lists nothing for it.
  if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return 0;
  return static_cast<int>(value);
}

// One line of a model's block: its label, the index into the layer's parameters and the edit
// descriptor for the number. The views point at string literals, so they stay valid after the
// table is built.
struct ParameterLine {
  std::string_view label;
  int parameter;
  std::string_view format;
};

// The switch picks a table of lines for the model and one loop at the end writes it. What a
// parameter index means depends on the model: index 5 is the subgrade K for sands, the RQD for
// code 41 and Poisson's ratio for code 51. The lines follow reading order, not index order, so 7
// may come before 3.
void model_lines(Listing& l, int code, const services::Array1<double, model::kMaterialParams>& p) {
  constexpr std::string_view kWeight = "Soil Unit Weight (kN/m^3):";
  constexpr std::string_view kSu = "Undrained shear strength (kPa):";
  constexpr std::string_view kSuRate = "Increase rate of undrained shear strength with depth (kPa/m):";
  constexpr std::string_view kE50 = "E50 Parameter:";
  constexpr std::string_view kJ = "J Parameter:";
  constexpr std::string_view kK = "Subgrade K (kN/m^3):";
  constexpr std::string_view kUcs = "Unconfined Compressive strength (MPa):";
  constexpr std::string_view kYoung = "Young's Modulus (kPa):";
  constexpr std::string_view kYoungRate = "Increase rate of Young's Modulus with Depth (kPa/m):";
  std::vector<ParameterLine> lines;
  switch (code) {
    case 11:
    case 12: lines = {{kWeight, 1, "(F7.2)"}}; break;
    case 21: lines = {{kWeight, 1, "(F7.2)"}, {kSu, 2, "(F7.2)"}, {kSuRate, 7, "(F7.2)"}, {kE50, 3, "(F7.3)"}, {kJ, 4, "(F7.3)"}}; break;
    case 22: lines = {{kWeight, 1, "(F7.2)"}, {kSu, 2, "(F7.2)"}, {kSuRate, 7, "(F7.2)"}, {kE50, 3, "(F7.3)"}, {kJ, 4, "(F7.2)"}}; break;
    case 23: lines = {{kWeight, 1, "(F7.2)"}, {kSu, 2, "(F7.2)"}, {kSuRate, 7, "(F7.2)"}, {kE50, 3, "(F8.5)"}, {kJ, 4, "(F8.5)"}}; break;
    case 24:
      lines = {{kWeight, 1, "(F7.2)"}, {kSu, 2, "(F7.2)"}, {kSuRate, 7, "(F7.2)"}, {kE50, 3, "(F8.5)"}, {kJ, 4, "(F8.5)"},
               {kK, 5, "(F10.2)"}};
      break;
    case 25: lines = {{kWeight, 1, "(F7.2)"}, {kSu, 2, "(F7.2)"}, {kSuRate, 7, "(F7.2)"}, {kE50, 3, "(F8.5)"}, {kK, 5, "(F10.2)"}}; break;
    case 31:
    case 32: lines = {{kWeight, 1, "(F7.2)"}, {"Effective friction angle (deg):", 2, "(F7.2)"}, {kK, 5, "(F10.2)"}}; break;
    // Leaves the table empty, so the model's name is listed with no parameters under it.
    case 33: break;
    case 41:
      lines = {{kWeight, 1, "(F7.2)"},
               {kUcs, 2, "(F7.2)"},
               {"Increase rate of unconfined compressive strength with depth (MPa/m):", 7, "(F7.2)"},
               {"Eps-rm Parameter:", 3, "(F10.5)"},
               {"Initial Modulus, Eir (kPa):", 4, "(F10.2)"},
               {"Rock RQD:", 5, "(F7.2)"}};
      break;
    case 42: lines = {{kWeight, 1, "(F7.2)"}, {kUcs, 2, "(F7.2)"}}; break;
    case 43: lines = {{kWeight, 1, "(F7.2)"}, {kUcs, 2, "(F7.2)"}, {kYoung, 4, "(F10.2)"}, {kYoungRate, 8, "(F7.2)"}}; break;
    case 51:
      lines = {{kWeight, 1, "(F7.2)"}, {kUcs, 2, "(F7.2)"}, {kYoung, 4, "(F10.2)"}, {"Poisson's Ratio:", 5, "(F7.2)"},
               {kYoungRate, 8, "(F10.2)"}};
      break;
    case 52:
      lines = {{kWeight, 1, "(F7.2)"}, {"Spring Constant (kPa):", 4, "(F10.2)"},
               {"Increase rate of Spring Constant with Depth (kPa/m):", 8, "(F10.2)"}};
      break;
    // Returns before the name line, so an unknown code leaves no trace in the layer's block.
    default: return;
  }
  l.item("Soil Model Type:", model_text(code));
  for (const ParameterLine& line : lines) l.item(line.label, real(p[line.parameter], line.format));
}

}  // namespace

// Opens a child window with an editor in it, then writes the blocks from top to bottom: title,
// options, pile, soil layers and loads. The window must be opened and the editor started before
// the Listing is used, since its routines write to the editor without being given a window. The
// model is only read.
void INPUTFILEEDITOR(const model::ProjectModel& m) {
  int window = -1;
  windows::WindowOpenChildArgs open;
  open.width = 600;
  open.height = 600;
  open.title = "TAVIR Input File Viewer";
  open.backgroundColour = kBackground;
  windows::WindowOpenChild(window, open);
  editor::WEditFileArgs args;
  args.fileName = "";
  args.mode = 3;
  args.menuId = 0;
  args.flags = 0x800165;
  args.fontNumber = 3;
  args.fontSize = 8;
  editor::WEditFile(args);

  Listing l;
  l.banner();
  const model::ProjectTitle& title = m.PROJECTTITLE;
  l.heading("Title", true);
  l.blank();
  l.reset();
  l.item("Project Title:", one_line(title.TITLE.view()));
  l.item("Job Number:", one_line(title.JOBNUMBER.view()));
  l.item("Design Engineer:", one_line(title.ENGINEER.view()));
  // The second tab is passed to item() so that the highlight moves along with the value.
  l.item("Date:", one_line(title.PROJECTDATE.view()), 2);
  // The one title field that keeps its line ends; the others are flattened by one_line so that
  // each takes exactly one counted line.
  l.description(with_crlf(title.DESCRIPTION.view()));
  l.rule(75);
  l.blank();

  const model::AnalysisOptions& o = m.ANALYSISOPTIONS;
  const model::LateralPileInput& run = m.LATERALPILEINPUT;
  const std::string elements = integer(o.NUMPILELENGTHS, "(I7)");
  const std::string tolerance = real(run.TOLERANCE, "(ES7.1)");
  const std::string iterations = integer(run.ITERATIONS, "(I7)");
  const std::string steps = integer(run.LOADSTEPS, "(I7)");
  const std::string displacement = real(run.HEADDISPLACEMENT, "(F7.2)");
  const std::string initial = real(run.INITIALLOADSTEP, "(F7.2)");
  l.heading("Option");
  l.blank();
  l.reset();
  l.item("Number of Pile Elements:", elements);
  l.item("Convergence Tolerance:", tolerance);
  l.item("Maximum number of iterations for each step:", iterations);
  l.item("Maximum number of load steps:", steps);
  l.item("Maximum displacement at the pile head (m):", displacement);
  l.item("Initial load step:", initial);
  l.item("Units of Input and Analyses:", o.UNITFLAG == 1 ? "SI Units" : "English Units");
  l.rule(85);
  l.blank();

  const model::PileInfo& pile = m.PILEINFO;
  const model::LateralLoadInput& load = m.LATERALLOADINPUT;
  l.heading("Pile Input");
  l.blank();
  l.reset();
  l.item("Pile Type", o.SELECTEDPILETYPE == 1 ? "Driven Pile" : "Bored Pile/Drilled Shaft");
  const int section = pile.CURRENTSECTIONTYPE;
  // A section code outside 1 to 6 lists neither a type nor dimensions.
  if (const std::string_view text = section_text(section); !text.empty()) {
    l.item("Section Type:", text);
    const auto dim = [&](std::string_view label, int k) { l.item(label, real(pile.CURRENTDIMS[k], "(F5.2)")); };
    switch (section) {
      case 1:
      case 3: dim("Section Diameter (m):", 1); break;
      case 2:
        dim("Section Width (m):", 1);
        dim("Section Height (m):", 2);
        break;
      case 4:
        dim("Section Width (m):", 1);
        dim("Section Height (m):", 2);
        dim("Web Thickness (m):", 3);
        dim("Flange Thickness (m):", 4);
        break;
      case 5:
        dim("Outside Diameter (m):", 1);
        dim("Inside Diameter (m):", 2);
        break;
      // Only code 6 gets here, since section_text has already filtered out the codes it does not
      // know.
      default: dim("Section width (m):", 1); break;
    }
  }
  l.blank();
  l.item("Pile Length (m):", real(o.MAXPILELENGTH, "(F6.2)"));
  l.item("Pile Material Stiffness (kPa):", real(pile.CURRENTMODULUS, "(ES11.3)"));
  // Only the user defined section lists its stored properties; every other code shows the word
  // Default in place of numbers.
  if (section == 6) {
    l.item("Pile Perimeter (m):", real(pile.PERIMETER, "(F5.3)"));
    l.item("Section Area (m^2):", real(pile.AREA, "(F5.3)"));
    l.item("Moment of Inertia (m^4):", real(pile.SECONDMOMENT, "(ES11.3)"));
  } else {
    l.item("Pile Perimeter (m):", "Default");
    l.item("Section Area (m^2):", "Default");
    l.item("Moment of Inertia (m^4):", "Default");
  }
  l.blank();
  l.item("Surface Angle (deg):", real(run.SURFACEANGLE, "(F6.2)"));
  l.item("Pile Batter (deg):", real(run.BATTER, "(F6.2)"));
  l.item("Pile Top Level (m):", real(m.SOILLAYERTABLE.GROUNDELEVATION, "(F6.2)"));
  l.blank();
  const bool plastic = load.BENDINGOPTION == 1;
  l.item("Plastic Pile Section:", plastic ? "Yes" : "No");
  l.item("Pile Segment Number:", integer(load.SEGMENTCOUNT, "(I2)"));
  // The line above shows the stored count, while the loops stop at the array's end. A count of
  // zero or less lists no segments.
  const int segments = std::min(load.SEGMENTCOUNT, kMaxSegments);
  for (int k = 1; k <= segments; ++k)
    l.numbered("Length for Pile Segment No ", integer(k, "(I2)"), " (m):", real(load.SEGMENTLENGTH[k], "(F6.1)"));
  // A second pass, so that all lengths come before the first moment or stiffness. Both branches
  // read the same SEGMENTSTIFFNESS entry; BENDINGOPTION only chooses the label.
  for (int k = 1; k <= segments; ++k) {
    if (load.BENDINGOPTION != 0) {
      l.numbered("Plastic Moment for Pile Segment No ", integer(k, "(I2)"), " (kN.m):",
                 real(load.SEGMENTSTIFFNESS[k], "(F10.2)"));
    } else {
      l.numbered("Bending Stiffness for Pile Segment No ", integer(k, "(I2)"), "(kPa):",
                 real(load.SEGMENTSTIFFNESS[k], "(F10.2)"));
    }
  }
  l.blank();
  switch (load.HEADCONNECTION) {
    case 0: l.item("Pile Head Boundary Condition:", "Free Pile Head"); break;
    case 1: l.item("Pile Head Boundary Condition:", "Rigid Pile Head"); break;
    case 2:
      l.item("Pile Head Boundary Condition:", "Partialy Restrained");
      l.item("Rotational Spring (kN.m/rad):", real(load.ROTATIONALSPRING, "(F10.2)"));
      break;
    // Any other code writes no boundary condition line at all.
    default: break;
  }
  l.rule(85);
  l.blank();

  const model::SoilLayerTable& table = m.SOILLAYERTABLE;
  const model::SoilLayerProps& props = m.SOILLAYERPROPS;
  l.heading("Soil Layer");
  l.blank();
  l.count_then_reset("The total number of soil layers:", integer(table.NUMLAYERS, "(I2)"));
  // Also bounds the P-multiplier loop at the end, so both loops cover the same layers.
  const int layers = std::min(table.NUMLAYERS, model::kMaxLayers);
  for (int i = 1; i <= layers; ++i) {
    l.blank();
    l.item("Soil Layer No:", integer(i, "(I2)"));
    l.item("Soil Layer Name:", layer_name(props.OLDNAME[i].view()));
    // Two separate tests, so a flag that is neither 1 nor 0 lists no water table line.
    if (props.BELOWWATERTABLE[i] == 1) l.item("Soil Layer under water table:", "Yes");
    if (props.BELOWWATERTABLE[i] == 0) l.item("Soil Layer under water table:", "No");
    if (const std::string_view type = soil_type_text(props.OLDSOILTYPE[i]); !type.empty()) l.item("Soil Layer Type:", type);
    l.item("Soil Layer Thickness (m):", real(table.LAYERTHICKNESS[i], "(F7.2)"));
    // Entry 6 of a layer's parameters holds the model code, stored as a real like its neighbours,
    // so it is converted before the lookup.
    model_lines(l, model_code(props.OLDPARAMS[i][6]), props.OLDPARAMS[i]);
  }

  l.rule(85);
  l.blank();
  l.heading("Load");
  l.blank();
  l.reset();
  // The value 1 means static here; every other value is listed as cyclic, together with its cycle
  // count.
  if (load.CYCLICOPTION == 1) {
    l.item("Load Type:", "Static");
  } else {
    const std::string cycles = integer(load.CYCLECOUNT, "(I4)");
    l.item("Load Type:", "Cyclic");
    l.item("Number of Cyclic Loads:", cycles);
  }
  l.blank();
  l.underlined("Load at the pile head");
  l.item("Horizontal force at pile head (kN):", real(load.LATERALNODALLOAD[1], "(F10.2)"));
  l.item("Bending moment at pile head (kN.m):", real(load.LATERALNODALLOAD[2], "(F10.2)"));
  l.item("Vertical force at pile head (kN):", real(load.VERTICALNODALLOAD[1], "(F10.2)"));
  l.blank();
  // The value 1 means there is no distributed load, as it means no group effect for GROUPOPTION
  // further down.
  if (load.DISTRIBUTEDOPTION == 1) {
    l.item("Distributed load along the pile shaft:", "No");
  } else {
    const int rows = std::min(load.LOADROWCOUNT, kMaxLoadRows);
    const std::string count = integer(load.LOADROWCOUNT, "(I4)");
    l.item("Distributed load along the piel shaft:", "Yes");
    l.item("Number of Distributed Load Points:", count);
    // Keeps the depth's divisor at 1 or more when no elements are set.
    const int nodes = std::max(1, o.NUMPILELENGTHS);
    for (int k = 1; k <= rows; ++k) {
      l.blank();
      l.item("Distributed Load No:", integer(k, "(I3)"));
      // Each row lists its node's depth and loads; a node the dialog would refuse lists none.
      const int node = load.LOADROWNODE[k];
      // A pile of n elements has n + 1 nodes, and the node must also lie within the model's
      // arrays, because it indexes NODESHEAR and NODEMOMENT below. The row's number line is
      // already written and stays.
      if (node < 1 || node > std::min(o.NUMPILELENGTHS + 1, model::kLateralNodes)) continue;
      // Node 1 is the pile head at depth 0. Example: with 100 elements on a 20 m pile, node 51
      // gives 50 * 20 / 100 = 10.00 m.
      l.item("Distributed Load Depth (m):", real((node - 1) * o.MAXPILELENGTH / nodes, "(F7.2)"));
      l.item("Distributed Horizontal Load (kN/m):", real(load.NODESHEAR[node], "(F10.2)"));
      l.item("Distributed Bending Moment (kN.m/m):", real(load.NODEMOMENT[node], "(F10.2)"));
    }
  }
  l.blank();
  if (load.GROUPOPTION == 1) {
    l.item("Pile Group Effect:", "No");
    // The P-multipliers close the listing, so there is nothing left to write without a group. A
    // block added after them would need this return changed.
    return;
  }
  l.item("Pile Group Effect:", "Yes");
  l.item("Number of P-Multiplier:", integer(table.NUMLAYERS, "(I2)"));
  // The label is a temporary string, which lives until item() has returned, so the view passed to
  // it stays valid. The layer number is not highlighted, unlike in numbered().
  for (int i = 1; i <= layers; ++i)
    l.item("P-Multiplier for Layer No " + integer(i, "(I3)") + ": ", real(load.PMULTIPLIER[i], "(F10.2)"));
}

}  // namespace input
