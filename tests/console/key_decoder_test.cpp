/*
 * Tests KeyDecoder, which turns raw terminal bytes into Key values. feed appends each finished key
 * to a vector and may hold back the start of a sequence that more bytes could continue. flush
 * stands for the wait for more input running out: it releases whatever is held. pending reports
 * whether anything is held. The table checks whole inputs, the split test checks that where a read
 * ends never changes the keys, and the random test checks that arbitrary bytes give only keys in
 * range.
 */
#include "console/key_decoder.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ventaro {
namespace {

// Feeds the bytes in one read, then lets the wait for more run out.
std::vector<Key> decode(std::string_view bytes) {
  // A fresh decoder for each call, so bytes held from one case never leak into the next.
  KeyDecoder decoder;
  std::vector<Key> keys;
  decoder.feed(bytes, keys);
  // Without this flush, a trailing lone Escape or cut-off sequence would stay held and never reach
  // keys.
  decoder.flush(keys);
  return keys;
}

// bytes is the input of a single read; keys is the whole expected output once the timeout has run
// out.
struct Case {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

TEST(KeyDecoderTest, Table) {
  const std::vector<Case> cases = {
      {"letters and digits", "aZ7", {'a', 'Z', '7'}},
      {"CR is Enter", "\r", {kKeyEnter}},
      {"LF is Enter", "\n", {kKeyEnter}},
      {"CR LF is one Enter", "1\r\n2", {'1', kKeyEnter, '2'}},
      {"LF CR is two", "\n\r", {kKeyEnter, kKeyEnter}},
      {"two CRs are two", "\r\r\n", {kKeyEnter, kKeyEnter}},
      {"DEL is Backspace", "\x7f", {kKeyBackspace}},
      {"BS is Backspace", "\x08", {kKeyBackspace}},
      {"other controls pass", "\t\x01", {9, 1}},
      {"lone ESC", "\x1b", {kKeyEscape}},
      {"ESC ESC", "\x1b\x1b", {kKeyEscape, kKeyEscape}},
      {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {kKeyUp, kKeyDown, kKeyRight, kKeyLeft}},
      {"arrows SS3", "\x1bOA\x1bOD", {kKeyUp, kKeyLeft}},
      {"modified arrow", "\x1b[1;5C", {kKeyRight}},
      {"home end",
       "\x1b[H\x1b[F\x1bOH\x1b[1~\x1b[4~",
       {kKeyHome, kKeyEnd, kKeyHome, kKeyHome, kKeyEnd}},
      {"editing keys",
       "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {kKeyInsert, kKeyDeleteForward, kKeyPageUp, kKeyPageDown}},
      {"F1 SS3", "\x1bOP", {kKeyFunction}},
      {"F1 modified", "\x1b[1;2P", {kKeyFunction}},
      {"F5 F12", "\x1b[15~\x1b[24~", {kKeyFunction, kKeyFunction}},
      {"modified F5", "\x1b[15;5~", {kKeyFunction}},
      {"Linux console F1", "\x1b[[A", {kKeyFunction}},
      {"unknown CSI", "\x1b[99~\x1b[Z", {kKeyOtherSpecial, kKeyOtherSpecial}},
      {"mouse report", "\x1b[<0;12;5M", {kKeyOtherSpecial}},
      {"keypad application mode", "\x1bOp\x1bOk\x1bOM", {'0', '+', kKeyEnter}},
      // A burst of Escape and a key that no sequence continues is both keys, in order.
      {"Escape then a letter",
       "\x1b"
       "e",
       {kKeyEscape, 'e'}},
      {"Escape then a digit",
       "\x1b"
       "1",
       {kKeyEscape, '1'}},
      {"Escape then Enter", "\x1b\r", {kKeyEscape, kKeyEnter}},
      {"Escape then a control", "\x1b\x03", {kKeyEscape, 3}},
      {"Escape then Backspace", "\x1b\x7f", {kKeyEscape, kKeyBackspace}},
      {"Escape then UTF-8", "\x1b\xc3\xa9", {kKeyEscape, 0x82}},
      {"Escape twice then a digit",
       "\x1b\x1b"
       "1",
       {kKeyEscape, kKeyEscape, '1'}},
      {"Escape and [ with nothing after", "\x1b[", {kKeyEscape, '['}},
      {"Escape and O with nothing after", "\x1bO", {kKeyEscape, 'O'}},
      {"Escape and [ then Enter", "\x1b[\r", {kKeyEscape, '[', kKeyEnter}},
      {"sequence then text", "\x1b[Ax", {kKeyUp, 'x'}},
      {"cut-off CSI", "\x1b[1;", {kKeyOtherSpecial}},
      {"CSI broken by a control", "\x1b[1\r", {kKeyOtherSpecial, kKeyEnter}},
      {"UTF-8 in code page 437", "é½α√", {0x82, 0xAB, 0xE0, 0xFB}},
      {"Greek beta typed for ß", "β", {0xE1}},
      {"UTF-8 outside code page 437 dropped", "a€😀b", {'a', 'b'}},
      {"broken UTF-8 dropped",
       "\xc3"
       "a\x80\xff",
       {'a'}},
      {"cut-off UTF-8 dropped", "\xe2\x88", {}},
  };
  // Every case goes through decode, so an unfinished ending is judged as if the wait for more had
  // run out.
  for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

// A read may end anywhere inside a sequence; the keys must not depend on where.
TEST(KeyDecoderTest, SequencesSplitAcrossReads) {
  const std::string bytes = "a\x1b[15;5~\x1bOP\xce\xb1\r\n\x1b[Db";
  const std::vector<Key> expected = {'a',       kKeyFunction, kKeyFunction, 0xE0,
                                     kKeyEnter, kKeyLeft,     'b'};
  // split runs from 0 through bytes.size(), so an empty first read and an empty second read are
  // both tried.
  for (std::size_t split = 0; split <= bytes.size(); ++split) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.feed(std::string_view(bytes).substr(0, split), keys);
    // There is no flush here. The input ends on a plain character, so every key must come out of
    // feed alone. A partial sequence, or a CR whose LF is in the next read, must carry over
    // between the two feeds.
    decoder.feed(std::string_view(bytes).substr(split), keys);
    EXPECT_EQ(keys, expected) << "split at " << split;
  }
}

// Shows the held state directly: pending is true while a lone Escape waits, and false once flush
// has released it.
TEST(KeyDecoderTest, LoneEscapeWaitsForTheTimeout) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  decoder.feed("\x1b", keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.pending());
  decoder.flush(keys);
  EXPECT_EQ(keys, std::vector<Key>{kKeyEscape});
  EXPECT_FALSE(decoder.pending());
  // After the flush nothing is held, so these bytes start fresh as plain characters instead of
  // finishing an arrow sequence.
  decoder.feed("[A", keys);  // after the timeout these are plain characters
  EXPECT_EQ(keys, (std::vector<Key>{kKeyEscape, '[', 'A'}));
}

// Random bytes, in random-sized reads with timeouts between some: never a crash, and every key
// is a code-page-437 byte or a known special key.
TEST(KeyDecoderTest, RandomBytesYieldOnlyValidKeys) {
  // A fixed seed draws the same 2000 inputs on every run, so a failure repeats.
  std::mt19937 random(42);
  const std::string_view alphabet = "\x1b[O;0123456789~ABCDPHF\r\n\x7f\x08\xc3\xa9\xe2\x88\x9a";
  for (int round = 0; round < 2000; ++round) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    std::string bytes;
    const int length = std::uniform_int_distribution(0, 64)(random);
    // Each byte is, with even odds, either uniform over 0–255 or taken from the alphabet above.
    for (int i = 0; i < length; ++i)
      bytes +=
          random() % 2 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    std::size_t at = 0;
    while (at < bytes.size()) {
      // Reads of 1 to 8 bytes. The last read may ask for more than is left, and substr then gives
      // only the remaining bytes.
      const std::size_t chunk = std::uniform_int_distribution<std::size_t>(1, 8)(random);
      decoder.feed(std::string_view(bytes).substr(at, chunk), keys);
      at += chunk;
      // Flushing after about one read in four imitates the timeout at arbitrary points, including
      // inside a sequence.
      if (random() % 4 == 0) decoder.flush(keys);
    }
    decoder.flush(keys);
    // After the final flush, nothing may stay held, whatever the input was.
    EXPECT_FALSE(decoder.pending());
    // ASSERT ends the test at the first out-of-range key and prints that key's value.
    for (Key key : keys) ASSERT_TRUE(key >= 0 && key <= kKeyOtherSpecial) << key;
  }
}

}  // namespace
}  // namespace ventaro
