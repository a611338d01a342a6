#pragma once
// The workbook stream of an .xls file (Excel 5.0 and later), read from its
// compound document: the records every sheet shares (the sheets' names and
// places, the calendar, the number formats, the code page of 8-bit texts)
// and the table of shared strings. Every length a record gives is checked
// against the record and the records that continue it; one that does not
// fit makes the file damaged.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>
#include <vector>

namespace mh {

class XlsWorkbookStream {
 public:
  enum class Refusal { Damaged, PasswordProtected, OlderThanExcel5, TooManyStrings, TooManyChars };

  // The stream of the file at path; nullopt with *refusal set when it
  // cannot be read as such a workbook.
  static std::optional<XlsWorkbookStream> read(const QString& path, Refusal* refusal);

  struct Sheet {
    qsizetype offset;  // of its opening record in the stream
    QString name;
  };

  QByteArray bytes;
  bool biff8 = true;  // Excel 97 and later; else Excel 5.0/95
  bool date1904 = false;
  QVector<Sheet> sheets;
  QHash<int, QString> formatCodes;      // number format codes by their number
  QVector<int> cellFormats;             // the number format of each cell format (XF)
  std::vector<QByteArray> sharedStrings;  // UTF-8

  // Whether cell format xf shows its number as a date or time.
  bool showsDate(int xf) const;
  // An 8-bit text of an Excel 5.0/95 workbook, in its code page.
  QString codePageText(const char* bytes, qsizetype count) const;

 private:
  int codePage_ = 1252;
};

}  // namespace mh
