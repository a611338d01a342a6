#pragma once
// The behaviour of the title area and the welcome page: dragging the
// borderless window by its title pictures (WindowDrag), the window labels (quit, maximise,
// minimise, skin), the organisation's labels and logo, the toolbar buttons'
// clicks and the welcome page's hot areas.
#include <QObject>
#include <QRect>

namespace mh {

class FrmMain;

class TitleArea : public QObject {
  Q_OBJECT

 public:
  explicit TitleArea(FrmMain& main);

  void lblMax_Click();
  void lblMini_Click();
  void lblcorp_En_Click();
  void lblCMD_MouseDown(int index);
  void lblCMD_MouseMove(int index);
  void PicK2_MouseMove();

 private:
  FrmMain& main_;
  bool maximised_ = false;
  QRect normalGeometry_;  // where the window stood before it was maximised
};

}  // namespace mh
