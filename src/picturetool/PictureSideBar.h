#pragma once
// The window's side bar, built and owned here: the three panels one under
// the other, each folded under its header button like an accordion (one
// shown at a time, or none), the buttons on the first two headers that
// choose the picture and the folder, and the bar's width.
#include <optional>

class QPushButton;
class QToolButton;
class QWidget;

namespace mh::snapscale {

class PictureSideBarHost;

class PictureSideBar {
 public:
  // The panels, top to bottom (the values are their places).
  enum class Panel { SinglePicture = 0, Batch = 1, Settings = 2 };

  // Builds the bar as a child of parent and takes the three panels into it,
  // all folded.
  PictureSideBar(PictureSideBarHost& host, QWidget* parent, QWidget* singlePicture, QWidget* batch,
                 QWidget* settings);
  PictureSideBar(const PictureSideBar&) = delete;
  PictureSideBar& operator=(const PictureSideBar&) = delete;

  QWidget* group = nullptr;
  QPushButton* singlePictureHeaderButton = nullptr;  // 单幅图片转换
  QPushButton* batchHeaderButton = nullptr;          // 图片批量处理
  QPushButton* settingsHeaderButton = nullptr;       // 设置与帮助
  QToolButton* openPictureButton = nullptr;
  QToolButton* chooseFolderButton = nullptr;

  QPushButton* headerButton(Panel panel) const;
  // Shows the panel, or folds it when it is the one shown.
  void toggle(Panel panel);
  // The panel shown, none when all three are folded.
  std::optional<Panel> openPanel() const { return openPanel_; }
  bool batchShown() const;

 private:
  PictureSideBarHost& host_;
  QWidget* panels_[3] = {};  // at their places
  QWidget* filler_ = nullptr;
  std::optional<Panel> openPanel_;
};

}  // namespace mh::snapscale
