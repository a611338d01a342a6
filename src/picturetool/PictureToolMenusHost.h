#pragma once
// What the menu bar asks of the window it sits in: each menu command's work,
// and whether the batch panel is shown (the folder command is offered then).
#include <QString>

namespace mh::snapscale {

class PictureToolMenusHost {
 public:
  virtual ~PictureToolMenusHost() = default;
  virtual void choosePicture() = 0;
  virtual void chooseFolder() = 0;
  virtual void chooseFormat(const QString& word) = 0;
  virtual void showCallingHelp() = 0;
  virtual void convertPicture() = 0;
  virtual void startBatch() = 0;
  virtual void showHelp() = 0;
  virtual bool batchShown() const = 0;
};

}  // namespace mh::snapscale
