#pragma once
// What the single-picture panel asks of the window it sits in: the
// conversion of the current picture, when its convert button is pressed.
namespace mh::snapscale {

class SinglePicturePanelHost {
 public:
  virtual ~SinglePicturePanelHost() = default;
  virtual void convertPicture() = 0;
};

}  // namespace mh::snapscale
