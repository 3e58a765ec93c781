// How a drawing area maps user coordinates onto its pixels, for the surfaces that draw them.
#pragma once

#include <cmath>

namespace qelmor {

struct DevicePoint {
  double X, Y;
};

class SurfaceMapping {
 public:
  // An area of width by height pixels, in pixels until Set.
  SurfaceMapping(double width, double height)
      : width_(width), height_(height), right_(width), bottom_(height) {}

  // The user coordinates of the area's edges; y may grow up. A box of no width or height would
  // map every point to infinity: it keeps the old one.
  void Set(double left, double top, double right, double bottom) {
    if (left == right || top == bottom) return;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
  }

  DevicePoint ToDevice(double x, double y) const {
    return {(x - left_) / (right_ - left_) * width_, (y - top_) / (bottom_ - top_) * height_};
  }

  // A length of so many pixels across, and up, in user units; both positive.
  double UserWidth(double pixels) const { return pixels / width_ * std::abs(right_ - left_); }
  double UserHeight(double pixels) const { return pixels / height_ * std::abs(bottom_ - top_); }

  double AspectRatio() const { return width_ / height_; }

 private:
  double width_;
  double height_;
  double left_ = 0;
  double top_ = 0;
  double right_;
  double bottom_;
};

}  // namespace qelmor
