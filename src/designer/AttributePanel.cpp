// The attribute panel ("打印位属性设置"): the controls that show and edit the current text block.
#include "AttributePanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QStyle>
#include <algorithm>

namespace mh {

AttributePanel::AttributePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("attributePanel"));
  setToolTip(QStringLiteral("打印位属性设置"));
  QFont small = font();
  small.setPointSizeF(9);
  setFont(small);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(1);
  int row = 0;
  auto addRow = [&](const QString& caption, QWidget* control) {
    grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
    grid->addWidget(control, row, 1);
    ++row;
  };
  auto combo = [this](const QString& name) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    return c;
  };

  blockNumberCombo = combo(QStringLiteral("blockNumberCombo"));
  addRow(QStringLiteral("字块序号:"), blockNumberCombo);
  const struct {
    QLineEdit** edit;
    const char* name;
    const char* caption;
  } fields[] = {{&mnemonicEdit, "mnemonicEdit", "助记文字(可空白):"}, {&billCodeEdit, "billCodeEdit", "隶属票种:"},
                {&defaultTextEdit, "defaultTextEdit", "默认值(可空白):"}, {&leftEdit, "leftEdit", "字块距离左:"},
                {&topEdit, "topEdit", "字块距离上:"},                      {&widthEdit, "widthEdit", "字块宽度:"},
                {&heightEdit, "heightEdit", "字块高度:"}};
  for (const auto& field : fields) {
    QLineEdit* edit = *field.edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(field.name));
    edit->installEventFilter(this);
    addRow(QString::fromUtf8(field.caption), edit);
    if (edit == defaultTextEdit) {
      // The list's items are longer than the boxes are wide: its row takes
      // both columns, the short caption, the list and, beside it, the small
      // button for the overview of every block's mode.
      auto* modeRow = new QWidget(this);
      auto* modeLayout = new QHBoxLayout(modeRow);
      modeLayout->setContentsMargins(0, 0, 0, 0);
      modeLayout->setSpacing(1);
      autoModeCombo = combo(QStringLiteral("autoModeCombo"));
      autoModeCombo->setParent(modeRow);
      autoModeOverviewButton = new QPushButton(modeRow);
      autoModeOverviewButton->setObjectName(QStringLiteral("autoModeOverviewButton"));
      autoModeOverviewButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
      autoModeOverviewButton->setFlat(true);
      autoModeOverviewButton->setFixedSize(20, 22);
      autoModeOverviewButton->setToolTip(QStringLiteral("查看各字段的自动方式！"));
      autoModeOverviewButton->setCursor(Qt::PointingHandCursor);
      modeLayout->addWidget(new QLabel(QStringLiteral("自动方式:"), modeRow));
      modeLayout->addWidget(autoModeCombo, 1);
      modeLayout->addWidget(autoModeOverviewButton);
      grid->addWidget(modeRow, row, 0, 1, 2);
      ++row;
    }
  }
  // The bill code is the open bill type's: a save always writes under it.
  billCodeEdit->setReadOnly(true);

  auto* alignRow = new QWidget(this);
  auto* alignLayout = new QHBoxLayout(alignRow);
  alignLayout->setContentsMargins(0, 0, 0, 0);
  alignLeftRadio = new QRadioButton(QStringLiteral("左"), alignRow);
  alignCentreRadio = new QRadioButton(QStringLiteral("中"), alignRow);
  alignRightRadio = new QRadioButton(QStringLiteral("右齐"), alignRow);
  for (QRadioButton* o : {alignLeftRadio, alignCentreRadio, alignRightRadio}) alignLayout->addWidget(o);
  addRow(QStringLiteral("对齐方式:"), alignRow);

  fontCombo = combo(QStringLiteral("fontCombo"));
  fontSizeCombo = combo(QStringLiteral("fontSizeCombo"));
  // The boxes show the block's font even when the screen's list lacks it;
  // only choosing an item from the list changes the block: what is typed
  // into a box is neither added to its list nor completed from it.
  for (QComboBox* list : {fontCombo, fontSizeCombo}) {
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    // Typing marks the box; opening the list or stepping through it with
    // the arrow keys is choosing from it again.
    connect(list->lineEdit(), &QLineEdit::textEdited, this, [this, list] { typedInto_.insert(list); });
    list->installEventFilter(this);
    list->view()->window()->installEventFilter(this);
  }
  addRow(QStringLiteral("字块字体:"), fontCombo);
  addRow(QStringLiteral("字块大小:"), fontSizeCombo);
  boldCheckBox = new QCheckBox(QStringLiteral("打印时字体设为加粗"), this);
  italicCheckBox = new QCheckBox(QStringLiteral("打印时字体设为斜体"), this);
  underlineCheckBox = new QCheckBox(QStringLiteral("打印时添加加下划线"), this);
  addRow(QStringLiteral("字块加粗:"), boldCheckBox);
  addRow(QStringLiteral("字块斜体:"), italicCheckBox);
  addRow(QStringLiteral("字块下划线:"), underlineCheckBox);
  colourRow = new QWidget(this);
  auto* colourLayout = new QHBoxLayout(colourRow);
  colourLayout->setContentsMargins(0, 0, 0, 0);
  textColourLabel = new QLabel(QStringLiteral("0"), colourRow);
  textColourLabel->setObjectName(QStringLiteral("textColourLabel"));
  colourLayout->addWidget(textColourLabel);
  addRow(QStringLiteral("字色:"), colourRow);
  statisticRoleCombo = combo(QStringLiteral("statisticRoleCombo"));
  addRow(QStringLiteral("统计方式:"), statisticRoleCombo);
  noPrintCheckBox = new QCheckBox(QStringLiteral("不需要打印"), this);
  addRow(QStringLiteral("字块打印否:"), noPrintCheckBox);
}

bool AttributePanel::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  for (QComboBox* list : {fontCombo, fontSizeCombo}) {
    if (!list) continue;
    if (watched == list->view()->window() && type == QEvent::Show) typedInto_.remove(list);
    if (watched == list && type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        typedInto_.remove(list);
    }
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return QWidget::eventFilter(watched, event);
  const std::array<QLineEdit*, 7> fields = fieldsInOrder();
  const auto found = std::find(fields.begin(), fields.end(), watched);
  if (found == fields.end()) return QWidget::eventFilter(watched, event);
  if (type == QEvent::KeyRelease) {
    emit fieldKeyReleased();
    return QWidget::eventFilter(watched, event);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  QLineEdit* box = *found;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    QLineEdit* next = found + 1 == fields.end() ? fields.front() : *(found + 1);
    next->setFocus();
    next->setCursorPosition(next->text().size());
    return true;
  }
  const QString typed = key->text();
  if (typed == QLatin1String(".")) return box->text().contains(QLatin1Char('.'));
  const bool millimetres = box == leftEdit || box == topEdit || box == widthEdit || box == heightEdit;
  if (millimetres && !typed.isEmpty() && key->key() != Qt::Key_Backspace) {
    // The millimetre fields take digits and one point from the keyboard.
    const QChar c = typed.at(0);
    if (c.isPrint() && !(c >= u'0' && c <= u'9')) return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace mh
