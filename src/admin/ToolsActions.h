#pragma once
// What the tools panel opens and asks: the tools behind its buttons, the
// permission gate and the start of a program. AdministrationTools is the
// administration's own set; the main program hands in one that also touches
// its window (the organisation's title area, the reload after a restore) and
// runs the template packages of the bill types.
#include <QString>

#include "common/ProtectedAction.h"

namespace mh::admin {

class ToolsActions {
 public:
  virtual ~ToolsActions() = default;

  // The permission gate: true when the action may run.
  virtual bool passGate(ProtectedAction action) = 0;
  // Starts a program without waiting for it; false when it could not start.
  virtual bool startProgram(const QString& program) = 0;

  virtual void showOrganisation() = 0;                 // OrganisationDialog
  virtual void showOperators() = 0;                    // OperatorDialog
  virtual void showRights(const QString& setter) = 0;  // RightsDialog
  virtual void showRestore() = 0;                      // RestoreDialog
  // BackupProgressDialog for a set in the requested folder; returns the
  // set's folder when every step succeeded, else "".
  virtual QString backUpInto(const QString& requestedFolder) = 0;

  // Whether the template packages are part of this program at all.
  virtual bool templatePackagesConnected() const = 0;
  // The template packages run while the panel is shown; true when they came
  // to their end (the panel then closes), false when their gate refused or
  // their preparation failed (the panel stays).
  virtual bool exportTemplates() = 0;
  virtual bool importTemplates() = 0;
};

}  // namespace mh::admin
