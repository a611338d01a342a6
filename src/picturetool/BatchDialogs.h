#pragma once
// The batch button's work with its two dialogs: the size mode comes from the
// batch dialog BatchSizeDialog, the progress shows in BatchProgressDialog, whose "取消" stops the
// batch after the picture in hand. Used by the window's batch button and by
// the unattended run over a folder.
//
// BatchSizeDialog is loaded when first asked and unloaded when the user gives up or a
// batch ends; after a batch in which nothing could be read it stays loaded,
// hidden, so the next batch offers the same mode and numbers again.
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <memory>

#include "BatchConverter.h"
#include "BatchFileList.h"

class QWidget;

namespace mh::snapscale {

class BatchSizeDialog;
class BatchSizeDialogRunner;
class BatchProgressDialog;

class BatchDialogs : public BatchHost {
 public:
  // engine: reads and draws the pictures, and must outlive this; owner: the
  // window the dialogs are centred on (none when unattended); sizeDialog:
  // shows the batch dialog, null for the usual modal showing, and must
  // outlive this.
  explicit BatchDialogs(const PictureEngine& engine, QWidget* owner = nullptr,
                        BatchSizeDialogRunner* sizeDialog = nullptr);
  ~BatchDialogs() override;
  BatchDialogs(const BatchDialogs&) = delete;
  BatchDialogs& operator=(const BatchDialogs&) = delete;

  // How the batch dialog is shown (tests answer it in place); null = modally.
  void setSizeDialogRunner(BatchSizeDialogRunner* sizeDialog) { sizeDialogRunner_ = sizeDialog; }

  // The batch button's picture, shown in the progress dialog.
  void setBatchPicture(const QPixmap& picture) { picture_ = picture; }

  // The batch over the entries of a folder with settings: refused with a box
  // when there is nothing (ticked) to convert; otherwise asks, runs and ends
  // with the summary. A start while a batch is running is ignored. Returns
  // what the batch did; nullopt when it never ran.
  std::optional<BatchOutcome> start(const QString& sourceFolder, const QList<BatchEntry>& entries,
                                               const ConversionSettings& settings, bool unattended = false);

  // The batch dialog's answer, the progress dialog, and taking both down.
  std::optional<BatchSizeMode> askMode(const QString& caption) override;
  bool progress(int position, int count, const QString& name) override;
  void ended(const BatchOutcome& outcome) override;

  // The dialogs while loaded, else nullptr.
  BatchSizeDialog* batchDialog() const { return sizeDialog_.get(); }
  BatchProgressDialog* progressDialog() const { return progressDialog_.get(); }

 private:
  const PictureEngine& engine_;
  QPointer<QWidget> owner_;
  BatchSizeDialogRunner* sizeDialogRunner_;
  QPixmap picture_;
  std::unique_ptr<BatchSizeDialog> sizeDialog_;
  std::unique_ptr<BatchProgressDialog> progressDialog_;
  bool running_ = false;
};

}  // namespace mh::snapscale
