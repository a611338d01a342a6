#include "CallingHelpDialog.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Gradients.h"
#include "common/Units.h"

namespace mh::snapscale {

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
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

CallingHelpDialog::CallingHelpDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("CallingHelpDialog"));
  setWindowTitle(QStringLiteral("调用说明"));
  setAttribute(Qt::WA_DeleteOnClose);
  if (owner) setWindowIcon(owner->window()->windowIcon());
  Label1 = new QLabel(QStringLiteral("关于本软件提供给其他程序调用的说明："), this);
  Text2 = new QPlainTextEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setPlainText(QString(helpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  Text2->installEventFilter(this);
  Command1 = new QPushButton(QStringLiteral("关闭"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  connect(Command1, &QPushButton::clicked, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Text2, 1);
  layout->addWidget(Command1, 0, Qt::AlignRight);
  setFixedSize(twipsToPixelsX(7575), twipsToPixelsY(4695));
}

void CallingHelpDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PaintGradientRows(*this);
}

bool CallingHelpDialog::eventFilter(QObject* watched, QEvent* event) {
  // Every key is discarded, so the text stays as it is; selecting and
  // copying with the mouse still work.
  if (watched == Text2 && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) return true;
  return QDialog::eventFilter(watched, event);
}

}  // namespace mh::snapscale
