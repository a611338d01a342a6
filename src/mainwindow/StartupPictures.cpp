// The start-up pictures decoded ahead and handed out to the window's parts.
#include "StartupPictures.h"

#include "SkinButton.h"
#include "ToolbarDispatcher.h"
#include "common/Skin.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/PictureFile.h"
#include "platform/PicturePrefetch.h"
#include "recordentry/RecordToolbar.h"

namespace mh {

namespace {

// The welcome picture, the title strips and the hidden bars' buttons: what
// start-up shows, in its order, before the main toolbar's buttons.
const char* const kSkinPictures[] = {"intro.jpg", "1.jpg", "3.jpg", "2.jpg"};
const char* const kBarPictures[] = {"possel.jpg", "posmove.jpg"};

}  // namespace

StartupPictures::StartupPictures(std::unique_ptr<PicturePrefetch> prefetched) : prefetched_(std::move(prefetched)) {}

StartupPictures::~StartupPictures() = default;

std::unique_ptr<PicturePrefetch> StartupPictures::prefetch() {
  return std::make_unique<PicturePrefetch>(picturePaths(SkinName()));
}

QStringList StartupPictures::picturePaths(const QString& skin) {
  QStringList pictures;
  for (const char* name : kSkinPictures) pictures << SkinFile(QLatin1String(name), skin);
  for (const char* name : kBarPictures) pictures << SkinButton(QLatin1String(name), skin);
  for (const ToolbarEntry& entry : ToolbarDispatcher::entries())
    if (entry.pictures.atStart) pictures << SkinButton(QLatin1String(entry.pictures.atStart), skin);
  // The locked state's pictures the first layout pass puts on where they
  // differ from the start's (the save button's).
  for (const ToolbarEntry& entry : ToolbarDispatcher::entries())
    if (entry.pictures.atStart && entry.pictures.locked && qstrcmp(entry.pictures.atStart, entry.pictures.locked) != 0)
      pictures << SkinButton(QLatin1String(entry.pictures.locked), skin);
  pictures << paths::inProgramFolder(QStringLiteral("skin/LOGO.jpg"));
  // The record toolbar's, shown by the first layout pass.
  for (const RecordToolbarEntry& entry : RecordToolbar::entries())
    pictures << SkinButton(QLatin1String(entry.picture), skin);
  return pictures;
}

QImage StartupPictures::picture(const QString& path) {
  const std::optional<QImage> decoded = prefetched_ ? prefetched_->take(path) : std::nullopt;
  return decoded ? *decoded : ReadPictureFile(path);
}

void StartupPictures::show(PictureBox& box, const QString& path) {
  const QImage shown = picture(path);
  if (!shown.isNull()) box.setPicture(shown);
}

void StartupPictures::drop() { prefetched_.reset(); }

}  // namespace mh
