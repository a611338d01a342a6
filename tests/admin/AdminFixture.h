#pragma once
// A main database with the delivered tables in a scratch program folder, the
// scripted dialogs and a scripted login, for the administration tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "../support/TempFolder.h"
#include "admin/Digests.h"
#include "admin/LoggedInOperator.h"
#include "admin/LoginController.h"
#include "admin/LoginDialog.h"
#include "admin/LoginPresenter.h"
#include "admin/MainDatabase.h"
#include "platform/DaoDatabase.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"
#include "common/MainDatabasePath.h"

namespace admintest {

// What the operator does with a login dialog that is put before him.
using LoginAction = std::function<void(mh::admin::LoginController&)>;

// Chooses the operator, types the password and presses "确定"; gives up
// ("取消") when the dialog is still open afterwards.
inline LoginAction typePassword(const QString& name, const QString& password) {
  return [=](mh::admin::LoginController& login) {
    login.select(login.operators().indexOf(name));
    login.confirm(password);
    if (!login.finished()) login.cancel();
  };
}

inline LoginAction pressCancel() {
  return [](mh::admin::LoginController& login) { login.cancel(); };
}

// Acts on the real login dialog once it is shown modally, as the operator
// would with keys and the mouse; a dialog the action leaves open is closed
// after a while, so that no test hangs. Installs no presenter: the caller
// has restored the dialog (SetLoginPresenter({})).
inline void whenLoginShows(std::function<void(mh::admin::LoginDialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<mh::admin::LoginDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog) << "no login dialog shown";
    QTimer::singleShot(5000, dialog, [dialog] { dialog->close(); });
    act(*dialog);
  });
}

// The operators a login dialog lists and the one it has chosen, "*" before it.
inline QStringList offeredIn(const mh::admin::LoginDialog& dialog) {
  QStringList out;
  for (int i = 0; i < dialog.operatorCombo->count(); ++i)
    out << (i == dialog.operatorCombo->currentIndex() ? QStringLiteral("*") : QString()) +
               dialog.operatorCombo->itemText(i);
  return out;
}

inline void clickButton(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

struct ShownLogin {
  QString reason;
  QStringList operators;
  int selected = -1;
};

class AdminFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    mh::paths::setProgramFolder(folder.path());
    folder.write(QStringLiteral("data/.keep"), QByteArray());
    auto db = mh::dao::Database::open(mh::MainDatabasePath(), mh::dao::Database::OpenMode::Create);
    db->executeScript(schemaSql());
    db->close();
    mh::admin::SetPasswordHashCost(mh::admin::MinimumPasswordHashCost());
    mh::admin::SetLoginPresenter([this](mh::admin::LoginController& login) {
      shownLogins.append({login.reason(), login.operators(), login.selectedIndex()});
      if (nextLogin) nextLogin(login);
      else login.cancel();
    });
  }

  void TearDown() override {
    mh::admin::SetLoginPresenter({});
    mh::admin::SetPasswordHashCost(mh::admin::StandardPasswordHashCost());
  }

  // The tables as the delivered database declares them.
  static QString schemaSql() {
    QFile file(QStringLiteral(MH_SOURCE_DIR "/schema/main_db.sql"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("schema/main_db.sql is missing");
    return QString::fromUtf8(file.readAll());
  }

  std::shared_ptr<mh::dao::Database> db() { return mh::admin::OpenMainDatabase(); }

  void addOperator(const QString& name, const QString& password, const QString& level) {
    db()->execute(QStringLiteral("INSERT INTO usr ([姓名],[UserSex],[StoredPassword],[权限标志]) VALUES (?,?,?,?)"),
                  {name, QStringLiteral("1"), mh::admin::MakeStoredPassword(password), level});
  }

  void addRightsRow(const QString& action, const QString& id2, const QString& seal) {
    db()->execute(QStringLiteral("INSERT INTO canshu ([动作名称],[ID2],[OpenSeal],[RightsRemark]) VALUES (?,?,?,'')"),
                  {action, id2, seal});
  }

  void openAction(const QString& action, const QString& id2 = QStringLiteral("1234567")) {
    addRightsRow(action, id2, mh::admin::ParamDigest(id2));
  }

  TempFolder folder;
  mh::DialogScript dialogs;
  LoginAction nextLogin;
  QList<ShownLogin> shownLogins;
  // Who logged in at start-up, as the main program keeps it.
  mh::admin::LoggedInOperator loggedIn;
};

}  // namespace admintest
