// What the operator dialog OperatorDialog does, free of widgets: the operators of the table usr with their levels,
// passwords and signature pictures, and the installation-wide waiver of the login password.
#include "OperatorController.h"

#include "Digests.h"
#include "InitialPassword.h"
#include "MainDatabase.h"
#include "Operators.h"
#include "Permission.h"
#include "RightsTable.h"
#include "SignatureOwner.h"
#include "common/ShellFolders.h"
#include "platform/Dialogs.h"

namespace mh::admin {
namespace {

// What the password typed into the editor proves at a save.
enum class OwnPassword {
  NewOperator,       // no operator of that name yet
  Wrong,             // not his password
  ProvesOrdinary,    // right, for an ordinary operator
  ProvesPrivileged,  // right, for a privileged operator
  ProvesOtherLevel,  // right, for a level the table should not hold
};

// Maps a verified stored level to what the password proves. Unrecognised breaks out of the switch
// and ends in ProvesOtherLevel, which save() handles in none of its level branches.
OwnPassword OwnPasswordOf(OperatorLevel level) {
  switch (level) {
    case OperatorLevel::Ordinary: return OwnPassword::ProvesOrdinary;
    case OperatorLevel::Privileged: return OwnPassword::ProvesPrivileged;
    case OperatorLevel::Unrecognised: break;
  }
  return OwnPassword::ProvesOtherLevel;
}

const QString kWaiver = QString::fromUtf8(kLoginWaiverAction);

// Counts usr rows whose level flag is '9'. save() and deleteOperator() run it again inside their
// transactions, so the last privileged operator is checked against the data as written.
int privilegedCount(dao::Database& db) {
  return db.scalar(QStringLiteral("SELECT COUNT([权限标志]) FROM usr WHERE [权限标志]='9'")).toInt();
}

void reportFailure(const QString& what) { dialogs().error(QStringLiteral("出错了：") + what); }

}  // namespace

// Resets the editor to its defaults and presets the level box to privileged unless the start-up
// login is ordinary. The held signature is dropped before the grid is read. If rebind fails it has
// already told the user, and the password tip is left unset.
bool OperatorController::load() {
  editor_ = OperatorEditor{};
  editor_.privileged = !loggedIn_.isOrdinary();
  signature_.forget();
  if (!rebind()) return false;
  // Both lines always: the first names the delivered admin's initial
  // password even after he has chosen his own (the first privileged login
  // makes him), else the tip would start at "2.".
  QString first;
  // Any database failure while building the tip is swallowed. An empty tip then falls back to the
  // fixed first line with InitialAdminPassword(), so the dialog always shows two lines.
  try {
    auto db = OpenMainDatabase();
    first = InitialPasswordTip(*db);
  } catch (const dao::Error&) {
  }
  if (first.isEmpty()) first = QStringLiteral("1.admin初始密码") + InitialAdminPassword();
  passwordTip_ = first + QStringLiteral("\n2.如要修改密码，请勾选。");
  return true;
}

// Rebuilds the grid from usr, ordered by name descending. Column 3 (the stored password) is never
// copied into a row, and column 7 only counts as null or not, giving hasSignature. Rows are
// cleared first, so a failure part-way leaves only the rows read before it. On success the
// editor's waiver box follows the waiver actually in force.
bool OperatorController::rebind() {
  rows_.clear();
  try {
    auto db = OpenMainDatabase();
    auto rs = db->query(QStringLiteral("SELECT * FROM usr ORDER BY [姓名] DESC"));
    for (; !rs.eof(); rs.moveNext())
      rows_.append({rs.value(0).toLongLong(), rs.text(1), rs.text(2), rs.text(4), rs.text(5), rs.text(6),
                    !rs.isNull(7)});
    rs.close();
    waiverInForce_ = IsLoginWaived(*db);
  } catch (const dao::Error& e) {
    reportFailure(e.description());
    return false;
  }
  editor_.waiveLogin = waiverInForce_;
  return true;
}

// An out-of-range row is ignored. All three password boxes are emptied, so every save needs the
// password typed again. Level '9' gives privileged with the radio enabled, and '1' gives ordinary
// with it disabled. Any other level leaves both as they were, and changePassword and waiveLogin
// are never touched here.
void OperatorController::chooseRow(int row) {
  if (row < 0 || row >= rows_.size()) return;
  const OperatorGridRow& r = rows_.at(row);
  editor_.name = r.name;
  editor_.male = r.sex == QLatin1String("1");
  editor_.password.clear();
  editor_.newPassword1.clear();
  editor_.newPassword2.clear();
  if (r.level == QLatin1String("9")) {
    editor_.privilegedEnabled = true;
    editor_.privileged = true;
  } else if (r.level == QLatin1String("1")) {
    editor_.privilegedEnabled = false;
    editor_.privileged = false;
  }
  editor_.phone = r.phone;
  editor_.memo = r.memo;
  loadSignatureOf(r.name);
}

// Unlike nameTyped, this does not forget the held picture first. An unknown name leaves whatever
// was held, while database errors are reported.
void OperatorController::loadSignatureOf(const QString& name) {
  try {
    auto db = OpenMainDatabase();
    const auto row = FindOperator(*db, name);
    if (!row) return;  // no such operator: nothing changes
    signature_.loadStored(*db, row->id, row->name, row->hasSignature);
  } catch (const dao::Error& e) {
    reportFailure(e.description());
  }
}

// When the held picture already belongs to the trimmed name, nothing changes, so a picture just
// chosen or cleared for that operator survives further typing in the box.
void OperatorController::nameTyped(const QString& typed) {
  const QString name = typed.trimmed();
  if (signature_.belongsTo(name)) return;
  // Another operator's picture is no longer shown; a name nobody has shows
  // none, as a save stores none for it.
  signature_.forget();
  if (name.isEmpty()) return;
  try {
    auto db = OpenMainDatabase();
    const auto row = FindOperator(*db, name);
    if (row) signature_.loadStored(*db, row->id, row->name, row->hasSignature);
  } catch (const dao::Error&) {
    // Shows none; the save tells the failure when it meets it.
  }
}

// The permission gate comes before the file dialog. An empty path means the choice was cancelled,
// and the hint is shown only when the file was taken as a picture.
void OperatorController::chooseSignature() {
  if (!CheckPermission(ProtectedAction::SignatureChange)) return;
  const QString path = ShowFileDialog(nullptr, QString(), QStringLiteral("请选择一个图片或照片"),
                                      QStringLiteral("图片文件(*.JPG;*.BMP) (*.jpg *.bmp *.JPG *.BMP)"), false);
  if (path.isEmpty()) return;
  if (takeSignatureFile(path)) dialogs().info(QStringLiteral("签名图在点“确定”后即可保存！"));
}

bool OperatorController::takeSignatureFile(const QString& path) { return signature_.takeFile(path); }

void OperatorController::clearSignature() {
  if (!CheckPermission(ProtectedAction::SignatureClear)) return;
  signature_.clear();
}

// With no privileged operator at all this returns true without asking, and who is left untouched.
// The database handle lives only inside the try, so it is released before VerifyOperator asks for
// a password.
bool OperatorController::privilegedProof(const QString& reason, QString* who) {
  try {
    auto db = OpenMainDatabase();
    // With no privileged operator at all nobody could prove anything; the
    // first one may be made.
    if (privilegedCount(*db) == 0) return true;
  } catch (const dao::Error& e) {
    reportFailure(e.description());
    return false;
  }
  const OperatorProof proof = VerifyOperator(reason);
  if (!proof.verified) return false;
  if (proof.level != OperatorLevel::Privileged) {
    dialogs().warn(QStringLiteral("您是普通用户【") + proof.operatorName + QStringLiteral("】，此项操作需要特权用户验证密码！"));
    return false;
  }
  if (who) *who = proof.operatorName;
  return true;
}

// Always returns false, so a check can end with return refuse(...). The box and the selection flag
// are left for the dialog to read afterwards.
bool OperatorController::refuse(const QString& message, EditorBox box, bool select) {
  dialogs().warn(message);
  boxAtFault_ = box;
  selectBoxAtFault_ = select;
  return false;
}

// The fault box is reset first, so a refusal from an earlier save is never reported again. Checks
// run in order: name, then the verifying password (at least 6 characters after trimming, so "
// abc12 " with 5 is refused), then the new password.
bool OperatorController::save() {
  OperatorEditor& e = editor_;
  boxAtFault_ = EditorBox::None;
  selectBoxAtFault_ = false;
  const QString name = e.name.trimmed();
  if (name.isEmpty()) return refuse(QStringLiteral("姓名不可以为空白，请输入"), EditorBox::Name);
  if (e.password.trimmed().size() < 6)
    return refuse(QStringLiteral("验证密码最少是6位数，请输入"), EditorBox::Password);
  if (e.changePassword) {
    if (e.newPassword1.trimmed().size() < 6)
      return refuse(QStringLiteral("新密码最少是6位数，请输入"), EditorBox::NewPassword);
    // The confirmation is compared untrimmed, so "abcdef " against "abcdef" is refused even though
    // both pass the length check.
    if (e.newPassword2 != e.newPassword1)
      return refuse(QStringLiteral("两次输入的密码应该是相同的！"), EditorBox::ConfirmPassword);
  }

  try {
    auto db = OpenMainDatabase();
    const auto row = FindOperator(*db, name);
    const bool isNew = !row;
    // Three cases: no row means a new operator, a non-matching password means Wrong, and otherwise
    // the row's level decides.
    const OwnPassword own = !row ? OwnPassword::NewOperator
                            : !PasswordMatchesStored(e.password.trimmed(), row->storedPassword)
                                ? OwnPassword::Wrong
                                : OwnPasswordOf(OperatorLevelOf(row->level));
    if (own == OwnPassword::ProvesOrdinary) {
      if (e.privileged) {
        dialogs().warn(QStringLiteral("普通用户无权提升自己的权限，请与特权用户联系。"));
        return false;
      }
      // rebind presets waiveLogin from the waiver in force, so while the waiver is on, an ordinary
      // operator's save is refused until the box is cleared.
      if (e.waiveLogin) {
        dialogs().warn(QStringLiteral("为安全起见，普通用户无权设置“禁用登录需要密码”，请特权用户设置。"));
        return false;
      }
      if (loggedIn_.isLoggedIn() && loggedIn_.name() != name) {
        dialogs().warn(loggedIn_.name() + QStringLiteral("：\r\n您不能修改") + name +
                       QStringLiteral("的资料！\r\n\r\n提示：特权用户可以，但只可以删除其他用户！"));
        return false;
      }
    } else if (own == OwnPassword::ProvesPrivileged) {
      if (!e.privileged) {
        if (!dialogs().askYesNo(QStringLiteral("您要将【") + name + QStringLiteral("】降权为普通用户吗？？")))
          return false;
        // Lowering needs another privileged operator. e.privileged is set back so the dialog shows
        // the privileged radio again.
        if (privilegedCount(*db) <= 1) {
          e.privileged = true;
          dialogs().warn(QStringLiteral("至少要保留一个特权用户！"));
          return false;
        }
      }
    } else if (own == OwnPassword::Wrong) {
      return refuse(QStringLiteral("密码验证不对"), EditorBox::Password, true);
    }

    // What the operator's own password cannot grant: a new privileged
    // operator, or a login without password for everyone.
    const bool newPrivileged = isNew && e.privileged;
    // Switching on needs a proof only when the waiver is not already in force and the typed
    // password has not proved a privileged operator.
    const bool turnsWaiverOn = e.waiveLogin && !waiverInForce_ && own != OwnPassword::ProvesPrivileged;
    if (newPrivileged || turnsWaiverOn) {
      // The handle is closed before the proof, which opens its own handle and shows a dialog. It
      // is reopened afterwards.
      db->close();
      const QString reason = newPrivileged ? QStringLiteral("*新增特权用户，需要特权用户验证密码")
                                           : QStringLiteral("*禁用登录口令，需要特权用户验证密码");
      if (!privilegedProof(reason)) return false;
      db = OpenMainDatabase();
    }

    // The stored form is made afresh on every save, from the new password when changing, otherwise
    // from the verifying one.
    const QString password = e.changePassword ? e.newPassword1.trimmed() : e.password.trimmed();
    const QString sex = e.male ? QStringLiteral("1") : QStringLiteral("0");
    const QString flag = e.privileged ? QStringLiteral("9") : QStringLiteral("1");
    // A return before tx.commit() leaves the usr and canshu changes rolled back, as with the count
    // check below.
    auto tx = db->transaction();
    qint64 id = 0;
    if (isNew) {
      db->execute(QStringLiteral("INSERT INTO usr ([姓名],[UserSex],[StoredPassword],[权限标志],[UserPhone],[UserMemo]) "
                                 "VALUES (?,?,?,?,?,?)"),
                  {name, sex, MakeStoredPassword(password), flag, e.phone.trimmed(), e.memo.trimmed()});
      id = db->lastInsertId();
    } else {
      id = row->id;
      db->execute(QStringLiteral("UPDATE usr SET [姓名]=?,[UserSex]=?,[StoredPassword]=?,[权限标志]=?,[UserPhone]=?,"
                                 "[UserMemo]=? WHERE [ID]=?"),
                  {name, sex, MakeStoredPassword(password), flag, e.phone.trimmed(), e.memo.trimmed(), id});
    }
    // The last privileged operator stays, whatever happened since the check.
    if (privilegedCount(*db) == 0) {
      e.privileged = true;
      dialogs().warn(QStringLiteral("至少要保留一个特权用户！"));
      return false;
    }

    // The picture goes with its own operator only.
    const bool ownPicture = signature_.belongsTo(name);
    // A new operator is always written, with ownPicture false when the held picture belongs to
    // another name. For an existing operator, the stored picture is touched only when the held one
    // is his.
    if (ownPicture || isNew) signature_.writeInto(*db, id, ownPicture);

    QString result;
    auto waiver = db->query(QStringLiteral("SELECT * FROM canshu WHERE [动作名称]=? ORDER BY [ID]"), {kWaiver});
    // The first waiver row by ID is updated. An ID of 0 means there is none yet, and one is
    // inserted.
    const qint64 waiverId = waiver.eof() ? 0 : waiver.value(0).toLongLong();
    waiver.close();
    QString id2 = QStringLiteral("N");
    QString seal = QStringLiteral("N");
    QString remark = QStringLiteral("禁止验证登录");
    if (e.waiveLogin) {
      // Switching on stores a fresh rights-row id with its ParamDigest seal. Switching off stores
      // "N" in both.
      id2 = NewRightsRowId(*db);
      seal = ParamDigest(id2);
      remark = QStringLiteral("开机时显示LOGIN窗口");
      result = QStringLiteral("已禁用口令验证，这将给您带来更多便捷，下次进入本软件生效！");
    } else {
      result = QStringLiteral("已设置登录时需要口令验证，这将给您带来更多安全，下次进入本软件生效！");
    }
    if (waiverId == 0)
      db->execute(QStringLiteral("INSERT INTO canshu ([动作名称],[ID2],[OpenSeal],[RightsRemark]) VALUES (?,?,?,?)"),
                  {kWaiver, id2, seal, remark});
    else
      db->execute(QStringLiteral("UPDATE canshu SET [ID2]=?,[OpenSeal]=?,[RightsRemark]=? WHERE [ID]=?"),
                  {id2, seal, remark, waiverId});
    tx.commit();
    db->close();

    if (e.changePassword) result += QStringLiteral("\r\n提示：原密码已经更改。");
    // After the commit the picture counts as stored for this name. rebind also refreshes
    // waiverInForce_ and reports its own failure.
    signature_.savedFor(name);
    rebind();
    dialogs().info((isNew ? QStringLiteral("已经成功新增用户") : QStringLiteral("已经成功修改用户")) + e.name +
                   QStringLiteral("\r\n") + result);
    return true;
  } catch (const dao::Error& err) {
    reportFailure(err.description());
  } catch (const std::exception& err) {
    // Errors other than database errors are shown through their what() text, decoded as local
    // 8-bit.
    reportFailure(QString::fromLocal8Bit(err.what()));
  }
  return false;
}

// The checks run in order: the operator exists, he is not the last privileged one, the logged-in
// operator is not ordinary, and he is not deleting himself. The count is read before any of them.
bool OperatorController::deleteOperator() {
  const QString name = editor_.name.trimmed();
  try {
    auto db = OpenMainDatabase();
    const int count = privilegedCount(*db);
    const auto row = FindOperator(*db, name);
    if (!row) {
      dialogs().warn(QStringLiteral("没有这个用户可供删除") + name);
      return false;
    }
    if (row->level == QLatin1String("9") && count <= 1) {
      dialogs().warn(QStringLiteral("至少要保留一个特权用户！"));
      return false;
    }
    if (loggedIn_.isOrdinary()) {
      dialogs().warn(QStringLiteral("普通用户") + loggedIn_.name() + QStringLiteral("不能删除任何用户"));
      return false;
    }
    if (loggedIn_.isPrivileged() && loggedIn_.name() == name) {
      dialogs().warn(QStringLiteral("您虽然是特权用户，但您不能删除自己") + loggedIn_.name());
      return false;
    }
    // Closed before the proof and the confirmation dialogs, then reopened for the delete.
    db->close();
    if (!loggedIn_.isLoggedIn()) {
      // Nobody logged in: a privileged operator proves himself now.
      QString who;
      if (!privilegedProof(QStringLiteral("*删除用户，需要特权用户验证密码"), &who)) return false;
      // Unlike the logged-in check above, which uses ==, the proved name is compared without
      // regard to case.
      if (who.compare(name, Qt::CaseInsensitive) == 0) {
        dialogs().warn(QStringLiteral("您虽然是特权用户，但您不能删除自己") + who);
        return false;
      }
    }
    const QString ask = (loggedIn_.isLoggedIn() ? loggedIn_.name() + QStringLiteral("：\r\n") : QString()) +
                        QStringLiteral("您确定要删除“") + name + QStringLiteral("”？？");
    if (!dialogs().askYesNo(ask)) return false;

    db = OpenMainDatabase();
    auto tx = db->transaction();
    db->execute(QStringLiteral("DELETE FROM usr WHERE [姓名]=?"), {name});
    if (privilegedCount(*db) == 0) {
      dialogs().warn(QStringLiteral("至少要保留一个特权用户！"));
      return false;  // rolled back
    }
    tx.commit();
    db->close();
  } catch (const dao::Error& e) {
    reportFailure(e.description());
    return false;
  }
  // After a delete the level box presets to ordinary, unlike load(), and the waiver box keeps the
  // last waiver read.
  editor_ = OperatorEditor{};
  editor_.privileged = false;
  editor_.waiveLogin = waiverInForce_;
  signature_.forget();
  rebind();
  dialogs().info(QStringLiteral("已经成功删除了用户") + name);
  return true;
}

}  // namespace mh::admin
