#pragma once
// The print dialog "票据打印": a full-screen view over PrintDialogController
// with the preview of the sheet below its settings strip. The preview and the
// part list are built once when the dialog is shown; repaints only redraw.
#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mh::printing {

class PrintDialogController;

class PrintDialog : public QDialog {
  Q_OBJECT
 public:
  // The controller must be loaded and outlive the dialog; preview is the
  // sheet as RenderPreview drew it (without watermark: the view lays the
  // controller's watermark over it).
  PrintDialog(PrintDialogController& controller, const QImage& preview, QWidget* parent = nullptr);

  QComboBox* printerCombo = nullptr;
  QComboBox* copiesCombo = nullptr;
  QLineEdit* offsetLeftEdit = nullptr;
  QLineEdit* offsetTopEdit = nullptr;
  QCheckBox* backgroundCheckBox = nullptr;
  QCheckBox* portraitCheckBox = nullptr;
  QComboBox* partCombo = nullptr;
  QPushButton* partsHelpButton = nullptr;
  QPushButton* printerHelpButton = nullptr;
  QPushButton* printButton = nullptr;
  QPushButton* closeButton = nullptr;
  QWidget* previewGroup = nullptr;
  QLabel* previewPicture = nullptr;

 public slots:
  void printClicked();
  void closeClicked();
  void reject() override { closeClicked(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placePreview();

  PrintDialogController& controller_;
  QImage preview_;
  QWidget* settingsStrip_ = nullptr;
};

}  // namespace mh::printing
