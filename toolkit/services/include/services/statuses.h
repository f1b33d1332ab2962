/*
 * Gives the toolkit one set of compile-time error constants that can be returned from routines
 * whose result is an int and turned back into a message later. Each constant pairs a number with
 * its message and becomes the number wherever an int is wanted, so a caller can test a result
 * against zero or against one particular error. The array at the end holds copies of the same
 * constants, so code that has just the number can search it for the message. A new error therefore
 * needs two edits, a definition and an entry at its numeric place in the array; without the
 * second, a walk through the array never meets it.
 */
#pragma once
// Every status the toolkit reports: its number and its fixed text (what ErrorText gives for
// it), each written once here. A status passes and compares as its plain number.

#include <string_view>

namespace services {

// An aggregate with no constructor, so an int never turns back into a Status by itself; the way
// back is a search of kAll by number. No comparison is defined for the type, so kOpenFailed ==
// kCloseFailed converts both sides and compares 1 with 3, and the texts play no part. Two
// constants with the same number would therefore count as equal. The conversion happens just where
// an int is required: auto and template parameters keep the whole Status, so name int explicitly
// when the plain number is meant.
struct Status {
  // Stays the first member because the constants below are brace-initialised by position, number
  // and then text. Zero is left to kOk: each Status defined here has a non-zero number, so a
  // result used as a condition is true exactly when it carries an error.
  int number;
  // A view that owns nothing. The constants below point it at string literals, which live as long
  // as the program, so copies of a Status, those in kAll included, stay valid. A Status built from
  // a temporary std::string would be left with a dangling view.
  std::string_view text;
  // Implicit: statuses travel as the plain ints every routine returns, compares and reports.
  constexpr operator int() const { return number; }
};

namespace status {

// A plain int and not a Status: success has no text and no entry in kAll, so a lookup there must
// treat 0 separately. In a conditional expression that mixes kOk with a Status, the result is an
// int, because the Status converts to int and the reverse is impossible.
inline constexpr int kOk = 0;

// The number is not an index into kAll. This entry is kAll[0] with number 1, and the two drift
// further apart at each gap in the numbering.
inline constexpr Status kOpenFailed{1, "Error opening file or device"};
inline constexpr Status kReadWriteFailed{2, "Error reading/writing file or device"};
inline constexpr Status kCloseFailed{3, "Error closing file or device"};
// Concerns text being turned into a number; kNumberToString (18) is the status for the opposite
// direction.
inline constexpr Status kNumberTooLarge{4, "Number too large in string to numeric conversion"};
// Numbers 5 to 9 have no constant, so this entry is kAll[4] although its number is 10. Finding a
// text by number takes a comparison of the number field, never a subscript.
inline constexpr Status kNoSubstring{10, "No substring found"};
// Narrower than kInvalidCharacter: in "1.2.3" each character is acceptable in a number, and it is
// the second point that is wrong.
inline constexpr Status kTwoDecimalPoints{11, "More than one decimal point in number"};
inline constexpr Status kInvalidCharacter{12, "Invalid character detected"};
inline constexpr Status kOsError{13, "Operating system error"};
inline constexpr Status kInvalidUnits{16, "Graphics unit range is invalid"};
inline constexpr Status kNumberToString{18, "Numeric to string conversion error"};
// One number stands for three conditions with different bounds: a radius or height ratio fails at
// zero and below, while an arc angle fails just at zero, so a negative angle is not part of this
// text. A caller that sees 20 cannot tell which of the three it was.
inline constexpr Status kBadRadius{20, "Circle/ellipse radius <=0, height ratio<=0 or arc angle=0"};
inline constexpr Status kBadParallelogramSide{21, "Length of axis-parallel side of a parallelogram is =<0"};
// Covers a zero extent of three shapes. The parallelogram has a second status,
// kBadParallelogramSide (21), for its axis-parallel side, whose text also takes in negative
// lengths.
inline constexpr Status kFlatShape{22, "Width/height=0 for a rectangle/triangle/parallelogram"};
// Some texts name the routine they speak of, here IOsExecute. The name is part of a fixed literal,
// so renaming a routine means editing its text here by hand.
inline constexpr Status kNoProgramName{23, "No program name specified to IOsExecute"};
inline constexpr Status kCharacterSetTooLarge{25, "Too many bytes in char set during conversion from ASCII"};
inline constexpr Status kImageFormatUnsupported{27, "Image file format not supported"};
inline constexpr Status kBordersCross{28, "Borders cross in simple polygon definition"};
inline constexpr Status kPageTooLarge{34, "Requested page size too large for raster image buffer"};
inline constexpr Status kColourSelectFailed{39, "Failed to select requested colour"};
inline constexpr Status kTooManyFiles{40, "Number of files matched by IOsDirInfo exceeds array size"};
inline constexpr Status kUnknownColour{42, "Unknown colour name/number specified to IGrColour/IGrColourN"};
inline constexpr Status kContoursNotRising{43, "Contour heights must increase monotonically"};
inline constexpr Status kInvalidArea{44, "Invalid X or Y range in IGrArea/IGrViewport/IGrReplayArea"};
inline constexpr Status kNoHardcopyDriver{46, "No graphics hardcopy driver currently selected"};
inline constexpr Status kFillTooComplex{49, "Fill too complex in IGrPolygonComplex"};
inline constexpr Status kDriverMismatch{54, "Mismatched driver/device in hardcopy options file"};
inline constexpr Status kCopyOntoItself{55, "Source and target file names same in copy command"};
// The text speaks of a minimum strictly greater than the maximum: 5 and 3 fit it, while 4 and 4 do
// not.
inline constexpr Status kMinAboveMax{58, "Min value greater than max value in IPgHighLow"};
inline constexpr Status kPrinterNotAvailable{63, "Windows printer not available"};
inline constexpr Status kImageTransferFailed{64, "Bit image transfer failed in IGrPrintImage"};
inline constexpr Status kInvalidCharacterCode{66, "Invalid character code in WGrTextWidth"};
// The numbering jumps from 66 to 1001 here, while the position in kAll just moves from 30 to 31.
// Code that sizes a table by the largest number would leave most of it empty.
inline constexpr Status kItemNotFound{1001, "Invalid menu item"};
// Shared by menus and toolbars, so the number alone does not say which was absent. A dialog absent
// from the resources has its own status, kDialogMissing (1007).
inline constexpr Status kMenuOrToolbarMissing{1002, "Menu or toolbar not present in resource"};
inline constexpr Status kInvalidWindow{1003, "Invalid window handle"};
inline constexpr Status kCommonDialogFailed{1004, "Common dialog function call failed"};
// Means that no dialog is current, as opposed to kDialogMissing (1007), where the resources lack
// the dialog, and kDialogSelectFailed (1008), where a named dialog could not be made current.
inline constexpr Status kNoDialog{1005, "No dialog currently selected"};
// Joins two causes, an unknown identifier and a known field of another type, so a caller that gets
// 1006 cannot conclude that the field does not exist.
inline constexpr Status kInvalidField{1006, "Invalid field identifier or field type mismatch"};
inline constexpr Status kDialogMissing{1007, "Dialog not present in resource"};
inline constexpr Status kDialogSelectFailed{1008, "Unable to select specified dialog"};
inline constexpr Status kValueOutOfRange{1009, "Attempt to store an out of range dialog field value"};
inline constexpr Status kValueUndefined{1010, "Field value undefined"};
// About the choice of one option or item. A wrong number of options has the separate status
// kInvalidOptionCount (1146).
inline constexpr Status kInvalidOption{1011, "Option number out of range or invalid item ID"};
inline constexpr Status kInvalidTab{1012, "Invalid tab number specified"};
inline constexpr Status kInvalidProgressRange{1013, "Invalid range specified for progress bar"};
inline constexpr Status kInvalidDialogMode{1014, "Invalid dialog mode"};
inline constexpr Status kInvalidResourceImage{1015, "Invalid resource image identifier"};
inline constexpr Status kParentHidden{1016, "Unable to display window/dialog, parent window hidden"};
inline constexpr Status kCellOutOfRange{1017, "Cell coordinates out of range"};
inline constexpr Status kGridTooLarge{1018, "Grid size limits exceeded"};
inline constexpr Status kInvalidTarget{1019, "Invalid target drawing surface"};
inline constexpr Status kBitmapCreationFailed{1020, "Memory bitmap creation failed"};
// Bitmaps, metafiles and icons held in memory have parallel statuses that are easy to mix up: a
// bad handle is 1021, 1060 or 1131, too many objects 1123, 1124 or 1132, and a bad size 1134, 1135
// or 1133, in that order of kinds.
inline constexpr Status kInvalidBitmap{1021, "Invalid memory bitmap handle"};
inline constexpr Status kNotChildWindow{1022, "Only child windows can be converted into editors or viewers"};
inline constexpr Status kVariableTooSmall{1023, "Variable too small to receive text"};
inline constexpr Status kInvalidEditorMode{1024, "Invalid editor mode"};
inline constexpr Status kEditorMenuInside{1025, "Editor cannot have menu in InsideParent child window"};
inline constexpr Status kUserMenuNotSupported{
    1026, "User menu not supported with modal editor or grid window"};
inline constexpr Status kEditorInitFailed{1027, "General problem initializing editor"};
inline constexpr Status kNotTextEditor{1028, "Current window is not a text editor"};
inline constexpr Status kInvalidTrackbarRange{1029, "Invalid range specified for trackbar"};
inline constexpr Status kHelpViewerError{1030, "General help viewer error"};
inline constexpr Status kInvalidHelpExtension{1031, "Not a valid help file extension"};
inline constexpr Status kNoEditorCommandLine{1032, "Editor does not have a command line"};
inline constexpr Status kEditorCommandLineInside{
    1033, "Editor cannot have command line in InsideParent child window"};
inline constexpr Status kProcessTimedOut{1034, "External process timed out before completion"};
inline constexpr Status kOpenGlFailed{1035, "Failed to enable OpenGL graphics"};
inline constexpr Status kBitmapInViewer{1036, "Cannot destroy memory bitmap while in use by bitmap viewer"};
inline constexpr Status kBitmapInUse{1037, "Specified memory bitmap is already in use"};
inline constexpr Status kAlreadyConverted{1038, "Window already converted to a different type"};
inline constexpr Status kInvalidViewerMode{1039, "Invalid bitmap viewer mode"};
inline constexpr Status kViewerInitFailed{1040, "General problem initializing bitmap viewer"};
// Paired with kPixmapsExhausted (1042): this one says the resources are low, the next that none
// are left. Both are non-zero, so a plain test against kOk treats the two alike.
inline constexpr Status kPixmapsLow{1041, "X server modal dialog/window pixmap resources are low"};
inline constexpr Status kPixmapsExhausted{
    1042, "X server modal dialog/window pixmap resources are exhausted"};
inline constexpr Status kInvalidBitwiseMode{1043, "Invalid bitmap bitwise mode"};
inline constexpr Status kZlibError{1044, "Zlib compression/decompression error"};
inline constexpr Status kWrongDialogStyle{
    1045, "Specified dialog has wrong style to be combined with a window"};
// Tells which side is already taken: the parent window here, the current dialog in kDialogCombined
// (1047). Swapping the two still compiles and reports the wrong object.
inline constexpr Status kParentCombined{1046, "Parent window is combined with a dialog"};
inline constexpr Status kDialogCombined{1047, "Current dialog is combined with a window"};
inline constexpr Status kTreeItemExists{1048, "Item identifier already exists in treeview field"};
inline constexpr Status kTreeItemNotBranch{1049, "Treeview item is not a branch"};
inline constexpr Status kInvalidRegistryKey{1050, "Invalid pre-defined registry key"};
inline constexpr Status kGridMenuInside{1051, "Grid window cannot have menu in InsideParent child window"};
inline constexpr Status kInvalidGridMode{1052, "Invalid grid window mode"};
inline constexpr Status kGridInitFailed{1053, "General problem initializing grid window"};
inline constexpr Status kGridDataTooLarge{1054, "Data file contains more rows or columns than grid field"};
inline constexpr Status kNoMenuCellMatch{1055, "Unable to match value from file with menu cell option"};
inline constexpr Status kParentSpecial{1056, "Parent window is converted to a special type"};
inline constexpr Status kInsideWindowsExist{1057, "Cannot convert window when InsideParent windows exist"};
inline constexpr Status kNoFontName{1058, "No name specified for user-defined font"};
inline constexpr Status kMetafileCreationFailed{1059, "Memory metafile creation failed"};
inline constexpr Status kInvalidMetafile{1060, "Invalid memory metafile handle"};
inline constexpr Status kMetafileFormat{1061, "Unsupported metafile format"};
inline constexpr Status kCgmMetafileFull{1062, "CGM memory metafile full"};
inline constexpr Status kSaveImageOfMetafile{1063, "Cannot save image when drawable is a metafile"};
inline constexpr Status kPrintImageOfMetafile{1064, "Cannot print image when drawable is a metafile"};
inline constexpr Status kBitmapOpOnMetafile{1065, "Bitmap operation on memory metafile not allowed"};
inline constexpr Status kBitmapPutGetFailed{1066, "Bitmap put/get operation failed"};
inline constexpr Status kInvalidEditorBuffer{1067, "Invalid editor buffer"};
inline constexpr Status kNoEditorBuffers{1068, "No more editor buffers available"};
inline constexpr Status kSubDialog{1069, "Cannot hide or unload a sub-dialog"};
inline constexpr Status kNotRtfEditor{1070, "Cannot set format in non-RTF editor window"};
inline constexpr Status kGraphicalInputInMemory{
    1071, "Graphical input not allowed in memory bitmap/metafile"};
inline constexpr Status kImageSaveApiError{1072, "API error during bit image save"};
// The model limits are separate numbers, each naming its own setting in the text: MAXVERTEX here,
// MAXFACET for 1074, MAXLINE for 1128 and MAXVERTI for 1145. The vertex and vertex index limits
// differ by one letter group, so check the number when choosing between them.
inline constexpr Status kModelVertexLimit{1073, "3D model vertex limit exceeded, increase MAXVERTEX"};
inline constexpr Status kModelFacetLimit{1074, "3D model facet limit exceeded, increase MAXFACET"};
inline constexpr Status kModelMaterialInvalid{1075, "3D model material number invalid"};
inline constexpr Status kRendererWorkspaceFull{1076, "Software renderer workspace full"};
// The opposite condition to kRendererWorkspaceFull (1076): the workspace is empty, not full, and
// the text calls it an internal error.
inline constexpr Status kRendererInternal{1077, "Software renderer internal error, workspace empty"};
inline constexpr Status kModelFormatUnsupported{1078, "Unsupported 3D model file format"};
inline constexpr Status kModelNoSpace{1079, "Insufficient space to add data from 3D model file"};
inline constexpr Status kModelMaterialsNotAdded{
    1080, "Unable to add one or more materials from a 3D model file"};
inline constexpr Status kHelpLibraryMissing{1081, "HTML Help DLL (hhctrl.ocx) not found"};
inline constexpr Status kMailNotAvailable{1082, "MAPI32.DLL not found, unable to send email"};
inline constexpr Status kMailFailed{1083, "Error invoking email program"};
inline constexpr Status kMailAttachmentEncoding{1084, "Error encoding email attachments"};
// Number 1085 has no constant, and neither has 1089 further down, so a search of kAll for either
// finds nothing. Code that shows a message needs an answer for a number without an entry.
inline constexpr Status kSoundFileUnsupported{1086, "Unsupported or invalid sound file"};
inline constexpr Status kTooManyDialogs{1087, "Too many dialogs"};
inline constexpr Status kDialogCreationFailed{1088, "Dialog creation failed"};
inline constexpr Status kInvalidRotation{1090, "Invalid memory bitmap rotation angle"};
inline constexpr Status kDialogAlreadyLoaded{1091, "Dialog is already loaded"};
inline constexpr Status kNoCommandHistory{1092, "Editor does not have a command history"};
inline constexpr Status kNoHomeDirectory{1093, "Unable to locate home directory"};
inline constexpr Status kClipboardError{1094, "Error accessing the clipboard"};
inline constexpr Status kClipboardTypeMismatch{1095, "Clipboard data type mismatch"};
inline constexpr Status kNotSpecialWindow{1096, "Current window is not a special purpose window"};
inline constexpr Status kCannotShowCursor{1097, "Current drawable cannot display a cursor"};
inline constexpr Status kDatabaseNotInitialised{1098, "ODBC interface not initialised"};
inline constexpr Status kNoDatabaseRecord{1099, "Specified database record does not exist"};
inline constexpr Status kInvalidDatabase{1100, "Invalid database handle"};
inline constexpr Status kModelTooManyParts{1101, "Too many parts in 3D model"};
inline constexpr Status kModelPartInvalid{1102, "3D model part number invalid"};
inline constexpr Status kModelVertexInvalid{1103, "3D model vertex number invalid. Not in current part."};
inline constexpr Status kModelPartsNotContiguous{1104, "Part definitions not contiguous in 3D DXF file"};
inline constexpr Status kModelFacetInvalid{1105, "3D model facet number invalid"};
inline constexpr Status kSqlFailed{1106, "SQL statement execution failed"};
inline constexpr Status kInvalidStretchMode{1107, "Invalid memory bitmap stretch mode"};
inline constexpr Status kRowsetFetchFailed{1108, "Fetching a rowset failed in ODBC interface"};
inline constexpr Status kImageTooLarge{1109, "Image size too large"};
inline constexpr Status kDatabaseValueUndefined{1110, "Database value(s) undefined"};
inline constexpr Status kGridColumnMismatch{1111, "Grid column type mismatch"};
inline constexpr Status kModelFacetMalformed{1112, "Badly formed 3D model facet"};
inline constexpr Status kInvalidGridRows{1113, "Invalid number of grid rows"};
inline constexpr Status kSoundApiError{1114, "Error in call to ALSA sound api"};
inline constexpr Status kEditorFontNotFound{1115, "Editor font not found"};
inline constexpr Status kInvalidEditorFont{1116, "Invalid editor font number"};
inline constexpr Status kDialogNotResizable{1117, "Dialog is not resizable"};
// Refers to a line of text in an editor; kModelLineInvalid (1130) is about a line of a 3D model.
inline constexpr Status kEditorLineOutOfRange{1118, "Editor line number out of range"};
inline constexpr Status kInvalidPaletteSize{1119, "Invalid palette size"};
inline constexpr Status kJpegError{1120, "JPEG library compression/decompression error"};
inline constexpr Status kTooManyWindows{1121, "Too many windows"};
inline constexpr Status kWindowCreationFailed{1122, "Window creation failed"};
inline constexpr Status kTooManyBitmaps{1123, "Too many memory bitmaps"};
inline constexpr Status kTooManyMetafiles{1124, "Too many memory metafiles"};
inline constexpr Status kMultimediaApiError{1125, "Error in call to MCI multimedia api"};
inline constexpr Status kInvalidMenuState{1126, "Invalid menu property type or state"};
inline constexpr Status kInvalidDayOrMonth{1127, "Invalid day or month number"};
inline constexpr Status kModelPolylineLimit{1128, "3D model polyline limit exceeded, increase MAXLINE"};
inline constexpr Status kModelPolylineMalformed{1129, "Badly formed 3D model polyline"};
inline constexpr Status kModelLineInvalid{1130, "3D model line number invalid"};
inline constexpr Status kInvalidMemoryIcon{1131, "Invalid memory icon handle"};
inline constexpr Status kTooManyIcons{1132, "Too many memory icons"};
inline constexpr Status kInvalidIconSize{1133, "Invalid memory icon size"};
inline constexpr Status kInvalidBitmapSize{1134, "Invalid memory bitmap size"};
inline constexpr Status kInvalidMetafileSize{1135, "Invalid memory metafile size"};
inline constexpr Status kW3dBlockLength{1136, "Bad block length in W3D file"};
inline constexpr Status kDxfTooManyBlocks{1137, "Too many BLOCK sections in a DXF file"};
inline constexpr Status kModelMaterialUndefined{1138, "3D model material undefined"};
inline constexpr Status kStlRecordInvalid{1139, "Invalid record in STL file"};
inline constexpr Status kEditorNotMultiBuffer{1140, "Editor is not multi-buffer"};
inline constexpr Status kNoClientFonts{1141, "No client side fonts found"};
inline constexpr Status kInvalidTreeFile{1142, "Invalid treeview definition file"};
inline constexpr Status kArrayTooSmall{1143, "Array dimensions smaller than specified plot size"};
inline constexpr Status kRichEditTooOld{1144, "Editor windows require Rich Edit 2.0 or higher"};
inline constexpr Status kModelVertexIndexLimit{
    1145, "3D model vertex index limit exceeded, increase MAXVERTI"};
inline constexpr Status kInvalidOptionCount{1146, "Invalid number of menu field options"};
inline constexpr Status kModelCrossPartVertex{1147, "3D model part contains cross-part vertex references"};
inline constexpr Status kInvalidGrid3dSize{1148, "Invalid 3D grid size"};
// The highest number in use. A status numbered above it goes after this line and at the end of
// kAll, while one that fills a gap belongs between its neighbours in both places to keep the array
// in ascending order.
inline constexpr Status kInvalidBookmark{1149, "Invalid bookmark"};

// Every status with a text, in order of number (the error reporter's table).
inline constexpr Status kAll[] = {
    kOpenFailed, kReadWriteFailed, kCloseFailed, kNumberTooLarge, kNoSubstring, kTwoDecimalPoints,
    kInvalidCharacter, kOsError, kInvalidUnits, kNumberToString, kBadRadius, kBadParallelogramSide,
    kFlatShape, kNoProgramName, kCharacterSetTooLarge, kImageFormatUnsupported, kBordersCross,
    kPageTooLarge, kColourSelectFailed, kTooManyFiles, kUnknownColour, kContoursNotRising,
    kInvalidArea, kNoHardcopyDriver, kFillTooComplex, kDriverMismatch, kCopyOntoItself,
    kMinAboveMax, kPrinterNotAvailable, kImageTransferFailed, kInvalidCharacterCode, kItemNotFound,
    kMenuOrToolbarMissing, kInvalidWindow, kCommonDialogFailed, kNoDialog, kInvalidField,
    kDialogMissing, kDialogSelectFailed, kValueOutOfRange, kValueUndefined, kInvalidOption,
    kInvalidTab, kInvalidProgressRange, kInvalidDialogMode, kInvalidResourceImage, kParentHidden,
    kCellOutOfRange, kGridTooLarge, kInvalidTarget, kBitmapCreationFailed, kInvalidBitmap,
    kNotChildWindow, kVariableTooSmall, kInvalidEditorMode, kEditorMenuInside,
    kUserMenuNotSupported, kEditorInitFailed, kNotTextEditor, kInvalidTrackbarRange,
    kHelpViewerError, kInvalidHelpExtension, kNoEditorCommandLine, kEditorCommandLineInside,
    kProcessTimedOut, kOpenGlFailed, kBitmapInViewer, kBitmapInUse, kAlreadyConverted,
    kInvalidViewerMode, kViewerInitFailed, kPixmapsLow, kPixmapsExhausted, kInvalidBitwiseMode,
    kZlibError, kWrongDialogStyle, kParentCombined, kDialogCombined, kTreeItemExists,
    kTreeItemNotBranch, kInvalidRegistryKey, kGridMenuInside, kInvalidGridMode, kGridInitFailed,
    kGridDataTooLarge, kNoMenuCellMatch, kParentSpecial, kInsideWindowsExist, kNoFontName,
    kMetafileCreationFailed, kInvalidMetafile, kMetafileFormat, kCgmMetafileFull,
    kSaveImageOfMetafile, kPrintImageOfMetafile, kBitmapOpOnMetafile, kBitmapPutGetFailed,
    kInvalidEditorBuffer, kNoEditorBuffers, kSubDialog, kNotRtfEditor, kGraphicalInputInMemory,
    kImageSaveApiError, kModelVertexLimit, kModelFacetLimit, kModelMaterialInvalid,
    kRendererWorkspaceFull, kRendererInternal, kModelFormatUnsupported, kModelNoSpace,
    kModelMaterialsNotAdded, kHelpLibraryMissing, kMailNotAvailable, kMailFailed,
    kMailAttachmentEncoding, kSoundFileUnsupported, kTooManyDialogs, kDialogCreationFailed,
    kInvalidRotation, kDialogAlreadyLoaded, kNoCommandHistory, kNoHomeDirectory, kClipboardError,
    kClipboardTypeMismatch, kNotSpecialWindow, kCannotShowCursor, kDatabaseNotInitialised,
    kNoDatabaseRecord, kInvalidDatabase, kModelTooManyParts, kModelPartInvalid,
    kModelVertexInvalid, kModelPartsNotContiguous, kModelFacetInvalid, kSqlFailed,
    kInvalidStretchMode, kRowsetFetchFailed, kImageTooLarge, kDatabaseValueUndefined,
    kGridColumnMismatch, kModelFacetMalformed, kInvalidGridRows, kSoundApiError,
    kEditorFontNotFound, kInvalidEditorFont, kDialogNotResizable, kEditorLineOutOfRange,
    kInvalidPaletteSize, kJpegError, kTooManyWindows, kWindowCreationFailed, kTooManyBitmaps,
    kTooManyMetafiles, kMultimediaApiError, kInvalidMenuState, kInvalidDayOrMonth,
    kModelPolylineLimit, kModelPolylineMalformed, kModelLineInvalid, kInvalidMemoryIcon,
    kTooManyIcons, kInvalidIconSize, kInvalidBitmapSize, kInvalidMetafileSize, kW3dBlockLength,
    kDxfTooManyBlocks, kModelMaterialUndefined, kStlRecordInvalid, kEditorNotMultiBuffer,
    kNoClientFonts, kInvalidTreeFile, kArrayTooSmall, kRichEditTooOld, kModelVertexIndexLimit,
    kInvalidOptionCount, kModelCrossPartVertex, kInvalidGrid3dSize, kInvalidBookmark,
};

}  // namespace status
}  // namespace services
