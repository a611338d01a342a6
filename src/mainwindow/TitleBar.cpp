// The title area's controls and what their clicks do.
#include "TitleBar.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "Administration.h"
#include "ClickableLabel.h"
#include "PopupMenus.h"
#include "StartupPictures.h"
#include "TrayIcon.h"
#include "WebAddress.h"
#include "TitleBarHost.h"
#include "admin/OrganisationController.h"
#include "common/IniSettings.h"
#include "common/PermissionGate.h"
#include "common/ProductInfo.h"
#include "common/Skin.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/TextColour.h"
#include "platform/WindowDrag.h"

namespace mh {

namespace {

// The title area's boxes take the size of the pictures they show.
PictureBox* makeBox(QWidget* parent, const QString& name, QSize design) {
  auto* box = new PictureBox(parent, name, design);
  // Auto size lets the box follow the size of each picture it shows, so placeWindowLabels measures
  // the right picture's real width rather than its design size.
  box->setAutoSize(true);
  return box;
}

}  // namespace

// Every control is made a child of the host's widget or of a title picture, so the window owns and
// deletes them, and TitleBar keeps only pointers. The positions below are fixed pixels inside the
// left and right pictures.
TitleBar::TitleBar(TitleBarHost& window) : window_(window) {
  QWidget* w = &window.widget();
  leftPicture_ = makeBox(w, QStringLiteral("titleLeftPicture"), QSize(300, 80));
  // The middle strip is a plain label that scales its pixmap to whatever rectangle placePictures
  // gives it, so 2.jpg stretches across the gap between the left and right pictures.
  middlePicture_ = new QLabel(w);
  middlePicture_->setObjectName(QStringLiteral("titleMiddlePicture"));
  middlePicture_->setScaledContents(true);
  middlePicture_->setMouseTracking(true);
  rightPicture_ = makeBox(w, QStringLiteral("titleRightPicture"), QSize(620, 80));

  // The logo is a child of the left picture, so it moves along with that picture.
  logo_ = makeBox(leftPicture_, QStringLiteral("logoPicture"), QSize(80, 54));
  logo_->move(8, 8);
  logo_->setHandCursor(true);
  logo_->setToolTip(QStringLiteral("点击更换.."));

  auto label = [](QWidget* parent, const QString& name, QRect geometry, bool link) -> QLabel* {
    // With link set, the label is a ClickableLabel, which the link cast further down relies on;
    // currentOperator_ is made a plain QLabel and is never cast.
    QLabel* l = link ? new ClickableLabel(parent) : new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
  };
  // The names stand to the right of the logo (8 + 80 = 88, then a gap to 96). The three rows, at
  // 8, 34 and 56, end at 74, within the picture's 80.
  organisationName_ = label(leftPicture_, QStringLiteral("organisationNameLabel"), QRect(96, 8, 200, 24), true);
  organisationName_->setToolTip(QStringLiteral("点击更换.."));
  QFont corpFont = organisationName_->font();
  corpFont.setPointSizeF(14);
  corpFont.setBold(true);
  organisationName_->setFont(corpFont);
  organisationShortName_ =
      label(leftPicture_, QStringLiteral("organisationShortNameLabel"), QRect(96, 34, 200, 18), true);
  organisationShortName_->setToolTip(QStringLiteral("点击访问网站!"));
  currentOperator_ = label(leftPicture_, QStringLiteral("currentOperatorLabel"), QRect(96, 56, 200, 18), false);

  // The window's own buttons in the top-right corner of the title picture;
  // they carry their sign, so any skin picture may lie under them.
  auto windowButton = [&](const QString& name, const QString& sign, int width, const QString& tip) {
    // x is 0 only for now: placeWindowLabels sets each label's x once the right picture has its
    // size.
    QLabel* l = label(rightPicture_, name, QRect(0, 4, width, 20), true);
    l->setText(sign);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    SetTextColour(*l, QColor(40, 60, 110));
    return l;
  };
  // Widths of 32 + 24 + 24 + 24 give the corner row 104 pixels.
  skin_ = windowButton(QStringLiteral("skinLabel"), QStringLiteral("皮肤"), 32, PopupMenus::skinsTitle());
  minimise_ = windowButton(QStringLiteral("minimiseLabel"), QStringLiteral("—"), 24, QStringLiteral("最小化"));
  maximise_ = windowButton(QStringLiteral("maximiseLabel"), QStringLiteral("□"), 24, QStringLiteral("最大化/复位"));
  quit_ = windowButton(QStringLiteral("quitLabel"), QStringLiteral("×"), 24, QStringLiteral("退出！"));

  // Any button drags the window by its title pictures.
  for (QWidget* picture : {static_cast<QWidget*>(leftPicture_), static_cast<QWidget*>(middlePicture_),
                           static_cast<QWidget*>(rightPicture_)})
    WindowDrag::install(picture, w, WindowDrag::Buttons::Any);
  auto link = [](QLabel* l) { return static_cast<ClickableLabel*>(l); };
  // The connections use w as their context, so they end when the window goes.
  QObject::connect(link(quit_), &ClickableLabel::clicked, w, [this] { window_.runExitSequence(); });
  QObject::connect(link(maximise_), &ClickableLabel::clicked, w, [this] { toggleMaximised(); });
  QObject::connect(link(minimise_), &ClickableLabel::clicked, w, [this] { minimiseToTray(); });
  QObject::connect(link(skin_), &ClickableLabel::clicked, w, [this] { window_.popupMenus().popupSkins(); });
  QObject::connect(link(organisationShortName_), &ClickableLabel::clicked, w, [this] { visitWebSite(); });
  QObject::connect(link(organisationName_), &ClickableLabel::clicked, w, [this] { showOrganisation(); });
  QObject::connect(logo_, &PictureBox::clicked, w, [this] { showOrganisation(); });
}

// The title pictures come through StartupPictures so that the ones decoded ahead are used. The
// left and right boxes keep their old picture when one cannot be read, but the middle strip is
// given whatever picture returns, a null image included, which leaves it empty.
void TitleBar::fillForStart(const QString& skin) {
  currentOperator_->setText(QString());
  SetTextColour(*currentOperator_, QColor(12, 146, 187));
  StartupPictures& pictures = window_.startupPictures();
  pictures.show(*leftPicture_, SkinFile(QStringLiteral("1.jpg"), skin));
  pictures.show(*rightPicture_, SkinFile(QStringLiteral("3.jpg"), skin));
  middlePicture_->setPixmap(QPixmap::fromImage(pictures.picture(SkinFile(QStringLiteral("2.jpg"), skin))));
  fillTitleTexts();
}

void TitleBar::showOperator(const QString& caption) { currentOperator_->setText(caption); }

void TitleBar::fillTitleTexts() {
  // Only the exact value Y switches to the organisation's names. Any other value, a missing one
  // included, shows the product's names.
  if (ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("启用LOGO")) == QLatin1String("Y")) {
    organisationName_->setText(ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("名称")));
    organisationShortName_->setText(ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("缩写")));
    const QString corpLogo = paths::inProgramFolder(QStringLiteral("skin/CORP_LOGO.jpg"));
    // Without CORP_LOGO.jpg the logo keeps the picture it had.
    if (QFile::exists(corpLogo)) logo_->loadPicture(corpLogo);
  } else {
    organisationName_->setText(QString::fromUtf8(product::kName));
    organisationShortName_->setText(QString::fromUtf8(product::kEnglishName));
    // LOGO.jpg is among the pictures decoded ahead at start-up, so this branch takes it from there
    // instead of reading the file again.
    window_.startupPictures().show(*logo_, paths::inProgramFolder(QStringLiteral("skin/LOGO.jpg")));
  }
}

void TitleBar::showBranding(const admin::TitleBranding& branding) {
  organisationName_->setText(branding.name);
  organisationShortName_->setText(branding.shortName);
  // An empty logoPath leaves the logo as it is, so only the names change.
  if (!branding.logoPath.isEmpty()) logo_->loadPicture(branding.logoPath);
}

void TitleBar::colourOrganisationName() { SetTextColour(*organisationName_, QColor(250, 60, 90)); }

void TitleBar::placePictures(const QPoint& left, const QRect& middle, const QPoint& right) {
  leftPicture_->move(left);
  middlePicture_->setGeometry(middle);
  rightPicture_->move(right);
}

void TitleBar::placeWindowLabels() {
  // Labels are laid right to left, starting 4 pixels inside the right picture's edge. For an inner
  // width of 620, quit goes to 592, maximise to 568, minimise to 544 and skin to 512, each at y 4.
  int x = rightPicture_->innerSize().width() - 4;
  for (QLabel* l : {quit_, maximise_, minimise_, skin_}) {
    x -= l->width();
    l->move(x, 4);
  }
}

void TitleBar::showOrganisation() {
  // The same gate as the tools panel's button: the title area is no way
  // around it.
  if (!window_.permissionGate().checkPermission(ProtectedAction::OrganisationSettings)) return;
  window_.administration().showOrganisation();
}

void TitleBar::toggleMaximised() {
  // The window has no frame for the window manager to maximise (and there
  // may be no window manager at all), so it takes the screen's free area
  // itself and remembers where it stood to go back there.
  QWidget& window = window_.widget();
  // Restores when this object maximised the window or the window is in any other state. A
  // minimised window that was never maximised here only gets showNormal, and its geometry is left
  // as it is.
  if (maximised_ || window.windowState() != Qt::WindowNoState) {
    if (window.windowState() != Qt::WindowNoState) window.showNormal();
    if (maximised_) window.setGeometry(normalGeometry_);
    maximised_ = false;
    return;
  }
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  // With no screen nothing changes and maximised_ stays false.
  if (!screen) return;
  normalGeometry_ = window.geometry();
  maximised_ = true;
  window.setGeometry(screen->availableGeometry());
}

void TitleBar::minimiseToTray() { window_.tray().hideToTray(); }

void TitleBar::visitWebSite() {
  const QString address = ReadIniValue(QStringLiteral("公司参数"), QStringLiteral("网址"));
  // A blank or spaces-only address opens nothing.
  if (address.trimmed().isEmpty()) return;
  OpenWebAddress(address);
}

}  // namespace mh
