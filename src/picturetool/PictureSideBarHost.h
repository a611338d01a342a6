#pragma once
// What the side bar asks of the window it sits in: the picture or folder to
// work on, chosen with the buttons on the panel headers, and word that
// another panel is shown.
namespace mh::snapscale {

class PictureSideBarHost {
 public:
  virtual ~PictureSideBarHost() = default;
  virtual void choosePicture() = 0;
  virtual void chooseFolder() = 0;
  virtual void panelShown() = 0;
};

}  // namespace mh::snapscale
