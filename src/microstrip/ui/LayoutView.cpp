#include "microstrip/ui/LayoutView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/NumberText.h"
#include "model/ui/QtText.h"

namespace {

// The copper's colour, and the room about the drawing for the dimension texts and the bar.
const QColor kCopper(184, 115, 51);
const QColor kCopperEdge(120, 70, 25);
constexpr int kMargin = 12;

}  // namespace

LayoutView::LayoutView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void LayoutView::showLayout(const qelmor::Layout& layout) {
  layout_ = layout;
  update();
}

double LayoutView::ScaleBarMillimetres(double spanMm) {
  if (!(spanMm > 0) || !std::isfinite(spanMm)) return 1;
  const double most = spanMm / 4;
  double step = std::pow(10.0, std::floor(std::log10(most)));
  for (const double factor : {5.0, 2.0, 1.0}) {
    if (factor * step <= most * (1 + 1e-12)) return factor * step;
  }
  return step;
}

QSize LayoutView::sizeHint() const {
  return {760, 300};
}

QSize LayoutView::minimumSizeHint() const {
  return {320, 160};
}

void LayoutView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics = fontMetrics();
  const QColor ink = palette().color(QPalette::Text);

  const double spanX = layout_.MaxX - layout_.MinX;
  const double spanY = layout_.MaxY - layout_.MinY;
  if (layout_.Copper.empty() || !(spanX > 0) || !(spanY >= 0)) {
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Nothing realized yet"));
    return;
  }

  // Room for the scale bar with its text below the drawing, and a line of text above and below
  // the copper for the dimensions outside it.
  const int line = metrics.height();
  const QRectF area(kMargin, kMargin + line, width() - 2 * kMargin,
                    height() - 2 * kMargin - 3 * line - 8);
  if (area.width() <= 0 || area.height() <= 0) return;
  const double scale = std::min(area.width() / spanX, spanY > 0 ? area.height() / spanY : 1e9);
  const double drawnWidth = spanX * scale;
  const double drawnHeight = spanY * scale;
  const double left = area.left() + (area.width() - drawnWidth) / 2;
  const double top = area.top() + (area.height() - drawnHeight) / 2;
  // The layout's y grows across the filter upwards; the screen's grows downwards.
  const auto toScreen = [&](const qelmor::LayoutPoint& p) {
    return QPointF(left + (p.X - layout_.MinX) * scale, top + (layout_.MaxY - p.Y) * scale);
  };

  painter.setPen(QPen(kCopperEdge, 0));
  painter.setBrush(kCopper);
  for (const qelmor::CopperOutline& outline : layout_.Copper) {
    if (outline.Points.size() < 3) continue;
    QPolygonF polygon;
    for (const qelmor::LayoutPoint& point : outline.Points) polygon << toScreen(point);
    painter.drawPolygon(polygon);
  }

  // Each dimension as a thin line. Its text goes where it hides neither the copper's other texts
  // nor the strip it measures: a length's under it, a width's or a gap's above or below its
  // ends; a text that finds no free place is left out (the table holds every number). The
  // texts lie on a pale ground so that copper never hides them.
  QColor ground = palette().color(QPalette::Base);
  ground.setAlpha(210);
  std::vector<QRectF> taken;
  std::vector<std::pair<QRectF, QString>> texts;
  for (const qelmor::LayoutDimension& dimension : layout_.Dimensions) {
    const QPointF a = toScreen(dimension.A);
    const QPointF b = toScreen(dimension.B);
    painter.setPen(QPen(ink, 1));
    painter.drawLine(a, b);
    const QString text = qelmor::ToQString(dimension.Text);
    const double textWidth = metrics.horizontalAdvance(text) + 4;
    const QPointF middle = (a + b) / 2;
    const double lowest = std::max(a.y(), b.y());
    const double highest = std::min(a.y(), b.y());
    std::vector<QRectF> places;
    if (std::fabs(a.x() - b.x()) >= std::fabs(a.y() - b.y())) {
      places.emplace_back(middle.x() - textWidth / 2, lowest + 1, textWidth, line);
      places.emplace_back(middle.x() - textWidth / 2, lowest + 1 + line, textWidth, line);
    } else {
      places.emplace_back(middle.x() - textWidth / 2, highest - line - 1, textWidth, line);
      places.emplace_back(middle.x() - textWidth / 2, highest - 2 * line - 1, textWidth, line);
      places.emplace_back(middle.x() - textWidth / 2, lowest + 1, textWidth, line);
      places.emplace_back(middle.x() - textWidth / 2, lowest + 1 + line, textWidth, line);
    }
    for (QRectF box : places) {
      box.moveLeft(std::clamp(box.left(), 0.0, std::max(0.0, width() - box.width())));
      box.moveTop(std::clamp(box.top(), 0.0, std::max(0.0, height() - box.height())));
      const bool free = std::none_of(taken.begin(), taken.end(),
                                     [&](const QRectF& other) { return other.intersects(box); });
      if (!free) continue;
      taken.push_back(box);
      texts.emplace_back(box, text);
      break;
    }
  }
  for (const auto& [box, text] : texts) {
    painter.fillRect(box, ground);
    painter.drawText(box, Qt::AlignCenter, text);
  }

  // The scale bar under the drawing, at its left.
  const double barMm = ScaleBarMillimetres(spanX);
  const double barLength = barMm * scale;
  const double barY = height() - kMargin - line - 4;
  const double barX = kMargin;
  painter.setPen(QPen(ink, 2));
  painter.drawLine(QPointF(barX, barY), QPointF(barX + barLength, barY));
  painter.drawLine(QPointF(barX, barY - 4), QPointF(barX, barY + 4));
  painter.drawLine(QPointF(barX + barLength, barY - 4), QPointF(barX + barLength, barY + 4));
  painter.setPen(ink);
  painter.drawText(QRectF(barX, barY + 4, std::max(barLength, 80.0), line),
                   Qt::AlignLeft | Qt::AlignTop,
                   qelmor::ToQString(qelmor::PlainNumber(barMm) + " mm"));
}
