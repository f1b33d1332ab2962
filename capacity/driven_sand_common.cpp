/*
 * Turns the plugged resistance and cone resistance worked out by the calling method into the
 * stored base values and forces, then writes the text from them. The section type decides the
 * numbers; a pipe's end code decides only what the text shows.
 */
#include "driven_sand_common.h"

#include "capacity/limit.h"
#include "model/records_pile.h"

namespace capacity::sand {

void cpt_sand_base(const BasePointArgs& in, double qc, double fbc, const double* shown_area_ratio,
                   std::string_view title, BasePointResult& out, CalcText* text) {
  const bool pipe = in.SECTIONTYPE == model::kSectionPipe;
  const double fb = limit(fbc, in.FBMAX);
  out.UNITBASERES = fb;
  out.PLUGGEDBASEFORCE = in.GROSSAREA * fb;
  if (pipe) {
    // The cone resistance itself is capped here, not fbc: qc = 20000 with fb-max = 15000 puts
    // 15000 on the net area.
    out.UNITBASERESANNULUS = limit(qc, in.FBMAX);
    out.ANNULUSBASEFORCE = in.NETAREA * out.UNITBASERESANNULUS;
  } else {
    out.UNITBASERESANNULUS = 0.0;
    out.ANNULUSBASEFORCE = (in.SECTIONTYPE == model::kSectionH ? in.NETAREA : in.GROSSAREA) * fb;
  }

  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  t.depth(in.CALCDEPTH);
  if (pipe && in.PIPEENDCODE != model::kPipeClosed) {
    t.word(kSectionType, end_word(in.PIPEENDCODE));
    t.number(kQc, qc, TextUnit::stress);
    if (shown_area_ratio) t.number("Ar = ", *shown_area_ratio);
    t.number(kPluggedFb, fb, TextUnit::stress);
    t.number(kUnpluggedFb, out.UNITBASERESANNULUS, TextUnit::stress);
    t.number(kFbMax, in.FBMAX, TextUnit::stress);
  } else {
    if (pipe) t.word(kSectionType, end_word(in.PIPEENDCODE));
    t.number(kQc, qc, TextUnit::stress);
    limited_base_lines(t, fbc, in.FBMAX, fb);
  }
  t.finish();
}

}  // namespace capacity::sand
