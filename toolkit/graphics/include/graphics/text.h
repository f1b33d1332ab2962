#pragma once
// Graphics text: the stroke fonts and their installers, the text settings, text output with
// Windows and stroke fonts, numbers and boxed text.

#include <optional>
#include <span>
#include <string_view>

#include "graphics/state.h"

namespace graphics {

// ---- stroke fonts ------------------------------------------------------------------------

// Makes the given font current. flags: 1 line font, 2 has a glyph for code 128. The glyph
// string is cut at the record's 17000 characters and the name at 260; the start tables are
// copied as given (the decoder never reads outside the glyph string whatever they hold).
void StrokeFontInstall(float unitsPerWidth, float unitsPerHeight, float boxWidth, float boxHeight,
                       int codeBits, int flags, int proportional, std::string_view name,
                       std::string_view glyphs, std::span<const int> lowStarts,
                       std::span<const int> highStarts);
void StrokeFontStandard();
void StrokeFontFixedPlain();
void StrokeFontFixedBold();
void StrokeFontSwissPlain();
void StrokeFontSwissBold();
void StrokeFontRomanPlain();
void StrokeFontRomanBold();
void StrokeFontSymbols();
// The symbol font "symbol.chr" (Greek letters in the Symbol layout).
void StrokeFontInit();
// Family selectors: the bold variant when bit 1 of the text style is set.
void StrokeFontFixed();
void StrokeFontSwiss();
void StrokeFontRoman();
// Odd code: save the current stroke font and the text mode; even code: restore them.
void StrokeFontSaveRestore(int code);
// Code 0 all entries, 32-126, 128 or 161-255 one entry back to its default; else error 66.
void CharacterWidthsReset(int code, CharacterWidthTable& table);
[[nodiscard]] float character_width_default(int code);
void CharacterRatioUpdate();
// The reset's text step: the width table and the standard stroke font.
void stroke_font_reset();

// ---- settings ----------------------------------------------------------------------------

void WGrTextFont(std::optional<int> family, std::optional<int> style = std::nullopt,
                 std::optional<float> width = std::nullopt,
                 std::optional<float> height = std::nullopt,
                 std::optional<std::string_view> face = std::nullopt,
                 std::optional<int> spacing = std::nullopt,
                 std::optional<int> charset = std::nullopt);
void WGrTextPlacement(std::optional<int> justification,
                      std::optional<float> angle = std::nullopt,
                      std::optional<int> stacking = std::nullopt,
                      std::optional<int> numberJustification = std::nullopt);
void IGrTextAttribute(std::optional<int> code, std::optional<int> value);

// ---- output ------------------------------------------------------------------------------

// Absent coordinates take the current point's.
void TextOutput(std::optional<float> x, std::optional<float> y, std::string_view text);
// TextOutput at (x, y), or further right where the text drawn last ended beyond x: a Greek
// letter, subscript or value set at a fixed place after a label keeps its place where the label
// ends before it and follows the label where the face draws it wider. Left-justified text along
// the x axis.
void text_after(float x, float y, std::string_view text);
// Fills the text's box (one cell high, centred on the reference line) with the clear colour
// on the devices whose flag is on. start is in plot coordinates.
void TextBackgroundFill(float start_x, float start_y, std::string_view text, int screen,
                        int hardcopy);
// Device 0 screen, 1 hardcopy: true when it cannot draw this Windows text itself.
[[nodiscard]] bool TextStrokeDecision(int device, float width, float height);

void IGrTextReal(std::optional<float> x, std::optional<float> y, float value,
                 std::optional<std::string_view> format = std::nullopt);
void IGrTextInteger(std::optional<float> x, std::optional<float> y, int value,
                    std::optional<int> width = std::nullopt);
// options: 1 full justification, 2 past the box's far edge, 4 shrink to fit, 8 measure
// without the device.
void IGrTextInBox(float x1, float y1, float x2, float y2, std::string_view text,
                  std::optional<float> spacing = std::nullopt,
                  std::optional<int> options = std::nullopt);

// ---- markers -----------------------------------------------------------------------------

void MarkerDraw(float x, float y, int code, std::optional<float> width = std::nullopt,
                std::optional<float> height = std::nullopt);
[[nodiscard]] int MarkerKindLimit(int kind);
// 1: switch text to the "symbols.chr" stroke font; any other code: back.
void SymbolFontSwitch(int code);
void LegendCellSize(float& width, float& height);
[[nodiscard]] bool ShadedFillSupported();

// ---- shaded and gradient areas -----------------------------------------------------------

void IGrPolygonShaded(const float* x, const float* y, const int* colours, int n);
void GrShadedPolygonSend(const float* x, const float* y, const int* colours, int n);
void IGrPolygonGrad(const float* x, const float* y, int n, int direction,
                    std::optional<std::array<int, 2>> colours = std::nullopt);
void IGrParallel(float x1, float y1, float x2, float y2, float h, int axis);
void GrParallelDraw(float& x1, float& y1, float& x2, float& y2, float h1, float h2, int axis,
                    int flags);

}  // namespace graphics
