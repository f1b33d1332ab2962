// The change check against the saved project file, in the 2.3 layout: title, option, pile, soil,
// load and layer blocks compared value by value, then the node selection and legacy code taken
// over from a file that matches.

#include "model/binary_change_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "change_check_compare.h"
#include "project_file_layout.h"
#include "project_file_messages.h"
#include "project_file_names.h"
#include "services/file_io.h"
#include "services/fixed_text.h"

namespace model {
namespace {

using detail::texts_differ;

// The binary file holds every value to full precision.
constexpr double kLimit = 1.0e-6;

bool rel_differs(double f, double m) { return detail::rel_differs(f, m, kLimit); }
bool rel_floor_differs(double f, double m) { return detail::rel_floor_differs(f, m, kLimit); }
bool abs_differs(double f, double m) { return std::fabs(f - m) > kLimit; }
// Relative to the model's maximum pile length.
bool rel_max_differs(double f, double m, double max_length) {
  return detail::quotient_differs(f, m, max_length, kLimit);
}

// Block tags, skipped unread: only their lengths matter.
constexpr std::size_t kTitleStart = detail::kHeaderLength + 5;
constexpr std::size_t kOptionTag = 6;
constexpr std::size_t kPileTag = 4;
constexpr std::size_t kSoilTag = 4;
constexpr std::size_t kLoadTag = 4;
constexpr std::size_t kLayoutTag = 3;

// Values of the pile's dimensions in the file, by section type: 1 and 3 one, 2 and 5 two, 4 and
// 6 four (6: the first dimension, perimeter, area and second moment), any other none.
int dimension_count(std::int32_t section_type) {
  switch (section_type) {
    case kSectionCircular:
    case kSectionOctagonal: return 1;
    case kSectionRectangular:
    case kSectionPipe: return 2;
    case kSectionH:
    case kSectionUserDefined: return 4;
    default: return 0;
  }
}

constexpr std::size_t kInt = 4;
constexpr std::size_t kReal = 8;
constexpr std::size_t kLayerRecord = kNameLength + kInt + kReal + 3 * kInt + kMaterialParams * kReal + 2 * kInt + 2 * kReal;
constexpr std::size_t kMaxSize =
    kTitleStart + 5 * kTitleFieldLength + kDescriptionLength +
    kOptionTag + 3 * kInt + 13 * kReal + kReal + kInt + 2 * kReal + 3 * kInt + 3 * kReal +
    kPileTag + 2 * kInt + 4 * kReal + 6 * kReal +
    kSoilTag + kInt + kMaxLayers * (kLayerRecord + kInt + kReal) +
    kLoadTag + kReal + kInt +
    kLayoutTag + kMaxLayers * 5 * kInt + kInt + kMaxNodes * kInt + kInt;

// Moves over the bytes value by value. A read past the end marks the file damaged and gives
// zeros or an empty text, so the comparisons can go on to their end without looking.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  bool damaged() const { return damaged_; }

  void seek_to(std::size_t position) {
    if (position > bytes_.size()) damaged_ = true;
    at_ = std::min(position, bytes_.size());
  }
  void skip(std::size_t n) { (void)take(n); }

  std::string_view text(std::size_t n) {
    const std::byte* at = take(n);
    return at != nullptr ? std::string_view(reinterpret_cast<const char*>(at), n) : std::string_view();
  }
  std::int32_t int32() {
    const std::byte* at = take(kInt);
    return at != nullptr ? detail::load<std::int32_t>(at) : 0;
  }
  double real64() {
    const std::byte* at = take(kReal);
    return at != nullptr ? detail::load<double>(at) : 0.0;
  }

 private:
  const std::byte* take(std::size_t n) {
    if (damaged_ || bytes_.size() - at_ < n) {
      damaged_ = true;
      return nullptr;
    }
    const std::byte* at = bytes_.data() + at_;
    at_ += n;
    return at;
  }

  std::span<const std::byte> bytes_;
  std::size_t at_ = 0;
  bool damaged_ = false;
};

// What a matching file hands over to the model.
struct TakenOver {
  TzCurveSelection selection;
  std::int32_t legacy_code = 0;
};

std::int32_t compare_title(const ProjectTitle& title, ByteReader& in) {
  if (texts_differ(in.text(kTitleFieldLength), title.TITLE)) return 11;
  if (texts_differ(in.text(kTitleFieldLength), title.JOBNUMBER)) return 12;
  if (texts_differ(in.text(kTitleFieldLength), title.ENGINEER)) return 13;
  if (texts_differ(in.text(kTitleFieldLength), title.CLIENT)) return 14;
  in.skip(kTitleFieldLength);  // the project date is not compared
  if (texts_differ(in.text(kDescriptionLength), title.DESCRIPTION)) return 15;
  return 0;
}

std::int32_t compare_options(const ProjectModel& p, ByteReader& in) {
  const AnalysisOptions& options = p.ANALYSISOPTIONS;
  const DesignFactors& factors = p.DESIGNFACTORS;
  const PileInfo& pile = p.PILEINFO;
  if (in.int32() != options.NUMPILELENGTHS) return 21;
  if (in.int32() != p.PILEHEADLOAD.LOADINCREMENTS) return 210;
  if (in.int32() != factors.STANDARD) return 211;
  const struct {
    double DesignFactors::*field;
    bool relative;
    std::int32_t code;
  } reals[] = {
      {&DesignFactors::SHAFTFACTOR1, true, 22},       {&DesignFactors::BASEFACTOR1, true, 23},
      {&DesignFactors::TENSIONFACTOR1, true, 24},     {&DesignFactors::TOTALFACTOR1, true, 241},
      {&DesignFactors::SHAFTFACTOR2, true, 221},      {&DesignFactors::BASEFACTOR2, true, 231},
      {&DesignFactors::TOTALFACTOR2, true, 2411},     {&DesignFactors::TENSIONFACTOR2, true, 2412},
      {&DesignFactors::MODELFACTOR, true, 250},       {&DesignFactors::TENSIONLOAD1, false, 251},
      {&DesignFactors::COMPRESSIONLOAD1, false, 252}, {&DesignFactors::TENSIONLOAD2, false, 253},
      {&DesignFactors::COMPRESSIONLOAD2, false, 254},
  };
  for (const auto& r : reals) {
    const double f = in.real64();
    const double m = factors.*r.field;
    if (r.relative ? rel_differs(f, m) : abs_differs(f, m)) return r.code;
  }
  if (rel_differs(in.real64(), options.SHAFTREDUCTIONFACTOR)) return 25;
  if (in.int32() != pile.PLUGGED) return 26;
  if (rel_differs(in.real64(), pile.CURRENTZONEABOVE)) return 27;
  if (rel_differs(in.real64(), pile.CURRENTZONEBELOW)) return 28;
  if (in.int32() != options.UNITFLAG) return 29;
  if (in.int32() != factors.SLSCHECK) return 291;
  if (in.int32() != pile.ADVANCEDINPUT) return 292;
  const SettlementPileLengths& lengths = p.SETTLEMENTPILELENGTHS;
  if (rel_differs(in.real64(), lengths.OLDFLEMINGMS)) return 293;
  if (rel_differs(in.real64(), lengths.OLDFLEMINGKE)) return 294;
  if (rel_differs(in.real64(), lengths.OLDFLEMINGEB)) return 295;
  return 0;
}

std::int32_t compare_pile(const ProjectModel& p, ByteReader& in) {
  const PileInfo& pile = p.PILEINFO;
  if (in.int32() != p.ANALYSISOPTIONS.SELECTEDPILETYPE) return 31;
  const std::int32_t type = in.int32();
  if (type != pile.CURRENTSECTIONTYPE) return 32;
  const int dims = dimension_count(type);
  if (dims > 0) {
    double value[4] = {};
    for (int k = 0; k < dims; ++k) value[k] = in.real64();
    if (rel_differs(value[0], pile.CURRENTDIMS[1])) return 33;
    if (type == kSectionUserDefined) {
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
  double six[6];  // modulus, second moment, maximum length, length, ground level, head depth
  for (double& v : six) v = in.real64();
  const double max_length = p.ANALYSISOPTIONS.MAXPILELENGTH;
  if (rel_differs(six[0], pile.CURRENTMODULUS)) return 392;
  if (rel_differs(six[1], pile.SECONDMOMENT)) return 39;
  if (rel_differs(six[2], max_length)) return 393;
  if (rel_max_differs(six[3], pile.PILELENGTH, max_length)) return 3931;
  if (abs_differs(six[5], p.ANALYSISOPTIONS.PILEHEADDEPTH)) return 3932;
  if (abs_differs(six[4], p.SOILLAYERTABLE.GROUNDELEVATION)) return 394;
  return 0;
}

std::int32_t compare_soil(const ProjectModel& p, ByteReader& in, int& layers) {
  const SoilLayerTable& table = p.SOILLAYERTABLE;
  const SoilLayerProps& props = p.SOILLAYERPROPS;
  const TzQzModelTable& tzqz = p.TZQZMODELTABLE;
  const std::int32_t count = in.int32();
  if (count != table.NUMLAYERS) return 41;
  // Only a model holding a count beyond its arrays gets here with one.
  if (count < 0 || count > kMaxLayers) return kBinaryCheckDamaged;
  layers = count;
  for (int l = 1; l <= layers; ++l) {
    if (texts_differ(in.text(kNameLength), props.OLDNAME[l])) return 42;
    if (in.int32() != props.BELOWWATERTABLE[l]) return 43;
    if (rel_differs(in.real64(), table.LAYERTHICKNESS[l])) return 44;
    if (in.int32() != props.OLDSOILTYPE[l]) return 45;
    if (in.int32() != props.OLDMETHODCODE[l]) return 451;
    if (in.int32() != props.OLDSTRENGTHINPUT[l]) return 452;
    double params[kMaterialParams];
    for (double& v : params) v = in.real64();
    for (int k = 1; k <= kMaterialParams; ++k) {
      if (rel_floor_differs(params[k - 1], props.OLDPARAMS[l][k])) return 46;
    }
    if (in.int32() != props.OLDLAYEROPTIONS[l][5]) return 47;
    if (in.int32() != props.OLDLAYEROPTIONS[l][6]) return 48;
    if (rel_differs(in.real64(), tzqz.FSMAX[l])) return 49;
    if (rel_differs(in.real64(), tzqz.FBMAX[l])) return 50;
  }
  for (int l = 1; l <= layers; ++l) {
    if (in.int32() != table.DOWNDRAGFLAG[l]) return 508;
    if (abs_differs(in.real64(), table.DOWNDRAGLOAD[l])) return 509;
  }
  return 0;
}

std::int32_t compare_layout(const ProjectModel& p, ByteReader& in, int layers) {
  const SoilLayerProps& props = p.SOILLAYERPROPS;
  for (int l = 1; l <= layers; ++l) {
    if (in.int32() != props.OLDCOLOUR[l]) return 61;
    std::int32_t flags[4];  // stiffness, strength, resistance, maximum resistance
    for (std::int32_t& v : flags) v = in.int32();
    if (flags[0] != props.OLDLAYEROPTIONS[l][3]) return 62;
    if (flags[1] != props.OLDLAYEROPTIONS[l][1]) return 63;
    if (flags[2] != props.OLDLAYEROPTIONS[l][2]) return 64;
    if (flags[3] != props.OLDLAYEROPTIONS[l][4]) return 65;
  }
  return 0;
}

// The comparisons in file order; the first difference ends the check with its code.
std::int32_t compare(const ProjectModel& p, ByteReader& in, TakenOver& taken) {
  in.seek_to(kTitleStart);  // the header is not compared
  if (const std::int32_t code = compare_title(p.PROJECTTITLE, in)) return code;
  in.skip(kOptionTag);
  if (const std::int32_t code = compare_options(p, in)) return code;
  in.skip(kPileTag);
  if (const std::int32_t code = compare_pile(p, in)) return code;
  in.skip(kSoilTag);
  int layers = 0;
  if (const std::int32_t code = compare_soil(p, in, layers)) return code;
  in.skip(kLoadTag);
  if (rel_differs(in.real64(), p.PILEHEADLOAD.SETTLEMENTLOAD)) return 531;
  if (in.int32() != p.PILEINFO.LOADDIRECTION) return 532;
  in.skip(kLayoutTag);
  if (const std::int32_t code = compare_layout(p, in, layers)) return code;

  const std::int32_t nodes = in.int32();
  if (nodes < 0 || nodes > kMaxNodes) return kBinaryCheckDamaged;
  taken.selection.count = nodes;
  for (int i = 1; i <= nodes; ++i) taken.selection.nodes[i] = in.int32();
  taken.legacy_code = in.int32();
  return 0;
}

}  // namespace

std::size_t max_binary_check_size() { return kMaxSize; }

std::int32_t check_binary_file_change(ProjectModel& project, std::span<const std::byte> bytes) {
  ByteReader in(bytes);
  // Nodes past the file's count keep their values: only what the file holds is taken over.
  TakenOver taken;
  taken.selection = project.TZCURVESELECTION;
  const std::int32_t code = compare(project, in, taken);
  if (in.damaged()) return kBinaryCheckDamaged;
  if (code == 0) {
    project.TZCURVESELECTION = taken.selection;
    project.PILEINFO.LEGACYCODE = taken.legacy_code;
  }
  return code;
}

MessageBoxContent inaccessible_file_box() {
  MessageBoxContent box;
  box.title = std::string(detail::kProductName);
  box.buttons = kButtonsOk;
  box.icon = kIconExclamation;
  box.default_button = 1;
  box.text = detail::maker_box_head();
  box.text += detail::kLineEnd;
  box.text += detail::joined_lines({"         Input file cannot be accessed by the users ", " ",
                                    "For any question regarding Fundara, please contact",
                                    detail::kSupportContact, detail::kSupportAddress});
  return box;
}

BinaryCheckOutcome CHECKINPUTBINARYFILECHANGE(ProjectModel& project, std::string_view file_name) {
  BinaryCheckOutcome out;
  out.code = kBinaryCheckNoFile;
  const std::string_view name = services::trimmed(file_name);
  // A project never saved has no file to compare with, and nothing to save it under.
  if (name.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos) return out;

  // A name the file routines cannot use opens nothing; the save then reports why.
  const std::string path = name.size() > kMaxFileNameLength ? std::string() : detail::usable_path(name);
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) {
    out.message = inaccessible_file_box();
    return out;
  }
  // A FIFO would block and a device might never end: only a regular file is read.
  if (!S_ISREG(info.st_mode)) return out;

  int handle = -1;
  int status = 0;
  services::FileHandleOpen(services::kFileRead, handle, status, path.c_str());
  if (status != 0) {
    out.message = inaccessible_file_box();
    return out;
  }
  // Never more than the largest file the check reads: what lies beyond it is trailing bytes.
  const std::size_t want = std::min(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0), kMaxSize);
  std::unique_ptr<std::byte[]> buffer(new std::byte[want > 0 ? want : 1]);
  std::size_t got = 0;
  while (got < want) {
    int count = 0;
    services::FileHandleRead(handle, buffer.get() + got, static_cast<int>(want - got), count, status);
    if (status != 0 || count <= 0) break;
    got += static_cast<std::size_t>(count);
  }
  services::FileHandleClose(handle);
  // A file that opened but could not be read is not replaced: it may hold the user's work.
  if (status != 0) return out;

  out.code = check_binary_file_change(project, std::span<const std::byte>(buffer.get(), got));
  return out;
}

}  // namespace model
