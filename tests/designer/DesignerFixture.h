#pragma once
// A main window over a main database with the real schema, and helpers to
// put a bill type and its blocks into it and open it in the designer.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "MainWindowFixture.h"
#include "designer/AttributePanel.h"
#include "designer/BlockView.h"
#include "designer/DesignerController.h"
#include "billmodel/BillTemplateStore.h"

class DesignerFixture : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    QFile::remove(dbPath());
    QFile schema(QStringLiteral(MH_SOURCE_DIR "/schema/main_db.sql"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    auto db = mh::dao::Database::open(dbPath(), mh::dao::Database::OpenMode::Create);
    db->executeScript(QString::fromUtf8(schema.readAll()));
    db->close();
    ASSERT_TRUE(loadWindow());
    window->openBill().locked = false;
  }

  QString dbPath() const { return folder.file(QStringLiteral("data/mhpy_bill.pr2")); }

  void addBill(const QString& code, double w, double h, const QVariant& parts = {}, const QVariant& counter = {},
               const QByteArray& picture = {}) {
    auto db = mh::dao::Database::open(dbPath());
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称], PaperWidthMM, PaperHeightMM, PartNames, "
                               "NumberCounter, BackgroundPicture) VALUES (?, '票', ?, ?, ?, ?, ?)"),
                {code, w, h, parts, counter, picture.isEmpty() ? QVariant() : QVariant(picture)});
    db->close();
  }

  // Block n of code at (left, top) mm, 20 x 5 mm, with its auto-mode code.
  void addBlock(const QString& code, int n, double left, double top, const QString& autoMode = "0/0",
                const QString& role = "0") {
    auto db = mh::dao::Database::open(dbPath());
    db->execute(QStringLiteral("INSERT INTO shuxing ([字块序号], TipText, [隶属票种], LeftMM, TopMM, WidthMM, HeightMM, "
                               "AutoMode, StatRole) VALUES (?, ?, ?, ?, ?, 20, 5, ?, ?)"),
                {n, QStringLiteral("块%1").arg(n), code, left, top, autoMode, role});
    db->close();
  }

  static QByteArray jpeg(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
  }

  mh::DesignerController& designer() { return window->designer(); }
  mh::AttributePanel& panel() { return window->attributePanel(); }
  mh::BillTemplate& tpl() { return window->openBill().tpl; }
  mh::BlockView* view(int n) { return designer().blockView(n); }
  bool open(const QString& code) { return designer().openBillType(code); }

  // Runs act on every dialog of type T that comes up modally while the
  // returned timer lives; act must close it.
  template <class T>
  static std::unique_ptr<QTimer> onEveryModal(std::function<void(T&)> act) {
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [act, seen = std::make_shared<QPointer<QWidget>>()] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!dialog || *seen == dialog) return;
      *seen = dialog;
      act(*dialog);
    });
    timer->start(5);
    return timer;
  }
};
