#include "app/ui/QelmorIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qelmor {
namespace {

QPixmap IconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  painter.setPen(QPen(QColor(0xd0, 0xd8, 0xe8), s / 32));
  painter.setBrush(QColor(0, 0, 192));
  painter.drawRoundedRect(QRectF(s / 32, s / 32, s * 30 / 32, s * 30 / 32), s / 8, s / 8);

  // Flat pass band, a knee and a steep skirt.
  QPainterPath response;
  response.moveTo(s * 0.14, s * 0.32);
  response.lineTo(s * 0.46, s * 0.32);
  response.cubicTo(s * 0.58, s * 0.32, s * 0.62, s * 0.40, s * 0.68, s * 0.84);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0xff, 0x40, 0x40), s / 12, Qt::SolidLine, Qt::RoundCap));
  painter.drawPath(response);
  painter.setPen(QPen(Qt::white, s / 28));
  painter.drawLine(QPointF(s * 0.12, s * 0.86), QPointF(s * 0.88, s * 0.86));
  return pixmap;
}

}  // namespace

QIcon QelmorIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(IconPixmap(size));
  return icon;
}

}  // namespace qelmor
