#pragma once
// The administration's own tools behind the panel's buttons: its dialogs,
// the real permission gate and program start; no template packages.
#include "ToolsActions.h"

namespace mh::admin {

class LoggedInOperator;

class AdministrationTools : public ToolsActions {
 public:
  // loggedIn must outlive the tools.
  explicit AdministrationTools(const LoggedInOperator& loggedIn) : loggedIn_(loggedIn) {}

  bool passGate(ProtectedAction action) override;
  bool startProgram(const QString& program) override;
  void showOrganisation() override;
  void showOperators() override;
  void showRights(const QString& setter) override;
  void showRestore() override;
  QString backUpInto(const QString& requestedFolder) override;
  bool templatePackagesConnected() const override { return false; }
  bool exportTemplates() override { return false; }
  bool importTemplates() override { return false; }

 private:
  const LoggedInOperator& loggedIn_;
};

}  // namespace mh::admin
