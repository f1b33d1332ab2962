#pragma once
// The names of the coded choices that the input dialogs list and the reports write: the LCPC
// pile categories (two lists, 1 to 18) and the T-Z (1 to 9) and Q-Z (1 to 8) curve models.

#include <array>
#include <cstddef>
#include <string_view>

namespace model {

// The LCPC pile categories by group (Group I, Group II) and by class (IA to IIIB).
inline constexpr std::array<std::string_view, 18> kLcpcGroupNames = {
    "Group I: Plain Bored Piles",
    "Group I: Mud Bored Piles",
    "Group I: Hollow Auger Bored Piles",
    "Group I: Micropiles (grouted under low pressure)",
    "Group I: Cast Bored Piles",
    "Group I: Piers",
    "Group I: Barrettes",
    "Group II: Cased Screwed Piles",
    "Group II: Driven Cast Piles",
    "Group II: Driven Precast Piles",
    "Group II: Prestressed Tubular Piles",
    "Group II: Jacket Concrete Piles",
    "Group II: Driven Metal Piles",
    "Group II: Jacked Metal Piles",
    "Group II: Driven Grouted Piles (low pressure)",
    "Group II: Driven Rammed Piles",
    "Group II: High Pressure Grouted Piles",
    "Group II: Micropile (grouted under high pressure)"};
inline constexpr std::array<std::string_view, 18> kLcpcClassNames = {
    "IA: Plain Bored Piles",
    "IA: Mud Bored Piles",
    "IA: Hollow Auger Bored Piles",
    "IA: Micropiles (grouted under low pressure)",
    "IA: Cast Screwed Piles",
    "IA: Piers",
    "IA: Barrettes",
    "IB: Cased Bored Piles",
    "IB: Driven Cast Piles",
    "IIA: Driven Precast Piles",
    "IIA: Prestressed Tubular Piles",
    "IIA: Jacked Concrete Piles",
    "IIB: Driven Metal Piles",
    "IIB: Jacked Metal Piles",
    "IIIA: Driven Grouted Piles",
    "IIIA: Driven Rammed Piles",
    "IIIB: High Pressure Grouted Piles",
    "IIIB: Micropile (grouted under high pressure)"};

// TZMODELINDEX 1 to 9 and QZMODELINDEX 1 to 8 (0, automatic, names none).
inline constexpr std::array<std::string_view, 9> kTzCurveNames = {
    "TZ Curve - API Clay",
    "TZ Curve - API Sand",
    "TZ Curve - API RP2GEO Sand",
    "TZ Curve - Coyle and Reese Clay (1966)",
    "TZ Curve - Mosher Sand (1984)",
    "TZ Curve - Reese and O'Neill Clay (1989)",
    "TZ Curve - Reese and O'Neill Sand (1989)",
    "TZ Curve - O'Neill and Hassan Rock (1994)",
    "TZ Curve - User-defined"};
inline constexpr std::array<std::string_view, 8> kQzCurveNames = {
    "QZ Curve - API Clay",
    "QZ Curve - API Sand",
    "QZ Curve - Skempton (1951)",
    "QZ Curve - Vijayvergiya (1977)",
    "QZ Curve - Reese and O'Neill Clay (1989)",
    "QZ Curve - Reese and O'Neill Sand (1989)",
    "QZ Curve - Elastic-Plastic Model",
    "QZ Curve - User-defined"};

// A curve's own name, its entry without "TZ Curve - " or "QZ Curve - ": what the input tree and
// the soil summary show; empty for an index outside the list.
inline constexpr std::size_t kCurveNamePrefix = std::string_view("TZ Curve - ").size();
constexpr std::string_view tz_curve_title(int index) {
  if (index < 1 || index > static_cast<int>(kTzCurveNames.size())) return {};
  return kTzCurveNames[static_cast<std::size_t>(index - 1)].substr(kCurveNamePrefix);
}
constexpr std::string_view qz_curve_title(int index) {
  if (index < 1 || index > static_cast<int>(kQzCurveNames.size())) return {};
  return kQzCurveNames[static_cast<std::size_t>(index - 1)].substr(kCurveNamePrefix);
}

}  // namespace model
