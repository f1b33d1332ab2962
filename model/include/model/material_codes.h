#pragma once
// Material model numbers (MATERIALMODELNUMBER), soil types (SOILTYPE) and the method lists of
// the soil material dialog, where the user picks a soil type and then a method from the list of
// that soil type and pile type. Any pile type other than 1 counts as a bored pile.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace model {

// Number of a material without resistance, in both material sets.
inline constexpr std::int32_t kNullMaterial = 100;

// The texts of the soil type list, SOILTYPE 1 to 4.
inline constexpr std::string_view kSoilTypeTexts[] = {"Null", "Cohesionless", "Cohesive", "Rock"};

// Width of an item of a method list, as the dialog's menu takes it (blank-padded).
inline constexpr std::size_t kMethodItemLength = 128;

// The method list of a soil type and pile type, its items without their blank padding; items
// are numbered from 1 as menu indexes. Soil type 1 has the one item "Null"; an unknown soil
// type has no items.
std::span<const std::string_view> method_list(std::int32_t soil_type, std::int32_t pile_type);

// Soil type of a model number: 1 (null) for any number outside the pile type's lists.
void GETSOILTYPEFROMMODELNUM(std::int32_t model_number, std::int32_t pile_type,
                             std::int32_t& soil_type);
// Position of a model number in the method list of the soil type and pile type; unchanged
// when no rule gives one.
void GETMENUNUMFROMMODELNUM(std::int32_t model_number, std::int32_t& menu_index,
                            std::int32_t soil_type, std::int32_t pile_type);
// Model number of a list position; unchanged when the position is outside its list.
void GETMODELNUMFROMMENUNUM(std::int32_t menu_index, std::int32_t& model_number,
                            std::int32_t soil_type, std::int32_t pile_type);

}  // namespace model
