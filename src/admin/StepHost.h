#pragma once
// What a backup or a restore run needs from whoever shows it: the progress
// text, and the wait for one heavy step. The windows run a step off their
// thread and keep painting meanwhile; tests and benchmarks run it in place.
#include <QString>
#include <functional>

namespace mh::admin {

class StepHost {
 public:
  virtual ~StepHost() = default;
  // "备份2/8中...", "恢复2/6中..."; the restore sends "" once its work is
  // over, before the result is told.
  virtual void showProgress(const QString& text) = 0;
  // Runs one step (work returns its outcome: "" or its failure text) and
  // returns that outcome once it has ended.
  virtual QString runStep(const std::function<QString()>& work) = 0;
};

// Runs every step on the caller's thread and shows no progress.
class InPlaceSteps : public StepHost {
 public:
  void showProgress(const QString&) override {}
  QString runStep(const std::function<QString()>& work) override { return work(); }
};

}  // namespace mh::admin
