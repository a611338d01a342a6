#include "IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool load(const QString& path, Document& doc) {
  QFile f(paths::resolve(path));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = f.readAll();
  if (data.isEmpty()) return true;
  doc.eol = data.contains("\r\n") || !data.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
  doc.endsWithEol = data.endsWith('\n');
  const QList<QByteArray> raw = data.split('\n');
  for (int i = 0; i < raw.size(); ++i) {
    if (i == raw.size() - 1 && raw[i].isEmpty()) break;  // text after the last break
    QByteArray l = raw[i];
    if (l.endsWith('\r')) l.chop(1);
    doc.lines.append(parseLine(l));
  }
  return true;
}

bool save(const QString& path, const Document& doc) {
  QByteArray out;
  for (int i = 0; i < doc.lines.size(); ++i) {
    out += doc.lines[i].raw;
    if (i + 1 < doc.lines.size() || doc.endsWithEol) out += doc.eol;
  }
  QSaveFile f(paths::resolve(path));
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (f.write(out) != out.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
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
  Document doc;
  if (!load(path, doc)) return {};
  const int at = findKey(doc, findSection(doc, section), key);
  if (at < 0) return {};
  QString v = gbk::decode(gbk::cutAtCharacter(doc.lines[at].value, maxBytes));
  v.remove(QChar(0));
  return v;
}

bool IniFile::write(const QString& path, const QString& section, const QString& key, const QString& value) {
  Document doc;
  // A file that is there but cannot be read is left alone: writing the one
  // key alone would replace every other setting in it.
  if (!load(path, doc) && QFileInfo::exists(paths::resolve(path))) return false;
  const QByteArray keyLine = gbk::encode(key.trimmed()) + '=' + valueBytes(value);
  const auto range = findSection(doc, section);
  const int at = findKey(doc, range, key);
  if (at >= 0) {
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
  Document doc;
  if (!load(path, doc)) return true;
  const int at = findKey(doc, findSection(doc, section), key);
  if (at < 0) return true;
  doc.lines.removeAt(at);
  return save(path, doc);
}

QList<QPair<QString, QString>> IniFile::entries(const QString& path, const QString& section) {
  QList<QPair<QString, QString>> result;
  Document doc;
  if (!load(path, doc)) return result;
  const auto range = findSection(doc, section);
  if (range.first < 0) return result;
  for (int i = range.first + 1; i < range.second; ++i)
    if (doc.lines[i].kind == Line::Key) result.append({doc.lines[i].key, gbk::decode(doc.lines[i].value)});
  return result;
}

QStringList IniFile::sections(const QString& path) {
  QStringList result;
  Document doc;
  if (!load(path, doc)) return result;
  for (const Line& l : doc.lines)
    if (l.kind == Line::Section) result.append(l.section);
  return result;
}

}  // namespace mh
