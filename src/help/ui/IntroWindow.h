// The introduction: what the program designs and how a design goes, shown modally.
#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

class IntroWindow : public QDialog {
  Q_OBJECT

 public:
  explicit IntroWindow(QWidget* parent = nullptr);

 private:
  QTextBrowser* IntroText = nullptr;
  QPushButton* OK_BTN = nullptr;
};
