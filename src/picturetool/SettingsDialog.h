#pragma once
// The settings dialog: the JPEG quality (box and scroll bar), whether blank
// edges are filled, and the fill colour. It stays loaded, hidden, for the
// whole run; the fill switch and the quality box are in force the moment they
// change, the colour only through "确定", which also writes all three to the
// settings file.
#include <QDialog>

#include "ConversionSettings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace mh::snapscale {

class ToolSettings;

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  // Shows and changes settings, the owner's settings in force (read from
  // settingsFile at start); "确定" stores them in settingsFile. Both outlive
  // the dialog.
  SettingsDialog(ConversionSettings& settings, const ToolSettings& settingsFile, QWidget* owner = nullptr);

  QLineEdit* qualityEdit = nullptr;      // quality 1 to 100
  QScrollBar* qualityScrollBar = nullptr;  // the same quality
  QCheckBox* fillEdgesCheckBox = nullptr;     // fill the blank edges
  QPushButton* fillColourButton = nullptr; // shows and chooses the fill colour
  QPushButton* okButton = nullptr; // 确定
  QLabel* fillEdgesLabel = nullptr;
  QLabel* qualityLabel = nullptr;

  // The colour number the colour button shows.
  qint32 buttonColour() const { return buttonColour_; }

 public Q_SLOTS:
  void qualityTyped();
  void qualityScrolled(int value);
  void chooseFillColour();
  void saveSettings();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The close box hides the dialog; it is never unloaded.
  void closeEvent(QCloseEvent* event) override;

 private:
  void showButtonColour(qint32 colour);
  ConversionSettings& settings_;
  const ToolSettings& settingsFile_;
  qint32 buttonColour_ = 0;
  bool settingText_ = false;
};

}  // namespace mh::snapscale
