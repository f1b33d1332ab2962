// Image files: a 4000 x 3000 picture loaded into a pixel array from PNG, 24-bit BMP and JPEG;
// the file type detection over the image fixtures; the PNG drawn stretched into an
// 1800 x 900 memory bitmap.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_toolkit.h"
#include "graphics/bitmaps.h"
#include "graphics/targets.h"
#include "hardcopy/file_info.h"
#include "hardcopy/image_draw.h"
#include "hardcopy/install.h"
#include "hardcopy/jpeg_access.h"
#include "hardcopy/png_blocks.h"

namespace {

// Makes one synthetic picture, stores it as PNG, BMP and JPEG, and times loading each into an
// array of pixels. Two more cases time the type detection over a folder of fixtures and the PNG
// drawn stretched into a bitmap. sample() is the one source of pixel values, so the three encoders
// in files() work from the same picture. files() builds them on first use, and its callers ask for
// it before their timed loops, so encoding is not measured.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

std::string folder() {
  static const std::string f = [] {
    const auto p = std::filesystem::temp_directory_path() / ("bench-image-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    // The 4000 x 3000 files go with the program.
    std::atexit([] { std::filesystem::remove_all(folder()); });
    return p.string();
  }();
  return f;
}

// Channel k of the pixel at (x, y), wrapped to a byte. For (5, 3) the exclusive-or is 6, so the
// channels are 5 + 9 + 6 = 20, 10 + 6 + 6 = 22 and 15 + 3 + 6 = 24. That term adds fine detail, so
// the picture is not a plain ramp that compresses to almost nothing.
std::uint8_t sample(int x, int y, int k) { return static_cast<std::uint8_t>((x * (k + 1) + y * (3 - k) + (x ^ y)) & 0xFF); }

void put32be(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t b[4];
  hardcopy::BigEndian32Put(v, b);
  out.insert(out.end(), b, b + 4);
}

// Appends one PNG chunk. The length counts the data alone, while the checksum covers type and
// data, hence the joined body. With no data, as for IEND, the chunk is 12 bytes.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  put32be(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put32be(out, hardcopy::Crc32(body, static_cast<int>(body.size())));
}

void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // The stream is a temporary, so the file is closed by the end of this statement.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The three files of the same picture, written once.
const std::string& files() {
  static const std::string made = [] {
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(3 * kWidth + 1) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      // PNG puts a filter byte before each row, 0 meaning unfiltered. That is the extra 1 in the
      // reserve: 12,001 bytes a row, 36,003,000 in all.
      raw.push_back(0);
      for (int x = 0; x < kWidth; ++x) {
        for (int k = 0; k < 3; ++k) raw.push_back(sample(x, y, k));
      }
    }
    // size goes in as the buffer's capacity, the worst case for this input, and comes back from
    // compress() as the length used, to which z is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(size);
    compress(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    z.resize(size);
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    std::vector<std::uint8_t> ihdr;
    put32be(ihdr, kWidth);
    put32be(ihdr, kHeight);
    // Eight bits per channel, colour type 2 (RGB), then the standard compression and filter
    // methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    write(folder() + "/big.png", png);

    // BMP rows are padded to a multiple of 4 bytes. A width of 4000 gives 12,000 with no padding;
    // 4001 would give 12,004.
    const std::uint32_t stride = (3 * kWidth + 3) / 4 * 4;
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Header fields not set
    // below stay zero from this fill.
    std::vector<std::uint8_t> bmp(54 + static_cast<std::size_t>(stride) * kHeight, 0);
    auto le = [&](std::size_t at, std::uint32_t v) {
      for (int k = 0; k < 4; ++k) bmp[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    le(2, static_cast<std::uint32_t>(bmp.size()));
    le(10, 54);
    le(14, 40);
    le(18, kWidth);
    le(22, kHeight);
    bmp[26] = 1;
    bmp[28] = 24;
    for (int y = 0; y < kHeight; ++y) {
      // A positive height means rows are stored bottom up, so y = 0 goes into the last row of the
      // file.
      std::uint8_t* row = bmp.data() + 54 + static_cast<std::size_t>(kHeight - 1 - y) * stride;
      for (int x = 0; x < kWidth; ++x) {
        // BMP stores blue first, so channel 0 lands at offset 2 of the pixel.
        for (int k = 0; k < 3; ++k) row[3 * x + 2 - k] = sample(x, y, k);
      }
    }
    write(folder() + "/big.bmp", bmp);

    std::vector<std::int32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Packs channel 0 into the low byte: 20, 22 and 24 become 20 + 5632 + 1572864 = 1578516.
        pixels[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = sample(x, y, 0) + 256 * sample(x, y, 1) + 65536 * sample(x, y, 2);
      }
    }
    int status = 0;
    int detail = 0;
    // JPEG is lossy, so this file decodes to values near those of sample(), not equal to them.
    hardcopy::JpegWriteImage(pixels, kWidth, kHeight, 90, 96, 0, status, detail, folder() + "/big.jpg");
    return folder();
  }();
  return made;
}

void load(benchmark::State& state, const char* name) {
  const std::string path = files() + "/" + name;
  // One element per pixel, 12 million in all, allocated once so that the loop does not time the
  // allocation.
  std::vector<std::int32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    hardcopy::IGrLoadImageData(path, pixels);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_LoadPng(benchmark::State& state) { load(state, "big.png"); }
void BM_LoadBmp24(benchmark::State& state) { load(state, "big.bmp"); }
void BM_LoadJpeg(benchmark::State& state) { load(state, "big.jpg"); }

void BM_FileInfoOverTheFixtures(benchmark::State& state) {
  std::vector<std::string> names;
  // The names are gathered first, which keeps the directory walk out of the measured time.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(FUNDARA_BENCH_FIXTURES) / "images" / "files")) {
    if (e.path().extension() != ".pixels") names.push_back(e.path().string());
  }
  hardcopy::ImageInfo info{};
  for (auto _ : state) {
    for (const std::string& n : names) hardcopy::IGrFileInfo(n, info, 15);
    benchmark::DoNotOptimize(info.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
}

void BM_DrawPngStretched(benchmark::State& state) {
  static bool ready = false;
  if (!ready) {
    ready = true;
    hardcopy::HardcopyInstall();
    bench::open_main_window();
  }
  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 1800, 900, 0xFFFFFF);
  graphics::IGrSelect(2, bitmap);
  const std::string path = files() + "/big.png";
  for (auto _ : state) {
    int status = 0;
    int detail = 0;
    // The target corners are pixel positions, so 1799 and 899 are the last column and row of the
    // 1800 x 900 bitmap.
    hardcopy::ImageFileDraw(15, 0, 0, 0, 1799, 899, 1, 4, 0, 0, 0, status, detail, path);
    if (status != 0) state.SkipWithError("draw failed");
  }
  // Drawing is moved off the bitmap before it is destroyed, so the selected target does not refer
  // to a bitmap that is gone.
  graphics::IGrSelect(1, 0);
  graphics::WBitmapDestroy(bitmap);
}

BENCHMARK(BM_LoadPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBmp24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileInfoOverTheFixtures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawPngStretched)->Unit(benchmark::kMillisecond);

}  // namespace
