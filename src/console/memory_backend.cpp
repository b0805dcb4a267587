/*
 * Queues scripted keys in order and hands them out front first, one per nextKey call, with each
 * byte of typed text becoming one key.
 */
#include "console/memory_backend.hpp"

namespace ventaro {

void MemoryBackend::type(std::string_view keys) {
  for (char c : keys) {
    // Each line-end byte is its own Enter, so "\r\n" queues two.
    if (c == '\n' || c == '\r')
      keys_.push_back(kKeyEnter);
    else
      keys_.push_back(static_cast<unsigned char>(c));
  }
}

void MemoryBackend::typeLine(std::string_view line) {
  type(line);
  keys_.push_back(kKeyEnter);
}

std::optional<Key> MemoryBackend::nextKey() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace ventaro
