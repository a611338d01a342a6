// The side bar's panel "设置与帮助": its three large buttons for the settings, the calling help and the help.
#include "SettingsPanel.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "SettingsPanelHost.h"

namespace mh::snapscale {

// The panel widget is created as a child of parent, so Qt's parent ownership deletes it with its
// buttons; group keeps the pointer.
SettingsPanel::SettingsPanel(SettingsPanelHost& host, QWidget* parent) {
  auto* panel = group = new QWidget(parent);
  panel->setObjectName(QStringLiteral("settingsGroup"));
  auto* layout = new QVBoxLayout(panel);
  // Each large button is made on the panel, given an object name for lookup, a 48-pixel minimum
  // height and a place in the vertical layout, so the three stack in call order.
  auto big = [panel, layout](const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setMinimumHeight(48);
    layout->addWidget(b);
    return b;
  };
  settingsButton = big("settingsButton", QStringLiteral("设置"), QStringLiteral("设置。。。"));
  callingHelpButton = big("callingHelpButton", QStringLiteral("调用"), QStringLiteral("程序员如何调用？"));
  helpButton = big("helpButton", QStringLiteral("帮助"), QStringLiteral("帮助"));
  // The trailing stretch takes the spare height and keeps the buttons at the top.
  layout->addStretch();
  // host is captured by reference, so it must outlive the panel; each click only forwards to the
  // host.
  QObject::connect(settingsButton, &QPushButton::clicked, panel, [&host] { host.openSettings(); });
  QObject::connect(callingHelpButton, &QPushButton::clicked, panel, [&host] { host.showCallingHelp(); });
  QObject::connect(helpButton, &QPushButton::clicked, panel, [&host] { host.showHelp(); });
}

}  // namespace mh::snapscale
