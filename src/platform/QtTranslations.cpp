#include "QtTranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mh {

void InstallChineseTranslations(QApplication& app) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* name : {"qtbase_zh_CN", "qt_zh_CN"}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QString::fromLatin1(name), folder)) {
      app.installTranslator(translator);
    } else {
      delete translator;
    }
  }
}

}  // namespace mh
