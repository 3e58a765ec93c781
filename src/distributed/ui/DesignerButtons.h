// The button column the distributed designer windows share: their update button, which Enter in
// any box presses, above "&Close", which only a click or its access key presses.
#pragma once

class QDialog;
class QPushButton;
class QString;
class QVBoxLayout;

namespace qelmor {

// Creates UpdateDesignBTN with the caption and CLOSE_BTN on the window, Close accepting it; the
// column holds them at its bottom.
QVBoxLayout* UpdateAndCloseButtons(QDialog* window, const QString& updateCaption,
                                   QPushButton*& update, QPushButton*& close);

}  // namespace qelmor
