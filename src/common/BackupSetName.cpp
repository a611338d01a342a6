// The name of a dated backup set, as the exit's backup and a record database's rebuild make them, and the making of a
// set's folder.
#include "BackupSetName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "BackupManifest.h"
#include "DbFiles.h"
#include "platform/PathRules.h"
#include "platform/SystemErrorText.h"

namespace mh {

QString DatedBackupSetName(const QDateTime& when, int random) {
  return when.toString(QStringLiteral("yyyyMMdd_HHmmss_")) + QString::number(random);
}

namespace {

const QString kMarkSuffix = QStringLiteral(".unfinished");

QString withoutSlash(QString folder) {
  folder = paths::normalizeSeparators(folder);
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

// Who a mark names: the program folder, as its own bytes.
QByteArray makerText() { return QFile::encodeName(QDir(paths::programFolder()).absolutePath()) + '\n'; }

// Writes the mark for candidate unless one is there already (another run's
// set of that name, finished or not); false when the name is taken.
bool claimMark(const QString& candidate) {
  const int fd = ::open(QFile::encodeName(UnfinishedSetMark(candidate)).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const QByteArray text = makerText();
  const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
  ::close(fd);
  return written;
}

}  // namespace

QString UnfinishedSetMark(const QString& setFolder) {
  const QFileInfo set(withoutSlash(setFolder));
  return set.absolutePath() + QStringLiteral("/.") + set.fileName() + kMarkSuffix;
}

QString CreateBackupSetFolder(const QString& requested, QString* reason) {
  const QString base = withoutSlash(requested);
  for (int n = 1; n < 1000; ++n) {
    const QString candidate = n == 1 ? base : base + QStringLiteral("_%1").arg(n);
    // The mark first: a run stopped at any moment after the folder exists
    // leaves it marked.
    const bool marked = claimMark(candidate);
    const int markError = errno;
    if (!marked && markError != EEXIST) {
      if (reason)
        *reason = QStringLiteral("无法创建备份目录“%1”：%2")
                      .arg(QDir::toNativeSeparators(candidate), SystemErrorText(markError));
      return {};
    }
    // mkdir itself decides, so two runs racing for one name never share it.
    if (marked && ::mkdir(QFile::encodeName(candidate).constData(), 0700) == 0) return candidate + QLatin1Char('/');
    const int error = marked ? errno : EEXIST;
    if (marked) QFile::remove(UnfinishedSetMark(candidate));
    if (error != EEXIST) {
      if (reason)
        *reason = QStringLiteral("无法创建备份目录“%1”：%2")
                      .arg(QDir::toNativeSeparators(candidate), SystemErrorText(error));
      return {};
    }
  }
  if (reason) *reason = QStringLiteral("无法创建备份目录“%1”").arg(QDir::toNativeSeparators(base));
  return {};
}

void RemoveUnfinishedBackupSets(const QString& backupFolder) {
  const QDir folder(withoutSlash(backupFolder));
  if (!folder.exists()) return;
  const QByteArray maker = makerText();
  for (const QString& name :
       folder.entryList({QStringLiteral(".*") + kMarkSuffix}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
    const QString mark = folder.filePath(name);
    QFile file(mark);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4096 || file.readAll() != maker) continue;
    file.close();
    const QString set = folder.filePath(name.mid(1, name.size() - 1 - kMarkSuffix.size()));
    const QFileInfo info(set);
    if (info.isDir() && !info.isSymLink() && !BackupManifest::read(set + QLatin1Char('/')).complete() &&
        !QDir(set).removeRecursively())
      continue;  // kept marked: tried again next time
    QFile::remove(mark);
  }
}

}  // namespace mh
