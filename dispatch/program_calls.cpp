#include "dispatch/program_calls.h"

namespace dispatch {

ProgramCalls& program_calls() {
  static ProgramCalls calls;
  return calls;
}

void reset_program_calls() { program_calls() = ProgramCalls{}; }

std::vector<std::pair<std::string_view, std::function<void()> ProgramCalls::Later::*>> later_routines() {
  using L = ProgramCalls::Later;
  return {{"LOADSHORTPILEDIALOG", &L::LOADSHORTPILEDIALOG},
          {"LOADROCKSOCKETLAT", &L::LOADROCKSOCKETLAT},
          {"LOADSOCKETLAT", &L::LOADSOCKETLAT},
          {"LOADSHORTPILEINPUTS", &L::LOADSHORTPILEINPUTS},
          {"SAVESHORTPILEINPUTS", &L::SAVESHORTPILEINPUTS},
          {"DRAWSHORTPILE", &L::DRAWSHORTPILE},
          {"RUNSHORTPILE", &L::RUNSHORTPILE},
          {"LOADROCKSOCKETLATINPUTS", &L::LOADROCKSOCKETLATINPUTS},
          {"SAVEROCKSOCKETLATINPUTS", &L::SAVEROCKSOCKETLATINPUTS},
          {"LOADROCKSOCKETLATMETHOD", &L::LOADROCKSOCKETLATMETHOD},
          {"SAVEROCKSOCKETLATMETHOD", &L::SAVEROCKSOCKETLATMETHOD},
          {"DRAWROCKSOCKET", &L::DRAWROCKSOCKET},
          {"RUNROCKSOCKET", &L::RUNROCKSOCKET},
          {"RUNFUNDARA", &L::RUNFUNDARA},
          {"DRAWPILELENGTH", &L::DRAWPILELENGTH}};
}

}  // namespace dispatch
