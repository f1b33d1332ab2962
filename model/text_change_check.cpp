/*
 * Compares a project's text file with the project in memory and reports the first difference as a
 * number. CHECKINPUTFILECHANGE reads the whole file into a string, check_text_file_change sets a
 * LineReader on it, and compare walks the lines in their fixed order. The format carries no field
 * names, so each line must be consumed even when its value is not compared, or the later ones
 * would be held against the wrong fields. A damaged line overrides any difference found. When all
 * agrees, the code is 0 and the node selection in the file is taken into the project.
 */
#include "model/text_change_check.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "change_check_compare.h"
#include "text_fields.h"
#include "services/file_io.h"
#include "services/fixed_text.h"

namespace model {
namespace {

using text_fields::kRealWidth;

using detail::texts_differ;
using text_fields::field;
using text_fields::parse_int;
using text_fields::parse_real;

// The text layout holds values to about four digits.
constexpr double kLimit = 0.001;

bool rel_differs(double f, double m) { return detail::rel_differs(f, m, kLimit); }
bool rel_floor_differs(double f, double m) { return detail::rel_floor_differs(f, m, kLimit); }

// Hands out the lines of the file one at a time and cuts fixed-width fields from them. Damage is
// remembered instead of returned, so compare can read on without testing each call; the caller
// asks damaged() once at the end.
class LineReader {
 public:
  // Keeps a view, not a copy: the bytes must outlive the reader and the lines it returns.
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  // True once a read found no line or a field off its format; from then every read gives
  // blanks and zeros, and the check's code is the damaged-file code whatever it compared.
  bool damaged() const { return damaged_; }

  // A blank line in the middle is a valid line; only reading past the end is damage. "a\nb" and
  // "a\nb\n" both give two lines, and the third call sets the flag.
  std::string_view next() {
    if (damaged_ || done_ || rest_.empty()) {
      damaged_ = true;
      return {};
    }
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      done_ = true;
      rest_ = {};
    } else {
      rest_.remove_prefix(end + 1);
    }
    // Lines ending in CR LF must give the same fields as lines ending in LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  void skip() { (void)next(); }
  std::string_view text(std::size_t width) { return field(next(), 0, width); }
  std::int32_t int_at(std::string_view line, std::size_t start, std::size_t width) {
    const auto value = parse_int(field(line, start, width));
    if (!value) damaged_ = true;
    return value.value_or(0);
  }
  std::int32_t integer(std::size_t width) { return int_at(next(), 0, width); }
  // `index` counts columns of kRealWidth characters from 0, so index 2 starts at character 2 *
  // kRealWidth.
  double real_at(std::string_view line, std::size_t index) {
    const auto value = parse_real(field(line, index * kRealWidth, kRealWidth));
    if (!value) damaged_ = true;
    return value.value_or(0);
  }
  double real() { return real_at(next(), 0); }
  // Reads a count that will drive a loop over a table with `room` entries. A count outside 0..room
  // is damage and becomes 0, so the loop neither runs nor indexes past the table.
  std::int32_t count(std::size_t width, int room) {
    const std::int32_t n = integer(width);
    if (n >= 0 && n <= room) return n;
    damaged_ = true;
    return 0;
  }

 private:
  std::string_view rest_;
  bool done_ = false;
  bool damaged_ = false;
};

// The comparisons in file order; the first difference ends the check with its code.
std::int32_t compare(const ProjectModel& p, LineReader& in, TzCurveSelection& selection) {
  const ProjectTitle& title = p.PROJECTTITLE;
  const AnalysisOptions& options = p.ANALYSISOPTIONS;
  const PileInfo& pile = p.PILEINFO;
  const OlderValues& old = p.OLDERVALUES;
  const SoilLayerProps& props = p.SOILLAYERPROPS;

  in.skip();  // version line
  in.skip();  // block label
  if (texts_differ(in.text(kTitleFieldLength), title.TITLE)) return 11;
  if (texts_differ(in.text(kTitleFieldLength), title.JOBNUMBER)) return 12;
  if (texts_differ(in.text(kTitleFieldLength), title.ENGINEER)) return 13;
  if (texts_differ(in.text(kTitleFieldLength), title.CLIENT)) return 14;
  (void)in.text(kTitleFieldLength);  // the date line is not compared
  if (texts_differ(in.text(kDescriptionLength), title.DESCRIPTION)) return 15;
  in.skip();

  if (in.integer(3) != old.OPTIONINTS[1]) return 21;
  if (in.integer(3) != old.OPTIONINTS[2]) return 22;
  for (int k = 1; k <= 3; ++k) {
    // k = 1, 2, 3 gives the codes 23, 24 and 25.
    if (rel_differs(in.real(), old.OPTIONREALS[k])) return 22 + k;
  }
  if (in.integer(3) != options.NUMPILELENGTHS) return 26;
  if (in.integer(1) != options.UNITFLAG) return 27;
  in.skip();

  if (in.integer(1) != options.SELECTEDPILETYPE) return 31;
  // The file's type decides how many dimensions its next line holds. From here on it equals the
  // project's type, as a difference has already returned.
  const std::int32_t type = in.integer(1);
  if (type != pile.CURRENTSECTIONTYPE) return 32;
  const int dims = older_dimension_count(type);
  if (dims > 0) {
    const std::string_view line = in.next();
    double value[4] = {};
    for (int k = 0; k < dims; ++k) value[k] = in.real_at(line, k);
    if (rel_differs(value[0], pile.CURRENTDIMS[1])) return 33;
    // For type 6 the columns after the first hold perimeter, area and second moment instead of
    // further dimensions, so they are compared with other fields and have their own codes.
    if (type == 6) {
      if (rel_differs(value[1], pile.PERIMETER)) return 37;
      if (rel_differs(value[2], pile.AREA)) return 38;
      if (rel_differs(value[3], pile.SECONDMOMENT)) return 39;
    } else {
      if (dims >= 2 && rel_differs(value[1], pile.CURRENTDIMS[2])) return 34;
      if (dims == 4 && rel_differs(value[2], pile.CURRENTDIMS[3])) return 35;
      if (dims == 4 && rel_differs(value[3], pile.CURRENTDIMS[4])) return 36;
    }
    // A section type without dimensions has nothing to hold against the pile width.
    if (rel_differs(value[0], pile.PILEWIDTH)) return 391;
  }
  // Six lines with one number each, all read before the first is compared.
  double six[6];
  for (double& v : six) v = in.real();
  if (rel_differs(six[0], pile.CURRENTMODULUS)) return 392;
  // The same code as for the second moment on the dimension line of type 6.
  if (rel_differs(six[1], pile.SECONDMOMENT)) return 39;
  if (rel_differs(six[2], options.MAXPILELENGTH)) return 393;
  if (rel_differs(six[3], pile.TOEAREA)) return 394;
  if (rel_differs(six[4], old.PILEREAL)) return 395;
  if (rel_differs(six[5], p.SOILLAYERTABLE.GROUNDELEVATION)) return 396;
  if (in.integer(1) != old.PILEINT) return 396;
  const std::int32_t pairs = in.count(2, kOldPairs);
  if (pairs != old.PAIRCOUNT) return 397;
  for (int i = 1; i <= pairs; ++i) {
    const std::string_view line = in.next();
    const double first = in.real_at(line, 0);
    const double second = in.real_at(line, 1);
    if (rel_differs(first, old.PAIRFIRST[i])) return 398;
    if (rel_differs(second, old.PAIRSECOND[i])) return 399;
  }
  const std::int32_t pile_switch = in.integer(1);
  if (pile_switch != old.PILESWITCH) return 3991;
  // The extra line exists only for switch 3. The && keeps in.real() from consuming a line in the
  // other cases.
  if (pile_switch == 3 && rel_differs(in.real(), old.PILEREAL2)) return 3992;

  in.skip();
  const std::int32_t layers = in.count(2, kMaxLayers);
  if (layers != p.SOILLAYERTABLE.NUMLAYERS) return 41;
  for (int l = 1; l <= layers; ++l) {
    if (texts_differ(in.text(kNameLength), props.OLDNAME[l])) return 42;
    if (in.integer(2) != props.BELOWWATERTABLE[l]) return 43;
    if (rel_differs(in.real(), p.SOILLAYERTABLE.LAYERTHICKNESS[l])) return 44;
    if (in.integer(2) != props.OLDSOILTYPE[l]) return 45;
    // The whole line is parsed before comparing, so a bad field anywhere on it marks damage even
    // if an earlier parameter differs. params counts from 0, OLDPARAMS from 1.
    const std::string_view line = in.next();
    double params[kMaterialParams];
    for (int k = 0; k < kMaterialParams; ++k) params[k] = in.real_at(line, k);
    for (int k = 1; k <= kMaterialParams; ++k) {
      if (rel_floor_differs(params[k - 1], props.OLDPARAMS[l][k])) return 46;
    }
  }

  in.skip();
  const std::int32_t flag1 = in.integer(1);
  if (flag1 != old.LOADFLAG1) return 51;
  // This line is present only when the flag is not 1, and must be consumed to reach the loads.
  if (flag1 != 1) (void)in.integer(5);  // read and not compared
  {
    const std::string_view line = in.next();
    double loads[3];
    for (int k = 0; k < 3; ++k) loads[k] = in.real_at(line, k);
    if (rel_differs(loads[0], p.PILEHEADLOAD.SETTLEMENTLOAD)) return 531;
    if (rel_differs(loads[1], old.LOADREALS[1])) return 532;
    if (rel_differs(loads[2], old.LOADREALS[2])) return 533;
  }
  const std::int32_t flag2 = in.integer(2);
  if (flag2 != old.LOADFLAG2) return 54;
  if (flag2 != 1) {
    const std::int32_t loads = in.count(3, kOldLoads);
    if (loads != old.LOADCOUNT) return 55;
    for (int i = 1; i <= loads; ++i) {
      const std::string_view line = in.next();
      const std::int32_t number = in.int_at(line, 0, 4);
      // The number takes the first 4 characters. Dropping them lets real_at count from the
      // remainder, so the two reals start at characters 4 and 4 + kRealWidth.
      const double first = in.real_at(field(line, 4, std::string_view::npos), 0);
      const double second = in.real_at(field(line, 4, std::string_view::npos), 1);
      if (number != old.LOADINT[i]) return 561;
      if (rel_differs(first, old.LOADFIRST[i])) return 562;
      if (rel_differs(second, old.LOADSECOND[i])) return 563;
    }
  }
  const std::int32_t flag3 = in.integer(2);
  if (flag3 != old.LOADFLAG3) return 57;
  if (flag3 != 1) {
    for (int l = 1; l <= layers; ++l) {
      if (rel_differs(in.real(), old.LAYERREAL[l])) return 58;
    }
  }
  for (int l = 1; l <= layers; ++l) {
    // One line precedes the first layer's colour. With no layers it is not expected, and the node
    // count follows directly.
    if (l == 1) in.skip();
    if (in.integer(10) != props.OLDCOLOUR[l]) return 61;
    const std::string_view line = in.next();
    // The columns are not in table order: they hold options 3, 1 and 2.
    if (in.int_at(line, 0, 3) != props.OLDLAYEROPTIONS[l][3]) return 62;
    if (in.int_at(line, 3, 3) != props.OLDLAYEROPTIONS[l][1]) return 63;
    if (in.int_at(line, 6, 3) != props.OLDLAYEROPTIONS[l][2]) return 64;
  }

  // Reached only when everything before agreed. The nodes are collected, not compared, so they
  // cannot yield a difference code.
  const std::int32_t nodes = in.count(3, kMaxNodes);
  selection.count = nodes;
  for (int i = 1; i <= nodes; ++i) selection.nodes[i] = in.integer(3);
  return 0;
}

}  // namespace

// Works on a copy of the selection, so the project changes only when the file is undamaged and
// matches throughout.
std::int32_t check_text_file_change(ProjectModel& project, std::string_view bytes) {
  LineReader in(bytes);
  // Nodes past the file's count keep their values: only what the file holds is taken over.
  TzCurveSelection selection = project.TZCURVESELECTION;
  const std::int32_t code = compare(project, in, selection);
  // Tested before the code, because a value replaced by 0 may have caused the difference, or
  // hidden one. Damage after the first difference goes unnoticed, since compare stops there.
  if (in.damaged()) return kTextCheckDamaged;
  if (code == 0) project.TZCURVESELECTION = selection;
  return code;
}

// The code is set first, so each early return, including a failed open or read, reports
// kTextCheckNoFile. An empty file does reach the comparison and counts as damaged.
void CHECKINPUTFILECHANGE(ProjectModel& project, std::string_view file_name, std::int32_t& code) {
  code = kTextCheckNoFile;
  const std::string name(services::trimmed(services::up_to_zero(file_name)));
  if (name.empty()) return;
  // A FIFO or a device would block or never end: only a regular file is read.
  std::error_code error;
  // The overload with an error code returns false instead of throwing when the path cannot be
  // examined.
  if (!std::filesystem::is_regular_file(name, error)) return;
  int handle = 0;
  int status = 0;
  services::FileHandleOpen(services::kFileRead, handle, status, name.c_str());
  if (status != 0) return;
  std::string bytes;
  char block[65536];
  for (;;) {
    int count = 0;
    services::FileHandleRead(handle, block, static_cast<int>(sizeof block), count, status);
    // A count of 0 with status 0 is the normal end; a nonzero status is a failed read. Both leave
    // the loop, so the handle is closed either way.
    if (status != 0 || count <= 0) break;
    bytes.append(block, static_cast<std::size_t>(count));
  }
  services::FileHandleClose(handle);
  // Still the status of the last read, as the close does not touch it. Comparing a partly read
  // file would report damage that the file does not have.
  if (status != 0) return;
  code = check_text_file_change(project, bytes);
}

}  // namespace model
