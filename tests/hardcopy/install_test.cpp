/*
 * Calls the hardcopy installation twice in one process; returning normally is passing.
 */
#include <gtest/gtest.h>

#include "hardcopy/install.h"

TEST(HardcopyInstall, RunsTwice) {
  hardcopy::HardcopyInstall();
  hardcopy::HardcopyInstall();
  SUCCEED();
}
