#include "shell/colour_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ventaro {
namespace {

std::string records(int count, const std::string& first = "15,1,\"Main, menus\"") {
  std::string text = first + "\r\n";
  for (int i = 2; i <= count; ++i)
    text += std::to_string(i % 16) + " , " + std::to_string(i % 8) + ",pair " + std::to_string(i) +
            "\n";
  return text;
}

TEST(ColourFileTest, ReadsFourteenRecordsAndIgnoresTheRest) {
  std::istringstream in(records(15));
  const ColourScheme scheme = readColourScheme(in);
  EXPECT_EQ(scheme.pair(1).foreground, 15);
  EXPECT_EQ(scheme.pair(1).background, 1);
  EXPECT_EQ(scheme.pair(14).foreground, 14);
  EXPECT_EQ(scheme.pair(14).background, 6);
}

// Fields run across line ends and a quoted label may hold commas.
TEST(ColourFileTest, ListFormAcrossLinesAndQuotes) {
  std::string text = "  12\n3\n\"a, b\"\n\n";
  for (int i = 2; i <= 14; ++i) text += "1,2,x\n";
  std::istringstream in(text);
  const ColourScheme scheme = readColourScheme(in);
  EXPECT_EQ(scheme.pair(1).foreground, 12);
  EXPECT_EQ(scheme.pair(1).background, 3);
  EXPECT_EQ(scheme.pair(2).foreground, 1);
}

TEST(ColourFileTest, EmptyLabelBeforeLineEnd) {
  std::string text;
  for (int i = 1; i <= 14; ++i) text += "4,5,\n";
  std::istringstream in(text);
  EXPECT_EQ(readColourScheme(in).pair(14).background, 5);
}

TEST(ColourFileTest, ShortFileIsInputPastEndOfFile) {
  std::istringstream in(records(13));
  try {
    readColourScheme(in);
    FAIL() << "a short file was accepted";
  } catch (const StartupError& error) {
    EXPECT_STREQ(error.what(), "Input past end of file");
  }
}

TEST(ColourFileTest, MissingFileIsFileNotFound) {
  const auto here = std::filesystem::current_path();
  const auto empty = std::filesystem::temp_directory_path() / "ventaro-colour-missing";
  std::filesystem::create_directories(empty);
  std::filesystem::current_path(empty);
  EXPECT_THROW(findColourFile(empty), StartupError);
  std::filesystem::current_path(here);
}

TEST(ColourFileTest, FoundBesideTheProgramWhenNotHere) {
  const auto here = std::filesystem::current_path();
  const auto work = std::filesystem::temp_directory_path() / "ventaro-colour-work";
  const auto program = std::filesystem::temp_directory_path() / "ventaro-colour-program";
  std::filesystem::create_directories(work);
  std::filesystem::create_directories(program);
  std::filesystem::remove(work / kColourFileName);
  std::ofstream(program / kColourFileName) << records(14);
  std::filesystem::current_path(work);
  EXPECT_EQ(findColourFile(program), program / kColourFileName);
  EXPECT_EQ(loadColourScheme(program).pair(1).foreground, 15);
  std::filesystem::current_path(here);
}

TEST(ColourFileTest, ShippedFileIsComplete) {
  std::ifstream in(std::string(VENTARO_SOURCE_DIR) + "/data/scrnclrs.dat");
  ASSERT_TRUE(in);
  EXPECT_NO_THROW(readColourScheme(in));
}

}  // namespace
}  // namespace ventaro
