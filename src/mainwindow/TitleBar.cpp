#include "TitleBar.h"

#include <QFile>
#include <QLabel>

#include "MainToolbar.h"
#include "ProgramExit.h"
#include "WindowParts.h"
#include "WindowStartup.h"
#include "admin/OrganisationController.h"
#include "common/IniSettings.h"
#include "common/PermissionGate.h"
#include "common/ProductInfo.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"

namespace mh {

TitleBar::TitleBar(WindowParts& window, const TitleArea::Widgets& widgets, PictureBox& rightPicture)
    : window_(window),
      widgets_(widgets),
      rightPicture_(rightPicture),
      area_(std::make_unique<TitleArea>(widgets, static_cast<TitleAreaHost&>(*this))) {}

TitleBar::~TitleBar() = default;

void TitleBar::fillTitleTexts() {
  if (ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("启用LOGO")) == QLatin1String("Y")) {
    widgets_.organisationName->setText(ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("名称")));
    widgets_.organisationShortName->setText(ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("缩写")));
    const QString corpLogo = paths::inProgramFolder(QStringLiteral("skin/CORP_LOGO.jpg"));
    if (QFile::exists(corpLogo)) widgets_.logo->loadPicture(corpLogo);
  } else {
    widgets_.organisationName->setText(QString::fromUtf8(product::kName));
    widgets_.organisationShortName->setText(QString::fromUtf8(product::kEnglishName));
    window_.startup().showStartupPicture(*widgets_.logo, paths::inProgramFolder(QStringLiteral("skin/LOGO.jpg")));
  }
}

void TitleBar::showBranding(const admin::TitleBranding& branding) {
  widgets_.organisationName->setText(branding.name);
  widgets_.organisationShortName->setText(branding.shortName);
  if (!branding.logoPath.isEmpty()) widgets_.logo->loadPicture(branding.logoPath);
}

QString TitleBar::skinLabelToolTip() const { return widgets_.skin->toolTip(); }

void TitleBar::placeWindowLabels() {
  int x = rightPicture_.innerSize().width() - 4;
  for (QLabel* l : {widgets_.quit, widgets_.maximise, widgets_.minimise, widgets_.skin}) {
    x -= l->width();
    l->move(x, 4);
  }
}

QWidget& TitleBar::windowWidget() { return window_.widget(); }

void TitleBar::runExitSequence() { window_.programExit().runExitSequence(); }

void TitleBar::runToolbarCommand(ToolbarCommand command) { window_.toolbar().run(command); }

bool TitleBar::checkPermission(ProtectedAction action) { return window_.permissionGate().checkPermission(action); }

Administration& TitleBar::administration() { return window_.administration(); }

PopupMenus& TitleBar::popupMenus() { return window_.popupMenus(); }

ToolbarDispatcher& TitleBar::dispatcher() { return window_.toolbar().dispatcher(); }

TrayIcon& TitleBar::tray() { return window_.tray(); }

}  // namespace mh
