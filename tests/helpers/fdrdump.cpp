// fdrdump FILE: opens a project file as the program does and prints the whole model as text,
// one "NAME[index] = value" line per field, arrays as far as their counts reach. A file that
// does not open prints the message the program would show and exits with 1.
//
// Reals are printed in their shortest exact form (std::to_chars), NaNs with their bits; texts
// without trailing blanks, in quotes, with bytes outside printable ASCII as \xHH.

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "model/project_file.h"
#include "model/project_model.h"

namespace {

using model::ProjectModel;

// Collects the dump in memory and writes it to standard output in large pieces, because a project
// with results can give a very large number of short lines. What is still buffered goes out in the
// destructor, so an Out must be destroyed normally: leaving through std::exit would skip a local
// object's destructor and lose the tail.
class Out {
 public:
  ~Out() { flush(); }

  // write may accept only part of the buffer, so each turn resumes at done. If 1000 bytes are
  // pending and 600 are taken, the next call offers the remaining 400. A result of zero or less
  // ends the loop, so an output that takes nothing cannot keep it running.
  void flush() {
    std::size_t done = 0;
    while (done < buf_.size()) {
      const ssize_t n = ::write(STDOUT_FILENO, buf_.data() + done, buf_.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // Cleared after a failed write too, which drops the unwritten rest; otherwise the buffer would
    // keep growing and later flushes would offer the same bytes again.
    buf_.clear();
  }

  // NAME[i][j] = value
  template <typename T>
  void line(std::string_view name, std::initializer_list<int> index, const T& value) {
    // Indices print in the order given, outermost first: line("TZRATIO", {2, 5}, 0.5) gives
    // TZRATIO[2][5] = 0.5.
    buf_ += name;
    for (int i : index) {
      buf_ += '[';
      number(i);
      buf_ += ']';
    }
    buf_ += " = ";
    // The type of the value picks the put overload and with it the format: integer, real or quoted
    // text. A new kind of field needs a matching overload here.
    put(value);
    buf_ += '\n';
    // Tested after the newline, so the buffer passes 1048576 bytes by no more than one line, and
    // each flush hands over whole lines.
    if (buf_.size() > (1u << 20)) flush();
  }
  template <typename T>
  void line(std::string_view name, const T& value) {
    // The empty index list leaves out the brackets, so a single value prints as NUMLAYERS = 3.
    line(name, {}, value);
  }
  void heading(std::string_view text) {
    buf_ += "# ";
    buf_ += text;
    buf_ += '\n';
  }

 private:
  // The longest value, -9223372036854775808, takes 20 characters and fits. to_chars writes no
  // terminating zero, so the end pointer it returns sets the length to append.
  void number(long long v) {
    char b[24];
    buf_.append(b, std::to_chars(b, b + sizeof b, v).ptr);
  }
  void put(std::int32_t v) { number(v); }
  void put(double v) {
    // Only a NaN differs from itself. Plain to_chars would hide which NaN it is; here the usual
    // quiet one prints as nan(0x7ff8000000000000). Its 16 hex digits fit the 24 characters.
    if (v != v) {  // keep a NaN's payload visible
      char b[24];
      buf_ += "nan(0x";
      buf_.append(b, std::to_chars(b, b + sizeof b, std::bit_cast<std::uint64_t>(v), 16).ptr);
      buf_ += ')';
      return;
    }
    char b[32];
    buf_.append(b, std::to_chars(b, b + sizeof b, v).ptr);
  }
  // Quote and backslash are escaped like unprintable bytes, as \x22 and \x5c, so a bare quote can
  // only end the text and a backslash can only start an escape. The cast to unsigned matters where
  // char is signed: a byte such as 0xe9 would be negative, and its shifted value would index
  // before the start of hex.
  template <std::size_t N>
  void put(const services::FixedText<N>& t) {
    buf_ += '"';
    for (char c : t.trimmed()) {
      const auto u = static_cast<unsigned char>(c);
      if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\') {
        buf_ += c;
      } else {
        static constexpr char hex[] = "0123456789abcdef";
        buf_ += "\\x";
        buf_ += hex[u >> 4];
        buf_ += hex[u & 15];
      }
    }
    buf_ += '"';
  }

  std::string buf_;
};

// Keeps a count from the file usable as a loop bound. With hi = 10, a count of -3 becomes 0 and
// its loop does not run, and 12 becomes 10, so no index leaves the array. The dump prints the
// count itself unclamped on its own line, so an odd value stays visible.
int clamp(int v, int hi) { return std::clamp(v, 0, hi); }

// Prints the input side of the model in a fixed order. Loops start at 1, since the model's arrays
// are used from index 1; element 0 is not printed. Tables with a count stop at the clamped count,
// while tables of fixed size print whole. Names are written out as literals, so a field added to
// the model does not appear until a line is added here.
void dump_project(Out& o, const ProjectModel& m) {
  o.heading("PROJECTTITLE");
  const auto& t = m.PROJECTTITLE;
  o.line("TITLE", t.TITLE);
  o.line("JOBNUMBER", t.JOBNUMBER);
  o.line("PROJECTDATE", t.PROJECTDATE);
  o.line("ANALYSISTIME", t.ANALYSISTIME);
  o.line("ENGINEER", t.ENGINEER);
  o.line("DESCRIPTION", t.DESCRIPTION);
  o.line("CLIENT", t.CLIENT);

  o.heading("ANALYSISOPTIONS");
  const auto& a = m.ANALYSISOPTIONS;
  o.line("SELECTEDPILETYPE", a.SELECTEDPILETYPE);
  o.line("NUMPILELENGTHS", a.NUMPILELENGTHS);
  o.line("MINPILELENGTH", a.MINPILELENGTH);
  o.line("MAXPILELENGTH", a.MAXPILELENGTH);
  o.line("ANALYSISMAXLENGTH", a.ANALYSISMAXLENGTH);
  o.line("SHAFTREDUCTIONFACTOR", a.SHAFTREDUCTIONFACTOR);
  o.line("PILEHEADDEPTH", a.PILEHEADDEPTH);
  o.line("ICPROUGHNESS", a.ICPROUGHNESS);
  o.line("ENDBEARINGLOADING", a.ENDBEARINGLOADING);
  o.line("UNITFLAG", a.UNITFLAG);

  o.heading("DESIGNFACTORS");
  const auto& f = m.DESIGNFACTORS;
  o.line("STANDARD", f.STANDARD);
  o.line("SLSCHECK", f.SLSCHECK);
  o.line("SHAFTFACTOR1", f.SHAFTFACTOR1);
  o.line("BASEFACTOR1", f.BASEFACTOR1);
  o.line("TOTALFACTOR1", f.TOTALFACTOR1);
  o.line("TENSIONFACTOR1", f.TENSIONFACTOR1);
  o.line("SHAFTFACTOR2", f.SHAFTFACTOR2);
  o.line("BASEFACTOR2", f.BASEFACTOR2);
  o.line("TOTALFACTOR2", f.TOTALFACTOR2);
  o.line("TENSIONFACTOR2", f.TENSIONFACTOR2);
  o.line("MODELFACTOR", f.MODELFACTOR);
  o.line("COMPRESSIONLOAD1", f.COMPRESSIONLOAD1);
  o.line("TENSIONLOAD1", f.TENSIONLOAD1);
  o.line("COMPRESSIONLOAD2", f.COMPRESSIONLOAD2);
  o.line("TENSIONLOAD2", f.TENSIONLOAD2);

  o.heading("PILEHEADLOAD");
  o.line("SETTLEMENTLOAD", m.PILEHEADLOAD.SETTLEMENTLOAD);
  o.line("LOADINCREMENTS", m.PILEHEADLOAD.LOADINCREMENTS);

  o.heading("SETTLEMENTPILELENGTHS");
  const auto& sp = m.SETTLEMENTPILELENGTHS;
  // The pile length count lives in ANALYSISOPTIONS but also bounds the arrays of
  // SETTLEMENTPILELENGTHS.
  const int n = clamp(a.NUMPILELENGTHS, model::kMaxPileLengths);
  // All SELECTED lines come first, then the three Fleming values length by length. For n = 2 the
  // order is SELECTED[1], SELECTED[2], FLEMINGMS[1], FLEMINGKE[1], FLEMINGEB[1], FLEMINGMS[2] and
  // so on.
  for (int i = 1; i <= n; ++i) o.line("SELECTED", {i}, sp.SELECTED[i]);
  for (int i = 1; i <= n; ++i) {
    o.line("FLEMINGMS", {i}, sp.FLEMINGMS[i]);
    o.line("FLEMINGKE", {i}, sp.FLEMINGKE[i]);
    o.line("FLEMINGEB", {i}, sp.FLEMINGEB[i]);
  }
  o.line("OLDFLEMINGMS", sp.OLDFLEMINGMS);
  o.line("OLDFLEMINGKE", sp.OLDFLEMINGKE);
  o.line("OLDFLEMINGEB", sp.OLDFLEMINGEB);

  o.heading("PLOTSETTINGS");
  const auto& ps = m.PLOTSETTINGS;
  for (int k = 1; k <= model::kChartItems; ++k) {
    o.line("CHARTITEMOTHERS", {k}, ps.CHARTITEMOTHERS[k]);
    o.line("CHARTITEMOPENPIPE", {k}, ps.CHARTITEMOPENPIPE[k]);
  }
  // Plot styles print for every possible section, whatever NUMSECTIONS says, so the settings of
  // unused sections show as well.
  for (int s = 1; s <= model::kMaxSections; ++s) {
    o.line("SECTIONCOLOUR", {s}, ps.SECTIONCOLOUR[s]);
    o.line("SECTIONLINETYPE", {s}, ps.SECTIONLINETYPE[s]);
    o.line("SECTIONLINETHICKNESS", {s}, ps.SECTIONLINETHICKNESS[s]);
    o.line("SECTIONSHOWN", {s}, ps.SECTIONSHOWN[s]);
  }
  for (int c = 1; c <= model::kDesignCurves; ++c) {
    o.line("CURVECOLOUR", {c}, ps.CURVECOLOUR[c]);
    o.line("CURVELINETHICKNESS", {c}, ps.CURVELINETHICKNESS[c]);
    o.line("CURVELINETYPE", {c}, ps.CURVELINETYPE[c]);
    o.line("CURVESHOWN", {c}, ps.CURVESHOWN[c]);
  }

  o.heading("CAPACITYCHARTCURVESTYLE");
  for (int k = 1; k <= model::kChartCurveStyles; ++k) {
    o.line("LINETYPE", {k}, m.CAPACITYCHARTCURVESTYLE.LINETYPE[k]);
    o.line("LINETHICKNESS", {k}, m.CAPACITYCHARTCURVESTYLE.LINETHICKNESS[k]);
    o.line("COLOUR", {k}, m.CAPACITYCHARTCURVESTYLE.COLOUR[k]);
  }

  o.heading("PILESECTIONTABLE");
  const auto& st = m.PILESECTIONTABLE;
  o.line("NUMSECTIONS", st.NUMSECTIONS);
  for (int s = 1; s <= clamp(st.NUMSECTIONS, model::kMaxSections); ++s) {
    o.line("SECTIONNAME", {s}, st.SECTIONNAME[s]);
    o.line("SECTIONTYPE", {s}, st.SECTIONTYPE[s]);
    for (int k = 1; k <= model::kSectionValues; ++k) o.line("SECTIONPROPS", {s, k}, st.SECTIONPROPS[s][k]);
    o.line("SECTIONLINETHICK", {s}, st.SECTIONLINETHICK[s]);
    o.line("SECTIONDRAWCOLOUR", {s}, st.SECTIONDRAWCOLOUR[s]);
    o.line("PIPEEND", {s}, st.PIPEEND[s]);
    o.line("ZONEABOVE", {s}, st.ZONEABOVE[s]);
    o.line("ZONEBELOW", {s}, st.ZONEBELOW[s]);
  }
  // The LCPC choices of all ten sections: files of version 2.4 set them all.
  for (int s = 1; s <= model::kMaxSections; ++s) {
    // With NUMSECTIONS at 2, the section names above stop at [2], but these two lines go on up to
    // kMaxSections.
    o.line("LCPCCATEGORY", {s}, st.LCPCCATEGORY[s]);
    o.line("LCPCGROUP", {s}, st.LCPCGROUP[s]);
  }

  o.heading("PILEINFO");
  const auto& pi = m.PILEINFO;
  o.line("CURRENTSECTIONTYPE", pi.CURRENTSECTIONTYPE);
  o.line("CURRENTMODULUS", pi.CURRENTMODULUS);
  for (int k = 1; k <= model::kCurrentDims; ++k) o.line("CURRENTDIMS", {k}, pi.CURRENTDIMS[k]);
  o.line("PILEWIDTH", pi.PILEWIDTH);
  o.line("PERIMETER", pi.PERIMETER);
  o.line("AREA", pi.AREA);
  o.line("TOEAREA", pi.TOEAREA);
  o.line("SECONDMOMENT", pi.SECONDMOMENT);
  o.line("PILELENGTH", pi.PILELENGTH);
  o.line("LOADDIRECTION", pi.LOADDIRECTION);
  o.line("PLUGGED", pi.PLUGGED);
  o.line("CURRENTZONEABOVE", pi.CURRENTZONEABOVE);
  o.line("CURRENTZONEBELOW", pi.CURRENTZONEBELOW);
  o.line("PROFILEWITHRESULTS", pi.PROFILEWITHRESULTS);
  o.line("ADVANCEDINPUT", pi.ADVANCEDINPUT);
  o.line("LEGACYCODE", pi.LEGACYCODE);

  // Both sets print, whichever pile type is selected. The set number is the first index of each
  // line, which keeps equal material numbers apart: MATERIALPARAMS[1][3][2] is value 2 of material
  // 3 in set 1.
  for (int set = 1; set <= model::kMaterialSets; ++set) {
    o.heading(set == model::kDrivenSet ? "MATERIALSET driven piles" : "MATERIALSET bored piles");
    const auto& ms = m.MATERIALSET[set];
    o.line("NUMMATERIALS", {set}, ms.NUMMATERIALS);
    for (int k = 1; k <= clamp(ms.NUMMATERIALS, model::kMaxMaterials); ++k) {
      o.line("MATERIALCOLOUR", {set, k}, ms.MATERIALCOLOUR[k]);
      o.line("MATERIALNAME", {set, k}, ms.MATERIALNAME[k]);
      for (int q = 1; q <= model::kMaterialParams; ++q) o.line("MATERIALPARAMS", {set, k, q}, ms.MATERIALPARAMS[k][q]);
      o.line("MODELNUMBER", {set, k}, ms.MODELNUMBER[k]);
      o.line("MATERIALSOILTYPE", {set, k}, ms.MATERIALSOILTYPE[k]);
    }
  }

  o.heading("SOILLAYERTABLE, TZQZMODELTABLE, USERCURVETABLE, SOILLAYERPROPS");
  const auto& sl = m.SOILLAYERTABLE;
  const auto& tz = m.TZQZMODELTABLE;
  const auto& uc = m.USERCURVETABLE;
  const auto& op = m.SOILLAYERPROPS;
  o.line("NUMLAYERS", sl.NUMLAYERS);
  o.line("WATERTABLEDEPTH", sl.WATERTABLEDEPTH);
  o.line("GROUNDELEVATION", sl.GROUNDELEVATION);
  // Four tables share the layer number and the one count NUMLAYERS, so they are walked together
  // and everything about a layer stands in one block.
  for (int l = 1; l <= clamp(sl.NUMLAYERS, model::kMaxLayers); ++l) {
    o.line("LAYERMATERIAL", {l}, sl.LAYERMATERIAL[l]);
    o.line("LAYERTOP", {l}, sl.LAYERTOP[l]);
    o.line("LAYERBOTTOM", {l}, sl.LAYERBOTTOM[l]);
    o.line("LAYERTHICKNESS", {l}, sl.LAYERTHICKNESS[l]);
    o.line("DOWNDRAGFLAG", {l}, sl.DOWNDRAGFLAG[l]);
    o.line("DOWNDRAGLOAD", {l}, sl.DOWNDRAGLOAD[l]);
    o.line("TZMODEL", {l}, tz.TZMODEL[l]);
    o.line("QZMODEL", {l}, tz.QZMODEL[l]);
    o.line("TZMODULUS", {l}, tz.TZMODULUS[l]);
    o.line("TZRESIDUALRATIO", {l}, tz.TZRESIDUALRATIO[l]);
    o.line("QZMODULUS", {l}, tz.QZMODULUS[l]);
    o.line("QZPOISSON", {l}, tz.QZPOISSON[l]);
    o.line("QZEPS50", {l}, tz.QZEPS50[l]);
    o.line("FSMAX", {l}, tz.FSMAX[l]);
    o.line("FBMAX", {l}, tz.FBMAX[l]);
    o.line("TZPOINTS", {l}, uc.TZPOINTS[l]);
    o.line("QZPOINTS", {l}, uc.QZPOINTS[l]);
    // User curve points print to the full table size and not just to TZPOINTS or QZPOINTS, so
    // values stored past those counts are visible too.
    for (int k = 1; k <= model::kMaxUserCurvePoints; ++k) {
      o.line("TZRATIO", {l, k}, uc.TZRATIO[l][k]);
      o.line("TZDISP", {l, k}, uc.TZDISP[l][k]);
      o.line("QZRATIO", {l, k}, uc.QZRATIO[l][k]);
      o.line("QZDISP", {l, k}, uc.QZDISP[l][k]);
    }
    o.line("OLDSOILTYPE", {l}, op.OLDSOILTYPE[l]);
    o.line("BELOWWATERTABLE", {l}, op.BELOWWATERTABLE[l]);
    o.line("OLDCOLOUR", {l}, op.OLDCOLOUR[l]);
    o.line("OLDSTRENGTHINPUT", {l}, op.OLDSTRENGTHINPUT[l]);
    o.line("OLDMETHODCODE", {l}, op.OLDMETHODCODE[l]);
    for (int k = 1; k <= model::kMaterialParams; ++k) o.line("OLDPARAMS", {l, k}, op.OLDPARAMS[l][k]);
    o.line("OLDNAME", {l}, op.OLDNAME[l]);
    for (int k = 1; k <= model::kOldLayerOptions; ++k) o.line("OLDLAYEROPTIONS", {l, k}, op.OLDLAYEROPTIONS[l][k]);
  }

  o.heading("CPTSTORE");
  const auto& c = m.CPTSTORE;
  o.line("NUMCPT", c.NUMCPT);
  o.line("SELECTEDCPT", c.SELECTEDCPT);
  for (int r = 1; r <= clamp(c.NUMCPT, model::kMaxCptRecords); ++r) {
    o.line("CPTNAME", {r}, c.CPTNAME[r]);
    o.line("CPTFILE", {r}, c.CPTFILE[r]);
    o.line("CPTPOINTCOUNT", {r}, c.CPTPOINTCOUNT[r]);
    // Each record has its own point count, clamped separately from the number of records. A bad
    // count in one record therefore leaves the lines of the others as they are.
    for (int p = 1; p <= clamp(c.CPTPOINTCOUNT[r], model::kMaxCptPoints); ++p) {
      o.line("CPTDEPTH", {r, p}, c.CPTDEPTH[r][p]);
      o.line("CPTQC", {r, p}, c.CPTQC[r][p]);
      o.line("CPTFS", {r, p}, c.CPTFS[r][p]);
      o.line("CPTU2", {r, p}, c.CPTU2[r][p]);
      o.line("CPTDERIVED1", {r, p}, c.CPTDERIVED1[r][p]);
      o.line("CPTDERIVED2", {r, p}, c.CPTDERIVED2[r][p]);
    }
    o.line("CPTGROUNDLEVEL", {r}, c.CPTGROUNDLEVEL[r]);
    o.line("CPTAREARATIO", {r}, c.CPTAREARATIO[r]);
    o.line("CPTSOILWEIGHT", {r}, c.CPTSOILWEIGHT[r]);
    o.line("CPTWATERWEIGHT", {r}, c.CPTWATERWEIGHT[r]);
    o.line("CPTWATERDEPTH", {r}, c.CPTWATERDEPTH[r]);
    o.line("CPTATMPRESSURE", {r}, c.CPTATMPRESSURE[r]);
    o.line("CPTNKT", {r}, c.CPTNKT[r]);
    o.line("CPTAVERAGING", {r}, c.CPTAVERAGING[r]);
    o.line("CPTUSELEVELS", {r}, c.CPTUSELEVELS[r]);
    o.line("CPTDRILLOUT", {r}, c.CPTDRILLOUT[r]);
  }

  o.heading("SELECTEDCPTDATA");
  const auto& sel = m.SELECTEDCPTDATA;
  o.line("SELPOINTCOUNT", sel.SELPOINTCOUNT);
  // This table is bounded by its own SELPOINTCOUNT, not by the count of the record that
  // SELECTEDCPT names, so the two can be compared in the dump.
  for (int p = 1; p <= clamp(sel.SELPOINTCOUNT, model::kMaxCptPoints); ++p) {
    o.line("SELDEPTH", {p}, sel.SELDEPTH[p]);
    o.line("SELQC", {p}, sel.SELQC[p]);
    o.line("SELDERIVED1", {p}, sel.SELDERIVED1[p]);
    o.line("SELDERIVED2", {p}, sel.SELDERIVED2[p]);
  }
  o.line("SELQCMAX", sel.SELQCMAX);

  o.heading("display settings");
  o.line("TZCURVESELECTION count", m.TZCURVESELECTION.count);
  for (int k = 1; k <= clamp(m.TZCURVESELECTION.count, model::kMaxNodes); ++k)
    o.line("TZCURVESELECTION nodes", {k}, m.TZCURVESELECTION.nodes[k]);
  for (int k = 1; k <= model::kCptPlotColumns; ++k) o.line("CPTPLOTCOLUMNS", {k}, m.CPTPLOTCOLUMNS[k]);
  o.line("CPTCALCOPTION", m.CPTCALCOPTION);
  for (int k = 1; k <= model::kCptCalcParams; ++k) o.line("CPTCALCPARAMS", {k}, m.CPTCALCPARAMS[k]);
  o.line("CPTPLOTOPTION", m.CPTPLOTOPTION);
}

// The results as far as a file carries them: nodes 1 to N + 1, lengths 1 to N, sections 1 to S.
void dump_results(Out& o, const ProjectModel& m) {
  o.heading("results");
  o.line("RESULTSFLAG", m.RESULTSFLAG);
  o.line("CURRENTLCPCCATEGORIES category", m.CURRENTLCPCCATEGORIES.category);
  o.line("CURRENTLCPCCATEGORIES group", m.CURRENTLCPCCATEGORIES.group);
  // Any flag other than 1 ends the dump here. The flag and the two LCPC values above print in
  // either case.
  if (m.RESULTSFLAG != 1) return;
  const int n = clamp(m.ANALYSISOPTIONS.NUMPILELENGTHS, model::kMaxPileLengths);
  const int sections = clamp(m.PILESECTIONTABLE.NUMSECTIONS, model::kMaxSections);
  const auto& nt = m.RESULTNODETABLE;
  // N lengths have N + 1 nodes: three lengths give nodes 1 to 4. With no lengths node 1 still
  // prints. As n is clamped, the highest index is kMaxPileLengths + 1, which the node arrays must
  // be able to hold.
  for (int j = 1; j <= n + 1; ++j) {
    o.line("RESULTNODETABLE node depth", {j}, nt.node_depth[j]);
    o.line("RESULTNODETABLE node model", {j}, nt.node_model[j]);
    o.line("RESULTNODETABLE node Q-Z model", {j}, nt.node_qz_model[j]);
    o.line("RESULTNODETABLE node T-Z model", {j}, nt.node_tz_model[j]);
    o.line("RESULTNODETABLE node colour", {j}, nt.node_colour[j]);
  }
  const auto& ac = m.AXIALCAPACITYRESULTS;
  for (int s = 1; s <= sections; ++s) {
    for (int j = 1; j <= n + 1; ++j) {
      o.line("SHAFTRESISTANCERESULTS unit shaft", {s, j}, m.SHAFTRESISTANCERESULTS.unit_shaft[s][j]);
      o.line("SHAFTRESISTANCERESULTS text", {s, j}, model::node_text(m.SHAFTRESISTANCERESULTS.calc_text, s, j));
      o.line("ENDBEARINGRESULTS plugged", {s, j}, m.ENDBEARINGRESULTS.unit_base_plugged[s][j]);
      o.line("ENDBEARINGRESULTS unplugged", {s, j}, m.ENDBEARINGRESULTS.unit_base_unplugged[s][j]);
      o.line("ENDBEARINGRESULTS text", {s, j}, model::node_text(m.ENDBEARINGRESULTS.calc_text, s, j));
      o.line("AXIALCAPACITYRESULTS effective stress", {s, j}, ac.effective_stress[s][j]);
      o.line("AXIALCAPACITYRESULTS unit shaft", {s, j}, ac.unit_shaft[s][j]);
      o.line("AXIALCAPACITYRESULTS shaft capacity", {s, j}, ac.shaft_capacity[s][j]);
      o.line("AXIALCAPACITYRESULTS base capacity plugged", {s, j}, ac.base_capacity_plugged[s][j]);
      o.line("AXIALCAPACITYRESULTS base capacity copy", {s, j}, ac.base_capacity_copy[s][j]);
      o.line("AXIALCAPACITYRESULTS base capacity unplugged", {s, j}, ac.base_capacity_unplugged[s][j]);
      o.line("AXIALCAPACITYRESULTS self weight", {s, j}, ac.self_weight[s][j]);
    }
  }
  const auto& fd = m.AXIALFORCEDISTRIBUTIONRESULTS;
  // For each section and pile length i, four groups follow, and the third index means something
  // else in each: load step, node, load transfer point and curve table point.
  for (int s = 1; s <= sections; ++s) {
    for (int i = 1; i <= n; ++i) {
      // Runs over all kMaxLoadSteps and does not stop at LOADINCREMENTS, so steps beyond the
      // requested number print as stored.
      for (int k = 1; k <= model::kMaxLoadSteps; ++k) {
        o.line("AXIALFORCEDISTRIBUTIONRESULTS step load", {s, i, k}, fd.step_load[s][i][k]);
        o.line("AXIALFORCEDISTRIBUTIONRESULTS step settlement", {s, i, k}, fd.step_settlement[s][i][k]);
        o.line("AXIALFORCEDISTRIBUTIONRESULTS step status", {s, i, k}, fd.step_status[s][i][k]);
      }
      // Length i reaches only to node i + 1, so the printed part is a triangle. Three lengths give
      // 2, 3 and 4 nodes, 9 per section, and entries beyond that are left out.
      for (int node = 1; node <= i + 1; ++node) {
        o.line("AXIALFORCEDISTRIBUTIONRESULTS force", {s, i, node}, fd.force[s][i][node]);
        o.line("AXIALFORCEDISTRIBUTIONRESULTS displacement", {s, i, node}, fd.displacement[s][i][node]);
        o.line("AXIALFORCEDISTRIBUTIONRESULTS mobilised shaft", {s, i, node}, fd.mobilised_shaft[s][i][node]);
      }
      for (int k = 1; k <= model::kLoadTransferPoints; ++k) {
        o.line("LOADTRANSFERSETTLEMENTRESULTS head force", {s, i, k}, m.LOADTRANSFERSETTLEMENTRESULTS.head_force[s][i][k]);
        o.line("LOADTRANSFERSETTLEMENTRESULTS head settlement", {s, i, k},
               m.LOADTRANSFERSETTLEMENTRESULTS.head_settlement[s][i][k]);
      }
      for (int k = 1; k <= model::kCurveTablePoints; ++k) {
        o.line("FLEMINGSETTLEMENTRESULTS load", {s, i, k}, m.FLEMINGSETTLEMENTRESULTS.load[s][i][k]);
        o.line("FLEMINGSETTLEMENTRESULTS settlement", {s, i, k}, m.FLEMINGSETTLEMENTRESULTS.settlement[s][i][k]);
      }
    }
  }
  // The curve tables: every section a file can carry (2.4 carries section 1 alone).
  for (int s = 1; s <= std::max(sections, 1); ++s) {
    // With NUMSECTIONS at 0 this still runs once, for section 1, although the section loops above
    // print nothing. Each node has a T-Z and a Q-Z curve, printed point by point side by side.
    for (int j = 1; j <= n + 1; ++j) {
      for (int k = 1; k <= model::kCurvePointsUsed; ++k) {
        o.line("TZCURVEDATA displacement", {s, j, k}, m.TZCURVEDATA.displacement[s][j][k]);
        o.line("TZCURVEDATA resistance", {s, j, k}, m.TZCURVEDATA.resistance[s][j][k]);
        o.line("QZCURVEDATA displacement", {s, j, k}, m.QZCURVEDATA.displacement[s][j][k]);
        o.line("QZCURVEDATA resistance", {s, j, k}, m.QZCURVEDATA.resistance[s][j][k]);
      }
    }
  }
}

// Text and newline go out in a single unbuffered write to standard error, apart from the dump on
// standard output. The result is dropped, as there is nowhere left to report a failure; the
// negation is there because GCC can warn about an ignored result despite a plain cast to void.
void say_error(std::string_view text) {
  std::string t(text);
  t += '\n';
  (void)!::write(STDERR_FILENO, t.data(), t.size());
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2, which lets a script tell it from a file that did not open.
  if (argc != 2) {
    say_error("usage: fdrdump FILE");
    return 2;
  }
  auto project = model::make_project_model();
  const model::OpenOutcome out = model::OPENINPUTBINARYFILE(*project, argv[1]);
  // An older file prints as the program converts it (nothing is saved here).
  if (!out.opened() && out.status != model::OpenStatus::converted) {
    // Title and text are joined with a colon. An outcome without a message still prints something,
    // so a failure is not silent.
    std::string text = out.message ? out.message->title + ": " + out.message->text : "not opened";
    // The message box separates its lines with CR LF.
    std::string lines;
    // Dropping just the CR keeps the line breaks: "a\r\nb" becomes "a\nb".
    for (char ch : text)
      if (ch != '\r') lines += ch;
    say_error(lines);
    return 1;
  }
  // Created only after the file has opened, so a failed open leaves standard output empty. Its
  // destructor writes the last piece when main returns.
  Out o;
  dump_project(o, *project);
  dump_results(o, *project);
  return 0;
}
