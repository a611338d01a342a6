#pragma once
// The backup runner window: shows the progress of one BackupRunner run,
// which starts by itself when the window is first shown, and hides itself at
// the end. It is the run's StepHost: each data file is waited for off the
// window's thread while the window keeps painting.
#include <QDialog>

#include "StepHost.h"

class QLabel;

namespace mh::admin {

class BackupProgressDialog : public QDialog, private StepHost {
  Q_OBJECT
 public:
  // Loading closes every open database object so the data files can be copied.
  // requestedFolder: the folder of the backup set (see BackupRunner).
  explicit BackupProgressDialog(const QString& requestedFolder, QWidget* parent = nullptr);

  QLabel* progressLabel = nullptr;

  // Runs the backup now (the first show does it by itself).
  void runBackup();
  // The set's folder after a run in which every step succeeded, else "".
  const QString& completeSet() const { return completeSet_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Escape does not stop a backup half-way.
  void reject() override;

 private:
  void showProgress(const QString& text) override;
  QString runStep(const std::function<QString()>& work) override;

  QStringList dataFiles_;
  QString requestedFolder_;
  QString completeSet_;
  bool started_ = false;
  bool running_ = false;
  int errorsSoFar_ = 0;
};

// Shows the runner modally with the caption ("" keeps "正在进行退出前的备份")
// for a set in requestedFolder. Returns the set's folder when every step
// succeeded, else "".
QString RunBackupDialog(const QString& requestedFolder, const QString& caption = QString(), QWidget* parent = nullptr);

}  // namespace mh::admin
