// Projects that files and dialogs can produce but the drawing cannot trust: indices and codes
// outside their tables, counts beyond their limits, numbers that are not finite or too large.
// Each draws in all three forms what the drawing draws for the missing item, never reads outside
// a table and never stalls (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>

#include "profile_fixture.h"

namespace {

using profile::Form;
using profile_test::ProfileTest;
using graphics_test::RecordingDrivers;

// Draws the ground profile from project models holding broken values and checks what the recording
// drivers logged. Each entry of the case table damages a fresh copy of the rich project, has it
// drawn in the forms it lists, then judges the log and, where it matters, the model after drawing.
// The small helpers turn the log into yes-or-no answers by operation, shape kind and colour. A
// second test checks that the current pile data in the model stay as they were when there is no
// section to draw.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Must equal the draw colour rich_project gives section 1. If the two drift apart, pile_drawn
// finds nothing and the checks that expect no pile pass without testing anything.
constexpr int kSectionColour = 0x2060a0;

// The fill colours of the layer polygons, in order.
std::vector<int> layer_fills(const RecordingDrivers& rec) {
  std::vector<int> out;
  // One entry per prepared fill, so comparing the whole vector also checks how many layers were
  // filled and in which order.
  for (const auto& r : rec.log())
    if (r.op == graphics::op::prepare_fill && r.p.shapeKind == 6) out.push_back(r.currentColour.rgb);
  return out;
}

bool pile_drawn(const RecordingDrivers& rec) {
  for (const auto& r : rec.log())
    if (r.op == graphics::op::prepare_fill && r.p.shapeKind == 3 && r.currentColour.rgb == kSectionColour)
      return true;
  return false;
}

// Callers pass the CPT colour of a default DisplaySettings, which matches because the cases are
// drawn with default settings too.
bool trace_drawn(const RecordingDrivers& rec, int colour) {
  for (const auto& r : rec.log())
    if (r.op == graphics::op::polyline && r.currentColour.rgb == colour) return true;
  return false;
}

// Only the frame: nothing written and no layer, whatever the form.
bool frame_only(const RecordingDrivers& rec) {
  // Lines are not looked at, so the frame itself may be drawn. It serves the cases whose depth
  // range is unusable, such as a ground elevation of 1e30: neighbouring doubles there lie about
  // 1.4e14 apart, so adding or taking away 18 m changes nothing.
  return profile_test::drawn_texts(rec).empty() && layer_fills(rec).empty();
}

struct GuardCase {
  const char* what;
  std::function<void(model::ProjectModel&)> change;
  std::function<void(const RecordingDrivers&, const model::ProjectModel&, Form)> check;
  // Handed to the drawing unchanged; the printed-section case uses it to ask for section 3.
  std::int32_t argument = 0;
  std::vector<Form> forms{Form::screen, Form::printer, Form::bitmap};
};

TEST_F(ProfileTest, GuardedModelCases) {
  // Also the size of the bitmaps draw() makes for the other two forms. The line limit of the huge
  // depth range case is built on the height of 600.
  picture_field(900, 600);
  const profile::DisplaySettings display;
  const GuardCase cases[] = {
      {"material index naming no material",
       [](model::ProjectModel& p) {
         p.SOILLAYERTABLE.LAYERMATERIAL[2] = 99;
         p.SOILLAYERPROPS.OLDCOLOUR[2] = 7;
       },
       [](const RecordingDrivers& rec, const model::ProjectModel& p, Form) {
         // The layer without a material is still filled, in white, and keeps its place between its
         // neighbours.
         EXPECT_EQ(layer_fills(rec), (std::vector<int>{0x6090b0, profile_test::kWhite, 0x705040}));
         EXPECT_TRUE(profile_test::has_text_like(rec, "Layer No   2"));
         EXPECT_FALSE(profile_test::has_text(rec, "ICP Sand"));
         EXPECT_FALSE(profile_test::has_text(rec, "Imported CPT File is used"));
         // Drawing must not overwrite the remembered colour of a layer whose material does not
         // exist.
         EXPECT_EQ(p.SOILLAYERPROPS.OLDCOLOUR[2], 7);
       }},
      {"no pile section",
       [](model::ProjectModel& p) { p.PILESECTIONTABLE.NUMSECTIONS = 0; },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) {
         EXPECT_FALSE(pile_drawn(rec));
         EXPECT_TRUE(profile_test::has_text(rec, "Pile Type:"));
         EXPECT_TRUE(profile_test::has_text(rec, "Design Code:"));
         EXPECT_FALSE(profile_test::has_text(rec, "Section:"));
         EXPECT_FALSE(profile_test::has_text(rec, "Web Thickness:"));
       }},
      {"section count beyond its table",
       [](model::ProjectModel& p) { p.PILESECTIONTABLE.NUMSECTIONS = 1 << 30; },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) {
         EXPECT_TRUE(pile_drawn(rec));  // the list's section 1 is within the table
       }},
      {"printed section above the count",
       [](model::ProjectModel&) {},
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) {
         // The project has one section and the argument asks for the third, so the pile and its
         // section texts are left out, as with no section at all.
         EXPECT_FALSE(pile_drawn(rec));
         EXPECT_FALSE(profile_test::has_text(rec, "Section:"));
       },
       3, {Form::printer}},
      {"section type outside 1-6",
       [](model::ProjectModel& p) { p.PILESECTIONTABLE.SECTIONTYPE[1] = 9; },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) {
         // The outline and the heading survive an unknown type; only the texts that depend on the
         // type go.
         EXPECT_TRUE(pile_drawn(rec));
         EXPECT_TRUE(profile_test::has_text(rec, "Section:"));
         EXPECT_FALSE(profile_test::has_text(rec, "Section Width:"));
         EXPECT_FALSE(profile_test::has_text(rec, "H Section"));
       }},
      {"design standard outside 1-7",
       [](model::ProjectModel& p) { p.DESIGNFACTORS.STANDARD = -4; },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) {
         EXPECT_TRUE(profile_test::has_text(rec, "Design Code:"));
         EXPECT_FALSE(profile_test::has_text(rec, "Eurocode 7 (DA1)"));
       }},
      {"selected CPT with no points",
       [](model::ProjectModel& p) { p.SELECTEDCPTDATA.SELPOINTCOUNT = 0; },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) {
         EXPECT_FALSE(trace_drawn(rec, profile::DisplaySettings{}.cpt_profile_colour));
         EXPECT_TRUE(profile_test::has_text(rec, "CPT-01 north"));
       }},
      {"CPT counts and numbers beyond their tables",
       [](model::ProjectModel& p) {
         p.SELECTEDCPTDATA.SELPOINTCOUNT = 1 << 30;
         p.CPTSTORE.SELECTEDCPT = 77;
         p.SELECTEDCPTDATA.SELQC[4] = kNan;
         p.SELECTEDCPTDATA.SELQC[5] = 1e300;
         p.SELECTEDCPTDATA.SELDEPTH[6] = -kInf;
         p.SELECTEDCPTDATA.SELQCMAX = kNan;
       },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) {
         // One bad point or maximum must not cost the whole trace. The points come from
         // SELECTEDCPTDATA, so the trace remains although the selected number 77 has no CPT and
         // its name is dropped.
         EXPECT_TRUE(trace_drawn(rec, profile::DisplaySettings{}.cpt_profile_colour));
         EXPECT_FALSE(profile_test::has_text(rec, "CPT-01 north"));
       }},
      {"depth range not a number",
       [](model::ProjectModel& p) {
         p.ANALYSISOPTIONS.MAXPILELENGTH = kNan;
         p.SOILLAYERTABLE.LAYERTOP[1] = kNan;
       },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) { EXPECT_TRUE(frame_only(rec)); }},
      {"depth range of zero",
       [](model::ProjectModel& p) {
         // The values that could give the picture a depth are cleared together, since one left
         // over would open the range again. The first CPT point already lies at 0, so with a count
         // of 2 only the second, at 0.8, needs moving.
         p.SOILLAYERTABLE.NUMLAYERS = 0;
         p.CPTSTORE.SELECTEDCPT = 0;
         p.SELECTEDCPTDATA.SELPOINTCOUNT = 2;
         p.SELECTEDCPTDATA.SELDEPTH[2] = 0.0;
         p.CPTSTORE.TOPDISTANCE = 0.0;
         p.ANALYSISOPTIONS.MAXPILELENGTH = 0.0;
         p.ANALYSISOPTIONS.PILEHEADDEPTH = 0.0;
       },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) { EXPECT_TRUE(frame_only(rec)); }},
      {"ground elevation that swallows the range",
       [](model::ProjectModel& p) { p.SOILLAYERTABLE.GROUNDELEVATION = 1e30; },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) { EXPECT_TRUE(frame_only(rec)); }},
      {"ground elevation infinite",
       [](model::ProjectModel& p) { p.SOILLAYERTABLE.GROUNDELEVATION = -kInf; },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) { EXPECT_TRUE(frame_only(rec)); }},
      {"huge depth range",
       [](model::ProjectModel& p) { p.ANALYSISOPTIONS.MAXPILELENGTH = 1e37; },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) {
         // No more ticks of a class than the picture has rows.
         int lines = 0;
         for (const auto& r : rec.log()) lines += r.op == graphics::op::line ? 1 : 0;
         // Three classes of ticks at one per row give 1800 lines, and 200 are allowed for
         // everything else.
         EXPECT_LT(lines, 3 * 600 + 200);
       }},
      {"layer count and thicknesses from a broken file",
       [](model::ProjectModel& p) {
         p.SOILLAYERTABLE.NUMLAYERS = 1 << 30;
         p.SOILLAYERTABLE.LAYERBOTTOM[2] = 40.0;  // a negative thickness
         p.SOILLAYERTABLE.LAYERMATERIAL[3] = -1;
       },
       [](const RecordingDrivers& rec, const model::ProjectModel& p, Form) {
         // Fifty layers at most, the negative thickness stacked as it is.
         EXPECT_TRUE(profile_test::has_text_like(rec, "Layer No   1"));
         // The drawing fills in the thickness as top minus bottom. Layer 2 starts at 3.5 - 5.0 =
         // -1.5, and -1.5 - 40.0 = -41.5.
         EXPECT_DOUBLE_EQ(p.SOILLAYERTABLE.LAYERTHICKNESS[2], -41.5);
         // The layer number is right-aligned, hence two spaces before 51 but three before 1.
         EXPECT_FALSE(profile_test::has_text_like(rec, "Layer No  51"));
       }},
      {"negative layer count",
       [](model::ProjectModel& p) { p.SOILLAYERTABLE.NUMLAYERS = -3; },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) {
         EXPECT_TRUE(layer_fills(rec).empty());
         // The axis title shows that the picture is more than a frame: the pile length still gives
         // a depth range without layers.
         EXPECT_TRUE(profile_test::has_text(rec, "Elevation (m)"));
       }},
      {"loads, levels and widths not finite or too wide",
       [](model::ProjectModel& p) {
         p.PILEHEADLOAD.SETTLEMENTLOAD = kNan;
         p.SOILLAYERTABLE.WATERTABLEDEPTH = kInf;
         p.ANALYSISOPTIONS.PILEHEADDEPTH = 1e9;
         // The largest value the type holds, so adding anything to it in 32 bits would overflow.
         p.PILESECTIONTABLE.SECTIONLINETHICK[1] = std::numeric_limits<std::int32_t>::max();
         p.PILESECTIONTABLE.SECTIONPROPS[1][2] = 1e200;
         p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[1][2] = -kInf;
         p.MATERIALSET[model::kDrivenSet].MATERIALPARAMS[3][2] = 1e300;
       },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form form) {
         // Numbers too wide for their field show asterisks.
         EXPECT_TRUE(profile_test::has_text_like(rec, "*", " (m)")) << static_cast<int>(form);
       }},
      {"names of any bytes and length",
       [](model::ProjectModel& p) {
         std::string name(256, '\xff');
         name[0] = ' ';
         name[1] = '\r';
         name[2] = '\t';
         // Index 127 is the 128th character, the last one shown.
         name[127] = 'Z';
         name[128] = 'Y';  // beyond what the profile shows
         p.MATERIALSET[model::kDrivenSet].MATERIALNAME[1] = name;
         p.CPTSTORE.CPTNAME[1] = std::string(256, '\x01');
       },
       [](const RecordingDrivers& rec, const model::ProjectModel&, Form) {
         bool z = false;
         for (const std::string& t : profile_test::drawn_texts(rec)) {
           // Searches every drawn text, because a long name may be split over several. A capital Y
           // or Z in another label of this picture would therefore disturb the result.
           EXPECT_EQ(t.find('Y'), std::string::npos);
           z = z || t.find('Z') != std::string::npos;
         }
         EXPECT_TRUE(z);
       }},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Form form : c.forms) {
      // Taken anew for each form: the builder resets one shared model, and both the change and the
      // drawing write to it.
      auto p = profile_test::rich_project();
      c.change(*p);
      // Must come before draw(), or nothing is recorded. The reference holds only until the next
      // record(), which destroys these drivers.
      auto& rec = record();
      const int bitmap = draw(*p, form, display, c.argument);
      c.check(rec, *p, form);
      if (bitmap != 0) graphics::WBitmapDestroy(bitmap);
    }
  }
}

TEST_F(ProfileTest, PileInfoUnchangedWithoutASection) {
  picture_field(400, 300);
  // Two ways to have no section: a count of zero on the screen, and a printed section 2 when there
  // is only one.
  for (const std::int32_t argument : {0, 2}) {
    auto p = profile_test::rich_project();
    if (argument == 0) p->PILESECTIONTABLE.NUMSECTIONS = 0;
    p->PILEINFO.CURRENTSECTIONTYPE = 5;
    // Differs from all four dimensions of the H section (0.4, 0.45, 0.02 and 0.03), so copying any
    // of them here would show.
    p->PILEINFO.CURRENTDIMS[1] = 0.75;
    p->PILEINFO.PLUGGED = 1;
    const int bitmap = draw(*p, argument == 0 ? Form::screen : Form::printer, {}, argument);
    EXPECT_EQ(p->PILEINFO.CURRENTSECTIONTYPE, 5);
    EXPECT_DOUBLE_EQ(p->PILEINFO.CURRENTDIMS[1], 0.75);
    EXPECT_EQ(p->PILEINFO.PLUGGED, 1);
    if (bitmap != 0) graphics::WBitmapDestroy(bitmap);
  }
}

}  // namespace
