#pragma once
// The one failure type of the data layer. Its description is written for the
// user: callers show it after a fixed prefix such as "出错了：".
#include <QDir>
#include <QString>
#include <stdexcept>

namespace mh::dao {

class Error : public std::runtime_error {
 public:
  explicit Error(const QString& description, int sqliteCode = 0)
      : std::runtime_error(description.toStdString()), description_(description), sqliteCode_(sqliteCode) {}

  const QString& description() const { return description_; }
  // The SQLite result code behind the failure, 0 when the layer itself refused.
  int sqliteCode() const { return sqliteCode_; }

 private:
  QString description_;
  int sqliteCode_;
};

// What the user reads whenever a database file is held locked by another
// program (SQLITE_BUSY, SQLITE_LOCKED): in use, not damaged, and which file.
inline QString DatabaseInUseText(const QString& path) {
  return QStringLiteral("数据库文件正被其他程序占用，请关闭该程序后再试：") + QDir::toNativeSeparators(path);
}

}  // namespace mh::dao
