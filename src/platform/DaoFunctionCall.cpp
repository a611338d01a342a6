// One call of an SQL function the program defines on a connection (Database::defineFunction, defineAggregate): its
// arguments as the engine holds them, read without a copy, and the one result it returns.
#include "platform/DaoFunctionCall.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>

namespace mh::dao {

// Maps the engine's own storage type of the argument to ValueType; any code other than the four
// listed, that is SQL NULL, becomes Null.
ValueType FunctionCall::type(int argument) const {
  switch (sqlite3_value_type(arguments_[argument])) {
    case SQLITE_INTEGER:
      return ValueType::Integer;
    case SQLITE_FLOAT:
      return ValueType::Real;
    case SQLITE_TEXT:
      return ValueType::Text;
    case SQLITE_BLOB:
      return ValueType::Blob;
    default:
      return ValueType::Null;
  }
}

// A value of another type is converted by the engine, so a real 2.7 gives 2 and a Null gives 0.
qint64 FunctionCall::integer(int argument) const { return sqlite3_value_int64(arguments_[argument]); }

double FunctionCall::real(int argument) const { return sqlite3_value_double(arguments_[argument]); }

// The view points into the engine's memory and is valid only during this call; a Null argument
// gives a null pointer with 0 bytes.
QByteArrayView FunctionCall::utf8(int argument) const {
  // The text first, then its length: asking for the text may convert the
  // value, which changes its length.
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments_[argument]));
  return QByteArrayView(text, sqlite3_value_bytes(arguments_[argument]));
}

// For a number this is the length of its text form, so the integer 1234 gives 4; for Null it is 0.
int FunctionCall::bytes(int argument) const { return sqlite3_value_bytes(arguments_[argument]); }

// Unlike utf8(), text and blobs are copied into the QVariant, so the result may be kept after the
// call.
QVariant FunctionCall::value(int argument) const {
  sqlite3_value* v = arguments_[argument];
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    case SQLITE_BLOB: {
      // An empty blob may give a null pointer, which with 0 bytes still makes an empty QByteArray.
      const void* bytes = sqlite3_value_blob(v);
      return QVariant(QByteArray(static_cast<const char*>(bytes), sqlite3_value_bytes(v)));
    }
    default:
      return QVariant();
  }
}

// The engine allocates and zeroes the bytes at the first request of the group and returns the same
// pointer afterwards; bytes counts only at that first request.
void* FunctionCall::groupState(int bytes) { return sqlite3_aggregate_context(context_, bytes); }

void FunctionCall::returnNull() { sqlite3_result_null(context_); }

void FunctionCall::returnInteger(qint64 value) { sqlite3_result_int64(context_, value); }

void FunctionCall::returnReal(double value) { sqlite3_result_double(context_, value); }

void FunctionCall::returnText(QByteArrayView utf8) {
  // SQLITE_TRANSIENT makes the engine copy the bytes before returning, so utf8 may point into a
  // temporary.
  sqlite3_result_text64(context_, utf8.data(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void FunctionCall::returnValue(const QVariant& value) {
  // Both an invalid QVariant and a null one of any type, such as a null QString, become SQL NULL.
  if (!value.isValid() || value.isNull()) {
    sqlite3_result_null(context_);
    return;
  }
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      sqlite3_result_int64(context_, value.toLongLong());
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      sqlite3_result_double(context_, value.toDouble());
      return;
    // b is local, so the blob is passed with SQLITE_TRANSIENT for the engine to copy.
    case QMetaType::QByteArray: {
      const QByteArray b = value.toByteArray();
      sqlite3_result_blob64(context_, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
      return;
    }
    default: {
      // Anything not listed above goes through toString(); a type it cannot convert gives empty
      // text, not NULL.
      const QByteArray t = value.toString().toUtf8();
      sqlite3_result_text64(context_, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
      return;
    }
  }
}

// The engine copies the argument with its type, so a blob stays a blob and an integer stays an
// integer.
void FunctionCall::returnArgument(int argument) { sqlite3_result_value(context_, arguments_[argument]); }

// Length -1 has the engine read message up to its terminating zero.
void FunctionCall::returnError(const char* message) { sqlite3_result_error(context_, message, -1); }

void FunctionCall::returnNoMemory() { sqlite3_result_error_nomem(context_); }

}  // namespace mh::dao
