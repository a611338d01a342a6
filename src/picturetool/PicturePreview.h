#pragma once
// The window's preview area, built and owned here: the picture drawn at the
// size the boxes ask for on a worker thread, centred in its frame and
// dragged about when larger than the frame, or "文件不可装入" with the path
// when it cannot be read.
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace mh::snapscale {

class PictureEngine;

class PicturePreview : public QObject {
 public:
  // Builds the frame with the start picture as a child of parent.
  explicit PicturePreview(QWidget* parent);

  QWidget* group = nullptr;
  QLabel* picture = nullptr;

  // What a drawing made: the preview (null when the pixels could not be
  // read) and the thumbnail fitted into the room asked for.
  using Drawn = std::function<void(const QImage& preview, const QImage& thumbnail)>;
  // Draws path at size on a worker thread (the job works with its own copy
  // of engine) with its thumbnail in thumbnailRoom; drawn is called on this
  // thread, unless another drawing or showing came meanwhile.
  void draw(const PictureEngine& engine, const QString& path, const QSize& size, const QSize& thumbnailRoom,
            const Drawn& drawn);
  // Shows image, or for a null one the notice that failedPath cannot be
  // read, centred; any drawing still under way is forgotten.
  void show(const QImage& image, const QString& failedPath = {});
  // Shows a converted output as it came out, where the preview stood.
  void showOutput(const QImage& output);
  // Centres the picture in its frame (a larger one goes to the top left).
  void centre();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int generation_ = 0;
  bool panning_ = false;
  QPoint panFrom_;
};

}  // namespace mh::snapscale
