#pragma once
// One whole session of the program driven by a stream of bytes, with the invariants every
// screen, memory and file must keep checked at every wait for a key and at the end. The fuzz
// target feeds it libFuzzer's inputs; an ordinary test feeds it every input that ever failed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ventaro::fuzzing {

// How the session is run.
struct SessionOptions {
  // Where the colour file is found (the working directory is looked at first).
  std::filesystem::path programDirectory;
  // The run's working directory, which must still be empty afterwards: every file goes to the
  // sandbox in memory, so one found here was written past the program's file seam. Empty: not
  // checked.
  std::filesystem::path scratchDirectory;
  // Mach numbers a function table, or increments a simulator run, may take: few, so that a
  // run asking for a million rows still ends at once, yet past the first time a table looks
  // for Escape (kStepsPerProgress).
  std::int64_t stepLimit = 4500;
};

// What the session came to. `failure` is empty when every invariant held; otherwise it names
// the first one broken and shows the screen at that moment.
struct SessionReport {
  std::string failure;
  std::int64_t waits = 0;         // waits for a key, each checked
  std::int64_t filesOpened = 0;   // files the keys asked for, created in the sandbox
  std::int64_t linesWritten = 0;  // lines of those files, each checked
  std::string screen;             // the screen's text at the end
  int cursorRow = 0;              // the cursor's row at the last wait
};

// Runs start-up and the main menu on an in-memory console. The bytes are what a terminal
// sends: escape sequences and UTF-8 go through the key decoder; Ctrl-C ends the session at
// once, as it ends the program; an Escape that is the next key when a long table looks for one
// stops the table; otherwise the session ends when the keys run out. Every file
// the keys ask for is kept in a sandbox in memory and checked line by line as it is written.
SessionReport runSession(std::string_view bytes, const SessionOptions& options);

}  // namespace ventaro::fuzzing
