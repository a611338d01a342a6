// Whether a compound document is a workbook protected by a password: it holds an encrypted package, or its
// workbook stream begins with the record that says the rest is encrypted.
#include "PasswordProtection.h"

#include "BiffRecords.h"
#include "CompoundFile.h"

namespace mh {

namespace {

using namespace biff;

quint16 u16(const QByteArray& b, qsizetype at) {
  return at + 2 <= b.size() ? quint16(uchar(b[at]) | uchar(b[at + 1]) << 8) : 0;
}

}  // namespace

QString PasswordProtectedMessage(const QString& path) {
  return QStringLiteral("这个EXCEL工作簿设有密码保护，无法读取；请先在电子表格程序中取消密码，再选择它：") + path;
}

bool IsPasswordProtectedWorkbook(const QString& path) {
  CompoundFile file(path);
  if (!file.open()) return false;
  const QVector<CompoundFile::Entry> entries = file.entries();
  if (entries.isEmpty()) return false;
  for (const CompoundFile::Entry& e : entries)
    if (e.name == QStringLiteral("EncryptedPackage")) return true;
  for (const CompoundFile::Entry& e : entries) {
    if (e.name != QStringLiteral("Workbook") && e.name != QStringLiteral("Book")) continue;
    // The records after the opening one; their headers stay readable when
    // the rest is encrypted.
    const QByteArray head = file.head(e, entries.first());
    qsizetype at = 4 + u16(head, 2);
    while (at + 4 <= head.size()) {
      const quint16 type = u16(head, at);
      if (type == kFilePass) return true;
      if (type == kBoundSheet || type == kEndOfFile) break;
      at += 4 + u16(head, at + 2);
    }
  }
  return false;
}

}  // namespace mh
