#pragma once
// Fixed-length blank-padded texts, as the records, files and routines hold them.
//
// A FixedText<N> is exactly N single-byte characters with no terminator; all blanks means
// "none". Bytes are kept as they are, never transcoded. Routines that take "a text with its
// length" take a TextRef (mutable) or a std::string_view (read-only), which every
// FixedText<N> converts to.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

namespace services {

// Length of a text without its trailing blanks (a zero byte counts as a non-blank).
constexpr std::size_t trimmed_length(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

constexpr std::string_view trimmed(std::string_view text) { return text.substr(0, trimmed_length(text)); }

constexpr bool is_blank(std::string_view text) { return trimmed_length(text) == 0; }

// A text up to its first zero byte (all of it when it has none), as the routines that take
// zero-terminated or blank-padded texts alike read them.
constexpr std::string_view up_to_zero(std::string_view text) { return text.substr(0, text.find('\0')); }

// A non-owning mutable view of a fixed-length text: a pointer and a length.
class TextRef {
 public:
  constexpr TextRef() = default;
  constexpr TextRef(char* data, std::size_t size) : data_(data), size_(size) {}
  constexpr TextRef(std::span<char> chars) : data_(chars.data()), size_(chars.size()) {}

  constexpr char* data() const { return data_; }
  constexpr std::size_t size() const { return size_; }
  constexpr char& operator[](std::size_t i) const { return data_[i]; }
  constexpr char* begin() const { return data_; }
  constexpr char* end() const { return data_ + size_; }

  constexpr std::string_view view() const { return {data_, size_}; }
  constexpr operator std::string_view() const { return view(); }
  constexpr std::string_view trimmed() const { return services::trimmed(view()); }
  constexpr bool is_blank() const { return services::is_blank(view()); }

  // Copies the text in, cut to the field or padded with blanks.
  void assign(std::string_view text) const {
    const std::size_t n = std::min(text.size(), size_);
    if (n > 0) std::memmove(data_, text.data(), n);
    std::fill(data_ + n, data_ + size_, ' ');
  }
  void fill_blank() const { std::fill(data_, data_ + size_, ' '); }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

template <std::size_t N>
struct FixedText {
  static_assert(N > 0);
  char chars[N];

  static constexpr std::size_t size() { return N; }

  static FixedText blank() {
    FixedText t;
    t.fill_blank();
    return t;
  }
  static FixedText from(std::string_view text) {
    FixedText t;
    t.assign(text);
    return t;
  }

  void assign(std::string_view text) { ref().assign(text); }
  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  void fill_blank() { std::fill(chars, chars + N, ' '); }

  char* data() { return chars; }
  const char* data() const { return chars; }
  char* begin() { return chars; }
  char* end() { return chars + N; }
  const char* begin() const { return chars; }
  const char* end() const { return chars + N; }
  char& operator[](std::size_t i) { return chars[i]; }
  const char& operator[](std::size_t i) const { return chars[i]; }

  TextRef ref() { return TextRef(chars, N); }
  operator TextRef() { return ref(); }
  std::string_view view() const { return {chars, N}; }
  operator std::string_view() const { return view(); }
  std::string_view trimmed() const { return services::trimmed(view()); }
  bool is_blank() const { return services::is_blank(view()); }

  // Whole-field comparison: every byte counts, trailing blanks included.
  friend bool operator==(const FixedText& a, const FixedText& b) {
    return std::memcmp(a.chars, b.chars, N) == 0;
  }
};

}  // namespace services
