#pragma once
// What the panel "设置与帮助" asks of the window it sits in: the settings
// dialog, the calling help and the help box.
namespace mh::snapscale {

class SettingsPanelHost {
 public:
  virtual ~SettingsPanelHost() = default;
  virtual void openSettings() = 0;
  virtual void showCallingHelp() = 0;
  virtual void showHelp() = 0;
};

}  // namespace mh::snapscale
