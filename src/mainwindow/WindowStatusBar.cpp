// The window's status bar: its six panels in their order along the bottom edge, each found by its role.
#include "WindowStatusBar.h"

#include <QLabel>
#include <QStatusBar>
#include <QWidget>
#include <array>

namespace mh {

namespace {

// The status bar's panels from left to right, with the share of the width
// each takes.
struct StatusPanelPlace {
  StatusPanel panel;
  int stretch;
};
constexpr std::array<StatusPanelPlace, 6> kStatusPanelOrder = {{{StatusPanel::Current, 2},
                                                                {StatusPanel::Paper, 1},
                                                                {StatusPanel::Background, 2},
                                                                {StatusPanel::Position, 2},
                                                                {StatusPanel::Mode, 1},
                                                                {StatusPanel::Hint, 2}}};

int statusPanelIndex(StatusPanel panel) {
  for (size_t i = 0; i < kStatusPanelOrder.size(); ++i)
    if (kStatusPanelOrder[i].panel == panel) return int(i);
  return 0;
}

}  // namespace

WindowStatusBar::WindowStatusBar(QWidget& window) : window_(window) {
  bar_ = new QStatusBar(&window);
  bar_->setObjectName(QStringLiteral("statusBar"));
  bar_->setSizeGripEnabled(false);
  for (size_t i = 0; i < kStatusPanelOrder.size(); ++i) {
    auto* panel = new QLabel(bar_);
    panel->setObjectName(QStringLiteral("statusBar.Panel%1").arg(i + 1));
    bar_->addWidget(panel, kStatusPanelOrder[i].stretch);
    panels_.append(panel);
  }
}

QString WindowStatusBar::panelText(StatusPanel panel) const { return panels_[statusPanelIndex(panel)]->text(); }

void WindowStatusBar::setPanelText(StatusPanel panel, const QString& text) {
  panels_[statusPanelIndex(panel)]->setText(text);
}

void WindowStatusBar::place() {
  const int h = bar_->sizeHint().height();
  bar_->setGeometry(0, window_.height() - h, window_.width(), h);
}

int WindowStatusBar::height() const { return bar_->height(); }

}  // namespace mh
