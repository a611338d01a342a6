// The progress window of a long template import: it appears once the import has run for a moment, shows how many rows
// are done, and its cancel button stops the import (which then writes nothing).
#include "TemplateImportProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace mh::billtypes {

TemplateImportProgress::TemplateImportProgress(QWidget* owner) : owner_(owner) { running_.start(); }

TemplateImportProgress::~TemplateImportProgress() = default;

bool TemplateImportProgress::update(qint64 done, qint64 total) {
  if (!window_) {
    if (running_.elapsed() < kShowAfterMs) return true;
    window_ = std::make_unique<QProgressDialog>(QStringLiteral("正在导入模板数据……"), QStringLiteral("取消"), 0, 1000,
                                                owner_);
    window_->setWindowTitle(QStringLiteral("导入模板数据"));
    window_->setWindowModality(Qt::ApplicationModal);
    window_->setMinimumDuration(0);
    window_->setAutoClose(false);
    window_->setAutoReset(false);
    // The busy pointer stays on the main window; over this window the user
    // needs the arrow to reach the cancel button.
    window_->setCursor(Qt::ArrowCursor);
    window_->show();
  }
  if (window_->wasCanceled()) return false;
  const int permille = total > 0 ? int(std::min<qint64>(1000, done * 1000 / total)) : 0;
  window_->setLabelText(total > 0 ? QStringLiteral("正在导入模板数据：%1 / %2 行").arg(done).arg(total)
                                  : QStringLiteral("正在导入模板数据：%1 行").arg(done));
  window_->setValue(permille);
  QApplication::processEvents();
  return !window_->wasCanceled();
}

}  // namespace mh::billtypes
