// Start-up of the main window: the load order the user meets the program in.
#include "WindowStartup.h"

#include <QComboBox>
#include <QDate>
#include <QFontDatabase>
#include <utility>

#include "Administration.h"
#include "HelpDialog.h"
#include "PopupMenus.h"
#include "TrayIcon.h"
#include "WindowStartupHost.h"
#include "billmodel/OpenBill.h"
#include "common/IniSettings.h"
#include "common/ProductInfo.h"
#include "common/Skin.h"
#include "designer/AttributePanel.h"
#include "designer/DesignerController.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "platform/SystemFacts.h"
#include "records/NumberDateText.h"

namespace mh {

bool WindowStartup::load() {
  loaded_ = false;
  settleSkinSetting();
  // The start-up login decides before anything is shown; cancelling it ends
  // the program. What the window shows whoever logs in is filled in while
  // the typed password is checked, the window still hidden.
  bool filled = false;
  QString caption;
  if (!window_.administration().startupLogin(caption, [&] {
        fillForStart();
        filled = true;
      }))
    return false;
  if (!filled) fillForStart();
  finishStart(caption);
  return true;
}

void WindowStartup::fillForStart() {
  loaded_ = false;
  window_.popupMenus().load();
  window_.helpDialog().load();
  treeError_.clear();
  try {
    window_.fillPartsForStart();
  } catch (const dao::Error& e) {
    // A missing or damaged main database leaves the tree with its fixed
    // entries; the user is told why instead of meeting an empty program.
    treeError_ = dao::FailureText(e);
  }
  fillStatusPanels();
}

void WindowStartup::finishStart(const QString& operatorCaption) {
  if (!operatorCaption.isEmpty()) window_.showOperator(operatorCaption);
  // Told only now, so that no box comes between the login and its answer.
  if (!treeError_.isEmpty()) dialogs().error(std::exchange(treeError_, QString()));
  window_.tray().add(QString::fromUtf8(product::kTrayTip));
  loaded_ = true;
}

void WindowStartup::settleSkinSetting() {
  const QString chosen = ChosenSkinName();
  const QString skin = SkinName();
  if (chosen == skin) return;
  // Without its skin the window would have no title, toolbar or welcome
  // pictures: the default skin stands in. The setting is put right, so the
  // user is told only once.
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("皮肤"), skin);
  dialogs().info(QStringLiteral("找不到皮肤“") + chosen + QStringLiteral("”，已改用“") + skin + QStringLiteral("”。"));
}

void WindowStartup::fillStatusPanels() {
  window_.setPanelText(StatusPanel::Current, QStringLiteral("欢迎使用墨衡软件！"));
  window_.setPanelText(StatusPanel::Paper, QStringLiteral("Ver:") + product::VersionText());
  window_.setPanelText(StatusPanel::Hint, system::bitness() + QStringLiteral("位机,用户:") + system::userName());
  window_.setPanelText(StatusPanel::Mode, ShortDateText(QDate::currentDate()));
  window_.setPanelText(StatusPanel::Background, QString::fromUtf8(product::kWebAddress));
}

void WindowStartup::fillFontLists() {
  // A hidden attribute panel gets its lists when it is shown (the window's event filter):
  // the locked window starts without them.
  if (!window_.attributePanelShown()) return;
  QComboBox* fontList = window_.designer().builtPanel()->fontCombo;
  QComboBox* fontSizeList = window_.designer().builtPanel()->fontSizeCombo;
  // The screen's fonts do not change while the program runs: the lists are
  // filled once and only their shown text follows the template block.
  if (fontSizeList->count() == 0) {
    fontList->addItems(QFontDatabase::families());
    for (int size = 3; size <= 50; ++size) fontSizeList->addItem(QString::number(size));
  }
  // They go on showing the current block's font (a new block's, the
  // template's, when there is none), as the panel shows it.
  const int current = window_.designer().currentBlock();
  if (window_.openBill().tpl.hasBlock(current)) {
    const TemplateBlock& b = window_.openBill().tpl.block(current);
    fontList->setCurrentText(b.fontFace);
    fontSizeList->setCurrentText(QString::number(b.fontPoints));
    return;
  }
  const QFont font = window_.templateBlock().font();
  fontList->setCurrentText(font.family());
  fontSizeList->setCurrentText(QString::number(static_cast<float>(font.pointSizeF())));
}

}  // namespace mh
