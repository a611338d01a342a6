#pragma once
// The form-level state of the main window that its subsystems share: the
// designer, record entry, printing and reports read and write it through the
// main window instead of keeping copies of their own.
#include <QString>

namespace mh {

struct MainWindowState {
  // False until start-up has finished; the layout does nothing before.
  bool mLoaded = false;

  // Designer.
  bool mBlocksDirty = false;     // block definitions changed since the last template save
  int mCurrentBlock = 0;         // number of the current text block, 0 = none
  QString mBlocksSavedCode;      // bill code whose blocks were last saved

  // Category tree: keeps bill-type node keys unique until the next rebuild.
  qint32 mTreeNodeCounter = 0;
};

}  // namespace mh
