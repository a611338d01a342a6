// The calling help: how another program starts the tool for one picture or a folder.
#include "CallingHelpDialog.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Gradients.h"
#include "common/Units.h"

namespace mh::snapscale {

// Builds and shows the calling help for other programs. helpText assembles the usage lines, and
// the constructor puts them into a plain-text box. eventFilter swallows that box's keys, and
// resizeEvent repaints the gradient rows after each resize. WA_DeleteOnClose deletes the dialog
// once it is closed, so no pointer to it stays valid after that.
QString CallingHelpDialog::helpText() {
  const QStringList lines{
      QStringLiteral("【转换单个文件】（以下示例为调用程序中的代码，以C++为例）"),
      QString(),
      QStringLiteral("std::system(R\"(D:\\snapscale.exe \"D:\\my photo.JPG\" )\""),
      QStringLiteral("            R\"(/q85/w1200/h800/r1)\");"),
      QString(),
      QStringLiteral("[说明]"),
      QStringLiteral("snapscale为本软件的名称，调用者可任意改动"),
      QStringLiteral("/q为保存质量，取值范围1-100"),
      QStringLiteral("/w为图片宽像素值，以百分号%结尾表示缩放倍数"),
      QStringLiteral("/h为图片高像素值，以百分号%结尾表示缩放倍数"),
      QStringLiteral("/r是否报告缩放结果，r1报告、r0不报告"),
      QString(),
      QStringLiteral("【批量转换】"),
      QString(),
      QStringLiteral("std::system(R\"(D:\\snapscale.exe \"D:\\photoes\\\")\");"),
  };
  // Each empty QString becomes a blank line, and the final CR LF ends the last line too: the 15
  // entries give 15 CR LF pairs.
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

CallingHelpDialog::CallingHelpDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("CallingHelpDialog"));
  setWindowTitle(QStringLiteral("调用说明"));
  setAttribute(Qt::WA_DeleteOnClose);
  // window() takes the top-level window's icon even when owner is a child widget.
  if (owner) setWindowIcon(owner->window()->windowIcon());
  introLabel = new QLabel(QStringLiteral("关于本软件提供给其他程序调用的说明："), this);
  callingHelpEdit = new QPlainTextEdit(this);
  callingHelpEdit->setObjectName(QStringLiteral("callingHelpEdit"));
  // The box gets LF line breaks; only what helpText returns keeps CR LF.
  callingHelpEdit->setPlainText(QString(helpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // Installed so that eventFilter sees the box's key events before the box does.
  callingHelpEdit->installEventFilter(this);
  closeButton = new QPushButton(QStringLiteral("关闭"), this);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(introLabel);
  layout->addWidget(callingHelpEdit, 1);
  layout->addWidget(closeButton, 0, Qt::AlignRight);
  // The size is given in twips and converted per axis, and it is fixed so the user cannot resize
  // the dialog.
  setFixedSize(twipsToPixelsX(7575), twipsToPixelsY(4695));
}

void CallingHelpDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Runs after the base handler, on every resize.
  PaintGradientRows(*this);
}

bool CallingHelpDialog::eventFilter(QObject* watched, QEvent* event) {
  // Every key is discarded, so the text stays as it is; selecting and
  // copying with the mouse still work.
  if (watched == callingHelpEdit && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) return true;
  // Other objects' events, and the box's non-key events, go on unchanged.
  return QDialog::eventFilter(watched, event);
}

}  // namespace mh::snapscale
