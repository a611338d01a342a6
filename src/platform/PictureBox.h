#pragma once
// A drawable box of the window: the canvas, the canvas frame, the logo, the
// picture buttons of the toolbars, the grips.
//
// What is drawn into it lands in a persistent image, so it survives repaints
// and lies under the box's child widgets. The box has a back colour, an
// optional picture under the drawing, a text colour and font for writing text
// at a current position (as a notice like "无票据影印照片"), and an optional
// 2-pixel sunken border; all drawing coordinates are pixels of the inner area
// (inside the border).
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QVector>
#include <QWidget>
#include <memory>


namespace mh {

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // Width of the sunken border on each side, when the box has one.
  static constexpr int kBorderWidth = 2;

  explicit PictureBox(QWidget* parent = nullptr);
  // A box a window builds by name, at the inner size of its design.
  PictureBox(QWidget* parent, const QString& objectName, const QSize& innerSize);
  ~PictureBox() override;

  // Back colour; setting it clears the drawing (the picture stays).
  QColor backColor() const { return backColor_; }
  void setBackColor(const QColor& color);
  // Colour of text written with printText.
  QColor foreColor() const { return foreColor_; }
  void setForeColor(const QColor& color) { foreColor_ = color; }

  // A 2-pixel sunken border around the inner area.
  bool hasBorder() const { return border_; }
  void setBorder(bool on);
  // Size inside the border, in pixels; what the drawing covers.
  QSize innerSize() const;
  // Resizes the box so its inner area is size.
  void setInnerSize(const QSize& size);

  // The picture under the drawing, drawn at (0, 0) in its own size. Setting
  // it clears the drawing; with auto size on, the box takes the picture's size.
  QImage picture() const { return picture_; }
  void setPicture(const QImage& picture);
  // The picture smoothly scaled to size, as the picture under the drawing.
  // It is scaled in true colour: Qt scales a picture of one bit a pixel (a
  // one-colour PNG) back into its two colours, dithered, so an orange picture
  // would show as a black and white checker.
  void setScaledPicture(const QImage& picture, const QSize& size);
  // Loads the picture from a file; false (and nothing changed) when the file
  // is missing or no picture.
  bool loadPicture(const QString& path);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);

  // The persistent image as shown: back colour, picture and drawing, the size
  // of the inner area.
  QImage image() const;

  // Clears the drawing to the back colour and the picture; the current text
  // position returns to (0, 0).
  void clear();

  // A painter on the persistent image; the box repaints itself when the
  // returned painter is released. Hold only one at a time.
  struct PaintDone {
    QPointer<PictureBox> box;
    void operator()(QPainter* painter) const;
  };
  using Painter = std::unique_ptr<QPainter, PaintDone>;
  Painter painter();

  // Where the next printText starts (top-left of the text), in pixels.
  QPointF currentPos() const { return currentPos_; }
  void setCurrentPos(const QPointF& pos) { currentPos_ = pos; }
  // Width and height that text takes in the box's font.
  QSizeF textSize(const QString& text) const;
  // Writes text at the current position in the box's font and fore colour;
  // afterwards the position is at the start of the next line.
  void printText(const QString& text);
  // Clears the drawing and shows the box as the place for a picture still
  // to come: a dashed frame round the inner area, notice just inside its
  // top-left corner.
  void showEmptyFrame(const QString& notice);

  // Shows the pointing-hand cursor while the mouse moves over the box with no
  // button held (picture buttons and link labels).
  bool handCursor() const { return handCursor_; }
  void setHandCursor(bool on);

 signals:
  void mousePressed(QMouseEvent* event);
  void mouseMoved(QMouseEvent* event);
  void mouseReleased(QMouseEvent* event);
  void doubleClicked(QMouseEvent* event);
  // A left press and release inside the box.
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // The picture in a format drawn and scaled as it looks.
  static QImage trueColour(const QImage& picture);
  void ensureImageCovers(const QSize& size);
  void applyAutoSize();
  // Makes the persistent image real: until something draws into the box, it
  // is only its back colour with the picture over it, and is painted as such
  // without holding the pixels.
  void makeImage();
  QSize imageSize() const { return image_.isNull() ? plainSize_ : image_.size(); }
  // Writes text with its baseline at `baseline` into a piece (see pieces_).
  void printPiece(const QString& text, const QPointF& baseline);
  // Lays the pieces over what painter draws on (the image's pixels).
  void drawPieces(QPainter& painter) const;

  // The persistent image; null while the box holds no drawing (see makeImage).
  QImage image_;
  // While there is no image: its size, and the area the picture shows in
  // (the image's size when it was last cleared; a later grow adds back colour).
  QSize plainSize_;
  QRect plainPictureArea_;
  // Texts written while there is no image (a notice on an empty canvas): each
  // the part of the image it would have changed, made in full (back colour,
  // picture, the pieces before it, the text), so that the box shows and
  // hands out the same pixels without the whole image.
  struct Piece {
    QPoint at;
    QImage pixels;
  };
  QVector<Piece> pieces_;
  QImage picture_;
  QColor backColor_;
  QColor foreColor_{Qt::black};
  QPointF currentPos_;
  bool border_ = false;
  bool autoSize_ = false;
  bool handCursor_ = false;
  bool leftPressed_ = false;
};

}  // namespace mh
