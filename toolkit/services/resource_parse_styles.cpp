// Resource files: the control classes' names and the style names of every class
// (docs/resource-format.md).

#include <array>

#include "resource_parser.h"

namespace services {
namespace resource_parser {
namespace {

// Holds the vocabulary of control classes and styles and the lookups over it. A class word becomes
// a ControlClass through control_class_from_name(), class_styles() picks that class's table, and
// find_style() turns a style word into its bits and mask. Words valid for every class, and those
// for dialogs, are kept apart in kCommonStyles and kDialogStyles. The tables are constant and live
// as long as the program, so the spans and pointers handed out stay valid.
constexpr std::array<std::string_view, kControlClassCount> kClassNames = {"STATIC",
                                                                          "EDIT",
                                                                          "BUTTON",
                                                                          "COMBOBOX",
                                                                          "LISTBOX",
                                                                          "INTEGEREDIT",
                                                                          "INTEGERSPIN",
                                                                          "REALEDIT",
                                                                          "REALSPIN",
                                                                          "DOUBLEEDIT",
                                                                          "DOUBLESPIN",
                                                                          "SysTabControl32",
                                                                          "msctls_progress32",
                                                                          "msctls_trackbar32",
                                                                          "SysTreeView32",
                                                                          "KVQGRID",
                                                                          "SCROLLBAR"};

using namespace style;

// A zero mask marks an independent flag that may be combined with others. These words are not
// repeated in the class tables, so a lookup for a control has to consult this table as well as its
// class's own.
constexpr StyleName kCommonStyleTable[] = {
    {"group", kGroup, 0},     {"tabstop", kTabStop, 0}, {"disabled", kDisabled, 0},
    {"border", kBorder, 0},   {"vscroll", kVScroll, 0}, {"hscroll", kHScroll, 0},
    {"visible", kVisible, 0},
};

// Three separate choices share the style word: the button type, the horizontal place (mask 0x300)
// and the vertical place (mask 0xC00). The masks matter because the values overlap: left 0x100
// joined with right 0x200 gives 0x300, which is center, and top with bottom gives vcenter in the
// same way.
constexpr StyleName kButtonStyles[] = {
    {"pushbutton", kPushButton, kButtonTypeMask},
    {"defpushbutton", kDefPushButton, kButtonTypeMask},
    {"checkbox", kCheckBox, kButtonTypeMask},
    {"autocheckbox", kAutoCheckBox, kButtonTypeMask},
    {"radiobutton", kRadioButton, kButtonTypeMask},
    {"3state", kThreeState, kButtonTypeMask},
    {"auto3state", kAutoThreeState, kButtonTypeMask},
    {"groupbox", kGroupBox, kButtonTypeMask},
    {"autoradiobutton", kAutoRadioButton, kButtonTypeMask},
    {"lefttext", kButtonLeftText, 0},
    {"icon", kButtonIcon, 0},
    {"bitmap", kButtonBitmap, 0},
    {"left", 0x100, 0x300},
    {"right", 0x200, 0x300},
    {"center", 0x300, 0x300},
    {"top", 0x400, 0xC00},
    {"bottom", 0x800, 0xC00},
    {"vcenter", 0xC00, 0xC00},
    {"pushlike", kButtonPushLike, 0},
    {"multiline", kButtonMultiLine, 0},
    {"notify", kButtonNotify, 0},
    {"flat", 0x8000, 0},
};

// Alignment, picture and frame words are all values of one type field here, so "left" and "icon"
// exclude each other, unlike in the button table. The values are numbers and not single bits: 0x4
// joined with 0x5 is just 0x5, and blackrect would be lost.
constexpr StyleName kStaticStyles[] = {
    {"left", kStaticLeft, kStaticTypeMask},
    {"center", kStaticCenter, kStaticTypeMask},
    {"right", kStaticRight, kStaticTypeMask},
    {"icon", kStaticIcon, kStaticTypeMask},
    {"blackrect", 0x4, kStaticTypeMask},
    {"grayrect", 0x5, kStaticTypeMask},
    {"whiterect", 0x6, kStaticTypeMask},
    {"blackframe", kStaticBlackFrame, kStaticTypeMask},
    {"grayframe", kStaticGrayFrame, kStaticTypeMask},
    {"whiteframe", kStaticWhiteFrame, kStaticTypeMask},
    {"leftnowordwrap", kStaticLeftNoWordWrap, kStaticTypeMask},
    {"bitmap", kStaticBitmap, kStaticTypeMask},
    {"enhmetafile", kStaticEnhMetafile, kStaticTypeMask},
    {"etchedhorz", kStaticEtchedHorz, kStaticTypeMask},
    {"etchedvert", kStaticEtchedVert, kStaticTypeMask},
    {"etchedframe", kStaticEtchedFrame, kStaticTypeMask},
    {"noprefix", kStaticNoPrefix, 0},
    {"notify", kStaticNotify, 0},
    {"centerimage", kStaticCenterImage, 0},
    {"realsizeimage", kStaticRealSizeImage, 0},
    {"sunken", kStaticSunken, 0},
};

// Shared by the plain edit control and the integer, real and double edits and spins, so a word
// added here becomes valid for all of them. Only the alignment is a field, in the two lowest bits.
constexpr StyleName kEditStyles[] = {
    {"left", kEditLeft, 0x3},
    {"center", kEditCenter, 0x3},
    {"right", kEditRight, 0x3},
    {"multiline", kEditMultiLine, 0},
    {"uppercase", kEditUpperCase, 0},
    {"lowercase", kEditLowerCase, 0},
    {"password", kEditPassword, 0},
    {"autovscroll", kEditAutoVScroll, 0},
    {"autohscroll", kEditAutoHScroll, 0},
    {"nohidesel", kEditNoHideSel, 0},
    {"readonly", kEditReadOnly, 0},
    {"wantreturn", kEditWantReturn, 0},
    {"number", kEditNumber, 0},
};

// The three box kinds exclude each other within mask 0x3; the other words are flags that add to
// whichever kind is chosen.
constexpr StyleName kComboStyles[] = {
    {"simple", kComboSimple, 0x3},
    {"dropdown", kComboDropDown, 0x3},
    {"dropdownlist", kComboDropDownList, 0x3},
    {"autohscroll", kComboAutoHScroll, 0},
    {"sort", kComboSort, 0},
    {"hasstrings", kComboHasStrings, 0},
    {"nointegralheight", kComboNoIntegralHeight, 0},
    {"disablenoscroll", kComboDisableNoScroll, 0},
};

constexpr StyleName kListStyles[] = {
    {"notify", kListNotify, 0},           {"sort", kListSort, 0},
    {"multiplesel", kListMultipleSel, 0}, {"hasstrings", kListHasStrings, 0},
    {"usetabstops", kListUseTabStops, 0}, {"nointegralheight", kListNoIntegralHeight, 0},
    {"extendedsel", kListExtendedSel, 0}, {"disablenoscroll", kListDisableNoScroll, 0},
};

constexpr StyleName kTabStyles[] = {
    {"buttons", kTabButtons, 0},
    {"multiline", kTabMultiLine, 0},
};

// The same word can mean different bits in different classes: "vertical" has its own constant
// here, for trackbars and for scroll bars. A word must therefore be looked up in the table of its
// own class.
constexpr StyleName kProgressStyles[] = {
    {"smooth", kProgressSmooth, 0},
    {"vertical", kProgressVertical, 0},
};

// "left" and "top" set the same bit, so either spelling may be used whichever way the trackbar
// runs.
constexpr StyleName kTrackbarStyles[] = {
    {"autoticks", kTrackAutoTicks, 0}, {"vertical", kTrackVertical, 0},
    {"left", kTrackLeft, 0},           {"top", kTrackLeft, 0},
    {"both", kTrackBoth, 0},           {"noticks", kTrackNoTicks, 0},
    {"selrange", kTrackSelRange, 0},   {"fixedlength", kTrackFixedLength, 0},
    {"nothumb", kTrackNoThumb, 0},     {"tooltips", kTrackToolTips, 0},
};

constexpr StyleName kTreeStyles[] = {
    {"hasbuttons", kTreeHasButtons, 0},           {"haslines", kTreeHasLines, 0},
    {"linesatroot", kTreeLinesAtRoot, 0},         {"editlabels", kTreeEditLabels, 0},
    {"disabledragdrop", kTreeDisableDragDrop, 0}, {"showselalways", kTreeShowSelAlways, 0},
    {"checkboxes", kTreeCheckBoxes, 0},           {"trackselect", kTreeTrackSelect, 0},
    {"singleexpand", kTreeSingleExpand, 0},       {"fullrowselect", kTreeFullRowSelect, 0},
};

// "readonly" uses the edit controls' bit, so a change to kEditReadOnly changes grids too.
constexpr StyleName kGridStyles[] = {
    {"readonly", kEditReadOnly, 0},
    {"wantallkeys", kGridWantAllKeys, 0},
    {"wanttab", kGridWantTab, 0},
};

// The direction is a field of one bit, so the two words are its two values and cannot be combined.
constexpr StyleName kScrollStyles[] = {
    {"horizontal", kScrollHorizontal, 0x1},
    {"vertical", kScrollVertical, 0x1},
    {"sizegrip", kScrollSizeGrip, 0},
};

// Words in these tables also limit what names a file may use: meant_keyword() compares each new
// name with the dialog, common and class styles and refuses one that is a single slip away.
// Because of "sort", for example, "port" cannot be a name. Adding a style word can thus make
// existing files fail.
constexpr StyleName kDialogStyleTable[] = {
    {"popup", kPopup, 0},           {"child", kChild, 0},        {"caption", kCaption, 0},
    {"sysmenu", kSysMenu, 0},       {"minbox", kMinimizeBox, 0}, {"maxbox", kMaximizeBox, 0},
    {"thickframe", kThickFrame, 0}, {"visible", kVisible, 0},    {"control", kControlParent, 0},
};

}  // namespace

// The header's extern declarations give these two const objects external linkage; without them
// they would be private to this file.
const std::span<const StyleName> kCommonStyles = kCommonStyleTable;
const std::span<const StyleName> kDialogStyles = kDialogStyleTable;

std::span<const StyleName> class_styles(ControlClass c) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // new class that has no table yet.
  switch (c) {
    case ControlClass::Static:
      return kStaticStyles;
    case ControlClass::Button:
      return kButtonStyles;
    case ControlClass::ComboBox:
      return kComboStyles;
    case ControlClass::ListBox:
      return kListStyles;
    case ControlClass::Edit:
    case ControlClass::IntegerEdit:
    case ControlClass::IntegerSpin:
    case ControlClass::RealEdit:
    case ControlClass::RealSpin:
    case ControlClass::DoubleEdit:
    case ControlClass::DoubleSpin:
      return kEditStyles;
    case ControlClass::Tab:
      return kTabStyles;
    case ControlClass::Progress:
      return kProgressStyles;
    case ControlClass::Trackbar:
      return kTrackbarStyles;
    case ControlClass::TreeView:
      return kTreeStyles;
    case ControlClass::Grid:
      return kGridStyles;
    case ControlClass::ScrollBar:
      return kScrollStyles;
  }
  // Reached only for a value outside the cases above; the empty span makes find_style() find
  // nothing.
  return {};
}

const StyleName* find_style(std::span<const StyleName> table, std::string_view name) {
  // Iterates by reference because the address of the entry is returned; a copy would be gone when
  // the function ends. The first match wins, and an unknown word gives nullptr, which the caller
  // has to test.
  for (const auto& entry : table) {
    if (equal_no_case(entry.name, name)) return &entry;
  }
  return nullptr;
}

}  // namespace resource_parser

using resource_parser::equal_no_case;
using resource_parser::kClassNames;

std::string_view control_class_name(ControlClass control_class) {
  // The enumerator's value is the index, so kClassNames must keep the order of ControlClass. The
  // index is not checked, so the argument has to be one of the real classes.
  return kClassNames[static_cast<std::size_t>(control_class)];
}

std::optional<ControlClass> control_class_from_name(std::string_view name) {
  // The inverse of control_class_name(), relying on the same order: "edit" matches "EDIT" at index
  // 1, and 1 becomes the class. A word that matches no entry gives an empty optional.
  for (std::size_t i = 0; i < kClassNames.size(); ++i) {
    if (equal_no_case(kClassNames[i], name)) return static_cast<ControlClass>(i);
  }
  return std::nullopt;
}

}  // namespace services
