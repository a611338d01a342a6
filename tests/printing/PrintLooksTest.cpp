// How the printing dialogs look: their gradients, frames, skin pictures and
// the calibration steps' head, checked at fixed pixels against the colours
// the program's gradients are defined with.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "PrintingFixture.h"
#include "printing/BatchPrintController.h"
#include "printing/BatchPrintDialog.h"
#include "printing/CalibrationController.h"
#include "printing/CalibrationDistanceEdit.h"
#include "printing/CalibrationMeasureWizardStep.h"
#include "printing/CalibrationPrintWizardStep.h"
#include "printing/CalibrationStepSwitch.h"
#include "printing/PageNumberController.h"
#include "printing/PageNumberDialog.h"
#include "printing/PrintDialog.h"
#include "printing/PrintDialogController.h"
#include "printing/PrinterSheetSinkFactory.h"

using namespace mh;
using namespace mh::printing;

namespace {

// Column x of the column gradient, from the second pixel row down.
QColor columnColour(int x) { return QColor(qMin(std::abs(205 - x), 255), 175, 255); }

class PrintLooksTest : public printtest::PrintingFixture {
 protected:
  void SetUp() override {
    PrintingFixture::SetUp();
    bill.tpl.addBlock(printtest::textBlock(5, 5, 40, 8));
    bill.tpl.partNames = {QStringLiteral("一联"), QStringLiteral("二联")};
  }
  // A skin picture of the given size in one flat colour.
  void skinPicture(const QString& relative, QSize size, QColor colour) {
    const QString path = folder.path() + QStringLiteral("/skin/默认皮肤/") + relative;
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(path, "JPG"));
  }
  // The print dialog's picture buttons, each a colour of its own.
  void skinPrintDialogPictures() {
    skinPicture(QStringLiteral("AN/beginPrt.jpg"), QSize(72, 28), Qt::darkGreen);
    skinPicture(QStringLiteral("AN/closePrt.jpg"), QSize(72, 28), Qt::darkRed);
    skinPicture(QStringLiteral("AN/Qu.jpg"), QSize(20, 20), Qt::darkBlue);
  }
  static QImage look(QWidget& w) { return w.grab().toImage(); }

  struct NoHost : PrintDialogHost {
    bool allows(ProtectedAction) override { return false; }
    QString askPageNumber() override { return {}; }
  } host;
};

struct NoSwitch : CalibrationStepSwitch {
  void showMeasureStep() override {}
  void showTestPrintStep() override {}
  void finishWizard() override {}
};

TEST_F(PrintLooksTest, PrintDialogButtonsShowTheSkinsPicturesWithTheHandCursor) {
  skinPrintDialogPictures();
  PrintDialogController controller(bill, host, [](int low, int) { return low; });
  controller.load();
  PrintDialog view(controller, QImage(100, 60, QImage::Format_RGB32));
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const struct {
    QPushButton* button;
    QSize size;
    QColor colour;
  } cases[] = {{view.printButton, {72, 28}, Qt::darkGreen},
               {view.closeButton, {72, 28}, Qt::darkRed},
               {view.printerHelpButton, {20, 20}, Qt::darkBlue},
               {view.partsHelpButton, {20, 20}, Qt::darkBlue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button->toolTip().toStdString());
    EXPECT_EQ(c.button->size(), c.size);
    const QColor middle = look(*c.button).pixelColor(c.size.width() / 2, c.size.height() / 2);
    EXPECT_LT(std::abs(middle.red() - c.colour.red()) + std::abs(middle.green() - c.colour.green()) +
                  std::abs(middle.blue() - c.colour.blue()),
              30);
    QTest::mouseMove(c.button, QPoint(5, 5));
    EXPECT_EQ(c.button->cursor().shape(), Qt::PointingHandCursor);
  }
}

// The print and close buttons stand in the dialog's top right corner, the
// settings strip from (3, 3) up to them, the preview below it to the right
// and bottom edges; so at any size of the window, the screen's own or a
// smaller one, both buttons and every setting are inside it and shown.
TEST_F(PrintLooksTest, PrintDialogKeepsItsButtonsInItsTopRightCornerAtEverySize) {
  skinPrintDialogPictures();
  PrintDialogController controller(bill, host, [](int low, int) { return low; });
  controller.load();
  PrintDialog view(controller, QImage(100, 60, QImage::Format_RGB32));
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  auto* strip = view.findChild<QWidget*>(QStringLiteral("settingsGroup"));
  ASSERT_TRUE(strip);
  const QSize screenSize = QGuiApplication::primaryScreen()->geometry().size();
  for (const QSize size : {screenSize, QSize(1000, 620), QSize(1280, 800)}) {
    SCOPED_TRACE(size.width());
    view.resize(size);
    QApplication::processEvents();
    const int w = view.width(), h = view.height();
    ASSERT_EQ(view.size(), size);
    EXPECT_EQ(view.closeButton->geometry(), QRect(w - 72, 0, 72, 28));
    EXPECT_EQ(view.printButton->geometry(), QRect(w - 144, 0, 72, 28));
    EXPECT_TRUE(view.printButton->isVisible());
    EXPECT_TRUE(view.closeButton->isVisible());
    // The strip at (3, 3) twips, rows of 335 twips (22 pixels) each.
    const QRect stripPlace = strip->geometry();
    EXPECT_EQ(stripPlace.topLeft(), QPoint(0, 0));
    EXPECT_EQ(stripPlace.right(), w - 144 - 1);
    EXPECT_GE(stripPlace.height(), 22);
    EXPECT_EQ(stripPlace.height() % 22, 0);
    for (QWidget* setting : {static_cast<QWidget*>(view.printerCombo), static_cast<QWidget*>(view.offsetTopEdit),
                             static_cast<QWidget*>(view.portraitCheckBox), static_cast<QWidget*>(view.partCombo)}) {
      const QRect r(setting->mapTo(&view, QPoint(0, 0)), setting->size());
      EXPECT_TRUE(setting->isVisible());
      EXPECT_TRUE(stripPlace.contains(r)) << setting->metaObject()->className();
    }
    // The preview from 336 twips (22 pixels) down, or under a wrapped strip.
    const QRect preview = view.previewGroup->geometry();
    EXPECT_EQ(preview.top(), stripPlace.bottom() + 1);
    EXPECT_EQ(preview.left(), 0);
    EXPECT_EQ(preview.right(), w - 1);
    EXPECT_EQ(preview.bottom(), h - 1);
  }
}

TEST_F(PrintLooksTest, BatchDialogIsBorderlessOnTheColumnGradientWithPictureHelp) {
  skinPicture(QStringLiteral("AN/Qu.jpg"), QSize(20, 20), Qt::darkBlue);
  BatchPrintController controller(bill, 3);
  controller.load();
  BatchPrintDialog dialog(controller);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  const QImage shown = look(dialog);
  EXPECT_EQ(shown.pixelColor(2, dialog.height() - 3), columnColour(2));
  EXPECT_EQ(shown.pixelColor(dialog.width() - 3, dialog.height() - 3), columnColour(dialog.width() - 3));
  int pictured = 0;
  for (QPushButton* help : dialog.findChildren<QPushButton*>()) {
    if (help->toolTip() != QStringLiteral("打印机知识介绍") && help->toolTip() != QStringLiteral("多联式究竟要打印几份？"))
      continue;
    ++pictured;
    EXPECT_EQ(help->size(), QSize(20, 20));
    EXPECT_EQ(help->cursor().shape(), Qt::PointingHandCursor);
  }
  EXPECT_EQ(pictured, 2);

  // The form's size and places, twips / 15: 5895 x 5655 is 393 x 377.
  EXPECT_EQ(dialog.size(), QSize(393, 377));
  EXPECT_EQ(dialog.batchGrid->geometry(), QRect(8, 32, 369, 145));
  EXPECT_EQ(dialog.firstRecordCombo->geometry(), QRect(128, 215, 88, 20));
  EXPECT_EQ(dialog.lastRecordCombo->geometry(), QRect(272, 215, 88, 20));
  // The part list at the form's place, as wide as its entries need up to
  // the copies' caption (at 224).
  EXPECT_EQ(dialog.partCombo->pos(), QPoint(128, 262));
  EXPECT_GE(dialog.partCombo->width(), 88);
  EXPECT_LE(dialog.partCombo->geometry().right(), 224 - 4);
  EXPECT_EQ(dialog.copiesCombo->geometry(), QRect(272, 262, 88, 20));
  EXPECT_EQ(dialog.startButton->geometry(), QRect(200, 328, 89, 33));
  EXPECT_EQ(dialog.cancelButton->geometry(), QRect(296, 328, 81, 33));
  EXPECT_EQ(dialog.okButton->geometry(), QRect(144, 328, 105, 33));
  EXPECT_EQ(dialog.tipLabel->pos(), QPoint(8, 184));
  // The five parameter rows show under the header without a scroll bar.
  EXPECT_FALSE(dialog.batchGrid->verticalScrollBar()->isVisible());
  // The frames round the range and the part rows hold their lists; the grey
  // line runs above the buttons.
  auto* range = dialog.findChild<QFrame*>(QStringLiteral("rangeFrame"));
  auto* parts = dialog.findChild<QFrame*>(QStringLiteral("partFrame"));
  ASSERT_TRUE(range && parts);
  EXPECT_TRUE(range->geometry().contains(dialog.firstRecordCombo->geometry()));
  EXPECT_TRUE(range->geometry().contains(dialog.lastRecordCombo->geometry()));
  EXPECT_TRUE(parts->geometry().contains(dialog.copiesCombo->geometry()));
  EXPECT_FALSE(range->geometry().intersects(parts->geometry()));
  EXPECT_EQ(shown.pixelColor(range->geometry().left(), range->geometry().center().y()), QColor(128, 128, 128));
  EXPECT_EQ(shown.pixelColor(200, 320), QColor(128, 128, 128));
  EXPECT_EQ(shown.pixelColor(200, 318), columnColour(200));
  // Every label reads whole, inside the dialog and clear of the lists.
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_TRUE(dialog.rect().contains(label->geometry()));
    EXPECT_GE(label->width(), label->sizeHint().width());
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
      if (box->isVisibleTo(&dialog)) EXPECT_FALSE(label->geometry().intersects(box->geometry()));
  }
}

TEST_F(PrintLooksTest, PageNumberDialogHasTheGradientAGreyFrameAndSong10Point5) {
  PageNumberController pages;
  PageNumberDialog dialog(pages);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QImage shown = look(dialog);
  EXPECT_EQ(shown.pixelColor(2, dialog.height() - 3), columnColour(2));
  EXPECT_EQ(shown.pixelColor(5, 0), QColor(224, 224, 224));  // the grey picture's top row
  auto* frame = dialog.findChild<QFrame*>(QStringLiteral("textFrame"));
  ASSERT_TRUE(frame);
  const QPoint edge = frame->mapTo(&dialog, QPoint(0, frame->height() / 2));
  EXPECT_EQ(shown.pixelColor(edge), QColor(128, 128, 128));
  // The note and the start number's caption stand inside the frame.
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->text().startsWith(QStringLiteral("开始页码")) && !label->text().startsWith(QStringLiteral("注：")))
      continue;
    EXPECT_TRUE(frame->isAncestorOf(label)) << label->text().toStdString();
    if (label->text().startsWith(QStringLiteral("开始页码"))) {
      EXPECT_EQ(label->font().family(), QStringLiteral("宋体"));
      EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 10.5);
    }
  }
  // 3960 x 2985 twips inside the window manager's frame; every control lies
  // inside it and every text is shown whole (the notes wrapped).
  EXPECT_EQ(dialog.size(), QSize(264, 199));
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    const QRect placed(child->mapTo(&dialog, QPoint(0, 0)), child->size());
    EXPECT_TRUE(dialog.rect().contains(placed)) << child->metaObject()->className();
  }
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    EXPECT_GE(label->height(), needed) << label->text().toStdString();
    if (!label->wordWrap()) EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
  }
}

// Both steps: no window frame, the title strip with the step's title, the
// skin's guide picture at the left, and the close label closing the step.
TEST_F(PrintLooksTest, CalibrationStepsHaveTheTitleStripGuidePictureAndCloseLabel) {
  skinPicture(QStringLiteral("guide.jpg"), QSize(145, 265), Qt::darkCyan);
  CalibrationController wizard;
  wizard.loadStep1();
  wizard.loadStep2();
  NoSwitch steps;
  const PrinterSheetSinkFactory printers;
  CalibrationPrintWizardStep step1(wizard, steps, printers);
  CalibrationMeasureWizardStep step2(wizard, steps);
  const struct {
    QDialog* step;
    const char* title;
  } cases[] = {{&step1, "打印位置校准向导 之 1/2"}, {&step2, "打印位置校准向导 之 2/2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    c.step->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.step));
    EXPECT_TRUE(c.step->windowFlags() & Qt::FramelessWindowHint);
    // 8715 x 5895 twips; the white panel at 2400, 600, 6135 x 3975.
    EXPECT_EQ(c.step->size(), QSize(581, 393));
    auto* panel = c.step->findChild<QWidget*>(QStringLiteral("stepPanel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->geometry(), QRect(160, 40, 409, 265));
    const QImage shown = look(*c.step);
    EXPECT_EQ(shown.pixelColor(161, 300), QColor(Qt::white));
    // Every text reads whole inside the panel and covers no box.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;  // the test pattern's picture
      SCOPED_TRACE(label->text().toStdString());
      EXPECT_TRUE(panel->rect().contains(label->geometry()));
      const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
      EXPECT_GE(label->height(), needed);
      if (!label->wordWrap()) EXPECT_GE(label->width(), label->sizeHint().width());
      // Where its text reaches (the form's own boxes may overlap a label's
      // empty lower part).
      const QRect ink(label->pos(), QSize(label->width(), needed));
      for (QWidget* box : panel->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box))
          EXPECT_FALSE(ink.intersects(box->geometry())) << box->metaObject()->className();
    }
    auto* title = c.step->findChild<QLabel*>(QStringLiteral("titleLabel"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QString::fromUtf8(c.title));
    EXPECT_LT(title->mapTo(c.step, QPoint(0, 0)).y(), 28);
    auto* side = c.step->findChild<QLabel*>(QStringLiteral("sidePicture"));
    ASSERT_TRUE(side);
    EXPECT_EQ(side->pixmap().size(), QSize(145, 265));
    EXPECT_LT(side->mapTo(c.step, QPoint(0, 0)).x(), 20);
    auto* close = c.step->findChild<QLabel*>(QStringLiteral("closeLabel"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->toolTip(), QStringLiteral("关闭本窗口！"));
    EXPECT_GT(close->mapTo(c.step, QPoint(0, 0)).x(), c.step->width() - 60);
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_FALSE(c.step->isVisible());
    EXPECT_EQ(c.step->result(), QDialog::Rejected);
  }
}

// The buttons of both steps where the forms place them (twips / 15), with
// the grey line of step 1 above them.
TEST_F(PrintLooksTest, CalibrationStepButtonsStandWhereTheFormsPlaceThem) {
  CalibrationController wizard;
  wizard.loadStep1();
  wizard.loadStep2();
  NoSwitch steps;
  const PrinterSheetSinkFactory printers;
  CalibrationPrintWizardStep step1(wizard, steps, printers);
  CalibrationMeasureWizardStep step2(wizard, steps);
  EXPECT_EQ(step1.printButton->geometry(), QRect(272, 336, 113, 33));
  EXPECT_EQ(step1.nextButton->geometry(), QRect(392, 336, 81, 33));
  EXPECT_EQ(step1.cancelButton->geometry(), QRect(472, 336, 81, 33));
  EXPECT_EQ(step1.nominalLeftEdit->mapTo(&step1, QPoint(0, 0)), QPoint(160 + 232, 40 + 144));
  EXPECT_EQ(step1.printerCombo->geometry(), QRect(232, 88, 168, 20));
  EXPECT_EQ(step2.backButton->geometry(), QRect(384, 336, 81, 33));
  EXPECT_EQ(step2.finishButton->geometry(), QRect(472, 336, 81, 33));
  EXPECT_EQ(step2.measuredLeftEdit->geometry(), QRect(144, 104, 137, 25));
  EXPECT_EQ(step2.measuredTopEdit->geometry(), QRect(144, 136, 137, 25));
  step1.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&step1));
  const QImage shown = look(step1);
  EXPECT_EQ(shown.pixelColor(300, 320), QColor(128, 128, 128));
  EXPECT_NE(shown.pixelColor(300, 322), QColor(128, 128, 128));
  EXPECT_EQ(step1.findChildren<QFrame*>(QStringLiteral("buttonLine")).size(), 1);
  EXPECT_EQ(step2.findChildren<QFrame*>(QStringLiteral("buttonLine")).size(), 0);
  // The pattern's picture is as large as its caption says, the whole frame in it.
  QLabel* pattern = nullptr;
  QStringList texts;
  for (QLabel* label : step1.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull() && label->objectName().isEmpty()) pattern = label;
    texts << label->text();
  }
  ASSERT_TRUE(pattern);
  EXPECT_TRUE(texts.contains(QStringLiteral("像素：155*59 pix")));
  const QImage picture = pattern->pixmap().toImage();
  EXPECT_EQ(picture.size(), QSize(155, 59));
  EXPECT_LT(qGray(picture.pixel(0, 30)), 128);
  EXPECT_LT(qGray(picture.pixel(154, 30)), 128);
  EXPECT_LT(qGray(picture.pixel(30, 58)), 128);
}

}  // namespace
