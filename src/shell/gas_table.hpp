#pragma once
// The built-in table of 42 gases (k and molecular weight at standard conditions) and the
// mass-fraction mixtures made from it.
#include <array>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "shell/working_state.hpp"

namespace ventaro {

struct TableGas {
  std::string_view name;
  float k;
  float molecularWeight;
};

inline constexpr int kTableGasCount = 42;
const std::array<TableGas, kTableGasCount>& gasTable();

// The universal gas constant in ft-lbf/(lbmol R).
inline constexpr float kUniversalGasConstant = 1545.4f;

// The longest mixture name: the headers write it after eight blanks from column 5, so a name of
// this length ends at column 80.
inline constexpr std::size_t kMixtureNameLength = 68;

// What the table hands back to gas selection.
struct TableChoice {
  float k = 0.0f;
  float R = 0.0f;  // ft-lbf/(lbm R)
  std::string name;
};

// Running sums of a mass-fraction mixture: k and MW are weighted by mass fraction.
struct MixtureSums {
  float fraction = 0.0f;
  float fractionTimesK = 0.0f;
  float fractionTimesMW = 0.0f;
  void add(float massFraction, const TableGas& gas);
  void remove(float massFraction, const TableGas& gas);
};

// The property-table screen and its dialogue (a single gas or a mixture).
TableChoice runGasTable(Console& console, const ColourScheme& colours);

}  // namespace ventaro
