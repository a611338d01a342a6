/*
 * Each accessor looks one control up through the shared find template, which records a non-fatal
 * GoogleTest failure and hands back nullptr when nothing answers, so the test keeps running and a
 * caller that dereferences the result must stop on its own. The two toolbars' buttons take their
 * names from their dispatchers' entry tables, so a button renamed in a table is still found. The
 * grips alone are found by type rather than by name.
 */
#pragma once
// The main window's controls as a test reaches them: found by their object
// names, as a user's accessibility tools would, never through the window's
// members. A control that is not there fails the test.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>

#include "designer/Grips.h"
#include "mainwindow/ToolbarDispatcher.h"
#include "mainwindow/WelcomeHotArea.h"
#include "platform/PictureBox.h"
#include "recordentry/RecordToolbar.h"

namespace mh::testing {

class WindowControls {
 public:
  explicit WindowControls(const QWidget& window) : window_(window) {}

  PictureBox* titleLeftPicture() const { return find<PictureBox>("titleLeftPicture"); }
  PictureBox* titleRightPicture() const { return find<PictureBox>("titleRightPicture"); }
  PictureBox* logoPicture() const { return find<PictureBox>("logoPicture"); }
  QLabel* organisationNameLabel() const { return find<QLabel>("organisationNameLabel"); }
  QLabel* organisationShortNameLabel() const { return find<QLabel>("organisationShortNameLabel"); }
  QLabel* currentOperatorLabel() const { return find<QLabel>("currentOperatorLabel"); }
  QLabel* quitLabel() const { return find<QLabel>("quitLabel"); }
  QLabel* maximiseLabel() const { return find<QLabel>("maximiseLabel"); }
  QLabel* minimiseLabel() const { return find<QLabel>("minimiseLabel"); }
  QLabel* skinLabel() const { return find<QLabel>("skinLabel"); }
  // The name is the entry's Latin-1 buttonName for command.
  PictureBox* toolbarButton(ToolbarCommand command) const {
    return find<PictureBox>(QString::fromLatin1(ToolbarDispatcher::entryOf(command).buttonName));
  }
  QTreeWidget* billTypeTree() const { return find<QTreeWidget>("billTypeTree"); }
  PictureBox* canvasFrame() const { return find<PictureBox>("canvasFrame"); }
  PictureBox* billCanvas() const { return find<PictureBox>("billCanvas"); }
  PictureBox* welcomePicture() const { return find<PictureBox>("welcomePicture"); }
  QLabel* welcomeHeadingLabel() const { return find<QLabel>("welcomeHeadingLabel"); }
  QLabel* welcomeTextLabel() const { return find<QLabel>("welcomeTextLabel"); }
  // Hot areas are numbered: an area whose WelcomeHotAreaIndex is 2 is looked up as
  // "welcomeHotAreaLabels(2)".
  QLabel* welcomeHotArea(WelcomeHotArea area) const {
    return find<QLabel>(QStringLiteral("welcomeHotAreaLabels(%1)").arg(WelcomeHotAreaIndex(area)));
  }
  PictureBox* alignBar() const { return find<PictureBox>("alignBar"); }
  PictureBox* nudgeBar() const { return find<PictureBox>("nudgeBar"); }
  PictureBox* undoButton() const { return find<PictureBox>("undoButton"); }
  // The hidden template block the designer copies its blocks from.
  QWidget* templateBlock() const { return find<QWidget>("blockViews(0)"); }
  QWidget* rubberBand() const { return find<QWidget>("rubberBand"); }
  // Looked up by type only, so the first GripSet the window holds is returned whatever its name.
  GripSet* gripSet() const {
    GripSet* grips = window_.findChild<GripSet*>();
    if (!grips) ADD_FAILURE() << "the window has no grips";
    return grips;
  }
  QWidget* recordPanel() const { return find<QWidget>("recordPanel"); }
  PictureBox* recordToolbarButton(RecordToolbarCommand command) const {
    return find<PictureBox>(QString::fromLatin1(RecordToolbar::entryOf(command).buttonName));
  }
  // The record toolbar's buttons, left to right.
  QVector<PictureBox*> recordToolbarButtons() const {
    QVector<PictureBox*> buttons;
    for (const RecordToolbarEntry& entry : RecordToolbar::entries()) buttons << recordToolbarButton(entry.command);
    return buttons;
  }
  QStatusBar* statusBar() const { return find<QStatusBar>("statusBar"); }

 private:
  template <class T>
  T* find(const QString& name) const {
    T* control = window_.findChild<T*>(name);
    if (!control) ADD_FAILURE() << "the window has no control " << name.toStdString();
    return control;
  }

  // Only a reference is kept: the window must outlive this object.
  const QWidget& window_;
};

// Lets a test write controlsOf(window).quitLabel() without naming a variable.
inline WindowControls controlsOf(const QWidget& window) { return WindowControls(window); }

}  // namespace mh::testing
