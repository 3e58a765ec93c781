// What the analyzer's windows share as children of the frame: their own menu bar and closing.
#pragma once

class QMenuBar;
class QWidget;

namespace qelmor {

// The window's menu bar, which the frame takes up while the window is active. It keeps the
// application's font: the analyzer's bold face is for its fields and pictures.
QMenuBar* OwnMenuBar(QWidget* window);

// Closes the window; inside the frame its sub-window goes with it (closing this window first).
void CloseChildWindow(QWidget* window);

}  // namespace qelmor
