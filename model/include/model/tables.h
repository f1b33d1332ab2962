#pragma once
// Shorthands for the records' fixed arrays. All are 1-based and nested outer first: a
// Table2<double, kMaxSections, kMaxNodes> is indexed t[section][node], the outer index being the
// record, section or layer and the inner one the item within it.

#include <cstdint>

#include "model/limits.h"
#include "services/array1.h"
#include "services/fixed_text.h"

namespace model {

template <typename T, int N>
using Array = services::Array1<T, N>;

template <typename T, int A, int B>
using Table2 = services::Array1<services::Array1<T, B>, A>;

template <typename T, int A, int B, int C>
using Table3 = services::Array1<services::Array1<services::Array1<T, C>, B>, A>;

template <int N>
using Text = services::FixedText<N>;

}  // namespace model
