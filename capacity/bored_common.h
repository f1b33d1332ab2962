#pragma once
// Pieces the bored-pile cases share: those of every method (labels, closing lines, the store of
// a base result: a bored pile's toe makes no difference between plugged and unplugged).

#include "method_text.h"

namespace capacity::bored {

using namespace method_text;

}  // namespace capacity::bored
