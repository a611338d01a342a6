// The file dialogs' date column in an English desktop session: Chinese dates,
// while the session's own locale stays in force for everything else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <clocale>

#include "platform/ChineseDateFormats.h"

TEST(ChineseDateFormats, FileDialogDatesAreChineseInAnEnglishSession) {
  // This program has read no locale yet: the application object is made here.
  qputenv("LC_ALL", "C.UTF-8");
  qputenv("LC_TIME", "C");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  mh::ChineseDateFormats dates;
  int argc = 1;
  char name[] = "dates";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  dates.settle();

  EXPECT_EQ(qgetenv("LC_ALL"), QByteArray("C.UTF-8"));
  EXPECT_EQ(qgetenv("LC_TIME"), QByteArray("C"));
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile file(folder.filePath(QStringLiteral("票据.jpg")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  file.flush();  // a later write would stamp the file anew
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 3, 5), QTime(9, 7)), QFileDevice::FileModificationTime));
  file.close();

  // The model behind the file dialog's list; it reads the folder in the
  // background.
  QFileSystemModel model;
  const QModelIndex root = model.setRootPath(folder.path());
  QEventLoop wait;
  QObject::connect(&model, &QFileSystemModel::directoryLoaded, &wait, &QEventLoop::quit);
  QTimer::singleShot(5000, &wait, &QEventLoop::quit);
  if (model.rowCount(root) == 0) wait.exec();
  ASSERT_EQ(model.rowCount(root), 1);
  EXPECT_EQ(model.index(0, 3, root).data().toString(), QStringLiteral("2026/3/5 09:07"));
}
