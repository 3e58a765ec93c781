// The copper of a realization drawn to scale: the strips filled, their dimension texts and a
// scale bar, the drawing as large as the widget allows at its own aspect ratio.
#pragma once

#include <QWidget>

#include "microstrip/Layout.h"

class LayoutView : public QWidget {
  Q_OBJECT

 public:
  explicit LayoutView(QWidget* parent = nullptr);

  // Draws this layout from now on; an empty one leaves the note that nothing is realized yet.
  void showLayout(const qelmor::Layout& layout);
  const qelmor::Layout& shownLayout() const { return layout_; }

  // The scale bar's length in mm for a drawing `spanMm` wide: 1, 2 or 5 times a power of ten,
  // at most a quarter of the span.
  static double ScaleBarMillimetres(double spanMm);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qelmor::Layout layout_;
};
