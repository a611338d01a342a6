#pragma once
// The saved report schemes of a bill type: table rpt of its record database.
// Rows are kept as the texts they hold, "0" standing for "none" in C, add and
// tiaojian; the reports read them back through their own strict parser, so
// nothing stored here is ever run as SQL.
#include <QString>
#include <QStringList>
#include <optional>

namespace mh {

struct StoredReportScheme {
  QString name;          // 报表名
  QString rowField;      // R
  QString columnField;   // C
  QString function;      // cal
  QString extraColumns;  // add
  QString valueFields;   // SJ
  QString condition;     // tiaojian
  QString captions;      // BT
  bool operator==(const StoredReportScheme&) const = default;
};

// Statements throw dao::Error when the file or the table cannot be read.
class ReportSchemeStore {
 public:
  explicit ReportSchemeStore(QString recordDatabasePath);

  bool exists() const;
  // The scheme names in ascending order (a name saved twice comes twice);
  // empty when the file is missing.
  QStringList names() const;
  // The first row saved under name; nullopt when there is none or the file
  // is missing.
  std::optional<StoredReportScheme> find(const QString& name) const;
  // Adds one row (one statement: saved whole or not at all).
  void add(const StoredReportScheme& scheme) const;
  // Deletes every row of that name; returns how many went.
  int remove(const QString& name) const;

 private:
  QString path_;
};

}  // namespace mh
