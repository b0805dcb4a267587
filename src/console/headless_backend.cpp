/*
 * Turns console output into text snapshots on a stream and reads keys from another stream, one
 * byte per key.
 */
#include "console/headless_backend.hpp"

namespace ventaro {

void HeadlessBackend::present(const ScreenBuffer& screen, CursorPosition, bool startsWait) {
  // Echoes while a line is typed are not written, only the screen as it stands when the program
  // waits.
  if (!startsWait) return;
  std::string snapshot = screen.text();
  // An unchanged screen is not written again.
  if (snapshot == lastSnapshot_) return;
  lastSnapshot_ = snapshot;
  pending_ = std::move(snapshot);
  flush();
}

void HeadlessBackend::flush() {
  if (pending_.empty()) return;
  std::fputs(pending_.c_str(), out_);
  std::fputs("\n\f\n", out_);
  std::fflush(out_);
  pending_.clear();
}

std::optional<Key> HeadlessBackend::nextKey() {
  for (;;) {
    const int c = std::fgetc(in_);
    if (c == EOF) return std::nullopt;
    const bool wasCarriageReturn = afterCarriageReturn_;
    // The flag carries over between calls, so a LF right after a CR is skipped as part of one
    // Enter.
    afterCarriageReturn_ = c == '\r';
    if (c == '\n' && wasCarriageReturn) continue;  // CR LF is one Enter
    if (c == '\r' || c == '\n') return kKeyEnter;
    return c;
  }
}

}  // namespace ventaro
