#pragma once
// The one failure type of the data layer. Its description is written for the
// user: callers show it after a fixed prefix such as "出错了：".
#include <QDir>
#include <QString>
#include <stdexcept>

namespace mh::dao {

// What kind of failure an Error is, for callers that answer each kind in
// their own words.
enum class ErrorKind {
  Refused,      // the program's own refusal, told in its own words
  InUse,        // the file is held locked by another program
  Interrupted,  // a watch on the progress stopped the statement
  DiskFull,
  Unwritable,   // read-only, or not permitted
  CannotOpen,
  DiskIo,
  TooBig,       // a value beyond the size the engine allows
  OutOfMemory,
  Damaged,      // damaged, or no database at all
  Other         // any other failure the engine reported
};

// The kind of a failure the engine answered with this result code.
ErrorKind ErrorKindOf(int sqliteCode);
// Whether a failure of that kind lies with the file or its disk (damaged,
// full, unwritable, unreadable): the user is told which file and why.
bool LiesWithTheFile(ErrorKind kind);

class Error : public std::runtime_error {
 public:
  explicit Error(const QString& description, int sqliteCode = 0)
      : std::runtime_error(description.toStdString()), description_(description), sqliteCode_(sqliteCode) {}
  // A failure of that kind told in the caller's words.
  Error(const QString& description, ErrorKind kind);

  const QString& description() const { return description_; }
  // The SQLite result code behind the failure, 0 when the layer itself refused.
  int sqliteCode() const { return sqliteCode_; }
  ErrorKind kind() const;

 private:
  QString description_;
  int sqliteCode_;
};

// What the user reads whenever a database file is held locked by another
// program (SQLITE_BUSY, SQLITE_LOCKED): in use, not damaged, and which file.
inline QString DatabaseInUseText(const QString& path) {
  return QStringLiteral("数据库文件正被其他程序占用，请关闭该程序后再试：") + QDir::toNativeSeparators(path);
}

// A failure as the user reads it: "出错了：" and its description, but a file
// held by another program in the one wording above, with nothing before it.
inline QString FailureText(const Error& e) {
  return e.kind() == ErrorKind::InUse ? e.description() : QStringLiteral("出错了：") + e.description();
}

}  // namespace mh::dao
