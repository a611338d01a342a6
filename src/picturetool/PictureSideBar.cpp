// The window's side bar: the three panels folded under their header buttons like an accordion, the buttons that
// choose the picture and the folder, and the bar's width.
#include "PictureSideBar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "PictureSideBarHost.h"
#include "common/Gradients.h"
#include "common/Units.h"

namespace mh::snapscale {

PictureSideBar::PictureSideBar(PictureSideBarHost& host, QWidget* parent, QWidget* singlePicture, QWidget* batch,
                               QWidget* settings)
    : host_(host), panels_{singlePicture, batch, settings} {
  group = new QWidget(parent);
  group->setObjectName(QStringLiteral("sideBarGroup"));
  group->setFixedWidth(twipsToPixelsX(2520));
  auto* side = new QVBoxLayout(group);
  side->setContentsMargins(0, 1, 0, 0);
  side->setSpacing(0);
  struct Header {
    Panel panel;
    const char* title;
    const char* tip;
    QPushButton** button;
  };
  const Header headers[] = {
      {Panel::SinglePicture, "单幅图片转换", "文件的尺寸修改，请点击！", &singlePictureHeaderButton},
      {Panel::Batch, "图片批量处理", "文件的批量处理，请点击！", &batchHeaderButton},
      {Panel::Settings, "设置与帮助", "设置软件默认值和查看帮助，请点击！", &settingsHeaderButton},
  };
  for (const Header& h : headers) {
    auto* header = new QWidget(group);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QPushButton* headerButton = *h.button = new QPushButton(QString::fromUtf8(h.title), header);
    headerButton->setObjectName(QStringLiteral("panelHeaderButton%1").arg(static_cast<int>(h.panel)));
    headerButton->setToolTip(QString::fromUtf8(h.tip));
    headerButton->setFixedHeight(twipsToPixelsY(390));
    headerButton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 8px; font-weight: bold;"
                                               " background: rgb(200, 215, 240); border: 1px solid rgb(150, 165, 200); }"));
    QObject::connect(headerButton, &QPushButton::clicked, group, [this, panel = h.panel] { toggle(panel); });
    row->addWidget(headerButton, 1);
    // The single picture's and the batch's headers carry a button that
    // chooses what they work on.
    if (h.panel != Panel::Settings) {
      auto* button = new QToolButton(header);
      button->setFixedSize(headerButton->height(), headerButton->height());
      button->setIcon(group->style()->standardIcon(h.panel == Panel::SinglePicture ? QStyle::SP_DialogOpenButton
                                                                                   : QStyle::SP_DirOpenIcon));
      row->addWidget(button);
      if (h.panel == Panel::SinglePicture) {
        openPictureButton = button;
        openPictureButton->setObjectName(QStringLiteral("openPictureButton"));
        openPictureButton->setToolTip(QStringLiteral("选择欲转换的一幅图片..."));
        QObject::connect(openPictureButton, &QToolButton::clicked, group, [this] { host_.choosePicture(); });
      } else {
        chooseFolderButton = button;
        chooseFolderButton->setObjectName(QStringLiteral("chooseFolderButton"));
        chooseFolderButton->setToolTip(QStringLiteral("指定批量处理图片所在的目录..."));
        QObject::connect(chooseFolderButton, &QToolButton::clicked, group, [this] { host_.chooseFolder(); });
      }
    }
    side->addWidget(header);
    QWidget* panel = panels_[static_cast<int>(h.panel)];
    panel->setParent(group);
    side->addWidget(panel, 1);
  }
  filler_ = new QWidget(group);
  side->addWidget(filler_, 1);
  // The side bar keeps its design width unless a panel's rows need more with
  // the running font; a narrower bar squeezes the size boxes under their labels.
  int sideWidth = twipsToPixelsX(2520);
  for (QWidget* panel : panels_) sideWidth = std::max(sideWidth, panel->minimumSizeHint().width());
  group->setFixedWidth(sideWidth);

  // The side bar and its panels are striped with the gradient, painted again
  // at every resize.
  KeepGradientRows(*group);
  for (QWidget* panel : panels_) KeepGradientRows(*panel);

  // Start: the batch panel and the folder button hidden.
  panels_[static_cast<int>(Panel::Batch)]->hide();
  chooseFolderButton->hide();
}

QPushButton* PictureSideBar::headerButton(Panel panel) const {
  switch (panel) {
    case Panel::SinglePicture: return singlePictureHeaderButton;
    case Panel::Batch: return batchHeaderButton;
    case Panel::Settings: return settingsHeaderButton;
  }
  return nullptr;
}

void PictureSideBar::toggle(Panel panel) {
  if (openPanel_ == panel) {
    for (QWidget* p : panels_) p->hide();
    openPictureButton->hide();
    chooseFolderButton->hide();
    filler_->show();
    openPanel_.reset();
  } else {
    // The others are hidden before the chosen one shows: two panels shown at
    // once, even for a moment, make the side bar ask for their two heights,
    // and the window grew to give it them.
    QWidget* chosen = panels_[static_cast<int>(panel)];
    for (QWidget* p : panels_)
      if (p != chosen) p->hide();
    filler_->hide();
    chosen->show();
    openPictureButton->setVisible(panel == Panel::SinglePicture);
    chooseFolderButton->setVisible(panel == Panel::Batch);
    openPanel_ = panel;
  }
  host_.panelShown();
}

bool PictureSideBar::batchShown() const {
  return panels_[static_cast<int>(Panel::Batch)]->isVisible() || openPanel_ == Panel::Batch;
}

}  // namespace mh::snapscale
