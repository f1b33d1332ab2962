#pragma once
// The program's resource files: dialog templates, dialog extension blocks, menus, toolbars,
// string tables, icons and bitmaps, written as UTF-8 text (docs/resource-format.md).
//
// One parser serves both sides. At build time the host tool (fundara_rescomp) parses every
// file, checks its images and fails the build on any error; it then embeds the checked text
// and the image files as byte arrays. At run time the window layer parses the embedded text
// again with the same routine, fills its resource set and registers the dialog templates and
// extension blocks here, where the dialog layer looks them up by number.
//
// Plain C++: no window system, no file is read here (images come through a resolver).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// ---------------------------------------------------------------------------------------------
// Dialog templates

// The control classes a template may use, by the window-class names the dialog layer knows.
enum class ControlClass : std::uint8_t {
  Static,       // "STATIC"
  Edit,         // "EDIT"
  Button,       // "BUTTON"
  ComboBox,     // "COMBOBOX"
  ListBox,      // "LISTBOX"
  IntegerEdit,  // "INTEGEREDIT"
  IntegerSpin,  // "INTEGERSPIN"
  RealEdit,     // "REALEDIT"
  RealSpin,     // "REALSPIN"
  DoubleEdit,   // "DOUBLEEDIT"
  DoubleSpin,   // "DOUBLESPIN"
  Tab,          // "SysTabControl32"
  Progress,     // "msctls_progress32"
  Trackbar,     // "msctls_trackbar32"
  TreeView,     // "SysTreeView32"
  Grid,         // "KVQGRID"
  ScrollBar,    // "SCROLLBAR"
};
inline constexpr int kControlClassCount = 17;

// The class name as written in resource files ("STATIC", "SysTabControl32", ...).
[[nodiscard]] std::string_view control_class_name(ControlClass control_class);
// The class of a name (exact spelling, case-insensitive); nullopt when unknown.
[[nodiscard]] std::optional<ControlClass> control_class_from_name(std::string_view name);

// Style bits. The numbers are those the dialog layer tests (a button's type in the low four
// bits, the group bit, the read-only bit of edits and grids, ...); resource files write them by
// the names of docs/resource-format.md or as numbers.
namespace style {
// Every window.
inline constexpr std::uint32_t kPopup = 0x80000000u;
inline constexpr std::uint32_t kChild = 0x40000000u;
inline constexpr std::uint32_t kVisible = 0x10000000u;
inline constexpr std::uint32_t kDisabled = 0x08000000u;
inline constexpr std::uint32_t kCaption = 0x00C00000u;
inline constexpr std::uint32_t kBorder = 0x00800000u;
inline constexpr std::uint32_t kVScroll = 0x00200000u;
inline constexpr std::uint32_t kHScroll = 0x00100000u;
inline constexpr std::uint32_t kSysMenu = 0x00080000u;
inline constexpr std::uint32_t kThickFrame = 0x00040000u;
inline constexpr std::uint32_t kGroup = 0x00020000u;        // controls
inline constexpr std::uint32_t kTabStop = 0x00010000u;      // controls
inline constexpr std::uint32_t kMinimizeBox = 0x00020000u;  // dialogs
inline constexpr std::uint32_t kMaximizeBox = 0x00010000u;  // dialogs
// Dialogs: a dialog that behaves as a control of its parent (a tab page, a pane).
inline constexpr std::uint32_t kControlParent = 0x00000400u;

// BUTTON: the type in the low four bits, then flags.
inline constexpr std::uint32_t kButtonTypeMask = 0x0000000Fu;
inline constexpr std::uint32_t kPushButton = 0x0;
inline constexpr std::uint32_t kDefPushButton = 0x1;
inline constexpr std::uint32_t kCheckBox = 0x2;
inline constexpr std::uint32_t kAutoCheckBox = 0x3;
inline constexpr std::uint32_t kRadioButton = 0x4;
inline constexpr std::uint32_t kThreeState = 0x5;
inline constexpr std::uint32_t kAutoThreeState = 0x6;
inline constexpr std::uint32_t kGroupBox = 0x7;
inline constexpr std::uint32_t kAutoRadioButton = 0x9;
inline constexpr std::uint32_t kButtonLeftText = 0x20;
inline constexpr std::uint32_t kButtonIcon = 0x40;
inline constexpr std::uint32_t kButtonBitmap = 0x80;
inline constexpr std::uint32_t kButtonPushLike = 0x1000;
inline constexpr std::uint32_t kButtonMultiLine = 0x2000;
inline constexpr std::uint32_t kButtonNotify = 0x4000;

// STATIC: the type in the low byte (0x1F), then flags.
inline constexpr std::uint32_t kStaticTypeMask = 0x1Fu;
inline constexpr std::uint32_t kStaticLeft = 0x0;
inline constexpr std::uint32_t kStaticCenter = 0x1;
inline constexpr std::uint32_t kStaticRight = 0x2;
inline constexpr std::uint32_t kStaticIcon = 0x3;
inline constexpr std::uint32_t kStaticBlackFrame = 0x7;
inline constexpr std::uint32_t kStaticGrayFrame = 0x8;
inline constexpr std::uint32_t kStaticWhiteFrame = 0x9;
inline constexpr std::uint32_t kStaticLeftNoWordWrap = 0xB;
inline constexpr std::uint32_t kStaticBitmap = 0xE;
inline constexpr std::uint32_t kStaticEnhMetafile = 0xF;
inline constexpr std::uint32_t kStaticEtchedHorz = 0x10;
inline constexpr std::uint32_t kStaticEtchedVert = 0x11;
inline constexpr std::uint32_t kStaticEtchedFrame = 0x12;
inline constexpr std::uint32_t kStaticNoPrefix = 0x80;
inline constexpr std::uint32_t kStaticNotify = 0x100;
inline constexpr std::uint32_t kStaticCenterImage = 0x200;
inline constexpr std::uint32_t kStaticRealSizeImage = 0x800;
inline constexpr std::uint32_t kStaticSunken = 0x1000;

// EDIT and the six numeric classes.
inline constexpr std::uint32_t kEditLeft = 0x0;
inline constexpr std::uint32_t kEditCenter = 0x1;
inline constexpr std::uint32_t kEditRight = 0x2;
inline constexpr std::uint32_t kEditMultiLine = 0x4;
inline constexpr std::uint32_t kEditUpperCase = 0x8;
inline constexpr std::uint32_t kEditLowerCase = 0x10;
inline constexpr std::uint32_t kEditPassword = 0x20;
inline constexpr std::uint32_t kEditAutoVScroll = 0x40;
inline constexpr std::uint32_t kEditAutoHScroll = 0x80;
inline constexpr std::uint32_t kEditNoHideSel = 0x100;
inline constexpr std::uint32_t kEditReadOnly = 0x800;  // also the grid's read-only bit
inline constexpr std::uint32_t kEditWantReturn = 0x1000;
inline constexpr std::uint32_t kEditNumber = 0x2000;

// COMBOBOX.
inline constexpr std::uint32_t kComboSimple = 0x1;
inline constexpr std::uint32_t kComboDropDown = 0x2;
inline constexpr std::uint32_t kComboDropDownList = 0x3;
inline constexpr std::uint32_t kComboAutoHScroll = 0x40;
inline constexpr std::uint32_t kComboSort = 0x100;
inline constexpr std::uint32_t kComboHasStrings = 0x200;
inline constexpr std::uint32_t kComboNoIntegralHeight = 0x400;
inline constexpr std::uint32_t kComboDisableNoScroll = 0x800;

// LISTBOX.
inline constexpr std::uint32_t kListNotify = 0x1;
inline constexpr std::uint32_t kListSort = 0x2;
inline constexpr std::uint32_t kListMultipleSel = 0x8;
inline constexpr std::uint32_t kListHasStrings = 0x40;
inline constexpr std::uint32_t kListUseTabStops = 0x80;
inline constexpr std::uint32_t kListNoIntegralHeight = 0x100;
inline constexpr std::uint32_t kListExtendedSel = 0x800;
inline constexpr std::uint32_t kListDisableNoScroll = 0x1000;

// SysTabControl32.
inline constexpr std::uint32_t kTabButtons = 0x100;
inline constexpr std::uint32_t kTabMultiLine = 0x200;

// msctls_progress32.
inline constexpr std::uint32_t kProgressSmooth = 0x1;
inline constexpr std::uint32_t kProgressVertical = 0x4;

// msctls_trackbar32.
inline constexpr std::uint32_t kTrackAutoTicks = 0x1;
inline constexpr std::uint32_t kTrackVertical = 0x2;
inline constexpr std::uint32_t kTrackLeft = 0x4;  // ticks on the left (vertical) or top
inline constexpr std::uint32_t kTrackBoth = 0x8;
inline constexpr std::uint32_t kTrackNoTicks = 0x10;
inline constexpr std::uint32_t kTrackSelRange = 0x20;
inline constexpr std::uint32_t kTrackFixedLength = 0x40;
inline constexpr std::uint32_t kTrackNoThumb = 0x80;
inline constexpr std::uint32_t kTrackToolTips = 0x100;

// SysTreeView32.
inline constexpr std::uint32_t kTreeHasButtons = 0x1;
inline constexpr std::uint32_t kTreeHasLines = 0x2;
inline constexpr std::uint32_t kTreeLinesAtRoot = 0x4;
inline constexpr std::uint32_t kTreeEditLabels = 0x8;
inline constexpr std::uint32_t kTreeDisableDragDrop = 0x10;
inline constexpr std::uint32_t kTreeShowSelAlways = 0x20;
inline constexpr std::uint32_t kTreeCheckBoxes = 0x100;
inline constexpr std::uint32_t kTreeTrackSelect = 0x200;
inline constexpr std::uint32_t kTreeSingleExpand = 0x400;
inline constexpr std::uint32_t kTreeFullRowSelect = 0x1000;

// KVQGRID (the read-only bit is kEditReadOnly).
inline constexpr std::uint32_t kGridWantAllKeys = 0x1000;
inline constexpr std::uint32_t kGridWantTab = 0x4000;

// SCROLLBAR.
inline constexpr std::uint32_t kScrollHorizontal = 0x0;
inline constexpr std::uint32_t kScrollVertical = 0x1;
inline constexpr std::uint32_t kScrollSizeGrip = 0x10;
}  // namespace style

struct DialogControl {
  ControlClass control_class = ControlClass::Static;
  int id = 0;  // -1 allowed (a control nobody addresses)
  // The style word: child, visible (unless written hidden) and the bits written.
  std::uint32_t style = 0;
  bool transparent = false;  // the transparent extended style
  int x = 0;                 // dialog units, relative to the dialog's client area
  int y = 0;
  int width = 0;
  int height = 0;
  // The caption, or a numeric class's initial value, or a bar's initial position.
  std::string text;
  int image = 0;  // the icon or bitmap resource of a picture control; the control id by default
  int line = 0;   // where it was written, for diagnostics
};

struct DialogTemplate {
  int number = 0;
  // kPopup or kChild, the frame flags (kCaption, kSysMenu, kMinimizeBox, kMaximizeBox,
  // kThickFrame), kVisible and kControlParent, as written.
  std::uint32_t style = 0;
  std::string title;
  std::string icon;  // icon resource name ("icon1", "7"); empty for none
  int width = 0;     // client area in dialog units
  int height = 0;
  std::vector<DialogControl> controls;  // template order: creation, tab and stacking order
  int line = 0;
  // A dialog written as a form: laid out by the parser, at least as wide as its title bar needs
  // for its title and for `fill_title`, the longest title the program puts when it fills it.
  bool form = false;
  std::string fill_title;

  [[nodiscard]] bool child() const { return (style & style::kChild) != 0; }
  // The first control with this id (a duplicated id is found first in template order).
  [[nodiscard]] const DialogControl* find_control(int id) const;
};

// A dialog's extension block, in the shape its parser reads: every line ends in exactly one
// blank before its line feed, and the text ends with a NUL (text.back() == '\0'). A block may
// exist without a template of its number.
struct ExtensionBlock {
  int number = 0;
  std::string text;
  int line = 0;
};

// ---------------------------------------------------------------------------------------------
// Menus, toolbars, strings and images

struct ParsedMenuItem {
  std::string text;  // "&" marks the mnemonic, "\t" starts the accelerator part
  int command = 0;
  bool separator = false;
  bool popup = false;
  bool grey = false;
  bool checked = false;  // a checked pop-up is an expanded branch when shown as a tree
  std::vector<ParsedMenuItem> items;
};

struct ParsedMenuHelp {
  int command = 0;
  std::string text;
};

struct ParsedAccelerator {
  int key = 0;  // virtual-key code: 'A'..'Z', '0'..'9', 0x70.. for F1.., and the named keys
  bool control = false;
  bool shift = false;
  bool alt = false;
  int command = 0;
};

struct ParsedMenu {
  int number = 0;
  std::vector<ParsedMenuItem> bar;
  std::vector<ParsedMenuHelp> help;
  std::vector<ParsedAccelerator> accelerators;
  int line = 0;
};

// A PNG image named by its file (relative to the resource file). Width and height are read
// from its header when the image is resolved.
struct ImageRef {
  std::string file;
  int width = 0;
  int height = 0;
  int line = 0;
};

struct ParsedToolbar {
  int number = 0;
  int button_width = 0;
  int button_height = 0;
  std::vector<int> ids;  // 0 a separator
  ImageRef strip;        // one button image per non-separator id, side by side
  int line = 0;
};

struct ParsedString {
  int id = 0;
  std::string text;
  int line = 0;
};

struct ParsedIcon {
  std::string name;  // "icon1", or a number in decimal
  std::vector<ImageRef> sizes;
  int line = 0;
};

struct ParsedBitmap {
  int number = 0;
  ImageRef image;
  bool transparent = false;  // the top-left pixel's colour is transparent
  bool map_3d_colours = false;
  int line = 0;
};

// A mouse cursor: its picture and the hot spot, the pixel that points.
struct ParsedCursor {
  int number = 0;  // 14 to 65535: numbers below are the system's own shapes
  ImageRef image;
  int hot_x = 0;
  int hot_y = 0;
  int line = 0;
};

// A name a line gives to its number ("form 195 analysis_options"): the build writes the names
// of each file as C++ constants. Names never change what the file describes.
struct ResourceName {
  enum class Kind : std::uint8_t { Dialog, Control, Command, Menu, Toolbar, String };
  std::string name;
  Kind kind = Kind::Dialog;
  int number = 0;
  int dialog = 0;  // a control's dialog
  int line = 0;
  std::size_t offset = 0;  // where the name stands in the file's text, in bytes
};

struct ResourceDiagnostic {
  std::string file;
  int line = 0;
  bool warning = false;
  std::string message;
};

struct ParsedResources {
  std::vector<DialogTemplate> dialogs;
  std::vector<ExtensionBlock> extensions;
  std::vector<ParsedMenu> menus;
  std::vector<ParsedToolbar> toolbars;
  std::vector<ParsedString> strings;
  std::vector<ParsedIcon> icons;
  std::vector<ParsedBitmap> bitmaps;
  std::vector<ParsedCursor> cursors;
  std::vector<ResourceName> names;  // in the order written
  std::vector<ResourceDiagnostic> diagnostics;

  [[nodiscard]] bool has_errors() const;
};

// Reads the PNG bytes of an image file named in a resource file; nullopt when it is missing.
// The span must stay valid until the call that was given the resolver returns.
using ImageResolver =
    std::function<std::optional<std::span<const std::uint8_t>>(std::string_view file)>;

// Parses one resource file's text. file names the file in diagnostics. When images is set,
// every image named is resolved and its size read from its header: a missing, unreadable or
// wrongly sized image is an error. Never throws; errors are diagnostics.
[[nodiscard]] ParsedResources parse_resources(std::string_view text, std::string_view file,
                                              const ImageResolver& images = {});

// The text with the names of a parse of it taken out, each with the blanks before it: the same
// file as it reads without names. (The build embeds this text, so names cost nothing at run
// time and cannot change what the program loads.)
[[nodiscard]] std::string text_without_names(std::string_view text,
                                             std::span<const ResourceName> names);

// The size in the IHDR chunk of a PNG file, without decoding it; nullopt when the bytes do not
// start like a PNG file.
struct PngSize {
  int width = 0;
  int height = 0;
};
[[nodiscard]] std::optional<PngSize> png_size(std::span<const std::uint8_t> bytes);

// "file:line: error: message" (or "warning:"), as the build prints it.
[[nodiscard]] std::string diagnostic_text(const ResourceDiagnostic& diagnostic);

// A text kept as 8-bit (each byte one code point, U+0000 to U+00FF) written as UTF-8.
[[nodiscard]] std::string latin1_to_utf8(std::string_view latin1);

// ---------------------------------------------------------------------------------------------
// Embedded resource files and the run-time registry

// One resource file as the build embeds it: the checked text and the image files it names.
struct EmbeddedImage {
  std::string_view file;
  std::span<const std::uint8_t> bytes;
};
struct EmbeddedResourceFile {
  std::string_view file;  // the name the build knew it by
  std::string_view text;
  std::span<const EmbeddedImage> images;
};

// The code generated by fundara_resources() calls this from its registration function; adding
// the same file (the same text address) twice adds it once.
void embedded_resources_add(const EmbeddedResourceFile& file);
[[nodiscard]] std::span<const EmbeddedResourceFile* const> embedded_resources();

// Dialog templates and extension blocks, as the window layer registers them when it loads the
// embedded files. Registering a number again replaces the earlier record.
void dialog_template_register(DialogTemplate dialog);
void extension_block_register(ExtensionBlock block);
void dialog_resources_clear();

// Lookups for the dialog layer: null when there is no such number (the low 16 bits of n count,
// as resource numbers do).
[[nodiscard]] const DialogTemplate* find_dialog_template(int n);
[[nodiscard]] const ExtensionBlock* find_extension_block(int n);

}  // namespace services
