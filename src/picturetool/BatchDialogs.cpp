// The batch button's work with its two dialogs: the size mode comes from the batch dialog BatchSizeDialog, the
// progress shows in BatchProgressDialog, whose "取消" stops the batch after the picture in hand.
#include "BatchDialogs.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "BatchProgressDialog.h"
#include "BatchSizeDialog.h"
#include "BatchSizeDialogRunner.h"
#include "WindowPictures.h"

namespace mh::snapscale {

BatchDialogs::BatchDialogs(const PictureEngine& engine, QWidget* owner, BatchSizeDialogRunner* sizeDialog)
    : engine_(engine), owner_(owner), sizeDialogRunner_(sizeDialog) {}

BatchDialogs::~BatchDialogs() = default;

std::optional<BatchOutcome> BatchDialogs::start(const QString& sourceFolder,
                                                           const QList<BatchEntry>& entries,
                                                           const ConversionSettings& settings, bool unattended) {
  // The batch lets window events run between its pictures; a second press of
  // the batch button then must not start another batch inside this one.
  if (running_) return std::nullopt;
  running_ = true;
  auto outcome = BatchConverter::start(engine_, sourceFolder, entries, settings, *this, unattended);
  progressDialog_.reset();  // also when the batch stopped early
  running_ = false;
  return outcome;
}

std::optional<BatchSizeMode> BatchDialogs::askMode(const QString& caption) {
  if (!sizeDialog_) sizeDialog_ = std::make_unique<BatchSizeDialog>(owner_.data());
  sizeDialog_->sizeModeGroup->setTitle(caption);
  if (sizeDialogRunner_)
    sizeDialogRunner_->runModal(*sizeDialog_);
  else
    sizeDialog_->exec();
  if (sizeDialog_->answerLabel->text() != QStringLiteral("BAT")) {
    sizeDialog_.reset();
    return std::nullopt;
  }
  sizeDialog_->hide();  // stays loaded while the batch runs
  return sizeDialog_->sizeMode();
}

bool BatchDialogs::progress(int position, int count, const QString& name) {
  if (!progressDialog_) {
    if (picture_.isNull()) picture_ = batchButtonPicture();
    progressDialog_ = std::make_unique<BatchProgressDialog>(picture_, owner_.data());
    progressDialog_->show();
  }
  if (!progressDialog_->cancelButton->isEnabled()) return false;
  progressDialog_->showProgress(position, count, name);
  // "取消" is taken here; the entry in hand is still converted.
  QCoreApplication::processEvents();
  return true;
}

void BatchDialogs::ended(const BatchOutcome& outcome) {
  progressDialog_.reset();
  if (!outcome.allFailed && !outcome.writeFailed) sizeDialog_.reset();
}

}  // namespace mh::snapscale
