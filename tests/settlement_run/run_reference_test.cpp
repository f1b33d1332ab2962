// Every result table of runs of several sections with every pile length selected, several load
// steps, in compression and in tension and over every t-z and q-z curve model, compared with
// digests recorded from the same runs on the slower solver (single pass per load step, one
// thread per section). How the run divides its work must not change a bit of what it stores.
//
// The digests are in fixtures/run_reference/result_digests.txt. They were written by this test
// with FUNDARA_WRITE_RUN_REFERENCE set to that file's path, on the build before the solver kept
// its trial table per pile length; rewrite them only for a deliberate change of the results.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model_digest.h"
#include "run_test_support.h"
#include "settlement_run/analysis_run.h"

namespace run_test {
namespace {

// T-Z and Q-Z model indices of the clay, sand and rock layers; 0 leaves the material's own.
struct LayerCurves {
  int tz[3] = {0, 0, 0};
  int qz[3] = {0, 0, 0};
};

struct ReferenceCase {
  const char* name;
  bool bored;
  double P;
  int K;
  int N;
  LayerCurves curves;
  std::vector<SectionSpec> sections;
};

SectionSpec section(int type, double d1, double d2 = 0.0, double d3 = 0.0, double d4 = 0.0) {
  SectionSpec s;
  s.type = type;
  s.d1 = d1, s.d2 = d2, s.d3 = d3, s.d4 = d4;
  return s;
}

std::vector<SectionSpec> driven_sections() {
  SectionSpec circular = section(model::kSectionCircular, 0.6);
  circular.zone_above = 1.0, circular.zone_below = 2.0;
  SectionSpec open_pipe = section(model::kSectionPipe, 0.914, 0.864);
  open_pipe.pipe_end = model::kPipeOpen, open_pipe.E = 2.0e8, open_pipe.zone_below = 1.5;
  SectionSpec h = section(model::kSectionH, 0.31, 0.31, 0.011, 0.017);
  h.E = 2.0e8;
  return {circular, open_pipe, h, section(model::kSectionRectangular, 0.4, 0.5),
          section(model::kSectionUserDefined, 0.5, 1.5707963, 0.19635, 0.5)};
}

std::vector<SectionSpec> bored_sections() {
  SectionSpec octagonal = section(model::kSectionOctagonal, 0.9);
  octagonal.zone_above = 2.0, octagonal.zone_below = 3.0;
  SectionSpec closed_pipe = section(model::kSectionPipe, 0.61, 0.57);
  closed_pipe.E = 2.0e8;
  return {section(model::kSectionCircular, 1.2), octagonal, closed_pipe};
}

std::vector<ReferenceCase> reference_cases() {
  // Users' curves on the clay; Mosher sand with Skempton's base; the rock of O'Neill and Hassan
  // with the elastic-plastic base. Then the remaining models.
  const LayerCurves first{{9, 5, 8}, {8, 3, 7}};
  const LayerCurves second{{4, 3, 6}, {4, 6, 5}};
  const LayerCurves third{{7, 2, 1}, {1, 2, 0}};
  return {
      {"driven compression", false, 1800.0, 6, 24, {}, driven_sections()},
      {"driven tension", false, -1200.0, 5, 24, {}, driven_sections()},
      {"bored compression", true, 2500.0, 4, 20, {}, bored_sections()},
      {"user Mosher rock compression", true, 2000.0, 5, 20, first, bored_sections()},
      {"user Mosher rock tension", true, -900.0, 3, 20, first, bored_sections()},
      {"other models compression", false, 1500.0, 5, 22, second, driven_sections()},
      {"other models tension", false, -700.0, 4, 22, third, driven_sections()},
  };
}

std::unique_ptr<model::ProjectModel> reference_project(const ReferenceCase& c) {
  RunProjectSpec spec;
  spec.sections = c.sections;
  spec.N = c.N;
  spec.Lmax = c.N * 1.0;
  spec.head_depth = 0.5;
  spec.K = c.K;
  spec.P = c.P;
  spec.bored = c.bored;
  for (int v = 1; v <= c.N; ++v) spec.selected.push_back(v);
  auto project = run_support::make_run_project(spec);
  model::TzQzModelTable& models = project->TZQZMODELTABLE;
  model::UserCurveTable& user = project->USERCURVETABLE;
  for (int l = 1; l <= 3; ++l) {
    models.TZMODEL[l] = c.curves.tz[l - 1];
    models.QZMODEL[l] = c.curves.qz[l - 1];
    // A softening user curve, and a base curve starting above zero.
    user.TZPOINTS[l] = 4;
    const double tz_x[] = {0.0, 0.004, 0.012, 0.05};
    const double tz_y[] = {0.0, 0.8, 1.0, 0.85};
    user.QZPOINTS[l] = 3;
    const double qz_x[] = {0.001, 0.03, 0.1};
    const double qz_y[] = {0.1, 0.7, 1.0};
    for (int p = 1; p <= 4; ++p) user.TZDISP[l][p] = tz_x[p - 1], user.TZRATIO[l][p] = tz_y[p - 1];
    for (int p = 1; p <= 3; ++p) user.QZDISP[l][p] = qz_x[p - 1], user.QZRATIO[l][p] = qz_y[p - 1];
  }
  models.TZMODULUS[2] = 40000.0;  // Mosher's Ef on the sand
  return project;
}

// The digest of every result table of a run, with the run's outcome.
std::map<std::string, std::uint64_t> result_digests(const model::ProjectModel& p, settlement_run::RunOutcome outcome) {
  using fundara_test::bytes_digest;
  auto of = [](const auto& record) { return bytes_digest(&record, sizeof record); };
  return {
      {"RESULTNODETABLE", of(p.RESULTNODETABLE)},
      {"SHAFTRESISTANCERESULTS", of(p.SHAFTRESISTANCERESULTS)},
      {"ENDBEARINGRESULTS", of(p.ENDBEARINGRESULTS)},
      {"AXIALCAPACITYRESULTS", of(p.AXIALCAPACITYRESULTS)},
      {"AXIALFORCEDISTRIBUTIONRESULTS", of(p.AXIALFORCEDISTRIBUTIONRESULTS)},
      {"LOADTRANSFERSETTLEMENTRESULTS", of(p.LOADTRANSFERSETTLEMENTRESULTS)},
      {"FLEMINGSETTLEMENTRESULTS", of(p.FLEMINGSETTLEMENTRESULTS)},
      {"TZCURVEDATA", of(p.TZCURVEDATA)},
      {"QZCURVEDATA", of(p.QZCURVEDATA)},
      {"SETTLEMENTPILELENGTHS", of(p.SETTLEMENTPILELENGTHS)},
      {"PILEINFO", of(p.PILEINFO)},
      {"outcome", static_cast<std::uint64_t>(outcome)},
  };
}

std::string fixture_path() { return std::string(FUNDARA_FIXTURES_DIR) + "/run_reference/result_digests.txt"; }

// Lines "<case>|<table>|<digest in hex>"; lines starting with # are comments.
std::map<std::string, std::uint64_t> read_fixture(const std::string& path) {
  std::map<std::string, std::uint64_t> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.rfind('|');
    if (bar == std::string::npos) continue;
    std::uint64_t digest = 0;
    std::from_chars(line.data() + bar + 1, line.data() + line.size(), digest, 16);
    out[line.substr(0, bar)] = digest;
  }
  return out;
}

std::string hex(std::uint64_t v) {
  char buffer[16];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, 16).ptr;
  return std::string(16 - static_cast<std::size_t>(end - buffer), '0') + std::string(buffer, end);
}

TEST(RunReference, EveryResultTableIsTheSameAsBeforeTheSolverWasReworked) {
  const char* write_to = std::getenv("FUNDARA_WRITE_RUN_REFERENCE");
  const std::map<std::string, std::uint64_t> expected = read_fixture(fixture_path());
  if (write_to == nullptr) {
    ASSERT_FALSE(expected.empty()) << "no digests in " << fixture_path();
  }

  std::ostringstream written;
  written << "# Digests of the result tables of the reference runs (tests/settlement_run/run_reference_test.cpp).\n";
  TempFolder folder;
  for (const ReferenceCase& c : reference_cases()) {
    // One thread, a few, and the default; the digests are written from the first.
    for (const int threads : {1, 3, 0}) {
      auto project = reference_project(c);
      settlement_run::RunSettings settings = settings_for(nullptr);
      settings.threads = threads;
      const settlement_run::RunReport report =
          settlement_run::TESTFUNDARAREV3(*project, folder.file("reference.fdr"), settings);
      ASSERT_TRUE(report.outcome == settlement_run::RunOutcome::completed ||
                  report.outcome == settlement_run::RunOutcome::steps_not_carried)
          << c.name << ": " << report.message.text.trimmed();
      for (const auto& [table, digest] : result_digests(*project, report.outcome)) {
        const std::string key = std::string(c.name) + "|" + table;
        if (threads == 1) written << key << "|" << hex(digest) << "\n";
        if (write_to != nullptr) continue;
        const auto want = expected.find(key);
        ASSERT_NE(want, expected.end()) << key << " has no recorded digest";
        EXPECT_EQ(hex(digest), hex(want->second)) << key << " on " << threads << " threads";
      }
    }
  }
  if (write_to != nullptr) {
    std::ofstream out(write_to);
    out << written.str();
    ASSERT_TRUE(out.good()) << "could not write " << write_to;
  }
}

}  // namespace
}  // namespace run_test
