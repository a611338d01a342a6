#pragma once
// Qt's own Chinese translations, so standard buttons and dialogs read
// 是/否/确定/取消 and the file dialogs 文件夹/驱动器 in every program of the
// folder.
class QApplication;

namespace mh {

// Loads qtbase_zh_CN and qt_zh_CN from Qt's translations folder. Returns
// false when neither could be loaded (the dialogs then stay in English).
bool InstallChineseTranslations(QApplication& app);

}  // namespace mh
