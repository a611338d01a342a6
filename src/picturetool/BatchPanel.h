#pragma once
// The side bar's panel "图片批量处理", built and owned here: the tick and view
// modes, the rename button, the filter, the folder's file list with its ticks
// (kept in a FileListModel, each file checked on worker threads and marked in
// red when it is no picture), the tick buttons and the batch button.
#include <QString>

#include "FileListModel.h"

class QListWidget;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace mh::snapscale {

class BatchPanelHost;
class FileChecker;
class PictureEngine;

class BatchPanel {
 public:
  // Builds the panel as a child of parent; engine checks the listed files.
  BatchPanel(BatchPanelHost& host, const PictureEngine& engine, QWidget* parent);
  BatchPanel(const BatchPanel&) = delete;
  BatchPanel& operator=(const BatchPanel&) = delete;

  QWidget* group = nullptr;
  QToolButton* tickModeButton = nullptr;  // tick mode
  QToolButton* viewModeButton = nullptr;  // view mode
  QToolButton* renameButton = nullptr;
  QLineEdit* filterEdit = nullptr;
  QListWidget* fileList = nullptr;
  QPushButton* tickNoneButton = nullptr;     // 全否
  QPushButton* invertTicksButton = nullptr;  // 反选
  QPushButton* tickAllButton = nullptr;      // 全选
  QPushButton* batchButton = nullptr;

  const FileListModel& files() const { return files_; }
  // Checks the files of the list: finished() when all are checked.
  FileChecker& checker() const { return *checker_; }
  // Lists a folder's files under the filter, ticked or not.
  void showFolder(const QString& folder, bool ticked);
  // An entry found to be no picture: red, with a tooltip saying so.
  void markNotPicture(int row);

 private:
  void refreshList();

  FileListModel files_;
  FileChecker* checker_ = nullptr;
  bool viewMode_ = false;
  bool refreshing_ = false;
};

}  // namespace mh::snapscale
