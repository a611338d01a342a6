/*
 * Records the size of each file in a backup set and checks files against it later. add notes
 * sizes, write saves a header, one "size, tab, name" line each and an end marker, read accepts a
 * list only when the end marker is reached, and refusal compares a file's present size with the
 * listed one.
 */
#include "BackupManifest.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace mh::admin {
namespace {

const char* const kHeader = "[墨衡票印通备份清单]";
const char* const kEnd = "[完成]";

}  // namespace

QString BackupManifest::fileName() { return QStringLiteral("备份清单.txt"); }

void BackupManifest::add(const QString& setFolder, const QString& name) {
  sizes_.insert(name, QFileInfo(setFolder + name).size());
}

bool BackupManifest::write(const QString& setFolder) const {
  QSaveFile file(setFolder + fileName());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QTextStream out(&file);
  out.setEncoding(QStringConverter::Utf8);
  out << kHeader << '\n';
  // QMap iterates in key order, so the lines come out sorted by file name.
  for (auto it = sizes_.cbegin(); it != sizes_.cend(); ++it) out << it.value() << '\t' << it.key() << '\n';
  out << kEnd << '\n';
  out.flush();
  return file.commit();
}

BackupManifest BackupManifest::read(const QString& setFolder) {
  BackupManifest manifest;
  QFile file(setFolder + fileName());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return manifest;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  // A missing file or other first line returns an empty, incomplete manifest.
  if (in.readLine() != QString::fromUtf8(kHeader)) return manifest;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line == QString::fromUtf8(kEnd)) {
      manifest.complete_ = true;
      break;
    }
    const int tab = line.indexOf(QLatin1Char('\t'));
    bool ok = false;
    const qint64 size = line.left(tab).toLongLong(&ok);
    // A line "\tx" gives tab 0 and one without a tab gives -1; both stop the reading.
    if (tab <= 0 || !ok) break;  // a damaged list proves nothing
    manifest.sizes_.insert(line.mid(tab + 1), size);
  }
  // Entries read before a stop are dropped: an unfinished list names nothing.
  if (!manifest.complete_) manifest.sizes_.clear();
  return manifest;
}

QString BackupManifest::refusal(const QString& setFolder, const QString& name) const {
  if (!complete_) return QStringLiteral("备份没有完成，该备份集不完整");
  const auto it = sizes_.constFind(name);
  if (it == sizes_.cend()) return QStringLiteral("该文件没有完整备份");
  const QFileInfo info(setFolder + name);
  // Only the size is compared.
  if (!info.isFile() || info.size() != it.value()) return QStringLiteral("该文件在备份后被改动或已损坏");
  return {};
}

}  // namespace mh::admin
