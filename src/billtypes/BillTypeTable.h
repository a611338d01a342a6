#pragma once
// The rows of zhong (one per bill type) and the blocks of shuxing that belong
// to them, read and written through the data layer. Every value is bound;
// the statements themselves are fixed texts of the functions in sql::.
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/DaoDatabase.h"

namespace mh::billtypes {

// One zhong row. Optional texts are Null in the table when absent.
struct BillTypeRecord {
  QString code;                         // 票据代码
  QString name;                         // 票种名称
  double widthMm = 0;                   // PaperWidthMM
  double heightMm = 0;                  // PaperHeightMM
  std::optional<QString> partNames;     // PartNames, names joined by CR LF
  std::optional<QString> numberCounter; // NumberCounter
  std::optional<QString> notes;         // BillNotes
  bool hasBackground = false;           // BackgroundPicture is not Null
  // Decimal text of the stored width and height as the table holds them.
  QString widthText;
  QString heightText;
};

namespace sql {
QString SelectBillType();        // ?1 = bill code; first row by ID
QString SelectBackground();      // ?1 = bill code
QString DeleteBillTypeRows();    // ?1 = bill code
QString DeleteBlocksOf();        // ?1 = bill code
QString InsertBillType();        // 8 values in column order 1..8
QString SelectAllBillCodes();
}  // namespace sql

// The first zhong row of code, nullopt when there is none.
std::optional<BillTypeRecord> FindBillType(dao::Database& db, const QString& code);

// The background bytes of code's first row; nullopt when the row is missing,
// an empty array when the row has no picture.
std::optional<QByteArray> ReadBackground(dao::Database& db, const QString& code);

// Puts record in place of every row of its code, in one transaction, so a
// failure leaves the old row standing. background empty = Null.
void ReplaceBillType(const std::shared_ptr<dao::Database>& db, const BillTypeRecord& record,
                     const QByteArray& background);

// Deletes the rows of code in zhong and its blocks in shuxing in one
// transaction; returns the zhong rows deleted.
int DeleteBillType(const std::shared_ptr<dao::Database>& db, const QString& code);

// Bill types whose category (CategoryCodeOf) is categoryCode, compared
// without regard to case, exactly as the category tree groups them.
int CountBillTypesInCategory(dao::Database& db, const QString& categoryCode);

// The decimal text of a stored size: 210 -> "210", 99.5 -> "99.5".
QString SizeText(double mm);

}  // namespace mh::billtypes
