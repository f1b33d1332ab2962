// Keys of the window system translated into virtual-key codes and characters.

#include <array>

#include "internal.h"

namespace platform::detail {
namespace {

// Translates between Qt key codes and virtual-key codes in both directions, and works out which
// character a key press gives. translate_key tries the keypad codes first when the keypad modifier
// is set, falls back to main_vk, and takes the character from the key itself or from the text Qt
// supplies. qt_key_for_vk reads the same tables backwards, so a row added to one serves both
// directions. Row order matters there: where several Qt keys share a code, the first row is the
// one returned.
struct KeyRow {
  int qt_key;
  int vk;
};

// Keys off the keypad (or the keypad with Num Lock off, which sends the navigation keys).
// Shifted symbols map to the key that types them on a U.S. layout, as the virtual-key codes
// name keys, not characters.
constexpr std::array kMainKeys{
    KeyRow{Qt::Key_Backspace, 8},    KeyRow{Qt::Key_Tab, 9},          KeyRow{Qt::Key_Backtab, 9},
    KeyRow{Qt::Key_Clear, 12},       KeyRow{Qt::Key_Return, 13},      KeyRow{Qt::Key_Enter, 13},
    KeyRow{Qt::Key_Shift, 16},       KeyRow{Qt::Key_Control, 17},     KeyRow{Qt::Key_Alt, 18},
    KeyRow{Qt::Key_AltGr, 18},       KeyRow{Qt::Key_Pause, 19},       KeyRow{Qt::Key_CapsLock, 20},
    KeyRow{Qt::Key_Escape, 27},      KeyRow{Qt::Key_Space, 32},       KeyRow{Qt::Key_PageUp, 33},
    KeyRow{Qt::Key_PageDown, 34},    KeyRow{Qt::Key_End, 35},         KeyRow{Qt::Key_Home, 36},
    KeyRow{Qt::Key_Left, 37},        KeyRow{Qt::Key_Up, 38},          KeyRow{Qt::Key_Right, 39},
    KeyRow{Qt::Key_Down, 40},        KeyRow{Qt::Key_Select, 41},      KeyRow{Qt::Key_Printer, 42},
    KeyRow{Qt::Key_Execute, 43},     KeyRow{Qt::Key_Print, 44},       KeyRow{Qt::Key_SysReq, 44},
    KeyRow{Qt::Key_Insert, 45},      KeyRow{Qt::Key_Delete, 46},      KeyRow{Qt::Key_Help, 47},
    KeyRow{Qt::Key_Meta, 91},        KeyRow{Qt::Key_Super_L, 91},     KeyRow{Qt::Key_Super_R, 92},
    KeyRow{Qt::Key_Menu, 93},        KeyRow{Qt::Key_Sleep, 95},       KeyRow{Qt::Key_NumLock, 144},
    KeyRow{Qt::Key_ScrollLock, 145}, KeyRow{Qt::Key_Semicolon, 186},  KeyRow{Qt::Key_Colon, 186},
    KeyRow{Qt::Key_Equal, 187},      KeyRow{Qt::Key_Plus, 187},       KeyRow{Qt::Key_Comma, 188},
    KeyRow{Qt::Key_Less, 188},       KeyRow{Qt::Key_Minus, 189},      KeyRow{Qt::Key_Underscore, 189},
    KeyRow{Qt::Key_Period, 190},     KeyRow{Qt::Key_Greater, 190},    KeyRow{Qt::Key_Slash, 191},
    KeyRow{Qt::Key_Question, 191},   KeyRow{Qt::Key_QuoteLeft, 192},  KeyRow{Qt::Key_AsciiTilde, 192},
    KeyRow{Qt::Key_BracketLeft, 219}, KeyRow{Qt::Key_BraceLeft, 219}, KeyRow{Qt::Key_Backslash, 220},
    KeyRow{Qt::Key_Bar, 220},        KeyRow{Qt::Key_BracketRight, 221}, KeyRow{Qt::Key_BraceRight, 221},
    KeyRow{Qt::Key_Apostrophe, 222}, KeyRow{Qt::Key_QuoteDbl, 222},   KeyRow{Qt::Key_Exclam, 49},
    KeyRow{Qt::Key_At, 50},          KeyRow{Qt::Key_NumberSign, 51},  KeyRow{Qt::Key_Dollar, 52},
    KeyRow{Qt::Key_Percent, 53},     KeyRow{Qt::Key_AsciiCircum, 54}, KeyRow{Qt::Key_Ampersand, 55},
    KeyRow{Qt::Key_Asterisk, 56},    KeyRow{Qt::Key_ParenLeft, 57},   KeyRow{Qt::Key_ParenRight, 48},
};

// Keypad keys that carry a character with Num Lock on.
constexpr std::array kKeypadKeys{
    KeyRow{Qt::Key_Asterisk, 106}, KeyRow{Qt::Key_Plus, 107},  KeyRow{Qt::Key_Comma, 108},
    KeyRow{Qt::Key_Minus, 109},    KeyRow{Qt::Key_Period, 110}, KeyRow{Qt::Key_Slash, 111},
};

// Letters, digits and function keys are unbroken runs in both numberings, so an offset is enough:
// F5 is 112 + 4 = 116. Other keys are searched for in kMainKeys, and 0 means the key has no code.
int main_vk(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  for (const KeyRow& row : kMainKeys) {
    if (row.qt_key == key) return row.vk;
  }
  return 0;
}

int keypad_character(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk: return '*';
    case Qt::Key_Plus: return '+';
    case Qt::Key_Comma: return ',';
    case Qt::Key_Minus: return '-';
    case Qt::Key_Period: return '.';
    case Qt::Key_Slash: return '/';
    default: return 0;
  }
}

}  // namespace

// Control, Shift and Alt are carried over and the other flags dropped, so a caller that cares
// about the keypad flag has to test it on the Qt value, as translate_key does.
Modifiers modifiers_of(Qt::KeyboardModifiers m) {
  Modifiers out;
  out.control = m.testFlag(Qt::ControlModifier);
  out.shift = m.testFlag(Qt::ShiftModifier);
  out.alt = m.testFlag(Qt::AltModifier);
  return out;
}

Qt::KeyboardModifiers qt_modifiers(Modifiers m) {
  Qt::KeyboardModifiers out;
  if (m.control) out |= Qt::ControlModifier;
  if (m.shift) out |= Qt::ShiftModifier;
  if (m.alt) out |= Qt::AltModifier;
  return out;
}

KeyTranslation translate_key(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  KeyTranslation out;
  out.keypad = modifiers.testFlag(Qt::KeypadModifier);
  // The flag alone does not select a keypad code. Keypad Enter has no row in kKeypadKeys, so vk
  // stays 0 here and main_vk gives 13 further down, with out.keypad still true.
  if (out.keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
      out.vk = 96 + (key - Qt::Key_0);
    } else {
      for (const KeyRow& row : kKeypadKeys) {
        if (row.qt_key == key) out.vk = row.vk;
      }
    }
    if (out.vk != 0) {
      // The decimal key types the locale's separator; the others type themselves.
      out.character = (!text.isEmpty() && key == Qt::Key_Period) ? text.at(0).unicode()
                                                                  : keypad_character(key);
      // Returning here skips the Control handling below: Control with keypad 5 still gives code
      // 101 and the character '5'.
      return out;
    }
  }
  out.vk = main_vk(key);

  const bool control = modifiers.testFlag(Qt::ControlModifier);
  // Some systems report AltGr as Control with Alt, so that pair is not treated as a control
  // character and its typed text gets through below.
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  // Layouts disagree on what text Control produces, so the control characters come from the
  // key itself.
  if (control && !alt) {
    // Ctrl+C gives 1 + 2 = 3. Keys without a case below get character 0 but keep their code in vk.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
      out.character = 1 + (key - Qt::Key_A);
    } else {
      switch (key) {
        case Qt::Key_BracketLeft: out.character = 27; break;
        case Qt::Key_Backslash: out.character = 28; break;
        case Qt::Key_BracketRight: out.character = 29; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: out.character = 10; break;
        case Qt::Key_Backspace: out.character = 127; break;
        default: out.character = 0; break;
      }
    }
    return out;
  }
  // These keys have fixed characters whatever text Qt supplies, which also keeps the
  // control-character filter below from dropping them.
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: out.character = 13; return out;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: out.character = 9; return out;
    case Qt::Key_Backspace: out.character = 8; return out;
    case Qt::Key_Escape: out.character = 27; return out;
    case Qt::Key_Space: out.character = 32; return out;
    default: break;
  }
  if (!text.isEmpty()) {
    // Decoding to UCS-4 first turns a surrogate pair into one code point instead of half of one.
    // Only the first character of the text is used.
    const char32_t c = text.toUcs4().value(0);
    // Text that is itself a control character (Delete, odd layouts) is no typed character.
    if (c >= 32 && c != 127) out.character = static_cast<int>(c);
  }
  return out;
}

// The reverse lookup. Code 13 gives Key_Return, not Key_Enter, because its row comes first in
// kMainKeys; moving rows changes such answers.
int qt_key_for_vk(int vk, bool& keypad) {
  keypad = false;
  if (vk >= 65 && vk <= 90) return Qt::Key_A + (vk - 65);
  // Digits are settled before the tables are searched, since 49 would otherwise find the row of
  // Key_Exclam.
  if (vk >= 48 && vk <= 57) return Qt::Key_0 + (vk - 48);
  if (vk >= 96 && vk <= 105) {
    keypad = true;
    return Qt::Key_0 + (vk - 96);
  }
  if (vk >= 112 && vk <= 135) return Qt::Key_F1 + (vk - 112);
  for (const KeyRow& row : kKeypadKeys) {
    if (row.vk == vk) {
      keypad = true;
      return row.qt_key;
    }
  }
  for (const KeyRow& row : kMainKeys) {
    if (row.vk == vk) return row.qt_key;
  }
  return 0;
}

}  // namespace platform::detail
