#pragma once
// The colour file: fourteen records of foreground, background and a label, read in list form
// (fields separated by commas or line ends, leading blanks skipped, a label may be quoted).
#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>

#include "shell/working_state.hpp"

namespace ventaro {

inline constexpr const char* kColourFileName = "scrnclrs.dat";

// A start-up failure: the message is the one the run ends with.
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads fourteen records; records after the fourteenth are not read. Throws StartupError with
// "Input past end of file" when the text holds fewer.
ColourScheme readColourScheme(std::istream& in);

// Looks for the colour file in the current directory, then in `fallbackDirectory` (the
// executable's own). Throws StartupError "File not found" when neither has it.
std::filesystem::path findColourFile(const std::filesystem::path& fallbackDirectory);

// Finds, opens and reads the colour file; errors name the file.
ColourScheme loadColourScheme(const std::filesystem::path& fallbackDirectory);

}  // namespace ventaro
