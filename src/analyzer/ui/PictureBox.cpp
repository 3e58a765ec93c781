#include "analyzer/ui/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace qelmor {

QImage PictureImage(const QSize& size, const QColor& fill) {
  QImage image(size, QImage::Format_RGB32);
  // A fixed resolution keeps the plot's text in proportion to the picture on any screen.
  const int dotsPerMeter = static_cast<int>(std::lround(kPictureDpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(fill);
  return image;
}

PictureBox::PictureBox(const QSize& size, const QColor& background, QWidget* parent)
    : QWidget(parent), image_(PictureImage(size, background)) {
  setFixedSize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

}  // namespace qelmor
