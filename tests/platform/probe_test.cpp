/*
 * Catches swapped red and blue in the probe's pixel, which would read 16711680.
 */
#include "platform/probe.h"

#include <gtest/gtest.h>

TEST(Probe, PaintsOffscreenAndReadsBackInToolkitColourOrder) {
  EXPECT_EQ(platform::paint_probe_pixel(), 255);  // pure red: red + 256*0 + 65536*0
}
