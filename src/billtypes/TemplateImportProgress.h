#pragma once
// The progress window of a long template import: it appears once the import
// has run for a moment, shows how many rows are done, and its cancel button
// stops the import (which then writes nothing).
#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace mh::billtypes {

class TemplateImportProgress {
 public:
  explicit TemplateImportProgress(QWidget* owner);
  ~TemplateImportProgress();
  TemplateImportProgress(const TemplateImportProgress&) = delete;
  TemplateImportProgress& operator=(const TemplateImportProgress&) = delete;

  // Shows done of total rows (total 0 = not known); false once the user
  // cancelled.
  bool update(qint64 done, qint64 total);

  // The window, once shown (nullptr before).
  QProgressDialog* window() const { return window_.get(); }

  // How long the import runs before the window appears.
  static constexpr int kShowAfterMs = 400;

 private:
  QWidget* owner_;
  QElapsedTimer running_;
  std::unique_ptr<QProgressDialog> window_;
};

}  // namespace mh::billtypes
