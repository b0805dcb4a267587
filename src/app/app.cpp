#include "app/app.hpp"

#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "app/main_menu.hpp"
#include "console/headless_backend.hpp"
#include "console/terminal_backend.hpp"
#include "shell/colour_file.hpp"

namespace ventaro {
namespace {

std::filesystem::path programDirectory(const char* argv0) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0 ? argv0 : "", error);
  return self.parent_path();
}

}  // namespace

int runOnConsole(Console& console, const std::filesystem::path& directory) {
  try {
    WorkingState state = startUp(console, directory);
    runMainMenu(console, state);
  } catch (const InputEnded&) {
    // The keys ran out: end as if the user had left.
  }
  return 0;
}

int runApplication(const char* argv0) {
  const auto directory = programDirectory(argv0);
  try {
    if (isInteractiveTerminal()) {
      // The back end restores the terminal when it goes out of scope, before any error is
      // written to standard error.
      TerminalBackend backend;
      Console console(backend);
      return runOnConsole(console, directory);
    }
    HeadlessBackend backend(stdin, stdout);
    Console console(backend);
    const int status = runOnConsole(console, directory);
    backend.flush();
    return status;
  } catch (const StartupError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}

}  // namespace ventaro
