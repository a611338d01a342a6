#include "ToolsController.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "FrmCorp.h"
#include "FrmExit2.h"
#include "FrmRestore.h"
#include "FrmUSER.h"
#include "FrmUSERqx.h"
#include "LogoScaler.h"
#include "Permission.h"
#include "SignatureOwner.h"
#include "common/DbFiles.h"
#include "common/Globals.h"
#include "platform/Dialogs.h"

namespace mh::admin {

ToolTargets DefaultToolTargets() {
  ToolTargets targets;
  targets.organisation = [] { ShowOrganisationDialog({}); };
  targets.operators = [] { ShowOperatorDialog(); };
  targets.rights = [](const QString& setter) { ShowRightsDialog(setter); };
  targets.restore = [] { ShowRestoreDialog({}); };
  targets.backup = [] { RunBackupDialog(QStringLiteral("软件备份")); };
  return targets;
}

ToolsController::ToolsController(ToolTargets targets) : targets_(std::move(targets)) {
  checkPermission = [](const QString& action, const QString& prompt) { return CheckPermission(action, prompt); };
  startDetached = [](const QString& program) { return QProcess::startDetached(program, {}); };
}

bool ToolsController::gate(const char* action, const char* prompt) {
  return checkPermission(QString::fromUtf8(action), QString::fromUtf8(prompt));
}

bool ToolsController::closeWith(std::function<void()> next) {
  pending_ = std::move(next);
  return true;
}

std::function<void()> ToolsController::takePending() { return std::exchange(pending_, {}); }

bool ToolsController::rightsLogin(QString& setter) {
  // Reserving actions is always a privileged operator's task: proved by the
  // start-up login or by a password typed now.
  if (gCurrentUserLevel == QLatin1String("9")) {
    setter = gCurrentUserName;
    return true;
  }
  const OperatorProof proof = VerifyOperator(QStringLiteral("*设置权限控制，需要验证特权用户权限"));
  if (!proof.verified) return false;
  if (proof.level != QLatin1String("9")) {
    dialogs().warn(QStringLiteral("您是普通用户【") + proof.operatorName + QStringLiteral("】不能设置“权限控制”！"));
    return false;
  }
  setter = proof.operatorName;
  return true;
}

bool ToolsController::click(Button button) {
  switch (button) {
    case Button::Logo:
      if (!gate("公司LOGO等信息设定", "*公司LOGO等信息设定，需要验证权限")) return false;
      return closeWith(targets_.organisation);
    case Button::Clerk:
      if (!gate("用户信息与登录设置", "*用户信息与登录设置，需要验证权限")) return false;
      return closeWith(targets_.operators);
    case Button::Restore:
      if (!gate("软件恢复", "*软件恢复功能，需要验证权限")) return false;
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
      if (!gate("软件备份", "*软件备份功能，需要验证权限")) return false;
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
  gBackupFolder = folder + BackupSetName(QDateTime::currentDateTime()) + QLatin1Char('/');
  if (targets_.backup) targets_.backup();
  if (!gBackupFolder.isEmpty())
    dialogs().info(QStringLiteral("已经成功备份于:\r\n") + QDir::toNativeSeparators(gBackupFolder));
}

}  // namespace mh::admin
