#include "model/SurfaceMapping.h"

#include <gtest/gtest.h>

#include <array>

namespace qelmor {
namespace {

// The plot's box: x -25..140 left to right, y 120 at the top down to -15, on 825 by 675 pixels.
TEST(SurfaceMappingTest, MapsTheUserBoxOntoThePixelsWithYGrowingUp) {
  SurfaceMapping page(825, 675);
  page.Set(-25, 120, 140, -15);
  const struct {
    double X, Y, DeviceX, DeviceY;
  } cases[] = {
      {-25, 120, 0, 0},     {140, -15, 825, 675},       {0, 0, 125, 600},
      {100, 100, 625, 100}, {57.5, 52.5, 412.5, 337.5},
  };
  for (const auto& c : cases) {
    const DevicePoint point = page.ToDevice(c.X, c.Y);
    EXPECT_NEAR(point.X, c.DeviceX, 1e-9) << c.X;
    EXPECT_NEAR(point.Y, c.DeviceY, 1e-9) << c.Y;
  }
  // 165 user units across 825 pixels, 135 up 675: 5 pixels each way.
  EXPECT_DOUBLE_EQ(page.UserWidth(10), 2);
  EXPECT_DOUBLE_EQ(page.UserHeight(10), 2);
  EXPECT_DOUBLE_EQ(page.AspectRatio(), 825.0 / 675);
}

TEST(SurfaceMappingTest, PixelsUntilSetAndABoxWithoutAreaKeepsTheOldOne) {
  SurfaceMapping page(200, 100);
  EXPECT_DOUBLE_EQ(page.ToDevice(30, 40).X, 30);
  EXPECT_DOUBLE_EQ(page.ToDevice(30, 40).Y, 40);
  page.Set(0, 1, 1, 0);
  for (const auto& box : {std::array<double, 4>{5, 1, 5, 0}, std::array<double, 4>{0, 3, 1, 3}}) {
    page.Set(box[0], box[1], box[2], box[3]);
    EXPECT_DOUBLE_EQ(page.ToDevice(0.5, 0.5).X, 100);
    EXPECT_DOUBLE_EQ(page.ToDevice(0.5, 0.5).Y, 50);
    EXPECT_DOUBLE_EQ(page.UserWidth(200), 1);
  }
}

}  // namespace
}  // namespace qelmor
