#pragma once
// One call of an SQL function the program defines on a connection
// (Database::defineFunction, defineAggregate): its arguments as the engine
// holds them, read without a copy, and the one result it returns. A text is
// UTF-8, valid for the call.
#include <QByteArrayView>
#include <QVariant>

#include "platform/DaoTypes.h"

struct sqlite3_context;
struct sqlite3_value;

namespace mh::dao {

class FunctionCall {
 public:
  FunctionCall(sqlite3_context* context, int argumentCount, sqlite3_value** arguments, void* data)
      : context_(context), argumentCount_(argumentCount), arguments_(arguments), data_(data) {}

  // What the definition was given to hand to every call.
  void* data() const { return data_; }

  // The arguments, 0-based; an index out of range is the caller's fault.
  int argumentCount() const { return argumentCount_; }
  ValueType type(int argument) const;
  qint64 integer(int argument) const;
  double real(int argument) const;
  // The text's UTF-8 bytes (a number is given as its text).
  QByteArrayView utf8(int argument) const;
  // Bytes of the value as text or blob.
  int bytes(int argument) const;
  // qlonglong, double, QString or QByteArray; an invalid QVariant for Null.
  QVariant value(int argument) const;

  // An aggregate's state for the group being added up: bytes zeroed by the
  // engine at the group's first call, the same bytes at every later call.
  // In the final call, bytes 0 gives nullptr when no row came. nullptr also
  // when memory ran out (then returnNoMemory()).
  void* groupState(int bytes);

  void returnNull();
  void returnInteger(qint64 value);
  void returnReal(double value);
  void returnText(QByteArrayView utf8);  // copied
  // Null for an invalid or null value; whole numbers and Booleans as
  // integers, doubles as reals, byte arrays as blobs, anything else as its text.
  void returnValue(const QVariant& value);
  // The argument itself, unchanged.
  void returnArgument(int argument);
  // Fails the statement; the engine reports message.
  void returnError(const char* message);
  void returnNoMemory();

 private:
  sqlite3_context* context_;
  int argumentCount_;
  sqlite3_value** arguments_;
  void* data_;
};

// How the engine may use a function.
struct FunctionTraits {
  // The same arguments always give the same result (the engine may use it
  // in indexes and fold repeated calls).
  bool deterministic = false;
  // Only the program's own statements call it, never a view, trigger or
  // default read from a file's schema.
  bool programStatementsOnly = false;
};

// A scalar function, an aggregate's step for each row and its final call
// for each group (with no arguments).
using ScalarFunction = void (*)(FunctionCall& call);
using AggregateStep = void (*)(FunctionCall& call);
using AggregateFinal = void (*)(FunctionCall& call);

}  // namespace mh::dao
