// The About box: product name, version and the maker's notice; not modal.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

 private:
  QLabel* ProductLabel = nullptr;
  QLabel* VersionLabel = nullptr;
  QLabel* DescriptionLabel = nullptr;
  QLabel* NoticeLabel = nullptr;
  QPushButton* OK_BTN = nullptr;
};
