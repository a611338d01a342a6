// Application-wide settings of the desktop the program runs on.
#include "PlatformSetup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>

namespace mh {

QString CjkSubstituteFamily() {
  const QStringList families = QFontDatabase::families();
  for (const char* preferred : {"WenQuanYi Zen Hei", "Noto Sans CJK SC", "Noto Serif CJK SC", "AR PL UMing CN"}) {
    const QString name = QString::fromLatin1(preferred);
    if (families.contains(name)) return name;
  }
  const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  return chinese.isEmpty() ? QString() : chinese.first();
}

namespace {

void UseResolvedDefaultFamily() {
  // Qt's stand-ins for fontconfig's generic names have no face of their own:
  // text asked for in one of them first fails, then sorts fontconfig's
  // fallbacks, once for each script the window writes. The face it comes to
  // is the same for every size, so the window asks for it by name.
  QFont font = QGuiApplication::font();
  const QString family = font.family();
  if (family != QLatin1String("Sans Serif") && family != QLatin1String("Serif") && family != QLatin1String("Monospace"))
    return;
  const QString resolved = QFontInfo(font).family();
  if (resolved.isEmpty() || resolved == family) return;
  font.setFamily(resolved);
  QGuiApplication::setFont(font);
}

}  // namespace

void InstallFontSubstitutes() {
  UseResolvedDefaultFamily();
  const QString cjk = CjkSubstituteFamily();
  if (cjk.isEmpty()) return;
  static const char* windowsNames[] = {"宋体",  "新宋体", "黑体",   "楷体",   "仿宋",    "微软雅黑", "隶书", "幼圆",
                                       "SimSun", "NSimSun", "SimHei", "KaiTi", "FangSong", "Microsoft YaHei"};
  const QStringList installed = QFontDatabase::families();
  for (const char* name : windowsNames) {
    const QString family = QString::fromUtf8(name);
    if (!installed.contains(family)) QFont::insertSubstitution(family, cjk);
  }
}

}  // namespace mh
