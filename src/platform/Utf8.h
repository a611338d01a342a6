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

// The UTF-16 length of bytes already known to be well-formed (an XML
// parser's text, say): counted without checking each sequence.
qsizetype wellFormedUtf16Length(QByteArrayView bytes);

// Bytes read as QString::fromUtf8 reads them (an ill-formed sequence
// becomes U+FFFD, a leading byte order mark is dropped), as well-formed
// UTF-8; appended to out unchanged in the common case. Returns the UTF-16
// length of what was appended.
qsizetype appendAsRead(QByteArray& out, QByteArrayView bytes);

// The same for bytes known to be well-formed: nothing to check but the
// byte order mark.
qsizetype appendWellFormed(QByteArray& out, QByteArrayView bytes);

}  // namespace mh::utf8
