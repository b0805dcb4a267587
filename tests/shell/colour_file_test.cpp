/*
 * Tests reading the colour scheme: readColourScheme parses comma-separated records of foreground,
 * background and label and keeps the first fourteen pairs. It refuses short input and out-of-range
 * colours with a StartupError whose message is checked word for word. findColourFile and
 * loadColourScheme look for the file from the working directory or the given program directory.
 * Tests that change the working directory set it back at their end.
 */
#include "shell/colour_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.hpp"

namespace ventaro {
namespace {

// Builds count records. The first ends in CR LF and its quoted label holds a comma. Record i from
// 2 on is foreground i % 16 and background i % 8, with blanks around the first comma; record 14,
// for example, reads "14 , 6,pair 14".
std::string records(int count, const std::string& first = "15,1,\"Main, menus\"") {
  std::string text = first + "\r\n";
  for (int i = 2; i <= count; ++i)
    text += std::to_string(i % 16) + " , " + std::to_string(i % 8) + ",pair " + std::to_string(i) +
            "\n";
  return text;
}

// Pair 14 comes from i = 14: 14 % 16 = 14 and 14 % 8 = 6. The fifteenth record is read past
// without an error.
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
  // The first record's fields are split by line ends, and the blank line after its label is not
  // taken as a field, since pair 2 still reads 1.
  std::string text = "  12\n3\n\"a, b\"\n\n";
  for (int i = 2; i <= 14; ++i) text += "1,2,x\n";
  std::istringstream in(text);
  const ColourScheme scheme = readColourScheme(in);
  EXPECT_EQ(scheme.pair(1).foreground, 12);
  EXPECT_EQ(scheme.pair(1).background, 3);
  EXPECT_EQ(scheme.pair(2).foreground, 1);
}

// A trailing comma right before the line end gives an empty label, and the record is still read in
// full.
TEST(ColourFileTest, EmptyLabelBeforeLineEnd) {
  std::string text;
  for (int i = 1; i <= 14; ++i) text += "4,5,\n";
  std::istringstream in(text);
  EXPECT_EQ(readColourScheme(in).pair(14).background, 5);
}

// Thirteen records are one short of the fourteen required.
TEST(ColourFileTest, ShortFileIsInputPastEndOfFile) {
  std::istringstream in(records(13));
  try {
    readColourScheme(in);
    FAIL() << "a short file was accepted";
  } catch (const StartupError& error) {
    EXPECT_STREQ(error.what(), "Input past end of file");
  }
}

// A colour no screen could show ends start-up with a message, whatever its size: a value too
// large for an int is refused like any other (converting it would be undefined).
TEST(ColourFileTest, OutOfRangeColourIsRefused) {
  // Covers values too large for an int (3e9, 1E+39), a foreground above 31, negatives, a
  // background of 8 and a fraction just below zero. Each one gives the same record-1 message.
  for (const std::string first :
       {"3e9,1,\"x\"", "32,1,x", "-1,1,x", "1E+39,1,x", "1,8,x", "1,-0.5,x", "1,3e9,x"}) {
    SCOPED_TRACE(first);
    std::istringstream in(records(14, first));
    try {
      readColourScheme(in);
      ADD_FAILURE() << "an out-of-range colour was accepted";
    } catch (const StartupError& error) {
      EXPECT_STREQ(error.what(),
                   "Colour out of range (foreground 0 to 31, background 0 to 7) in record 1");
    }
  }
}

// 31.5 is taken and read as 31, so the fraction is dropped rather than counted against the upper
// bound.
TEST(ColourFileTest, HighestColoursAreAccepted) {
  std::istringstream in(records(14, "31.5,7,\"blinking white on grey\""));
  const ColourScheme scheme = readColourScheme(in);
  EXPECT_EQ(scheme.pair(1).foreground, 31);
  EXPECT_EQ(scheme.pair(1).background, 7);
}

// The working directory is switched to the empty folder, so neither place that is searched holds
// the file.
TEST(ColourFileTest, MissingFileIsFileNotFound) {
  const auto here = std::filesystem::current_path();
  const testing::UniqueTempDir empty;
  std::filesystem::current_path(empty.path());
  EXPECT_THROW(findColourFile(empty.path()), StartupError);
  std::filesystem::current_path(here);
}

// Only the program folder holds the file. It is found there, and loading reads pair 1's foreground
// of 15 from the first record of records().
TEST(ColourFileTest, FoundBesideTheProgramWhenNotHere) {
  const auto here = std::filesystem::current_path();
  const testing::UniqueTempDir workDir;
  const testing::UniqueTempDir programDir;
  const auto& work = workDir.path();
  const auto& program = programDir.path();
  std::ofstream(program / kColourFileName) << records(14);
  std::filesystem::current_path(work);
  EXPECT_EQ(findColourFile(program), program / kColourFileName);
  EXPECT_EQ(loadColourScheme(program).pair(1).foreground, 15);
  std::filesystem::current_path(here);
}

TEST(ColourFileTest, ShippedFileIsComplete) {
  // VENTARO_SOURCE_DIR comes from the build. The ASSERT stops the test if the shipped file cannot
  // be opened.
  std::ifstream in(std::string(VENTARO_SOURCE_DIR) + "/data/scrnclrs.dat");
  ASSERT_TRUE(in);
  EXPECT_NO_THROW(readColourScheme(in));
}

}  // namespace
}  // namespace ventaro
