// Text-file hardcopy: a file's lines drawn as text, page by page.

#include "hardcopy/text_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/state.h"
#include "graphics/targets.h"
#include "graphics/text.h"
#include "graphics/transforms.h"
#include "hardcopy/documents.h"
#include "hardcopy/settings.h"
#include "services/errors.h"
#include "services/file_io.h"
#include "services/utf8_text.h"

namespace hardcopy {
namespace {

constexpr std::string_view kRoutine = "IGrHardcopyTextFile";
constexpr std::size_t kLineLength = 255;

// Reads the file a chunk at a time and hands out its lines (LF ends a line, a CR before it
// is dropped), each cut at limit characters: 255, and one more where the first byte is the
// carriage control, so that 255 remain of the text. A line in UTF-8 (the program's text results
// file, other programs' files) is read as such into the code page the printer draws.
class LineReader {
 public:
  LineReader(int handle, std::size_t limit) : handle_(handle), limit_(limit) {}
  // False at the end of the file or on a read error (status then set).
  bool next(std::string& line, int& status) {
    line.clear();
    bool any = false;
    for (;;) {
      if (at_ >= buffer_.size()) {
        if (ended_) return any && ended(line);
        buffer_.resize(65536);
        int got = 0;
        services::FileHandleRead(handle_, buffer_.data(), static_cast<int>(buffer_.size()), got, status);
        if (status != 0) return false;
        buffer_.resize(static_cast<std::size_t>(std::max(got, 0)));
        at_ = 0;
        if (got <= 0) {
          ended_ = true;
          return any && ended(line);
        }
      }
      const char c = buffer_[at_++];
      any = true;
      if (c == '\n') {
        if (!line.empty() && line.back() == '\r' && line.size() <= held()) line.pop_back();
        return ended(line);
      }
      if (line.size() <= held()) line += c;  // one more for the CR test
    }
  }

 private:
  int handle_;
  // The bytes a line of limit characters may take in UTF-8.
  std::size_t held() const { return 4 * limit_; }
  bool ended(std::string& line) const {
    line = services::windows1252_from_either(line);
    if (line.size() > limit_) line.resize(limit_);
    return true;
  }
  std::size_t limit_;
  std::vector<char> buffer_;
  std::size_t at_ = 0;
  bool ended_ = false;
};

std::string tabs_expanded(const std::string& text, int tab) {
  std::string out;
  for (const char c : text) {
    if (c == '\t') {
      // The next position after a multiple of the tab width.
      const std::size_t k = out.size() + 1;
      const std::size_t target = k % static_cast<std::size_t>(tab) == 0 ? k : (k / tab + 1) * tab;
      out.resize(std::min(target, kLineLength), ' ');
    } else if (out.size() < kLineLength) {
      out += c;
    }
  }
  return out;
}

struct Saved {
  graphics::TextState text;
  float area[4];
  float units[4];
  int rotation;
};

}  // namespace

void IGrHardcopyTextFile(std::string_view file_name, std::optional<std::string_view> output_name,
                         std::optional<std::string_view> title) {
  const Options& o = plot_options();
  int handle = -1;
  int status = 0;
  const std::string path(services::trimmed(file_name));
  services::FileHandleOpen(services::kFileRead, handle, status, path.c_str());
  if (status != 0 || handle < 0) {
    services::error_detail_set(status, 2);
    services::ErrorReport(services::status::kOpenFailed, kRoutine);
    return;
  }
  graphics::GraphicsState& g = graphics::state();
  graphics::TextState& t = graphics::text_state();
  const Saved saved{t, {g.areaX1, g.areaY1, g.areaX2, g.areaY2}, {g.userX1, g.userY1, g.userX2, g.userY2}, g.rotation};

  g.screenOutput = 0;
  if ((o[110] & 1) != 0) IGrHardcopy(output_name.value_or(" "), title.value_or(" "));

  const int H = std::max(o[101], 1);
  const int L = std::max(o[102], 1);
  const int first = o[103];
  const int last = o[104];
  const int tab = std::max(o[108], 1);
  t.justification = 0;
  t.strokeText = 0;
  t.spacingMode = 0;
  t.stacking = 0;
  t.textStyle = 0;
  t.windowsFamily = o[109] != 0 && !t.faceName.is_blank() ? 0 : 1;
  switch (o[105]) {
    case 2: t.textStyle = 2; break;
    case 3: t.textStyle = 1; break;
    case 4: t.textStyle = 3; break;
    default: break;
  }
  if (g.rotation != 0) graphics::PlotRotationSet(0);
  if (t.textAngle != 0.0f) graphics::TextAngleSet(0.0f);
  graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::IGrUnits(0.0f, 0.0f, 1.0f, 1.0f);
  graphics::TextSizeUpdate(1.0f / static_cast<float>(H), 1.0f / static_cast<float>(L));

  int page = 1;
  int used = 0;
  bool stop = false;
  const auto end_page = [&] {
    if (page >= first) IGrEndPage("P");
    ++page;
    if (page > last) stop = true;
    used = 0;
  };

  LineReader reader(handle, o[107] != 0 ? kLineLength + 1 : kLineLength);
  std::string line;
  while (!stop && reader.next(line, status)) {
    int advance = 1;
    std::string text;
    if (o[107] != 0) {
      const char c = line.empty() ? ' ' : line[0];
      text = line.empty() ? std::string() : line.substr(1);
      advance = c == '0' ? 2 : (c == '1' ? 3 : (c == '+' ? 0 : 1));
    } else {
      text = line;
      if (!text.empty() && text[0] == '\f') {
        text.erase(0, 1);
        advance = 3;
      }
    }
    if (text.find('\t') != std::string::npos) text = tabs_expanded(text, tab);
    if (advance == 3 || (advance == 2 && used == L - 1)) {
      end_page();
      if (stop) break;
      advance = 1;
    }
    const std::size_t last_char = text.find_last_not_of(' ') == std::string::npos ? 0 : text.find_last_not_of(' ') + 1;
    std::size_t start = 0;
    for (;;) {
      used += advance;
      const std::size_t end = std::min(start + static_cast<std::size_t>(H), last_char);
      if (page >= first && end > start) {
        const float y = 1.0f - static_cast<float>(used) / static_cast<float>(L + 1);
        graphics::TextOutput(0.0f, y, std::string_view(text).substr(start, end - start));
      }
      if (used >= L) {
        end_page();
        if (stop) break;
      }
      if (o[106] != 0 && last_char > start + static_cast<std::size_t>(H)) {
        start += static_cast<std::size_t>(H);
        advance = 1;
        continue;
      }
      break;
    }
  }
  if (status != 0) {
    services::error_detail_set(status, 2);
    services::ErrorReport(services::status::kReadWriteFailed, kRoutine);
  }
  services::FileHandleClose(handle);
  if ((o[110] & 2) != 0) IGrHardcopy("S");

  t = saved.text;
  graphics::PlotRotationSet(saved.rotation);
  graphics::IGrArea(saved.area[0], saved.area[1], saved.area[2], saved.area[3]);
  graphics::IGrUnits(saved.units[0], saved.units[1], saved.units[2], saved.units[3]);
  graphics::TextSizeUpdate();
  g.screenOutput = 1;
}

}  // namespace hardcopy
