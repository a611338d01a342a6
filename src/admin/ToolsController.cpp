// What the tools panel ToolsPanel does, free of widgets: each button passes its gate (or, for the rights, a privileged
// login) and then closes the panel and opens its tool.
#include "ToolsController.h"

#include <QDir>
#include <QFileInfo>

#include "LogoScaler.h"
#include "Permission.h"
#include "SignatureOwner.h"
#include "common/DbFiles.h"
#include "platform/Dialogs.h"

namespace mh::admin {

ToolsController::ToolsController(ToolsActions& actions, const LoggedInOperator& loggedIn)
    : actions_(actions), loggedIn_(loggedIn) {}

// Every branch that closes the panel returns through here, so a true result always comes with
// pending_ set; an empty function closes the panel with nothing to open afterwards.
bool ToolsController::closeWith(std::function<void()> next) {
  pending_ = std::move(next);
  return true;
}

// std::exchange leaves pending_ empty, so the tool runs at most once however often this is called.
std::function<void()> ToolsController::takePending() { return std::exchange(pending_, {}); }

// Fills setter only on true; on false it is left untouched and the panel stays open.
bool ToolsController::rightsLogin(QString& setter) {
  // Reserving actions is always a privileged operator's task: proved by the
  // start-up login or by a password typed now.
  if (loggedIn_.isPrivileged()) {
    setter = loggedIn_.name();
    return true;
  }
  // Refused, the password dialog stays loaded: the next press offers the
  // operator just refused.
  const OperatorProof proof =
      VerifyOperator(QStringLiteral("*设置权限控制，需要验证特权用户权限"), NotPrivilegedProof::KeepDialog);
  // An unverified proof ends here without a message of its own; a verified operator below the
  // privileged level is warned by name below.
  if (!proof.verified) return false;
  if (proof.level != OperatorLevel::Privileged) {
    dialogs().warn(QStringLiteral("您是普通用户【") + proof.operatorName + QStringLiteral("】不能设置“权限控制”！"));
    return false;
  }
  setter = proof.operatorName;
  return true;
}

bool ToolsController::click(Button button) {
  switch (button) {
    case Button::Organisation:
      if (!actions_.passGate(ProtectedAction::OrganisationSettings)) return false;
      // Each tool lambda holds actions_ by reference, so the ToolsActions must still exist when
      // ShowToolsPanel runs the pending tool.
      return closeWith([&actions = actions_] { actions.showOrganisation(); });
    case Button::Operators:
      if (!actions_.passGate(ProtectedAction::OperatorSettings)) return false;
      return closeWith([&actions = actions_] { actions.showOperators(); });
    case Button::Restore:
      if (!actions_.passGate(ProtectedAction::Restore)) return false;
      return closeWith([&actions = actions_] { actions.showRestore(); });
    case Button::Rights: {
      QString setter;
      if (!rightsLogin(setter)) return false;
      // setter is a local of this case, so it is captured by value for the later call.
      return closeWith([&actions = actions_, setter] { actions.showRights(setter); });
    }
    case Button::Backup:
      if (!actions_.passGate(ProtectedAction::Backup)) return false;
      // Captures this: the backup runs on this controller after the panel closes, while
      // ShowToolsPanel still holds the panel and its controller.
      return closeWith([this] { runBackup(); });
    case Button::PictureTool: {
      const QString tool = LogoScaler::toolPath();
      // The program starts before the panel closes, so nothing is left pending; a missing file and
      // a failed start get the same error and keep the panel open.
      if (!QFileInfo(tool).isFile() || !actions_.startProgram(tool)) {
        dialogs().error(QStringLiteral("图片批改工具丢失！"));
        return false;
      }
      return closeWith({});
    }
    case Button::TemplateExport:
    case Button::TemplateImport: {
      const bool out = button == Button::TemplateExport;
      if (!actions_.templatePackagesConnected()) {
        dialogs().info(out ? QStringLiteral("模版导出功能尚未接入本版本。") : QStringLiteral("模版导入功能尚未接入本版本。"));
        return false;
      }
      // The packages run while the panel is still up; only their true result closes it.
      return (out ? actions_.exportTemplates() : actions_.importTemplates()) ? closeWith({}) : false;
    }
    case Button::Close:
      return closeWith({});
  }
  // Reached only for a value outside the enum, which keeps the panel open.
  return false;
}

QString ToolsController::backupSetName(const QDateTime& when) {
  const QTime t = when.time();
  return when.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + QString::number(t.hour()) +
         QString::number(t.minute()) + QString::number(t.second());
}

void ToolsController::runBackup() {
  const QString folder = DefaultBackupFolder();
  // mkpath also succeeds when the folder already exists; only a failure to create it ends here.
  if (!QDir().mkpath(folder)) {
    dialogs().warn(QStringLiteral("无法创建备份目录：") + QDir::toNativeSeparators(folder));
    return;
  }
  const QString requested = folder + backupSetName(QDateTime::currentDateTime()) + QLatin1Char('/');
  // An empty answer means a step failed, and nothing more is shown here.
  const QString set = actions_.backUpInto(requested);
  if (!set.isEmpty()) dialogs().info(QStringLiteral("已经成功备份于:\r\n") + QDir::toNativeSeparators(set));
}

}  // namespace mh::admin
