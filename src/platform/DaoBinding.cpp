// Inside the data layer only: a value bound to a statement's parameter the one way every statement of the program
// binds it.
#include "platform/DaoBinding.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>

namespace mh::dao {

// Each value takes one branch and leaves exactly one engine code in rc, which is handed back
// unchanged for the caller to turn into an error.
int BindVariant(sqlite3_stmt* stmt, int index, const QVariant& v) {
  int rc = SQLITE_OK;
  // Null is tested before the type, so a null date, number or string binds as SQL NULL rather than
  // as empty text or zero.
  if (!v.isValid() || v.isNull()) {
    rc = sqlite3_bind_null(stmt, index);
  } else {
    // Every integer width goes through toLongLong, and a Boolean binds as 0 or 1.
    switch (v.typeId()) {
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(stmt, index, v.toDouble());
        break;
      case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes before returning; b dies at the end of
        // this block.
        rc = sqlite3_bind_blob64(stmt, index, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                 SQLITE_TRANSIENT);
        break;
      }
      case QMetaType::QDate: {
        // Zero-padded, so dates compare in order as text.
        const QByteArray t = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        rc = sqlite3_bind_text64(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
      case QMetaType::QDateTime: {
        // Seconds only; milliseconds and any time zone are dropped from the stored text.
        const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        rc = sqlite3_bind_text64(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
      // QString values take this branch too.
      default: {
        const QByteArray t = v.toString().toUtf8();
        rc = sqlite3_bind_text64(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
    }
  }
  return rc;
}

}  // namespace mh::dao
