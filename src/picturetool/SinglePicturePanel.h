#pragma once
// The side bar's panel "单幅图片转换", built and owned here: the size boxes
// in pixels and percent with their scroll bars and the proportions lock
// (kept in a SizeBoxModel), the thumbnail of the current picture and the
// convert button.
#include <QImage>
#include <QSize>
#include <QString>

#include "SizeBoxModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace mh::snapscale {

class SinglePicturePanelHost;

class SinglePicturePanel {
 public:
  // Side of the thumbnail.
  static constexpr int kThumbnailSide = 135;  // 2025 twips

  // Builds the panel as a child of parent.
  SinglePicturePanel(SinglePicturePanelHost& host, QWidget* parent);
  SinglePicturePanel(const SinglePicturePanel&) = delete;
  SinglePicturePanel& operator=(const SinglePicturePanel&) = delete;

  QWidget* group = nullptr;
  QLineEdit* widthEdit = nullptr;
  QLineEdit* heightEdit = nullptr;
  QLineEdit* widthPercentEdit = nullptr;
  QLineEdit* heightPercentEdit = nullptr;
  QScrollBar* widthPercentScrollBar = nullptr;
  QScrollBar* heightPercentScrollBar = nullptr;
  QCheckBox* keepRatioCheckBox = nullptr;
  QLabel* thumbnailPicture = nullptr;
  QPushButton* convertButton = nullptr;

  const SizeBoxModel& sizes() const { return sizes_; }
  // The boxes filled for a picture of that size.
  void fillForPicture(const QSize& size);
  // The pixels the boxes ask for, rounded; 0 for a box that holds no number.
  QSize pixelSize() const;
  // The room inside the thumbnail's frame.
  QSize thumbnailRoom() const;
  // The thumbnail box cleared to its background colour, thumb centred on it.
  void showThumbnail(const QImage& thumb);
  void clearThumbnail();
  // The convert button's caption follows the output format.
  void showFormat(const QString& word);

 private:
  void refreshSizeBoxes();

  SizeBoxModel sizes_;
  bool refreshing_ = false;
};

}  // namespace mh::snapscale
