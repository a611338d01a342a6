#pragma once
// Administration for tests of the main window: every answer comes from a
// function the test sets, and nothing modal is shown. Without one set, the
// login lets the program start, the gate opens, the exit question quits.
#include <QString>
#include <functional>

#include "mainwindow/Administration.h"

class ScriptedAdministration : public mh::Administration {
 public:
  // Given the work the real login runs while it checks a typed password.
  std::function<bool(QString& userCaption, const std::function<void()>& workWhileChecking)> login;
  std::function<bool(mh::ProtectedAction action)> gate;
  std::function<void()> tools;
  std::function<void()> organisation;
  std::function<mh::admin::ExitChoice(bool presetSave)> exitDialog;
  std::function<void(const QString& setFolder)> backup;
  std::function<bool(const QString& reason, QString& operatorName)> verify;  // unset: cancelled

  bool startupLogin(QString& userCaption, const std::function<void()>& workWhileChecking) override {
    return login ? login(userCaption, workWhileChecking) : true;
  }
  bool checkPermission(mh::ProtectedAction action) override { return gate ? gate(action) : true; }
  void showTools() override {
    if (tools) tools();
  }
  void showOrganisation() override {
    if (organisation) organisation();
  }
  mh::admin::ExitChoice showExitDialog(bool presetSave) override {
    return exitDialog ? exitDialog(presetSave) : mh::admin::ExitChoice{.quit = true};
  }
  void runBackup(const QString& setFolder) override {
    if (backup) backup(setFolder);
  }
  bool verifyOperator(const QString& reason, QString& operatorName) override {
    return verify && verify(reason, operatorName);
  }
};
