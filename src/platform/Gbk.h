#pragma once
// Conversion between Qt text and the GBK code page that every text file of the
// system (INI files, billcan.txt, hlp.txt, logs) is written in.
#include <QByteArray>
#include <QString>

namespace mh::gbk {

// GBK bytes of the text; a character GBK cannot hold becomes '?'.
QByteArray encode(const QString& text);

// Text of GBK (or any GB18030) bytes; a broken sequence becomes U+FFFD.
QString decode(const QByteArray& bytes);

// The longest prefix of GBK/GB18030 bytes that is at most maxBytes long and
// never ends inside a character.
QByteArray cutAtCharacter(const QByteArray& bytes, int maxBytes);

}  // namespace mh::gbk
