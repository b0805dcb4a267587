// Every column of every table kind is a number over the kind's whole range of Mach numbers,
// from rest to the largest single.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow1d/fanno_table.hpp"
#include "flow1d/isentropic_table.hpp"
#include "flow1d/isothermal_table.hpp"
#include "flow1d/mass_injection_table.hpp"
#include "flow1d/normal_shock_table.hpp"
#include "flow1d/rayleigh_table.hpp"

namespace ventaro {
namespace {

// Pairs a table kind with the label that names its test and appears in each failure message.
struct NamedKind {
  const char* name;
  const TableKind* kind;
};

class TableColumnsFinite : public ::testing::TestWithParam<NamedKind> {};

TEST_P(TableColumnsFinite, OverTheWholeRange) {
  const TableKind& kind = *GetParam().kind;
  // The Mach numbers run from rest through the smallest positive single (1.4e-45) and other
  // subnormal values, past 1 and 1.0001, up to 3.4e38, close to the largest single.
  std::vector<float> machs = {0.0f, 1.4e-45f, 1e-40f, 1e-38f, 1e-20f, 0.5f,  1.0f,   1.0001f,
                              2.0f, 1e10f,    1e19f,  2e19f,  1e21f,  1e30f, 3.4e38f};
  // Each kind is checked at five values of k, from just above 1 up to 1.67.
  for (float k : {1.001f, 1.01f, 1.1f, 1.4f, 1.67f}) {
    const TableParameters parameters{.k = k, .Rg = 53.34f / 32.174f, .y = 0.0f};
    for (float M : machs) {
      // Mach numbers below the kind's lowestMach are not tried; a kind whose lowestMach is 1
      // starts at 1.0.
      if (M < kind.lowestMach) continue;
      // Zeroing the values for each row keeps a column that this row leaves unset from carrying
      // over from the last one.
      TableValues values{};
      computeTableRow(kind, parameters, M, values);
      // Only the kind's file columns are checked, not the rest of the values array.
      for (std::size_t i = 0; i < kind.fileColumns.size(); ++i)
        EXPECT_TRUE(std::isfinite(values[i]))
            << GetParam().name << " k = " << k << " M = " << M << " column " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TableColumnsFinite,
                         ::testing::Values(NamedKind{"isentropic", &kIsentropicTableKind},
                                           NamedKind{"normalShock", &kNormalShockTableKind},
                                           NamedKind{"fanno", &kFannoTableKind},
                                           NamedKind{"rayleigh", &kRayleighTableKind},
                                           NamedKind{"isothermal", &kIsothermalTableKind},
                                           NamedKind{"injection", &kInjectionTableKind}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ventaro
