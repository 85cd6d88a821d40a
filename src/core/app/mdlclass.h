#pragma once

#include <QChar>
#include <QString>

namespace tavrel {

class Clock;

// Conversions and text helpers shared by the screens: hexadecimal texts, key filters for hex
// entry fields, widths in bytes of the legacy ANSI code page, bit masks and a wait.

/// The value of one hex digit (0-9, A-F, a-f); -1 for any other character.
int hexDigitValue(QChar c);

/// Reads a text as hexadecimal: 0-9, A-F and a-f are digits, any other character counts 0.
/// An empty text gives 0; digits beyond the eighth from the end wrap in 32 bits.
qint32 HexToLong(const QString &text);

/// As HexToLong, but only upper-case A-F are letters (a lower-case letter counts 0).
int Hex2ToInt(const QString &text);

/// 1 when lower <= value <= upper (all three two-digit hex texts), otherwise 2.
int HexInRange(const QString &value, const QString &upper, const QString &lower);

/// Key filter of hexadecimal entry fields: editing keys and 0-9/A-F pass, a-f become A-F,
/// every other key becomes 0 (dropped).
int FilterHexKey(int keyCode);

/// Short name of a key code ("ESC", "RET", ...), or the character with that code.
QString KeyName(int keyCode);

/// How often character occurs in text.
int CountChar(const QString &text, QChar character);

/// True for a character that takes one byte in the ANSI code page: U+0000-U+00FF and the
/// half-width katakana U+FF61-U+FF9F. Everything else is double-byte.
bool IsSingleByte(char32_t character);

/// Width of a text in bytes of the ANSI code page: 1 per single-byte, 2 per other character.
int ByteWidth(const QString &text);

/// The beginning of text whose width stays below limit (at most limit - 1 wide).
QString CutToWidth(const QString &text, int limit);

/// Sets (on != 0) or clears (on == 0) in bits 0..7 of value every bit set in mask; bits of
/// value above bit 7 are left alone. Stores the result in value and returns it.
int SetBits(int &value, int mask, int on);

/// Nine binary digits of value, weights 256 down to 1 (bits above bit 8 are not shown).
QString ToBinaryText(int value);

/// The rest of text from the first position where it differs from other (a position beyond
/// the end of other differs); empty when no position differs.
QString TailAfterCommon(const QString &text, const QString &other);

/// Length of an "HH:MM:SS" wait in seconds; fields that are not numbers count 0.
qint64 WaitSeconds(const QString &duration);

/// Waits for an "HH:MM:SS" duration on clock, polling it in short sleeps. The target is a
/// moment, not a time of day, so a wait across midnight lasts its full length.
void WaitFor(Clock &clock, const QString &duration);

} // namespace tavrel
