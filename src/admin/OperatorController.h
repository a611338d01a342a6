#pragma once
// What the operator dialog OperatorDialog does, free of widgets: the operators of
// the table usr with their levels, passwords and signature pictures, and the
// installation-wide waiver of the login password.
//
// Beyond an operator's own password, three changes need a privileged
// operator's proof typed at that moment: making a new privileged operator,
// switching on the login waiver, and deleting operators while nobody is
// logged in. The last privileged operator can be neither deleted nor
// lowered. A signature picture shown for one operator is stored only for that
// operator: typing another name never hands it on.
#include <QImage>
#include <QList>
#include <QString>

#include "HeldSignature.h"
#include "LoggedInOperator.h"

namespace mh::admin {

struct OperatorGridRow {
  qint64 id = 0;
  QString name, sex, level, phone, memo;
  bool hasSignature = false;
};

struct OperatorEditor {
  QString name;                  // nameEdit
  bool male = true;              // sexCombo
  QString password;              // passwordEdit
  bool changePassword = false;   // changePasswordCheckBox
  QString newPassword1;          // newPasswordEdit
  QString newPassword2;          // confirmPasswordEdit
  bool privileged = true;        // privilegedRadio (true) or ordinaryRadio
  bool privilegedEnabled = true; // privilegedRadio enabled
  QString phone;                 // phoneEdit
  QString memo;                  // memoEdit
  bool waiveLogin = false;       // waiveLoginCheckBox
};

// The editor box a refused save sends the user back to.
enum class EditorBox { None, Name, Password, NewPassword, ConfirmPassword };

class OperatorController {
 public:
  // loggedIn: who logged in at start-up; must outlive the controller.
  explicit OperatorController(const LoggedInOperator& loggedIn) : loggedIn_(loggedIn) {}

  // Opening: the grid, the waiver box, the level preset from the start-up
  // login. Returns false after telling the user when the database cannot be read.
  bool load();

  OperatorEditor& editor() { return editor_; }
  const QList<OperatorGridRow>& rows() const { return rows_; }
  // The password tip shown while the password is not being changed.
  const QString& passwordTip() const { return passwordTip_; }
  // The signature picture a save stores, null when none is held.
  const QImage& signature() const { return signature_.picture(); }
  bool signatureHeld() const { return signature_.held(); }

  // A click on grid row i: fills the editor from it.
  void chooseRow(int row);
  // The name box now reads typed: the stub follows the operator it names,
  // his own stored picture or none, unless a picture was chosen or cleared.
  void nameTyped(const QString& typed);
  // Chooses a signature picture (after its gate); nothing is stored until the save.
  void chooseSignature();
  // Takes a picture file as the signature (what chooseSignature does after
  // the choice); false when the file is no picture.
  bool takeSignatureFile(const QString& path);
  // Clears the signature (after its gate); the next save stores none.
  void clearSignature();

  // "确定". True when the operator was stored.
  bool save();
  // After a refused save: the box at fault, and whether its text is to be
  // selected for typing over (a wrong password).
  EditorBox boxAtFault() const { return boxAtFault_; }
  bool selectBoxAtFault() const { return selectBoxAtFault_; }
  // The delete button for the name in the editor. True when deleted.
  bool deleteOperator();

 private:
  bool rebind();
  bool privilegedProof(const QString& reason, QString* who = nullptr);
  void loadSignatureOf(const QString& name);

  const LoggedInOperator& loggedIn_;
  OperatorEditor editor_;
  QList<OperatorGridRow> rows_;
  QString passwordTip_;
  bool refuse(const QString& message, EditorBox box, bool select = false);

  bool waiverInForce_ = false;
  EditorBox boxAtFault_ = EditorBox::None;
  bool selectBoxAtFault_ = false;
  HeldSignature signature_;
};

}  // namespace mh::admin
