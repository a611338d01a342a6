#pragma once
// Administration as the main program runs it: the real login, gate and
// operator dialogs, owned by the main window. It keeps who logged in at
// start-up for the tools panel: the one its own login let in, or, when the
// main program asked for the login before the window was built, the one
// given.
#include "Administration.h"
#include "AdministrationDeskHost.h"
#include "admin/LoggedInOperator.h"

namespace mh {

class AdministrationDesk : public Administration {
 public:
  explicit AdministrationDesk(AdministrationDeskHost& window, const admin::LoggedInOperator& loggedIn = {})
      : window_(window), loggedIn_(loggedIn) {}

  bool startupLogin(QString& userCaption, const std::function<void()>& workWhileChecking) override;
  bool checkPermission(ProtectedAction action) override;
  void showTools() override;
  void showOrganisation() override;
  admin::ExitChoice showExitDialog(bool presetSave) override;
  void runBackup(const QString& setFolder) override;
  bool verifyOperator(const QString& reason, QString& operatorName) override;

 private:
  AdministrationDeskHost& window_;
  admin::LoggedInOperator loggedIn_;
};

}  // namespace mh
