#pragma once
// Picking files and folders.
#include <QString>
#include <QStringList>

#include "SpecialFolders.h"

class QWidget;

namespace mh {

// The open or save file dialog; returns the chosen path or "" when cancelled,
// and remembers the chosen file's folder for the next dialog (Dialogs::lastFolder). filter is given
// in Qt's form, e.g. "图片文件 (*.jpg *.JPG)" (see FileFilter). An open
// dialog returns only a file that exists: a name that is none is told in a
// box and counts as cancelled. A save dialog asks before it names an
// existing file (the desktop's dialog asks when the name is chosen).
QString ShowFileDialog(QWidget* owner, const QString& initialName, const QString& title, const QString& filter,
                       bool isSave);

// A filter of the file dialogs: description and every extension in both
// letter cases, e.g. ("Excel 工作簿", {"xlsx"}) -> "Excel 工作簿 (*.xlsx *.XLSX)".
QString FileFilter(const QString& description, const QStringList& extensions);

// The folder picker, opened on the desktop (the home folder when there is
// no desktop folder). "" when cancelled.
QString BrowseForFolder(const QString& title);

}  // namespace mh
