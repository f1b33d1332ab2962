// Damaged and incomplete files: nothing is written to the model unless the whole file passes.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "model/project_file.h"
#include "model/project_model.h"
#include "model_digest.h"
#include "project_file_builder.h"
#include "project_file_support.h"

namespace {

using fixture::FileVersion;
using model::make_project_model;
using model::OpenStatus;

// A model that is not fresh: a project opened before, with results and inherited fields that
// differ from their start values.
std::unique_ptr<model::ProjectModel> model_with_a_project() {
  auto m = make_project_model();
  auto d = fixture::make_project(FileVersion::v26, 5, 2, 3, 4, 1, 6, true);
  d.results.seed = 3;
  // EXPECT is used here because a gtest ASSERT returns without a value, which does not compile in
  // a function that returns the model.
  EXPECT_EQ(fundara_test::open_desc(*m, d).status, OpenStatus::opened);
  // These fields are written after the open, so they hold values set here. A refused open that
  // reset them on its way would show up in the digest.
  m->ANALYSISOPTIONS.ICPROUGHNESS = 4e-05;
  m->SETTLEMENTPILELENGTHS.FLEMINGEB[7] = 123.0;
  m->PROJECTTITLE.ANALYSISTIME = "08:15";
  return m;
}

std::string damaged_text(const std::string& line) {
  // CR LF joins the three parts and nothing follows the last one. Callers compare the whole text,
  // so a changed separator fails them as well.
  return "The file is damaged or incomplete and cannot be opened:\r\n" + std::string(fundara_test::kFileName) +
         "\r\n" + line;
}

TEST(ProjectFileDamage, EveryStrictPrefixIsRefused) {
  for (FileVersion v : {FileVersion::v261, FileVersion::v26, FileVersion::v25, FileVersion::v24}) {
    SCOPED_TRACE(std::string(fixture::version_text(v)));
    // The project is small because the loop below tries one open for each byte of the file.
    const auto file = fixture::build(fixture::make_project(v, 1, 1, 1, 1, 1, 2, true));
    // One model takes all the refused opens in turn, so whatever a refused prefix writes stays
    // there for a later digest to find.
    auto m = model_with_a_project();
    const auto before = fundara_test::model_digest(*m);
    const std::span<const std::byte> all(file.bytes);
    // The length stops one short of the full size, so the longest prefix lacks just the final
    // byte. Length 0 tries an empty span.
    for (std::size_t length = 0; length < all.size(); ++length) {
      const auto out = model::open_project_from_bytes(*m, all.first(length), fundara_test::kFileName);
      ASSERT_NE(out.status, OpenStatus::opened) << "prefix of " << length << " bytes";
      // Below 256 bytes the test asks only for a refusal, with whatever status. From 256 on the
      // status must be damaged, and the message must say that some block ends early.
      if (length >= 256) {
        ASSERT_EQ(out.status, OpenStatus::damaged) << length;
        ASSERT_TRUE(out.message.has_value());
        ASSERT_NE(out.message->text.find("block: the file ends early."), std::string::npos) << out.message->text;
      }
      // The digest is compared at lengths 0, 4093, 8186 and so on, which narrows down where a
      // write happened. The digest after the loop covers the lengths past the last of these.
      if (length % 4093 == 0) {
        ASSERT_EQ(fundara_test::model_digest(*m), before) << length;
      }
    }
    EXPECT_EQ(fundara_test::model_digest(*m), before);
    // And the whole file opens.
    EXPECT_EQ(model::open_project_from_bytes(*m, all, fundara_test::kFileName).status, OpenStatus::opened);
  }
}

TEST(ProjectFileDamage, EarlyEndNamesItsBlock) {
  const auto file = fixture::build(fixture::small_project(FileVersion::v261));
  // Each pair holds the mark to cut before and the block the message must name. The cut falls in
  // the data ahead of the mark, so the name is that of the block still being read, not of the one
  // the mark starts.
  const std::pair<const char*, const char*> blocks[] = {
      {"block Title", "Title"}, {"block Option", "Title"},  // the tag belongs to the block before
      {"block Pile", "Option"}, {"block Soil", "Pile"},     {"block Layer", "Soil"},
      {"block CPT", "Layer"},   {"block Results", "CPT"},   {"group R5", "Results"},
      {"end", "Results"},
  };
  for (const auto& [mark, block] : blocks) {
    SCOPED_TRACE(mark);
    auto m = make_project_model();
    // The byte just before the mark is dropped too. For a mark at offset 300 the span keeps 299
    // bytes, offsets 0 to 298, so the item that ends at the mark is incomplete. A cut exactly at
    // the mark would leave that item whole.
    const auto cut = std::span<const std::byte>(file.bytes).first(file.offset_of(mark) - 1);
    const auto out = model::open_project_from_bytes(*m, cut, fundara_test::kFileName);
    ASSERT_EQ(out.status, OpenStatus::damaged);
    EXPECT_EQ(out.message->text, damaged_text(std::string(block) + " block: the file ends early."));
    EXPECT_EQ(out.message->title, "Fundara");
    EXPECT_EQ(out.message->icon, model::kIconStop);
    EXPECT_EQ(out.message->buttons, model::kButtonsOk);
  }
}

// Each count just inside its limits opens; just outside (and far outside) is refused with a
// line that names the block and the count, and the model keeps every byte.
TEST(ProjectFileDamage, CountsJustInsideAndOutsideTheirLimits) {
  using Change = std::function<void(fixture::ProjectDesc&)>;
  struct CountCase {
    const char* mark;
    // Null in rows that check only the refusal. Some rows with -1 as the outside value use it to
    // set the lower limit, 0, instead.
    Change at_limit;  // makes the description hold the count at its upper limit
    // This value is patched over the count in the built file. No records are added or removed to
    // match it.
    std::int32_t outside;
    const char* line;
  };
  // A lambda gives each row a fresh description to change. It must hold at least three layers and
  // two CPT records, or marks such as QZPOINTS[3] and CPT M[2] would have nothing to point at.
  const auto project = [] { return fixture::make_project(FileVersion::v261, 2, 2, 2, 3, 2, 4, true); };
  const CountCase cases[] = {
      {"NUMPILELENGTHS",
       [](auto& d) {
         // Both lists hold one entry per pile length, so they must grow together.
         d.selected.assign(500, 0);
         d.fleming.assign(500, {});
         d.results.flag = 0;
       },
       501, "Option block: 501 pile lengths, at most 500."},
      {"NUMPILELENGTHS", nullptr, -1, "Option block: -1 pile lengths, at least 0."},
      {"LOADINCREMENTS", [](auto& d) { d.load_increments = 100; }, 101,
       "Option block: 101 load increments, at most 100."},
      {"LOADINCREMENTS", [](auto& d) { d.load_increments = 0; }, -1,
       "Option block: -1 load increments, at least 0."},
      {"NUMSECTIONS", [](auto& d) { d.sections.resize(10); }, 11, "Pile block: 11 sections, at most 10."},
      {"NUMSECTIONS", nullptr, -2147483647 - 1, "Pile block: -2147483648 sections, at least 0."},
      {"NUMMATERIALS driven", [](auto& d) { d.driven_materials.resize(50); }, 51,
       "Soil block: 51 driven-pile materials, at most 50."},
      {"NUMMATERIALS bored", [](auto& d) { d.bored_materials.resize(50); }, 51,
       "Soil block: 51 bored-pile materials, at most 50."},
      {"NUMMATERIALS bored", nullptr, -1, "Soil block: -1 bored-pile materials, at least 0."},
      {"NUMLAYERS", [](auto& d) { d.layers.resize(50); }, 51, "Layer block: 51 layers, at most 50."},
      {"NUMLAYERS", nullptr, 73, "Layer block: 73 layers, at most 50."},
      {"TZPOINTS[2]", [](auto& d) { d.layers[1].tz_points = 10; }, 11,
       "Layer block: 11 T-Z curve points in layer 2, at most 10."},
      {"TZPOINTS[2]", [](auto& d) { d.layers[1].tz_points = 0; }, -1,
       "Layer block: -1 T-Z curve points in layer 2, at least 0."},
      {"QZPOINTS[3]", [](auto& d) { d.layers[2].qz_points = 10; }, 11,
       "Layer block: 11 Q-Z curve points in layer 3, at most 10."},
      {"NUMCPT", [](auto& d) { d.cpts.resize(10); }, 11, "CPT block: 11 CPT records, at most 10."},
      {"NUMCPT", nullptr, -1, "CPT block: -1 CPT records, at least 0."},
      {"SELECTEDCPT",
       [](auto& d) {
         // The selection is also limited by the number of records, so ten records must exist
         // before CPT 10 can be selected.
         d.cpts.resize(10);
         d.selected_cpt = 10;
       },
       11, "CPT block: selected CPT 11, at most 10."},
      // A selection the file does not hold would take the previous project's CPT.
      {"SELECTEDCPT",
       [](auto& d) {
         d.cpts.resize(1);
         d.selected_cpt = 1;
       },
       3, "CPT block: selected CPT 3, at most 1."},
      {"CPTPOINTCOUNT[2]", [](auto& d) { d.cpts[1].point_count = 10000; }, 10001,
       "CPT block: 10001 points in CPT record 2, at most 10000."},
      {"CPTPOINTCOUNT[1]", [](auto& d) { d.cpts[0].point_count = 0; }, -1,
       "CPT block: -1 points in CPT record 1, at least 0."},
      {"CPT M[2]", [](auto& d) { d.cpts[1].points.resize(10000); }, 10001,
       "CPT block: 10001 point records in CPT record 2, at most 10000."},
      {"CPT M[1]", nullptr, -1, "CPT block: -1 point records in CPT record 1, at least 0."},
  };
  // One model for every refusal: each must leave it as it was.
  auto m = model_with_a_project();
  const auto before = fundara_test::model_digest(*m);
  // Files that open go into a model of their own, so the other one still holds its first project
  // when the digests are compared.
  auto at_limit = make_project_model();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mark) + " " + c.line);
    auto d = project();
    if (c.at_limit) {
      // The change also stays in d for the file built below. In the first row the refused file
      // therefore holds 500 pile lengths under a count of 501.
      c.at_limit(d);
      ASSERT_EQ(fundara_test::open_desc(*at_limit, d).status, OpenStatus::opened);
    }
    auto file = fixture::build(d);
    // The file is built valid and then only this count is overwritten, so the refusal can be
    // traced to it.
    file.put_int32(file.offset_of(c.mark), c.outside);
    const auto out = fundara_test::open_built(*m, file);
    ASSERT_EQ(out.status, OpenStatus::damaged);
    // The version is reported even though the file is refused.
    EXPECT_EQ(out.version, model::ProjectFileVersion::v261);
    EXPECT_EQ(out.message->text, damaged_text(c.line));
    EXPECT_EQ(fundara_test::model_digest(*m), before);
  }
}

// SELECTEDCPT has no lower limit: 0 or less selects nothing.
TEST(ProjectFileDamage, NegativeSelectedCptOpens) {
  auto file = fixture::build(fixture::small_project(FileVersion::v261));
  // The literal 2147483648 does not fit in a 32-bit int, so the lowest value is written as a
  // subtraction.
  file.put_int32(file.offset_of("SELECTEDCPT"), -2147483647 - 1);
  auto m = make_project_model();
  ASSERT_EQ(fundara_test::open_built(*m, file).status, OpenStatus::opened);
  // The value is stored as read, not raised to 0.
  EXPECT_EQ(m->CPTSTORE.SELECTEDCPT, -2147483647 - 1);
  EXPECT_EQ(m->SELECTEDCPTDATA.SELPOINTCOUNT, 2);
}

// A count that claims more than the file holds is an early end, found before anything is written.
TEST(ProjectFileDamage, CountBeyondTheBytesIsAnEarlyEnd) {
  auto file = fixture::build(fixture::small_project(FileVersion::v261, false));
  // The limit for a CPT record is 10000 points, so this count passes the range check and only the
  // missing bytes can cause the refusal.
  file.put_int32(file.offset_of("CPT M[2]"), 10000);
  auto m = model_with_a_project();
  const auto before = fundara_test::model_digest(*m);
  const auto out = fundara_test::open_built(*m, file);
  ASSERT_EQ(out.status, OpenStatus::damaged);
  EXPECT_EQ(out.message->text, damaged_text("CPT block: the file ends early."));
  EXPECT_EQ(fundara_test::model_digest(*m), before);
}

}  // namespace
