// A picture box that keeps its drawing: surfaces paint into its image, the widget shows it.
#pragma once

#include <QImage>
#include <QWidget>

class QPaintEvent;

namespace qelmor {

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
