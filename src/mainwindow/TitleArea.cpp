#include "TitleArea.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "ClickableLabel.h"
#include "FrmMain.h"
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

TitleArea::TitleArea(FrmMain& main) : QObject(&main), main_(main) {
  for (QWidget* w : {static_cast<QWidget*>(main.P1), static_cast<QWidget*>(main.IMG), static_cast<QWidget*>(main.P3)}) {
    WindowDrag::install(w, &main);
  }
  auto link = [](QLabel* l) { return static_cast<ClickableLabel*>(l); };
  connect(link(main.lblQuit), &ClickableLabel::clicked, this, [this] { main_.lblQuit_Click(); });
  connect(link(main.lblMax), &ClickableLabel::clicked, this, [this] { lblMax_Click(); });
  connect(link(main.lblMini), &ClickableLabel::clicked, this, [this] { lblMini_Click(); });
  connect(link(main.lblSkin), &ClickableLabel::clicked, this, [this] { main_.popupMenus().popupSkins(); });
  connect(link(main.lblcorp_En), &ClickableLabel::clicked, this, [this] { lblcorp_En_Click(); });
  auto showOrganisation = [this] {
    // The same gate as the tools panel's button: the title area is no way
    // around it.
    if (!main_.checkPermission(ProtectedAction::OrganisationSettings)) return;
    main_.administration().showOrganisation();
  };
  connect(link(main.lblcorp), &ClickableLabel::clicked, this, showOrganisation);
  connect(main.PicLogo, &PictureBox::clicked, this, showOrganisation);
  for (int i = 1; i <= 10; ++i) {
    connect(main.PicB[i], &PictureBox::clicked, this, [this, i] {
      if (main_.PicB[i]->isEnabled()) main_.DispatchToolbarCommand(i);
    });
  }
  main.welcomePicture->setMouseTracking(true);
  connect(main.welcomePicture, &PictureBox::mouseMoved, this, [this] { PicK2_MouseMove(); });
  for (int i = 0; i < main.lblCMD.size(); ++i) {
    auto* hot = link(main.lblCMD[i]);
    connect(hot, &ClickableLabel::hovered, this, [this, i] { lblCMD_MouseMove(i); });
    connect(hot, &ClickableLabel::pressed, this, [this, i] { lblCMD_MouseDown(i); });
  }
  main.lbl_K21->setText(welcome::PageHeading());
  main.lbl_K22->setText(QStringLiteral(
      "欢迎您的使用！解放您的双手，让出具的票据更美！不仅如此，我们还为您自动生成各类实用的报表。最关键的是：生成什么样的报表，由您说了算！"));
}

void TitleArea::lblMax_Click() {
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

void TitleArea::lblMini_Click() { main_.tray().hideToTray(); }

void TitleArea::lblcorp_En_Click() {
  const QString address = ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("网址"));
  if (address.trimmed().isEmpty()) return;
  OpenWebAddress(address);
}

void TitleArea::PicK2_MouseMove() {
  main_.lbl_K21->setText(welcome::PageHeading());
  main_.lbl_K22->setText(welcome::PageText());
}

void TitleArea::lblCMD_MouseMove(int index) {
  main_.lbl_K21->setText(welcome::HotAreaHeading(index));
  main_.lbl_K22->setText(welcome::HotAreaText(index));
}

void TitleArea::lblCMD_MouseDown(int index) {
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
