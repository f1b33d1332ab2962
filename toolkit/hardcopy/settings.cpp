// The numbered plot options, the page layout, the paper sizes and the printer models.

#include "hardcopy/settings.h"

#include <algorithm>
#include <cmath>

#include "graphics/driver.h"
#include "graphics/state.h"
#include "hardcopy/printer.h"
#include "hardcopy/grid_print_options.h"
#include "state.h"

namespace hardcopy {
namespace {

// Keeps the numbered plot options and turns a change to one of them into a matching page layout
// and device state. IGrHardcopySet takes single options; a change of size, offset, orientation,
// paper or margin goes on to HardcopyPageLayout, which derives the dependent half from the page
// size. The model setters decode table entries into settings fields that bound later option values
// and supply the names HardcopyDeviceName returns. Image printing has its own options and page
// size but shares the same layout and paper routines. Order matters: the model comes before
// resolution and compression, and the page size before the layout.
constexpr std::array<PaperSize, kPaperSizes> kPapers = {{
    {"A0", 2384, 3370},       {"A1", 1684, 2384},       {"A2", 1190, 1684},
    {"A3", 842, 1190},        {"A4", 595, 842},         {"A5", 420, 595},
    {"Executive", 522, 756},  {"Legal", 612, 1008},     {"Letter", 612, 792},
    {"Tabloid", 792, 1224},   {"B0", 2837, 4010},       {"B1", 2002, 2837},
    {"B2", 1418, 2002},       {"B3", 1001, 1418},       {"B4", 708, 1001},
    {"B5", 499, 708},         {"B0 (JIS)", 2920, 4127}, {"B1 (JIS)", 2064, 2920},
    {"B2 (JIS)", 1460, 2064}, {"B3 (JIS)", 1032, 1460}, {"B4 (JIS)", 729, 1032},
    {"B5 (JIS)", 516, 729},
}};

// The descriptor is read by position: language letter, number of planes, colour kind, highest
// compression and, if present, a fifth character that is '2' for HP-GL/2. "43C22" gives language
// 11, 3 planes, colour kind 2, compression 2 and HP-GL/2 on; in "33R1 3" the fifth character is a
// blank, so HP-GL/2 is off.
struct RasterModel {
  std::string_view name;
  std::string_view descriptor;
};
// Codes 2-38; 27 has none.
constexpr std::array<RasterModel, 37> kRasterModels = {{
    {"IBM Graphics Printer", "M1M0"},        {"Panasonic KX-P1081", "F1M0"},
    {"Amstrad DMP 3000", "F1M0"},            {"Epson EX/FX/LX/RX", "F1M0"},
    {"Epson EX/FX/LX/RX   (wide)", "F1M0"},  {"Epson MX-80 II/III", "M1M0"},
    {"Epson MX-100        (wide)", "M1M0"},  {"Shinwa CP80", "S1M0"},
    {"HP LaserJet +", "L1M0"},               {"HP LaserJet II", "L1M0"},
    {"IBM Graphics Printer(wide)", "M1M0"},  {"HP PaintJet", "P3R1"},
    {"HP DeskJet/DeskJet +", "D1M2"},        {"IBM Proprinter", "M1M0"},
    {"IBM Proprinter      (wide)", "M1M0"},  {"Epson LQ/SQ", "Q1M0"},
    {"Epson LQ/SQ         (wide)", "Q1M0"},  {"IBM Proprinter X24", "X1M0"},
    {"IBM Proprinter X24  (wide)", "X1M0"},  {"HP DeskJet 310/500 colour", "D3R2"},
    {"HP DeskJet 310/500/510/520", "D1M2"},  {"Epson JX/LX colour", "F3C0"},
    {"Epson JX/LX colour  (wide)", "F3C0"},  {"Epson LQ colour", "Q3C0"},
    {"Epson LQ colour     (wide)", "Q3C0"},  {"", ""},
    {"HP LaserJet III/4L", "L1M22"},         {"HP LaserJet 4/5 series", "41M22"},
    {"HP PaintJet XL 300", "33R1 3"},        {"HP DeskJet 550C/560C/660C", "D3C2"},
    {"HP DeskJet 1200C/1600C", "D3C22"},     {"HP DeskJet 540 mono", "51M2"},
    {"HP DeskJet 540 colour", "53C2"},       {"HP Color LaserJet", "L3C22"},
    {"Epson Stylus", "21M1"},                {"Epson Stylus colour", "23C1"},
    {"HP Color LaserJet 4500/8500", "43C22"},
}};

// An empty result also means "no such model": PlotterModelSet uses it as its validity test, so a
// new case here is enough to make a code selectable.
std::string_view plotter_name(int code) {
  switch (code) {
    case 2: return "HP 7475A A4 paper (6 pens)";
    case 3: return "HP 7475A A3 paper (6 pens)";
    case 6: return "HP 7440A A4 paper (8 pens)";
    case 7: return "HP 7550A A4 paper (8 pens)";
    case 8: return "HP 7550A A3 paper (8 pens)";
    default: return "";
  }
}

constexpr std::array<std::string_view, 6> kHpGl2Names = {
    "HP LaserJet III", "HP DeskJet 1200C/1600C, Color LaserJet", "HP LaserJet 4/5/6",
    "HP DesignJet",    "HP Color LaserJet 4500/8500",            "HP LaserJet 4L/5L/6L"};

// A code must pass this before it indexes the table at code - 2. Code 27 is the row at index 25
// with an empty descriptor, which RasterPrinterModelSet could not decode.
bool raster_code_valid(int code) { return code >= 2 && code <= 38 && code != 27; }

// Tells which half of the layout was given last: 1 for size and offsets (options 1-4), 2 for
// margins (34-37). With 0, HardcopyPageLayout derives nothing.
int& layout_mode() { return settings().layout_mode; }

void layout_again() {
  HardcopyPageLayout(plot_options(), settings().page_width, settings().page_height, layout_mode(),
                     settings().driver_flags);
}

detail::KeptOptions& kept() { return detail::layer_state().kept; }

}  // namespace

namespace detail {

void extension_set(services::TextRef name, std::string_view extension) {
  if (name.is_blank()) return;
  std::string text(name.trimmed());
  const std::size_t slash = text.rfind('/');
  const std::size_t dot = text.rfind('.');
  // The slash test protects a dot in a folder name: "a.b/plot" with ".ps" becomes "a.b/plot.ps",
  // not "a.ps".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) text.resize(dot);
  name.assign(text + std::string(extension));
}

std::string_view bit_image_extension(int format) {
  constexpr std::array<std::string_view, 6> kExtensions = {".pcx", ".bmp", ".bmp", ".png", ".jpg", ".png"};
  return format >= 0 && format < 6 ? kExtensions[static_cast<std::size_t>(format)] : std::string_view{};
}

}  // namespace detail

const std::array<PaperSize, kPaperSizes>& paper_sizes() { return kPapers; }
Options& plot_options() { return settings().options; }

// The low bit of the value goes to option 5; 2 and 3 also reorder the size. From 640 by 480, value
// 2 gives option 5 = 0 and 480 by 640, value 3 gives option 5 = 1 and 640 by 480. Values 0 and 1
// leave the size alone. Returns false, with nothing changed, outside 0-3.
bool orientation_option_set(Options& o, int value) {
  if (value < 0 || value > 3) return false;
  o[5] = value % 2;
  const int small = std::min(o[1], o[2]);
  const int large = std::max(o[1], o[2]);
  if (value == 2) {
    o[1] = small;
    o[2] = large;
  } else if (value == 3) {
    o[1] = large;
    o[2] = small;
  }
  return true;
}

// Gives no sign when a value is refused: some cases drop it and keep the old one, others raise it
// to a minimum. A caller that must know reads the option back. reset_options_step also sends kept
// values through here, so a new side effect runs during a restore too.
void IGrHardcopySet(int number, int value) {
  Options& o = plot_options();
  HardcopySettingsState& s = settings();
  switch (number) {
    case 1:
    case 2:
      if (value <= 0) return;
      o[number] = value;
      // Mode 1 makes the size the given half, so the layout recomputes the margins around it. The
      // option has to be stored before layout_again reads it.
      layout_mode() = 1;
      layout_again();
      PageAspectUpdate();
      return;
    case 3:
    case 4:
      // Negative offsets are stored as they come; the layout turns a negative option 3 into 0 and
      // uses the absolute value of option 4.
      o[number] = value;
      layout_mode() = 1;
      layout_again();
      return;
    case 5: {
      if (!orientation_option_set(o, value)) return;
      // The mode is kept, so whichever half was given last still leads on the turned page.
      if (layout_mode() != 0) layout_again();
      return;
    }
    case 6:
      if (value >= 0 && value <= 2) o[6] = value;
      return;
    case 8:
    case 38:
      // Both numbers write option 38. In the replay of reset_options_step 38 comes after 8, so the
      // kept 38 wins.
      o[38] = std::max(value, 1);
      return;
    case 9:
      o[9] = std::max(value, 1);
      // The value is stored before the dispatch because a driver may read the option itself, as
      // the SVG driver's stroke_group does for 9, 10 and 11.
      graphics::GrHardcopyDispatch(graphics::op::pen_width);
      return;
    case 10:
    case 11:
      if (value < 0 || value > 2) return;
      o[number] = value;
      graphics::GrHardcopyDispatch(number == 10 ? graphics::op::line_join : graphics::op::line_end);
      return;
    case 12:
      o[12] = std::max(value, 100);
      return;
    case 13:
      // Resolutions are numbered from 1 and bounded by the current model's count, so the model
      // must be set first. With the three resolutions of language 1, value 4 is dropped.
      if (value >= 1 && value <= s.raster_resolution_count) o[13] = value;
      return;
    case 16:
      if (value >= 10 && value <= 255) o[16] = value;
      return;
    case 21:
      // A terminator the plotter's DT cannot carry (semicolon, LF, ESC) is refused.
      if (value >= 1 && value <= 127 && value != ';' && value != '\n' && value != 27) o[21] = value;
      return;
    case 22:
      o[22] = value;
      // Only device 2 reacts. A nonzero value clears kPageDevice, after which HardcopyPageLayout
      // returns at once, and the output name gets the matching extension.
      if (s.options_device == 2) {
        if (value != 0) s.driver_flags &= ~kPageDevice;
        else s.driver_flags |= kPageDevice;
        detail::extension_set(s.output_file, value != 0 ? ".eps" : ".ps");
      }
      return;
    case 23: {
      // The allowed values depend on the device: 1 passes only for device 6 and 3 only for device
      // 8, while 4, 8 and 24 pass for both. For other devices the option stays as it was.
      const bool ok6 = s.options_device == 6 && (value == 1 || value == 4 || value == 8 || value == 24);
      const bool ok8 = s.options_device == 8 && (value == 3 || value == 4 || value == 8 || value == 24);
      if (ok6 || ok8) o[23] = value;
      return;
    }
    case 24:
      if (value >= 0 && value <= s.raster_compression) o[24] = value;
      return;
    case 26: {
      if (value < 0 || value > 5) return;
      o[26] = value;
      // The format is stored for every device, but the output name follows it only for device 6:
      // value 4 turns "plot.bmp" into "plot.jpg".
      if (s.options_device == 6) detail::extension_set(s.output_file, detail::bit_image_extension(value));
      return;
    }
    case 31:
      if (value >= 1 && value <= 100) o[31] = value;
      return;
    case 32:
      if (value > 0) o[32] = value;
      return;
    case 33:
      if (value < 1 || value > kPaperSizes) return;
      // Choosing the paper already in use returns here, so it does not switch the layout to mode
      // 2.
      if ((s.driver_flags & kPaperChoice) == 0 || value == o[33]) return;
      // Sets the new page size, which the layout below needs. Mode 2 then keeps the margins and
      // derives the plot size from them.
      PaperSizeSelect(1, value);
      layout_mode() = 2;
      layout_again();
      return;
    case 34:
    case 35:
    case 36:
    case 37:
      o[number] = value;
      layout_mode() = 2;
      layout_again();
      return;
    case 39:
      if (value == 0 || value == 1) o[39] = value;
      return;
    case 42:
      if (value == 0 || value == 2 || value == 3) o[42] = value;
      return;
    case 43:
      if (value >= 0 && value <= 3) o[43] = value;
      return;
    case 7: case 15: case 17: case 18: case 19: case 20: case 27: case 28: case 29: case 30:
    case 40: case 41: case 106: case 107: case 109: case 110:
      o[number] = value;
      return;
    case 101: case 102: case 103: case 104: case 108:
      if (value > 0) o[number] = value;
      return;
    case 105:
      if (value >= 1 && value <= 4) o[105] = value;
      return;
    // Numbers without a case, such as 14 and 25, are ignored.
    default:
      return;
  }
}

// Writes the array directly instead of going through IGrHardcopySet, so no layout, dispatch or
// file name change happens. A driver's initialise calls this first and sets its own values
// afterwards.
void HardcopyOptionsReset() {
  Options& o = plot_options();
  for (int n = 1; n <= 43; ++n) o[n] = 0;
  o[38] = 1;
  // Pen width, join and end start from the graphics state, not from 0, and must be set after the
  // loop that clears them.
  const graphics::GraphicsState& g = graphics::state();
  o[9] = g.penWidthHardcopy;
  o[10] = g.lineJoin;
  o[11] = g.lineEnd;
  constexpr std::array<int, 10> text_defaults = {80, 60, 1, 999999, 1, 0, 0, 8, 0, 3};
  for (int n = 101; n <= 110; ++n) o[n] = text_defaults[static_cast<std::size_t>(n - 101)];
}

// Mode 1 derives margins from size and offsets; mode 2 derives size and offsets from margins.
// Other modes, or flags without kPageDevice, change nothing.
void HardcopyPageLayout(Options& o, int page_width, int page_height, int mode, int flags) {
  if ((flags & kPageDevice) == 0) return;
  // The page size is passed upright and swapped here when option 5 is nonzero, so callers must not
  // swap it themselves.
  const int w = o[5] == 0 ? page_width : page_height;
  const int h = o[5] == 0 ? page_height : page_width;
  const bool from_top = (flags & kOffsetFromTop) != 0;
  if (mode == 1) {
    // On an upright 595 by 842 page, a 400 by 500 plot with offsets 50 and -60 measured from the
    // bottom gets left 50, right 145, bottom 60 and top 282. A plot larger than the page gives
    // margin 0, not a negative one.
    o[34] = std::max(o[3], 0);
    o[36] = std::max(w - o[34] - o[1], 0);
    const int offset = std::abs(o[4]);
    if (from_top) {
      o[35] = offset;
      o[37] = std::max(h - offset - o[2], 0);
    } else {
      o[37] = offset;
      o[35] = std::max(h - offset - o[2], 0);
    }
  } else if (mode == 2) {
    // A turned 595 by 842 page is 842 by 595 here; margins 43, 28, 43 and 27 leave 756 by 540.
    o[1] = w - o[34] - o[36];
    o[2] = h - o[35] - o[37];
    o[3] = o[34];
    // The offset is taken from the edge that mode 1 measures from, so a later switch to mode 1
    // starts from the same position.
    o[4] = from_top ? o[35] : o[37];
  }
}

// Records the paper and its page size for the plot (1) or for image printing (2). It does not lay
// out the page; the caller has to do that next.
void PaperSizeSelect(int which, int paper) {
  if (paper < 1 || paper > kPaperSizes) return;  // the table has no other entries
  const PaperSize& p = kPapers[static_cast<std::size_t>(paper - 1)];
  if (which == 1) {
    plot_options()[33] = paper;
    settings().page_width = p.width;
    settings().page_height = p.height;
  } else if (which == 2) {
    image_print().options[33] = paper;
    image_print().page_width = p.width;
    image_print().page_height = p.height;
  }
}

void PageAspectUpdate() {
  const Options& o = plot_options();
  if (o[1] < 1 || o[2] < 1) return;
  // A quarter turn swaps the sides: 640 by 480 gives 1.33 unturned and 0.75 at rotation 90 or 270.
  const bool turned = graphics::state().rotation % 180 != 0;
  settings().page_aspect = turned ? static_cast<float>(o[2]) / static_cast<float>(o[1])
                                  : static_cast<float>(o[1]) / static_cast<float>(o[2]);
  // The graphics layer's copy, which sizes the hardcopy pass's shapes.
  graphics::driver_parameters().hardcopyAspect = settings().page_aspect;
}

// Splits the model's descriptor into the raster settings, then picks pins, line feed and
// resolutions by language. An invalid code puts model 29 in use but leaves raster_model and
// raster_chosen as they were.
void RasterPrinterModelSet(int model) {
  HardcopySettingsState& s = settings();
  if (raster_code_valid(model)) {
    s.raster_model = model;
    s.raster_model_in_use = model;
    s.raster_chosen = 1;
  } else {
    s.raster_model_in_use = 29;
  }
  const std::string_view d = kRasterModels[static_cast<std::size_t>(s.raster_model_in_use - 2)].descriptor;
  constexpr std::string_view languages = "MFSXQ2LDP345";
  // The language number is the letter's position counted from 1: 'M' is 1, 'L' is 7, '5' is 12. A
  // letter added to the table must be added to this string too.
  s.raster_language = static_cast<int>(languages.find(d[0])) + 1;
  s.raster_planes = d[1] - '0';
  s.raster_colour_kind = d[2] == 'R' ? 1 : (d[2] == 'C' ? 2 : 0);
  s.raster_compression = d[3] - '0';
  s.raster_hpgl2 = d.size() > 4 && d[4] == '2' ? 1 : 0;
  // Derives an HP-GL/2 device only while none was chosen explicitly. It reads raster_model_in_use,
  // so it has to follow the assignment above.
  if (s.raster_hpgl2 != 0 && s.hpgl2_chosen == 0) HpGl2DeviceSet(0);
  const int lang = s.raster_language;
  // Defaults by language group; the cases below overwrite some of them, so these lines must stay
  // ahead of the switch.
  s.raster_pins = lang <= 5 ? 8 : 1;
  s.raster_line_feed = lang <= 5 ? 23 : 0;
  auto set = [&](std::initializer_list<int> dpi) {
    // Clearing first keeps a shorter list from leaving old entries behind. Filling starts at 1, to
    // match option 13, and slot 0 stays 0.
    s.raster_resolutions.fill(0);
    int i = 1;
    for (const int v : dpi) s.raster_resolutions[i++] = v;
    s.raster_resolution_count = static_cast<int>(dpi.size());
  };
  switch (lang) {
    case 1: set({240, 120, 60}); break;
    case 2: set({240, 120, 90, 80}); break;
    case 3: set({160, 80}); s.raster_line_feed = 22; break;
    case 4: set({360, 180, 120, 60}); s.raster_pins = 24; s.raster_line_feed = 29; break;
    case 5: set({360, 180, 120, 90}); s.raster_pins = 24; s.raster_line_feed = 24; break;
    case 6: set({720, 360, 180}); break;
    case 9: set({180, 90}); break;
    // Languages 11 and 12 differ from 7 and 8 only in their resolutions, so they are stored as 7
    // and 8 once the list is set. The switch tests the local copy and is not affected.
    case 11: set({600, 300, 200, 150}); s.raster_language = 7; break;
    case 12: set({300, 150, 75}); s.raster_language = 8; break;
    default: set({300, 150, 100, 75}); break;
  }
}

// An unknown code puts model 2 in use and leaves the earlier explicit choice recorded.
void PlotterModelSet(int model) {
  HardcopySettingsState& s = settings();
  if (!plotter_name(model).empty()) {
    s.plotter_model = model;
    s.plotter_model_in_use = model;
    s.plotter_chosen = 1;
  } else {
    s.plotter_model_in_use = 2;
  }
}

void HpGl2DeviceSet(int device) {
  HardcopySettingsState& s = settings();
  if (device >= 1 && device <= 6) {
    s.hpgl2_device = device;
    s.hpgl2_device_in_use = device;
    s.hpgl2_chosen = 1;
    return;
  }
  // Any other number derives the device from the raster model in use: 32 and 35 give 2, 38 gives
  // 5, the rest give 3. hpgl2_chosen is left alone, so without an explicit choice a later model
  // change can derive it again.
  const int m = s.raster_model_in_use;
  s.hpgl2_device_in_use = m == 32 || m == 35 ? 2 : (m == 38 ? 5 : 3);
}

// Clears all image-print options, fills them for device 2, device 4 or, for any other number, the
// printer (10), then applies the shared settings and the layout.
void ImagePrintDefaults(int device) {
  ImagePrintSettingsState& ip = image_print();
  Options& o = ip.options;
  for (int n = 1; n <= 110; ++n) o[n] = 0;
  int mode = 2;
  if (device == 2) {
    ip.device = 2;
    o[5] = 1;
    o[22] = 0;
    o[34] = 43;
    o[35] = 28;
    o[36] = 43;
    o[37] = 27;
    ip.dump_file.assign("halvdump.ps");
    ip.flags = 11;
    PaperSizeSelect(2, settings().default_paper >= 1 && settings().default_paper <= kPaperSizes
                           ? settings().default_paper : 5);
  } else if (device == 4) {
    ip.device = 4;
    o[1] = 576;
    o[2] = 432;
    // Reads the language left by RasterPrinterModelSet, so the raster model should be set before
    // these defaults.
    if (settings().raster_language > 5) {
      o[3] = 100;
      o[4] = 70;
      o[5] = 1;
    }
    ip.dump_file.assign("halvdump.prn");
    ip.flags = 8;
    mode = 1;
  } else {
    ip.device = 10;
    PrinterPage page;
    PrinterPageQuery(ip.query_mode, page);
    for (int n = 34; n <= 37; ++n) o[n] = 72;
    o[5] = 1;
    // A failed query marks the printer unavailable, yet the page size below is still copied from
    // the query's result.
    ip.printer_available = page.error != 0 ? 0 : 1;
    ip.dump_file.assign("halvdump.prn");
    ip.flags = 5;
    ip.page_width = page.width;
    ip.page_height = page.height;
    ip.printer_page_width = page.width;
    ip.printer_page_height = page.height;
  }
  o[38] = 1;
  // Must follow the branch that sets options and flags, and come before the size is copied to the
  // summary fields: in mode 2 this call is what derives options 1 and 2.
  HardcopyPageLayout(o, ip.page_width, ip.page_height, mode, ip.flags);
  o[6] = 0;
  o[7] = 1;
  o[13] = 0;
  o[19] = 3;
  o[20] = 0;
  o[24] = std::min(settings().raster_compression, 2);
  // The landed summary fields the information routines read.
  ip.width_pt = o[1];
  ip.height_pt = o[2];
  ip.orientation = o[5];
}

// Returned by reference so that another layer can install its routine; while it is null,
// HardcopyDeviceName gives a blank for codes 7 and 8.
EditorDeviceNameHook& editor_device_name_hook() {
  static EditorDeviceNameHook hook = nullptr;
  return hook;
}

void HardcopyDeviceName(int code, services::TextRef text) {
  const HardcopySettingsState& s = settings();
  switch (code) {
    case 1:
      // There is no range check here. The index relies on the in-use code being a table code,
      // which RasterPrinterModelSet ensures with its fallback to 29.
      text.assign(kRasterModels[static_cast<std::size_t>(s.raster_model_in_use - 2)].name);
      return;
    case 2:
      text.assign(plotter_name(s.plotter_model_in_use));
      return;
    case 3:
      text.assign(s.hpgl2_device_in_use >= 1 && s.hpgl2_device_in_use <= 6
                      ? kHpGl2Names[static_cast<std::size_t>(s.hpgl2_device_in_use - 1)]
                      : std::string_view{});
      return;
    case 4:
      text.assign(printer_selection().name.trimmed());
      return;
    case 7:
    case 8:
      if (editor_device_name_hook() != nullptr) {
        editor_device_name_hook()(code, text);
      } else {
        text.fill_blank();
      }
      return;
    case 9:
    case 10:
      GridPrintDeviceName(code, text);
      return;
    default:
      text.fill_blank();
      return;
  }
}

// Step 1 keeps the options and the output name, step 2 clears options 1-43, step 3 restores. Step
// 3 without a step 1 before it would restore whatever the kept copy holds.
void reset_options_step(int step) {
  HardcopySettingsState& s = settings();
  Options& o = plot_options();
  if (step == 1) {
    kept().options = o;
    kept().output = s.output_file;
  } else if (step == 2) {
    for (int n = 1; n <= 43; ++n) o[n] = 0;
  } else if (step == 3) {
    // The plain copy brings back values the setter ignores or refuses, such as option 14; the
    // replay below then repeats the side effects.
    o = kept().options;
    s.output_file = kept().output;
    // Values come from the kept copy because the setter changes the live options on the way, for
    // example the margins after 1-4. Margins 34-37 are replayed after the size, so the layout mode
    // ends as 2. Options 22 and 26 may still change the restored name's extension.
    for (int n = 1; n <= 43; ++n) IGrHardcopySet(n, kept().options[n]);
    for (int n = 101; n <= 110; ++n) IGrHardcopySet(n, kept().options[n]);
  }
}

}  // namespace hardcopy
