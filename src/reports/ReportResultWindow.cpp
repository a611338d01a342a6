// The result window: the report's title (editable), its grid and the buttons to export it, show its SQL text, save it
// as a scheme, delete a saved scheme and close.
#include "ReportResultWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ReportExport.h"
#include "ReportHeaderPicture.h"
#include "ReportWizardStep.h"
#include "common/Skin.h"
#include "platform/DaoError.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "platform/GridColumnFit.h"

namespace mh::reports {

namespace {

Dialogs::Answer say(const QString& text, Dialogs::Icon icon, QWidget* parent, const QString& title = QString(),
                    Dialogs::Buttons buttons = Dialogs::Buttons::Ok) {
  return Dialogs::instance().message(text, title, icon, buttons, parent);
}

}  // namespace

StoredReportScheme ReportShown::storedAs(const QString& name, const QStringList& captions) const {
  ReportScheme named = scheme;
  named.captions = captions;
  return ToStoredScheme(name, named, conditionText);
}

ReportResultWindow::ReportResultWindow(ReportShown shown, QWidget* parent) : QDialog(parent), shown_(std::move(shown)) {
  setObjectName(QStringLiteral("ReportResultWindow"));
  setWindowTitle(shown_.title);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // At the left, top and height of the wizard's first step, as wide as the
  // header.
  resize(760, kReportStepHeight);
  DialogPlacement::placeAsCentredOnOwner(this, QSize(kReportStepWidth, kReportStepHeight), parent);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* header = new ReportHeaderPicture(QStringLiteral("统计报表"), this);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 6, 0);
  headerRow->setSpacing(2);
  headerRow->addStretch();
  const QString skin =
      QCoreApplication::applicationDirPath() + QStringLiteral("/skin/") + SkinName() + QStringLiteral("/AN/");
  // Each button with its name, caption, tooltip and skin picture, left to right.
  const struct {
    QToolButton** button;
    const char* name;
    const char* text;
    const char* tip;
    const char* picture;
  } buttons[] = {{&exportButton_, "exportButton", "Excel", "将报告转成Excel文件...", "rpt01.jpg"},
                 {&sqlButton_, "sqlButton", "SQL", "查看当前报表方案", "rpt02.jpg"},
                 {&saveButton_, "saveButton", "保存", "保存当前报表方案", "rpt03.jpg"},
                 {&deleteButton_, "deleteButton", "删除", "删除指定报表方案", "rpt04.jpg"},
                 {&closeButton_, "closeButton", "关闭", "关闭", "rpt05.jpg"}};
  for (const auto& b : buttons) {
    QToolButton* button = *b.button = new QToolButton(header);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setToolTip(QString::fromUtf8(b.tip));
    button->setText(QString::fromUtf8(b.text));
    // The skin's button pictures carry their captions: shown at their own
    // size, not shrunk to a small icon where the caption cannot be read.
    const QPixmap picture(skin + QLatin1String(b.picture));
    if (!picture.isNull()) {
      button->setIcon(QIcon(picture));
      button->setIconSize(picture.size());
    }
    button->setCursor(Qt::PointingHandCursor);
    headerRow->addWidget(button);
  }
  layout->addWidget(header);

  title_ = new QLineEdit(shown_.title, this);
  title_->setObjectName(QStringLiteral("titleEdit"));
  title_->setAlignment(Qt::AlignCenter);
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(14.25);
  title_->setFont(font);
  // The box alone: its menu keeps the usual colours.
  title_->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
  layout->addWidget(title_);

  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("resultGrid"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  const QColor text = shown_.conditionActive ? QColor(0, 0, 255) : QColor(Qt::black);
  // The cells on light grey, the room outside them lighter still.
  grid_->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(250,250,250); color: %1; }").arg(text.name()));
  const ReportGrid& g = shown_.grid;
  grid_->setColumnCount(g.headers.size());
  grid_->setRowCount(g.rows.size());
  // Captions and cells are set as plain texts, whatever characters they hold.
  grid_->setHorizontalHeaderLabels(g.headers);
  for (int r = 0; r < g.rows.size(); ++r)
    for (int c = 0; c < g.rows[r].size() && c < g.headers.size(); ++c) {
      auto* item = new QTableWidgetItem(g.rows[r][c]);
      item->setForeground(text);
      item->setBackground(QColor(240, 240, 240));
      grid_->setItem(r, c, item);
    }
  // The usual widths, widened where a value or caption needs more: a total
  // is read on the screen, not only in a spreadsheet.
  for (int c = 0; c < g.headers.size(); ++c) {
    int width = std::max(c == 0 ? 147 : 80, HeaderWidthFor(*grid_, g.headers[c]));
    for (const QStringList& row : g.rows) width = std::max(width, CellWidthFor(*grid_, row.value(c)));
    grid_->setColumnWidth(c, width);
  }
  layout->addWidget(grid_, 1);

  schemes_ = new QListWidget(this);
  schemes_->setObjectName(QStringLiteral("schemeList"));
  // Blue underlined 宋体 12 on grey. The font is the widget's own: a style
  // sheet's font shorthand knows no underline and was dropped whole.
  schemes_->setStyleSheet(QStringLiteral("QListWidget { background: #c0c0c0; color: blue; }"));
  QFont listFont(QStringLiteral("宋体"));
  listFont.setPointSize(12);
  listFont.setUnderline(true);
  schemes_->setFont(listFont);
  schemes_->hide();

  connect(exportButton_, &QToolButton::clicked, this, [this] { exportResultGrid(shown_.grid, title_->text(), this); });
  connect(sqlButton_, &QToolButton::clicked, this, [this] { say(shown_.sqlText, Dialogs::Icon::Information, this); });
  connect(saveButton_, &QToolButton::clicked, this, [this] { saveScheme(); });
  connect(deleteButton_, &QToolButton::clicked, this, [this] { showSchemesToDelete(); });
  connect(closeButton_, &QToolButton::clicked, this, [this] { accept(); });
  connect(schemes_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { schemeClicked(schemes_->row(item)); });
  putCaretAtTitleEnd();
}

void ReportResultWindow::putCaretAtTitleEnd() {
  // Not the focus of a Tab, which selects the whole title: the first key
  // typed adds to it rather than replacing it.
  title_->setFocus(Qt::OtherFocusReason);
  title_->deselect();
  title_->setCursorPosition(title_->text().size());
}

bool ReportResultWindow::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // At every activation, also back from the name prompt. A dialog being
  // shown hands its focus widget a Tab's focus after its show event; the
  // caret is put back once that is done.
  if (event->type() == QEvent::WindowActivate) putCaretAtTitleEnd();
  if (event->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { putCaretAtTitleEnd(); });
  return handled;
}

QStringList ReportResultWindow::captions() const {
  QStringList out;
  for (int c = 0; c < grid_->columnCount(); ++c) {
    const QTableWidgetItem* h = grid_->horizontalHeaderItem(c);
    out << (h ? h->text() : QString());
  }
  return out;
}

void ReportResultWindow::saveScheme() {
  const QString name =
      shown_.namePrompt->ask(QStringLiteral("您可以保存当前的报表选项供下次快捷调用，\r\n请输入一个名字:"), this);
  if (name.isEmpty()) return;
  try {
    ReportSchemeStore(shown_.recordDatabasePath).add(shown_.storedAs(name, captions()));
  } catch (const dao::Error& e) {
    say(QStringLiteral("报表方案【") + name + QStringLiteral("】没有保存：") + e.description(), Dialogs::Icon::Critical,
        this);
    return;
  }
  say(QStringLiteral("【") + name + QStringLiteral("】保存成功！"), Dialogs::Icon::Information, this);
}

void ReportResultWindow::showSchemesToDelete() {
  QStringList names;
  try {
    names = ReportSchemeStore(shown_.recordDatabasePath).names();
  } catch (const dao::Error& e) {
    say(e.description(), Dialogs::Icon::Critical, this);
    return;
  }
  if (names.isEmpty()) {
    say(QStringLiteral("您还没有保存过任何报表方案，没有可供您删除的东东~~"), Dialogs::Icon::Warning, this);
    return;
  }
  schemes_->clear();
  schemes_->addItem(QStringLiteral("隐藏列表"));
  schemes_->addItems(names);
  const QToolButton* close = closeButton_;
  const QPoint closeTop = close->mapTo(this, QPoint(0, 0));
  schemes_->resize(200, qMin(height() - closeTop.y() - 8, 24 * (names.size() + 1) + 6));
  schemes_->move(qMax(0, closeTop.x() - schemes_->width()), closeTop.y() + 1);
  schemes_->raise();
  schemes_->show();
}

void ReportResultWindow::schemeClicked(int row) {
  schemes_->hide();
  if (row <= 0) return;
  const QString name = schemes_->item(row)->text();
  if (say(QStringLiteral("您确实要删除这个报表方案吗？如是，以后就失去一个便捷的机会啦！\r\n") + name,
          Dialogs::Icon::Question, this, QStringLiteral("请确认"), Dialogs::Buttons::YesNo) == Dialogs::Answer::No)
    return;
  try {
    ReportSchemeStore(shown_.recordDatabasePath).remove(name);
  } catch (const dao::Error& e) {
    say(QStringLiteral("报表方案【") + name + QStringLiteral("】没有删除：") + e.description(), Dialogs::Icon::Critical,
        this);
    return;
  }
  say(QStringLiteral("【") + name + QStringLiteral("】删除成功！"), Dialogs::Icon::Information, this);
}

}  // namespace mh::reports
