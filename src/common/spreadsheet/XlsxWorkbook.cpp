#include "XlsxWorkbook.h"

#include <expat.h>

#include <QFile>
#include <QXmlStreamReader>
#include <atomic>
#include <charconv>
#include <cstring>
#include <future>
#include <thread>

#include "LibZip.h"
#include "SpreadsheetValues.h"

namespace mh {

namespace {

// One part of the package, unpacked as it is read; never more bytes than the
// zip directory declared for it.
class ZipPartDevice : public QIODevice {
 public:
  ZipPartDevice(const LibZip& zip, zip_file_t* file, qint64 declared) : zip_(zip), file_(file), declared_(declared) {
    open(QIODevice::ReadOnly);
  }
  ~ZipPartDevice() override { zip_.close(file_); }
  bool isSequential() const override { return true; }
  bool failed() const { return failed_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (failed_) return -1;
    const qint64 left = declared_ - read_;
    if (left <= 0) {
      // Anything beyond the declared size is a damaged or crafted package.
      char probe;
      if (zip_.read(file_, &probe, 1) > 0) failed_ = true;
      return failed_ ? -1 : 0;
    }
    const zip_int64_t n = zip_.read(file_, data, zip_uint64_t(std::min(maxSize, left)));
    if (n < 0) {
      failed_ = true;
      return -1;
    }
    read_ += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  const LibZip& zip_;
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
  QString joined =
      target.startsWith(u'/') ? target.mid(1) : (fromFolder.isEmpty() ? target : fromFolder + u'/' + target);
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
                   {a.value(QLatin1String("Type")).toString(),
                    resolvePart(sourceFolder, a.value(QLatin1String("Target")).toString())});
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

// What the workbook tells about every cell of its sheets.
struct CellContext {
  const QVector<QString>& shared;
  const QVector<bool>& dateStyles;
  bool date1904;
};

enum class RowsRead { Done, Damaged, Stopped, NeedsWholeSheet };

// Reads the cells of a worksheet's XML as expat hands out its elements (a
// sheet holds millions of them, so nothing here allocates per element unless
// the cell keeps it). Elements are matched by local name, as the namespace
// prefix is the writer's choice.
class SheetRowsParser {
 public:
  SheetRowsParser(const CellContext& context, SheetContents& out, bool inChunk, const std::function<bool()>& keepGoing,
                  const std::atomic<bool>* stop)
      : context_(context), out_(out), inChunk_(inChunk), keepGoing_(keepGoing), stop_(stop) {}

  // Parses the text made of the given spans in turn (a piece of a sheet is
  // parsed where it lies, between a copied start and end).
  RowsRead parse(std::initializer_list<QByteArrayView> spans) {
    XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
    if (!parser) return RowsRead::Damaged;
    parser_ = parser;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &SheetRowsParser::onStart, &SheetRowsParser::onEnd);
    XML_SetCharacterDataHandler(parser, &SheetRowsParser::onText);
    bool ok = true;
    const QByteArrayView* last = spans.end() - 1;
    for (const QByteArrayView* span = spans.begin(); ok && span != spans.end(); ++span)
      ok = XML_Parse(parser, span->data(), int(span->size()), span == last) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (result_ != RowsRead::Done) return result_;
    return ok ? RowsRead::Done : RowsRead::Damaged;
  }

 private:
  // Where the reader is: outside any cell, in a cell (children other than
  // <v> and <is> skipped), in its <v>, in its <is> (<t> and <r><t> read).
  enum class Place { Outside, Cell, Value, Inline, InlineRun, InlineText, Skipped };

  static const char* localName(const char* name) {
    const char* bar = std::strrchr(name, '|');
    return bar ? bar + 1 : name;
  }
  static const char* attribute(const char** attrs, const char* wanted) {
    for (; attrs[0]; attrs += 2)
      if (std::strcmp(localName(attrs[0]), wanted) == 0) return attrs[1];
    return nullptr;
  }
  // The attribute as a QString reusing one buffer (no allocation per cell).
  const QString& scratch(const char* text) {
    scratch_.resize(0);
    const std::size_t n = std::strlen(text);
    bool ascii = true;
    for (std::size_t i = 0; i < n && ascii; ++i) ascii = static_cast<unsigned char>(text[i]) < 0x80;
    if (ascii)
      scratch_.append(QLatin1StringView(text, qsizetype(n)));
    else
      scratch_ = QString::fromUtf8(text, qsizetype(n));
    return scratch_;
  }
  void fail(RowsRead why) {
    if (result_ == RowsRead::Done) result_ = why;
    XML_StopParser(parser_, XML_FALSE);
  }

  static void XMLCALL onStart(void* self, const char* name, const char** attrs) {
    static_cast<SheetRowsParser*>(self)->start(localName(name), attrs);
  }
  static void XMLCALL onEnd(void* self, const char* name) { static_cast<SheetRowsParser*>(self)->end(localName(name)); }
  static void XMLCALL onText(void* self, const char* text, int length) {
    auto* p = static_cast<SheetRowsParser*>(self);
    if (p->place_ == Place::Value || p->place_ == Place::InlineText) p->value_.append(text, std::size_t(length));
  }

  void start(const char* tag, const char** attrs) {
    switch (place_) {
      case Place::Outside:
        if (std::strcmp(tag, "row") == 0)
          startRow(attrs);
        else if (std::strcmp(tag, "c") == 0)
          startCell(attrs);
        return;
      case Place::Cell:
        if (std::strcmp(tag, "v") == 0) {
          value_.clear();
          hasValue_ = true;
          place_ = Place::Value;
        } else if (std::strcmp(tag, "is") == 0) {
          value_.clear();
          hasValue_ = true;
          place_ = Place::Inline;
        } else {
          skip(Place::Cell);
        }
        return;
      case Place::Inline:
        if (std::strcmp(tag, "t") == 0) {
          textReturn_ = Place::Inline;
          place_ = Place::InlineText;
        } else if (std::strcmp(tag, "r") == 0) {
          place_ = Place::InlineRun;
        } else {
          skip(Place::Inline);
        }
        return;
      case Place::InlineRun:
        if (std::strcmp(tag, "t") == 0) {
          textReturn_ = Place::InlineRun;
          place_ = Place::InlineText;
        } else {
          skip(Place::InlineRun);
        }
        return;
      case Place::Value:
      case Place::InlineText:
        fail(RowsRead::Damaged);  // a text element holds text only
        return;
      case Place::Skipped:
        ++skipDepth_;
        return;
    }
  }

  void end(const char*) {
    switch (place_) {
      case Place::Outside:
        return;
      case Place::Skipped:
        if (--skipDepth_ == 0) place_ = skipReturn_;
        return;
      case Place::Value:
        place_ = Place::Cell;
        return;
      case Place::InlineText:
        place_ = textReturn_;
        return;
      case Place::InlineRun:
        place_ = Place::Inline;
        return;
      case Place::Inline:
        place_ = Place::Cell;
        return;
      case Place::Cell:
        place_ = Place::Outside;
        endCell();
        return;
    }
  }

  void skip(Place back) {
    skipReturn_ = back;
    skipDepth_ = 1;
    place_ = Place::Skipped;
  }

  void startRow(const char** attrs) {
    const char* r = attribute(attrs, "r");
    bool ok = false;
    const int given = r ? scratch(r).toInt(&ok) : 0;
    if (!ok && inChunk_) return fail(RowsRead::NeedsWholeSheet);  // a piece cannot count rows
    row_ = ok ? given : row_ + 1;
    if (row_ < 1 || row_ > 1048576) return fail(RowsRead::Damaged);
    column_ = 0;
    if (++rowsRead_ % 1024 == 0 && ((keepGoing_ && !keepGoing_()) || (stop_ && stop_->load())))
      return fail(RowsRead::Stopped);
  }

  void startCell(const char** attrs) {
    const char* ref = nullptr;
    const char* t = nullptr;
    const char* s = nullptr;
    for (; attrs[0]; attrs += 2) {
      const char* a = localName(attrs[0]);
      if (a[0] != 0 && a[1] == 0) {
        if (a[0] == 'r')
          ref = attrs[1];
        else if (a[0] == 't')
          t = attrs[1];
        else if (a[0] == 's')
          s = attrs[1];
      }
    }
    int refRow = 0;
    if (!ref || !*ref) {
      ++column_;
    } else if (!spreadsheet::parseCellReference(scratch(ref), column_, refRow)) {
      return fail(RowsRead::Damaged);
    }
    if (refRow != 0) row_ = refRow;
    if (row_ < 1) return fail(RowsRead::Damaged);
    const auto is = [t](const char* v) { return std::strcmp(t, v) == 0; };
    type_ = !t || !*t || is("n")             ? 'n'
            : is("s")                        ? 's'
            : is("inlineStr") || is("str")   ? 'i'
            : is("b")                        ? 'b'
            : is("e")                        ? 'e'
            : is("d")                        ? 'd'
                                             : '?';
    style_ = s ? scratch(s).toInt() : 0;
    hasValue_ = false;
    value_.clear();
    place_ = Place::Cell;
  }

  // A number's text read without a QString when it is plainly written; any
  // other spelling goes through Qt's reading as before.
  static bool readNumber(const std::string& text, double& number) {
    std::size_t from = 0;
    std::size_t to = text.size();
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (from < to && space(text[from])) ++from;
    while (to > from && space(text[to - 1])) --to;
    bool plain = from < to;
    for (std::size_t i = from; i < to && plain; ++i) {
      const char c = text[i];
      plain = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E';
    }
    if (plain) {
      const auto [end, ec] = std::from_chars(text.data() + from, text.data() + to, number);
      if (ec == std::errc() && end == text.data() + to) return true;
    }
    bool ok = false;
    number = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toDouble(&ok);
    return ok;
  }

  void endCell() {
    if (!hasValue_) return;
    SheetCell cell;
    if (type_ == 's') {
      bool ok = false;
      const int i = scratch(value_.c_str()).toInt(&ok);
      if (!ok || i < 0 || i >= context_.shared.size()) return fail(RowsRead::Damaged);
      cell.kind = SheetCell::Kind::Text;
      cell.text = context_.shared[i];
    } else if (type_ == 'i') {
      cell.kind = SheetCell::Kind::Text;
      cell.text = QString::fromUtf8(value_.data(), qsizetype(value_.size()));
    } else if (type_ == 'b') {
      cell.kind = SheetCell::Kind::Boolean;
      cell.text = QString::fromUtf8(value_.data(), qsizetype(value_.size())).trimmed() == u"1"
                      ? QStringLiteral("TRUE")
                      : QStringLiteral("FALSE");
    } else if (type_ == 'e') {
      cell.kind = SheetCell::Kind::Error;
      cell.text = QString::fromUtf8(value_.data(), qsizetype(value_.size()));
    } else if (type_ == 'd') {
      cell.kind = SheetCell::Kind::Date;
      cell.text = isoCellDate(QString::fromUtf8(value_.data(), qsizetype(value_.size())).trimmed());
    } else if (type_ == 'n') {
      double number = 0;
      if (!readNumber(value_, number)) return fail(RowsRead::Damaged);
      QString date;
      if (style_ >= 0 && style_ < context_.dateStyles.size() && context_.dateStyles[style_])
        date = spreadsheet::serialDateText(number, context_.date1904);
      if (!date.isEmpty()) {
        cell.kind = SheetCell::Kind::Date;
        cell.text = date;
      } else {
        cell.kind = SheetCell::Kind::Number;
        cell.text = spreadsheet::numberText(number);
        cell.number = number;
      }
    } else {
      return;
    }
    out_.put(row_, column_, std::move(cell));
  }

  const CellContext& context_;
  SheetContents& out_;
  const bool inChunk_;
  const std::function<bool()>& keepGoing_;
  const std::atomic<bool>* stop_;
  XML_Parser parser_ = nullptr;
  RowsRead result_ = RowsRead::Done;
  Place place_ = Place::Outside;
  Place skipReturn_ = Place::Outside;
  Place textReturn_ = Place::Inline;
  int skipDepth_ = 0;
  int row_ = 0;
  int column_ = 0;
  int rowsRead_ = 0;
  char type_ = 'n';
  int style_ = 0;
  bool hasValue_ = false;
  std::string value_;
  QString scratch_;
};

// The rows of a worksheet's XML cut into pieces that parse on their own:
// each piece is whole <row> elements, read inside a copy of the root start
// tag (head, so its namespace declarations hold) and the closing tags.
// Empty when the part is not laid out so plainly (then it is read in one go).
QVector<QByteArrayView> rowPieces(const QByteArray& xml, int pieces, QByteArray& head) {
  if (xml.startsWith("\xff\xfe") || xml.startsWith("\xfe\xff")) return {};
  const qsizetype root = xml.indexOf("<worksheet");
  const qsizetype data = xml.indexOf("<sheetData>");
  const qsizetype dataEnd = xml.lastIndexOf("</sheetData>");
  if (root < 0 || data < root || dataEnd < data) return {};
  const qsizetype rootEnd = xml.indexOf('>', root);
  if (rootEnd < 0 || rootEnd > data || xml[rootEnd - 1] == '/') return {};
  head = xml.mid(root, rootEnd - root + 1) + "<sheetData>";
  QVector<QByteArrayView> out;
  qsizetype from = data + 11;
  for (int k = 1; k <= pieces; ++k) {
    qsizetype to = dataEnd;
    if (k < pieces) {
      to = from + (dataEnd - from) / (pieces - k + 1);
      to = xml.indexOf("<row", to);
      while (to >= 0 && to < dataEnd && xml[to + 4] != ' ' && xml[to + 4] != '>') to = xml.indexOf("<row", to + 4);
      if (to < 0 || to > dataEnd) to = dataEnd;
    }
    out << QByteArrayView(xml).sliced(from, to - from);
    from = to;
  }
  return out;
}

}  // namespace

std::unique_ptr<XlsxWorkbook> XlsxWorkbook::open(const QString& path, QString* error) {
  const LibZip& zip = LibZip::get();
  if (!zip.failure.isEmpty()) {
    *error = zip.failure;
    return nullptr;
  }
  int code = 0;
  const QByteArray local = QFile::encodeName(path);
  zip_t* archive = zip.open(local.constData(), ZIP_RDONLY, &code);
  if (!archive) {
    *error = damaged(path);
    return nullptr;
  }
  std::unique_ptr<XlsxWorkbook> book(new XlsxWorkbook(archive, path));
  if (!book->readStructure(error)) return nullptr;
  return book;
}

XlsxWorkbook::~XlsxWorkbook() { LibZip::get().discard(archive_); }

std::unique_ptr<QIODevice> XlsxWorkbook::openPart(const QString& part, QString* error, bool required) {
  const LibZip& zip = LibZip::get();
  const QByteArray name = part.toUtf8();
  const zip_int64_t index = zip.nameLocate(archive_, name.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
  if (index < 0) {
    if (required) *error = QStringLiteral("这不是EXCEL工作簿，无法读取：") + path_;
    return nullptr;
  }
  zip_stat_t st;
  zip.statInit(&st);
  if (zip.statIndex(archive_, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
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
  zip_file_t* file = zip.openIndex(archive_, zip_uint64_t(index), 0);
  if (!file) {
    *error = damaged(path_);
    return nullptr;
  }
  unpacked_ += qint64(st.size);
  return std::make_unique<ZipPartDevice>(zip, file, qint64(st.size));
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
    const QString relsPart = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
                             workbookPart.section(u'/', -1) + QStringLiteral(".rels");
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
      if (tag == u"si")
        text.clear();
      else if (tag == u"t")
        text += xml.readElementText();
      else if (tag == u"rPh")
        xml.skipCurrentElement();  // phonetic guide, not part of the text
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
        formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                       xml.attributes().value(QLatin1String("formatCode")).toString());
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
  const auto sheetDamaged = [&] {
    *error = QStringLiteral("工作表【") + name + QStringLiteral("】无法读取，文件可能已损坏");
    return false;
  };
  const auto stopped = [&] {
    error->clear();
    out = SheetContents{};
    return false;
  };
  // Unpacked whole (within the size limit), so a large sheet can be parsed
  // in pieces on several cores.
  const QByteArray xml = device->readAll();
  if (static_cast<ZipPartDevice*>(device.get())->failed()) return sheetDamaged();
  device.reset();
  const CellContext context{shared_, dateStyles_, date1904_};

  const int cores = int(std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
  QByteArray head;
  const QVector<QByteArrayView> pieces =
      xml.size() >= (qsizetype(4) << 20) && cores > 1 ? rowPieces(xml, cores, head) : QVector<QByteArrayView>{};
  const QByteArrayView tail("</sheetData></worksheet>");
  if (!pieces.isEmpty()) {
    std::atomic<bool> stop{false};
    QVector<SheetContents> parts(pieces.size());
    std::vector<std::future<RowsRead>> running;
    for (int k = 0; k < pieces.size(); ++k)
      running.push_back(std::async(std::launch::async, [&, k] {
        return SheetRowsParser(context, parts[k], true, {}, &stop).parse({head, pieces[k], tail});
      }));
    bool whole = true;
    for (auto& r : running) {
      while (r.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready)
        if (keepGoing && !keepGoing()) stop = true;
      if (r.get() != RowsRead::Done) whole = false;
    }
    if (stop) return stopped();
    if (whole) {
      // Pieces hold rows in file order; a row given twice keeps its last cells.
      for (SheetContents& part : parts) {
        if (out.rows.size() < part.lastRow) out.rows.resize(part.lastRow);
        for (int r = 1; r <= part.lastRow; ++r) {
          QVector<SheetCell>& cells = part.rows[r - 1];
          if (cells.isEmpty()) continue;
          if (out.rows[r - 1].isEmpty()) {
            out.rows[r - 1].swap(cells);
            continue;
          }
          for (int c = 1; c <= cells.size(); ++c)
            if (cells[c - 1].kind != SheetCell::Kind::Empty) out.put(r, c, std::move(cells[c - 1]));
        }
        out.lastRow = std::max(out.lastRow, part.lastRow);
        out.lastColumn = std::max(out.lastColumn, part.lastColumn);
      }
      return true;
    }
    out = SheetContents{};  // read it again in one go, which tells the fault
  }
  switch (SheetRowsParser(context, out, false, keepGoing, nullptr).parse({xml})) {
    case RowsRead::Done:
      return true;
    case RowsRead::Stopped:
      return stopped();
    default:
      out = SheetContents{};
      return sheetDamaged();
  }
}

}  // namespace mh
