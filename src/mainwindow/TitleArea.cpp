#include "TitleArea.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "ClickableLabel.h"
#include "MainWindow.h"
#include "PopupMenus.h"
#include "ToolbarDispatcher.h"
#include "TrayIcon.h"
#include "WebAddress.h"
#include "WelcomeTexts.h"
#include "common/IniSettings.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/WindowDrag.h"

namespace mh {

TitleArea::TitleArea(MainWindow& main) : QObject(&main), main_(main) {
  for (QWidget* w : {static_cast<QWidget*>(main.titleLeftPicture), static_cast<QWidget*>(main.titleMiddlePicture), static_cast<QWidget*>(main.titleRightPicture)}) {
    WindowDrag::install(w, &main);
  }
  auto link = [](QLabel* l) { return static_cast<ClickableLabel*>(l); };
  connect(link(main.quitLabel), &ClickableLabel::clicked, this, [this] { main_.runExitSequence(); });
  connect(link(main.maximiseLabel), &ClickableLabel::clicked, this, [this] { toggleMaximised(); });
  connect(link(main.minimiseLabel), &ClickableLabel::clicked, this, [this] { minimiseToTray(); });
  connect(link(main.skinLabel), &ClickableLabel::clicked, this, [this] { main_.popupMenus().popupSkins(); });
  connect(link(main.organisationShortNameLabel), &ClickableLabel::clicked, this, [this] { visitWebSite(); });
  auto showOrganisation = [this] {
    // The same gate as the tools panel's button: the title area is no way
    // around it.
    if (!main_.checkPermission(ProtectedAction::OrganisationSettings)) return;
    main_.administration().showOrganisation();
  };
  connect(link(main.organisationNameLabel), &ClickableLabel::clicked, this, showOrganisation);
  connect(main.logoPicture, &PictureBox::clicked, this, showOrganisation);
  for (int i = 1; i <= 10; ++i) {
    connect(main.toolbarButtons[i], &PictureBox::clicked, this, [this, i] {
      if (main_.toolbarButtons[i]->isEnabled()) main_.DispatchToolbarCommand(i);
    });
  }
  main.welcomePicture->setMouseTracking(true);
  connect(main.welcomePicture, &PictureBox::mouseMoved, this, [this] { showWelcomeText(); });
  for (int i = 0; i < main.welcomeHotAreaLabels.size(); ++i) {
    auto* hot = link(main.welcomeHotAreaLabels[i]);
    connect(hot, &ClickableLabel::hovered, this, [this, i] { showHotAreaText(i); });
    connect(hot, &ClickableLabel::pressed, this, [this, i] { runHotArea(i); });
  }
  main.welcomeHeadingLabel->setText(welcome::PageHeading());
  main.welcomeTextLabel->setText(QStringLiteral(
      "欢迎您的使用！解放您的双手，让出具的票据更美！不仅如此，我们还为您自动生成各类实用的报表。最关键的是：生成什么样的报表，由您说了算！"));
}

void TitleArea::toggleMaximised() {
  // The window has no frame for the window manager to maximise (and there
  // may be no window manager at all), so it takes the screen's free area
  // itself and remembers where it stood to go back there.
  if (maximised_ || main_.windowState() != Qt::WindowNoState) {
    if (main_.windowState() != Qt::WindowNoState) main_.showNormal();
    if (maximised_) main_.setGeometry(normalGeometry_);
    maximised_ = false;
    return;
  }
  const QScreen* screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  normalGeometry_ = main_.geometry();
  maximised_ = true;
  main_.setGeometry(screen->availableGeometry());
}

void TitleArea::minimiseToTray() { main_.tray().hideToTray(); }

void TitleArea::visitWebSite() {
  const QString address = ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("网址"));
  if (address.trimmed().isEmpty()) return;
  OpenWebAddress(address);
}

void TitleArea::showWelcomeText() {
  main_.welcomeHeadingLabel->setText(welcome::PageHeading());
  main_.welcomeTextLabel->setText(welcome::PageText());
}

void TitleArea::showHotAreaText(int index) {
  main_.welcomeHeadingLabel->setText(welcome::HotAreaHeading(index));
  main_.welcomeTextLabel->setText(welcome::HotAreaText(index));
}

void TitleArea::runHotArea(int index) {
  if (index == 0 || index == 1) {
    // The welcome page is one more road into the reserved wizard.
    main_.dispatcher().runBillTypeWizard();
    return;
  }
  if (index >= 2 && index < welcome::kHotAreaCount) {
    dialogs().info(welcome::HotAreaMessage(index), welcome::HotAreaMessageTitle(index));
  }
}

}  // namespace mh
