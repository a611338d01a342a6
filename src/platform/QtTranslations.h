#pragma once
// Qt's own Chinese translations, so standard buttons and dialogs read
// 是/否/确定/取消 in every program of the folder.
class QApplication;

namespace mh {

void InstallChineseTranslations(QApplication& app);

}  // namespace mh
