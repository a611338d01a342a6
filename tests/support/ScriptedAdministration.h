#pragma once
// Administration for tests of the main window: every answer comes from a
// function the test sets, and nothing modal is shown. Without one set, the
// login lets the program start, the gate opens, the exit question quits.
#include <QString>
#include <functional>

#include "mainwindow/Administration.h"

class ScriptedAdministration : public mh::Administration {
 public:
  std::function<bool(QString& userCaption)> login;
  std::function<bool(const QString& action, const QString& prompt)> gate;
  std::function<void()> tools;
  std::function<void()> organisation;
  std::function<QString(bool presetSave, QString& backupFolder)> exitDialog;
  std::function<void()> backup;

  bool startupLogin(QString& userCaption) override { return login ? login(userCaption) : true; }
  bool checkPermission(const QString& action, const QString& prompt) override {
    return gate ? gate(action, prompt) : true;
  }
  void showTools() override {
    if (tools) tools();
  }
  void showOrganisation() override {
    if (organisation) organisation();
  }
  QString showExitDialog(bool presetSave, QString& backupFolder) override {
    return exitDialog ? exitDialog(presetSave, backupFolder) : QStringLiteral("00");
  }
  void runBackup() override {
    if (backup) backup();
  }
};
