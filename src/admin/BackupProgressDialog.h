#pragma once
// The backup runner window: shows the progress of one BackupRunner run,
// which starts by itself when the window is first shown, and hides itself at
// the end.
#include <QDialog>

class QLabel;

namespace mh::admin {

class BackupProgressDialog : public QDialog {
  Q_OBJECT
 public:
  // Loading closes every open database object so the data files can be copied.
  // requestedFolder: the folder of the backup set (see BackupRunner).
  explicit BackupProgressDialog(const QString& requestedFolder, QWidget* parent = nullptr);

  QLabel* lbl2 = nullptr;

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
