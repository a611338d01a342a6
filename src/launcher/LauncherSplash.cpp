// The small borderless splash shown while the launcher works: a picture at the left, a grey border and two blue lines,
// the second showing progress.
#include "LauncherSplash.h"

#include <QDesktopServices>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QUrl>

#include "platform/Dialogs.h"

namespace mh::launcher {
namespace {
// 3900 x 810 twips at 15 twips to the pixel.
constexpr int kWidth = 260;
constexpr int kHeight = 54;

// Paints the 40 by 40 logo in code: a blue rounded square with a bold white character centred on
// it, its font sized in pixels to fit the square.
QPixmap splashPicture() {
  QPixmap pix(40, 40);
  // The pixmap starts with undefined contents, so it is cleared first to keep the corners outside
  // the rounded square see-through.
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0, 70, 160));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(pix.rect(), 6, 6);
  QFont f = p.font();
  f.setPixelSize(26);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(pix.rect(), Qt::AlignCenter, QStringLiteral("墨"));
  return pix;
}
}  // namespace

LauncherSplash::LauncherSplash(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  logoPicture = new QLabel(this);
  logoPicture->setPixmap(splashPicture());
  // Seven pixels of margin on each side of the logo: 7 + 40 + 7 = 54, the splash's height.
  logoPicture->setGeometry(7, 7, 40, 40);

  const auto blueLabel = [this](const QString& text, int y) {
    auto* l = new QLabel(text, this);
    QPalette lp = l->palette();
    lp.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(lp);
    // Both lines start at x 55, past the logo's right edge at 47, and are 260 - 60 = 200 wide,
    // ending at 255 inside the border; at y 8 and 28 with height 18 they end at 46.
    l->setGeometry(55, y, kWidth - 60, 18);
    return l;
  };
  titleLabel = blueLabel(QStringLiteral("正在为第一次使用准备环境"), 8);
  progressLabel = blueLabel(QStringLiteral("正在注册DLL..."), 28);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Centred in the primary screen's available area; with no primary screen the splash keeps its
    // default position.
    move(area.center() - rect().center());
  }
}

void LauncherSplash::setTip(const QString& text) {
  progressLabel->setText(text);
  progressLabel->repaint();
}

void LauncherSplash::openFolder(const QString& folder, bool) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void LauncherSplash::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter p(this);
  p.setPen(QColor(128, 128, 128));
  // Shrunk by one pixel so the outline's right and bottom edges fall inside the widget and stay
  // visible.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace mh::launcher
