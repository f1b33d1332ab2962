#pragma once
// The layout of a project file of versions 2.0, 2.2 and 2.3, written once, for the passes of
// project_file_layout.h. These files hold the older model: one pile (PILEINFO), a per-layer
// list of soil properties (SOILLAYERPROPS), the layer layout and the t-z node selection; the
// conversion builds the current model from them afterwards.
//
// Every count is checked: N against the pile lengths, 2.3's load increments against the load
// steps, the layers against the layer table, the node list against TZCURVESELECTION. Block tags
// are skipped unread; only their lengths matter.

#include <cstdint>

#include "project_file_layout.h"
#include "services/errors.h"

namespace model::detail {

// The 2.3 reader's debug line per layer, only into a log that was given a name: the unnamed
// log is a file in the current folder, which may be the user's own.
inline void debug_model_type(std::int32_t method_code) {
  if (services::debug_log_named()) services::DebugLogInteger("ModelType =", method_code);
}

#define FIELD(expr) [&](ProjectModel & m) -> auto& { return expr; }

template <typename Pass>
void walk_older_project(Pass& p, ProjectFileVersion version) {
  const bool v23 = version == ProjectFileVersion::v23;
  const bool v20 = version == ProjectFileVersion::v20;

  walk_title(p);
  if (!p.ok()) return;

  // Option. N bounds nothing in these files, but the conversion selects lengths by it.
  p.enter(Block::option);
  p.skip(6);
  p.count(FIELD(m.ANALYSISOPTIONS.NUMPILELENGTHS), kPileLengths, 0);
  if (v23) p.count(FIELD(m.PILEHEADLOAD.LOADINCREMENTS), kLoadIncrements, 0);
  p.value(FIELD(m.DESIGNFACTORS.STANDARD));
  p.value(FIELD(m.DESIGNFACTORS.SHAFTFACTOR1));
  p.value(FIELD(m.DESIGNFACTORS.BASEFACTOR1));
  p.value(FIELD(m.DESIGNFACTORS.TENSIONFACTOR1));
  if (v23) {
    p.value(FIELD(m.DESIGNFACTORS.TOTALFACTOR1));
    p.value(FIELD(m.DESIGNFACTORS.SHAFTFACTOR2));
    p.value(FIELD(m.DESIGNFACTORS.BASEFACTOR2));
    p.value(FIELD(m.DESIGNFACTORS.TOTALFACTOR2));
    p.value(FIELD(m.DESIGNFACTORS.TENSIONFACTOR2));
    p.value(FIELD(m.DESIGNFACTORS.MODELFACTOR));
    p.value(FIELD(m.DESIGNFACTORS.TENSIONLOAD1));
    p.value(FIELD(m.DESIGNFACTORS.COMPRESSIONLOAD1));
    p.value(FIELD(m.DESIGNFACTORS.TENSIONLOAD2));
    p.value(FIELD(m.DESIGNFACTORS.COMPRESSIONLOAD2));
  }
  p.value(FIELD(m.ANALYSISOPTIONS.SHAFTREDUCTIONFACTOR));
  p.value(FIELD(m.PILEINFO.PLUGGED));
  p.value(FIELD(m.PILEINFO.CURRENTZONEABOVE));
  p.value(FIELD(m.PILEINFO.CURRENTZONEBELOW));
  p.value(FIELD(m.ANALYSISOPTIONS.UNITFLAG));
  if (v23) {
    p.value(FIELD(m.DESIGNFACTORS.SLSCHECK));
    p.value(FIELD(m.PILEINFO.ADVANCEDINPUT));
    p.value(FIELD(m.SETTLEMENTPILELENGTHS.OLDFLEMINGMS));
    p.value(FIELD(m.SETTLEMENTPILELENGTHS.OLDFLEMINGKE));
    p.value(FIELD(m.SETTLEMENTPILELENGTHS.OLDFLEMINGEB));
  }
  if (!p.ok()) return;

  // Pile: the one pile, its dimensions by its section type.
  p.enter(Block::pile);
  p.skip(4);
  p.value(FIELD(m.ANALYSISOPTIONS.SELECTEDPILETYPE));
  const std::int32_t type = p.value(FIELD(m.PILEINFO.CURRENTSECTIONTYPE));
  const int dims = older_dimension_count(type);
  if (dims > 0) p.value(FIELD(m.PILEINFO.CURRENTDIMS[1]));
  if (type == kSectionUserDefined) {
    p.value(FIELD(m.PILEINFO.PERIMETER));
    p.value(FIELD(m.PILEINFO.AREA));
    p.value(FIELD(m.PILEINFO.SECONDMOMENT));  // item 27 below overwrites it
  } else {
    for (int k = 2; k <= dims; ++k) p.value(FIELD(m.PILEINFO.CURRENTDIMS[k]));
  }
  p.fill([](ProjectModel& m) { m.PILEINFO.PILEWIDTH = m.PILEINFO.CURRENTDIMS[1]; });
  p.value(FIELD(m.PILEINFO.CURRENTMODULUS));
  p.value(FIELD(m.PILEINFO.SECONDMOMENT));
  p.value(FIELD(m.ANALYSISOPTIONS.MAXPILELENGTH));
  p.fill([](ProjectModel& m) { m.ANALYSISOPTIONS.ANALYSISMAXLENGTH = m.ANALYSISOPTIONS.MAXPILELENGTH; });
  if (v23) p.value(FIELD(m.PILEINFO.PILELENGTH));
  p.value(FIELD(m.SOILLAYERTABLE.GROUNDELEVATION));
  if (v23) p.value(FIELD(m.ANALYSISOPTIONS.PILEHEADDEPTH));
  if (!p.ok()) return;

  // Soil: the older per-layer list, then (from 2.2 on) the downdrag run.
  p.enter(Block::soil);
  p.skip(4);
  const int layers = p.count(FIELD(m.SOILLAYERTABLE.NUMLAYERS), kLayers, 0);
  for (int l = 1; l <= layers; ++l) {
    p.value(FIELD(m.SOILLAYERPROPS.OLDNAME[l]));
    p.value(FIELD(m.SOILLAYERPROPS.BELOWWATERTABLE[l]));
    p.value(FIELD(m.SOILLAYERTABLE.LAYERTHICKNESS[l]));
    p.value(FIELD(m.SOILLAYERPROPS.OLDSOILTYPE[l]));
    p.value(FIELD(m.SOILLAYERPROPS.OLDMETHODCODE[l]));
    p.value(FIELD(m.SOILLAYERPROPS.OLDSTRENGTHINPUT[l]));
    for (int k = 1; k <= kMaterialParams; ++k) p.value(FIELD(m.SOILLAYERPROPS.OLDPARAMS[l][k]));
    p.value(FIELD(m.SOILLAYERPROPS.OLDLAYEROPTIONS[l][5]));
    p.value(FIELD(m.SOILLAYERPROPS.OLDLAYEROPTIONS[l][6]));
    p.value(FIELD(m.TZQZMODELTABLE.FSMAX[l]));
    p.value(FIELD(m.TZQZMODELTABLE.FBMAX[l]));
    if (v23) p.fill([l](ProjectModel& m) { debug_model_type(m.SOILLAYERPROPS.OLDMETHODCODE[l]); });
  }
  if (v20) {
    p.fill([layers](ProjectModel& m) {
      for (int l = 1; l <= layers; ++l) {
        m.SOILLAYERTABLE.DOWNDRAGFLAG[l] = 0;
        m.SOILLAYERTABLE.DOWNDRAGLOAD[l] = 0.0;
      }
    });
  } else {
    for (int l = 1; l <= layers; ++l) {
      p.value(FIELD(m.SOILLAYERTABLE.DOWNDRAGFLAG[l]));
      p.value(FIELD(m.SOILLAYERTABLE.DOWNDRAGLOAD[l]));
    }
  }
  if (!p.ok()) return;

  p.enter(Block::load);
  p.skip(4);
  p.value(FIELD(m.PILEHEADLOAD.SETTLEMENTLOAD));
  p.value(FIELD(m.PILEINFO.LOADDIRECTION));
  if (!p.ok()) return;

  // Layout: colour and four flags per layer, then the node selection.
  p.enter(Block::layout);
  p.skip(3);
  for (int l = 1; l <= layers; ++l) {
    p.value(FIELD(m.SOILLAYERPROPS.OLDCOLOUR[l]));
    p.value(FIELD(m.SOILLAYERPROPS.OLDLAYEROPTIONS[l][3]));
    p.value(FIELD(m.SOILLAYERPROPS.OLDLAYEROPTIONS[l][1]));
    p.value(FIELD(m.SOILLAYERPROPS.OLDLAYEROPTIONS[l][2]));
    p.value(FIELD(m.SOILLAYERPROPS.OLDLAYEROPTIONS[l][4]));
  }
  const int nodes = p.count(FIELD(m.TZCURVESELECTION.count), kSelectedNodes, 0);
  for (int k = 1; k <= nodes; ++k) p.value(FIELD(m.TZCURVESELECTION.nodes[k]));
  if (v23) p.value(FIELD(m.PILEINFO.LEGACYCODE));
}

#undef FIELD

}  // namespace model::detail
