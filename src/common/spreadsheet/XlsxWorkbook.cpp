#include "XlsxWorkbook.h"

#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>

#include "SpreadsheetValues.h"

namespace mh {

namespace {

// One part of the package, unpacked as it is read; never more bytes than the
// zip directory declared for it.
class ZipPartDevice : public QIODevice {
 public:
  ZipPartDevice(zip_file_t* file, qint64 declared) : file_(file), declared_(declared) { open(QIODevice::ReadOnly); }
  ~ZipPartDevice() override { zip_fclose(file_); }
  bool isSequential() const override { return true; }
  bool failed() const { return failed_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (failed_) return -1;
    const qint64 left = declared_ - read_;
    if (left <= 0) {
      // Anything beyond the declared size is a damaged or crafted package.
      char probe;
      if (zip_fread(file_, &probe, 1) > 0) failed_ = true;
      return failed_ ? -1 : 0;
    }
    const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(std::min(maxSize, left)));
    if (n < 0) {
      failed_ = true;
      return -1;
    }
    read_ += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  zip_file_t* file_;
  qint64 declared_;
  qint64 read_ = 0;
  bool failed_ = false;
};

QString damaged(const QString& path) {
  return QStringLiteral("无法读取这个EXCEL文件（文件已损坏、已加密或不是EXCEL工作簿）：") + path;
}

// "xl/worksheets/../a.xml" -> "xl/a.xml"; targets relative to the folder of
// the part whose relationships name them, or absolute from the package root.
QString resolvePart(const QString& fromFolder, const QString& target) {
  QString joined = target.startsWith(u'/') ? target.mid(1) : (fromFolder.isEmpty() ? target : fromFolder + u'/' + target);
  QStringList parts;
  for (const QString& p : joined.split(u'/', Qt::SkipEmptyParts)) {
    if (p == QStringLiteral(".")) continue;
    if (p == QStringLiteral("..")) {
      if (!parts.isEmpty()) parts.removeLast();
      continue;
    }
    parts << p;
  }
  return parts.join(u'/');
}

QString folderOf(const QString& part) {
  const qsizetype slash = part.lastIndexOf(u'/');
  return slash < 0 ? QString() : part.left(slash);
}

struct Relationship {
  QString type;
  QString target;  // resolved part name
};

// Reads a relationships part: Id -> relationship.
bool readRelationships(QIODevice* device, const QString& sourceFolder, QHash<QString, Relationship>& out) {
  QXmlStreamReader xml(device);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
      const QXmlStreamAttributes a = xml.attributes();
      if (a.value(QLatin1String("TargetMode")) != u"External")
        out.insert(a.value(QLatin1String("Id")).toString(),
                   {a.value(QLatin1String("Type")).toString(), resolvePart(sourceFolder, a.value(QLatin1String("Target")).toString())});
    }
  }
  return !xml.hasError();
}

bool isTrue(QStringView v) { return v == u"1" || v == u"true"; }

// ISO 8601 date text of a t="d" cell as the other dates read.
QString isoCellDate(const QString& text) {
  QString t = text;
  t.replace(u'T', u' ');
  if (t.endsWith(u'Z')) t.chop(1);
  const qsizetype dot = t.indexOf(u'.');
  if (dot > 0) t.truncate(dot);
  if (t.endsWith(QStringLiteral(" 00:00:00"))) t.chop(9);
  return t;
}

}  // namespace

std::unique_ptr<XlsxWorkbook> XlsxWorkbook::open(const QString& path, QString* error) {
  int code = 0;
  const QByteArray local = QFile::encodeName(path);
  zip_t* archive = zip_open(local.constData(), ZIP_RDONLY, &code);
  if (!archive) {
    *error = damaged(path);
    return nullptr;
  }
  std::unique_ptr<XlsxWorkbook> book(new XlsxWorkbook(archive, path));
  if (!book->readStructure(error)) return nullptr;
  return book;
}

XlsxWorkbook::~XlsxWorkbook() { zip_discard(archive_); }

std::unique_ptr<QIODevice> XlsxWorkbook::openPart(const QString& part, QString* error, bool required) {
  const QByteArray name = part.toUtf8();
  const zip_int64_t index = zip_name_locate(archive_, name.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
  if (index < 0) {
    if (required) *error = QStringLiteral("这不是EXCEL工作簿，无法读取：") + path_;
    return nullptr;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive_, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    *error = damaged(path_);
    return nullptr;
  }
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    *error = QStringLiteral("这个EXCEL文件设有密码，无法读取：") + path_;
    return nullptr;
  }
  if (st.size > zip_uint64_t(kMaxUnpackedBytes - unpacked_)) {
    *error = QStringLiteral("这个EXCEL文件解压后过大（超过") + QString::number(kMaxUnpackedBytes >> 20) +
             QStringLiteral("MB），无法读取：") + path_;
    return nullptr;
  }
  zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
  if (!file) {
    *error = damaged(path_);
    return nullptr;
  }
  unpacked_ += qint64(st.size);
  return std::make_unique<ZipPartDevice>(file, qint64(st.size));
}

bool XlsxWorkbook::readStructure(QString* error) {
  // The package's own relationships name the workbook part.
  QString workbookPart = QStringLiteral("xl/workbook.xml");
  if (auto rels = openPart(QStringLiteral("_rels/.rels"), error, false)) {
    QHash<QString, Relationship> top;
    if (!readRelationships(rels.get(), QString(), top)) {
      *error = damaged(path_);
      return false;
    }
    for (const Relationship& r : top)
      if (r.type.endsWith(QStringLiteral("/officeDocument"))) workbookPart = r.target;
  } else if (!error->isEmpty()) {
    return false;
  }
  const QString folder = folderOf(workbookPart);
  QHash<QString, Relationship> rels;
  {
    const QString relsPart =
        (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + workbookPart.section(u'/', -1) +
        QStringLiteral(".rels");
    auto device = openPart(relsPart, error);
    if (!device || !readRelationships(device.get(), folder, rels)) {
      if (error->isEmpty()) *error = damaged(path_);
      return false;
    }
  }
  auto device = openPart(workbookPart, error);
  if (!device) return false;
  QXmlStreamReader xml(device.get());
  bool sawWorkbook = false;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QStringView tag = xml.name();
    if (tag == u"workbook") {
      sawWorkbook = true;
    } else if (tag == u"workbookPr") {
      date1904_ = isTrue(xml.attributes().value(QLatin1String("date1904")));
    } else if (tag == u"sheet") {
      QString relId;
      for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == u"id") relId = a.value().toString();
      const Relationship r = rels.value(relId);
      names_ << xml.attributes().value(QLatin1String("name")).toString();
      // Chart and dialog sheets are listed but hold no cells.
      sheetParts_ << (r.type.endsWith(QStringLiteral("/worksheet")) ? r.target : QString());
      xml.skipCurrentElement();
    }
  }
  if (xml.hasError() || !sawWorkbook) {
    *error = xml.hasError() ? damaged(path_) : QStringLiteral("这不是EXCEL工作簿，无法读取：") + path_;
    return false;
  }
  device.reset();
  for (const Relationship& r : rels) {
    if (r.type.endsWith(QStringLiteral("/sharedStrings")) && !readSharedStrings(r.target, error)) return false;
    if (r.type.endsWith(QStringLiteral("/styles")) && !readStyles(r.target, error)) return false;
  }
  return true;
}

bool XlsxWorkbook::readSharedStrings(const QString& part, QString* error) {
  auto device = openPart(part, error);
  if (!device) return false;
  QXmlStreamReader xml(device.get());
  QString text;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QStringView tag = xml.name();
      if (tag == u"si") text.clear();
      else if (tag == u"t") text += xml.readElementText();
      else if (tag == u"rPh") xml.skipCurrentElement();  // phonetic guide, not part of the text
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"si") {
      shared_.append(text);
    }
  }
  if (xml.hasError()) {
    *error = damaged(path_);
    return false;
  }
  return true;
}

bool XlsxWorkbook::readStyles(const QString& part, QString* error) {
  auto device = openPart(part, error);
  if (!device) return false;
  QXmlStreamReader xml(device.get());
  QHash<int, QString> formats;
  bool inCellXfs = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QStringView tag = xml.name();
      if (tag == u"numFmt") {
        formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(), xml.attributes().value(QLatin1String("formatCode")).toString());
      } else if (tag == u"cellXfs") {
        inCellXfs = true;
      } else if (tag == u"xf" && inCellXfs) {
        const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
        dateStyles_.append(spreadsheet::isDateFormat(id, formats.value(id)));
      }
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
      inCellXfs = false;
    }
  }
  if (xml.hasError()) {
    *error = damaged(path_);
    return false;
  }
  return true;
}

bool XlsxWorkbook::readSheet(const QString& name, SheetContents& out, QString* error,
                             const std::function<bool()>& keepGoing) {
  out = SheetContents{};
  const int index = int(names_.indexOf(name));
  if (index < 0) {
    *error = QStringLiteral("工作簿中没有工作表【") + name + QStringLiteral("】");
    return false;
  }
  if (sheetParts_[index].isEmpty()) return true;  // a chart sheet: no cells
  // Each reading counts afresh against the size limit.
  unpacked_ = 0;
  auto device = openPart(sheetParts_[index], error);
  if (!device) return false;
  QXmlStreamReader xml(device.get());
  int row = 0;
  int column = 0;
  int rowsRead = 0;
  const auto sheetDamaged = [&] {
    *error = QStringLiteral("工作表【") + name + QStringLiteral("】无法读取，文件可能已损坏");
    return false;
  };
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QStringView tag = xml.name();
    if (tag == u"row") {
      const QStringView r = xml.attributes().value(QLatin1String("r"));
      bool ok = false;
      const int given = r.toInt(&ok);
      row = ok ? given : row + 1;
      if (row < 1 || row > 1048576) return sheetDamaged();
      column = 0;
      if (keepGoing && ++rowsRead % 2048 == 0 && !keepGoing()) {
        error->clear();
        return false;
      }
    } else if (tag == u"c") {
      const QXmlStreamAttributes a = xml.attributes();
      const QStringView ref = a.value(QLatin1String("r"));
      int refRow = 0;
      if (ref.isEmpty()) {
        ++column;
      } else if (!spreadsheet::parseCellReference(ref, column, refRow)) {
        return sheetDamaged();
      }
      if (refRow != 0) row = refRow;
      if (row < 1) return sheetDamaged();
      // The type is decided before the children are read (they move the reader on).
      const QStringView t = a.value(QLatin1String("t"));
      const char type = t.isEmpty() || t == u"n" ? 'n'
                        : t == u"s"                ? 's'
                        : t == u"inlineStr" || t == u"str" ? 'i'
                        : t == u"b"                ? 'b'
                        : t == u"e"                ? 'e'
                        : t == u"d"                ? 'd'
                                                   : '?';
      const int style = a.value(QLatin1String("s")).toInt();
      QString value;
      bool hasValue = false;
      // The cell's children: <v>, <is> (inline string), <f> (formula).
      while (xml.readNextStartElement()) {
        const QStringView child = xml.name();
        if (child == u"v") {
          value = xml.readElementText();
          hasValue = true;
        } else if (child == u"is") {
          hasValue = true;
          while (xml.readNextStartElement()) {
            if (xml.name() == u"t") {
              value += xml.readElementText();
            } else if (xml.name() == u"r") {
              while (xml.readNextStartElement()) {
                if (xml.name() == u"t") value += xml.readElementText();
                else xml.skipCurrentElement();
              }
            } else {
              xml.skipCurrentElement();
            }
          }
        } else {
          xml.skipCurrentElement();
        }
      }
      if (!hasValue) continue;
      SheetCell cell;
      if (type == 's') {
        bool ok = false;
        const int i = value.toInt(&ok);
        if (!ok || i < 0 || i >= shared_.size()) return sheetDamaged();
        cell.kind = SheetCell::Kind::Text;
        cell.text = shared_[i];
      } else if (type == 'i') {
        cell.kind = SheetCell::Kind::Text;
        cell.text = value;
      } else if (type == 'b') {
        cell.kind = SheetCell::Kind::Boolean;
        cell.text = value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
      } else if (type == 'e') {
        cell.kind = SheetCell::Kind::Error;
        cell.text = value;
      } else if (type == 'd') {
        cell.kind = SheetCell::Kind::Date;
        cell.text = isoCellDate(value.trimmed());
      } else if (type == 'n') {
        bool ok = false;
        const double number = QStringView(value).trimmed().toDouble(&ok);
        if (!ok) return sheetDamaged();
        QString date;
        if (style >= 0 && style < dateStyles_.size() && dateStyles_[style])
          date = spreadsheet::serialDateText(number, date1904_);
        if (!date.isEmpty()) {
          cell.kind = SheetCell::Kind::Date;
          cell.text = date;
        } else {
          cell.kind = SheetCell::Kind::Number;
          cell.text = spreadsheet::numberText(number);
          cell.number = number;
        }
      }
      out.put(row, column, std::move(cell));
    }
  }
  if (xml.hasError() || static_cast<ZipPartDevice*>(device.get())->failed()) return sheetDamaged();
  return true;
}

}  // namespace mh
