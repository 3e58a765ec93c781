#include "analyzer/ui/PictureBox.h"

#include <QPaintEvent>
#include <QPainter>

namespace qelmor {

namespace {
constexpr int kDotsPerMeter = 3780;  // 96 dots per inch
}  // namespace

PictureBox::PictureBox(const QSize& size, const QColor& background, QWidget* parent)
    : QWidget(parent), image_(size, QImage::Format_RGB32) {
  // A fixed resolution keeps the plot's text in proportion to the picture on any screen.
  image_.setDotsPerMeterX(kDotsPerMeter);
  image_.setDotsPerMeterY(kDotsPerMeter);
  image_.fill(background);
  setFixedSize(size);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

}  // namespace qelmor
