#pragma once
// A CUPS scheduler of the test's own with one PDF queue: configuration, spool,
// logs and output under a scratch folder, listening only on a unix socket in
// that folder, and CUPS_SERVER pointed at it for this process. The machine's
// own scheduler and its port are never touched. Needs root (the PDF backend
// runs as root and its per-queue settings live beside the system's).
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

namespace printtest {

class PrivateCupsQueue {
 public:
  // Why such a queue cannot be had on this machine; "" when it can.
  static QString unavailableReason() {
    if (geteuid() != 0) return QStringLiteral("needs root");
    for (const char* tool : {"cupsd", "lpadmin", "lpstat"})
      if (tool_(tool).isEmpty()) return QStringLiteral("%1 is not installed").arg(tool);
    if (!QFileInfo::exists(kBackend) || !QFileInfo::exists(kPpd)) return QStringLiteral("cups-pdf is not installed");
    if (!QFileInfo(QStringLiteral("/etc/cups")).isWritable()) return QStringLiteral("/etc/cups is not writable");
    return {};
  }

  PrivateCupsQueue()
      : dir_(QStringLiteral("/tmp/mhcups-XXXXXX")),  // short: a socket path holds at most 107 bytes
        name_(QStringLiteral("mhtest%1x%2").arg(getpid()).arg(QRandomGenerator::global()->bounded(1u << 30))),
        oldServer_(qgetenv("CUPS_SERVER")),
        hadServer_(qEnvironmentVariableIsSet("CUPS_SERVER")) {}

  ~PrivateCupsQueue() {
    if (daemon_) {
      daemon_->terminate();
      if (!daemon_->waitForFinished(5000)) {
        daemon_->kill();
        daemon_->waitForFinished(2000);
      }
    }
    QFile::remove(backendConfig());
    if (hadServer_) qputenv("CUPS_SERVER", oldServer_);
    else qunsetenv("CUPS_SERVER");
  }

  // Starts the scheduler and adds the queue; "" or what went wrong.
  QString start() {
    if (!dir_.isValid()) return QStringLiteral("no scratch folder");
    // Filters run as the scheduler's unprivileged user and must reach the spool.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"etc/ppd", "spool/tmp", "run", "cache", "log", "out"})
      QDir().mkpath(path(QString::fromLatin1(sub)));
    const QString d = dir_.path();
    write(path("etc/cupsd.conf"), QStringLiteral("Listen %1\nLogLevel info\nBrowsing Off\nWebInterface No\n"
                                                 "DefaultAuthType None\n"
                                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                 "    Allow all\n  </Limit>\n</Policy>\n")
                                      .arg(socket()));
    write(path("etc/cups-files.conf"),
          QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nStateDir %1/run\n"
                         "CacheDir %1/cache\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                         "PageLog %1/log/page_log\nPrintcap %1/run/printcap\nFileDevice No\nSystemGroup root\n")
              .arg(d));
    // The PDF backend reads its settings only from the system folder, per
    // queue named in its device address; this queue's name is unique.
    if (!write(backendConfig(), QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/spool/cups-pdf\n"
                                               "Log %1/log\n")
                                    .arg(d)))
      return QStringLiteral("cannot write %1").arg(backendConfig());

    qputenv("CUPS_SERVER", socket().toUtf8());
    daemon_ = std::make_unique<QProcess>();
    daemon_->setProgram(tool_("cupsd"));
    daemon_->setArguments({"-f", "-c", path("etc/cupsd.conf"), "-s", path("etc/cups-files.conf")});
    daemon_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Should this test die, the scheduler goes with it.
    daemon_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    daemon_->start();
    if (!daemon_->waitForStarted(5000)) return QStringLiteral("cupsd did not start");
    const QDeadlineTimer deadline(10000);
    while (!run("lpstat", {"-r"}) || !QFileInfo::exists(socket())) {
      if (deadline.hasExpired() || daemon_->state() != QProcess::Running)
        return QStringLiteral("cupsd is not answering: ") + log();
      QThread::msleep(100);
    }
    QString output;
    if (!run("lpadmin", {"-p", name_, "-E", "-v", "cups-pdf:/" + name_, "-P", QString::fromLatin1(kPpd)}, &output))
      return QStringLiteral("lpadmin failed: ") + output;
    return {};
  }

  const QString& name() const { return name_; }
  QString outputFolder() const { return path("out"); }

  // Waits until the queue has finished its jobs and count PDFs have arrived;
  // the PDFs, or none when the time ran out.
  QStringList waitForPdfs(int count, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    do {
      const QStringList pdfs = QDir(outputFolder()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
      QString pending;
      if (pdfs.size() >= count && run("lpstat", {"-o", name_}, &pending) && pending.trimmed().isEmpty()) {
        QStringList paths;
        for (const QString& f : pdfs) paths << QDir(outputFolder()).filePath(f);
        return paths;
      }
      QThread::msleep(200);
    } while (!deadline.hasExpired());
    return {};
  }

  // The scheduler's log, for a failure message.
  QString log() const {
    QFile f(path("log/error_log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(3000)) : QString();
  }

 private:
  static constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
  static constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

  static QString tool_(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name),
                                          {"/usr/sbin", "/usr/bin", "/sbin", "/bin", "/usr/local/sbin"});
  }

  QString path(const QString& sub) const { return dir_.filePath(sub); }
  QString socket() const { return path("run/cups.sock"); }
  QString backendConfig() const { return QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(name_); }

  static bool write(const QString& file, const QString& text) {
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
  }

  bool run(const char* tool, const QStringList& args, QString* output = nullptr) const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool_(tool), args);
    const bool ok = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const QString text = QString::fromUtf8(p.readAll());
    if (output) *output = text;
    return ok;
  }

  QTemporaryDir dir_;
  QString name_;
  QByteArray oldServer_;
  bool hadServer_;
  std::unique_ptr<QProcess> daemon_;
};

}  // namespace printtest
