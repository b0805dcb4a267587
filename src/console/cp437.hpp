#pragma once
// Code page 437: the character set of the emulated console. Screens write text as
// code-page-437 bytes; only the back ends translate to and from Unicode.
#include <optional>
#include <string>
#include <string_view>

namespace ventaro::cp437 {

// The glyph of a code-page-437 byte, as a Unicode code point. Bytes below 32 map to their
// display glyphs (smileys, arrows...), never to control characters.
char32_t toUnicode(unsigned char c);

// The code-page-437 byte of a Unicode code point, where the code page has one.
std::optional<unsigned char> fromUnicode(char32_t cp);

// Appends the UTF-8 encoding of a code point.
void appendUtf8(std::string& out, char32_t cp);

// A code-page-437 text as UTF-8.
std::string toUtf8(std::string_view text);

// UTF-8 text as code page 437 (characters without a code-page-437 form become '?').
// Convenient for tests and fixed texts written in UTF-8.
std::string fromUtf8(std::string_view utf8);

// Named characters used by the screens.
inline constexpr char kUpperLeft = '\xDA';         // ┌
inline constexpr char kUpperRight = '\xBF';        // ┐
inline constexpr char kLowerLeft = '\xC0';         // └
inline constexpr char kLowerRight = '\xD9';        // ┘
inline constexpr char kHorizontal = '\xC4';        // ─
inline constexpr char kVertical = '\xB3';          // │
inline constexpr char kTeeRight = '\xC3';          // ├
inline constexpr char kTeeLeft = '\xB4';           // ┤
inline constexpr char kTeeDown = '\xC2';           // ┬
inline constexpr char kTeeUp = '\xC1';             // ┴
inline constexpr char kDoubleUpperLeft = '\xC9';   // ╔
inline constexpr char kDoubleUpperRight = '\xBB';  // ╗
inline constexpr char kDoubleLowerLeft = '\xC8';   // ╚
inline constexpr char kDoubleLowerRight = '\xBC';  // ╝
inline constexpr char kDoubleHorizontal = '\xCD';  // ═
inline constexpr char kDoubleVertical = '\xBA';    // ║
inline constexpr char kAlpha = '\xE0';             // α
inline constexpr char kBeta = '\xE1';              // ß
inline constexpr char kSigma = '\xE5';             // σ
inline constexpr char kTau = '\xE7';               // τ
inline constexpr char kTheta = '\xE9';             // Θ
inline constexpr char kOmega = '\xEA';             // Ω
inline constexpr char kDelta = '\xEB';             // δ
inline constexpr char kSquareRoot = '\xFB';        // √

}  // namespace ventaro::cp437
