// Step 1 of the bill-type wizard without its window: adding, renaming and deleting categories in billsort.ini.
#include "CategoryController.h"

#include <QDir>

#include "BillCodeRules.h"
#include "BillTypeTable.h"
#include "CategoryFile.h"
#include "common/DbFiles.h"
#include "common/MainDatabasePath.h"
#include "platform/Dialogs.h"

namespace mh::billtypes {
namespace {

// Builds the error text for a failed write of billsort.ini: the file's full path in the platform's
// separators, then the caller's sentence about what could not be done.
QString unwritable(const QString& what) {
  return QStringLiteral("无法写入类别文件“%1”，%2").arg(QDir::toNativeSeparators(CategoryFilePath()), what);
}

}  // namespace

// A stored line whose code matches case-insensitively wins, so typing "ab" over a stored "AB"
// hands over the stored line unchanged; only when no line matches is code=name built from the
// arguments.
QString CategoryController::lineFor(const QString& categoryCode, const QString& categoryName) const {
  // The file keeps the key in the case it was first written; the bill-type
  // dialog selects its list item by the line as stored.
  for (const QString& line : CategoryLines())
    if (CategoryCodeOfLine(line).compare(categoryCode, Qt::CaseInsensitive) == 0) return line;
  return categoryCode + QLatin1Char('=') + categoryName;
}

CategoryController::Outcome CategoryController::next() {
  // Checks run in a fixed order (blank code, code rules, name rules); the first refusal warns and
  // names the box to focus, and step 2 is not opened.
  QString c = code.trimmed();
  if (c.isEmpty()) {
    dialogs().warn(QStringLiteral("【大类代码】不能为空白"));
    return {false, QString(), Field::Code};
  }
  // Only the first two characters count, matching the two-character limit of the code box.
  c = c.left(2);
  if (const QString reason = CategoryCodeRefusal(c); !reason.isEmpty()) {
    dialogs().warn(reason);
    return {false, QString(), Field::Code};
  }
  const QString n = name.trimmed();
  if (const QString reason = CategoryNameRefusal(n); !reason.isEmpty()) {
    dialogs().warn(reason);
    return {false, QString(), Field::Name};
  }
  // The stored name picks the case: none means add, the same name means a duplicate that stops
  // here, and any other name means a rename that needs a yes first.
  const QString stored = CategoryName(c);
  const QString shown = c + QLatin1Char('.') + n;
  if (stored.isEmpty()) {
    if (!WriteCategory(c, n)) {
      dialogs().error(unwritable(QStringLiteral("未能添加【") + shown + QStringLiteral("】。")));
      // An empty Outcome keeps step 1 open and leaves the focus where it is.
      return {};
    }
    services_.treeChanged();
    dialogs().info(QStringLiteral("已经成功添加了【") + shown + QStringLiteral("】！"));
  } else if (stored == n) {
    dialogs().warn(shown + QStringLiteral(" 已经存在！"));
    return {};
  } else {
    const QString before = c + QLatin1Char('.') + stored;
    if (!dialogs().askYesNo(QStringLiteral("您是要将【") + before + QStringLiteral("】更改为【") + shown +
                            QStringLiteral("】")))
      return {};
    if (!WriteCategory(c, n)) {
      dialogs().error(unwritable(QStringLiteral("未能将【") + before + QStringLiteral("】更改为【") + shown +
                                 QStringLiteral("】。")));
      return {};
    }
    services_.treeChanged();
    dialogs().info(QStringLiteral("您已经成功将【") + before + QStringLiteral("】更改为【") + shown +
                   QStringLiteral("】\r\n该类别所属的各种票据已经做了相应的变动！"));
  }
  // Both a successful add and a successful rename continue to step 2 with this category
  // preselected.
  return {true, lineFor(c, n), Field::None};
}

void CategoryController::remove() {
  // Code is cut the same way as in next(); an empty code is treated as no category and reaches the
  // warning below.
  const QString c = code.trimmed().left(2);
  const QString n = c.isEmpty() ? QString() : CategoryName(c);
  if (n.isEmpty()) {
    // Nothing to delete: saying "deleted" here would report a success that
    // never happened.
    dialogs().warn(QStringLiteral("没有代码为【") + c + QStringLiteral("】的票据大类。"));
    return;
  }
  const QString shown = c + QLatin1Char('.') + n;
  if (!dialogs().askYesNo(QStringLiteral("您是要将【") + shown + QStringLiteral("】删除吗？"))) return;
  // After the yes, passGate must also allow the deletion; either refusal returns with no message.
  if (!services_.passGate(ProtectedAction::CategoryDelete)) return;
  try {
    int inUse = 0;
    {
      auto db = OpenDataFile(MainDatabasePath());
      inUse = CountBillTypesInCategory(*db, c);
      db->close();
    }
    if (inUse > 0) {
      dialogs().warn(QStringLiteral("代码为【") + c + QStringLiteral("】类的票据已经被【") + QString::number(inUse) +
                     QStringLiteral("】种票据所占用，只有无占用的票据类别才可以被删除！"));
      return;
    }
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
    return;
  }
  // DeleteCategory rereads the file, so a line still present afterwards is reported as an error.
  if (!DeleteCategory(c)) {
    dialogs().error(unwritable(QStringLiteral("未能删除【") + shown + QStringLiteral("】。")));
    return;
  }
  services_.treeChanged();
  dialogs().info(QStringLiteral("已经成功删除了【") + shown + QStringLiteral("】！"));
}

}  // namespace mh::billtypes
