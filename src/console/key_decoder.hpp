#pragma once
// Turns the bytes a terminal sends for the keyboard into console keys: a push parser, fed the
// bytes as they are read, that swallows escape sequences whole and turns typed UTF-8 into
// code page 437.
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace ventaro {

class KeyDecoder {
 public:
  // Decodes `bytes`, appending the keys they complete to `keys`. A sequence cut off at the end
  // of `bytes` is held until the next call.
  void feed(std::string_view bytes, std::vector<Key>& keys);

  // True while a sequence is incomplete; the reader waits a moment for the rest, then calls
  // flush().
  bool pending() const { return state_ != State::ground; }

  // No more bytes came in time: a lone ESC is the Escape key; a lone "ESC [" or "ESC O" is
  // Escape and that key; any other cut-off escape sequence is an unknown special key; a
  // cut-off UTF-8 character is dropped.
  void flush(std::vector<Key>& keys);

 private:
  enum class State { ground, escape, csi, csiBracket, ss3, utf8 };

  void ground(unsigned char byte, std::vector<Key>& keys);
  void finishCsi(unsigned char final, std::vector<Key>& keys);
  void finishSs3(unsigned char final, std::vector<Key>& keys);
  // Ends a sequence cut off by a byte that cannot belong to it, or by the wait for more.
  void cutShort(bool empty, unsigned char introducer, std::vector<Key>& keys);

  State state_ = State::ground;
  bool afterCarriageReturn_ = false;
  // CSI: the first numeric parameter, whether a private marker ('<', '=', '>', '?') led it, and
  // whether it is still being read (parameters after the first only qualify the key).
  int firstParam_ = 0;
  bool privateMarker_ = false;
  bool inFirstParam_ = true;
  bool csiEmpty_ = true;  // nothing read yet after "ESC ["
  bool ss3Empty_ = true;  // nothing read yet after "ESC O"
  // UTF-8: the code point so far and the continuation bytes still expected.
  char32_t codePoint_ = 0;
  int continuation_ = 0;
};

}  // namespace ventaro
