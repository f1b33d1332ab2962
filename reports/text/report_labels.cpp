#include "reports_text/report_labels.h"

namespace reports_text {

namespace {

constexpr std::array<std::string_view, 13> kSiUnits = {
    "(m^4)", "(m^2)",  "(kPa)",     "(kN/m)", "(m)",  "(kPa/m)", "(kN.m^2)",
    "(kN/m^3)", "(kN.m)", "(kN)", "(kPa)", "(m)", "(m)"};
constexpr std::array<std::string_view, 13> kEnglishUnits = {
    "(ft^4)", "(ft^2)", "(kip/ft^2)", "(lbf/ft)", "(ft)", "(pcf)", "(lbf.ft^2)",
    "(pcf)",  "(lbf.ft)", "(lbf)", "(psf)", "(ft)", "(ft)"};

constexpr std::array<std::string_view, 18> kLcpcGroups = {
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

constexpr std::array<std::string_view, 18> kLcpcClasses = {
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

constexpr std::array<std::string_view, 9> kTzCurves = {
    "TZ Curve - API Clay",
    "TZ Curve - API Sand",
    "TZ Curve - API RP2GEO Sand",
    "TZ Curve - Coyle and Reese Clay (1966)",
    "TZ Curve - Mosher Sand (1984)",
    "TZ Curve - Reese and O'Neill Clay (1989)",
    "TZ Curve - Reese and O'Neill Sand (1989)",
    "TZ Curve - O'Neill and Hassan Rock (1994)",
    "TZ Curve - User-defined"};

constexpr std::array<std::string_view, 8> kQzCurves = {
    "QZ Curve - API Clay",
    "QZ Curve - API Sand",
    "QZ Curve - Skempton (1951)",
    "QZ Curve - Vijayvergiya (1977)",
    "QZ Curve - Reese and O'Neill Clay (1989)",
    "QZ Curve - Reese and O'Neill Sand (1989)",
    "QZ Curve - Elastic-Plastic Model",
    "QZ Curve - User-defined"};

template <std::size_t N>
std::string_view entry_of(const std::array<std::string_view, N>& table, int entry) {
  if (entry < 1 || entry > static_cast<int>(N)) return {};
  return table[static_cast<std::size_t>(entry - 1)];
}

}  // namespace

std::string_view ReportLabels::unit(int entry) const { return entry_of(units, entry); }

ReportLabels report_labels(std::int32_t unit_flag) {
  ReportLabels labels;
  labels.si = unit_flag == 1;
  labels.units = labels.si ? kSiUnits : kEnglishUnits;
  return labels;
}

std::string_view lcpc_group_name(int entry) { return entry_of(kLcpcGroups, entry); }
std::string_view lcpc_class_name(int entry) { return entry_of(kLcpcClasses, entry); }
std::string_view tz_curve_name(int entry) { return entry_of(kTzCurves, entry); }
std::string_view qz_curve_name(int entry) { return entry_of(kQzCurves, entry); }

}  // namespace reports_text
