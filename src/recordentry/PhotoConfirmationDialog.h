#pragma once
// The photo confirmation a save asks before it writes a record whose
// pictures were chosen or whose photo boxes were hidden: a borderless window
// listing those rows of the picture buffer in its seven columns. 确定 keeps
// the choices for the save, 以后再说 (or Esc) puts them off.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace mh {

class PhotoBuffer;

class PhotoConfirmationDialog : public QDialog {
  Q_OBJECT
 public:
  // Lists the rows of buffer that PhotoBuffer::rowsToConfirm names.
  explicit PhotoConfirmationDialog(const PhotoBuffer& buffer, QWidget* parent = nullptr);

  QLabel* headingLabel = nullptr;  // 已选择图片或照片：
  QTableWidget* photoGrid = nullptr;
  QPushButton* okButton = nullptr;     // 确定
  QPushButton* laterButton = nullptr;  // 以后再说
};

}  // namespace mh
