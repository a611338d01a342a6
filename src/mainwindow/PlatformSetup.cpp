#include "PlatformSetup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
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

void InstallFontSubstitutes() {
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
