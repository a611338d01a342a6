// The operator dialog's rules: levels, the last privileged operator, the
// proofs a privileged operator gives at that moment, signatures; its
// password boxes, and what the administration's dialogs open.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "AdminFixture.h"
#include "OpenedWindowLooks.h"
#include "admin/ExitDialog.h"
#include "admin/LoginController.h"
#include "admin/LoginDialog.h"
#include "admin/OperatorDialog.h"
#include "admin/OperatorController.h"
#include "admin/Operators.h"
#include "admin/RestoreDialog.h"
#include "admin/RightsDialog.h"
#include "admin/RightsTable.h"
#include "admin/OrganisationDialog.h"

using namespace mh;
using namespace mh::admin;
using admintest::typePassword;

class OperatorDialogTest : public admintest::AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    addOperator(QStringLiteral("admin"), QStringLiteral("adminpass"), QStringLiteral("9"));
    addOperator(QStringLiteral("张三"), QStringLiteral("zhang123"), QStringLiteral("1"));
  }

  // Opens the dialog and fills the editor as the user would.
  OperatorController& open() {
    EXPECT_TRUE(dialog.load());
    return dialog;
  }
  void type(const QString& name, const QString& password, bool privileged) {
    OperatorEditor& e = dialog.editor();
    e.name = name;
    e.password = password;
    e.privileged = privileged;
  }
  QString level(const QString& name) {
    const auto row = FindOperator(*db(), name);
    return row ? row->level : QString();
  }
  bool hasSignature(const QString& name) {
    const auto row = FindOperator(*db(), name);
    return row && row->hasSignature;
  }
  QString pictureFile(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString path = folder.file(QStringLiteral("sig_%1x%2.bmp").arg(w).arg(h));
    image.save(path);
    return path;
  }

  OperatorController dialog{loggedIn};
};

TEST_F(OperatorDialogTest, PasswordLengthIsCountedAfterTrimming) {
  open();
  const struct {
    const char* password;
    bool accepted;
  } cases[] = {{"abcdef", true}, {"abcde", false}, {"  abcd  ", false}};
  for (const auto& c : cases) {
    type(QStringLiteral("新人"), QString::fromUtf8(c.password), false);
    EXPECT_EQ(dialog.save(), c.accepted) << c.password;
    if (!c.accepted) {
      EXPECT_EQ(dialogs->messages().last(), QStringLiteral("验证密码最少是6位数，请输入"));
    }
    db()->execute(QStringLiteral("DELETE FROM usr WHERE [姓名]='新人'"));
  }
}

TEST_F(OperatorDialogTest, NewOrdinaryOperatorNeedsNoOtherPasswordAndMessageKeepsTypedName) {
  open();
  type(QStringLiteral(" 李四 "), QStringLiteral("lisi1234"), false);
  ASSERT_TRUE(dialog.save());
  EXPECT_TRUE(shownLogins.isEmpty());
  EXPECT_EQ(level(QStringLiteral("李四")), QStringLiteral("1"));
  EXPECT_TRUE(dialogs->messages().last().startsWith(QStringLiteral("已经成功新增用户 李四 \r\n")));
  const auto check = VerifyUserPassword(QStringLiteral("李四"), QStringLiteral("lisi1234"));
  EXPECT_TRUE(check.right());
  EXPECT_EQ(check.level(), OperatorLevel::Ordinary);
}

TEST_F(OperatorDialogTest, NewPrivilegedOperatorNeedsAPrivilegedProofNow) {
  open();
  type(QStringLiteral("王五"), QStringLiteral("wangwu12"), true);
  // Cancelled, then proved by an ordinary operator: nothing is stored.
  EXPECT_FALSE(dialog.save());
  nextLogin = typePassword(QStringLiteral("张三"), QStringLiteral("zhang123"));
  EXPECT_FALSE(dialog.save());
  EXPECT_TRUE(level(QStringLiteral("王五")).isEmpty());
  nextLogin = typePassword(QStringLiteral("admin"), QStringLiteral("adminpass"));
  EXPECT_TRUE(dialog.save());
  EXPECT_EQ(level(QStringLiteral("王五")), QStringLiteral("9"));
  EXPECT_EQ(shownLogins.size(), 3);
}

TEST_F(OperatorDialogTest, WaivingTheLoginNeedsAPrivilegedProofUnlessAPrivilegedOperatorSaves) {
  open();
  type(QStringLiteral("新人"), QStringLiteral("newman12"), false);
  dialog.editor().waiveLogin = true;
  EXPECT_FALSE(dialog.save());  // the proof was cancelled
  EXPECT_FALSE(IsLoginWaived(*db()));

  // admin saving his own row with his password is the proof.
  type(QStringLiteral("admin"), QStringLiteral("adminpass"), true);
  dialog.editor().waiveLogin = true;
  ASSERT_TRUE(dialog.save());
  EXPECT_TRUE(IsLoginWaived(*db()));
  const QString firstId2 = db()->scalar(QStringLiteral("SELECT ID2 FROM canshu WHERE [动作名称]='禁用登录口令'")).toString();
  ASSERT_TRUE(dialog.save());
  const QString secondId2 = db()->scalar(QStringLiteral("SELECT ID2 FROM canshu WHERE [动作名称]='禁用登录口令'")).toString();
  EXPECT_NE(firstId2, secondId2);
  EXPECT_TRUE(IsLoginWaived(*db()));

  // While waived an ordinary operator's save is refused until unticked,
  // which requires the password again.
  open();
  type(QStringLiteral("张三"), QStringLiteral("zhang123"), false);
  EXPECT_TRUE(dialog.editor().waiveLogin);
  EXPECT_FALSE(dialog.save());
  dialog.editor().waiveLogin = false;
  ASSERT_TRUE(dialog.save());
  EXPECT_FALSE(IsLoginWaived(*db()));
  EXPECT_EQ(db()->scalar(QStringLiteral("SELECT OpenSeal FROM canshu WHERE [动作名称]='禁用登录口令'")).toString(),
            QStringLiteral("N"));
  EXPECT_EQ(shownLogins.size(), 1);
}

TEST_F(OperatorDialogTest, LevelRules) {
  open();
  // An ordinary operator cannot raise himself.
  type(QStringLiteral("张三"), QStringLiteral("zhang123"), true);
  EXPECT_FALSE(dialog.save());
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("普通用户无权提升自己的权限，请与特权用户联系。"));
  // A wrong password changes nothing.
  type(QStringLiteral("张三"), QStringLiteral("wrongpass"), false);
  EXPECT_FALSE(dialog.save());
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("密码验证不对"));
  // Someone else logged in cannot change another's row.
  loggedIn.logIn(QStringLiteral("admin"), OperatorLevel::Privileged);
  type(QStringLiteral("张三"), QStringLiteral("zhang123"), false);
  EXPECT_FALSE(dialog.save());
  EXPECT_TRUE(dialogs->messages().last().startsWith(QStringLiteral("admin：\r\n您不能修改张三的资料！")));
}

TEST_F(OperatorDialogTest, TheLastPrivilegedOperatorIsNeitherLoweredNorDeleted) {
  open();
  type(QStringLiteral("admin"), QStringLiteral("adminpass"), false);
  dialogs->answers.enqueue(Dialogs::Answer::Yes);
  EXPECT_FALSE(dialog.save());
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("至少要保留一个特权用户！"));
  EXPECT_TRUE(dialog.editor().privileged);
  EXPECT_EQ(level(QStringLiteral("admin")), QStringLiteral("9"));

  dialog.editor().name = QStringLiteral("admin");
  EXPECT_FALSE(dialog.deleteOperator());
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("至少要保留一个特权用户！"));

  // With a second privileged operator the demotion is stored after Yes.
  addOperator(QStringLiteral("boss"), QStringLiteral("bosspass"), QStringLiteral("9"));
  type(QStringLiteral("admin"), QStringLiteral("adminpass"), false);
  dialogs->answers.enqueue(Dialogs::Answer::Yes);
  EXPECT_TRUE(dialog.save());
  EXPECT_EQ(level(QStringLiteral("admin")), QStringLiteral("1"));
}

TEST_F(OperatorDialogTest, DeletingWithNobodyLoggedInNeedsAPrivilegedPassword) {
  open();
  dialog.editor().name = QStringLiteral("张三");
  EXPECT_FALSE(dialog.deleteOperator());  // proof cancelled, no question asked
  EXPECT_TRUE(FindOperator(*db(), QStringLiteral("张三")).has_value());
  nextLogin = typePassword(QStringLiteral("admin"), QStringLiteral("adminpass"));
  dialogs->answers.enqueue(Dialogs::Answer::Yes);
  EXPECT_TRUE(dialog.deleteOperator());
  EXPECT_FALSE(FindOperator(*db(), QStringLiteral("张三")).has_value());

  // Unknown names are refused before any proof or question.
  dialog.editor().name = QStringLiteral("无名");
  const int logins = shownLogins.size();
  EXPECT_FALSE(dialog.deleteOperator());
  EXPECT_EQ(shownLogins.size(), logins);
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("没有这个用户可供删除无名"));
}

TEST_F(OperatorDialogTest, DeleteRulesForLoggedInOperators) {
  addOperator(QStringLiteral("boss"), QStringLiteral("bosspass"), QStringLiteral("9"));
  open();
  loggedIn.logIn(QStringLiteral("张三"), OperatorLevel::Ordinary);
  dialog.editor().name = QStringLiteral("boss");
  EXPECT_FALSE(dialog.deleteOperator());
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("普通用户张三不能删除任何用户"));
  loggedIn.logIn(QStringLiteral("boss"), OperatorLevel::Privileged);
  EXPECT_FALSE(dialog.deleteOperator());
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("您虽然是特权用户，但您不能删除自己boss"));
  EXPECT_TRUE(shownLogins.isEmpty());
}

TEST_F(OperatorDialogTest, SignatureSizes) {
  const struct {
    QSize in, out;
  } cases[] = {{{600, 200}, {300, 100}}, {{200, 150}, {200, 150}}, {{400, 400}, {300, 300}}, {{150, 450}, {100, 300}}};
  for (const auto& c : cases) EXPECT_EQ(HeldSignature::scaledSize(c.in), c.out) << c.in.width();
}

TEST_F(OperatorDialogTest, ASignatureStaysWithItsOperator) {
  openAction(QStringLiteral("更换电子签名图"));
  open();
  type(QStringLiteral("admin"), QStringLiteral("adminpass"), true);
  ASSERT_TRUE(dialog.takeSignatureFile(pictureFile(600, 200)));
  ASSERT_TRUE(dialog.save());
  ASSERT_TRUE(hasSignature(QStringLiteral("admin")));

  // Choosing admin's row and typing another name does not hand the picture on.
  open();
  for (int i = 0; i < dialog.rows().size(); ++i)
    if (dialog.rows()[i].name == QStringLiteral("admin")) dialog.chooseRow(i);
  ASSERT_TRUE(dialog.signatureHeld());
  EXPECT_EQ(dialog.signature().size(), QSize(300, 100));
  type(QStringLiteral("张三"), QStringLiteral("zhang123"), false);
  ASSERT_TRUE(dialog.save());
  EXPECT_FALSE(hasSignature(QStringLiteral("张三")));
  // Nor does a second save of the same name.
  type(QStringLiteral("张三"), QStringLiteral("zhang123"), false);
  ASSERT_TRUE(dialog.save());
  EXPECT_FALSE(hasSignature(QStringLiteral("张三")));
  type(QStringLiteral("新人"), QStringLiteral("newman12"), false);
  ASSERT_TRUE(dialog.save());
  EXPECT_FALSE(hasSignature(QStringLiteral("新人")));
  EXPECT_TRUE(hasSignature(QStringLiteral("admin")));

  // Clearing and saving the owner's row stores no picture.
  openAction(QStringLiteral("清除电子签名图"), QStringLiteral("7654321"));
  for (int i = 0; i < dialog.rows().size(); ++i)
    if (dialog.rows()[i].name == QStringLiteral("admin")) dialog.chooseRow(i);
  dialog.clearSignature();
  type(QStringLiteral("admin"), QStringLiteral("adminpass"), true);
  ASSERT_TRUE(dialog.save());
  EXPECT_FALSE(hasSignature(QStringLiteral("admin")));
}

// The stub shows the picture of the operator the name box names, his own or
// none, whatever was shown for the row chosen before.
TEST_F(OperatorDialogTest, TheStubFollowsTheTypedName) {
  openAction(QStringLiteral("更换电子签名图"));
  open();
  type(QStringLiteral("admin"), QStringLiteral("adminpass"), true);
  ASSERT_TRUE(dialog.takeSignatureFile(pictureFile(600, 200)));  // dark blue
  ASSERT_TRUE(dialog.save());
  ASSERT_TRUE(hasSignature(QStringLiteral("admin")));

  OperatorDialog window(loggedIn);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Pixels of the dark blue picture in the stub (its slashes are grey).
  const auto bluePixels = [&window] {
    const QImage stub = window.signaturePicture->pixmap().toImage();
    int n = 0;
    for (int y = 0; y < stub.height(); ++y)
      for (int x = 0; x < stub.width(); ++x) {
        const QColor c = stub.pixelColor(x, y);
        if (c.red() < 40 && c.green() < 40 && c.blue() > 90) ++n;
      }
    return n;
  };
  const auto retype = [&window](const QString& text) {
    QTest::mouseClick(window.nameEdit, Qt::LeftButton);
    QTest::keyClick(window.nameEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.nameEdit, Qt::Key_Backspace);
    for (const QChar ch : text)
      QTest::sendKeyEvent(QTest::Click, window.nameEdit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  };
  for (int i = 0; i < window.operatorGrid->rowCount(); ++i)
    if (window.operatorGrid->item(i, 2)->text() == QStringLiteral("admin"))
      QTest::mouseClick(window.operatorGrid->viewport(), Qt::LeftButton, {},
                        window.operatorGrid->visualRect(window.operatorGrid->model()->index(i, 2)).center());
  ASSERT_EQ(window.nameEdit->text(), QStringLiteral("admin"));
  EXPECT_GT(bluePixels(), 1000);

  const struct {
    const char* name;
    bool shown;
  } cases[] = {{"新人", false}, {"admin", true}, {"张三", false}, {"ADMIN ", true}, {"", false}};
  for (const auto& c : cases) {
    retype(QString::fromUtf8(c.name));
    ASSERT_EQ(window.nameEdit->text(), QString::fromUtf8(c.name));
    EXPECT_EQ(bluePixels() > 1000, c.shown) << c.name;
    EXPECT_EQ(bluePixels() == 0, !c.shown) << c.name;
  }
}

TEST_F(OperatorDialogTest, GridKeepsItsWidthsButtonsAndTipReadWhole) {
  // The default skin's button pictures, 72 x 24 with their captions drawn in.
  QDir().mkpath(folder.file(QStringLiteral("skin/默认皮肤/AN")));
  QImage face(72, 24, QImage::Format_RGB32);
  face.fill(Qt::lightGray);
  for (const char* name : {"pjgl-del.jpg", "pjgl-open.jpg", "pjgl-clear.jpg"})
    ASSERT_TRUE(face.save(folder.file(QStringLiteral("skin/默认皮肤/AN/") + QString::fromLatin1(name)), "JPG"));

  OperatorDialog window(loggedIn);
  window.show();
  // The header keeps the table's column names at the grid's widths in
  // pixels (1200, 500, 900, 1800 and 2200 twips; the picture column at the
  // header's default).
  QHeaderView* header = window.operatorGrid->horizontalHeader();
  QStringList shown;
  QList<int> widths;
  for (int c = 0; c < window.operatorGrid->columnCount(); ++c) {
    if (window.operatorGrid->isColumnHidden(c)) continue;
    shown << window.operatorGrid->horizontalHeaderItem(c)->text();
    widths << header->sectionSize(c);
  }
  EXPECT_EQ(widths, (QList<int>{80, 33, 60, 120, 147, header->defaultSectionSize()}));
  EXPECT_EQ(shown, (QStringList{"姓名", "UserSex", "权限标志", "UserPhone", "UserMemo", "SignaturePicture"}));

  // Each picture button shows its whole picture.
  for (QToolButton* button : {window.deleteButton, window.chooseSignatureButton, window.clearSignatureButton}) {
    EXPECT_GE(button->width(), 72) << button->toolTip().toStdString();
    EXPECT_GE(button->height(), 24) << button->toolTip().toStdString();
  }

  // admin has chosen his own password: the tip still has both lines, and
  // room for them.
  EXPECT_EQ(window.passwordTipLabel->text(), QStringLiteral("1.admin初始密码907590\n2.如要修改密码，请勾选。"));
  EXPECT_TRUE(window.passwordTipLabel->isVisible());
  EXPECT_GE(window.passwordTipLabel->height(), 2 * window.passwordTipLabel->fontMetrics().lineSpacing());
}

// A refused save sends the focus to the box that needs another entry; a
// wrong password is selected, so the next typing replaces it.
TEST_F(OperatorDialogTest, ARefusedSaveFocusesTheBoxAtFault) {
  OperatorDialog window(loggedIn);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const auto retype = [](QLineEdit* box, const QString& text) {
    box->clear();
    QTest::mouseClick(box, Qt::LeftButton);
    // Key presses carrying each character (keyClicks sends Latin-1 only).
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  };
  const struct {
    const char* name;
    const char* password;
    const char* newPassword;  // nullptr: the password is not being changed
    const char* confirm;
    const char* message;
    QLineEdit* OperatorDialog::*box;
    const char* selected;
  } cases[] = {
      {"  ", "abcdef", nullptr, nullptr, "姓名不可以为空白，请输入", &OperatorDialog::nameEdit, ""},
      {"新人", "abc", nullptr, nullptr, "验证密码最少是6位数，请输入", &OperatorDialog::passwordEdit, ""},
      {"新人", "abcdef", "abc", "abc", "新密码最少是6位数，请输入", &OperatorDialog::newPasswordEdit, ""},
      {"新人", "abcdef", "abcdefg", "abcdefh", "两次输入的密码应该是相同的！", &OperatorDialog::confirmPasswordEdit, ""},
      {"张三", "wrongpw1", nullptr, nullptr, "密码验证不对", &OperatorDialog::passwordEdit, "wrongpw1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    retype(window.nameEdit, QString::fromUtf8(c.name));
    retype(window.passwordEdit, QString::fromUtf8(c.password));
    if (window.changePasswordCheckBox->isChecked() != (c.newPassword != nullptr))
      QTest::mouseClick(window.changePasswordCheckBox, Qt::LeftButton, {}, QPoint(5, window.changePasswordCheckBox->height() / 2));
    if (c.newPassword) {
      retype(window.newPasswordEdit, QString::fromUtf8(c.newPassword));
      retype(window.confirmPasswordEdit, QString::fromUtf8(c.confirm));
    }
    // The focus starts elsewhere: in the phone box.
    QTest::mouseClick(window.phoneEdit, Qt::LeftButton);
    QTest::mouseClick(window.okButton, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages().last(), QString::fromUtf8(c.message));
    QLineEdit* box = window.*(c.box);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), QString::fromUtf8(c.selected));
  }
  EXPECT_FALSE(FindOperator(*db(), QStringLiteral("新人")));
}

// The three password boxes show each typed character as "*", as the login
// dialog's do.
TEST_F(OperatorDialogTest, ThePasswordBoxesShowAStarForEachCharacter) {
  OperatorDialog window(loggedIn);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(window.changePasswordCheckBox, Qt::LeftButton, {}, QPoint(5, window.changePasswordCheckBox->height() / 2));
  for (QLineEdit* box : {window.passwordEdit, window.newPasswordEdit, window.confirmPasswordEdit}) {
    ASSERT_TRUE(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("pass12"));
    EXPECT_EQ(box->text(), QStringLiteral("pass12"));
    EXPECT_EQ(box->displayText(), QStringLiteral("******"));
  }
}

// The colours the administration's dialogs give some of their controls are
// those controls' own: the boxes the dialogs open and the menus of their
// text boxes keep the usual colours.
TEST_F(OperatorDialogTest, WhatTheAdministrationsDialogsOpenLooksAsAnywhere) {
  OperatorDialog operators(loggedIn);
  OrganisationDialog organisation;
  ExitDialog exit;
  RightsDialog rights(QStringLiteral("admin"));
  LoginController login(LoginMode::Verify, QStringLiteral("*用户信息与登录设置，需要验证权限"));
  ASSERT_TRUE(login.prepare());
  LoginDialog loginDialog(login);
  RestoreDialog restore;
  for (QDialog* dialog : std::initializer_list<QDialog*>{&operators, &organisation, &exit, &rights, &loginDialog, &restore})
    mh::testing::ExpectWhatItOpensLooksPlain(*dialog);
}
