// The version header: seven texts compared whole, byte for byte, over a preset of 17 "x".

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/project_file.h"
#include "model/project_model.h"
#include "model_digest.h"
#include "older_file_builder.h"
#include "project_file_builder.h"
#include "project_file_support.h"

namespace {

using model::OpenStatus;
using model::ProjectFileVersion;

// Goes by the string's size and not by a terminator, so a zero byte inside the text survives. The
// zero byte case below depends on that.
std::vector<std::byte> bytes_of(const std::string& s) {
  std::vector<std::byte> b(s.size());
  for (std::size_t k = 0; k < s.size(); ++k) b[k] = static_cast<std::byte>(s[k]);
  return b;
}

// Pads with blanks up to length, and would cut a longer text. With length 17 the 13 characters of
// "Fundara 2.6.1" get 4 blanks.
std::string header(std::string text, std::size_t length = 256) {
  text.resize(length, ' ');
  return text;
}

// An empty version means that the header must not be recognised. The text in what only labels a
// failure.
struct HeaderCase {
  const char* what;
  std::string bytes;
  std::optional<ProjectFileVersion> version;
};

TEST(ProjectFileHeader, Recognition) {
  // A file under 17 bytes leaves part of the preset standing: "Fundara 2.6" covers 11 bytes and
  // leaves 6 x, and the blank-padded case covers 16 and leaves one. The header built to 255 bytes
  // plus a dot puts the dot in byte 256, the last one compared. The zero byte case gives its
  // length, 12, because a plain literal would end before the zero.
  const HeaderCase cases[] = {
      {"2.0", header("Fundara 2.0"), ProjectFileVersion::v20},
      {"2.2", header("Fundara 2.2"), ProjectFileVersion::v22},
      {"2.3", header("Fundara 2.3"), ProjectFileVersion::v23},
      {"2.4", header("Fundara 2.4"), ProjectFileVersion::v24},
      {"2.5", header("Fundara 2.5"), ProjectFileVersion::v25},
      {"2.6", header("Fundara 2.6"), ProjectFileVersion::v26},
      {"2.6.1", header("Fundara 2.6.1"), ProjectFileVersion::v261},
      {"2.6.1 then more bytes", header("Fundara 2.6.1") + "anything after the header", ProjectFileVersion::v261},
      {"there is no 2.1", header("Fundara 2.1"), std::nullopt},
      {"2.6.1 followed by a non-blank", header("Fundara 2.6.1 x"), std::nullopt},
      {"non-blank in the last byte", header("Fundara 2.6.1", 255) + ".", std::nullopt},
      {"a zero byte is not a blank", header(std::string("Fundara 2.6\0", 12)), std::nullopt},
      {"case counts", header("fundara 2.6"), std::nullopt},
      {"a leading blank", header(" Fundara 2.6"), std::nullopt},
      {"2.6 with a trailing dot", header("Fundara 2.6."), std::nullopt},
      {"empty file", "", std::nullopt},
      {"shorter than the preset of 17 x", "Fundara 2.6", std::nullopt},
      {"shorter than the preset, blank-padded", "Fundara 2.6.1   ", std::nullopt},
      // 17 bytes and more cover the preset: the rest of the buffer is blank.
      {"short, covering the preset", header("Fundara 2.6.1", 17), ProjectFileVersion::v261},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto b = bytes_of(c.bytes);
    EXPECT_EQ(model::recognise_project_header(b), c.version);
  }
}

TEST(ProjectFileHeader, RefusedHeaderLeavesTheModelAndOffersTheStartDialog) {
  // An unknown version, a known version with extra text, and a file too short for the preset
  // should all end in the same refusal. Each gets a new model, so one case cannot hide a change
  // made by another.
  for (const std::string& bytes : {header("Fundara 2.1"), header("Fundara 2.6.1 beta"), std::string("short")}) {
    auto m = model::make_project_model();
    const auto before = fundara_test::model_digest(*m);
    const auto b = bytes_of(bytes);
    const auto out = model::open_project_from_bytes(*m, b, fundara_test::kFileName);
    EXPECT_EQ(out.status, OpenStatus::refused_header);
    EXPECT_FALSE(out.version.has_value());
    // Stops the test here if there is no message, since the checks below dereference it.
    ASSERT_TRUE(out.message.has_value());
    EXPECT_EQ(out.message->title, "Fundara");
    EXPECT_EQ(out.message->buttons, model::kButtonsOk);
    EXPECT_EQ(out.message->icon, model::kIconExclamation);
    EXPECT_EQ(out.message->default_button, 1);
    const std::string text = out.message->text;
    const std::string head = "Fundara\r\nAxial pile analysis\r\n" + std::string(55, '_') +
                             "\r\n \r\nOnly the input file created by Fundara 2.2 or newer version can be "
                             "opened by the program. \r\n \r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // Looks for a line break after the fixed part. Finding none shows that at most one line
    // follows, whose wording is left unchecked.
    EXPECT_EQ(text.find("\r\n", head.size()), std::string::npos);  // one closing line
    EXPECT_EQ(fundara_test::model_digest(*m), before);
  }
}

// 2.0 is accepted as a version although the refusal names 2.2; 2.0 to 2.3 are read in their
// own layout and converted.
TEST(ProjectFileHeader, OlderVersionsAreRecognisedAndConverted) {
  // The fixture and the model have separate version enums, so the pairs state which belongs to
  // which.
  const std::pair<fixture::OlderVersion, ProjectFileVersion> older[] = {
      {fixture::OlderVersion::v20, ProjectFileVersion::v20},
      {fixture::OlderVersion::v22, ProjectFileVersion::v22},
      {fixture::OlderVersion::v23, ProjectFileVersion::v23},
  };
  for (const auto& [fixture_version, version] : older) {
    SCOPED_TRACE(static_cast<int>(version));
    auto m = model::make_project_model();
    const auto out = fundara_test::open_built(*m, fixture::build(fixture::small_older_project(fixture_version)));
    EXPECT_EQ(out.status, OpenStatus::converted);
    // The outcome reports the version found in the file, not that of the converted project. The
    // message title, in contrast, is the same for the three versions.
    EXPECT_EQ(out.version, version);
    ASSERT_TRUE(out.message.has_value());
    EXPECT_EQ(out.message->title, "Fundara Version 2.4");
  }
}

}  // namespace
