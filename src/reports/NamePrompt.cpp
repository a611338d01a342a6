#include "NamePrompt.h"

#include "platform/Dialogs.h"

namespace mh {

QString NamePrompt::ask(const QString& question, QWidget* parent) {
  QString text = offered_;
  for (;;) {
    if (!dialogs().input(question, QString(), text, parent)) {
      offered_.clear();
      return QString();
    }
    const QString answer = text.trimmed();
    if (!answer.isEmpty()) {
      offered_ = text;
      return answer;
    }
    dialogs().warn(QStringLiteral("此处不能为空白"));
  }
}

}  // namespace mh
