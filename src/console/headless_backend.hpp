#pragma once
// Headless back end, used when standard input is not a terminal: each input byte is one key
// (CR, LF or CR LF is Enter); each time the program starts to wait for input and the screen has
// changed since the last snapshot, the 25 rows are written as UTF-8 text (trailing blanks
// removed) followed by a line holding only a form feed.
#include <cstdio>
#include <string>

#include "console/backend.hpp"

namespace ventaro {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(std::FILE* in, std::FILE* out) : in_(in), out_(out) {}

  void present(const ScreenBuffer& screen, CursorPosition cursor, bool startsWait) override;
  std::optional<Key> nextKey() override;
  void bell() override {}

  // Writes the snapshot that is due, if any (at the end of input).
  void flush();

 private:
  std::FILE* in_;
  std::FILE* out_;
  std::string lastSnapshot_;
  std::string pending_;
  bool afterCarriageReturn_ = false;
};

}  // namespace ventaro
