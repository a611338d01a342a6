#pragma once
// A program folder with data files, the three settings files and a backup
// folder, for the backup and restore tests.
#include <QDir>

#include "AdminFixture.h"
#include "admin/BackupRunner.h"
#include "platform/DaoDatabase.h"

namespace admintest {

class BackupFixture : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    makeRecordDatabase(QStringLiteral("data_01-P01.dat"), 20);
    makeRecordDatabase(QStringLiteral("mhpy_data.dat"), 0);
    folder.write(QStringLiteral("billsort.ini"), "[票据种类]\r\n01=支票\r\n");
    folder.write(QStringLiteral("billcan.txt"), "票据预览功能\r\n");
    folder.write(QStringLiteral("Set.ini"), "[公共参数]\r\n皮肤=默认皮肤\r\n");
    QDir().mkpath(folder.file(QStringLiteral("backups")));
  }

  void makeRecordDatabase(const QString& name, int rows) {
    auto db = mh::dao::Database::open(folder.file(QStringLiteral("data/") + name), mh::dao::Database::OpenMode::Create);
    db->execute(QStringLiteral("CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY AUTOINCREMENT, [第1列] TEXT)"));
    for (int i = 0; i < rows; ++i) db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列]) VALUES (?)"), {QStringLiteral("记录%1").arg(i)});
    db->close();
  }

  int recordCount(const QString& path) {
    auto db = mh::dao::Database::open(path);
    return db->scalar(QStringLiteral("SELECT COUNT(*) FROM pj_rec")).toInt();
  }

  // Runs each step on this thread and notes the progress shown.
  struct NotedSteps : mh::admin::InPlaceSteps {
    QStringList shown;
    void showProgress(const QString& text) override { shown << text; }
  };

  // One run as the runner window does it, on this thread.
  mh::admin::BackupRunner::Result backUp(const QString& set, QStringList* progress = nullptr) {
    mh::admin::BackupRunner runner(mh::admin::BackupRunner::listDataFiles(), set);
    NotedSteps steps;
    const auto result = runner.run(steps);
    if (progress) *progress = steps.shown;
    return result;
  }

  QString backups() const { return folder.file(QStringLiteral("backups")) + QLatin1Char('/'); }
};

}  // namespace admintest
