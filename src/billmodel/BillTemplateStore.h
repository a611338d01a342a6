#pragma once
// Loading a bill template from the main database and saving its blocks back.
// Columns are read by name and every value is bound, so a bill code is never
// part of any SQL text.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "BillTemplate.h"

namespace mh::dao {
class Database;
}

namespace mh {

class BillTemplateStore {
 public:
  explicit BillTemplateStore(QString mainDbPath) : path_(std::move(mainDbPath)) {}

  // The zhong row (hasRow false when there is none) and every shuxing row of
  // code in block-number order. A block whose statistic role is not "0", "1"
  // or "2" opens as role "0" and adds one line to warnings. Throws dao::Error
  // when the database cannot be read.
  BillTemplate load(const QString& code, QStringList* warnings = nullptr) const;

  // Writes blocks 1..n of bill under bill.code in one transaction: each
  // block's first row is updated or a row added, further rows of the same
  // number and rows numbered above n are deleted. Returns "" on success;
  // a bill type the main database no longer has takes no block rows;
  // otherwise one "[字块n]description" text per failing block (or the
  // failure of the whole write), and the table is left exactly as it was.
  QStringList saveBlocks(const BillTemplate& bill) const;

  // Replaces the stored number-control value of code. Throws dao::Error,
  // also when the main database has no bill type code (nothing changed).
  void storeNumberCounter(const QString& code, const QString& value) const;

  // The stored number-control value of code ("" = no number control), read
  // again after a restore; nullopt when the main database has no bill type
  // code. Throws dao::Error when the database cannot be read.
  std::optional<QString> storedNumberCounter(const QString& code) const;

  // Whether db (the main database) still has the bill type code: read by a
  // step that writes for it, inside its transaction.
  static bool billTypeExistsIn(dao::Database& db, const QString& code);
  // Why a step that writes for the bill type code wrote nothing: the main
  // database no longer has it (deleted, or replaced by a restore).
  static QString billTypeGoneText(const QString& code);

  // Reads one block from a shuxing row of an open recordset (shared with
  // template packages, which read the same rows from another file).
  static TemplateBlock blockFromRow(const QVariantMap& row, QString* roleWarning = nullptr);
  // The values of blockColumns() for block n of code, in that order.
  static QVariantList rowValues(const QString& code, int n, const TemplateBlock& b);
  static const QStringList& blockColumns();

 private:
  QString path_;
};

}  // namespace mh
