#pragma once
// The data folder the backup and restore benchmarks work on: a main database
// whose photos make 60 % of the size and four record databases of 10 % each,
// with the three settings files beside data/.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include "platform/DaoDatabase.h"

namespace bench {

// A main database whose photo table holds pictures of 256 KiB each.
inline void MakePhotos(const QString& path, qint64 bytes) {
  auto db = mh::dao::Database::open(path, mh::dao::Database::OpenMode::Create);
  db->execute(QStringLiteral("CREATE TABLE photo (ID INTEGER PRIMARY KEY AUTOINCREMENT, [票据代码] TEXT, Picture BLOB)"));
  QByteArray picture(256 * 1024, Qt::Uninitialized);
  auto tx = db->transaction();
  for (qint64 done = 0; done < bytes; done += picture.size()) {
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    db->execute(QStringLiteral("INSERT INTO photo ([票据代码], Picture) VALUES ('01-P01', ?)"), {picture});
  }
  tx.commit();
}

// A record database of rows with twenty text columns.
inline void MakeRecords(const QString& path, qint64 bytes) {
  auto db = mh::dao::Database::open(path, mh::dao::Database::OpenMode::Create);
  QString columns;
  QString marks;
  for (int c = 1; c <= 20; ++c) {
    columns += QStringLiteral(", [第%1列] TEXT").arg(c);
    marks += QLatin1String(c == 1 ? "?" : ",?");
  }
  db->execute(QStringLiteral("CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY AUTOINCREMENT") + columns + QLatin1Char(')'));
  QString insert = QStringLiteral("INSERT INTO pj_rec VALUES (NULL,") + marks + QLatin1Char(')');
  auto tx = db->transaction();
  qint64 done = 0;
  for (int row = 0; done < bytes; ++row) {
    QVariantList values;
    for (int c = 1; c <= 20; ++c) {
      const QString text = QStringLiteral("客户%1-项目%2-金额%3.00-备注").arg(row).arg(c).arg(row * c % 99991) +
                           QString(40, QLatin1Char('x'));
      values << text;
      done += text.toUtf8().size();
    }
    db->execute(insert, values);
  }
  tx.commit();
}

// Lays out program/data with about megabytes of data files and the settings
// files; returns the size of data/ in bytes.
inline qint64 MakeProgramFolder(const QString& program, qint64 megabytes) {
  QDir().mkpath(program + QStringLiteral("/data"));
  const qint64 total = megabytes * 1024 * 1024;
  MakePhotos(program + QStringLiteral("/data/mhpy_bill.pr2"), total * 6 / 10);
  for (int i = 1; i <= 4; ++i)
    MakeRecords(program + QStringLiteral("/data/data_01-P%1.dat").arg(i, 2, 10, QLatin1Char('0')), total / 10);
  for (const char* name : {"billsort.ini", "billcan.txt", "Set.ini"}) {
    QFile file(program + QLatin1Char('/') + QString::fromUtf8(name));
    file.open(QIODevice::WriteOnly);
    file.write("[x]\r\ny=1\r\n");
  }
  qint64 size = 0;
  for (const QFileInfo& f : QDir(program + QStringLiteral("/data")).entryInfoList(QDir::Files)) size += f.size();
  return size;
}

}  // namespace bench
