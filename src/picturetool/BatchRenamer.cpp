// The batch rename over the ticked entries of the file list: in copy mode each file is copied into a new folder
// "MHSTB_Rename_<date><time>" inside the source folder under its new name; in move mode it is renamed where it is.
#include "BatchRenamer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "RenameNumbering.h"
#include "platform/RenameWithoutReplacing.h"

namespace mh::snapscale {

namespace {

QString withSeparator(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// A folder that did not exist before: name, else name_2, name_3 ...
QString makeNewFolder(const QString& parent, const QString& name) {
  QDir dir(parent);
  for (int n = 1; n < 1000; ++n) {
    const QString candidate = n == 1 ? name : name + QLatin1Char('_') + QString::number(n);
    if (dir.exists(candidate)) continue;
    // mkdir fails when the name came into being meanwhile, so the folder is
    // never one someone else made.
    if (dir.mkdir(candidate)) return withSeparator(dir.absoluteFilePath(candidate));
    if (!dir.exists(candidate)) return {};
  }
  return {};
}

// Copies from to to; never replaces an existing to.
bool copyNoReplace(const QString& from, const QString& to, bool& clash) {
  clash = QFileInfo::exists(to);
  if (clash) return false;
  return QFile::copy(from, to);  // refuses an existing target as well
}

}  // namespace

QString BatchRenamer::copyFolderName(const QDateTime& when) {
  const QDate d = when.date();
  const QTime t = when.time();
  return QStringLiteral("MHSTB_Rename_") + d.toString(QStringLiteral("yyyyMMdd")) + QString::number(t.hour()) +
         QString::number(t.minute()) + QString::number(t.second());
}

bool BatchRenamer::renameNoReplace(const QString& from, const QString& to, bool& clash) {
  return RenameWithoutReplacing(from, to, clash);
}

BatchRenamer::Outcome BatchRenamer::run(const Request& r) {
  Outcome out;
  const QString source = withSeparator(r.folder);
  out.copyFolder = makeNewFolder(source, copyFolderName(r.now));
  if (r.copyMode && out.copyFolder.isEmpty()) return out;
  int k = 0;
  for (const BatchEntry& e : r.entries) {
    if (!e.ticked) continue;
    ++k;
    const QString name = RenameNumbering::newName(e.name, r.prefix, r.start + double(r.step) * k, r.suffix);
    const QString from = source + e.name;
    if (!QFileInfo(from).isFile()) continue;  // gone since the list was made: its number is used up
    bool clash = false;
    const bool ok = r.copyMode ? copyNoReplace(from, out.copyFolder + name, clash)
                               : (name == e.name || renameNoReplace(from, source + name, clash));
    if (ok) {
      ++out.done;
    } else if (clash) {
      ++out.clashes;
      out.clashedNames << e.name;
    } else {
      ++out.failed;
      out.failedNames << e.name;
    }
  }
  return out;
}

namespace {

// Up to ten names; a longer list ends in "等".
QString someNames(const QStringList& names) {
  constexpr int kShown = 10;
  QString text = names.mid(0, kShown).join(QStringLiteral("、"));
  if (names.size() > kShown) text += QStringLiteral("等");
  return text;
}

}  // namespace

QString BatchRenamer::summary(const Outcome& out, bool copyMode, const QString& folder) {
  if (copyMode && out.copyFolder.isEmpty()) return QStringLiteral("无法建立复制目录：") + folder;
  QString text = QStringLiteral("完成了%1个文件的重新命名。").arg(out.done);
  if (out.clashes > 0)
    text += QStringLiteral("\r\n%1个文件的新名称已被占用，未改名：").arg(out.clashes) + someNames(out.clashedNames);
  if (out.failed > 0)
    text += QStringLiteral("\r\n%1个文件无法复制或改名：").arg(out.failed) + someNames(out.failedNames);
  return text;
}

}  // namespace mh::snapscale
