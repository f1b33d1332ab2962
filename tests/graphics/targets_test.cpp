// Target selection, area, units, resize and the graphics reset, through the recording
// drivers on the offscreen window system.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/bitmaps.h"
#include "graphics/colours.h"
#include "graphics/primitives.h"
#include "graphics/targets.h"
#include "graphics/transforms.h"
#include "graphics_fixture.h"
#include "toolkit/startup.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/graphics_calls.h"

namespace {

using graphics_test::Device;
using Targets = graphics_test::Graphics;

// Whether `want` appears in `ops` in this order (other operations may come between).
bool in_order(const std::vector<int>& ops, const std::vector<int>& want) {
  // The search is greedy: each wanted operation is looked for from just after the previous match,
  // and taking the earliest match leaves the most room for the rest. An empty `want` is met by any
  // list.
  auto at = ops.begin();
  for (const int op : want) {
    at = std::find(at, ops.end(), op);
    if (at == ops.end()) return false;
    // Stepping past the match makes a repeated entry need its own occurrence: want {3, 3} fails on
    // ops {18, 3, 27} but holds on {3, 27, 3}.
    ++at;
  }
  return true;
}

TEST_F(Targets, OpeningTheMainWindowLeavesItAsTargetWithTheWholeArea) {
  // The selector picks the answer: 1 is the kind of target, 2 its number, 3 the dialog of a field
  // target, 4 the width and 5 the height. A selector such as 9 answers 0.
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 1);
  EXPECT_EQ(graphics::IGrDrawableInfo(2), 0);
  EXPECT_EQ(graphics::IGrDrawableInfo(3), 0);
  const platform::Point size = platform::client_size(windows::window_slot(0).client);
  EXPECT_EQ(graphics::IGrDrawableInfo(4), size.x);
  EXPECT_EQ(graphics::IGrDrawableInfo(5), size.y);
  EXPECT_EQ(graphics::IGrDrawableInfo(9), 0);
  EXPECT_EQ(gs().deviceWidth, size.x);
  // The pixel view is inclusive, so over the whole area it ends on the last pixel: a target 300
  // wide ends at 299.
  EXPECT_EQ(gs().pixelViewX2, size.x - 1);
  EXPECT_EQ(gs().pixelViewY2, size.y - 1);
  EXPECT_EQ(graphics::device_target().marker, 1);
  EXPECT_EQ(gs().screenOutput, 1);
}

// The window is already the target here, so the screen driver needs no catching up: operations 18,
// 30, 29 and 35, which a change of driver does send, must stay away.
TEST_F(Targets, SelectingTheWindowSendsInitialiseOnly) {
  // A recognisable number is planted first, so that a selection that cleared or replaced the error
  // number would show.
  services::ErrorNumberSet(77);
  graphics::IGrSelect(1, 0);
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(services::ErrorQuery(1), 77);  // a successful window selection keeps it
  const std::vector<int> ops = rec().ops(Device::screen);
  EXPECT_EQ(std::count(ops.begin(), ops.end(), 1), 1);
  for (const int op : {18, 30, 29, 35}) EXPECT_EQ(std::count(ops.begin(), ops.end(), op), 0) << op;
  // Other operations may be sent, but operation 1 has to be the last of them.
  EXPECT_EQ(ops.back(), 1);
  EXPECT_EQ(graphics::device_target().marker, 1);
  EXPECT_EQ(graphics::device_target().number, 0);
}

// The target's size, the canvas being painted and the driver's clip rectangle must all move to the
// bitmap together and all come back with the window.
TEST_F(Targets, SelectingABitmapAndBackToTheWindow) {
  int handle = 0;
  graphics::WBitmapCreate(handle, 300, 200);
  if (handle == 0) GTEST_SKIP() << "memory bitmaps are not available";
  // Handles count from 1 and the canvas lookup from 0. The canvas is fetched now because it is
  // asked about again after the bitmap has stopped being the target.
  const platform::Canvas canvas = graphics::bitmap_canvas(handle - 1);
  rec().clear();
  graphics::IGrSelect(2, handle);
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 2);
  EXPECT_EQ(graphics::IGrDrawableInfo(2), handle);
  EXPECT_EQ(graphics::IGrDrawableInfo(4), 300);
  EXPECT_EQ(graphics::IGrDrawableInfo(5), 200);
  EXPECT_EQ(gs().deviceWidth, 300);
  EXPECT_EQ(gs().pixelViewY2, 199);
  EXPECT_EQ(graphics::device_target().marker, 2);
  EXPECT_TRUE(platform::canvas_painting(canvas));
  std::vector<int> ops = rec().ops(Device::screen);
  EXPECT_EQ(ops.back(), 1);
  EXPECT_EQ(std::count(ops.begin(), ops.end(), 18), 0);
  // Operation 24 carries the clip rectangle with inclusive edges, so a bitmap 300 wide gives 299.
  EXPECT_EQ(rec().last(Device::screen, 24).p.clipX2, 299);

  rec().clear();
  graphics::IGrSelect(1);
  // Leaving the bitmap must end the painting on its canvas, not merely point the target elsewhere.
  EXPECT_FALSE(platform::canvas_painting(canvas));
  EXPECT_EQ(graphics::device_target().marker, 1);
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 1);
  EXPECT_EQ(gs().deviceWidth, platform::client_size(windows::window_slot(0).client).x);
  ops = rec().ops(Device::screen);
  EXPECT_EQ(ops.back(), 1);

  // A destroyed bitmap can no longer be selected.
  graphics::WBitmapDestroy(handle);
  graphics::IGrSelect(2, handle);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 1019);
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 1);
}

// Every case ends with the main window as target, so each one also starts from there and the order
// of the cases does not matter.
TEST_F(Targets, FailedSelectionsReport1019AndFallBackToTheWindow) {
  // A field target of a test-made dialog, to fail away from.
  graphics::target_seams().CurrentDialogId = [] { return 0; };
  struct Case {
    const char* what;
    int kind;
    std::optional<int> number;
  };
  // An empty number stands for an argument the caller left out. With the dialog id held at 0 the
  // field case fails for want of a dialog, whatever the field.
  const Case cases[] = {{"kind 5", 5, std::nullopt},      {"kind 0", 0, 1},
                        {"bitmap 0", 2, 0},               {"bitmap 51", 2, 51},
                        {"field without a dialog", 3, 2}, {"metafile 1 of none", 4, std::nullopt},
                        {"window 7 not open", 1, 7}};
  for (const Case& c : cases) {
    rec().clear();
    graphics_test::reported_errors().clear();
    graphics::IGrSelect(c.kind, c.number);
    const auto e = errors();
    // This has to stop the test, since `back()` on an empty list is undefined. The last report is
    // the one checked, so a lower layer may report before it.
    ASSERT_FALSE(e.empty()) << c.what;
    EXPECT_EQ(e.back().number, 1019) << c.what;
    EXPECT_EQ(e.back().routine, "IGrSelect") << c.what;
    EXPECT_EQ(graphics::IGrDrawableInfo(1), 1) << c.what;
    EXPECT_EQ(graphics::IGrDrawableInfo(2), 0) << c.what;
    EXPECT_EQ(graphics::IGrDrawableInfo(3), 0) << c.what;
    // Falling back does not initialise the driver again, unlike a successful selection, which
    // sends operation 1.
    EXPECT_EQ(rec().count(Device::screen, 1), 0) << c.what;
    EXPECT_EQ(graphics::device_target().marker, 1) << c.what;
  }
}

TEST_F(Targets, FieldTargetsComeFromTheDialogManager) {
  graphics::target_seams().CurrentDialogId = [] { return 5; };
  graphics::target_seams().DialogFieldDrawableSelect = [](int& field, platform::Canvas& canvas,
                                                         int& width, int& height) {
    if (field == 9) {
      field = -1;  // a field that cannot be drawn into
      return;
    }
    // No canvas is given, so the checks below rest on the reported size alone.
    canvas = platform::Canvas::none;
    width = 120;
    height = 80;
  };
  graphics::IGrSelect(3, 4);
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 3);
  EXPECT_EQ(graphics::IGrDrawableInfo(2), 4);
  EXPECT_EQ(graphics::IGrDrawableInfo(3), 5);
  EXPECT_EQ(graphics::IGrDrawableInfo(4), 120);
  EXPECT_EQ(graphics::IGrDrawableInfo(5), 80);
  EXPECT_EQ(gs().pixelViewX2, 119);
  EXPECT_EQ(rec().ops(Device::screen).back(), 1);
  // Resizes of that field follow; of another dialog's field they do not.
  windows::GrFieldResized(5, 4, 150, 90);
  EXPECT_EQ(graphics::IGrDrawableInfo(4), 150);
  // A resize counts only if dialog and field both match the current target. Here the dialog
  // differs (6, not 5); in the next call it is the field (3, not 4).
  windows::GrFieldResized(6, 4, 10, 10);
  graphics::GrTargetResize(3, 3, 10, 10);
  EXPECT_EQ(graphics::IGrDrawableInfo(4), 150);
  EXPECT_EQ(gs().deviceWidth, 150);

  graphics::IGrSelect(3, 9);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 1019);
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 1);
}

TEST_F(Targets, RecordingMetafileTakesEveryScreenOperation) {
  recording_metafile(640, 480);
  graphics::IGrSelect(4, 1);
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(gs().metafileRecording, 1);
  EXPECT_EQ(graphics::IGrDrawableInfo(1), 4);
  EXPECT_EQ(graphics::IGrDrawableInfo(4), 640);
  EXPECT_TRUE(rec().ops(Device::screen).empty());
  // The recorder has seen none of the current settings, so after operation 1 it is sent the state
  // operations too, ending with the clip rectangle.
  EXPECT_TRUE(in_order(rec().ops(Device::recorder), {1, 18, 30, 29, 35, 24}));
  EXPECT_EQ(rec().last(Device::recorder, 18).routine, "IGrSelect");

  rec().clear();
  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.9f);
  graphics::IGrColourN(3);
  graphics::IGrDot(0.5f, 0.5f);
  // The list is compared exactly: one operation for each of the three calls and nothing extra.
  EXPECT_EQ(rec().ops(Device::recorder), (std::vector<int>{2, 3, 26}));
  EXPECT_TRUE(rec().ops(Device::screen).empty());
  // A width of 640 has pixels 0 to 639, and 0.9 of 639 is 575.1; the integer form gives 5751 / 10
  // = 575.
  EXPECT_EQ(rec().last(Device::recorder, 2).p.ix[2], 639 * 9 / 10);

  // Back to the window: the screen driver takes over and is brought up to date.
  rec().clear();
  graphics::IGrSelect(1);
  EXPECT_EQ(gs().metafileRecording, 0);
  EXPECT_TRUE(rec().ops(Device::recorder).empty());
  EXPECT_TRUE(in_order(rec().ops(Device::screen), {1, 18, 30, 29, 35, 24}));

  // A closed entry, or one of another kind, cannot be selected.
  graphics::metafile_table().entries[0].open = 0;
  graphics::IGrSelect(4, 1);
  // The entry is opened again before its kind is changed, so the second failure can only come from
  // the kind.
  graphics::metafile_table().entries[0].open = 1;
  graphics::metafile_table().entries[0].kind = 3;
  graphics::IGrSelect(4, 1);
  ASSERT_EQ(errors().size(), 2u);
  EXPECT_EQ(errors()[1].number, 1019);
  EXPECT_EQ(gs().metafileRecording, 0);
}

TEST_F(Targets, AreaPairsAreCheckedEachOnItsOwn) {
  const struct {
    float x1, y1, x2, y2;
    float ex1, ey1, ex2, ey2;
    bool error;
  } cases[] = {
      {0, 0, 1, 1, 0, 0, 1, 1, false},
      {1, 0, 1, 1, 0, 0, 1, 1, true},
      {0.2f, 0.1f, 0.1f, 0.9f, 0, 0.1f, 1, 0.9f, true},
      {0.25f, 0.5f, 0.75f, 1.5f, 0.25f, 0, 0.75f, 1, true},
      {std::numeric_limits<float>::quiet_NaN(), 0.2f, 0.5f, 0.4f, 0, 0.2f, 1, 0.4f, true},
      {0.1f, 0.2f, 0.6f, 0.7f, 0.1f, 0.2f, 0.6f, 0.7f, false},
  };
  // A bad pair falls back to 0..1 without touching the other. For (0.2, 0.1, 0.1, 0.9) the x pair
  // runs backwards and becomes 0..1, while y stays 0.1..0.9, with a single error 44. NaN spoils
  // only the pair it is in.
  for (const auto& c : cases) {
    graphics_test::reported_errors().clear();
    graphics::IGrArea(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(gs().areaX1, c.ex1);
    EXPECT_EQ(gs().areaY1, c.ey1);
    EXPECT_EQ(gs().areaX2, c.ex2);
    EXPECT_EQ(gs().areaY2, c.ey2);
    ASSERT_EQ(errors().size(), c.error ? 1u : 0u) << c.x1 << " " << c.y1;
    if (c.error) {
      EXPECT_EQ(errors()[0].number, 44);
      EXPECT_EQ(errors()[0].routine, "IGrArea");
    }
    EXPECT_FLOAT_EQ(gs().areaFractionWidth, c.ex2 - c.ex1);
  }
  // The viewport is the fractions of the target; the area rectangle goes to the driver.
  const float width = static_cast<float>(gs().deviceWidth);
  // This relies on the last row of the table being a valid area that starts at 0.1; a row added
  // after it would change the expected values here.
  EXPECT_FLOAT_EQ(gs().viewX1, 0.1f * width);
  EXPECT_FLOAT_EQ(params().areaX1, gs().viewX1);
  EXPECT_EQ(rec().last(Device::screen, 24).p.clipX1, graphics::device_int(0.1f * width));

  // Under the sizing lock the mapping changes, the sizing values do not.
  gs().temporaryUnits = 1;
  graphics::IGrArea(0.0f, 0.0f, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(gs().areaFractionWidth, 0.5f);
  EXPECT_EQ(gs().areaX2, 0.5f);
  // The sizing width was already 0.5 from the table's last row (0.6 - 0.1). The full area would
  // make it 1, so the 0.5 that remains shows the lock at work.
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(gs().areaFractionWidth, 0.5f);
  graphics::IGrUnits(0.0f, 0.0f, 4.0f, 4.0f);
  // The mapping takes the new span of 4 at once, while the width used for sizes keeps the 1 of the
  // default units.
  EXPECT_EQ(gs().userWidth, 4.0f);
  EXPECT_EQ(gs().sizeUserWidth, 1.0f);
  gs().temporaryUnits = 0;
}

TEST_F(Targets, UnitPairsAreCheckedEachOnItsOwn) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float x1, y1, x2, y2;
    float ex1, ey1, ex2, ey2;
    bool error;
  } cases[] = {
      {0, 10, 1, 0, 0, 0, 1, 1, true},
      {-5, 2, 5, 3, -5, 2, 5, 3, false},
      {3, 0, 3, 1, 0, 0, 1, 1, true},
      {0, 0, inf, 1, 0, 0, 1, 1, true},
      {-3e38f, 0, 3e38f, 1, 0, 0, 1, 1, true},  // a span beyond the reals
  };
  // Units follow the same rule as areas, with error 16. In the last row both ends are finite, but
  // their difference of 6e38 is above the largest float, about 3.4e38, so the pair is refused.
  for (const auto& c : cases) {
    graphics_test::reported_errors().clear();
    graphics::IGrUnits(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(gs().userX1, c.ex1);
    EXPECT_EQ(gs().userY1, c.ey1);
    EXPECT_EQ(gs().userX2, c.ex2);
    EXPECT_EQ(gs().userY2, c.ey2);
    EXPECT_EQ(gs().userWidth, c.ex2 - c.ex1);
    EXPECT_EQ(gs().userHeight, c.ey2 - c.ey1);
    ASSERT_EQ(errors().size(), c.error ? 1u : 0u);
    if (c.error) {
      EXPECT_EQ(errors()[0].number, 16);
      EXPECT_EQ(errors()[0].routine, "IGrUnits");
    }
  }
  EXPECT_TRUE(rec().log().empty());  // units send nothing
}

TEST_F(Targets, ResizingTheWindowReappliesTheArea) {
  graphics::IGrArea(0.5f, 0.0f, 1.0f, 0.5f);
  rec().clear();
  windows::WindowMoveSize(600, 300);
  // The size is read back rather than assumed to be 600 by 300, as the window system decides what
  // the client area really gets.
  const platform::Point size = platform::client_size(windows::window_slot(0).client);
  EXPECT_EQ(gs().deviceWidth, size.x);
  EXPECT_EQ(gs().targetHeight, size.y);
  EXPECT_FLOAT_EQ(gs().viewX1, 0.5f * static_cast<float>(size.x));
  // Here the edge lies inside the target, so no pixel is taken off: a height of 300 gives 150.
  // Only an edge at the full size is held to the last pixel.
  EXPECT_EQ(gs().pixelViewY2, graphics::device_int(0.5f * static_cast<float>(size.y)));
  EXPECT_EQ(rec().ops(Device::screen).front(), 24);
  // The window layer maps mouse positions over the same area.
  float ux = 0, uy = 0;
  // The far corner of the viewport must map to (1, 1), the top of the default units, which fails
  // if the viewport and the mapping are not updated together.
  graphics::GrDeviceToUser(gs().viewX2, gs().viewY2, ux, uy);
  EXPECT_NEAR(ux, 1.0f, 1e-5f);
  EXPECT_NEAR(uy, 1.0f, 1e-5f);

  // A resize of a target that is not current changes nothing.
  graphics::GrTargetResize(2, 1, 10, 10);
  EXPECT_EQ(gs().deviceWidth, size.x);
}

TEST_F(Targets, ResizeEventOfTheWindowReachesTheArea) {
  platform::set_client_size(windows::window_slot(0).frame, 640, 360);
  int kind = windows::kind::none;
  windows::ToolkitEvent event;
  // The resize arrives as an event, perhaps behind others, so other kinds are passed over. The
  // limit of 50 turns a missing event into a failure rather than an endless loop.
  for (int i = 0; i < 50 && kind != windows::kind::resize; ++i) {
    platform::pump(false);
    windows::EventPeek(kind, event);
  }
  ASSERT_EQ(kind, windows::kind::resize);
  const platform::Point size = platform::client_size(windows::window_slot(0).client);
  EXPECT_EQ(gs().deviceWidth, size.x);
  EXPECT_EQ(gs().deviceHeight, size.y);
  EXPECT_EQ(gs().pixelViewX2, size.x - 1);
  EXPECT_EQ(params().clipY2, size.y - 1);
}

TEST_F(Targets, ClosingTheWindowEndsItsDeviceTarget) {
  EXPECT_EQ(graphics::device_target().marker, 1);
  toolkit::WindowShutdown();
  EXPECT_EQ(graphics::device_target().marker, 0);
  EXPECT_EQ(graphics::device_target().canvas, platform::Canvas::none);
}

TEST_F(Targets, ClosingAChildWindowThatIsTheTargetEndsItsDeviceTarget) {
  int child = -1;
  windows::WindowOpenChildArgs args;
  args.flags = 7 | 256;
  args.width = 200;
  args.height = 100;
  windows::WindowOpenChild(child, args);
  // Number 0 is the main window, so a child must get a higher one.
  ASSERT_GT(child, 0);
  graphics::IGrSelect(1, child);
  EXPECT_EQ(graphics::device_target().number, child);
  EXPECT_NE(graphics::device_target().canvas, platform::Canvas::none);
  windows::WindowCloseChild(child);
  // The child's canvas is gone; drawing goes to whatever window is current now.
  EXPECT_NE(graphics::device_target().number, child);
  // There is no expectation on this line: the call only has to return, with the child's canvas
  // already closed.
  graphics::IGrSegment(0.1f, 0.1f, 0.5f, 0.5f);
}

// With screen output off the device values describe the page, so a window resize may change only
// the target size and the screen's own rectangle. The area covers half the width, hence 200 out of
// 400.
TEST_F(Targets, ResizeWhileOnlyHardcopyIsOnUpdatesTheScreenRectangleAlone) {
  gs().screenOutput = 0;
  const int device_width = gs().deviceWidth;
  graphics::IGrArea(0.0f, 0.0f, 0.5f, 1.0f);
  rec().clear();
  graphics::GrTargetResize(1, 0, 400, 200);
  EXPECT_EQ(gs().deviceWidth, device_width);  // the page stays the device
  EXPECT_EQ(gs().targetWidth, 400);
  EXPECT_FLOAT_EQ(params().areaX2, 200.0f);
  EXPECT_EQ(params().clipX2, 200);
  ASSERT_EQ(rec().ops(Device::screen), std::vector<int>{24});
  // The recorded copy shows screen output switched on while the operation was sent; the next check
  // shows it off again afterwards.
  EXPECT_EQ(rec().last(Device::screen, 24).screenOutput, 1);
  EXPECT_EQ(gs().screenOutput, 0);
  gs().screenOutput = 1;
}

// The seam lambdas capture nothing, so they report through these statics. The values outlive a
// test, which is why the test clears them before use.
struct ResetSeams {
  static int& chart_defaults() {
    static int n = 0;
    return n;
  }
  static std::vector<int>& option_steps() {
    static std::vector<int> steps;
    return steps;
  }
};

TEST_F(Targets, ResetForTheMainWindowPrintingAndAfter) {
  auto& seams = graphics::target_seams();
  seams.ChartDefaults = [] { ++ResetSeams::chart_defaults(); };
  seams.hardcopy_device = [] { return 2; };
  seams.hardcopy_options = [](int step) { ResetSeams::option_steps().push_back(step); };
  ResetSeams::chart_defaults() = 0;
  ResetSeams::option_steps().clear();

  // Disturb what the reset restores.
  graphics::IGrArea(0.2f, 0.2f, 0.4f, 0.4f);
  graphics::IGrUnits(0, 0, 10, 10);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(255);
  gs().lineType = 4;
  gs().fillStyle = 3;
  gs().penWidthHardcopy = 9;
  gs().rotation = 90;
  rec().clear();

  // Without P nothing is kept for the hardcopy, although the seam reports a device: the pen width
  // of 9 set above must come back as 5.
  graphics::IGrStateReset("G");
  std::vector<int> screen = rec().ops(Device::screen);
  ASSERT_FALSE(screen.empty());
  EXPECT_EQ(screen.front(), 18);
  // The two 3s are the two colour settings, which are examined one by one below.
  EXPECT_TRUE(in_order(screen, {18, 1, 3, 3, 27, 29, 30, 36, 37, 21}));
  // Operation 1 reaches the hardcopy switch straight, with no option kept.
  ASSERT_EQ(rec().ops(Device::hardcopy), std::vector<int>{1});
  EXPECT_EQ(rec().last(Device::hardcopy, 1).p.value, 0);
  // Both colours reach the drivers and end as reset: white before black.
  const auto colours = rec().all(Device::screen, 3);
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours[0]->currentColour.rgb, 16777215);
  EXPECT_EQ(colours[1]->currentColour.colourNumber, 223);
  EXPECT_EQ(colours[1]->currentColour.rgb, 0);
  // White is set first so that it becomes the previous colour once black is current; the other
  // order would leave the two swapped.
  EXPECT_EQ(colours[1]->previousColour.rgb, 16777215);
  EXPECT_EQ(ResetSeams::chart_defaults(), 1);
  EXPECT_TRUE(ResetSeams::option_steps().empty() ||
              ResetSeams::option_steps() == std::vector<int>{2});
  EXPECT_EQ(gs().areaX1, 0.0f);
  EXPECT_EQ(gs().userX2, 1.0f);
  EXPECT_EQ(gs().rotation, 0);
  EXPECT_EQ(gs().colourModel, 1);
  // Device and output colour counts are the default device count of start-up, not the
  // display's colour count.
  EXPECT_EQ(gs().deviceColourCount, gs().colourClass);
  EXPECT_EQ(gs().outputColourCount, gs().colourClass);
  EXPECT_EQ(gs().lineType, 0);
  EXPECT_EQ(gs().fillStyle, 0);
  EXPECT_EQ(gs().fillDensity, 2);
  EXPECT_EQ(gs().fillDirection, 3);
  EXPECT_EQ(gs().fillOutline, 1);
  EXPECT_EQ(gs().penWidthScreen, 1);
  EXPECT_EQ(gs().penWidthMetafile, 5);
  EXPECT_EQ(gs().penWidthHardcopy, 5);
  EXPECT_FLOAT_EQ(graphics::text_state().givenHeight, 0.03333333f);
  EXPECT_EQ(graphics::text_state().windowsFamily, 1);

  // Before a print: screen off, the hardcopy options kept (value -998 for the device).
  rec().clear();
  ResetSeams::option_steps().clear();
  gs().penWidthHardcopy = 9;
  // Option letters work in lower case too. H turns the screen off and P keeps the hardcopy
  // settings.
  graphics::IGrStateReset("hp");
  EXPECT_EQ(gs().screenOutput, 0);
  // Only the clip rectangle of the window's screen area, from its re-selection.
  EXPECT_EQ(rec().ops(Device::screen), std::vector<int>{24});
  ASSERT_EQ(rec().ops(Device::hardcopy), std::vector<int>{1});
  EXPECT_EQ(rec().last(Device::hardcopy, 1).p.value, -998);
  // The -998 exists only while the operation is sent; the shared parameter is 0 again afterwards,
  // so later operations do not pick it up.
  EXPECT_EQ(params().value, 0);
  EXPECT_EQ(ResetSeams::option_steps(), (std::vector<int>{1, 2, 3}));
  // The 9 set just before survives this reset, unlike the one before the first reset, and the
  // chart defaults are not run again.
  EXPECT_EQ(gs().penWidthHardcopy, 9);
  EXPECT_EQ(ResetSeams::chart_defaults(), 1);

  // After it: screen on again; S alone changes nothing.
  rec().clear();
  graphics::IGrStateReset("PS");
  EXPECT_EQ(gs().screenOutput, 1);
  screen = rec().ops(Device::screen);
  EXPECT_TRUE(in_order(screen, {18, 1, 3, 3, 27, 29, 30, 36, 37, 21}));
  EXPECT_EQ(rec().last(Device::hardcopy, 1).p.value, -998);
  EXPECT_EQ(ResetSeams::chart_defaults(), 1);

  // P without a hardcopy device keeps nothing.
  seams.hardcopy_device = [] { return 0; };
  rec().clear();
  graphics::IGrStateReset("P");
  // With no device the P is ignored: the value sent is 0 and the pen width kept so far goes back
  // to 5.
  EXPECT_EQ(rec().last(Device::hardcopy, 1).p.value, 0);
  EXPECT_EQ(gs().penWidthHardcopy, 5);
}

}  // namespace
