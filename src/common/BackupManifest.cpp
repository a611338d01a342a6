#include "BackupManifest.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include "common/FileDigest.h"

namespace mh {
namespace {

const char* const kHeader = "[墨衡票印通备份清单]";
const char* const kEnd = "[完成]";

bool isSha256(const QString& text) {
  if (text.size() != 64) return false;
  for (QChar c : text)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
      return false;
  return true;
}

}  // namespace

QString BackupManifest::fileName() { return QStringLiteral("备份清单.txt"); }

bool BackupManifest::add(const QString& setFolder, const QString& name, const QByteArray& sha256) {
  const QString path = setFolder + name;
  const QByteArray digest = sha256.isEmpty() ? FileSha256(path) : sha256;
  if (digest.isEmpty()) return false;
  entries_.insert(name, {QFileInfo(path).size(), digest});
  return true;
}

bool BackupManifest::write(const QString& setFolder) const {
  QSaveFile file(setFolder + fileName());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QTextStream out(&file);
  out.setEncoding(QStringConverter::Utf8);
  out << kHeader << '\n';
  // size, digest, name: a name may hold anything but a line break or a tab.
  for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
    out << it->size << '\t' << QString::fromLatin1(it->sha256) << '\t' << it.key() << '\n';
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
    if (tab <= 0 || !ok) break;  // a damaged list proves nothing
    Entry entry{size, {}};
    QString name = line.mid(tab + 1);
    // Older lists hold "size<tab>name".
    const int second = name.indexOf(QLatin1Char('\t'));
    if (second == 64 && isSha256(name.left(64))) {
      entry.sha256 = name.left(64).toLatin1();
      name = name.mid(65);
    }
    manifest.entries_.insert(name, entry);
  }
  if (!manifest.complete_) manifest.entries_.clear();
  return manifest;
}

QStringList BackupManifest::missingFrom(const QString& setFolder) const {
  QStringList missing;
  for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
    if (!QFileInfo(setFolder + it.key()).isFile()) missing << it.key();
  return missing;
}

bool BackupManifest::hasDigest(const QString& name) const {
  const auto it = entries_.constFind(name);
  return it != entries_.cend() && !it->sha256.isEmpty();
}

QString BackupManifest::refusal(const QString& name, qint64 size, const QByteArray& sha256) const {
  if (!complete_) return QStringLiteral("备份没有完成，该备份集不完整");
  const auto it = entries_.constFind(name);
  if (it == entries_.cend()) return QStringLiteral("该文件没有完整备份");
  if (size != it->size || (!it->sha256.isEmpty() && sha256 != it->sha256))
    return QStringLiteral("该文件在备份后被改动或已损坏");
  return {};
}

}  // namespace mh
