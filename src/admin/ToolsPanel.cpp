// The tools panel "工具组": one picture button per administration tool.
#include "ToolsPanel.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "common/Skin.h"
#include "platform/PathRules.h"
#include "platform/WindowDrag.h"
#include "platform/DialogPlacement.h"

namespace mh::admin {
namespace {

// One button of the panel: its id, caption, tooltip, picture file and place; Close has no entry,
// since the X label serves it.
struct ButtonPlace {
  ToolsController::Button button;
  const char* caption;
  const char* tip;
  const char* picture;
  int x, y;         // in the inner box, pixels
  int captionX;     // caption's left in the inner box
};

// Places at 240, 1560, 2880 and 4200 twips in two rows (240 and 1920 twips
// from the inner box's top), at 15 twips a pixel.
const ButtonPlace kPlaces[] = {
    {ToolsController::Button::Organisation, "自己单位", "设定您所在单位的信息...", "logo.jpg", 16, 16, 16},
    {ToolsController::Button::TemplateExport, "模版导出", "模板与数据备份...", "tool-out.jpg", 192, 16, 192},
    {ToolsController::Button::TemplateImport, "模版导入", "恢复模板与数据...", "tool-in.jpg", 280, 16, 280},
    {ToolsController::Button::PictureTool, "图形缩放(福利)", "赠送福利-图片尺寸、文件名批量修改工具", "snapscale.jpg", 376,
     16, 366},
    {ToolsController::Button::Operators, "用户与登录", "员工增删改与登录验证...", "tool-clerk.jpg", 16, 128, 16},
    {ToolsController::Button::Rights, "权限控制", "特权用户权限控制...", "tool-clerk.VIP.jpg", 104, 128, 104},
    {ToolsController::Button::Backup, "软件备份", "软件备份！", "tool-bk.jpg", 192, 128, 192},
    {ToolsController::Button::Restore, "软件恢复", "软件数据选择性恢复...", "tool-re.jpg", 280, 128, 280},
};

}  // namespace

ToolsPanel::ToolsPanel(ToolsActions& actions, const LoggedInOperator& loggedIn, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), controller_(actions, loggedIn) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("ToolsPanel"));
  setModal(true);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  WindowDrag::install(this);
  // 7230 x 4680 twips at 15 twips a pixel.
  setFixedSize(482, 312);

  // The inner box: 6975 x 3855 twips, 120 from the left and 600 from the top.
  auto* buttonBox = new QWidget(this);
  // 8, 40, 465 and 257 are the twips above divided by 15 (120 / 15 = 8, 600 / 15 = 40, 6975 / 15 =
  // 465).
  buttonBox->setGeometry(8, 40, 465, 257);
  buttonBox->setAutoFillBackground(true);
  buttonBox->setBackgroundRole(QPalette::Window);

  for (const ButtonPlace& place : kPlaces) {
    auto* button = new QToolButton(buttonBox);
    // Every button is 73 x 57 pixels; the 71 x 55 icon leaves one pixel on each side.
    button->setGeometry(place.x, place.y, 73, 57);
    const QPixmap picture(SkinFile(QStringLiteral("AN/") + QString::fromUtf8(place.picture)));
    if (!picture.isNull()) {
      button->setIcon(picture);
      button->setIconSize(QSize(71, 55));
    } else {
      // A skin without this picture still shows a usable button.
      button->setText(QString::fromUtf8(place.caption));
    }
    button->setAutoRaise(true);
    button->setToolTip(QString::fromUtf8(place.tip));
    button->setCursor(Qt::PointingHandCursor);
    auto* caption = new QLabel(QString::fromUtf8(place.caption), buttonBox);
    // The caption sits 7 pixels under the button and is 20 wider: with captionX equal to x it is
    // centred (x = 16: label 6..99, button 16..89, both centred on 52.5), while the picture tool's
    // 366 shifts its caption 10 pixels left of its 376 button.
    caption->setGeometry(place.captionX - 10, place.y + 64, 93, 18);
    caption->setAlignment(Qt::AlignCenter);
    // Kept by id so button() can hand a button out.
    buttons_.insert(place.button, button);
    const ToolsController::Button which = place.button;
    // Clicks go through clickButton, the same path the X label takes.
    connect(button, &QToolButton::clicked, this, [this, which] { clickButton(which); });
  }

  // A plain label, not a button: its clicks reach clickButton through eventFilter.
  closeLabel = new QLabel(QStringLiteral("X"), this);
  QFont closeFont(QStringLiteral("宋体"));
  closeFont.setPointSizeF(10.5);
  closeLabel->setFont(closeFont);
  closeLabel->setFrameShape(QFrame::Box);
  closeLabel->setAlignment(Qt::AlignCenter);
  // width() - 28 = 454, so the 20-pixel box ends 8 pixels from the right edge, level with its 8
  // from the top.
  closeLabel->setGeometry(width() - 28, 8, 20, 20);
  closeLabel->setToolTip(QStringLiteral("关闭"));
  closeLabel->setCursor(Qt::PointingHandCursor);
  closeLabel->installEventFilter(this);
}

void ToolsPanel::clickButton(ToolsController::Button which) {
  // accept() ends exec() in ShowToolsPanel only when the controller closes the panel; a refused
  // gate leaves it open.
  if (controller_.click(which)) accept();
}

bool ToolsPanel::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release and returns true, so the label itself never handles that event.
  if (watched == closeLabel && event->type() == QEvent::MouseButtonRelease) {
    clickButton(ToolsController::Button::Close);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void ToolsPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The background is read from the skin on every paint; without it a flat colour is filled.
  const QPixmap back(SkinFile(QStringLiteral("formback.jpg")));
  if (!back.isNull()) painter.drawPixmap(rect(), back);
  else painter.fillRect(rect(), QColor(222, 232, 245));
  QFont title = font();
  title.setPointSize(12);
  painter.setFont(title);
  painter.setPen(Qt::blue);
  // A baseline at 8 plus the ascent puts the title's top 8 pixels down, level with the X label.
  painter.drawText(QPoint(5, 8 + painter.fontMetrics().ascent()), QStringLiteral("工具组"));
  QDialog::paintEvent(event);
}

void ShowToolsPanel(ToolsActions& actions, const LoggedInOperator& loggedIn, QWidget* parent) {
  // Without a parent the active window is used, which may be none.
  ToolsPanel panel(actions, loggedIn, parent ? parent : QApplication::activeWindow());
  // exec() blocks until the panel closes; the panel and its controller, which a pending backup
  // calls into, live on until this function returns.
  panel.exec();
  // The panel is gone from the screen before its tool opens.
  if (auto next = panel.controller().takePending()) next();
}

}  // namespace mh::admin
