// The condition dialog over a whole run of the program: the rows last built, loaded or reset in it (shown again at the
// next opening while a condition is in force) and the name prompt, which it shares with the report result window.
#include "ConditionSession.h"

#include <QFile>

#include "ConditionController.h"
#include "ConditionDialog.h"
#include "billmodel/BillTemplate.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "records/RecordStore.h"

namespace mh {

std::optional<RecordQuery> ConditionSession::run(const BillTemplate& tpl, const QString& recordDatabasePath,
                                                 const RecordQuery& inForce, QWidget* parent) {
  if (tpl.code.isEmpty() || tpl.count() == 0) {
    dialogs().warn(QStringLiteral("请先打开一种有字块的票据，再设定查询条件。"));
    return std::nullopt;
  }
  QVector<ConditionBlock> blocks;
  for (int i = 1; i <= tpl.count(); ++i) blocks.append({tpl.block(i).mnemonic, tpl.block(i).role()});
  QList<dao::ColumnInfo> columns;
  if (QFile::exists(recordDatabasePath)) {
    try {
      columns = RecordStore(recordDatabasePath, tpl.code).recordColumns();
    } catch (const dao::Error& e) {
      dialogs().error(QStringLiteral("读取记录数据库时出错：") + e.description());
      return std::nullopt;
    }
  }
  ConditionController controller(blocks, columns);
  // With a condition in force the rows show the last condition built or
  // loaded here; with none they start afresh.
  if (!inForce.conditions.isEmpty() && last_) controller.show(*last_);
  ConditionDialog dialog(controller, SavedConditionStore(recordDatabasePath), *prompt_, parent);
  dialog.exec();
  last_ = controller.choices();
  text_ = controller.inForceText();
  RecordQuery query;
  if (controller.inForce()) query = ConditionQuery(*controller.inForce());
  query.order = inForce.order;
  return query;
}

}  // namespace mh
