// Preloaded into a Qt program (LD_PRELOAD) by the start-up benchmark, so that
// the delivered binary is timed as it is, with nothing built in for the
// benchmark:
// - a dialog that asks for a password (the start-up login) is answered at
//   once with MH_PROBE_PASSWORD and Return, as a user who types instantly;
// - the first paint of the first main window (a top-level widget that is no
//   dialog or popup) ends the process with exit code 93 once that paint is
//   done, so the parent's clock stops at the first painted window;
// - with MH_PROBE_DUMP set to a file, the window's visible texts (with their
//   faces and sizes) and its tree's items are written there first, for the
//   peer window that shows the same.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kExitAtFirstPaint = 93;

// With MH_STARTUP_LAUNCHED (the monotonic milliseconds of the launch) set,
// each step the probe sees is printed with its time since the launch.
void trace(const char* step) {
  static const double launched = qEnvironmentVariable("MH_STARTUP_LAUNCHED").toDouble();
  if (launched <= 0) return;
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  std::fprintf(stderr, "  %-34s %7.1f ms after the launch\n", step, t.tv_sec * 1e3 + t.tv_nsec / 1e6 - launched);
}

QByteArray escaped(QString text) {
  text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  text.replace(QLatin1Char('\t'), QStringLiteral(" "));
  return text.toUtf8();
}

// The face is the one really drawn with (after substitutions), so the peer
// asks for it by name.
QByteArray fontFields(const QFont& font) {
  return escaped(QFontInfo(font).family()) + '\t' + QByteArray::number(font.pointSizeF()) + '\t' +
         QByteArray::number(font.pixelSize()) + '\t' + QByteArray::number(font.weight()) + '\t' +
         QByteArray::number(font.italic() ? 1 : 0);
}

QByteArray rectFields(const QWidget& widget, const QWidget& window) {
  const QPoint at = widget.mapTo(&window, QPoint(0, 0));
  return QByteArray::number(at.x()) + '\t' + QByteArray::number(at.y()) + '\t' +
         QByteArray::number(widget.width()) + '\t' + QByteArray::number(widget.height());
}

// One line a visible text or tree: "text\tx\ty\tw\th\tfamily\tpt\tpx\tweight\titalic\ttext",
// "tree\tx\ty\tw\th\tfont…" followed by "item\tdepth\texpanded\ttext" lines.
void dumpWindow(QWidget& window, const QString& file) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  out.write("window\t" + QByteArray::number(window.width()) + '\t' + QByteArray::number(window.height()) + '\n');
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) text = edit->text();
    if (!text.isEmpty())
      out.write("text\t" + rectFields(*w, window) + '\t' + fontFields(w->font()) + '\t' + escaped(text) + '\n');
    if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
      out.write("tree\t" + rectFields(*w, window) + '\t' + fontFields(w->font()) + '\n');
      const auto walk = [&](auto&& self, QTreeWidgetItem* item, int depth) -> void {
        out.write("item\t" + QByteArray::number(depth) + '\t' + QByteArray::number(item->isExpanded() ? 1 : 0) + '\t' +
                  escaped(item->text(0)) + '\n');
        for (int i = 0; i < item->childCount(); ++i) self(self, item->child(i), depth + 1);
      };
      for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(walk, tree->topLevelItem(i), 0);
    }
  }
}

class FirstPaintProbe : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) answerPasswordDialog(object);
    if (event->type() == QEvent::Paint && !ending_) endAtFirstPaint(object);
    return false;
  }

 private:
  void answerPasswordDialog(QObject* object) {
    auto* dialog = qobject_cast<QDialog*>(object);
    if (!dialog || answers_ >= 3) return;
    ++answers_;
    trace("a dialog shown");
    QTimer::singleShot(0, dialog, [dialog] {
      for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        if (edit->echoMode() != QLineEdit::Password || !edit->isVisible()) continue;
        edit->setText(qEnvironmentVariable("MH_PROBE_PASSWORD"));
        edit->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        trace("its password typed");
        QCoreApplication::sendEvent(edit, &press);
        QCoreApplication::sendEvent(edit, &release);
        return;
      }
    });
  }

  void endAtFirstPaint(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow() || qobject_cast<QDialog*>(widget)) return;
    const Qt::WindowType type = widget->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || widget->width() < 400) return;
    ending_ = true;
    trace("the window's first paint begins");
    // The paint under way (the window and every child in it) finishes
    // before the timer runs.
    QTimer::singleShot(0, [widget] {
      if (const QString dump = qEnvironmentVariable("MH_PROBE_DUMP"); !dump.isEmpty()) dumpWindow(*widget, dump);
      std::fflush(nullptr);
      ::_exit(kExitAtFirstPaint);
    });
  }

  int answers_ = 0;
  bool ending_ = false;
};

void installProbe() {
  trace("application object made");
  auto* probe = new FirstPaintProbe;
  QCoreApplication::instance()->installEventFilter(probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
