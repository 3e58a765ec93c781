// The button column the distributed designer windows share: their update button, which Enter in
// any box presses, "&Microstrip..." for the realization of their design, and "&Close", which
// only a click or its access key presses.
#pragma once

class QDialog;
class QPushButton;
class QString;
class QVBoxLayout;

namespace qelmor {

struct Workspace;
class Dialogs;

// Creates UpdateDesignBTN with the caption and CLOSE_BTN on the window, Close accepting it; the
// column holds them at its bottom.
QVBoxLayout* UpdateAndCloseButtons(QDialog* window, const QString& updateCaption,
                                   QPushButton*& update, QPushButton*& close);

// Creates MicrostripBTN between the update button and Close of the column; a click opens the
// realization window modally over the workspace's design.
QPushButton* AddMicrostripButton(QDialog* window, QVBoxLayout* column, Workspace& workspace,
                                 Dialogs& dialogs);

// Enables the button only while the workspace's current design is the window's own
// (topologyCode) and can be realized.
void ShowMicrostripButton(QPushButton* button, const Workspace& workspace, int topologyCode);

}  // namespace qelmor
