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

class FrmPrt : public QDialog {
  Q_OBJECT
 public:
  // The controller must be loaded and outlive the dialog; preview is the
  // sheet as RenderPreview drew it (without watermark: the view lays the
  // controller's watermark over it).
  FrmPrt(PrintDialogController& controller, const QImage& preview, QWidget* parent = nullptr);

  QComboBox* cboPrts = nullptr;
  QComboBox* CboFS = nullptr;
  QLineEdit* Txt1 = nullptr;
  QLineEdit* Txt2 = nullptr;
  QCheckBox* Check1 = nullptr;
  QCheckBox* ChkFX = nullptr;
  QComboBox* cboDL = nullptr;
  QPushButton* PicQ = nullptr;
  QPushButton* PicPrinter = nullptr;
  QPushButton* PicPrt = nullptr;
  QPushButton* PicClose = nullptr;
  QWidget* PicKK = nullptr;
  QLabel* PicK = nullptr;

 public slots:
  void PicPrt_Click();
  void PicClose_Click();
  void reject() override { PicClose_Click(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placePreview();

  PrintDialogController& controller_;
  QImage preview_;
};

// The two help boxes of the print and batch dialogs.
void ShowPrinterHelp();
void ShowPartsHelp();

}  // namespace mh::printing
