#pragma once
// How a step of the calibration wizard hands over: each step's next or back
// button hides it and asks for the other one without waiting.

namespace mh::printing {

class CalibrationStepSwitch {
 public:
  virtual ~CalibrationStepSwitch() = default;
  // Step 1's "下一步": the measuring step, modeless.
  virtual void showMeasureStep() = 0;
  // Step 2's "上一步": the test-print step again.
  virtual void showTestPrintStep() = 0;
  // Step 2's "完成" once the offsets are stored: both steps close.
  virtual void finishWizard() = 0;
};

}  // namespace mh::printing
