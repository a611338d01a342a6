#pragma once
// UTF-8 bytes taken as text without a QString in between: files hand over
// millions of cell texts, and a QString for each is most of their cost.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace mh::utf8 {

// The UTF-16 length of well-formed UTF-8 (what a QString of it holds); -1
// for an ill-formed sequence (overlong, surrogate, past U+10FFFF, cut off).
qsizetype utf16Length(QByteArrayView bytes);

// The text of well-formed bytes, a leading U+FEFF kept as a character.
QString text(QByteArrayView bytes);

// Bytes read as QString::fromUtf8 reads them (an ill-formed sequence
// becomes U+FFFD, a leading byte order mark is dropped), as well-formed
// UTF-8; appended to out unchanged in the common case.
void appendAsRead(QByteArray& out, QByteArrayView bytes);

}  // namespace mh::utf8
