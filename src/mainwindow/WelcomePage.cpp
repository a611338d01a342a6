// The welcome page's controls, where its links lie, and what they do.
#include "WelcomePage.h"

#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

#include "ClickableLabel.h"
#include "MainLayout.h"
#include "StartupPictures.h"
#include "ToolbarCommands.h"
#include "WelcomeTexts.h"
#include "WelcomePageHost.h"
#include "common/Skin.h"
#include "common/Units.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

namespace mh {

WelcomePage::WelcomePage(WelcomePageHost& window, QWidget& frame) : window_(window) {
  picture_ =
      new PictureBox(&frame, QStringLiteral("welcomePicture"), QSize(twipsToPixelsX(10500), twipsToPixelsY(7500)));
  picture_->setAutoSize(true);
  heading_ = new QLabel(picture_);
  heading_->setObjectName(QStringLiteral("welcomeHeadingLabel"));
  heading_->setGeometry(twipsToPixelsX(600), twipsToPixelsY(1080), twipsToPixelsX(6375), twipsToPixelsY(375));
  // Asked for by the face installed for 宋体 (the same face is drawn): under
  // the Windows name the text engine would first sort a fallback list for a
  // family it cannot have, once for each script.
  QFont headFont(QFont::substitute(QStringLiteral("宋体")));
  headFont.setPointSizeF(10.5);
  headFont.setBold(true);
  heading_->setFont(headFont);
  text_ = new QLabel(picture_);
  text_->setObjectName(QStringLiteral("welcomeTextLabel"));
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->setGeometry(twipsToPixelsX(600), twipsToPixelsY(1560), twipsToPixelsX(6375), twipsToPixelsY(1575));
  // The desktop's fonts set their lines wider apart than the 1575 twips were
  // made for: the label grows down (into the picture's plain place) as far as
  // its longest explanation needs, so none is cut at the bottom.
  {
    QStringList texts{welcome::PageText()};
    for (const WelcomeHotArea area : kWelcomeHotAreas) texts << welcome::HotAreaText(area);
    int needed = text_->height();
    for (const QString& text : texts) {
      text_->setText(text);
      needed = std::max(needed, text_->heightForWidth(text_->width()));
    }
    text_->clear();
    text_->resize(text_->width(), needed);
  }

  // Where each link is drawn on the page's picture (twips), in the order of
  // the list of hot-area labels.
  struct HotAreaPlace {
    WelcomeHotArea area;
    QRect twips;
  };
  const HotAreaPlace places[] = {
      {WelcomeHotArea::BillCategories, {1560, 5040, 1455, 495}}, {WelcomeHotArea::BillTypes, {1440, 5760, 1695, 495}},
      {WelcomeHotArea::PrintBlocks, {1320, 6480, 2055, 615}},    {WelcomeHotArea::RecordEntry, {4800, 4200, 1935, 735}},
      {WelcomeHotArea::Query, {4680, 5760, 2055, 735}},          {WelcomeHotArea::PreviewAndPrint, {7800, 2280, 2175, 735}},
      {WelcomeHotArea::Reports, {7800, 3600, 2175, 855}}};
  static_assert(std::size(places) == kWelcomeHotAreas.size());
  for (const auto& [area, t] : places) {
    auto* hot = new ClickableLabel(picture_);
    hot->setObjectName(QStringLiteral("welcomeHotAreaLabels(%1)").arg(WelcomeHotAreaIndex(area)));
    hot->setGeometry(twipsToPixelsX(t.x()), twipsToPixelsY(t.y()), twipsToPixelsX(t.width()),
                     twipsToPixelsY(t.height()));
    Q_ASSERT(hotAreas_.size() == WelcomeHotAreaIndex(area));
    hotAreas_.append(hot);
  }

  QWidget* context = &window_.widget();
  picture_->setMouseTracking(true);
  QObject::connect(picture_, &PictureBox::mouseMoved, context, [this] { showWelcomeText(); });
  for (const WelcomeHotArea area : kWelcomeHotAreas) {
    auto* hot = static_cast<ClickableLabel*>(hotAreas_[WelcomeHotAreaIndex(area)]);
    QObject::connect(hot, &ClickableLabel::hovered, context, [this, area] { showHotAreaText(area); });
    QObject::connect(hot, &ClickableLabel::pressed, context, [this, area] { runHotArea(area); });
  }
  heading_->setText(welcome::PageHeading());
  text_->setText(QStringLiteral(
      "欢迎您的使用！解放您的双手，让出具的票据更美！不仅如此，我们还为您自动生成各类实用的报表。最关键的是：生成什么样的报表，由您说了算！"));
}

void WelcomePage::fillForStart(const QString& skin) {
  window_.startupPictures().show(*picture_, SkinFile(QStringLiteral("intro.jpg"), skin));
  picture_->show();
  for (QLabel* hot : hotAreas_) hot->setText(QString());
}

void WelcomePage::placeIn(const QSize& frameInner) {
  picture_->move(layout::Centred(frameInner, picture_->innerSize()));
}

void WelcomePage::showWelcomeText() {
  heading_->setText(welcome::PageHeading());
  text_->setText(welcome::PageText());
}

void WelcomePage::showHotAreaText(WelcomeHotArea area) {
  heading_->setText(welcome::HotAreaHeading(area));
  text_->setText(welcome::HotAreaText(area));
}

void WelcomePage::runHotArea(WelcomeHotArea area) {
  switch (area) {
    case WelcomeHotArea::BillCategories:
    case WelcomeHotArea::BillTypes:
      // The welcome page is one more road into the reserved wizard.
      window_.commands().run(ToolbarCommand::BillTypeWizard);
      return;
    case WelcomeHotArea::PreviewAndPrint:
    case WelcomeHotArea::PrintBlocks:
    case WelcomeHotArea::RecordEntry:
    case WelcomeHotArea::Query:
    case WelcomeHotArea::Reports:
      dialogs().info(welcome::HotAreaMessage(area), welcome::HotAreaMessageTitle(area));
      return;
  }
}

}  // namespace mh
