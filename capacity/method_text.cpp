/*
 * Turns resistances the user entered into unit values, base forces and report text, with each
 * result set before its text is built from the same numbers.
 */
#include "method_text.h"

#include "capacity/limit.h"

namespace capacity::method_text {

void entered_shaft(const ShaftPointArgs& in, std::string_view title, double& fs, CalcText* text,
                   const Label* strength) {
  fs = in.MATERIALPARAMS[3];
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  t.depth(in.CALCDEPTH);
  if (strength != nullptr) t.number(*strength, in.MATERIALPARAMS[2], TextUnit::stress);
  t.number(kFsEntered, fs, TextUnit::stress);
  t.finish();
}

void entered_base(const BasePointArgs& in, std::string_view title, BasePointResult& out, CalcText* text) {
  const double fbc = in.MATERIALPARAMS[4];
  // Limited before the store, so the plugged and annulus forces both carry the limit; fbc stays
  // unlimited for the text.
  const double fb = limit(fbc, in.FBMAX);
  store_base(in, fb, out);
  CalcTextBuilder t(text, in.TEXTUNITSYSTEM, title);
  t.depth(in.CALCDEPTH);
  t.number(kFbc, fbc, TextUnit::stress);
  t.number(kFb, fb, TextUnit::stress);
  t.finish();
}

}  // namespace capacity::method_text
