#pragma once
// Workbooks for the import tests, written with libxlsxwriter (a writer of
// its own, not the program's reader): each sheet a table of values, a
// QString as text, a double or int as a number, a bool as a boolean, a QDate
// or QDateTime as a number in a date format; an invalid QVariant leaves the
// cell empty. constantMemory writes texts inline instead of shared.
#include <xlsxwriter.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QVariant>
#include <QVector>

namespace mh::testing {

struct FixtureSheet {
  QString name;
  QVector<QVariantList> rows;
};

inline bool WriteXlsx(const QString& path, const QVector<FixtureSheet>& sheets, bool constantMemory = false) {
  lxw_workbook_options options{};
  options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
  const QByteArray file = QFile::encodeName(path);
  lxw_workbook* book = workbook_new_opt(file.constData(), &options);
  if (!book) return false;
  lxw_format* dateFormat = workbook_add_format(book);
  format_set_num_format(dateFormat, "yyyy-mm-dd");
  lxw_format* dateTimeFormat = workbook_add_format(book);
  format_set_num_format(dateTimeFormat, "yyyy-mm-dd hh:mm:ss");
  for (const FixtureSheet& s : sheets) {
    const QByteArray name = s.name.toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.constData());
    for (int r = 0; r < s.rows.size(); ++r) {
      for (int c = 0; c < s.rows[r].size(); ++c) {
        const QVariant& v = s.rows[r][c];
        const auto row = lxw_row_t(r);
        const auto col = lxw_col_t(c);
        switch (v.typeId()) {
          case QMetaType::QString:
            worksheet_write_string(sheet, row, col, v.toString().toUtf8().constData(), nullptr);
            break;
          case QMetaType::Double:
          case QMetaType::Int:
          case QMetaType::LongLong:
            worksheet_write_number(sheet, row, col, v.toDouble(), nullptr);
            break;
          case QMetaType::Bool:
            worksheet_write_boolean(sheet, row, col, v.toBool() ? 1 : 0, nullptr);
            break;
          case QMetaType::QDate:
          case QMetaType::QDateTime: {
            const QDateTime t = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            lxw_datetime dt{t.date().year(), t.date().month(),  t.date().day(),
                            t.time().hour(), t.time().minute(), double(t.time().second())};
            worksheet_write_datetime(sheet, row, col, &dt,
                                     v.typeId() == QMetaType::QDate ? dateFormat : dateTimeFormat);
            break;
          }
          default:
            break;
        }
      }
    }
  }
  return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace mh::testing
