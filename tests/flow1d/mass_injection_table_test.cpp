#include "flow1d/mass_injection_table.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/screen_test.hpp"

namespace ventaro {
namespace {

namespace fs = std::filesystem;

class InjectionTableTest : public testing::ScreenTest {
 protected:
  InjectionTableTest() {
    dir = fs::temp_directory_path() /
          (std::string("ventaro_injection_table_") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~InjectionTableTest() override { fs::remove_all(dir); }

  // Answers the dialogue (file name, Mi, Mf, dM) and writes the table for the model y.
  std::string write(float y, const char* mi, const char* mf, const char* dm) {
    const std::string path = (dir / "inj.dat").string();
    keys.typeLine(path);
    keys.typeLine(mi);
    keys.typeLine(mf);
    keys.typeLine(dm);
    run([&] { writeInjectionTable(console, state, state.gas.k, y); });
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir;
};

// The layout: title, the "y = " line, the header, then the unrounded values with CR LF ends;
// the entropy is exactly 0 at M = 1.
TEST_F(InjectionTableTest, PerpendicularModelHasItsExactBytes) {
  EXPECT_EQ(write(0.0f, "0", "2", "1"),
            "Injection Functions\r\n"
            "y =  0 \r\n"
            "M,w/w*,p/p*,T/T*,V/V*,Po/Po*,(s-s*)/cv\r\n"
            " 0 , 0 , 2.4 , 1.2 , 0 , 1.267876 ,-9.493729E-02 \r\n"
            " 1 , 1 , 1 , 1 , 1 , 1 , 0 \r\n"
            " 2 , .8907236 , .3636364 , .6666667 , 1.632993 , 1.503096 ,-.1630108 \r\n");
}

// For y = 1 Po/Po* is 1 and the entropy 0 on every row.
TEST_F(InjectionTableTest, EqualVelocityModelIsIsentropic) {
  EXPECT_EQ(write(1.0f, "2", "2", "0"),
            "Injection Functions\r\n"
            "y =  1 \r\n"
            "M,w/w*,p/p*,T/T*,V/V*,Po/Po*,(s-s*)/cv\r\n"
            " 2 , .5925925 , .2419249 , .6666667 , 1.632993 , 1 , 0 \r\n");
}

TEST_F(InjectionTableTest, WorkingScreenInTheInjectionPair) {
  write(0.0f, "1", "1", "0");
  EXPECT_EQ(row(1), "       Wendrillo Injection Function Generation");
  EXPECT_EQ(row(12), "    M      w/w*         p/p*        T/T*       V/V*        Po/Po");
  EXPECT_EQ(cell(1, 30).fg, 12);
}

}  // namespace
}  // namespace ventaro
