#include "prototype/ui/UserDefFilt.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "model/ui/QtText.h"
#include "model/ui/WidgetNames.h"

namespace {

// Entries per column of the frame: g0..g11 in the first, as the window was laid out for
// orders up to 10; the higher entries continue in further columns to the right.
constexpr int kEntriesPerColumn = 12;
constexpr int kEntryColumns =
    (qelmor::kUserDefinedEntries + kEntriesPerColumn - 1) / kEntriesPerColumn;

QString Numbered(const char* stem, int i) {
  return QString::fromLatin1(stem) + QString::number(i);
}

}  // namespace

UserDefFilt::UserDefFilt(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      workspace_(workspace),
      dialogs_(dialogs) {
  using qelmor::Named;
  setObjectName(QStringLiteral("UserDefFilt"));
  setWindowTitle(QStringLiteral("User Defined Filter Option"));

  UserDefTxt = Named(new QPlainTextEdit(this), "UserDefTxt");
  UserDefTxt->setReadOnly(true);
  UserDefTxt->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  UserDefTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  UserDefTxt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  UserDefTxt->setFixedWidth(380);
  UserDefTxt->setMinimumHeight(300);

  Frame3 = Named(new QGroupBox(QStringLiteral("Enter normalized elements "), this), "Frame3");
  FilterCombo = Named(new QComboBox(Frame3), "FilterCombo");
  FilterCombo->setEditable(true);
  // Typed text is never a choice: no completion into a list entry, no new entries.
  FilterCombo->setCompleter(nullptr);
  FilterCombo->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view source : qelmor::kUserDefinedSources) {
    FilterCombo->addItem(QString::fromUtf8(source.data(), static_cast<qsizetype>(source.size())));
  }
  FilterCombo->setMinimumWidth(200);

  // Wide enough for a value of 15 significant digits with its sign and point.
  const int entryWidth =
      QFontMetrics(font()).horizontalAdvance(QStringLiteral("-0.000000000000000")) + 16;
  std::array<QGridLayout*, kEntryColumns> columns{};
  auto* entryRow = new QHBoxLayout;
  entryRow->setSpacing(18);
  for (QGridLayout*& column : columns) {
    column = new QGridLayout;
    column->setHorizontalSpacing(4);
    column->setVerticalSpacing(4);
    // The rows of a shorter column stand at the top, level with the first column's.
    column->setRowStretch(kEntriesPerColumn, 1);
    entryRow->addLayout(column);
  }
  entryRow->addStretch();
  for (int i = 0; i < qelmor::kUserDefinedEntries; ++i) {
    gnLabel[i] = new QLabel(QStringLiteral("g%1=").arg(i), Frame3);
    gnLabel[i]->setObjectName(Numbered("gnLabel", i));
    gnLabel[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gnTxt[i] = new QLineEdit(QString::fromStdString(qelmor::UserDefinedEntry{}.Text), Frame3);
    gnTxt[i]->setObjectName(Numbered("gnTxt", i));
    gnTxt[i]->setFixedWidth(entryWidth);
    gnLabel[i]->setBuddy(gnTxt[i]);
    QGridLayout* column = columns[i / kEntriesPerColumn];
    column->addWidget(gnLabel[i], i % kEntriesPerColumn, 0);
    column->addWidget(gnTxt[i], i % kEntriesPerColumn, 1);
    gnTxt[i]->hide();
    // Only g0's label shows before set-up.
    gnLabel[i]->setVisible(i == 0);
  }
  auto* frameLayout = new QVBoxLayout(Frame3);
  frameLayout->addWidget(FilterCombo, 0, Qt::AlignLeft);
  frameLayout->addSpacing(6);
  frameLayout->addLayout(entryRow);
  frameLayout->addStretch();

  testbox = Named(new QLineEdit(this), "testbox");
  testbox->setReadOnly(true);

  closeButton = Named(new QPushButton(QStringLiteral("Continue Circuit &Design"), this), "close");
  // Return in an entry or in the list's field does not continue by itself.
  closeButton->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(Frame3, 1);
  left->addWidget(testbox);
  auto* right = new QVBoxLayout;
  right->addWidget(UserDefTxt, 1);
  right->addWidget(closeButton);

  auto* layout = new QHBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(left);
  layout->addLayout(right);

  connect(FilterCombo, &QComboBox::activated, this, &UserDefFilt::SourceChosen);
  connect(FilterCombo->lineEdit(), &QLineEdit::textEdited, this, &UserDefFilt::SourceTyped);
  connect(closeButton, &QPushButton::clicked, this, &UserDefFilt::ContinueClicked);

  form_ = qelmor::SetUpUserDefinedForm(workspace_);
  // Wide enough for the request it shows first, the longest of its lines.
  testbox->setMinimumWidth(
      testbox->fontMetrics().horizontalAdvance(QString::fromStdString(form_.StatusText)) + 24);
  ShowForm();
}

void UserDefFilt::ShowForm() {
  const QString instructions = qelmor::ToWidgetText(form_.Instructions);
  if (UserDefTxt->toPlainText() != instructions) UserDefTxt->setPlainText(instructions);

  const QString source = QString::fromStdString(form_.SourceText);
  const int index = FilterCombo->findText(source, Qt::MatchExactly);
  if (index >= 0 && index != FilterCombo->currentIndex()) FilterCombo->setCurrentIndex(index);
  if (FilterCombo->currentText() != source) FilterCombo->setEditText(source);
  FilterCombo->setEnabled(form_.SourceListEnabled);
  testbox->setText(QString::fromStdString(form_.StatusText));
  testbox->setCursorPosition(0);

  for (int i = 0; i < qelmor::kUserDefinedEntries; ++i) {
    const qelmor::UserDefinedEntry& entry = form_.Entries[i];
    const QString text = QString::fromStdString(entry.Text);
    if (gnTxt[i]->text() != text) gnTxt[i]->setText(text);
    gnTxt[i]->setEnabled(entry.Enabled);
    gnTxt[i]->setVisible(entry.Visible);
    gnLabel[i]->setVisible(entry.Visible);
  }
}

void UserDefFilt::ReadEntries() {
  for (int i = 0; i < qelmor::kUserDefinedEntries; ++i) {
    form_.Entries[i].Text = gnTxt[i]->text().toStdString();
  }
}

void UserDefFilt::SourceChosen(int index) {
  ReadEntries();
  qelmor::ChooseUserDefinedSource(form_, workspace_.Design,
                                  FilterCombo->itemText(index).toStdString());
  ShowForm();
}

void UserDefFilt::SourceTyped() {
  ReadEntries();
  qelmor::RefuseTypedSource(form_, workspace_.Design);
  ShowForm();
}

void UserDefFilt::ContinueClicked() {
  ReadEntries();
  if (qelmor::ContinueUserDefined(form_, workspace_.Design, dialogs_)) {
    accept();
    return;
  }
  ShowForm();
}
