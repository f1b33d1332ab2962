// The field routines the application calls most, over a shown dialog of about a hundred fields
// (tests/fixtures/resources/bench_fields.fres) on the offscreen window system: a put and get
// round trip of a double (half of the fields with a display format of their own), the read of
// a typed double field, and WDialogFieldState switching fields between enabled and read-only.

#include <benchmark/benchmark.h>

#include "bench_toolkit.h"
#include "dialogs/combined.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "platform/dialog_widgets.h"
#include "platform/window_system.h"
#include "services/errors.h"

namespace resources {
void register_bench_fields();  // generated from bench_fields.fres
}  // namespace resources

namespace {

constexpr int kDialog = 680;
constexpr int kFirstDouble = 1001;
constexpr int kDoubles = 40;
constexpr int kFirstInteger = 1101;
constexpr int kIntegers = 20;

// The dialog loaded and shown modeless once; false when it is not there with its fields.
bool start() {
  static bool shown = false;
  if (!shown) {
    resources::register_bench_fields();
    dialogs::DialogsInstall();
    bench::open_main_window();
    dialogs::WDialogLoad(kDialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, 0, 2);
    for (int i = 0; i < 10; ++i) platform::pump(false);
    shown = true;
  }
  dialogs::WDialogSelect(kDialog);
  return platform::is_really_visible(dialogs::current_dialog_window()) &&
         platform::dialog_children(dialogs::current_dialog_window()).size() >= 100;
}

void BM_DoublePutGet(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the dialog is not shown with its fields");
    return;
  }
  int n = 0;
  double value = 0.0;
  double sum = 0.0;
  for (auto _ : state) {
    const int field = kFirstDouble + n;
    dialogs::WDialogPutDouble(field, 1234.5678 + n);
    dialogs::WDialogGetDouble(field, value);
    sum += value;
    n = n + 1 == kDoubles ? 0 : n + 1;
  }
  benchmark::DoNotOptimize(sum);
  if (services::ErrorQuery(1) != 0) state.SkipWithError("a put or get reported a status");
}
BENCHMARK(BM_DoublePutGet);

// The read of a double field the user typed over: the put's number retyped in another spelling
// and another number, as the dialog's read-back meets them.
void BM_TypedGet(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the dialog is not shown with its fields");
    return;
  }
  constexpr const char* kTyped[] = {"1234.56780", "1234.5679"};
  for (int i = 0; i < kDoubles; ++i) {
    const int field = kFirstDouble + i;
    dialogs::WDialogPutDouble(field, 1234.5678, "(F10.4)");
    const platform::Handle f = dialogs::field_of_class(field, platform::ControlClass::double_edit);
    platform::set_text(f, kTyped[i % 2]);
    platform::set_modified(f, true);
  }
  int n = 0;
  double value = 0.0;
  double sum = 0.0;
  for (auto _ : state) {
    dialogs::WDialogGetDouble(kFirstDouble + n, value);
    sum += value;
    n = n + 1 == kDoubles ? 0 : n + 1;
  }
  benchmark::DoNotOptimize(sum);
  if (services::ErrorQuery(1) != 0) state.SkipWithError("a get reported a status");
}
BENCHMARK(BM_TypedGet);

void BM_FieldState(benchmark::State& state) {
  if (!start()) {
    state.SkipWithError("the dialog is not shown with its fields");
    return;
  }
  int n = 0;
  int round = 0;
  for (auto _ : state) {
    dialogs::WDialogFieldState(kFirstInteger + n, round % 2 == 0 ? 2 : 1);
    if (++n == kIntegers) {
      n = 0;
      ++round;
    }
  }
  for (int i = 0; i < kIntegers; ++i) dialogs::WDialogFieldState(kFirstInteger + i, 1);
  if (services::ErrorQuery(1) != 0) state.SkipWithError("a state change reported a status");
}
BENCHMARK(BM_FieldState);

}  // namespace
