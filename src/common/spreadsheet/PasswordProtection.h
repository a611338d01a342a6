#pragma once
// Whether a compound document (the container of .xls workbooks, and of
// .xlsx workbooks once a password encrypts them) is a workbook protected by
// a password: it holds an encrypted package, or its workbook stream begins
// with the record that says the rest is encrypted. Reads only the
// container's directory and the first bytes of that stream.
#include <QString>

namespace mh {

bool IsPasswordProtectedWorkbook(const QString& path);
// What the import says of such a workbook.
QString PasswordProtectedMessage(const QString& path);

}  // namespace mh
