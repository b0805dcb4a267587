// The Fanno, Rayleigh and isothermal table kinds: their file heads, their rows at rest and at
// the reference state, finite columns over their range, and the ends of ranges that would
// otherwise loop.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "console/number_format.hpp"
#include "flow1d/fanno_table.hpp"
#include "flow1d/isothermal_table.hpp"
#include "flow1d/rayleigh_table.hpp"
#include "support/screen_test.hpp"

namespace ventaro {
namespace {

// The head and the rows of a kind over a range, as the file holds them.
std::string tableText(const TableKind& kind, TableRange range, float k = 1.4f,
                      TableSummary* summary = nullptr) {
  std::ostringstream out;
  writeTableHead(out, kind, TableParameters{.k = k});
  const TableSummary s = writeTableRows(out, kind, TableParameters{.k = k}, range);
  if (summary) *summary = s;
  return out.str();
}

struct KindCase {
  const char* name;
  const TableKind* kind;
  std::string text;  // the file for M = 0, 1, 2 and k = 1.4
};
// Test names show the case by its name.
inline void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

class FrictionHeatTable : public ::testing::TestWithParam<KindCase> {};

// The exact bytes: the title, the header, and the rows at rest (where the unbounded functions
// and the entropy, which falls without bound, are the infinity marker: computed from the
// markers the entropy would come out as -34.740 or -34.995, plausible and wrong), at the
// sonic state (entropy 0) and at M = 2.
TEST_P(FrictionHeatTable, HeadAndRowsAtRestSonicAndMachTwo) {
  EXPECT_EQ(tableText(*GetParam().kind, {0.0f, 2.0f, 1.0f}), GetParam().text);
}

// Every column is a finite number over the whole range a user might ask for, including M = 0,
// the reference states and very large Mach numbers.
TEST_P(FrictionHeatTable, ColumnsAreFiniteOverTheRange) {
  for (float k : {1.001f, 1.1f, 1.4f, 1.67f}) {
    for (const TableRange range : {TableRange{0.0f, 5.0f, 0.001f}, TableRange{5.0f, 1e6f, 997.0f},
                                   TableRange{1e30f, 3e38f, 1e37f}}) {
      const std::string text = tableText(*GetParam().kind, range, k);
      for (const char* bad : {"nan", "NaN", "inf", "Inf"})
        ASSERT_EQ(text.find(bad), std::string::npos) << k << " " << range.first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FrictionHeatTable,
    ::testing::Values(
        KindCase{"Fanno", &kFannoTableKind,
                 "Fanno Line Functions\r\n"
                 "M,4fLm/D,p/p*,T/T*,V/V*,rho/rho*,Po/Po*,(s-s*)/cv\r\n"
                 " 0 , 9.9E+37 , 9.9E+37 , 1.2 , 0 , 9.9E+37 , 9.9E+37 , 9.9E+37 \r\n"
                 " 1 , 0 , 1 , 1 , 1 , 1 , 1 , 0 \r\n"
                 " 2 , .3049964 , .4082483 , .6666667 , 1.632993 , .6123724 , 1.6875 ,"
                 "-.2092993 \r\n"},
        KindCase{"Rayleigh", &kRayleighTableKind,
                 "Rayleigh Line Functions\r\n"
                 "M,To/To*,p/p*,T/T*,V/V*,Po/Po*,(s-s*)/cv\r\n"
                 " 0 , 0 , 2.4 , 0 , 0 , 1.267876 , 9.9E+37 \r\n"
                 " 1 , 1 , 1 , 1 , 1 , 1 , 0 \r\n"
                 " 2 , .7933885 , .3636364 , .5289257 , 1.454545 , 1.503096 ,-.4870303 \r\n"},
        KindCase{"Isothermal", &kIsothermalTableKind,
                 "Isothermal Functions\r\n"
                 "M,4fLm/D,p/p*,To/To*,V/V*,rho/rho*,Po/Po*,(s-s*)/cv\r\n"
                 " 0 , 9.9E+37 , 9.9E+37 , .875 , 0 , 9.9E+37 , 9.9E+37 , 9.9E+37 \r\n"
                 " 1 , 5.075794E-02 , .8451542 , 1.05 , 1.183216 , .8451542 , 1.002533 , "
                 "6.729444E-02 \r\n"
                 " 2 , .9013381 , .4225771 , 1.575 , 2.366432 , .4225771 , 2.071991 , "
                 ".3445533 \r\n"}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// A step too small to move M (M = 100, dM = 1E-06) wrote the same row for ever; negative Mach
// numbers gave NaN entropies. The first ends after its one row, the second skips them.
TEST(FrictionHeatTableRanges, StalledStepsEndAndNegativeMachNumbersAreSkipped) {
  for (const TableKind* kind : {&kFannoTableKind, &kRayleighTableKind, &kIsothermalTableKind}) {
    TableSummary summary;
    tableText(*kind, {100.0f, 200.0f, 1e-6f}, 1.4f, &summary);
    EXPECT_EQ(summary.end, TableEnd::stepStalled) << kind->fileTitle;
    EXPECT_EQ(summary.rowsWritten, 1) << kind->fileTitle;

    const std::string text = tableText(*kind, {1.0f, -1.0f, -0.5f}, 1.4f, &summary);
    EXPECT_EQ(summary.rowsWritten, 3) << kind->fileTitle;
    EXPECT_EQ(summary.rowsSkipped, 2) << kind->fileTitle;
    EXPECT_EQ(text.find("-.5 "), std::string::npos) << kind->fileTitle;
    EXPECT_EQ(text.find("NaN"), std::string::npos) << kind->fileTitle;
  }
}

// The whole dialogue for one kind: the file written where the user named it, the working row
// on the screen in the kind's pair without the entropy column.
class FrictionHeatTableDialogue : public testing::ScreenTest {
 protected:
  FrictionHeatTableDialogue() {
    path = std::filesystem::temp_directory_path() / "ventaro_friction_heat_table.dat";
    std::filesystem::remove(path);
  }
  ~FrictionHeatTableDialogue() override { std::filesystem::remove(path); }
  std::filesystem::path path;
};

TEST_F(FrictionHeatTableDialogue, FannoTableThroughItsDialogue) {
  keys.typeLine(path.string());
  keys.typeLine("2");
  keys.typeLine("2");
  keys.typeLine("0");
  bool returned = false;
  run([&] {
    writeFannoTable(console, state, 1.4f);
    returned = true;
  });
  EXPECT_TRUE(returned);
  EXPECT_EQ(row(1), "       Wendrillo Fanno Line Function Generation");
  EXPECT_EQ(row(12), "    M      4fLm/D     p/p*      T/T*     V/V*     rho/rho*   Po/Po");
  EXPECT_EQ(row(13), " 2        .305      .40825    .66667    1.633     .61237    1.6875");
  EXPECT_EQ(cell(13, 1).fg, 8);
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text,
            "Fanno Line Functions\r\n"
            "M,4fLm/D,p/p*,T/T*,V/V*,rho/rho*,Po/Po*,(s-s*)/cv\r\n"
            " 2 , .3049964 , .4082483 , .6666667 , 1.632993 , .6123724 , 1.6875 ,-.2092993 \r\n");
}

}  // namespace
}  // namespace ventaro
