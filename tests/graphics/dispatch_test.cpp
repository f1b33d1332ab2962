// Routing of the two dispatchers by the output flags and the metafile recording flag.

#include <gtest/gtest.h>

#include "graphics/driver.h"
#include "graphics/state.h"
#include "recording_driver.h"

namespace {

using graphics_test::Device;
using graphics_test::RecordingDrivers;

// Sends operation 2 through both dispatchers under several flag settings and compares what the
// screen, hardcopy and recorder devices received with the lists in each row.
struct Routing {
  int screen_output, hardcopy_output, recording;
  std::vector<int> screen, hardcopy, recorder;
};

TEST(Dispatch, OutputFlagsAndRecordingChooseTheDevice) {
  // Recording diverts the screen dispatcher to the recorder and leaves hardcopy alone, as the last
  // row shows. A screen flag of -1 sends nothing.
  const Routing cases[] = {
      {1, 0, 0, {2}, {}, {}},
      {0, 1, 0, {}, {2}, {}},
      {1, 1, 0, {2}, {2}, {}},
      {-1, 0, 0, {}, {}, {}},
      {1, 0, 1, {}, {}, {2}},
      {2, 1, 1, {}, {2}, {2}},
  };
  for (const Routing& c : cases) {
    // Built anew for each case, as the lists must hold that case's operations only.
    RecordingDrivers rec;
    graphics::state().screenOutput = c.screen_output;
    graphics::state().hardcopyOutput = c.hardcopy_output;
    graphics::state().metafileRecording = c.recording;
    graphics::GrScreenDispatch(2);
    graphics::GrHardcopyDispatch(2);
    EXPECT_EQ(rec.ops(Device::screen), c.screen);
    EXPECT_EQ(rec.ops(Device::hardcopy), c.hardcopy);
    EXPECT_EQ(rec.ops(Device::recorder), c.recorder);
  }
  graphics::state().screenOutput = 0;
  graphics::state().hardcopyOutput = 0;
  graphics::state().metafileRecording = 0;
}

}  // namespace
