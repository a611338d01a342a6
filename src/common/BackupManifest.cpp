// The list of files a backup set holds, written into the set when its last step has run.
#include "BackupManifest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "common/BackupSetName.h"
#include "common/FileDigest.h"

namespace mh {
namespace {

const char* const kHeader = "[墨衡票印通备份清单]";
const char* const kEnd = "[完成]";
// A file the backup could not write: the mark, a tab, the name. Lists read
// by older versions of the program stop at such a line and count the set
// as incomplete, which it is.
const char* const kNotBackedUp = "未备份";

bool isSha256(const QString& text) {
  if (text.size() != 64) return false;
  for (QChar c : text)
    if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
      return false;
  return true;
}

// A name the list may hold: one file directly inside the set's folder.
bool isNameInFolder(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The list's bytes, read only when it is a regular file of the folder within
// kMaxBytes; *damage says why not otherwise ("" and nothing read when there
// is no list).
QByteArray readBounded(const QString& path, QString* damage) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) *damage = QStringLiteral("备份清单“%1”是一个链接，不是备份目录中的文件").arg(native(path));
    return {};
  }
  QByteArray bytes;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *damage = QStringLiteral("备份清单“%1”不是普通文件").arg(native(path));
  } else if (st.st_size > BackupManifest::kMaxBytes) {
    *damage = QStringLiteral("备份清单“%1”超过%2字节").arg(native(path)).arg(BackupManifest::kMaxBytes);
  } else {
    // One byte more than allowed tells a list that grew since.
    bytes.resize(BackupManifest::kMaxBytes + 1);
    qint64 got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    bytes.truncate(got);
    if (got > BackupManifest::kMaxBytes)
      *damage = QStringLiteral("备份清单“%1”超过%2字节").arg(native(path)).arg(BackupManifest::kMaxBytes);
  }
  ::close(fd);
  return damage->isEmpty() ? bytes : QByteArray();
}

}  // namespace

QString BackupManifest::readablePart(const QString& text) {
  constexpr int kShown = 60;
  return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("…");
}

QString BackupManifest::fileName() { return QStringLiteral("备份清单.txt"); }

bool BackupManifest::add(const QString& setFolder, const QString& name, const QByteArray& sha256) {
  const QString path = setFolder + name;
  const QByteArray digest = sha256.isEmpty() ? FileSha256(path) : sha256;
  if (digest.isEmpty()) return false;
  entries_.insert(name, {QFileInfo(path).size(), digest});
  return true;
}

void BackupManifest::addNotBackedUp(const QString& name) {
  if (!notBackedUp_.contains(name)) notBackedUp_ << name;
}

bool BackupManifest::write(const QString& setFolder) const {
  // size, digest, name: a name may hold anything but a line break or a tab.
  QList<QByteArray> lines{QByteArray(kHeader)};
  for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
    lines << QByteArray::number(it->size) + '\t' + it->sha256 + '\t' + it.key().toUtf8();
  for (const QString& name : notBackedUp_) lines << QByteArray(kNotBackedUp) + '\t' + name.toUtf8();
  lines << QByteArray(kEnd);
  QByteArray text;
  for (const QByteArray& line : lines) {
    if (line.size() > kMaxLineBytes) return false;
    text += line + '\n';
  }
  if (lines.size() > kMaxLines || text.size() > kMaxBytes) return false;
  QSaveFile file(setFolder + fileName());
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text);
  if (!file.commit()) return false;
  // The set is finished: it is no longer marked as being written.
  RemoveBackupSetMarks(setFolder);
  return true;
}

BackupManifest BackupManifest::read(const QString& setFolder) {
  BackupManifest manifest;
  const QString path = setFolder + fileName();
  const QByteArray bytes = readBounded(path, &manifest.damage_);
  if (bytes.isEmpty()) return manifest;
  QList<QByteArray> lines = bytes.split('\n');
  if (lines.last().isEmpty()) lines.removeLast();
  if (lines.size() > kMaxLines) {
    manifest.damage_ = QStringLiteral("备份清单“%1”超过%2行").arg(native(path)).arg(kMaxLines);
    return manifest;
  }
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i].size() > kMaxLineBytes) {
      manifest.damage_ =
          QStringLiteral("备份清单“%1”第%2行超过%3字节").arg(native(path)).arg(i + 1).arg(kMaxLineBytes);
      return manifest;
    }
  const auto text = [&lines](qsizetype i) {
    QByteArray line = lines[i];
    if (line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
  };
  if (text(0) != QString::fromUtf8(kHeader)) return manifest;
  const QString notBackedUp = QString::fromUtf8(kNotBackedUp) + QLatin1Char('\t');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QString line = text(i);
    if (line == QString::fromUtf8(kEnd)) {
      manifest.complete_ = true;
      break;
    }
    QString name;
    Entry entry;
    const bool missing = line.startsWith(notBackedUp);
    if (missing) {
      name = line.mid(notBackedUp.size());
    } else {
      const int tab = line.indexOf(QLatin1Char('\t'));
      bool ok = false;
      entry.size = line.left(tab).toLongLong(&ok);
      if (tab <= 0 || !ok) break;  // a damaged list proves nothing
      name = line.mid(tab + 1);
      // Older lists hold "size<tab>name".
      const int second = name.indexOf(QLatin1Char('\t'));
      if (second == 64 && isSha256(name.left(64))) {
        entry.sha256 = name.left(64).toLatin1();
        name = name.mid(65);
      }
    }
    if (!isNameInFolder(name)) {
      manifest.damage_ = QStringLiteral("备份清单“%1”第%2行的“%3”不是备份目录中的文件名")
                             .arg(native(path))
                             .arg(i + 1)
                             .arg(BackupManifest::readablePart(name));
      break;
    }
    if (missing)
      manifest.addNotBackedUp(name);
    else
      manifest.entries_.insert(name, entry);
  }
  if (!manifest.damage_.isEmpty()) manifest.complete_ = false;
  if (!manifest.complete_) {
    manifest.entries_.clear();
    manifest.notBackedUp_.clear();
  }
  return manifest;
}

QStringList BackupManifest::missingFrom(const QString& setFolder) const {
  QStringList missing;
  for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
    // A link in the set's place is not the set's file: it is not followed.
    struct stat st {};
    if (::lstat(QFile::encodeName(setFolder + it.key()).constData(), &st) != 0 || !S_ISREG(st.st_mode))
      missing << it.key();
  }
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
