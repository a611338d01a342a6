#pragma once
// The backup runner window: shows the progress of one BackupRunner run,
// which starts by itself when the window is first shown, and hides itself at
// the end. The caller sets gBackupFolder before and reads it after: still set
// means every step succeeded.
#include <QDialog>

class QLabel;

namespace mh::admin {

class FrmExit2 : public QDialog {
  Q_OBJECT
 public:
  // Loading closes every open database object so the data files can be copied.
  explicit FrmExit2(QWidget* parent = nullptr);

  QLabel* lbl2 = nullptr;

  // Runs the backup now (the first show does it by itself).
  void runBackup();

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Escape does not stop a backup half-way.
  void reject() override;

 private:
  QStringList dataFiles_;
  bool started_ = false;
  bool running_ = false;
  int errorsSoFar_ = 0;
};

// Shows the runner modally with the caption ("" keeps "正在进行退出前的备份").
void RunBackupDialog(const QString& caption = QString(), QWidget* parent = nullptr);

}  // namespace mh::admin
