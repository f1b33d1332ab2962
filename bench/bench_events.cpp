// The getters on the offscreen window system: a poll that finds nothing, and the round trip
// of one key from the window system to the application.

#include <benchmark/benchmark.h>

#include "bench_toolkit.h"
#include "platform/testing.h"
#include "windows/events.h"
#include "windows/window_table.h"

namespace {

void open_main_window() {
  static bool open = false;
  if (open) return;
  open = true;
  bench::open_main_window();
}

void BM_EventPeekNothingPending(benchmark::State& state) {
  open_main_window();
  int kind = 0;
  windows::ToolkitEvent event;
  for (auto _ : state) {
    windows::EventPeek(kind, event);
    benchmark::DoNotOptimize(kind);
  }
  if (kind != windows::kind::none) state.SkipWithError("an event was pending");
}
BENCHMARK(BM_EventPeekNothingPending);

void BM_EventWaitOneKey(benchmark::State& state) {
  open_main_window();
  const platform::Handle client = windows::window_slot(0).client;
  int kind = 0;
  windows::ToolkitEvent event;
  for (auto _ : state) {
    platform::testing::key_click(client, platform::testing::KeyStroke{65, {}, false});
    windows::EventWait(kind, event);
    if (kind != windows::kind::key || event.value1 != 'a') {
      state.SkipWithError("the key did not arrive");
      break;
    }
  }
}
BENCHMARK(BM_EventWaitOneKey);

}  // namespace
