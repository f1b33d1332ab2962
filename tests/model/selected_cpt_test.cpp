#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "model/project_file.h"

namespace {

using model::make_project_model;
using model::prepare_selected_cpt;

// A selection the store cannot hold selects nothing, as 0 does: two points, zero arrays, the
// maximum kept. Nothing outside the store's ten records is read.
TEST(SelectedCpt, ANumberOutsideTheStoreSelectsNothing) {
  auto m = make_project_model();
  for (std::int32_t selected : {0, -1, 11, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(selected);
    m->CPTSTORE.SELECTEDCPT = selected;
    m->SELECTEDCPTDATA.SELPOINTCOUNT = 40;
    m->SELECTEDCPTDATA.SELQC[7] = 3.0;
    m->SELECTEDCPTDATA.SELDERIVED2[10000] = 4.0;
    m->SELECTEDCPTDATA.SELQCMAX = 12.5;
    prepare_selected_cpt(*m);
    EXPECT_EQ(m->SELECTEDCPTDATA.SELPOINTCOUNT, 2);
    EXPECT_EQ(m->SELECTEDCPTDATA.SELQC[7], 0.0);
    EXPECT_EQ(m->SELECTEDCPTDATA.SELDERIVED2[10000], 0.0);
    EXPECT_EQ(m->SELECTEDCPTDATA.SELQCMAX, 12.5);
  }
}

// The last record, full and beyond full: the copy never runs past the working arrays.
TEST(SelectedCpt, TheCopyStopsAtTheWorkingArrays) {
  auto m = make_project_model();
  auto& store = m->CPTSTORE;
  store.SELECTEDCPT = 10;
  for (int p = 1; p <= model::kMaxCptPoints; ++p) {
    store.CPTDEPTH[10][p] = 0.01 * p;
    store.CPTQC[10][p] = p == 6000 ? 80.0 : 1.0;
    store.CPTDERIVED1[10][p] = -p;
    store.CPTDERIVED2[10][p] = 2.0 * p;
  }
  for (std::int32_t count : {10000, 20000}) {
    SCOPED_TRACE(count);
    store.CPTPOINTCOUNT[10] = count;
    prepare_selected_cpt(*m);
    const auto& sel = m->SELECTEDCPTDATA;
    EXPECT_EQ(sel.SELPOINTCOUNT, count);
    EXPECT_EQ(sel.SELDEPTH[10000], 100.0);
    EXPECT_EQ(sel.SELDERIVED1[1], -1.0);
    EXPECT_EQ(sel.SELDERIVED2[10000], 20000.0);
    EXPECT_EQ(sel.SELQCMAX, 80.0);
  }
}

}  // namespace
