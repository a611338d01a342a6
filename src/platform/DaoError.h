#pragma once
// The one failure type of the data layer. Its description is written for the
// user: callers show it after a fixed prefix such as "出错了：".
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

}  // namespace mh::dao
