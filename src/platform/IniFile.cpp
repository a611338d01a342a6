// Private-profile INI files in the GBK code page.
#include "IniFile.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QThread>
#include <memory>
#include <mutex>

#include "Dialogs.h"
#include "Gbk.h"
#include "PathRules.h"

namespace mh {
namespace {

struct Line {
  QByteArray raw;      // the line as stored, without its line break
  QString section;     // for a section header: its name
  QString key;         // for a key line: its name (trimmed)
  QByteArray value;    // for a key line: the bytes after the first '='
  enum Kind { Other, Section, Key } kind = Other;
};

struct Document {
  QList<Line> lines;
  QByteArray eol = "\r\n";
  bool endsWithEol = true;
};

Line parseLine(const QByteArray& raw) {
  Line line;
  line.raw = raw;
  const QByteArray t = raw.trimmed();
  if (t.startsWith('[')) {
    const int close = t.indexOf(']');
    if (close > 0) {
      line.kind = Line::Section;
      line.section = gbk::decode(t.mid(1, close - 1)).trimmed();
      return line;
    }
  }
  if (t.isEmpty() || t.startsWith(';')) return line;
  const int eq = raw.indexOf('=');
  if (eq < 0) return line;
  line.kind = Line::Key;
  line.key = gbk::decode(raw.left(eq)).trimmed();
  line.value = raw.mid(eq + 1);
  return line;
}

Document parse(const QByteArray& data) {
  Document doc;
  if (data.isEmpty()) return doc;
  doc.eol = data.contains("\r\n") || !data.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
  doc.endsWithEol = data.endsWith('\n');
  const QList<QByteArray> raw = data.split('\n');
  for (int i = 0; i < raw.size(); ++i) {
    if (i == raw.size() - 1 && raw[i].isEmpty()) break;  // text after the last break
    QByteArray l = raw[i];
    if (l.endsWith('\r')) l.chop(1);
    doc.lines.append(parseLine(l));
  }
  return doc;
}

// What identifies one version of a file: a write through a temporary file
// changes the inode, an edit in place the size or the change time.
struct FileVersion {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const FileVersion& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

bool versionOf(const QString& path, FileVersion& version) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  version = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  return true;
}

// Each settings file is read and parsed once per version: start-up alone
// asks Set.ini for dozens of keys. Our own writes drop their entry.
struct CachedDocument {
  FileVersion version;
  std::shared_ptr<const Document> doc;  // null: the file was refused
};

std::mutex& cacheMutex() {
  static std::mutex m;
  return m;
}

QHash<QString, CachedDocument>& cache() {
  static QHash<QString, CachedDocument> c;
  return c;
}

void forget(const QString& resolvedPath) {
  std::lock_guard<std::mutex> lock(cacheMutex());
  cache().remove(resolvedPath);
}

// Told once per version of a file, and only on the window's thread (worker
// threads of the picture tool read settings too).
void reportTooLarge(const QString& path, qint64 size) {
  const QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread()) return;
  dialogs().warn(QStringLiteral("设置文件“%1”有%2 MB，远大于任何设置文件，没有读取；其中的设置按未设置处理。")
                     .arg(QDir::toNativeSeparators(path))
                     .arg(size / (1024.0 * 1024.0), 0, 'f', 1));
}

// The parsed file, or null when it is missing, unreadable or too large.
std::shared_ptr<const Document> load(const QString& path) {
  const QString resolved = paths::resolve(path);
  FileVersion version;
  if (!versionOf(resolved, version)) {
    forget(resolved);
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(cacheMutex());
    const auto it = cache().constFind(resolved);
    if (it != cache().cend() && it->version == version) return it->doc;
  }
  std::shared_ptr<const Document> doc;
  bool tooLarge = false;
  if (version.size > IniFile::kMaxFileBytes) {
    tooLarge = true;
  } else {
    QFile f(resolved);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    // At most one byte more than allowed: a file that grew since the stat
    // is refused too, without reading all of it.
    const QByteArray data = f.read(IniFile::kMaxFileBytes + 1);
    if (data.size() > IniFile::kMaxFileBytes) tooLarge = true;
    else doc = std::make_shared<const Document>(parse(data));
  }
  {
    std::lock_guard<std::mutex> lock(cacheMutex());
    cache().insert(resolved, {version, doc});
  }
  if (tooLarge) reportTooLarge(resolved, version.size);
  return doc;
}

bool save(const QString& path, const Document& doc) {
  QByteArray out;
  for (int i = 0; i < doc.lines.size(); ++i) {
    out += doc.lines[i].raw;
    if (i + 1 < doc.lines.size() || doc.endsWithEol) out += doc.eol;
  }
  const QString resolved = paths::resolve(path);
  forget(resolved);
  QSaveFile f(resolved);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(out) != out.size()) {
    f.cancelWriting();
    return false;
  }
  const bool ok = f.commit();
  forget(resolved);
  return ok;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index range [begin, end) of the lines of the first section named section,
// begin = index of its header; {-1, -1} when absent.
std::pair<int, int> findSection(const Document& doc, const QString& section) {
  for (int i = 0; i < doc.lines.size(); ++i) {
    if (doc.lines[i].kind == Line::Section && sameName(doc.lines[i].section, section.trimmed())) {
      int end = i + 1;
      while (end < doc.lines.size() && doc.lines[end].kind != Line::Section) ++end;
      return {i, end};
    }
  }
  return {-1, -1};
}

int findKey(const Document& doc, std::pair<int, int> range, const QString& key) {
  if (range.first < 0) return -1;
  for (int i = range.first + 1; i < range.second; ++i)
    if (doc.lines[i].kind == Line::Key && sameName(doc.lines[i].key, key.trimmed())) return i;
  return -1;
}

// A value is one line: line breaks inside it would split the file.
QByteArray valueBytes(const QString& value) {
  QString v = value;
  v.replace(QLatin1Char('\r'), QLatin1Char(' '));
  v.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return gbk::encode(v);
}

}  // namespace

QString IniFile::read(const QString& path, const QString& section, const QString& key, int maxBytes) {
  const auto loaded = load(path);
  if (!loaded) return {};
  const Document& doc = *loaded;
  const int at = findKey(doc, findSection(doc, section), key);
  if (at < 0) return {};
  QString v = gbk::decode(gbk::cutAtCharacter(doc.lines[at].value, maxBytes));
  v.remove(QChar(0));
  return v;
}

bool IniFile::write(const QString& path, const QString& section, const QString& key, const QString& value) {
  // A file that is there but cannot be read (or is refused as too large) is
  // left alone: writing the one key alone would replace every other setting
  // in it.
  const auto loaded = load(path);
  if (!loaded && QFileInfo::exists(paths::resolve(path))) return false;
  Document doc = loaded ? *loaded : Document();
  const QByteArray keyLine = gbk::encode(key.trimmed()) + '=' + valueBytes(value);
  const auto range = findSection(doc, section);
  const int at = findKey(doc, range, key);
  if (at >= 0) {
    // The same line already there: the file is left as it is (no rewrite,
    // no sync), as the program writes back settings it has just read.
    if (doc.lines[at].raw == keyLine) return true;
    doc.lines[at] = parseLine(keyLine);
  } else if (range.first >= 0) {
    // After the section's last non-blank line, so blank separators stay below it.
    int insertAt = range.second;
    while (insertAt - 1 > range.first && doc.lines[insertAt - 1].raw.trimmed().isEmpty()) --insertAt;
    doc.lines.insert(insertAt, parseLine(keyLine));
  } else {
    if (!doc.lines.isEmpty() && !doc.lines.last().raw.trimmed().isEmpty()) doc.lines.append(parseLine(""));
    doc.lines.append(parseLine('[' + gbk::encode(section.trimmed()) + ']'));
    doc.lines.append(parseLine(keyLine));
    doc.endsWithEol = true;
  }
  return save(path, doc);
}

bool IniFile::removeKey(const QString& path, const QString& section, const QString& key) {
  const auto loaded = load(path);
  if (!loaded) return true;
  Document doc = *loaded;
  const int at = findKey(doc, findSection(doc, section), key);
  if (at < 0) return true;
  doc.lines.removeAt(at);
  return save(path, doc);
}

QList<QPair<QString, QString>> IniFile::entries(const QString& path, const QString& section) {
  QList<QPair<QString, QString>> result;
  const auto loaded = load(path);
  if (!loaded) return result;
  const Document& doc = *loaded;
  const auto range = findSection(doc, section);
  if (range.first < 0) return result;
  for (int i = range.first + 1; i < range.second; ++i)
    if (doc.lines[i].kind == Line::Key) result.append({doc.lines[i].key, gbk::decode(doc.lines[i].value)});
  return result;
}

QStringList IniFile::sections(const QString& path) {
  QStringList result;
  const auto loaded = load(path);
  if (!loaded) return result;
  const Document& doc = *loaded;
  for (const Line& l : doc.lines)
    if (l.kind == Line::Section) result.append(l.section);
  return result;
}

}  // namespace mh
