// Starts Qelmor: the frame window with the design window inside.
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return 0;
}
