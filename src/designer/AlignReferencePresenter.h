#pragma once
// How the reference block for equal widths or heights is asked for in place
// of the modal dialog: tests drive the controller directly.
namespace mh {

class AlignReferenceController;

class AlignReferencePresenter {
 public:
  virtual ~AlignReferencePresenter() = default;

  // Puts the prepared controller before the operator and returns once it
  // has its answer (or was given up).
  virtual void present(AlignReferenceController& controller) = 0;

 protected:
  AlignReferencePresenter() = default;
  AlignReferencePresenter(const AlignReferencePresenter&) = default;
  AlignReferencePresenter& operator=(const AlignReferencePresenter&) = default;
};

}  // namespace mh
