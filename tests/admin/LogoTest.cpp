// The organisation dialog and its logo made by the real picture tool.
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AdminFixture.h"
#include "admin/OrganisationDialog.h"
#include "admin/LogoScaler.h"
#include "admin/OrganisationController.h"
#include "common/IniSettings.h"

using namespace mh;
using namespace mh::admin;

class LogoTest : public admintest::AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    QDir().mkpath(folder.file(QStringLiteral("skin")));
    QDir().mkpath(folder.file(QStringLiteral("tools")));
  }
  void installTool() { ASSERT_TRUE(QFile::copy(QStringLiteral(MH_SNAPSCALE_EXE), folder.file(QStringLiteral("tools/snapscale")))); }
  QString picture(int w, int h, Qt::GlobalColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.file(QStringLiteral("chosen_%1x%2.jpg").arg(w).arg(h));
    image.save(path, "JPG");
    return path;
  }
  QString key(const char* name) { return ReadIniValue(QStringLiteral("公司参数"), QString::fromUtf8(name)); }
};

TEST_F(LogoTest, AChosenPictureBecomesAn80x54LogoAndAStaleOutputIsNotTakenForIt) {
  installTool();
  // Leftovers of an attempt that was cut short.
  folder.write(QStringLiteral("skin/CORP_LOGO_new(80x54).JPG"), "stale");
  OrganisationController corp;
  corp.load();
  ASSERT_TRUE(corp.makeLogo(picture(640, 300, Qt::red))) << dialogs->messages().join('|').toStdString();
  QImageReader logo(LogoScaler::logoPath());
  EXPECT_EQ(logo.format(), QByteArray("jpeg"));
  EXPECT_EQ(logo.size(), QSize(80, 54));
  EXPECT_EQ(corp.shownLogo(), LogoScaler::logoPath());
  EXPECT_EQ(QDir(folder.file(QStringLiteral("skin"))).entryList(QDir::Files), QStringList{"CORP_LOGO.jpg"});
}

TEST_F(LogoTest, TheOldLogoStaysWhenScalingFails) {
  folder.write(QStringLiteral("skin/CORP_LOGO.jpg"), "old logo");
  OrganisationController corp;
  corp.load();
  // No tool at all.
  EXPECT_FALSE(corp.makeLogo(picture(100, 100, Qt::blue)));
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("图片批改工具丢失！"));
  EXPECT_EQ(folder.read(QStringLiteral("skin/CORP_LOGO.jpg")), QByteArray("old logo"));
  // A tool that fails, and one that never ends within the limit.
  folder.write(QStringLiteral("tools/snapscale"), "#!/bin/sh\nexit 3\n");
  QFile::setPermissions(folder.file(QStringLiteral("tools/snapscale")), QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_FALSE(corp.makeLogo(picture(100, 100, Qt::blue)));
  QFile::remove(folder.file(QStringLiteral("tools/snapscale")));
  folder.write(QStringLiteral("tools/snapscale"), "#!/bin/sh\nsleep 30\n");
  QFile::setPermissions(folder.file(QStringLiteral("tools/snapscale")), QFile::ReadOwner | QFile::ExeOwner);
  corp.toolTimeoutMs = 300;
  EXPECT_FALSE(corp.makeLogo(picture(100, 100, Qt::blue)));
  EXPECT_TRUE(dialogs->messages().last().contains(QStringLiteral("原来的LOGO保持不变")));
  EXPECT_EQ(folder.read(QStringLiteral("skin/CORP_LOGO.jpg")), QByteArray("old logo"));
  EXPECT_EQ(QDir(folder.file(QStringLiteral("skin"))).entryList(QDir::Files), QStringList{"CORP_LOGO.jpg"});
  // A picture that cannot be copied.
  EXPECT_FALSE(corp.makeLogo(folder.file(QStringLiteral("missing.jpg"))));
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("源图复制失败！"));
}

TEST_F(LogoTest, ConfirmWritesTheKeysAndDecidesTheTitleArea) {
  OrganisationController corp;
  corp.load();
  EXPECT_EQ(corp.text(OrganisationController::Name), QStringLiteral("墨衡票印通"));
  EXPECT_FALSE(corp.branding());
  // Unchanged defaults are written like typed text; branding off puts back
  // the product's names and logo.
  auto off = corp.confirm();
  ASSERT_TRUE(off);
  EXPECT_EQ(key("名称"), QStringLiteral("墨衡票印通"));
  EXPECT_EQ(key("缩写"), QStringLiteral("Moheng Voucher Printer"));
  EXPECT_TRUE(key("地址").isEmpty());  // the boxes' hints are no entries
  EXPECT_TRUE(key("联络").isEmpty());
  EXPECT_EQ(key("启用LOGO"), QStringLiteral("N"));
  EXPECT_EQ(off->logoPath, OrganisationController::productLogoPath());

  // Blanks are trimmed, a blank box deletes its key, a blank name is refused.
  corp.setText(OrganisationController::Name, QStringLiteral("  "));
  EXPECT_FALSE(corp.confirm());
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("单位名称不能为空白！"));
  corp.setText(OrganisationController::Name, QStringLiteral("  某某公司 "));
  corp.setText(OrganisationController::Contact, QStringLiteral("   "));
  corp.setBranding(true);
  auto on = corp.confirm();
  ASSERT_TRUE(on);
  EXPECT_EQ(key("名称"), QStringLiteral("某某公司"));
  EXPECT_TRUE(key("联络").isEmpty());
  EXPECT_EQ(on->name, QStringLiteral("某某公司"));
  // Without a logo file the names change but the logo and its key stay.
  EXPECT_TRUE(on->logoPath.isEmpty());
  EXPECT_EQ(key("启用LOGO"), QStringLiteral("N"));
  folder.write(QStringLiteral("skin/CORP_LOGO.jpg"), "logo");
  on = corp.confirm();
  EXPECT_EQ(key("启用LOGO"), QStringLiteral("Y"));
  EXPECT_EQ(on->logoPath, LogoScaler::logoPath());
}

namespace {
// Key presses carrying each character (QTest::keyClicks sends Latin-1 only).
void typeText(QWidget* box, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
}  // namespace

TEST_F(LogoTest, TheDialogShowsHintsButStoresOnlyWhatWasTyped) {
  // Written by an older version that stored the hint when the dialog was
  // confirmed unchanged.
  WriteIniValue(QStringLiteral("公司参数"), QStringLiteral("地址"), QStringLiteral("请填写贵单位的地址"));
  OrganisationDialog dialog;
  dialog.show();
  QLineEdit* address = dialog.fieldEdits[OrganisationController::Address];
  QLineEdit* contact = dialog.fieldEdits[OrganisationController::Contact];
  EXPECT_TRUE(address->text().isEmpty());
  EXPECT_EQ(address->placeholderText(), QStringLiteral("请填写贵单位的地址"));
  EXPECT_TRUE(contact->text().isEmpty());
  EXPECT_EQ(contact->placeholderText(), QStringLiteral("请填写联系人及电话"));

  typeText(contact, QStringLiteral(" 王五 010-12345678 "));
  QTest::mouseClick(dialog.okButton, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(key("联络"), QStringLiteral("王五 010-12345678"));
  EXPECT_TRUE(key("地址").isEmpty());
  EXPECT_EQ(key("名称"), QStringLiteral("墨衡票印通"));

  // Typed out word for word, a hint is still no address.
  OrganisationDialog again;
  again.show();
  EXPECT_EQ(again.fieldEdits[OrganisationController::Contact]->text(), QStringLiteral("王五 010-12345678"));
  typeText(again.fieldEdits[OrganisationController::Address], QStringLiteral("请填写贵单位的地址"));
  QTest::mouseClick(again.okButton, Qt::LeftButton);
  EXPECT_TRUE(key("地址").isEmpty());
}

// Two grey frames: one about the whole dialog, one of its own about the logo
// row, both over the row gradient.
TEST_F(LogoTest, TheLogoRowHasAGreyFrameOfItsOwn) {
  OrganisationDialog dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QImage shown = dialog.grab().toImage();
  const QColor grey(160, 160, 164);
  const QRect logoRow(dialog.logoFrame->mapTo(&dialog, QPoint(0, 0)), dialog.logoFrame->size());
  EXPECT_TRUE(dialog.logoFrame->isAncestorOf(dialog.logoPicture));
  EXPECT_TRUE(dialog.logoFrame->isAncestorOf(dialog.brandingCheckBox));
  EXPECT_EQ(shown.pixelColor(logoRow.left(), logoRow.center().y()), grey);
  EXPECT_EQ(shown.pixelColor(logoRow.right(), logoRow.center().y()), grey);
  EXPECT_EQ(shown.pixelColor(logoRow.center().x(), logoRow.bottom()), grey);
  EXPECT_EQ(shown.pixelColor(3, dialog.height() / 2), grey);  // the whole dialog's frame
  EXPECT_EQ(shown.pixelColor(1, 10), QColor(245, 222, 222));  // row 10 of the gradient
}
