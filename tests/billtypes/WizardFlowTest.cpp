// The whole road through the running main window: toolbar button 1, the
// category step, the bill-type step, and the new bill type in the tree.
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include "BillTypesFixture.h"
#include "MainWindow.h"
#include "ToolbarCommands.h"
#include "MainToolbar.h"
#include "BillTypeTree.h"
#include "WindowStartup.h"
#include "ScriptedAdministration.h"
#include "ToolbarDispatcher.h"
#include "billtypes/BillTypeWizardStep.h"
#include "billtypes/CategoryExamplePicture.h"
#include "billtypes/CategoryWizardStep.h"
#include "platform/DialogPlacement.h"
#include "WindowControls.h"

using namespace mh::billtypes;

namespace {

class WizardFlow : public billtypestest::BillTypesFixture, public mh::billtypes::ModalRunner {
 protected:
  void SetUp() override {
    BillTypesFixture::SetUp();
    QDir(folder.path()).mkpath(QStringLiteral("skin/默认皮肤/AN"));
    window = std::make_unique<mh::MainWindow>();
    auto admin = std::make_unique<ScriptedAdministration>();
    admin->gate = [this](mh::ProtectedAction action) { return checkPermission(action); };
    window->setAdministration(std::move(admin));
    window->wizardServices().modalRunner = this;
    ASSERT_TRUE(window->startup().load());
  }
  void TearDown() override {
    window.reset();
    BillTypesFixture::TearDown();
  }

  void runModal(QDialog& dialog) override { drive(dialog); }

  // What the operator does in each dialog the wizard puts before him.
  void drive(QDialog& dialog) {
    shown << dialog.objectName();
    if (showDialogs) {
      dialog.show();
      placed << dialog.frameGeometry();
    }
    if (auto* categoryStep = qobject_cast<CategoryWizardStep*>(&dialog); categoryStep && skipCategory) {
      QTest::mouseClick(categoryStep->skipButton, Qt::LeftButton);
    } else if (auto* billTypeStep = qobject_cast<BillTypeWizardStep*>(&dialog); billTypeStep && skipCategory) {
      seenAfterSkip = {billTypeStep->categoryCombo->currentText(), billTypeStep->codeEdit->text(),
                       billTypeStep->nameEdit->text(), billTypeStep->startNumberEdit->text(),
                       billTypeStep->widthEdit->text(), billTypeStep->requiredSizeLabel->text()};
      QTest::mouseClick(billTypeStep->cancelButton, Qt::LeftButton);
    } else if (auto* categoryStep = qobject_cast<CategoryWizardStep*>(&dialog)) {
      categoryStep->categoryCodeEdit->setText(QStringLiteral("07"));
      categoryStep->categoryNameEdit->setText(QStringLiteral("收据"));
      QTest::mouseClick(categoryStep->nextButton, Qt::LeftButton);
    } else if (auto* billTypeStep = qobject_cast<BillTypeWizardStep*>(&dialog)) {
      EXPECT_EQ(billTypeStep->categoryCombo->currentText(), QStringLiteral("07=收据"));
      if (showDialogs) {  // 11250 x 5700 twips, laid out: no row lies over another
        EXPECT_EQ(billTypeStep->size(), QSize(750, 380));
        EXPECT_FALSE(billTypeStep->notesEdit->geometry().intersects(billTypeStep->backgroundPreview->geometry()))
            << billTypeStep->notesEdit->y() << " " << billTypeStep->backgroundPreview->y() + billTypeStep->backgroundPreview->height() << " "
            << billTypeStep->height();
      }
      EXPECT_EQ(billTypeStep->codeLabel->text(), QStringLiteral("票据代码:"));  // no code typed yet
      billTypeStep->codeEdit->setText(QStringLiteral("R[1]"));
      EXPECT_EQ(billTypeStep->codeLabel->text(), QStringLiteral("票据代码(07-R[1])"));
      billTypeStep->nameEdit->setText(QStringLiteral("销货收据"));
      billTypeStep->widthEdit->setText(QStringLiteral("175"));
      billTypeStep->heightEdit->setText(QStringLiteral("85"));
      QTest::mouseClick(billTypeStep->finishButton, Qt::LeftButton);  // 完成: stays open for the next one
      QTest::mouseClick(billTypeStep->cancelButton, Qt::LeftButton);  // 取消: ends the wizard
    }
  }

  QTreeWidgetItem* topNode(const QString& text) {
    for (int i = 0; i < mh::testing::controlsOf(*window).billTypeTree()->topLevelItemCount(); ++i)
      if (mh::testing::controlsOf(*window).billTypeTree()->topLevelItem(i)->text(0) == text) return mh::testing::controlsOf(*window).billTypeTree()->topLevelItem(i);
    return nullptr;
  }

  std::unique_ptr<mh::MainWindow> window;
  QStringList shown;
  bool showDialogs = false;
  QList<QRect> placed;
  bool skipCategory = false;  // 跳过本步 in the category step
  QStringList seenAfterSkip;  // the category, code, name, start number and width boxes then, and the pixel label
};

TEST_F(WizardFlow, ToolbarButtonOneCreatesACategoryAndABillTypeThatTheTreeShows) {
  window->commands().run(mh::ToolbarCommand::BillTypeWizard);
  EXPECT_EQ(shown, (QStringList{QStringLiteral("CategoryWizardStep"), QStringLiteral("BillTypeWizardStep")}));
  EXPECT_EQ(gates, QStringList{QStringLiteral("运行票据设置向导")});
  EXPECT_EQ(script->messages(),
            (QStringList{QStringLiteral("已经成功添加了【07.收据】！"), QStringLiteral("新增已经成功完成")}));

  QTreeWidgetItem* all = topNode(QStringLiteral("全部已使用票据"));
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->childCount(), 1);
  QTreeWidgetItem* category = all->child(0);
  EXPECT_EQ(category->text(0), QStringLiteral("07.收据(1)"));
  window->billTypes().nodeClicked(category);
  ASSERT_EQ(category->childCount(), 1);
  EXPECT_EQ(category->child(0)->text(0), QStringLiteral("[07-R(1)]销货收据"));
}

// Skipped to, the bill-type step opens on the bill type open in the window,
// its category chosen, as it does from the category step; the pixel label
// shows the size the loaded paper needs (200 x 100 mm at 96 dpi).
TEST_F(WizardFlow, SkippingTheCategoryStepOpensTheBillTypeStepOnTheOpenBillType) {
  writeCategories(QStringLiteral("01=支票\r\n"));
  addBillType(QStringLiteral("01-01"), QStringLiteral("支票"));
  {
    auto db = mainDb();
    db->execute(QStringLiteral("UPDATE zhong SET NumberCounter = 'HM001', PaperWidthMM = 200, PaperHeightMM = 100"));
  }
  window->openBill().tpl.code = QStringLiteral("01-01");
  skipCategory = true;
  window->commands().run(mh::ToolbarCommand::BillTypeWizard);
  ASSERT_EQ(shown, (QStringList{QStringLiteral("CategoryWizardStep"), QStringLiteral("BillTypeWizardStep")}));
  EXPECT_EQ(seenAfterSkip, (QStringList{"01=支票", "01", "支票", "HM001", "200", "要求背景图对应的像素值:756*378"}));
}

TEST_F(WizardFlow, TheTreeNodeAndTheWelcomePageOpenTheWizardBehindTheSameGate) {
  gateAnswer = false;
  window->billTypes().nodeClicked(topNode(QStringLiteral("没有你要的票据？点这里！")));
  QTest::mouseClick(mh::testing::controlsOf(*window).welcomeHotArea(mh::WelcomeHotArea::BillCategories), Qt::LeftButton);
  QTest::mouseClick(mh::testing::controlsOf(*window).welcomeHotArea(mh::WelcomeHotArea::BillTypes), Qt::LeftButton);
  EXPECT_EQ(gates.size(), 3);
  EXPECT_TRUE(shown.isEmpty());

  gateAnswer = true;
  window->billTypes().nodeClicked(topNode(QStringLiteral("没有你要的票据？点这里！")));
  QTest::mouseClick(mh::testing::controlsOf(*window).welcomeHotArea(mh::WelcomeHotArea::BillTypes), Qt::LeftButton);
  EXPECT_EQ(shown.count(QStringLiteral("CategoryWizardStep")), 2);
}

TEST_F(WizardFlow, BothStepsOpenCentredOnTheScreenWhereverTheMainWindowStands) {
  mh::DialogPlacement::install();  // as the program does at its start
  // The owner the main window hands the wizard, at the screen's left edge.
  QWidget owner;
  owner.setGeometry(0, 0, 300, 200);
  owner.show();
  window->wizardServices().owner = &owner;
  showDialogs = true;
  window->commands().run(mh::ToolbarCommand::BillTypeWizard);
  ASSERT_EQ(shown, (QStringList{QStringLiteral("CategoryWizardStep"), QStringLiteral("BillTypeWizardStep")}));
  ASSERT_EQ(placed.size(), 2);
  // Both stand with their middle on the screen's middle, not the owner's.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const QRect& dialog : placed) {
    EXPECT_NEAR(dialog.x() + dialog.width() / 2.0, screen.x() + screen.width() / 2.0, 1.0) << dialog.x();
    EXPECT_NEAR(dialog.y() + dialog.height() / 2.0, screen.y() + screen.height() / 2.0, 1.0) << dialog.y();
  }
}

// The category step's text points to the picture on its left ("如左图红框中的
// 01、04、08等"): the picture is there, captioned 示意图, with a red frame round
// the category codes of the tree it shows.
TEST_F(WizardFlow, TheCategoryStepShowsTheExampleItsTextPointsTo) {
  CategoryWizardStep dialog(window->wizardServices(), window.get());
  dialog.show();
  auto* picture = dialog.findChild<CategoryExamplePicture*>(QStringLiteral("examplePicture"));
  auto* caption = dialog.findChild<QLabel*>(QStringLiteral("exampleCaptionLabel"));
  auto* text = dialog.findChild<QLabel*>(QStringLiteral("introLabel"));
  ASSERT_TRUE(picture && caption && text);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->toolTip(), QStringLiteral("示意图"));
  EXPECT_EQ(caption->text(), QStringLiteral("示意图"));
  EXPECT_TRUE(text->text().contains(QStringLiteral("如左图红框中的01、04、08等")));
  const QRect pictureRect(picture->mapTo(&dialog, QPoint(0, 0)), picture->size());
  const QRect captionRect(caption->mapTo(&dialog, QPoint(0, 0)), caption->size());
  const QRect textRect(text->mapTo(&dialog, QPoint(0, 0)), text->size());
  EXPECT_LE(pictureRect.right(), textRect.left());  // left of the text
  EXPECT_GE(captionRect.top(), pictureRect.bottom());
  EXPECT_TRUE(dialog.rect().contains(pictureRect.united(captionRect)));

  // The red frame is where the picture says, and the codes are inside it.
  const QImage shot = picture->grab().toImage();
  QRect red;
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb c = shot.pixel(x, y);
      if (qRed(c) == 255 && qGreen(c) == 0 && qBlue(c) == 0) red |= QRect(x, y, 1, 1);
      if (picture->frame().adjusted(2, 2, -2, -2).contains(x, y) && qGray(c) < 100) ++dark;
    }
  EXPECT_LE(std::abs(red.left() - picture->frame().left()), 1);
  EXPECT_LE(std::abs(red.bottom() - picture->frame().bottom()), 1);
  EXPECT_GT(red.height(), 50);  // three lines of the tree
  EXPECT_GT(dark, 30);          // the codes' ink
}

}  // namespace
