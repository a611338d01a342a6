#pragma once
// How a step of the report wizard was left.
namespace mh::reports {

enum class ReportStepResult { Cancel = 0, Next, Back, Skip };

}  // namespace mh::reports
