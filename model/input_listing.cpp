// The input listing: a fixed-column report of the older single-pile input.

#include "model/input_listing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>
#include <cstring>
#include <optional>
#include <vector>

#include "model/material_models.h"
#include "services/atomic_save.h"
#include "services/number_text.h"

namespace model {
namespace {

// The text is made in a blank 32-character field and its first width characters are returned, so
// the width passed here has to agree with the one inside the format, or the column is cut short or
// runs wide.
std::string number(double value, std::string_view format, std::size_t width) {
  services::FixedText<32> field = services::FixedText<32>::blank();
  services::IDoubleToString(value, field.ref(), format);
  return std::string(field.view().substr(0, width));
}

// Works as number does, for whole values and with a 16-character field.
std::string whole(int value, std::string_view format, std::size_t width) {
  services::FixedText<16> field = services::FixedText<16>::blank();
  services::IntegerToString(value, field.ref(), format);
  return std::string(field.view().substr(0, width));
}

// A small count as text (format widths and decimals), without the locale.
std::string digits(int n) {
  // The longest int, -2147483648, takes 11 characters, so 16 are enough. to_chars writes no
  // terminating zero, which is why the string is built from the range up to end.
  char buffer[16];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, n);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The width goes both into the format and into the cut: f(x, 7, 2) asks for "(F7.2)" and keeps 7
// characters. Calling with one w keeps the two in step, which the fixed columns of the tables rely
// on.
std::string f(double value, int w, int d) {
  return number(value, "(F" + digits(w) + "." + digits(d) + ")", static_cast<std::size_t>(w));
}
std::string e11(double value) { return number(value, "(E11.4)", 11); }
std::string i(int value, int w) { return whole(value, "(I" + digits(w) + ")", static_cast<std::size_t>(w)); }
// Returns exactly width characters: a longer text loses its end, a shorter one gets blanks.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

// A record built with column positions: at(c, text) continues at column c (1 = the first),
// over what is there or after blanks.
class Record {
 public:
  // Columns count from 1, so column must be at least 1; 0 would wrap to a huge offset in the
  // unsigned start. On an empty record, at(3, "12") gives two blanks and then 12, four characters
  // in all. Returning the record lets calls be chained.
  Record& at(int column, std::string_view text) {
    const auto start = static_cast<std::size_t>(column - 1);
    // The line has to grow before the replace, as std::string::replace throws when its start lies
    // past the end. It never shrinks, so text to the right of the piece written stays.
    if (line_.size() < start + text.size()) line_.resize(std::max(line_.size(), start + text.size()), ' ');
    line_.replace(start, text.size(), text);
    return *this;
  }
  const std::string& text() const { return line_; }

 private:
  std::string line_;
};

// Five characters wide: the blanks after the dash overwrite what the record held there, and they
// set the line's length when the last slot has no value.
constexpr std::string_view kDash = "-    ";

class Listing {
 public:
  // The report so far. Lines are only appended, so the order of the calls is the order in the
  // listing.
  std::string bytes;

  // The line end is spelled out as CR LF, so it is the same on every platform as long as the bytes
  // are written untranslated. Without an argument it gives an empty line.
  void line(std::string_view text = {}) {
    bytes += text;
    bytes += "\r\n";
  }
  // Two blanks follow the equals sign here and three in text_line; a number's field brings its own
  // width.
  void number_line(std::string_view label, const std::string& value) { line(label_of(label) + " =  " + value); }
  void text_line(std::string_view label, std::string_view value) { line(label_of(label) + " =   " + std::string(value)); }
  // The counts are chosen per name, as the name's length is not allowed for here: "Program Title"
  // has 13 characters, and 57 + 1 + 13 + 1 + 35 makes 107, the width of the rules at the top.
  void banner(std::string_view name, int before, int after) {
    line(std::string(static_cast<std::size_t>(before), '=') + " " + std::string(name) + " " +
         std::string(static_cast<std::size_t>(after), '='));
  }

 private:
  // Right-aligns the label in 54 characters, which puts the equals sign in column 56. The size
  // test keeps the unsigned subtraction from wrapping; a label of 54 characters or more is kept
  // whole and pushes the sign to the right.
  static std::string label_of(std::string_view label) {
    std::string out;
    if (label.size() < 54) out.assign(54 - label.size(), ' ');
    out += label;
    return out;
  }
};

// A value replacing the placeholder of a column: the column slot, where it starts and its text.
struct Filled {
  // Index into the slots list given to columns, from 0.
  int slot;
  // Counted from 1 and independent of the slot's own column, since a number may be wider than the
  // dash: Su has its dash at 88 but its 7-character value at 84.
  int column;
  std::string text;
};

// Placeholders at the slots' columns but where a value stands, in column order.
std::string columns(Record record, const std::vector<int>& slots, const std::vector<Filled>& values) {
  // Each slot gets either its value or the dash, never both. The record came by value, so the
  // caller's copy is unchanged.
  for (std::size_t s = 0; s < slots.size(); ++s) {
    // The first value with this slot number wins, and a value whose slot is not in the list is not
    // printed.
    const auto value = std::find_if(values.begin(), values.end(), [&](const Filled& v) { return v.slot == static_cast<int>(s); });
    if (value == values.end())
      record.at(slots[s], kDash);
    else
      record.at(value->column, value->text);
  }
  return record.text();
}

// The basic table's filled columns by soil type and strength input kind; none for a layer
// without a line.
std::optional<std::vector<Filled>> basic_values(std::int32_t type, std::int32_t kind, const double* p) {
  // Slots: Su, Phi, UCS, SPT-N, Qc, the rate.
  if (type == 1) return std::vector<Filled>{};
  // No value here means that the layer's row is dropped, whereas the empty list returned for type
  // 1 prints the row with a dash in every slot.
  if (type < 2 || type > 4) return std::nullopt;
  // The kind picks the strength column and p[2] always holds the strength. For kind 1 the type
  // decides which column that is: Su for 2, Phi for 3, UCS for 4. The rate, where one is shown,
  // comes from p[8].
  switch (kind) {
    case 1:
      if (type == 2) return std::vector<Filled>{{0, 84, f(p[2], 7, 2)}, {5, 128, f(p[8], 5, 2)}};
      if (type == 3) return std::vector<Filled>{{1, 94, f(p[2], 5, 2)}};
      return std::vector<Filled>{{2, 101, f(p[2], 7, 2)}, {5, 127, f(p[8], 5, 2)}};
    // The same column for types 2 to 4, and no rate, so slot 5 keeps its dash.
    case 2:
      return std::vector<Filled>{{3, 109, f(p[2], 5, 1)}};
    case 3:
      if (type == 3) return std::vector<Filled>{{4, 116, f(p[2], 7, 2)}, {5, 128, f(p[8], 5, 2)}};
      return std::vector<Filled>{{4, 118, f(p[2], 7, 2)}, {5, 127, f(p[8], 5, 2)}};
    default:
      return std::nullopt;
  }
}

struct AdditionalRow {
  std::string_view name;
  std::vector<Filled> values;
};

// The additional table's filled columns of an older method's layout.
std::vector<Filled> additional_values(OlderListingLayout layout, const double* p) {
  // Slots: Alpha/K, Beta/K/K0, Nq/n, Phi/m, fs, fb, Er-m, Mu-m.
  switch (layout) {
    // An empty list still prints the row, with a dash in all eight slots.
    case OlderListingLayout::none: return {};
    case OlderListingLayout::alpha: return {{0, 46, f(p[3], 5, 2)}};
    // The slots need not follow the parameters: p[5] goes to slot 3, and slot 2 stays a dash.
    case OlderListingLayout::icp_clay: return {{0, 46, f(p[3], 5, 2)}, {1, 54, f(p[4], 5, 2)}, {3, 71, f(p[5], 5, 2)}};
    case OlderListingLayout::api_sand: return {{1, 53, f(p[3], 5, 2)}, {2, 61, f(p[4], 5, 1)}};
    case OlderListingLayout::interface: return {{3, 71, f(p[3], 5, 2)}};
    case OlderListingLayout::user: return {{4, 78, f(p[3], 8, 1)}, {5, 91, f(p[4], 8, 1)}};
    case OlderListingLayout::beta: return {{1, 53, f(p[3], 5, 2)}};
    case OlderListingLayout::rational_beta:
      return {{0, 45, f(p[3], 5, 2)}, {1, 53, f(p[4], 5, 2)}, {2, 61, f(p[5], 5, 2)}, {3, 70, f(p[6], 5, 2)}};
    case OlderListingLayout::general_rock:
      return {{0, 45, f(p[3], 5, 2)}, {1, 53, f(p[4], 5, 2)}, {2, 61, f(p[5], 5, 2)}, {6, 103, f(p[6], 8, 1)},
              {7, 114, f(p[7], 5, 2)}};
    case OlderListingLayout::user_rock:
      return {{4, 78, f(p[3], 8, 1)}, {5, 91, f(p[4], 8, 1)}, {6, 103, f(p[5], 8, 1)}, {7, 114, f(p[6], 5, 2)}};
  }
  // Reached only by a layout value outside the enumeration; it is then treated as none.
  return {};
}

// The size is fixed at 24: an entry too many does not compile, while one too few leaves an empty
// text that prints as a line of blanks.
constexpr std::array<std::string_view, 24> kNotes{
    "Notes: Su       -   Undrained shear strength of cohesive soils",
    "       Phi      -   Effective friction angle of granular soils",
    "       UCS      -   Unconfined compressive strength of rock",
    "       Qc       -   Cone tip resistance",
    "       SPT-N    -   Blow Counts from SPT testing",
    "       dSu/dy   -   Undrained shear strength increase rate with depth",
    "       dUCS/dy  -   Unconfined compressive strength increase rate with depth",
    "       Qc/dy    -   Cone tip resistance increase rate with depth",
    "       Alpha    -   Adhesion Factor for shaft resistance",
    "       Beta     -   Empirical factor for shaft resistance",
    "       Nq       -   Bearing capacity factor for sand",
    "       Ncr      -   Bearing capacity factor for rock",
    "       YSR      -   Yield stress ratio",
    "       St       -   Sensitivity factor",
    "       K0       -   Coefficient of horizontal stress",
    "       K/K0     -   Coefficient for construction effects",
    "       n        -   Coefficient to determine the preconsolidation stress and varies between 0.15 and 0.47",
    "       m        -   Coefficient to determine the preconsolidation stress and varies between 0.6 and 1.0",
    "       Phi-f    -   Interface friction angle during failure for ICP Clay",
    "       Phi-v    -   Interface friction angle during failure for ICP Sand",
    "       fs       -   Ultimate shaft resistance",
    "       fb       -   Ultimate end bearing resistance",
    "       Er-m     -   Elastic modulus of rock mass",
    "       Mu-m     -   Poisson's Ratio for rock mass",
};

}  // namespace

// Builds the whole report in memory and only reads the model, so the same project gives the same
// bytes and a failed save cannot leave half a report behind in the string.
std::string input_listing_bytes(const ProjectModel& m) {
  Listing out;
  const ProjectTitle& t = m.PROJECTTITLE;
  const PileInfo& pile = m.PILEINFO;
  const SoilLayerProps& props = m.SOILLAYERPROPS;

  out.line(std::string(107, '='));
  out.line(std::string(27, ' ') + "Fundara - A Program for Single Piles under Axial Loading");
  out.line(std::string(49, ' ') + "Version 2.0");
  out.line(std::string(107, '='));

  out.banner("Program Title", 57, 35);
  out.text_line("Title", t.TITLE.view());
  out.text_line("Job Number", t.JOBNUMBER.view());
  out.text_line("Engineer", t.ENGINEER.view());
  out.text_line("Client", t.CLIENT.view());
  out.text_line("Date", t.PROJECTDATE.view());
  out.text_line("Description", t.DESCRIPTION.view());
  out.line();

  out.banner("Program Option", 48, 43);
  out.number_line("Number of Pile Elements", i(m.ANALYSISOPTIONS.NUMPILELENGTHS, 5));
  out.number_line("Resistance factor for shaft resistance in compression", f(m.DESIGNFACTORS.SHAFTFACTOR1, 5, 2));
  out.number_line("Resistance factor for end bearing resistance", f(m.DESIGNFACTORS.BASEFACTOR1, 5, 2));
  out.number_line("Resistance factor for shaft resistance in tension", f(m.DESIGNFACTORS.TENSIONFACTOR1, 5, 2));
  out.number_line("Empirical depth factor for upper layer, X1", f(pile.CURRENTZONEABOVE, 5, 2));
  out.number_line("Empirical depth factor for lower layer, X2", f(pile.CURRENTZONEBELOW, 5, 2));
  // Any value but 1 prints as unplugged; the pile type and the load type below fall to their
  // second text in the same way.
  out.text_line("Plugged condition for steel open-ended pile", pile.PLUGGED == 1 ? "Plugged" : "UnPlugged");
  out.number_line("Reduction factor for the internal shaft resistance", f(m.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR, 5, 2));
  out.text_line("Engineering Units", m.ANALYSISOPTIONS.UNITFLAG == kUnitsSI ? "SI Units" : "English Units");
  out.line();

  out.banner("Pile Information", 48, 41);
  out.text_line("Pile Type", m.ANALYSISOPTIONS.SELECTEDPILETYPE == 1 ? "Driven Pile" : "Bored Pile / Drilled Shaft");
  // Dimensions count from 1, and their meaning depends on the section type: d[2] is a height for a
  // rectangle and the internal diameter for a pipe.
  const auto& d = pile.CURRENTDIMS;
  auto section = [&](std::string_view name) { out.text_line("Section Type", padded(name, 20)); };
  // Stands in for the three rows that the user-defined section fills with its own perimeter, area
  // and moment of inertia.
  auto defaults = [&] {
    out.text_line("Pile Perimeter (m)", "Default");
    out.text_line("Section Area (m^2)", "Default");
    out.text_line("Moment of Inertia (m^4)", "Default");
  };
  // An unknown section type prints no section rows at all, just the blank line after the switch.
  switch (pile.CURRENTSECTIONTYPE) {
    case kSectionCircular:
    case kSectionOctagonal:
      section(pile.CURRENTSECTIONTYPE == kSectionCircular ? "Circular Section" : "Octangonal Section");
      out.number_line("Section Diameter (m)", f(d[1], 5, 2));
      defaults();
      break;
    case kSectionRectangular:
      section("Rectangular Section");
      out.number_line("Section Width (m)", f(d[1], 5, 2));
      out.number_line("Section Height (m)", f(d[2], 5, 2));
      defaults();
      break;
    case kSectionH:
      section("Steel H Section");
      out.number_line("Section Width (m)", f(d[1], 5, 2));
      out.number_line("Section Height (m)", f(d[2], 5, 2));
      out.number_line("Web Thickness (m)", f(d[3], 5, 2));
      out.number_line("Flange Thickness (m)", f(d[4], 5, 2));
      defaults();
      break;
    case kSectionPipe:
      section("Steel Pipe Section");
      out.number_line("External Diameter (m)", f(d[1], 5, 2));
      out.number_line("Internal Diameter (m)", f(d[2], 5, 2));
      defaults();
      break;
    case kSectionUserDefined:
      section("User Defined Section");
      out.number_line("Section Diameter (m)", f(d[1], 5, 2));
      out.number_line("Pile Perimeter (m)", f(pile.PERIMETER, 5, 2));
      out.number_line("Section Area (m^2)", f(pile.AREA, 5, 2));
      // The exponent form keeps small values readable: 0.0031 would print as 0.00 with two
      // decimals.
      out.number_line("Moment of Inertia (m^4)", e11(pile.SECONDMOMENT));
      break;
    default:
      break;
  }
  out.line();
  out.number_line("Pile Material Stiffness (kPa)", e11(pile.CURRENTMODULUS));
  out.number_line("Pile Length (m)", f(m.ANALYSISOPTIONS.MAXPILELENGTH, 5, 1));
  out.number_line("Pile Top Level (m) ", f(m.SOILLAYERTABLE.GROUNDELEVATION, 5, 1));
  out.line();

  // Held to the arrays' size because both layer loops index by it; a negative count gives tables
  // without rows.
  const int layers = std::clamp(m.SOILLAYERTABLE.NUMLAYERS, 0, kMaxLayers);
  out.banner("Soil Layer Information", 48, 35);
  out.line();
  out.line("Basic Soil Properties:");
  out.line();
  out.line("Soil    Soil Layer                          Soil Layer      Under     Soil Unit                                              dSu/dy  ");
  out.line("Layer   Name                                Thickness       Water      Weight        Su      Phi     UCS    SPT-N    Qc      dQc/dy  ");
  out.line("Number                                          (m)         Table     (kN/m^3)      (kPa)   (Deg)   (MPa)  (Blows)  (MPa)    dUCS/dy ");
  out.line("------  ----------------------------------  -----------     -----     ---------     -----   -----   -----  -------  ------  ---------");
  for (int l = 1; l <= layers; ++l) {
    // Shifted back by one so that p[k] is OLDPARAMS[l][k]; p[0] must not be read through it.
    const double* p = &props.OLDPARAMS[l][1] - 1;  // p[1]..p[8]
    const auto values = basic_values(props.OLDSOILTYPE[l], props.OLDSTRENGTHINPUT[l], p);
    // The row is left out but l still counts on, so the printed layer numbers stay those of the
    // project and may have gaps.
    if (!values) continue;
    Record r;
    // Cut to 37 characters, the name ends in column 47 at the latest and stays clear of the
    // thickness at 49.
    r.at(3, i(l, 2)).at(11, props.OLDNAME[l].view().substr(0, 37)).at(49, f(m.SOILLAYERTABLE.LAYERTHICKNESS[l], 4, 1));
    r.at(63, padded(props.BELOWWATERTABLE[l] != 0 ? "Yes" : "No", 5)).at(74, f(p[1], 4, 1));
    // The last slot at 129 with its five-character dash ends in column 133, the length of the rule
    // below the table.
    out.line(columns(r, {88, 96, 104, 112, 120, 129}, *values));
  }
  out.line(std::string(133, '-'));
  out.line();
  out.line();
  out.line("Additional Soil Properties for Pile Axial Capacity:");
  out.line();
  out.line("                                            Alpha   Beta     Nq      Phi-cv                                            ");
  out.line("Soil    Analysis Model Name                 -----   ----     ---     ------      fs         fb        Er-m       Mu-m  ");
  out.line("Layer                                        YSR     ST      Ncr     Phi-f      (kPa)      (kPa)      (kPa)            ");
  out.line("Number                                                               (Deg)                                             ");
  out.line("                                            -----   ----    -----   --------                                           ");
  out.line("                                              K     K/K0      n        m                                               ");
  out.line("------  ----------------------------------  -----   -----   -----   --------   --------   --------   --------   -------");
  for (int l = 1; l <= layers; ++l) {
    const double* p = &props.OLDPARAMS[l][1] - 1;
    // A method code without a row in the older listing's table gives a null pointer, and the layer
    // is skipped as in the basic table.
    const OlderListingRow* row = older_listing_row(props.OLDMETHODCODE[l]);
    if (row == nullptr) continue;
    Record r;
    // The padded name fills columns 10 to 59, and columns then writes its slots over the end of
    // it, so the name has to be placed first.
    r.at(3, i(l, 2)).at(10, padded(row->name, 50));
    out.line(columns(r, {48, 56, 64, 73, 84, 95, 105, 116}, additional_values(row->layout, p)));
  }
  // 119 dashes and a blank make 120 characters, where the dash of the last slot, at 116, ends.
  out.line(std::string(119, '-') + " ");
  // Longer notes bypass padded because it would cut them: the one for n has 105 characters.
  for (std::string_view note : kNotes) out.line(note.size() < 100 ? padded(note, 100) : std::string(note));
  out.line();
  out.line();
  out.banner("Loading Information", 48, 35);
  out.line();
  out.number_line("Axial load at the pile head (kN)", f(m.PILEHEADLOAD.SETTLEMENTLOAD, 7, 1));
  out.line();
  out.text_line("Load Type", pile.LOADDIRECTION == 1 ? "Compression" : "Tension");
  return out.bytes;
}

// Failures are reported in the outcome's reason; path is filled in either case.
ListingOutcome write_input_listing(const ProjectModel& project, const std::string& folder) {
  ListingOutcome outcome;
  outcome.path = folder.empty() ? std::string(kInputListingName) : folder + "/" + std::string(kInputListingName);
  // Stops before the save, since the bare file name would otherwise be taken relative to the
  // working directory.
  if (folder.empty()) {
    outcome.reason = "There is no folder for the input listing.";
    return outcome;
  }
  const std::string bytes = input_listing_bytes(project);
  // The result is 0 on success, otherwise kSaveAbandoned or a system error number.
  const int error = services::atomic_save(
      outcome.path, [&](int fd) { return services::write_fully(fd, bytes.data(), bytes.size()); });
  if (error != 0) {
    // kSaveAbandoned is no system error, so it gets its own words instead of going to strerror.
    outcome.reason = "Could not write \"" + outcome.path + "\": " +
                     (error == services::kSaveAbandoned ? std::string("the write was abandoned") : std::strerror(error)) + ".";
    return outcome;
  }
  // Set only once the save has returned 0.
  outcome.ok = true;
  return outcome;
}

}  // namespace model
