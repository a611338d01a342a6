// Qt's own Chinese translations, so standard buttons and dialogs read 是/否/确定/取消 and the file dialogs 文件夹/驱动器 in every
// program of the folder.
#include "QtTranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mh {
namespace {

// Qt 6 asks for the file types of its file dialogs ("Folder", "Drive",
// "%1 File", ...) under the icon provider's name, while the Chinese
// catalogues delivered with it still hold them under the file dialog's
// name. This answers the first from the second, so the type column no longer
// reads "Folder" in a Chinese dialog.
class FileTypeNameTranslator : public QTranslator {
 public:
  FileTypeNameTranslator(const QTranslator& catalogue, QObject* parent) : QTranslator(parent), catalogue_(catalogue) {}

  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return QString();
    QString text = catalogue_.translate(context, sourceText, disambiguation, n);
    if (text.isEmpty()) text = catalogue_.translate("QFileDialog", sourceText, nullptr, n);
    return text;
  }

 private:
  const QTranslator& catalogue_;
};

}  // namespace

bool InstallChineseTranslations(QApplication& app) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  bool loaded = false;
  for (const char* name : {"qtbase_zh_CN", "qt_zh_CN"}) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QString::fromLatin1(name), folder)) {
      delete translator;
      continue;
    }
    // Installed first, so it is asked last: a catalogue that has the names
    // under their own context wins.
    if (!loaded) app.installTranslator(new FileTypeNameTranslator(*translator, translator));
    app.installTranslator(translator);
    loaded = true;
  }
  return loaded;
}

}  // namespace mh
