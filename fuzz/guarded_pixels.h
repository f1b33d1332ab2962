#pragma once
// A caller's pixel array of a declared size as the fuzz targets hand it to the decoders: mapped
// and never touched by the target (its pages cost nothing until the decoder writes them), with
// a page no one may touch right after its last value, so a write past the array faults. A
// picture of 2^28 pixels then costs what the decoder writes, not the gigabyte a cleared vector
// of its size would.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzz_support {

class GuardedPixels {
 public:
  explicit GuardedPixels(std::size_t count) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t bytes = count * sizeof(std::int32_t);
    const std::size_t data = (bytes + page - 1) / page * page;
    length_ = data + page;
    void* mapped = ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) return;
    base_ = static_cast<std::uint8_t*>(mapped);
    if (::mprotect(base_ + data, page, PROT_NONE) != 0) return;
    pixels_ = std::span<std::int32_t>(reinterpret_cast<std::int32_t*>(base_ + data - bytes), count);
  }
  ~GuardedPixels() {
    if (base_ != nullptr) ::munmap(base_, length_);
  }
  GuardedPixels(const GuardedPixels&) = delete;
  GuardedPixels& operator=(const GuardedPixels&) = delete;

  // Empty when the mapping could not be made.
  [[nodiscard]] std::span<std::int32_t> pixels() const { return pixels_; }

 private:
  std::uint8_t* base_ = nullptr;
  std::size_t length_ = 0;
  std::span<std::int32_t> pixels_;
};

}  // namespace fuzz_support
