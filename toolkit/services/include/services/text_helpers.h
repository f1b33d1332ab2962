#pragma once
// Small routines on fixed-length and zero-terminated texts. Positions count from 1 unless
// stated. Case conversion touches only A-Z and a-z.

#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace services {

void IStringToUpper(TextRef text);
void IStringToLower(TextRef text);
void IStringDoubleChar(TextRef text, std::string_view character);
[[nodiscard]] int IStringIndexNoCase(std::string_view text, std::string_view substring,
                                     bool backward = false);
void IStringAlign(TextRef text, std::string_view mode);
[[nodiscard]] int StringFirstNonBlank(std::string_view text);
void StringFirstWord(std::string_view text, int& start, int& end);

// True when the option text holds the letter in either case.
[[nodiscard]] bool OptionLetterTest(std::string_view options, char letter);

// The value's digits in the base (lower-case letters), zeros in front up to the width; no
// locale is consulted.
[[nodiscard]] std::string zero_padded_digits(unsigned long long value, int base, int width);

// Zero-terminated texts.
[[nodiscard]] int CStringLength(const char* text);
[[nodiscard]] int CStringWordLength(const char* text);
void CStringToFixed(const char* text, TextRef fixed);
[[nodiscard]] int CStringToInt(const char* text);
[[nodiscard]] int CStringCompare(const char* a, const char* b);
[[nodiscard]] std::string CStringConcat(const char* a, const char* b);
[[nodiscard]] int CStringFindChar(const char* text, char c);  // from 0, -1 when absent
[[nodiscard]] std::string StripMnemonics(const char* text);

}  // namespace services
