// The fixed texts of the toolkit's statuses and of the detail codes that come with some of
// them (operating-system, compression library, mail and database codes).

#include <algorithm>
#include <string_view>

#include "services/errors.h"
#include "services/os_services.h"
#include "state.h"

namespace services {
namespace {

struct CodeText {
  int code;
  std::string_view text;
};

// Sorted by code; a code that is absent has no text.
constexpr CodeText kStatusTexts[] = {
    {1, "Error opening file or device"},
    {2, "Error reading/writing file or device"},
    {3, "Error closing file or device"},
    {4, "Number too large in string to numeric conversion"},
    {10, "No substring found"},
    {11, "More than one decimal point in number"},
    {12, "Invalid character detected"},
    {13, "Operating system error"},
    {16, "Graphics unit range is invalid"},
    {18, "Numeric to string conversion error"},
    {20, "Circle/ellipse radius <=0, height ratio<=0 or arc angle=0"},
    {21, "Length of axis-parallel side of a parallelogram is =<0"},
    {22, "Width/height=0 for a rectangle/triangle/parallelogram"},
    {23, "No program name specified to IOsExecute"},
    {25, "Too many bytes in char set during conversion from ASCII"},
    {27, "Image file format not supported"},
    {28, "Borders cross in simple polygon definition"},
    {34, "Requested page size too large for raster image buffer"},
    {39, "Failed to select requested colour"},
    {40, "Number of files matched by IOsDirInfo exceeds array size"},
    {42, "Unknown colour name/number specified to IGrColour/IGrColourN"},
    {43, "Contour heights must increase monotonically"},
    {44, "Invalid X or Y range in IGrArea/IGrViewport/IGrReplayArea"},
    {46, "No graphics hardcopy driver currently selected"},
    {49, "Fill too complex in IGrPolygonComplex"},
    {54, "Mismatched driver/device in hardcopy options file"},
    {55, "Source and target file names same in copy command"},
    {58, "Min value greater than max value in IPgHighLow"},
    {63, "Windows printer not available"},
    {64, "Bit image transfer failed in IGrPrintImage"},
    {66, "Invalid character code in WGrTextWidth"},
    {1001, "Invalid menu item"},
    {1002, "Menu or toolbar not present in resource"},
    {1003, "Invalid window handle"},
    {1004, "Common dialog function call failed"},
    {1005, "No dialog currently selected"},
    {1006, "Invalid field identifier or field type mismatch"},
    {1007, "Dialog not present in resource"},
    {1008, "Unable to select specified dialog"},
    {1009, "Attempt to store an out of range dialog field value"},
    {1010, "Field value undefined"},
    {1011, "Option number out of range or invalid item ID"},
    {1012, "Invalid tab number specified"},
    {1013, "Invalid range specified for progress bar"},
    {1014, "Invalid dialog mode"},
    {1015, "Invalid resource image identifier"},
    {1016, "Unable to display window/dialog, parent window hidden"},
    {1017, "Cell coordinates out of range"},
    {1018, "Grid size limits exceeded"},
    {1019, "Invalid target drawing surface"},
    {1020, "Memory bitmap creation failed"},
    {1021, "Invalid memory bitmap handle"},
    {1022, "Only child windows can be converted into editors or viewers"},
    {1023, "Variable too small to receive text"},
    {1024, "Invalid editor mode"},
    {1025, "Editor cannot have menu in InsideParent child window"},
    {1026, "User menu not supported with modal editor or grid window"},
    {1027, "General problem initializing editor"},
    {1028, "Current window is not a text editor"},
    {1029, "Invalid range specified for trackbar"},
    {1030, "General help viewer error"},
    {1031, "Not a valid help file extension"},
    {1032, "Editor does not have a command line"},
    {1033, "Editor cannot have command line in InsideParent child window"},
    {1034, "External process timed out before completion"},
    {1035, "Failed to enable OpenGL graphics"},
    {1036, "Cannot destroy memory bitmap while in use by bitmap viewer"},
    {1037, "Specified memory bitmap is already in use"},
    {1038, "Window already converted to a different type"},
    {1039, "Invalid bitmap viewer mode"},
    {1040, "General problem initializing bitmap viewer"},
    {1041, "X server modal dialog/window pixmap resources are low"},
    {1042, "X server modal dialog/window pixmap resources are exhausted"},
    {1043, "Invalid bitmap bitwise mode"},
    {1044, "Zlib compression/decompression error"},
    {1045, "Specified dialog has wrong style to be combined with a window"},
    {1046, "Parent window is combined with a dialog"},
    {1047, "Current dialog is combined with a window"},
    {1048, "Item identifier already exists in treeview field"},
    {1049, "Treeview item is not a branch"},
    {1050, "Invalid pre-defined registry key"},
    {1051, "Grid window cannot have menu in InsideParent child window"},
    {1052, "Invalid grid window mode"},
    {1053, "General problem initializing grid window"},
    {1054, "Data file contains more rows or columns than grid field"},
    {1055, "Unable to match value from file with menu cell option"},
    {1056, "Parent window is converted to a special type"},
    {1057, "Cannot convert window when InsideParent windows exist"},
    {1058, "No name specified for user-defined font"},
    {1059, "Memory metafile creation failed"},
    {1060, "Invalid memory metafile handle"},
    {1061, "Unsupported metafile format"},
    {1062, "CGM memory metafile full"},
    {1063, "Cannot save image when drawable is a metafile"},
    {1064, "Cannot print image when drawable is a metafile"},
    {1065, "Bitmap operation on memory metafile not allowed"},
    {1066, "Bitmap put/get operation failed"},
    {1067, "Invalid editor buffer"},
    {1068, "No more editor buffers available"},
    {1069, "Cannot hide or unload a sub-dialog"},
    {1070, "Cannot set format in non-RTF editor window"},
    {1071, "Graphical input not allowed in memory bitmap/metafile"},
    {1072, "API error during bit image save"},
    {1073, "3D model vertex limit exceeded, increase MAXVERTEX"},
    {1074, "3D model facet limit exceeded, increase MAXFACET"},
    {1075, "3D model material number invalid"},
    {1076, "Software renderer workspace full"},
    {1077, "Software renderer internal error, workspace empty"},
    {1078, "Unsupported 3D model file format"},
    {1079, "Insufficient space to add data from 3D model file"},
    {1080, "Unable to add one or more materials from a 3D model file"},
    {1081, "HTML Help DLL (hhctrl.ocx) not found"},
    {1082, "MAPI32.DLL not found, unable to send email"},
    {1083, "Error invoking email program"},
    {1084, "Error encoding email attachments"},
    {1086, "Unsupported or invalid sound file"},
    {1087, "Too many dialogs"},
    {1088, "Dialog creation failed"},
    {1090, "Invalid memory bitmap rotation angle"},
    {1091, "Dialog is already loaded"},
    {1092, "Editor does not have a command history"},
    {1093, "Unable to locate home directory"},
    {1094, "Error accessing the clipboard"},
    {1095, "Clipboard data type mismatch"},
    {1096, "Current window is not a special purpose window"},
    {1097, "Current drawable cannot display a cursor"},
    {1098, "ODBC interface not initialised"},
    {1099, "Specified database record does not exist"},
    {1100, "Invalid database handle"},
    {1101, "Too many parts in 3D model"},
    {1102, "3D model part number invalid"},
    {1103, "3D model vertex number invalid. Not in current part."},
    {1104, "Part definitions not contiguous in 3D DXF file"},
    {1105, "3D model facet number invalid"},
    {1106, "SQL statement execution failed"},
    {1107, "Invalid memory bitmap stretch mode"},
    {1108, "Fetching a rowset failed in ODBC interface"},
    {1109, "Image size too large"},
    {1110, "Database value(s) undefined"},
    {1111, "Grid column type mismatch"},
    {1112, "Badly formed 3D model facet"},
    {1113, "Invalid number of grid rows"},
    {1114, "Error in call to ALSA sound api"},
    {1115, "Editor font not found"},
    {1116, "Invalid editor font number"},
    {1117, "Dialog is not resizable"},
    {1118, "Editor line number out of range"},
    {1119, "Invalid palette size"},
    {1120, "JPEG library compression/decompression error"},
    {1121, "Too many windows"},
    {1122, "Window creation failed"},
    {1123, "Too many memory bitmaps"},
    {1124, "Too many memory metafiles"},
    {1125, "Error in call to MCI multimedia api"},
    {1126, "Invalid menu property type or state"},
    {1127, "Invalid day or month number"},
    {1128, "3D model polyline limit exceeded, increase MAXLINE"},
    {1129, "Badly formed 3D model polyline"},
    {1130, "3D model line number invalid"},
    {1131, "Invalid memory icon handle"},
    {1132, "Too many memory icons"},
    {1133, "Invalid memory icon size"},
    {1134, "Invalid memory bitmap size"},
    {1135, "Invalid memory metafile size"},
    {1136, "Bad block length in W3D file"},
    {1137, "Too many BLOCK sections in a DXF file"},
    {1138, "3D model material undefined"},
    {1139, "Invalid record in STL file"},
    {1140, "Editor is not multi-buffer"},
    {1141, "No client side fonts found"},
    {1142, "Invalid treeview definition file"},
    {1143, "Array dimensions smaller than specified plot size"},
    {1144, "Editor windows require Rich Edit 2.0 or higher"},
    {1145, "3D model vertex index limit exceeded, increase MAXVERTI"},
    {1146, "Invalid number of menu field options"},
    {1147, "3D model part contains cross-part vertex references"},
    {1148, "Invalid 3D grid size"},
    {1149, "Invalid bookmark"},
};

constexpr CodeText kZlibTexts[] = {
    {-6, "incompatible version"},
    {-5, "buffer error"},
    {-4, "insufficient memory"},
    {-3, "data error"},
    {-2, "stream error"},
    {-1, "file error"},
    {1, "stream end"},
    {2, "need dictionary"},
};

constexpr CodeText kMailTexts[] = {
    {1, "The user canceled one of the dialog boxes. No message was sent."},
    {2, "One or more unspecified errors occurred. No message was sent."},
    {3,
     "There was no default logon, and the user failed to log on successfully when the logon dialog "
     "box was displayed. No message was sent."},
    {5, "There was insufficient memory to proceed. No message was sent."},
    {9, "There were too many file attachments. No message was sent."},
    {10, "There were too many recipients. No message was sent."},
    {11, "The specified attachment was not found. No message was sent."},
    {12, "The specified attachment could not be opened. No message was sent."},
    {14, "A recipient did not appear in the address list. No message was sent."},
    {15, "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was sent."},
    {18, "The text in the message was too large. No message was sent."},
    {21,
     "A recipient matched more than one of the recipient descriptor structures and MAPI_DIALOG was "
     "not set. No message was sent."},
    {25, "One or more recipients were invalid or did not resolve to any address."},
};

template <std::size_t N>
constexpr bool sorted_by_code(const CodeText (&table)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (table[i - 1].code >= table[i].code) return false;
  return true;
}
static_assert(sorted_by_code(kStatusTexts) && sorted_by_code(kZlibTexts) &&
              sorted_by_code(kMailTexts));

template <std::size_t N>
std::string_view text_of(const CodeText (&table)[N], int code) {
  const auto* it = std::lower_bound(std::begin(table), std::end(table), code,
                                    [](const CodeText& e, int c) { return e.code < c; });
  if (it != std::end(table) && it->code == code) return it->text;
  return " ";  // no text: a single blank
}

// The system never stores a database state or message, so both are empty.
constexpr std::string_view kDatabaseState{};
constexpr std::string_view kDatabaseMessage{};

// Blanks the first zero character and everything after it.
void blank_from_zero(TextRef text) {
  auto* zero = std::find(text.begin(), text.end(), '\0');
  std::fill(zero, text.end(), ' ');
}

}  // namespace

void ErrorText(int number, TextRef text, int kind) {
  auto& system_text = detail::state().error.system_text;
  switch (kind) {
    case kTextToolkit:
      text.assign(text_of(kStatusTexts, number));
      break;
    case kTextOsCode:
    case kTextOsCodeAlt:
      system_text.fill_blank();
      if (number != 0)
        OsErrorText(number, system_text.data(), static_cast<int>(system_text.size()));
      blank_from_zero(system_text);
      text.assign(system_text.view());
      break;
    case kTextZlib:
      text.assign(text_of(kZlibTexts, number));
      break;
    case kTextDatabase: {
      system_text.fill_blank();
      DatabaseStateText(1, TextRef(system_text.data(), 5));
      DatabaseStateText(2, TextRef(system_text.data() + 6, system_text.size() - 6));
      blank_from_zero(system_text);
      text.assign(system_text.view());
      break;
    }
    case kTextMail:
      text.assign(text_of(kMailTexts, number));
      break;
    default:
      break;  // no text: the caller's text stays as it was
  }
}

void DatabaseStateText(int item, TextRef text) {
  if (item == 1)
    text.assign(kDatabaseState);
  else if (item == 2)
    text.assign(kDatabaseMessage);
}

}  // namespace services
