#pragma once
// Administration as the main program runs it: the real login, gate and
// operator dialogs, owned by the main window.
#include "Administration.h"

namespace mh {

class FrmMain;

class AdministrationDesk : public Administration {
 public:
  explicit AdministrationDesk(FrmMain& window) : window_(window) {}

  bool startupLogin(QString& userCaption) override;
  bool checkPermission(const QString& action, const QString& prompt) override;
  void showTools() override;
  void showOrganisation() override;
  QString showExitDialog(bool presetSave, QString& backupFolder) override;
  void runBackup() override;

 private:
  FrmMain& window_;
};

}  // namespace mh
