// The desktop's own dialogs behind the dialog facade, and the window a dialog
// belongs to. Linking the platform's widget library makes these the backend
// every program uses unless a test installs another (see the library's link
// options in CMakeLists.txt, which keep this file in every program).
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "DialogPlacement.h"
#include "Dialogs.h"

// Named by the widget library's link options so that the linker always takes
// this file, and with it the registration below, into a program.
extern "C" const char mh_desktop_dialogs_linked = 1;

namespace mh {
namespace {

QString titleOr(const QString& title) {
  return title.isEmpty() ? QString::fromUtf8(kProgramTitle) : title;
}

QWidget* owner(QWidget* parent) { return DialogOwner(parent); }

// A box sizes itself to its text only, and the window manager cuts a longer
// title to "…" ("密码错误" under "登录验证"): the box is made as wide as its
// title in the bold frame font, beside room for the frame's icon and buttons.
void roomForTitle(QMessageBox& box) {
  constexpr int kFrameRoom = 120;
  QFont bold = box.font();
  bold.setBold(true);
  const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kFrameRoom;
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The file dialog's own column widths are made for short Latin dates: the
// columns are widened to what their entries need once the folder is listed,
// and the dialog grows (within the screen) so that none is cut.
void fitFileColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>();
  if (!view) return;
  QHeaderView* header = view->header();
  const QAbstractItemView* list = view;  // the tree view hides the column hint
  const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
  for (int c = 1; c < header->count(); ++c) {
    const int needed = std::max(list->sizeHintForColumn(c), header->sectionSizeHint(c)) + margin;
    if (header->sectionSize(c) < needed) header->resizeSection(c, needed);
  }
  int columns = 0;
  for (int c = 0; c < header->count(); ++c) columns += header->isSectionHidden(c) ? 0 : header->sectionSize(c);
  const int missing = columns - view->viewport()->width();
  if (missing <= 0) return;
  int width = dialog.width() + missing + view->verticalScrollBar()->sizeHint().width();
  if (const QScreen* screen = dialog.screen()) width = std::min(width, screen->availableGeometry().width());
  dialog.resize(width, dialog.height());
}

// A filter whose name already shows its patterns ("图片文件(*.JPG)") is shown
// by its name alone: the dialog would add the pattern list after it and name
// every pattern twice. Names without patterns ("Excel 工作簿") keep the list.
void showEachPatternOnce(QFileDialog& dialog, const QString& filter) {
  static const QRegularExpression pattern(QStringLiteral(R"(^(.*)\(([a-zA-Z0-9_.,*? +;#\-\[\]@\{\}/!<>\$%&=^~:\|]*)\)$)"));
  const QStringList filters = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  if (filters.isEmpty()) return;
  for (const QString& f : filters) {
    const QRegularExpressionMatch m = pattern.match(f.trimmed());
    if (!m.hasMatch() || !m.captured(1).contains(QLatin1Char('('))) return;
  }
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
}

QString runFileDialog(QFileDialog& dialog) {
  // The dialog makes its widgets when it is shown (a desktop's own dialog
  // has none of them, and nothing is fitted).
  QTimer::singleShot(0, &dialog, [&dialog] {
    if (auto* model = dialog.findChild<QFileSystemModel*>())
      QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog] { fitFileColumns(dialog); });
    fitFileColumns(dialog);
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

// The real dialogs of the desktop.
class QtDialogs : public Dialogs {
 public:
  Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons, QWidget* parent) override {
    QMessageBox box(owner(parent));
    box.setWindowTitle(titleOr(title));
    box.setText(text);
    switch (icon) {
      case Icon::Information: box.setIcon(QMessageBox::Information); break;
      case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
      case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
      case Icon::Question: box.setIcon(QMessageBox::Question); break;
      case Icon::None: break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
      case Buttons::Ok: set = QMessageBox::Ok; break;
      case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
      case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
      case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
      case Buttons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
      case Buttons::OkLater: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(set);
    if (buttons == Buttons::OkLater) {
      box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
      box.button(QMessageBox::Cancel)->setText(QStringLiteral("以后再说"));
    }
    roomForTitle(box);
    switch (box.exec()) {
      case QMessageBox::Ok: return Answer::Ok;
      case QMessageBox::Yes: return Answer::Yes;
      case QMessageBox::No: return Answer::No;
      case QMessageBox::Retry: return Answer::Retry;
      default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
  }

  bool input(const QString& prompt, const QString& title, QString& value, QWidget* parent) override {
    bool ok = false;
    const QString v = QInputDialog::getText(owner(parent), titleOr(title), prompt, QLineEdit::Normal, value, &ok);
    if (ok) value = v;
    return ok;
  }

  QString openFile(const QString& title, const QString& startPath, const QString& filter, QWidget* parent) override {
    QFileDialog dialog(owner(parent), titleOr(title), startPath, filter);
    showEachPatternOnce(dialog, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog);
  }

  QString saveFile(const QString& title, const QString& startPath, const QString& filter, QWidget* parent) override {
    QFileDialog dialog(owner(parent), titleOr(title), startPath, filter);
    showEachPatternOnce(dialog, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return runFileDialog(dialog);
  }

  QString folder(const QString& title, const QString& startPath, QWidget* parent) override {
    QFileDialog dialog(owner(parent), titleOr(title), startPath);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return runFileDialog(dialog);
  }

  QColor color(const QColor& initial, QWidget* parent) override {
    return QColorDialog::getColor(initial, owner(parent));
  }
};

const bool kDesktopDialogsProvided = [] {
  Dialogs::provideDesktop([]() -> std::shared_ptr<Dialogs> { return std::make_shared<QtDialogs>(); });
  return true;
}();

}  // namespace

// Owned, a dialog stands centred over that window and above it, with or
// without a window manager (see DialogPlacement).
QWidget* DialogOwner(QWidget* parent) {
  if (parent) return parent->window();
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  QWidget* front = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)) front = w;
  }
  return front;
}

}  // namespace mh
