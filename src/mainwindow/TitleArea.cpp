/*
 * Connects the window's existing title and welcome controls to what the host window does. The
 * constructor connects every click, hover and mouse move once, and each handler reaches the window
 * only through TitleAreaHost. Because the object is a QObject child of the host's window, it and
 * its connections last exactly as long as that window. Between calls, maximised_ and
 * normalGeometry_ remember whether this object maximised the window and where it stood. The
 * welcome labels switch between the page's own text and a hot area's text as the mouse moves over
 * the picture or an area.
 */
#include "TitleArea.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "Administration.h"
#include "ClickableLabel.h"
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

TitleArea::TitleArea(const Widgets& widgets, TitleAreaHost& host)
    : QObject(&host.windowWidget()), w_(widgets), host_(host) {
  // Any button drags the window by its title pictures.
  for (QWidget* w : {w_.leftPicture, w_.middlePicture, w_.rightPicture})
    WindowDrag::install(w, &host.windowWidget(), WindowDrag::Buttons::Any);
  // The cast is not checked, so the quit, maximise, minimise, skin and both organisation labels,
  // and every hot area label, must have been created as ClickableLabel.
  auto link = [](QLabel* l) { return static_cast<ClickableLabel*>(l); };
  connect(link(w_.quit), &ClickableLabel::clicked, this, [this] { host_.runExitSequence(); });
  connect(link(w_.maximise), &ClickableLabel::clicked, this, [this] { toggleMaximised(); });
  connect(link(w_.minimise), &ClickableLabel::clicked, this, [this] { minimiseToTray(); });
  connect(link(w_.skin), &ClickableLabel::clicked, this, [this] { host_.popupMenus().popupSkins(); });
  connect(link(w_.organisationShortName), &ClickableLabel::clicked, this, [this] { visitWebSite(); });
  auto showOrganisation = [this] {
    // The same gate as the tools panel's button: the title area is no way
    // around it.
    if (!host_.checkPermission(ProtectedAction::OrganisationSettings)) return;
    host_.administration().showOrganisation();
  };
  connect(link(w_.organisationName), &ClickableLabel::clicked, this, showOrganisation);
  connect(w_.logo, &PictureBox::clicked, this, showOrganisation);
  // Each button runs the command of its entry.
  for (std::size_t i = 0; i < w_.toolbarButtons.size(); ++i) {
    PictureBox* button = w_.toolbarButtons[i];
    // Button i runs entry i's command, read once here, so entries() must hold at least
    // kToolbarButtonCount entries in the same order as the buttons.
    const ToolbarCommand command = ToolbarDispatcher::entries()[i].command;
    connect(button, &PictureBox::clicked, this, [this, button, command] { toolbarButtonClicked(*button, command); });
  }
  w_.welcomePicture->setMouseTracking(true);
  connect(w_.welcomePicture, &PictureBox::mouseMoved, this, [this] { showWelcomeText(); });
  for (const WelcomeHotArea area : kWelcomeHotAreas) {
    const int index = WelcomeHotAreaIndex(area);
    // An area whose index lies beyond the vector given has no label and stays unwired.
    if (index >= w_.welcomeHotAreas.size()) continue;
    auto* hot = link(w_.welcomeHotAreas[index]);
    connect(hot, &ClickableLabel::hovered, this, [this, area] { showHotAreaText(area); });
    connect(hot, &ClickableLabel::pressed, this, [this, area] { runHotArea(area); });
  }
  // Until the first mouse move over the picture the heading shows with this fixed greeting;
  // showWelcomeText then puts welcome::PageText() in its place.
  w_.welcomeHeading->setText(welcome::PageHeading());
  w_.welcomeText->setText(QStringLiteral(
      "欢迎您的使用！解放您的双手，让出具的票据更美！不仅如此，我们还为您自动生成各类实用的报表。最关键的是：生成什么样的报表，由您说了算！"));
}

void TitleArea::toolbarButtonClicked(const PictureBox& button, ToolbarCommand command) {
  // The check runs at click time, so a button disabled after construction runs nothing.
  if (button.isEnabled()) host_.runToolbarCommand(command);
}

void TitleArea::toggleMaximised() {
  // The window has no frame for the window manager to maximise (and there
  // may be no window manager at all), so it takes the screen's free area
  // itself and remembers where it stood to go back there.
  QWidget& window = host_.windowWidget();
  // Restores when this object maximised the window or the window is in any other state. For
  // example, a minimised window that was never maximised here only gets showNormal, and its
  // geometry is left as it is.
  if (maximised_ || window.windowState() != Qt::WindowNoState) {
    if (window.windowState() != Qt::WindowNoState) window.showNormal();
    if (maximised_) window.setGeometry(normalGeometry_);
    maximised_ = false;
    return;
  }
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  // With no screen at all nothing changes and maximised_ stays false, so the next call tries
  // again.
  if (!screen) return;
  normalGeometry_ = window.geometry();
  maximised_ = true;
  window.setGeometry(screen->availableGeometry());
}

void TitleArea::minimiseToTray() { host_.tray().hideToTray(); }

void TitleArea::visitWebSite() {
  const QString address = ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("网址"));
  // A blank or spaces-only address opens nothing.
  if (address.trimmed().isEmpty()) return;
  OpenWebAddress(address);
}

void TitleArea::showWelcomeText() {
  w_.welcomeHeading->setText(welcome::PageHeading());
  w_.welcomeText->setText(welcome::PageText());
}

void TitleArea::showHotAreaText(WelcomeHotArea area) {
  w_.welcomeHeading->setText(welcome::HotAreaHeading(area));
  w_.welcomeText->setText(welcome::HotAreaText(area));
}

void TitleArea::runHotArea(WelcomeHotArea area) {
  switch (area) {
    // Each enumerator has its own case: both bill hot areas run the wizard, and the rest only show
    // that area's message in an information dialog.
    case WelcomeHotArea::BillCategories:
    case WelcomeHotArea::BillTypes:
      // The welcome page is one more road into the reserved wizard.
      host_.dispatcher().runBillTypeWizard();
      return;
    case WelcomeHotArea::PrintBlocks:
    case WelcomeHotArea::RecordEntry:
    case WelcomeHotArea::Query:
    case WelcomeHotArea::PreviewAndPrint:
    case WelcomeHotArea::Reports:
      dialogs().info(welcome::HotAreaMessage(area), welcome::HotAreaMessageTitle(area));
      return;
  }
}

}  // namespace mh
