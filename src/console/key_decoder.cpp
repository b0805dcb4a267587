#include "console/key_decoder.hpp"

#include "console/cp437.hpp"

namespace ventaro {
namespace {

constexpr unsigned char kEsc = 0x1B;

// Keys common to CSI and SS3 sequences, by their final byte.
Key cursorKey(unsigned char final) {
  switch (final) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'C':
      return kKeyRight;
    case 'D':
      return kKeyLeft;
    case 'H':
      return kKeyHome;
    case 'F':
      return kKeyEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return kKeyFunction;  // F1-F4
    default:
      return kKeyOtherSpecial;
  }
}

// "ESC [ n ~" keys (VT220 style), by n.
Key tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kKeyHome;
    case 2:
      return kKeyInsert;
    case 3:
      return kKeyDeleteForward;
    case 4:
    case 8:
      return kKeyEnd;
    case 5:
      return kKeyPageUp;
    case 6:
      return kKeyPageDown;
    default:
      if (n >= 11 && n <= 34 && n != 16 && n != 22 && n != 27 && n != 30) return kKeyFunction;
      return kKeyOtherSpecial;
  }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<Key>& keys) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (state_) {
      case State::ground:
        ground(byte, keys);
        break;

      case State::escape:
        if (byte == '[') {
          state_ = State::csi;
          firstParam_ = 0;
          privateMarker_ = false;
          inFirstParam_ = true;
          csiEmpty_ = true;
        } else if (byte == 'O') {
          state_ = State::ss3;
          ss3Empty_ = true;
        } else if (byte == kEsc) {
          keys.push_back(kKeyEscape);  // Escape pressed twice; the second may start a sequence
        } else {
          // No key sequence goes on with this byte: the Escape key was pressed, and then this
          // key, quickly enough to arrive together. Neither is lost.
          keys.push_back(kKeyEscape);
          state_ = State::ground;
          ground(byte, keys);
        }
        break;

      case State::csi: {
        const bool wasEmpty = csiEmpty_;
        csiEmpty_ = false;
        if (byte >= '0' && byte <= '9') {
          // Capped so that a long run of digits cannot overflow.
          if (inFirstParam_ && firstParam_ < 10000) firstParam_ = firstParam_ * 10 + (byte - '0');
        } else if (byte == ';' || byte == ':') {
          inFirstParam_ = false;
        } else if (byte >= '<' && byte <= '?') {
          privateMarker_ = true;
        } else if (byte >= 0x20 && byte <= 0x2F) {
          // intermediate bytes qualify the final one; ignored
        } else if (byte == '[' && wasEmpty) {
          state_ = State::csiBracket;  // Linux console function keys: ESC [ [ A
        } else if (byte >= 0x40 && byte <= 0x7E) {
          state_ = State::ground;
          finishCsi(byte, keys);
        } else {
          // A control or non-ASCII byte cannot belong to the sequence: it was cut short.
          cutShort(wasEmpty, '[', keys);
          ground(byte, keys);
        }
        break;
      }

      case State::csiBracket:
        state_ = State::ground;
        if (byte >= 0x40 && byte <= 0x7E) {
          keys.push_back(kKeyFunction);
        } else {
          keys.push_back(kKeyOtherSpecial);
          ground(byte, keys);
        }
        break;

      case State::ss3: {
        const bool wasEmpty = ss3Empty_;
        ss3Empty_ = false;
        if ((byte >= '0' && byte <= '9') || byte == ';') {
          // modifier parameters of some terminals; ignored
        } else if (byte >= 0x40 && byte <= 0x7E) {
          state_ = State::ground;
          finishSs3(byte, keys);
        } else {
          cutShort(wasEmpty, 'O', keys);
          ground(byte, keys);
        }
        break;
      }

      case State::utf8:
        if ((byte & 0xC0) != 0x80) {
          // The character was cut short: drop it and read this byte afresh.
          state_ = State::ground;
          ground(byte, keys);
          break;
        }
        codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
        if (--continuation_ == 0) {
          state_ = State::ground;
          if (auto cp437Byte = cp437::fromUnicode(codePoint_)) keys.push_back(*cp437Byte);
        }
        break;
    }
  }
}

void KeyDecoder::ground(unsigned char byte, std::vector<Key>& keys) {
  const bool wasCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = byte == '\r';
  if (byte == kEsc) {
    state_ = State::escape;
  } else if (byte == '\r') {
    keys.push_back(kKeyEnter);
  } else if (byte == '\n') {
    if (!wasCarriageReturn) keys.push_back(kKeyEnter);  // CR LF is one Enter
  } else if (byte == 127 || byte == 8) {
    keys.push_back(kKeyBackspace);
  } else if (byte == 0) {
    keys.push_back(kKeyOtherSpecial);  // Ctrl-Space and the like
  } else if (byte < 0x80) {
    keys.push_back(byte);
  } else if (byte >= 0xC2 && byte <= 0xDF) {
    codePoint_ = byte & 0x1F;
    continuation_ = 1;
    state_ = State::utf8;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    codePoint_ = byte & 0x0F;
    continuation_ = 2;
    state_ = State::utf8;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    codePoint_ = byte & 0x07;
    continuation_ = 3;
    state_ = State::utf8;
  }
  // Other bytes (stray continuation bytes, invalid leads) are not keys.
}

void KeyDecoder::finishCsi(unsigned char final, std::vector<Key>& keys) {
  if (privateMarker_) {
    keys.push_back(kKeyOtherSpecial);  // reports (mouse, focus...) rather than keys
  } else if (final == '~') {
    keys.push_back(tildeKey(firstParam_));
  } else {
    keys.push_back(cursorKey(final));
  }
}

void KeyDecoder::finishSs3(unsigned char final, std::vector<Key>& keys) {
  // The keypad in application mode sends SS3 forms of its keys: give them their characters.
  static constexpr std::string_view kKeypadFinals = "jklmnopqrstuvwxyX";
  static constexpr std::string_view kKeypadKeys = "*+,-./0123456789=";
  if (final == 'M') {
    keys.push_back(kKeyEnter);
  } else if (auto at = kKeypadFinals.find(static_cast<char>(final)); at != std::string_view::npos) {
    keys.push_back(static_cast<unsigned char>(kKeypadKeys[at]));
  } else {
    keys.push_back(cursorKey(final));
  }
}

void KeyDecoder::cutShort(bool empty, unsigned char introducer, std::vector<Key>& keys) {
  state_ = State::ground;
  if (empty) {
    // Nothing came after "ESC [" or "ESC O": Escape and that key, typed one after the other.
    keys.push_back(kKeyEscape);
    keys.push_back(introducer);
  } else {
    keys.push_back(kKeyOtherSpecial);
  }
}

void KeyDecoder::flush(std::vector<Key>& keys) {
  switch (state_) {
    case State::ground:
    case State::utf8:
      break;
    case State::escape:
      keys.push_back(kKeyEscape);
      break;
    case State::csi:
      cutShort(csiEmpty_, '[', keys);
      break;
    case State::ss3:
      cutShort(ss3Empty_, 'O', keys);
      break;
    case State::csiBracket:
      keys.push_back(kKeyOtherSpecial);
      break;
  }
  state_ = State::ground;
}

}  // namespace ventaro
