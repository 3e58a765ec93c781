// A picture box that keeps its drawing: surfaces paint into its image, the widget shows it.
#pragma once

#include <QImage>
#include <QWidget>

class QPaintEvent;

namespace qelmor {

// The resolution of the analyzer's pictures, on the screen and in the files they export.
inline constexpr int kPictureDpi = 96;
// An image of the size at that resolution, filled with the colour.
QImage PictureImage(const QSize& size, const QColor& fill);

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  PictureBox(const QSize& size, const QColor& background, QWidget* parent = nullptr);

  // What surfaces paint into; call update() after painting.
  QImage& image() { return image_; }
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

}  // namespace qelmor
