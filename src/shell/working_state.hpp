#pragma once
// The working state of a run: the gas, the memories, the result list of the screen last shown,
// the colours, and the few numbers every calculator shares. Created at start-up, passed
// explicitly to the screens that need it, never saved.
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "flow1d/normal_shock.hpp"

namespace ventaro {

struct GasModel {
  float k = 1.4f;
  float R = 53.34f;
  float Gc = 32.174f;
  std::string name;
  std::string description1 = "Air, English Engineering units (lbf, lbm)";
  std::string description2 = "    k = 1.4,   R = 53.34,   Gc = 32.174";
  std::string unitsOfR = "  (ft-lbf)/(lbm- R)";

  // The gas constant over the force constant, as the mass-flow functions take it.
  float Rg() const { return R / Gc; }
};

struct Memory {
  float value = 0.0f;
  std::string label;
};

// Eight memories, numbered 1 to 8.
class MemoryBank {
 public:
  static constexpr int kCount = 8;
  MemoryBank() { clear(); }
  void clear();
  Memory& operator[](int number) { return memories_.at(static_cast<std::size_t>(number - 1)); }
  const Memory& operator[](int number) const {
    return memories_.at(static_cast<std::size_t>(number - 1));
  }

 private:
  std::array<Memory, kCount> memories_;
};

// The numbered results of the screen last shown: item n holds the value as shown (rounded) and
// a short label that becomes a memory's label when the item is stored.
struct ResultList {
  static constexpr int kCapacity = 40;
  struct Item {
    float value = 0.0f;
    std::string label;
  };
  Item& item(int number) { return items.at(static_cast<std::size_t>(number - 1)); }
  const Item& item(int number) const { return items.at(static_cast<std::size_t>(number - 1)); }

  std::array<Item, kCapacity> items;
  int length = 0;
};

struct ColourPair {
  int foreground = 7;
  int background = 0;
};

// Fourteen colour pairs, numbered 1 to 14.
struct ColourScheme {
  static constexpr int kPairs = 14;
  ColourPair& pair(int number) { return pairs.at(static_cast<std::size_t>(number - 1)); }
  const ColourPair& pair(int number) const {
    return pairs.at(static_cast<std::size_t>(number - 1));
  }
  std::array<ColourPair, kPairs> pairs{};
};

// Where the files the program writes go. Every writer opens its file through openOutputFile()
// (tables/table_writer.hpp), which creates the file the user named unless `open` is set: a
// harness that must keep every file in a sandbox (the fuzz target) sets it, and may lower the
// number of steps a table or a simulator run takes so that each of its runs stays short.
struct OutputFiles {
  // Returns the stream for a typed name, or nullptr when that file cannot be created.
  std::function<std::unique_ptr<std::ostream>(const std::string& name)> open;
  // The most Mach numbers a table, or increments a simulator run, may take; 0: the program's
  // own limits.
  std::int64_t stepLimit = 0;
};

struct WorkingState {
  GasModel gas;
  // Stopping tolerance of the iterative inverse solvers; set again with every choice of gas.
  float tolerance = 0.00001f;
  // Displayed results are rounded to this many significant figures.
  int significantFigures = 5;
  // The k an entry screen copies from the gas before it solves.
  float workingK = 1.4f;
  MemoryBank memories;
  ResultList results;
  ColourScheme colours;
  NormalShockState normalShock;
  OutputFiles files;
};

}  // namespace ventaro
