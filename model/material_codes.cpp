/*
 * Translates between a method's position in the menu for a soil and pile type and the material
 * model number it stands for. Each menu is a pair of parallel arrays, texts and numbers, and
 * list_of picks the pair for the text list and for both directions of translation, so they agree
 * on the order. Positions count from 1. The menu translations leave their output argument
 * untouched when they find no answer, so callers must set it beforehand; the soil type of a number
 * comes from the material model table instead.
 */
#include "model/material_codes.h"

#include <array>
#include <iterator>

#include "model/material_models.h"
#include "model/records_project.h"
#include "model/records_soil.h"

namespace model {
namespace {

// One method list: its item texts and, item by item, the model number each one stands for.
struct MethodList {
  // Both spans view constant arrays of this file, so a list can be returned by value and its views
  // stay valid.
  std::span<const std::string_view> texts;
  std::span<const std::int32_t> numbers;
};

constexpr std::string_view kNullTexts[] = {"Null"};
constexpr std::int32_t kNullNumbers[] = {kNullMaterial};

// The numbers do not follow the positions: item 8 is 129, item 9 is 130 and item 10 goes back to
// 108. That is why positions are searched for and not calculated.
constexpr std::string_view kDrivenCohesiveTexts[] = {
    "1. API Clay", "2. API COMM Clay", "3. USACE Clay",   "4. ICP Clay",         "5. NGI Clay",
    "6. UWA Clay", "7. Alpha Clay",    "8. SPT-N Method", "9. LCPC CPT Method", "10. User Clay"};
constexpr std::int32_t kDrivenCohesiveNumbers[] = {101, 102, 103, 104, 105, 106, 107, 129, 130, 108};

// Shares 129 and 130 with the driven clay list, here at the same positions, 8 and 9.
constexpr std::string_view kDrivenGranularTexts[] = {
    "1. API Sand", "2. API RP2GEO Sand", "3. USACE Sand",   "4. ICP Sand",         "5. Furgo Sand",
    "6. UWA Sand", "7. NGI Sand",        "8. SPT-N Method", "9. LCPC CPT Method", "10. User Sand"};
constexpr std::int32_t kDrivenGranularNumbers[] = {121, 122, 123, 124, 125, 126, 127, 129, 130, 128};

constexpr std::string_view kDrivenRockTexts[] = {"General Rock"};
constexpr std::int32_t kDrivenRockNumbers[] = {141};

// Shares 227, 228 and 229 with the bored sand list, but at other positions: 3, 4 and 5 here, 6, 7
// and 8 there. For these the soil type decides the position.
constexpr std::string_view kBoredCohesiveTexts[] = {
    "1. FHWA Clay",       "2. Alpha Clay",        "3. SPT-N Method",
    "4. UWA CPT Method", "5. LCPC CPT Method", "6. User Clay"};
constexpr std::int32_t kBoredCohesiveNumbers[] = {201, 202, 227, 228, 229, 203};

constexpr std::string_view kBoredGranularTexts[] = {
    "1. FHWA Sand",      "2. FHWA Gravelly Sand", "3. FHWA Gravel",
    "4. FHWA Sand Rational Beta", "5. Beta Sand", "6. SPT-N Method",
    "7. UWA CPT Method", "8. LCPC CPT Method",   "9. User Sand"};
constexpr std::int32_t kBoredGranularNumbers[] = {221, 222, 223, 224, 225, 227, 228, 229, 226};

constexpr std::string_view kBoredRockTexts[] = {
    "1. Weathered Rock - Rowe and Armitage",   "2. Weathered Rock - Williams and Pells",
    "3. Weathered Rock - Zhang and Einstein",  "4. Weathered Rock - Pells et al",
    "5. Weathered Rock - Kulhawy and Phoon",   "6. Weathered Rock - General",
    "7. Weathered Rock - User Rock"};
constexpr std::int32_t kBoredRockNumbers[] = {241, 242, 243, 244, 245, 246, 247};

// Evaluated by the compiler: an empty text, or one longer than kMethodItemLength, stops the build.
template <std::size_t N>
constexpr bool items_fit(const std::string_view (&texts)[N]) {
  for (std::string_view text : texts)
    if (text.empty() || text.size() > kMethodItemLength) return false;
  return true;
}
static_assert(items_fit(kNullTexts) && items_fit(kDrivenCohesiveTexts) &&
              items_fit(kDrivenGranularTexts) && items_fit(kDrivenRockTexts) &&
              items_fit(kBoredCohesiveTexts) && items_fit(kBoredGranularTexts) &&
              items_fit(kBoredRockTexts));
// An item added to one array of a pair but not to the other stops the build. Only the lengths are
// compared, so the order within each pair has to be kept by hand.
static_assert(std::size(kDrivenCohesiveTexts) == std::size(kDrivenCohesiveNumbers) &&
              std::size(kDrivenGranularTexts) == std::size(kDrivenGranularNumbers) &&
              std::size(kDrivenRockTexts) == std::size(kDrivenRockNumbers) &&
              std::size(kBoredCohesiveTexts) == std::size(kBoredCohesiveNumbers) &&
              std::size(kBoredGranularTexts) == std::size(kBoredGranularNumbers) &&
              std::size(kBoredRockTexts) == std::size(kBoredRockNumbers));

// Every pile type other than kDrivenPile reads the bored lists. An unknown soil type gives two
// empty spans, which the callers treat as nothing found.
MethodList list_of(std::int32_t soil_type, std::int32_t pile_type) {
  const bool driven = pile_type == kDrivenPile;
  switch (soil_type) {
    case kSoilNull: return {kNullTexts, kNullNumbers};
    case kSoilGranular:
      return driven ? MethodList{kDrivenGranularTexts, kDrivenGranularNumbers}
                    : MethodList{kBoredGranularTexts, kBoredGranularNumbers};
    case kSoilCohesive:
      return driven ? MethodList{kDrivenCohesiveTexts, kDrivenCohesiveNumbers}
                    : MethodList{kBoredCohesiveTexts, kBoredCohesiveNumbers};
    case kSoilRock:
      return driven ? MethodList{kDrivenRockTexts, kDrivenRockNumbers}
                    : MethodList{kBoredRockTexts, kBoredRockNumbers};
    default: return {};
  }
}

// Returns a position counted from 1, which leaves 0 free to mean that the number is not in the
// list.
int position_in(std::span<const std::int32_t> numbers, std::int32_t model_number) {
  for (std::size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] == model_number) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

std::span<const std::string_view> method_list(std::int32_t soil_type, std::int32_t pile_type) {
  return list_of(soil_type, pile_type).texts;
}

void GETSOILTYPEFROMMODELNUM(std::int32_t model_number, std::int32_t pile_type,
                             std::int32_t& soil_type) {
  const MaterialModel& row = material_model(model_number);
  // A number from the other pile type's set gives the null soil: 201 asked for a driven pile does.
  // The methods listed for both soils have a single row, marked as sand, so 129 gives
  // kSoilGranular even if it was chosen from the clay list.
  soil_type = in_material_set(row, pile_type) ? row.soil_type : kSoilNull;
}

// A number is found in whichever list holds it, whatever soil type is passed; only the methods
// listed for both cohesive and granular soil take their position from the soil type.
void GETMENUNUMFROMMODELNUM(std::int32_t model_number, std::int32_t& menu_index,
                            std::int32_t soil_type, std::int32_t pile_type) {
  // Answered first, because the null number stands in neither of the lists searched below.
  if (model_number == kNullMaterial) {
    menu_index = 1;
    return;
  }
  const MethodList cohesive = list_of(kSoilCohesive, pile_type);
  const MethodList granular = list_of(kSoilGranular, pile_type);
  const int in_cohesive = position_in(cohesive.numbers, model_number);
  const int in_granular = position_in(granular.numbers, model_number);
  // For a bored pile, 227 gives 3 with cohesive soil and 6 with granular soil. With any other soil
  // type menu_index keeps the caller's value.
  if (in_cohesive > 0 && in_granular > 0) {
    if (soil_type == kSoilCohesive) menu_index = in_cohesive;
    else if (soil_type == kSoilGranular) menu_index = in_granular;
    return;
  }
  // Here the number is in one list at most, so soil_type is not consulted. If the rock list does
  // not hold it either, menu_index stays as it was.
  if (in_cohesive > 0) {
    menu_index = in_cohesive;
  } else if (in_granular > 0) {
    menu_index = in_granular;
  } else if (const int in_rock = position_in(list_of(kSoilRock, pile_type).numbers, model_number);
             in_rock > 0) {
    menu_index = in_rock;
  }
}

void GETMODELNUMFROMMENUNUM(std::int32_t menu_index, std::int32_t& model_number,
                            std::int32_t soil_type, std::int32_t pile_type) {
  const MethodList list = list_of(soil_type, pile_type);
  // Happens for an unknown soil type; model_number keeps the caller's value.
  if (list.numbers.empty()) return;
  // Lists of one item answer any position.
  if (list.numbers.size() == 1) {
    model_number = list.numbers[0];
    return;
  }
  // Position 10 for driven clay gives entry 9, which is 108. A position outside the list changes
  // nothing.
  if (menu_index >= 1 && menu_index <= static_cast<std::int32_t>(list.numbers.size()))
    model_number = list.numbers[static_cast<std::size_t>(menu_index) - 1];
}

}  // namespace model
