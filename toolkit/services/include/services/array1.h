#pragma once
// 1-based fixed arrays: indices run from 1 to N as the formulas and worked examples count.
// Bounds are checked by assertion in debug builds and not at all in release builds. The
// elements are contiguous, so a whole array can be read or written in one piece; nest
// Array1 for 2-D and 3-D tables (a[section][node]). Large instances belong on the heap.

#include <cassert>
#include <cstddef>

namespace services {

template <typename T, std::size_t N>
struct Array1 {
  static_assert(N > 0);
  T elements[N];

  static constexpr std::size_t size() { return N; }

  constexpr T& operator[](std::size_t i) {
    assert(i >= 1 && i <= N && "Array1 index out of range");
    return elements[i - 1];
  }
  constexpr const T& operator[](std::size_t i) const {
    assert(i >= 1 && i <= N && "Array1 index out of range");
    return elements[i - 1];
  }
  // Signed indices are the common case (loop counters read from files are int32).
  constexpr T& operator[](int i) { return (*this)[static_cast<std::size_t>(i)]; }
  constexpr const T& operator[](int i) const { return (*this)[static_cast<std::size_t>(i)]; }

  constexpr T* data() { return elements; }
  constexpr const T* data() const { return elements; }
  constexpr T* begin() { return elements; }
  constexpr T* end() { return elements + N; }
  constexpr const T* begin() const { return elements; }
  constexpr const T* end() const { return elements + N; }

  constexpr void fill(const T& value) {
    for (auto& e : elements) e = value;
  }
};

}  // namespace services
