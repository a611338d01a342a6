#pragma once
// The organisation dialog: the own organisation's names, addresses and logo.
// A thin view over OrganisationController.
#include <QDialog>
#include <functional>

#include "OrganisationController.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace mh::admin {

class OrganisationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OrganisationDialog(QWidget* parent = nullptr);

  OrganisationController& controller() { return controller_; }
  // What "确定(&O)" decided for the title area; nullopt until then.
  const std::optional<TitleBranding>& branding() const { return branding_; }

  QLineEdit* Text[OrganisationController::FieldCount] = {};  // Text1..Text5
  QLabel* PicLogo = nullptr;
  QLineEdit* TxtLogo = nullptr;
  QToolButton* CmdLoad = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* Command2 = nullptr;  // 确定
  QPushButton* Command1 = nullptr;  // 放弃

 public slots:
  void Command2_Click();
  void chooseLogo();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showLogo();

  OrganisationController controller_;
  std::optional<TitleBranding> branding_;
};

// Shows the dialog modally; on confirmation hands what the title area shows
// to apply.
void ShowOrganisationDialog(const std::function<void(const TitleBranding&)>& apply, QWidget* parent = nullptr);

}  // namespace mh::admin
