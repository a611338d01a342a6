// Qt's own Chinese texts in the standard dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QTranslator>

#include "platform/QtTranslations.h"

TEST(QtTranslations, FileDialogsNameFoldersInChinese) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(mh::InstallChineseTranslations(*app));
  // What the file dialog's type column asks for a folder, and its buttons.
  EXPECT_EQ(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("文件夹"));
  EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Drive"), QStringLiteral("驱动器"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));

  // The other tests of this program read Qt's English texts.
  for (QTranslator* t : app->findChildren<QTranslator*>()) QCoreApplication::removeTranslator(t);
  qDeleteAll(app->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly));
}
