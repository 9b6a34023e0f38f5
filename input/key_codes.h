// KeyCode: one signed 32-bit number per key event. 1-255 are characters as typed, scan * 256
// an extended key (the PC BIOS convention of character 0 plus scan code), and the ranges
// from 100000 up name keys that produce no character (modifiers, lock keys, keypad keys).
#pragma once

#include <cstdint>

namespace input {

using KeyCode = int32_t;

// Extended keys: BIOS scan code in the second byte.
inline constexpr KeyCode KeyF1 = 0x3B00;  // F1-F10 follow at steps of 0x100
inline constexpr KeyCode KeyF10 = 0x4400;
inline constexpr KeyCode KeyF11 = 0x8500;
inline constexpr KeyCode KeyF12 = 0x8600;
inline constexpr KeyCode KeyHome = 0x4700;
inline constexpr KeyCode KeyUp = 0x4800;
inline constexpr KeyCode KeyPageUp = 0x4900;
inline constexpr KeyCode KeyLeft = 0x4B00;
inline constexpr KeyCode KeyRight = 0x4D00;
inline constexpr KeyCode KeyEnd = 0x4F00;
inline constexpr KeyCode KeyDown = 0x5000;
inline constexpr KeyCode KeyPageDown = 0x5100;
inline constexpr KeyCode KeyInsert = 0x5200;
inline constexpr KeyCode KeyDelete = 0x5300;

inline constexpr KeyCode KeyPause = 100019;
// Keypad keys as digits and operators: 0-9 are 100256-100265, then . / * - + Enter.
inline constexpr KeyCode KeypadDigit0 = 100256;
inline constexpr KeyCode KeypadPoint = 100266;
inline constexpr KeyCode KeypadSlash = 100267;
inline constexpr KeyCode KeypadStar = 100268;
inline constexpr KeyCode KeypadMinus = 100269;
inline constexpr KeyCode KeypadPlus = 100270;
inline constexpr KeyCode KeypadEnter = 100271;
inline constexpr KeyCode KeyCtrlBreakAlias = 100296;  // Break while a Ctrl key is held
inline constexpr KeyCode KeyNumLock = 100300;         // held while Num Lock is on
inline constexpr KeyCode KeyCapsLock = 100301;        // held while Caps Lock is on
inline constexpr KeyCode KeyScrollLock = 100302;      // the Scroll Lock key itself
inline constexpr KeyCode KeyRightShift = 100303;
inline constexpr KeyCode KeyLeftShift = 100304;
inline constexpr KeyCode KeyRightCtrl = 100305;
inline constexpr KeyCode KeyLeftCtrl = 100306;
inline constexpr KeyCode KeyRightAlt = 100307;
inline constexpr KeyCode KeyLeftAlt = 100308;
inline constexpr KeyCode KeySysReq = 100317;
inline constexpr KeyCode KeyBreak = 100318;
// Keypad keys as navigation keys: Insert, End, Down, Page Down, Left, centre, Right, Home,
// Up, Page Up, Delete are 200000-200010.
inline constexpr KeyCode KeypadInsert = 200000;
inline constexpr KeyCode KeypadDelete = 200010;
// Markers that live only in the held-key set.
inline constexpr KeyCode MarkerScrollLockOn = 200011;
inline constexpr KeyCode MarkerInsertModeOn = 200012;
// Stands for key code 0 (a soft key containing CHR$(0)), which would otherwise mean "no key".
inline constexpr KeyCode KeyZero = 200013;

}  // namespace input
