// What the real-terminal back end sends per frame, and the cost of the number format that every
// result row goes through.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/number_format.hpp"
#include "console/renderer.hpp"
#include "support/reference_number_format.hpp"

namespace ventaro {
namespace {

class NullBackend : public Backend {
 public:
  void present(const ScreenBuffer&, CursorPosition, bool) override {}
  std::optional<Key> nextKey() override { return std::nullopt; }
  void bell() override {}
};

// A calculator menu as the screens draw it: banner, header, a boxed list of options, prompt.
ScreenBuffer menuScreen() {
  NullBackend backend;
  Console console(backend);
  console.setColour(15, 1);
  console.clearWindow();
  console.locate(1, 10);
  console.setColour(7, 4);
  console.print("Wendrillo");
  console.setColour(15, 1);
  console.printLine(" Isentropic Flow Function Calculator");
  console.locate(3, 5);
  console.printLine("Air, k = 1.4");
  console.print("\xDA" + std::string(63, '\xC4') + "\xBF");
  console.lineEnd();
  for (const char* option : {"A. Given M", "B. Given T/To", "C. Given p/po", "D. Given \xE0",
                             "E. Given A/A*", "F. Functions to File", "X. Exit"}) {
    console.print("\xB3   ");
    console.print(option);
    console.tab(65);
    console.printLine("\xB3");
  }
  console.print("\xC0" + std::string(63, '\xC4') + "\xD9");
  console.lineEnd();
  console.print("Selection please");
  console.setColour(15 + 16, 1);
  console.print("!");
  return console.screen();
}

void BM_RenderUnchangedMenu(benchmark::State& state) {
  const ScreenBuffer screen = menuScreen();
  const ShownFrame shown{screen, {13, 18}};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = renderFrame(&shown, screen, {13, 18});
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderUnchangedMenu);

void BM_RenderFullMenu(benchmark::State& state) {
  const ScreenBuffer screen = menuScreen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = renderFrame(nullptr, screen, {13, 18});
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderFullMenu);

// Worst case for the diff: every cell changes glyph and colour.
void BM_RenderEveryCellChanged(benchmark::State& state) {
  const ScreenBuffer before = menuScreen();
  ScreenBuffer after;
  for (int r = 1; r <= ScreenBuffer::kRows; ++r)
    for (int c = 1; c <= ScreenBuffer::kCols; ++c)
      after.at(r, c) =
          Cell{static_cast<unsigned char>(0xB0 + (r + c) % 40),
               static_cast<std::uint8_t>((r * c) % 16), static_cast<std::uint8_t>(c % 8)};
  const ShownFrame shown{before, {1, 1}};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = renderFrame(&shown, after, {1, 1});
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderEveryCellChanged);

// Numbers of every size and both signs, as results and table columns hold them.
std::vector<float> mixedNumbers() {
  std::vector<float> values;
  for (int i = 0; i < 256; ++i)
    values.push_back(static_cast<float>(std::pow(10.0, (i % 24) - 10) * (1.0 + i * 0.0137)) *
                     (i % 3 == 0 ? -1.0f : 1.0f));
  return values;
}

void BM_FormatNumber(benchmark::State& state) {
  const std::vector<float> values = mixedNumbers();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatNumber(values[i++ & 255]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumber);

// The form the table writer uses: straight into a buffer.
void BM_WriteNumber(benchmark::State& state) {
  const std::vector<float> values = mixedNumbers();
  char text[kMaxNumberText];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(writeNumber(text, values[i++ & 255]));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteNumber);

// The floor for the two above: the standard library's shortest round-trip text of a float.
void BM_ToCharsNumber(benchmark::State& state) {
  const std::vector<float> values = mixedNumbers();
  char text[32];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, values[i++ & 255]).ptr);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToCharsNumber);

// The first formatter, through "%.6e", kept by the tests as the reference for the digits.
void BM_ReferenceFormatNumber(benchmark::State& state) {
  const std::vector<float> values = mixedNumbers();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(testing::referenceFormatNumber(values[i++ & 255]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReferenceFormatNumber);

}  // namespace
}  // namespace ventaro
