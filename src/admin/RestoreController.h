#pragma once
// What the restore dialog FrmRestore does, free of widgets: lists the backup
// files of a chosen set under readable labels, all ticked, and puts the
// ticked ones back over the program's live files.
//
// Before anything is copied every open database object is closed; each file
// goes back through a temporary file and a rename, so a live file is either
// the old one or the whole backup. A file of a set that did not finish, one
// that changed after the backup, and a database copy that fails the engine's
// integrity check are refused one by one and named in a message. Afterwards
// the caller reloads what it had open.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace mh::admin {

struct RestoreItem {
  QString label;       // "已使用票据_" + code, or "墨衡主文件_" + main-file label
  QString backupFile;  // full path of the backup file the item was listed from
  bool ticked = true;
};

class RestoreController {
 public:
  // The label of a backup file name, "" for a file that is not listed.
  static QString LabelFor(const QString& fileName);
  // Where an item goes back to, relative to the program folder; "" = nowhere.
  static QString TargetFor(const QString& label);

  // Called after a restore that put back at least one file, with the targets
  // (relative to the program folder) that were replaced.
  std::function<void(const QStringList& restored)> afterRestore;

  QList<RestoreItem>& items() { return items_; }

  // "选择目录...": lists the chosen folder's ".bak" files; a folder with none
  // is refused and the list keeps what it held. A cancel changes nothing.
  void chooseFolder();
  // Lists folder directly (what chooseFolder does after the picker).
  void listFolder(const QString& folder);

  // "全选", "反选", "全否"; false (after a warning) with an empty list.
  bool tickAll();
  bool invertTicks();
  bool untickAll();

  // "恢复(&R)". Returns false (the dialog stays) when there is nothing to
  // restore; true once the restore ran and was reported.
  bool restore();

 private:
  bool requireItems();
  QString refusal(const RestoreItem& item, const QString& target) const;

  QList<RestoreItem> items_;
};

}  // namespace mh::admin
