#pragma once
// Keys as the program sees them: a code-page-437 byte (0-255), or a special key (256 and up)
// that no menu knows, so it behaves like any other unknown key.
namespace ventaro {

using Key = int;

inline constexpr Key kKeyBackspace = 8;
inline constexpr Key kKeyEnter = 13;
inline constexpr Key kKeyEscape = 27;
inline constexpr Key kKeyDelete = 127;

// Special keys from escape sequences (arrows, function keys, ...).
inline constexpr Key kKeyUp = 256;
inline constexpr Key kKeyDown = 257;
inline constexpr Key kKeyLeft = 258;
inline constexpr Key kKeyRight = 259;
inline constexpr Key kKeyHome = 260;
inline constexpr Key kKeyEnd = 261;
inline constexpr Key kKeyInsert = 262;
inline constexpr Key kKeyDeleteForward = 263;
inline constexpr Key kKeyPageUp = 264;
inline constexpr Key kKeyPageDown = 265;
inline constexpr Key kKeyFunction = 266;  // any of F1-F12
inline constexpr Key kKeyOtherSpecial = 299;

inline bool isSpecialKey(Key key) {
  return key >= 256;
}

}  // namespace ventaro
