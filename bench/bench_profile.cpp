// The ground profile, which every repaint and resize of its pane draws in full: the screen form
// of 50 layers with a 10,000-point CPT trace into a picture field of the pane's size, and the
// clipboard form into its 1800 x 1250 bitmap.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_toolkit.h"
#include "graphics/bitmaps.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "model/new_project.h"
#include "model/project_model.h"
#include "platform/canvas.h"
#include "profile/ground_profile.h"

namespace {

constexpr int kWhite = 0xffffff;
constexpr int kFieldWidth = 1085;  // the picture field of dialog 130 at 96 dots per inch
constexpr int kFieldHeight = 707;

// Fifty layers of 1 m under a ground elevation of 2.5, each its own material, and a selected CPT
// of 10,000 points over 60 m.
model::ProjectModel& largest_project() {
  static const std::unique_ptr<model::ProjectModel> p = [] {
    auto m = model::make_project_model();
    model::DEFAULTNEWINPUTFILE(*m);
    model::MaterialSet& set = m->MATERIALSET[model::kDrivenSet];
    constexpr int kModels[] = {101, 121, 124, 141, 129, 108};
    set.NUMMATERIALS = model::kMaxMaterials;
    for (int i = 1; i <= model::kMaxMaterials; ++i) {
      set.MODELNUMBER[i] = kModels[i % 6];
      set.MATERIALCOLOUR[i] = 0x101010 * (i % 15) + 0x4080c0;
      set.MATERIALNAME[i] = "Material " + std::string(1, static_cast<char>('A' + i % 26));
      set.MATERIALPARAMS[i][2] = 10.0 * i;
      set.MATERIALPARAMS[i][8] = 0.5 * i;
    }
    auto& t = m->SOILLAYERTABLE;
    t.GROUNDELEVATION = 2.5;
    t.NUMLAYERS = model::kMaxLayers;
    for (int i = 1; i <= model::kMaxLayers; ++i) {
      t.LAYERTOP[i] = 2.5 - (i - 1);
      t.LAYERBOTTOM[i] = 2.5 - i;
      t.LAYERMATERIAL[i] = i;
    }
    m->ANALYSISOPTIONS.MAXPILELENGTH = 40.0;
    m->ANALYSISOPTIONS.PILEHEADDEPTH = 1.0;
    m->PILEHEADLOAD.SETTLEMENTLOAD = 1500.0;
    m->CPTSTORE.NUMCPT = 1;
    m->CPTSTORE.SELECTEDCPT = 1;
    m->CPTSTORE.CPTNAME[1] = "CPT-01";
    auto& w = m->SELECTEDCPTDATA;
    w.SELPOINTCOUNT = model::kMaxCptPoints;
    for (int i = 1; i <= model::kMaxCptPoints; ++i) {
      w.SELDEPTH[i] = 0.006 * (i - 1);
      w.SELQC[i] = 5.0 + 10.0 * ((i * 37) % 100) / 100.0;
    }
    w.SELQCMAX = 15.0;
    return m;
  }();
  return *p;
}

platform::Canvas g_field = platform::Canvas::none;

void open_picture_field() {
  if (g_field != platform::Canvas::none) return;
  graphics::GraphicsInstall();
  bench::open_main_window();
  g_field = platform::canvas_create(kFieldWidth, kFieldHeight, kWhite);
  graphics::target_seams().CurrentDialogId = [] { return profile::kProfileDialog; };
  graphics::target_seams().DialogFieldDrawableSelect = [](int& number, platform::Canvas& c, int& w,
                                                          int& h) {
    if (number != profile::kProfileField) {
      number = -1;
      return;
    }
    c = g_field;
    w = kFieldWidth;
    h = kFieldHeight;
  };
}

void BM_ScreenFormFiftyLayersAndTenThousandPoints(benchmark::State& state) {
  open_picture_field();
  model::ProjectModel& p = largest_project();
  const profile::DisplaySettings display;
  for (auto _ : state) profile::PILEGROUNDPROFILE(p, display, 0);
}
BENCHMARK(BM_ScreenFormFiftyLayersAndTenThousandPoints)->Unit(benchmark::kMillisecond);

void BM_BitmapFormAtClipboardSize(benchmark::State& state) {
  open_picture_field();
  model::ProjectModel& p = largest_project();
  const profile::DisplaySettings display;
  int handle = 0;
  graphics::WBitmapCreate(handle, 1800, 1250, kWhite);
  for (auto _ : state) {
    graphics::IGrSelect(2, handle);
    profile::PILEGROUNDPROFILEBITMAP(p, display, 0);
  }
  graphics::IGrSelect(1);
  graphics::WBitmapDestroy(handle);
}
BENCHMARK(BM_BitmapFormAtClipboardSize)->Unit(benchmark::kMillisecond);

}  // namespace
