#pragma once
// The sample project of examples/: a driven pile of two sections (an open-ended steel pipe and
// a square precast concrete pile) in three layers of clay, sand and rock, settlement asked for
// at two lengths. Built on the run tests' project builder and written by the program's own
// writer (tests/helpers/make_example.cpp); a test checks the committed file against it.

#include <memory>
#include <string_view>

#include "model/project_model.h"
#include "run_project_fixture.h"

namespace fundara_example {

// The file's name under examples/.
inline constexpr std::string_view kFileName = "two_section_pile.fdr";

inline std::unique_ptr<model::ProjectModel> example_project() {
  run_support::RunProjectSpec spec;
  run_support::SectionSpec pipe;
  pipe.type = model::kSectionPipe;
  pipe.d1 = 0.610;
  pipe.d2 = 0.584;
  pipe.E = 2.0e8;
  pipe.pipe_end = model::kPipeOpen;
  run_support::SectionSpec square;
  square.type = model::kSectionRectangular;
  square.d1 = 0.45;
  square.d2 = 0.45;
  square.E = 3.0e7;
  spec.sections = {pipe, square};
  spec.N = 20;
  spec.Lmax = 24.0;
  spec.K = 10;
  spec.P = 700.0;
  spec.selected = {10, 20};
  spec.zw = 2.0;
  auto project = run_support::make_run_project(spec);

  model::ProjectModel& p = *project;
  p.PILESECTIONTABLE.SECTIONNAME[1] = "Steel pipe 610 x 13";
  p.PILESECTIONTABLE.SECTIONNAME[2] = "Precast concrete 450 square";
  p.PILESECTIONTABLE.SECTIONDRAWCOLOUR[1] = 0x808080;
  p.PILESECTIONTABLE.SECTIONDRAWCOLOUR[2] = 0x2060A0;
  p.PILESECTIONTABLE.SECTIONLINETHICK[1] = 2;
  p.PILESECTIONTABLE.SECTIONLINETHICK[2] = 2;
  // Fixed texts: a new project takes today's date, which would change the file every day.
  p.PROJECTTITLE.TITLE = "Wharf extension, berth 3";
  p.PROJECTTITLE.JOBNUMBER = "EX-01";
  p.PROJECTTITLE.PROJECTDATE = "2026-01-15";
  p.PROJECTTITLE.ENGINEER = "Example";
  p.PROJECTTITLE.CLIENT = "Example";
  p.PROJECTTITLE.DESCRIPTION = "Two pile sections in clay over sand over rock";
  return project;
}

}  // namespace fundara_example
