// The text editor's files and positions at their largest: opening and saving a 50 MB plain file
// (UTF-8 and Windows-1252) and a 10 MB Rich Text file in an editor window, switching between two
// 50 MB buffers, and 100,000 WEditPos and WEditFormatText calls in line order over a
// 100,000-line text; on the offscreen window system.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/options.h"
#include "editor/rtf.h"
#include "editor/text_routines.h"
#include "editor/window.h"
#include "platform/testing.h"
#include "services/errors.h"
#include "toolkit/startup.h"
#include "windows/child_windows.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace {

namespace fs = std::filesystem;

// The folder is made on the first call and shared by all later ones, so the files of the different
// benchmarks need distinct names.
const fs::path& folder() {
  static const fs::path path = [] {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and not
    // a pointer to a literal. The path copies the result before the array goes out of scope.
    char pattern[] = "/tmp/fundara-bench-editor-XXXXXX";
    return fs::path(::mkdtemp(pattern));
  }();
  return path;
}

void put(const fs::path& p, const std::string& bytes) {
  // The stream is a temporary, destroyed at the end of the statement. The file is therefore
  // flushed and closed before the caller opens it.
  std::ofstream(p, std::ios::binary) << bytes;
}

// Lines of about 80 characters up to the size; with `high` bytes only Windows-1252 holds.
std::string plain_text(std::size_t size, bool high) {
  std::string line = "Layer 12, silty clay with sand lenses; undrained strength 45 kPa at 6.50 m ";
  // Both endings spell the same two characters, e acute and the euro sign. E9 80 followed by a
  // carriage return is not valid UTF-8, because E9 starts a three-byte sequence, so a reader
  // cannot take the `high` text for UTF-8.
  line += high ? "\xE9\x80\r\n" : "\xC3\xA9\xE2\x82\xAC\r\n";
  std::string out;
  // The loop adds whole lines and can pass the size by less than one line, so the extra line of
  // room avoids a reallocation of the large buffer.
  out.reserve(size + line.size());
  while (out.size() < size) out += line;
  return out;
}

std::string rich_text(std::size_t size) {
  editor::rtf::Document d;
  // Drops whatever paragraphs a default Document may start with, leaving only those of the loop.
  d.paragraphs.clear();
  editor::rtf::RunFormat bold;
  bold.bold = true;
  bold.colour = 0x804000;
  std::size_t bytes = 0;
  while (bytes < size) {
    editor::rtf::Paragraph p;
    editor::rtf::append_run(p, u"Section ", editor::rtf::RunFormat{});
    editor::rtf::append_run(p, u"1: bored pile", bold);
    editor::rtf::append_run(p, u" of 0.600 m diameter, 18 m long, in dense sand below soft clay.", {});
    d.paragraphs.push_back(p);
    // A fixed estimate of a paragraph's size once written, not a measurement. For 10 MB the loop
    // makes 10,485,760 / 160 = 65,536 paragraphs, and the real file size follows from what
    // write_rtf produces.
    bytes += 160;
  }
  return editor::rtf::write_rtf(d);
}

// Opens a child window, makes it an editor with the given flags and returns its number, which the
// caller must close. The first call also starts the application, the toolkit and the main window,
// in that order, before any child is opened.
int editor_window(int flags) {
  static bool started = false;
  if (!started) {
    started = true;
    platform::testing::ensure_test_application();
    toolkit::ToolkitStartUp();
    services::ErrorModeSet(services::kErrorSilent);
    windows::WindowOpenArgs main;
    main.width = 800;
    main.height = 600;
    windows::WindowOpen(main);
  }
  int child = -1;
  windows::WindowOpenChildArgs args;
  args.flags = windows::window_flag::defaults | windows::window_flag::status_bar;
  args.width = 600;
  args.height = 400;
  windows::WindowOpenChild(child, args);
  editor::WEditFileArgs edit;
  edit.flags = flags;
  editor::WEditFile(edit);
  return child;
}

// Times either loading or saving the same file, as the benchmark's argument chooses. A save run
// overwrites the file it was loaded from.
void open_and_save(benchmark::State& state, const std::string& name, const std::string& bytes, int flags) {
  const fs::path file = folder() / name;
  put(file, bytes);
  const int window = editor_window(flags);
  editor::EditorWindowRecord* r = editor::editor_record(window);
  const platform::Handle frame = windows::window_slot(window).frame;
  const bool save = state.range(0) != 0;
  // Saving writes what a load showed.
  r->fileName = file.string();
  // For a save run the load happens once, before the timing, so the loop measures writing alone.
  if (save && editor::EditorFileOpen(frame, 1) != 1) state.SkipWithError("not loaded");
  for (auto _ : state) {
    // Set before each call, so that every iteration works on this file whatever the previous call
    // left in the record.
    r->fileName = file.string();
    if (!save && editor::EditorFileOpen(frame, 1) != 1) state.SkipWithError("not loaded");
    if (save && editor::EditorFileSave(frame, 0) != 1) state.SkipWithError("not saved");
  }
  // Counts the size of the generated input for both directions, so a save's throughput is relative
  // to the bytes loaded, not to those written.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
  windows::WindowCloseChild(window);
}

void BM_Utf8Plain50MB(benchmark::State& state) {
  open_and_save(state, "utf8.txt", plain_text(50u << 20, false), 0);
}
void BM_Windows1252Plain50MB(benchmark::State& state) {
  open_and_save(state, "cp1252.txt", plain_text(50u << 20, true), 0);
}
void BM_RichText10MB(benchmark::State& state) {
  // The flag makes the window a rich text editor; the two plain benchmarks pass 0.
  open_and_save(state, "doc.rtf", rich_text(10u << 20), static_cast<int>(editor::EditRichText));
}
// Argument 0 opens (the file loaded into the window), 1 saves what is shown.
BENCHMARK(BM_Utf8Plain50MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Windows1252Plain50MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RichText10MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SwitchTwo50MBBuffers(benchmark::State& state) {
  put(folder() / "a.txt", plain_text(50u << 20, false));
  put(folder() / "b.txt", plain_text(50u << 20, true));
  const int window = editor_window(static_cast<int>(editor::EditMultiBuffer));
  editor::WEditFileArgs args;
  const std::string a = (folder() / "a.txt").string();
  const std::string b = (folder() / "b.txt").string();
  args.fileName = a;
  editor::WEditFile(args);
  args.fileName = b;
  editor::WEditFile(args);
  const platform::Handle frame = windows::window_slot(window).frame;
  int next = 1;
  for (auto _ : state) {
    editor::EditorBufferActivate(frame, next);
    // Alternates 1, 2, 1 and so on, so no call activates the buffer that the call before it did.
    next = 3 - next;
  }
  windows::WindowCloseChild(window);
}
BENCHMARK(BM_SwitchTwo50MBBuffers)->Unit(benchmark::kMillisecond)->Iterations(10);

// 100,000 lines; each iteration makes 100,000 calls in line order.
void positions(benchmark::State& state, bool format) {
  // Rich text is used for both variants, so their times differ by the formatting calls and not by
  // the kind of editor.
  const int window = editor_window(static_cast<int>(editor::EditRichText));
  std::string text;
  for (int line = 0; line < 100000; ++line) text += "Node " + std::to_string(line) + "  depth 12.500  q 345.0\r\n";
  editor::WEditPutText(text);
  for (auto _ : state) {
    int total = 0;
    for (int line = 1; line <= 100000; ++line) {
      const int at = editor::WEditPos(2, line);
      if (format) {
        editor::WEditFormatArgs a;
        // The range starts at the line's own position and stays at its head, around the word
        // "Node".
        a.ito = at + 4;
        a.ibold = line % 2;
        editor::WEditFormatText(at, a);
      }
      total += at;
    }
    benchmark::DoNotOptimize(total);
  }
  windows::WindowCloseChild(window);
}
void BM_WEditPos100kLines(benchmark::State& state) { positions(state, false); }
void BM_WEditFormatText100kLines(benchmark::State& state) { positions(state, true); }
BENCHMARK(BM_WEditPos100kLines)->Unit(benchmark::kMillisecond)->Iterations(2);
// One iteration only, so all the calls work on text that has not been formatted yet; a second
// would meet the formats of the first.
BENCHMARK(BM_WEditFormatText100kLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
