// The plain-text project file: one walk over its layout serves the writer and the reader.

#include "model/text_project_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "services/atomic_save.h"
#include "services/number_text.h"
#include "text_fields.h"

namespace model {
namespace {

using text_fields::kRealWidth;
// Compared with the length in bytes of the trimmed path; a path of exactly 256 passes.
constexpr std::size_t kMostNameBytes = 256;

// The layout, field by field, in file order. The visitor writes or reads each field; counts and
// the section type drive the walk with the value just written or read. A visitor that failed
// ends the walk.
template <class Model, class Visitor>
void walk(Model& m, Visitor& v) {
  ProjectTitle& t = m.PROJECTTITLE;
  // A literal holds its line's place in the layout. The writer writes the words, while the reader
  // takes one line here without comparing it, so adding or dropping a literal shifts every later
  // field.
  v.literal("Fundara 2.3");
  v.literal("Title");
  v.text(t.TITLE.ref(), "title");
  v.text(t.JOBNUMBER.ref(), "job number");
  v.text(t.ENGINEER.ref(), "design engineer");
  v.text(t.CLIENT.ref(), "client");
  v.text(t.PROJECTDATE.ref(), "date");
  v.text(t.DESCRIPTION.ref(), "description");
  v.literal("Option");
  v.integer(m.ANALYSISOPTIONS.NUMPILELENGTHS, 3, "length increment number");
  v.integer(m.PILEHEADLOAD.LOADINCREMENTS, 3, "number of load increments");
  v.integer(m.DESIGNFACTORS.STANDARD, 3, "design standard");
  DesignFactors& f = m.DESIGNFACTORS;
  // Thirteen lines of one value each, in the order of this list. The two sets differ in order: the
  // total factor follows the tension factor in the first and precedes it in the second. Evening
  // that out would swap the two values when an existing file is read.
  for (double* x : {&f.SHAFTFACTOR1, &f.BASEFACTOR1, &f.TENSIONFACTOR1, &f.TOTALFACTOR1, &f.SHAFTFACTOR2,
                    &f.BASEFACTOR2, &f.TOTALFACTOR2, &f.TENSIONFACTOR2, &f.MODELFACTOR, &f.TENSIONLOAD1,
                    &f.COMPRESSIONLOAD1, &f.TENSIONLOAD2, &f.COMPRESSIONLOAD2})
    v.reals({x}, "design factor");
  v.reals({&m.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR}, "internal shaft reduction factor");
  PileInfo& pile = m.PILEINFO;
  v.integer(pile.PLUGGED, 3, "plugged-base option");
  v.reals({&pile.CURRENTZONEABOVE}, "depth factor X1");
  v.reals({&pile.CURRENTZONEBELOW}, "depth factor X2");
  v.literal("Pile");
  v.integer(m.ANALYSISOPTIONS.SELECTEDPILETYPE, 1, "pile type");
  v.integer(pile.CURRENTSECTIONTYPE, 1, "section type");
  // After a failed read the section type is still the project's earlier one, so it must not choose
  // the branch below.
  if (!v.ok()) return;
  switch (pile.CURRENTSECTIONTYPE) {
    case kSectionCircular:
    case kSectionOctagonal:
      v.reals({&pile.CURRENTDIMS[1]}, "section dimensions");
      break;
    case kSectionRectangular:
    case kSectionPipe:
      // Values passed in one call share one line, here two fields of 24 columns, whereas separate
      // calls would make separate lines.
      v.reals({&pile.CURRENTDIMS[1], &pile.CURRENTDIMS[2]}, "section dimensions");
      break;
    case kSectionH:
      v.reals({&pile.CURRENTDIMS[1], &pile.CURRENTDIMS[2], &pile.CURRENTDIMS[3], &pile.CURRENTDIMS[4]},
              "section dimensions");
      break;
    case kSectionUserDefined:
      // The second moment is in this line and again on its own line below; on a read the later one
      // stands.
      v.reals({&pile.CURRENTDIMS[1], &pile.PERIMETER, &pile.AREA, &pile.SECONDMOMENT}, "section dimensions");
      break;
    // An unknown section type has no dimension line, in writing and in reading alike, so the two
    // stay in step.
    default:
      break;
  }
  // Must follow the switch: the reader derives the pile width from the first dimension just read.
  // The writer does nothing here.
  v.dimensions_read(pile);
  v.reals({&pile.CURRENTMODULUS}, "elastic modulus");
  v.reals({&pile.SECONDMOMENT}, "second moment of area");
  v.reals({&m.ANALYSISOPTIONS.MAXPILELENGTH}, "maximum pile length");
  v.reals({&pile.PILELENGTH}, "pile length");
  v.reals({&m.SOILLAYERTABLE.GROUNDELEVATION}, "ground surface elevation");
  v.reals({&m.ANALYSISOPTIONS.PILEHEADDEPTH}, "pile head depth");
  v.literal("Soil");
  SoilLayerProps& props = m.SOILLAYERPROPS;
  v.count(m.SOILLAYERTABLE.NUMLAYERS, 2, kMaxLayers, "number of layers");
  // The reader's count has refused anything outside 0 to kMaxLayers by now. The loops below index
  // the layer arrays with this number, so the walk must not pass here after a failure.
  if (!v.ok()) return;
  const int layers = m.SOILLAYERTABLE.NUMLAYERS;
  for (int l = 1; l <= layers && v.ok(); ++l) {
    v.text(props.OLDNAME[l].ref(), "layer name");
    v.integer(props.BELOWWATERTABLE[l], 2, "below-water-table flag");
    v.reals({&m.SOILLAYERTABLE.LAYERTHICKNESS[l]}, "layer thickness");
    v.integer(props.OLDSOILTYPE[l], 2, "soil type");
    v.integer(props.OLDMETHODCODE[l], 3, "model number");
    v.integer(props.OLDSTRENGTHINPUT[l], 2, "strength input kind");
    auto& p = props.OLDPARAMS[l];
    // Eight fields of 24 columns make a line of 192 characters; p[3], for example, starts after
    // the first 48.
    v.reals({&p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &p[8]}, "layer parameters");
    // Only options 5 and 6 are here; options 1 to 4 follow in the second pass over the layers.
    v.integers({&props.OLDLAYEROPTIONS[l][5], &props.OLDLAYEROPTIONS[l][6]}, 2, "layer options");
    v.reals({&m.TZQZMODELTABLE.FSMAX[l], &m.TZQZMODELTABLE.FBMAX[l]}, "fs-max and fb-max");
  }
  v.literal("Load");
  v.reals({&m.PILEHEADLOAD.SETTLEMENTLOAD}, "axial load");
  v.integer(pile.LOADDIRECTION, 2, "load direction");
  v.literal("GUI");
  // The second pass uses the layer count of the Soil block again, as the file does not repeat it.
  for (int l = 1; l <= layers && v.ok(); ++l) {
    v.integer(props.OLDCOLOUR[l], 10, "layer colour");
    auto& o = props.OLDLAYEROPTIONS[l];
    // The file's order is 3, 1, 2, 4, not the index order; sorting it would mix up the flags of
    // existing files.
    v.integers({&o[3], &o[1], &o[2], &o[4]}, 3, "layer display flags");
  }
  v.count(m.TZCURVESELECTION.count, 3, kMaxNodes, "number of selected nodes");
  if (!v.ok()) return;
  for (int i = 1; i <= m.TZCURVESELECTION.count && v.ok(); ++i)
    v.integer(m.TZCURVESELECTION.nodes[i], 3, "selected node");
}

// The records the file holds: the reader fills a copy of them and puts them back only when the
// whole file has been read.
struct Staged {
  ProjectTitle PROJECTTITLE;
  AnalysisOptions ANALYSISOPTIONS;
  PileHeadLoad PILEHEADLOAD;
  DesignFactors DESIGNFACTORS;
  PileInfo PILEINFO;
  SoilLayerTable SOILLAYERTABLE;
  SoilLayerProps SOILLAYERPROPS;
  TzQzModelTable TZQZMODELTABLE;
  TzCurveSelection TZCURVESELECTION;

  // Starts from the project's own records, not blank ones, so fields the file does not carry keep
  // their values when whole records are put back. A record newly used by the walk needs a member,
  // an initialiser here and a line in put_into; without the last, what was read for it would be
  // dropped silently.
  explicit Staged(const ProjectModel& m)
      : PROJECTTITLE(m.PROJECTTITLE), ANALYSISOPTIONS(m.ANALYSISOPTIONS), PILEHEADLOAD(m.PILEHEADLOAD),
        DESIGNFACTORS(m.DESIGNFACTORS), PILEINFO(m.PILEINFO), SOILLAYERTABLE(m.SOILLAYERTABLE),
        SOILLAYERPROPS(m.SOILLAYERPROPS), TZQZMODELTABLE(m.TZQZMODELTABLE), TZCURVESELECTION(m.TZCURVESELECTION) {}
  void put_into(ProjectModel& m) const {
    m.PROJECTTITLE = PROJECTTITLE;
    m.ANALYSISOPTIONS = ANALYSISOPTIONS;
    m.PILEHEADLOAD = PILEHEADLOAD;
    m.DESIGNFACTORS = DESIGNFACTORS;
    m.PILEINFO = PILEINFO;
    m.SOILLAYERTABLE = SOILLAYERTABLE;
    m.SOILLAYERPROPS = SOILLAYERPROPS;
    m.TZQZMODELTABLE = TZQZMODELTABLE;
    m.TZCURVESELECTION = TZCURVESELECTION;
  }
};

TextFileOutcome passed() {
  TextFileOutcome out;
  out.ok = true;
  return out;
}

// ---- the writer -------------------------------------------------------------------------------

class Writer {
 public:
  std::string bytes;
  TextFileOutcome outcome = passed();

  bool ok() const { return outcome.ok; }
  void literal(std::string_view text) { line(text); }
  // A line feed would end the text's line early and shift every field after it, so a text
  // holding one (a description typed over several lines) is refused; a lone CR reads back.
  void text(services::TextRef t, const char* name) {
    // The ok() test keeps the first refusal's field and reason. The line is still added
    // afterwards, so the bytes count only while the outcome is ok.
    if (ok() && t.view().find('\n') != std::string_view::npos) {
      outcome.ok = false;
      outcome.field = name;
      outcome.reason = "The " + std::string(name) + " holds a line break, which a line of the text file cannot carry.";
    }
    line(t.view());
  }
  void integer(std::int32_t& value, int width, const char* name) { integers({&value}, width, name); }
  void count(std::int32_t& value, int width, int, const char* name) { integer(value, width, name); }
  void integers(std::initializer_list<std::int32_t*> values, int width, const char* name) {
    std::string out;
    for (std::int32_t* value : values) {
      // The field has 16 columns and is cut to `width` below, so a width may not exceed 16; the
      // widest the walk asks for is 10.
      services::FixedText<16> field = services::FixedText<16>::blank();
      const std::string format = "(I" + text_fields::whole_text(width) + ")";
      services::IntegerToString(*value, field.ref(), format);
      const std::string_view text = field.view().substr(0, static_cast<std::size_t>(width));
      // Asterisks mark a number too wide for its format: under "(I3)" 999 fits, but 1000 and -100
      // do not.
      if (ok() && text.find('*') != std::string_view::npos) {
        outcome.ok = false;
        outcome.field = name;
        outcome.reason = "The " + std::string(name) + " " + text_fields::whole_text(*value) + " does not fit its " +
                         text_fields::whole_text(width) + " columns of the text file.";
      }
      // Fields stand side by side without a separator: 5 and 12 in two columns each give " 512",
      // which the reader can split only by the same width.
      out += text;
    }
    line(out);
  }
  void reals(std::initializer_list<double*> values, const char*) {
    std::string out;
    for (double* value : values) {
      // ES24.14 keeps 15 significant digits, so one third reads back as 0.333333333333333. No
      // width test is needed: a sign, 16 characters of digits and point and at most five of
      // exponent make 22 of the 24 columns.
      services::FixedText<kRealWidth> field = services::FixedText<kRealWidth>::blank();
      services::IDoubleToString(*value, field.ref(), "(ES24.14)");
      out += field.view();
    }
    line(out);
  }
  void dimensions_read(PileInfo&) {}

 private:
  void line(std::string_view text) {
    bytes += text;
    bytes += "\r\n";
  }
};

// ---- the reader -------------------------------------------------------------------------------

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes), ended_(bytes.empty()) {}
  TextFileOutcome outcome = passed();

  bool ok() const { return outcome.ok; }
  void literal(std::string_view) { (void)next("block tag"); }
  void text(services::TextRef t, const char* name) {
    if (const auto l = next(name)) t.assign(*l);
  }
  void integer(std::int32_t& value, int width, const char* name) { integers({&value}, width, name); }
  void count(std::int32_t& value, int width, int most, const char* name) {
    integer(value, width, name);
    // The range is tested only once the number has parsed; otherwise `value` is still the earlier
    // one and a second message would replace the first.
    if (ok() && (value < 0 || value > most))
      fail(name, "the " + std::string(name) + " " + text_fields::whole_text(value) + " is outside 0 to " +
                     text_fields::whole_text(most));
  }
  void integers(std::initializer_list<std::int32_t*> values, int width, const char* name) {
    const auto l = next(name);
    if (!l) return;
    std::size_t at = 0;
    for (std::int32_t* value : values) {
      // A line cut short gives a blank field, which is refused instead of read as 0: " 5" fills
      // the first of two 2-column options and fails on the second. Text after the last field is
      // ignored.
      const auto v = text_fields::parse_int(text_fields::field(*l, at, static_cast<std::size_t>(width)));
      if (!v) return fail(name, "the " + std::string(name) + " is not a whole number");
      *value = *v;
      at += static_cast<std::size_t>(width);
    }
  }
  void reals(std::initializer_list<double*> values, const char* name) {
    const auto l = next(name);
    if (!l) return;
    std::size_t at = 0;
    for (double* value : values) {
      const auto v = text_fields::parse_real(text_fields::field(*l, at, kRealWidth));
      if (!v) return fail(name, "the " + std::string(name) + " is not a number");
      *value = *v;
      // Moves on by the full field width, however few characters the number itself takes.
      at += kRealWidth;
    }
  }
  void dimensions_read(PileInfo& pile) {
    // The pile width has no field of its own in the file; it repeats the first dimension.
    if (ok()) pile.PILEWIDTH = pile.CURRENTDIMS[1];
  }

 private:
  std::optional<std::string_view> next(const char* name) {
    // After a failure no further line is taken, so the line number and reason of the first failure
    // stand.
    if (!ok()) return std::nullopt;
    // Counted before the test for the end, so a file that is too short is reported at the line
    // where the field was expected.
    ++line_;
    if (ended_) {
      fail(name, std::string("the file ends before the ") + name);
      return std::nullopt;
    }
    const std::size_t end = rest_.find('\n');
    std::string_view l = rest_.substr(0, end);
    // A last line without a line feed is still a full line.
    if (end == std::string_view::npos) {
      ended_ = true;
      rest_ = {};
    } else {
      rest_.remove_prefix(end + 1);
      // A line feed at the very end closes the last line and does not open an empty one: "a\r\n"
      // holds one line, not two.
      if (rest_.empty()) ended_ = true;
    }
    // Drops a single CR, so files with CR LF and with LF alone both read.
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    return l;
  }
  void fail(const char* name, const std::string& what) {
    outcome.ok = false;
    outcome.line = line_;
    outcome.field = name;
    outcome.reason = "Line " + text_fields::whole_text(line_) + ": " + what + ".";
  }

  std::string_view rest_;
  bool ended_;
  int line_ = 0;
};

std::string file_path(std::string_view file_name) { return std::string(services::trimmed(file_name)); }

// A name the file routines cannot take: blank, too long, or a folder.
std::optional<std::string> bad_name(const std::string& path) {
  if (path.find_first_not_of(" \t") == std::string::npos) return "The file name is blank.";
  if (path.size() > kMostNameBytes) return "The file name is longer than 256 characters.";
  std::error_code error;
  // The error_code form does not throw. A path that does not exist or cannot be examined gives
  // false and passes, leaving the save or the open to report its own error.
  if (std::filesystem::is_directory(path, error)) return "\"" + path + "\" is a folder.";
  return std::nullopt;
}

TextFileOutcome failed(std::string reason) {
  TextFileOutcome out;
  out.reason = std::move(reason);
  return out;
}

}  // namespace

TextFileOutcome text_project_bytes(const ProjectModel& project, std::string& bytes) {
  Writer writer;
  // The writer walks a copy: the walk hands out the references the reader fills.
  const auto copy = std::make_unique<Staged>(project);
  walk(*copy, writer);
  // The text is handed over even when the outcome is a refusal, so callers must look at the
  // outcome before using it.
  bytes = std::move(writer.bytes);
  return writer.outcome;
}

TextFileOutcome read_text_project(ProjectModel& project, std::string_view bytes) {
  const auto staged = std::make_unique<Staged>(project);
  Reader reader(bytes);
  walk(*staged, reader);
  // All or nothing: after a failure on any line the project is left exactly as it was.
  if (reader.ok()) staged->put_into(project);
  return reader.outcome;
}

TextFileOutcome SAVEINPUTTXTFILE(const ProjectModel& project, std::string_view file_name) {
  const std::string path = file_path(file_name);
  if (auto bad = bad_name(path)) return failed(*bad);
  std::string bytes;
  TextFileOutcome outcome = text_project_bytes(project, bytes);
  // The whole text is built before the file is touched, so a value that does not fit leaves an
  // existing file alone.
  if (!outcome.ok) return outcome;
  const int error = services::atomic_save(path, [&](int fd) { return services::write_fully(fd, bytes.data(), bytes.size()); });
  // kSaveAbandoned is not a system error number, so it gets its own words instead of strerror's.
  if (error != 0)
    return failed("Could not save \"" + path + "\": " +
                  (error == services::kSaveAbandoned ? std::string("the write was abandoned") : std::strerror(error)) +
                  ".");
  return outcome;
}

TextFileOutcome OPENINPUTTXTFILE(ProjectModel& project, std::string_view file_name) {
  const std::string path = file_path(file_name);
  if (auto bad = bad_name(path)) return failed(*bad);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failed("Could not open \"" + path + "\": " + std::strerror(errno) + ".");
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came; this is no failure, so it tries again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first, because close may change errno.
      const int error = errno;
      ::close(fd);
      return failed("Could not read \"" + path + "\": " + std::strerror(error) + ".");
    }
    if (got == 0) break;
    // A read may return fewer bytes than the buffer holds, so only `got` of them are added.
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return read_text_project(project, bytes);
}

}  // namespace model
