// An .xlsx workbook: a zip package (read through libzip, opened read-only) of XML parts (the sheet cells and shared
// strings read with expat as they are unpacked, the small parts with QXmlStreamReader).
#include "XlsxWorkbook.h"

#include <QFile>
#include <QXmlStreamReader>

#include "LibZip.h"
#include "PasswordProtection.h"
#include "RecordedSheetRows.h"
#include "XlsxDateStyles.h"
#include "XlsxRelationships.h"
#include "XlsxSheetRows.h"
#include "ZipPartDevice.h"

namespace mh {

namespace {

// One message for every package or part that cannot be unpacked or parsed, with the file's path at
// its end.
QString damaged(const QString& path) {
  return QStringLiteral("无法读取这个EXCEL文件（文件已损坏、已加密或不是EXCEL工作簿）：") + path;
}

// Boolean attributes count as true only when spelled "1" or "true"; any other value reads as
// false.
bool isTrue(QStringView v) { return v == u"1" || v == u"true"; }

}  // namespace

std::unique_ptr<XlsxWorkbook> XlsxWorkbook::open(const QString& path, QString* error, XlsxSheetRows::Pieces pieces) {
  // A non-empty failure text means the zip library itself could not be used, and that text is
  // passed on as the error.
  const LibZip& zip = LibZip::get();
  if (!zip.failure.isEmpty()) {
    *error = zip.failure;
    return nullptr;
  }
  int code = 0;
  // The path is converted to the local 8-bit file-name encoding that the zip open call takes.
  const QByteArray local = QFile::encodeName(path);
  zip_t* archive = zip.open(local.constData(), ZIP_RDONLY, &code);
  if (!archive) {
    *error = damaged(path);
    return nullptr;
  }
  // From here the workbook owns the archive: returning nullptr after a failed readStructure
  // destroys it, and its destructor discards the archive.
  std::unique_ptr<XlsxWorkbook> book(new XlsxWorkbook(archive, path, pieces));
  if (!book->readStructure(error)) return nullptr;
  return book;
}

XlsxWorkbook::~XlsxWorkbook() { LibZip::get().discard(archive_); }

std::unique_ptr<ZipPartDevice> XlsxWorkbook::openPart(const QString& part, qint64 limit, QString* error,
                                                      bool required) {
  const LibZip& zip = LibZip::get();
  const QByteArray name = part.toUtf8();
  // Names are looked up case-insensitively with their encoding guessed, so a part stored as
  // "XL/Workbook.xml" still matches.
  const zip_int64_t index = zip.nameLocate(archive_, name.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
  // A missing optional part leaves *error as it was, so its caller can tell "absent" from "present
  // but unreadable".
  if (index < 0) {
    if (required) *error = QStringLiteral("这不是EXCEL工作簿，无法读取：") + path_;
    return nullptr;
  }
  zip_stat_t st;
  zip.statInit(&st);
  // The uncompressed size must be known: it is checked against limit and later caps what
  // ZipPartDevice lets through.
  if (zip.statIndex(archive_, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    *error = damaged(path_);
    return nullptr;
  }
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    *error = PasswordProtectedMessage(path_);
    return nullptr;
  }
  // The limit is shown in whole MB by shifting 20 bits, e.g. a limit of 67108864 bytes reads as
  // 64.
  if (st.size > zip_uint64_t(limit)) {
    *error = QStringLiteral("这个EXCEL文件的部件“") + part + QStringLiteral("”解压后过大（超过") +
             QString::number(limit >> 20) + QStringLiteral("MB），无法读取：") + path_;
    return nullptr;
  }
  zip_file_t* file = zip.openIndex(archive_, zip_uint64_t(index), 0);
  if (!file) {
    *error = damaged(path_);
    return nullptr;
  }
  // The declared size goes to the device so that a part unpacking to more bytes than the directory
  // states fails the reading.
  return std::make_unique<ZipPartDevice>(zip, file, qint64(st.size));
}

bool XlsxWorkbook::readStructure(QString* error) {
  // The package's own relationships name the workbook part.
  QString workbookPart = QStringLiteral("xl/workbook.xml");
  // _rels/.rels is optional; without it the default workbook part name above is kept.
  if (auto rels = openPart(QStringLiteral("_rels/.rels"), WorkbookLimits::kOtherPartBytes, error, false)) {
    QHash<QString, XlsxRelationship> top;
    if (!ReadXlsxRelationships(rels.get(), QString(), top)) {
      *error = damaged(path_);
      return false;
    }
    // When several relationships have the officeDocument type, the last one visited wins.
    for (const XlsxRelationship& r : top)
      if (r.type.endsWith(QStringLiteral("/officeDocument"))) workbookPart = r.target;
  } else if (!error->isEmpty()) {
    return false;
  }
  const QString folder = XlsxFolderOf(workbookPart);
  QHash<QString, XlsxRelationship> rels;
  {
    // The workbook's relationships sit in a _rels folder beside it, e.g. folder F and part
    // F/workbook.xml give F/_rels/workbook.xml.rels, and plain _rels/workbook.xml.rels when the
    // folder is empty.
    const QString relsPart = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
                             workbookPart.section(u'/', -1) + QStringLiteral(".rels");
    auto device = openPart(relsPart, WorkbookLimits::kOtherPartBytes, error);
    if (!device || !ReadXlsxRelationships(device.get(), folder, rels)) {
      // ReadXlsxRelationships sets no message, so its failure gets the damaged text while an
      // openPart message is kept.
      if (error->isEmpty()) *error = damaged(path_);
      return false;
    }
  }
  auto device = openPart(workbookPart, WorkbookLimits::kOtherPartBytes, error);
  if (!device) return false;
  QXmlStreamReader xml(device.get());
  bool sawWorkbook = false;
  while (!xml.atEnd()) {
    // Only start elements matter; name() is the local name, so namespace prefixes do not affect
    // the matches.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QStringView tag = xml.name();
    if (tag == u"workbook") {
      sawWorkbook = true;
    } else if (tag == u"workbookPr") {
      date1904_ = isTrue(xml.attributes().value(QLatin1String("date1904")));
    } else if (tag == u"sheet") {
      QString relId;
      // The relationship id is found by local name "id", whatever its prefix; if several match,
      // the last wins.
      for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == u"id") relId = a.value().toString();
      // An unknown id yields an empty relationship, whose type is no worksheet, so that sheet gets
      // no part.
      const XlsxRelationship r = rels.value(relId);
      // names_ and sheetParts_ grow together, so the same index names a sheet and its part;
      // openSheet relies on this.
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
  // Shared-string parts are only noted here and read when a sheet is first opened; the styles are
  // read now, and a styles failure fails the whole open.
  for (const XlsxRelationship& r : rels) {
    if (r.type.endsWith(QStringLiteral("/sharedStrings"))) sharedStringParts_ << r.target;
    if (r.type.endsWith(QStringLiteral("/styles")) && !readStyles(r.target, error)) return false;
  }
  return true;
}

bool XlsxWorkbook::readSharedStrings(const QString& part, QString* error) {
  auto device = openPart(part, WorkbookLimits::kSharedStringPartBytes, error);
  if (!device) return false;
  switch (shared_.read(*device)) {
    case SharedStringTable::Read::Done:
      // A parse that finished still fails if the device failed, since the data may have been cut
      // off or overlong.
      if (!device->failed()) return true;
      break;
    case SharedStringTable::Read::TooManyStrings:
      *error =
          QStringLiteral("这个EXCEL工作簿的共享字符串超过%1个，无法读取：").arg(WorkbookLimits::kSharedStrings) + path_;
      return false;
    case SharedStringTable::Read::TooManyChars:
      *error =
          QStringLiteral("这个EXCEL工作簿的共享字符串共超过%1个字符，无法读取：").arg(WorkbookLimits::kSharedChars) +
          path_;
      return false;
    case SharedStringTable::Read::Damaged:
      break;
  }
  *error = damaged(path_);
  return false;
}

bool XlsxWorkbook::readStyles(const QString& part, QString* error) {
  auto device = openPart(part, WorkbookLimits::kOtherPartBytes, error);
  if (!device) return false;
  if (!ReadXlsxDateStyles(device.get(), dateStyles_)) {
    *error = damaged(path_);
    return false;
  }
  return true;
}

std::unique_ptr<SheetRowReader> XlsxWorkbook::openSheet(const QString& name, QString* error) {
  // The first sheet with this exact name is taken.
  const int index = int(names_.indexOf(name));
  if (index < 0) {
    *error = QStringLiteral("工作簿中没有工作表【") + name + QStringLiteral("】");
    return nullptr;
  }
  // The shared strings are read once, for the first sheet opened.
  if (!sharedRead_) {
    for (const QString& part : sharedStringParts_)
      if (!readSharedStrings(part, error)) return nullptr;
    // Set only after every part was read, so a failure leaves it false.
    sharedRead_ = true;
  }
  // The context points into this workbook's tables, so the reader depends on them.
  XlsxSheetRows::Context context{&shared_, &dateStyles_, date1904_};
  if (sheetParts_[index].isEmpty())  // a chart sheet: no cells
    return std::make_unique<XlsxSheetRows>(nullptr, context, name);
  // A sheet read to its end before is read back from its record.
  if (record_ && recordedSheet_ == index && record_->complete())
    return std::make_unique<RecordedSheetRows>(record_, context);
  auto device = openPart(sheetParts_[index], WorkbookLimits::kSheetPartBytes, error);
  if (!device) return nullptr;
  // A sheet found too long for a record is not recorded again.
  if (record_ && recordedSheet_ == index && record_->overflowed())
    return std::make_unique<XlsxSheetRows>(std::move(device), context, name, nullptr, pieces_);
  // A new record replaces the old one, so only the sheet opened last is kept; readers still
  // sharing the old record keep it alive.
  record_ = std::make_shared<RecordedSheet>();
  recordedSheet_ = index;
  return std::make_unique<XlsxSheetRows>(std::move(device), context, name, record_, pieces_);
}

}  // namespace mh
