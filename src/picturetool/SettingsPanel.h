#pragma once
// The side bar's panel "设置与帮助", built and owned here: its three large
// buttons for the settings, the calling help and the help.
class QPushButton;
class QWidget;

namespace mh::snapscale {

class SettingsPanelHost;

class SettingsPanel {
 public:
  // Builds the panel as a child of parent.
  SettingsPanel(SettingsPanelHost& host, QWidget* parent);
  SettingsPanel(const SettingsPanel&) = delete;
  SettingsPanel& operator=(const SettingsPanel&) = delete;

  QWidget* group = nullptr;
  QPushButton* settingsButton = nullptr;
  QPushButton* callingHelpButton = nullptr;
  QPushButton* helpButton = nullptr;
};

}  // namespace mh::snapscale
