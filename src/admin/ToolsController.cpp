#include "ToolsController.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "OrganisationDialog.h"
#include "BackupProgressDialog.h"
#include "RestoreDialog.h"
#include "OperatorDialog.h"
#include "RightsDialog.h"
#include "LogoScaler.h"
#include "Permission.h"
#include "SignatureOwner.h"
#include "common/DbFiles.h"
#include "platform/Dialogs.h"

namespace mh::admin {

ToolTargets DefaultToolTargets(const LoggedInOperator& loggedIn) {
  ToolTargets targets;
  targets.organisation = [] { ShowOrganisationDialog({}); };
  targets.operators = [&loggedIn] { ShowOperatorDialog(loggedIn); };
  targets.rights = [](const QString& setter) { ShowRightsDialog(setter); };
  targets.restore = [] { ShowRestoreDialog({}); };
  targets.backup = [](const QString& requested) { return RunBackupDialog(requested, QStringLiteral("软件备份")); };
  return targets;
}

ToolsController::ToolsController(ToolTargets targets, const LoggedInOperator& loggedIn)
    : targets_(std::move(targets)), loggedIn_(loggedIn) {
  checkPermission = [](ProtectedAction action) { return CheckPermission(action); };
  startDetached = [](const QString& program) { return QProcess::startDetached(program, {}); };
}

bool ToolsController::gate(ProtectedAction action) { return checkPermission(action); }

bool ToolsController::closeWith(std::function<void()> next) {
  pending_ = std::move(next);
  return true;
}

std::function<void()> ToolsController::takePending() { return std::exchange(pending_, {}); }

bool ToolsController::rightsLogin(QString& setter) {
  // Reserving actions is always a privileged operator's task: proved by the
  // start-up login or by a password typed now.
  if (loggedIn_.isPrivileged()) {
    setter = loggedIn_.name();
    return true;
  }
  const OperatorProof proof = VerifyOperator(QStringLiteral("*设置权限控制，需要验证特权用户权限"));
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
    case Button::Logo:
      if (!gate(ProtectedAction::OrganisationSettings)) return false;
      return closeWith(targets_.organisation);
    case Button::Clerk:
      if (!gate(ProtectedAction::OperatorSettings)) return false;
      return closeWith(targets_.operators);
    case Button::Restore:
      if (!gate(ProtectedAction::Restore)) return false;
      return closeWith(targets_.restore);
    case Button::ClerkVIP: {
      QString setter;
      if (!rightsLogin(setter)) return false;
      auto rights = targets_.rights;
      return closeWith([rights, setter] {
        if (rights) rights(setter);
      });
    }
    case Button::BK:
      if (!gate(ProtectedAction::Backup)) return false;
      return closeWith([this] { runBackup(); });
    case Button::Resizer: {
      const QString tool = LogoScaler::ToolPath();
      if (!QFileInfo(tool).isFile() || !startDetached(tool)) {
        dialogs().error(QStringLiteral("图片批改工具丢失！"));
        return false;
      }
      return closeWith({});
    }
    case Button::Out:
    case Button::In: {
      const bool out = button == Button::Out;
      const auto& run = out ? targets_.templateExport : targets_.templateImport;
      if (!run) {
        dialogs().info(out ? QStringLiteral("模版导出功能尚未接入本版本。") : QStringLiteral("模版导入功能尚未接入本版本。"));
        return false;
      }
      return run() ? closeWith({}) : false;
    }
    case Button::Close:
      return closeWith({});
  }
  return false;
}

QString ToolsController::BackupSetName(const QDateTime& when) {
  const QTime t = when.time();
  return when.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + QString::number(t.hour()) +
         QString::number(t.minute()) + QString::number(t.second());
}

void ToolsController::runBackup() {
  const QString folder = DefaultBackupFolder();
  if (!QDir().mkpath(folder)) {
    dialogs().warn(QStringLiteral("无法创建备份目录：") + QDir::toNativeSeparators(folder));
    return;
  }
  const QString requested = folder + BackupSetName(QDateTime::currentDateTime()) + QLatin1Char('/');
  const QString set = targets_.backup ? targets_.backup(requested) : QString();
  if (!set.isEmpty()) dialogs().info(QStringLiteral("已经成功备份于:\r\n") + QDir::toNativeSeparators(set));
}

}  // namespace mh::admin
