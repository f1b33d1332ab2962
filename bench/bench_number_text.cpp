// The conversions on the hot paths of result tables and capacity reports.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "services/fixed_text.h"
#include "services/number_text.h"

namespace {

// A spread of magnitudes and signs, as a results table holds them.
constexpr std::array<double, 8> kValues = {0.0,      1.25,        -37.5125, 1234.56789,
                                           0.000123, -98765.4321, 3.0e7,    0.5};

void fixed_format(benchmark::State& state) {
  // The capacity code passes its format in a 64-character blank-padded text.
  auto format = services::FixedText<64>::from("(F15.4)");
  services::FixedText<20> text;
  std::size_t i = 0;
  for (auto _ : state) {
    services::IDoubleToString(kValues[i++ & 7], text, format);
    benchmark::DoNotOptimize(text.chars);
  }
}
BENCHMARK(fixed_format);

void scientific_format(benchmark::State& state) {
  services::FixedText<15> text;
  std::size_t i = 0;
  for (auto _ : state) {
    services::IDoubleToString(kValues[i++ & 7], text, "(ES15.3)");
    benchmark::DoNotOptimize(text.chars);
  }
}
BENCHMARK(scientific_format);

void integer_format(benchmark::State& state) {
  services::FixedText<11> text;
  int i = 0;
  for (auto _ : state) {
    services::IntegerToString(i++ * 7919, text, "(I11)");
    benchmark::DoNotOptimize(text.chars);
  }
}
BENCHMARK(integer_format);

void parse(benchmark::State& state) {
  constexpr std::array<std::string_view, 6> texts = {"   12.5   ", "-0.0045",    "1.5E3",
                                                     "2,75",       "123456.789", "6.02E+23  "};
  std::size_t i = 0;
  for (auto _ : state) {
    double v = 0.0;
    int status = 0;
    services::NumberTextParse(texts[i++ % texts.size()], v, services::kMaxExponentDouble, status);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(status);
  }
}
BENCHMARK(parse);

}  // namespace
