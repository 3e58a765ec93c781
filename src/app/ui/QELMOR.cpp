#include "app/ui/QELMOR.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyzer/Simulation.h"
#include "analyzer/ui/DeckExport.h"
#include "app/DesignWindowActions.h"
#include "app/SynthesisRun.h"
#include "help/ui/AboutBox.h"
#include "help/ui/IntroWindow.h"
#include "model/NetlistFormats.h"
#include "model/Transformations.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetLook.h"
#include "model/ui/WidgetNames.h"
#include "netlist/CircuitFile.h"
#include "netlist/ui/QtTextPrinter.h"
#include "platform/OutputFile.h"

namespace {

using qelmor::Named;
using qelmor::NetlistFont;

// Room in the report box for the widest netlist lines and a screenful of them.
constexpr int kReportColumns = 76;
constexpr int kReportLines = 26;

QRadioButton* OptionButton(QGroupBox* frame, QVBoxLayout* column, const char* caption,
                           const char* name) {
  auto* button = Named(new QRadioButton(QString::fromLatin1(caption), frame), name);
  column->addWidget(button);
  return button;
}

QPushButton* CommandButton(QWidget* parent, const char* caption, const char* name) {
  auto* button = Named(new QPushButton(QString::fromLatin1(caption), parent), name);
  button->setMinimumHeight(34);
  button->setAutoDefault(false);
  return button;
}

void KeepPlaceWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

}  // namespace

QELMOR::QELMOR(qelmor::Workspace& workspace, qelmor::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      workspace_(workspace),
      dialogs_(dialogs),
      textPrinter_(std::make_unique<qelmor::PageTextPrinter>()),
      chooseExportPath_(qelmor::SaveDialogChooser(this)) {
  setObjectName(QStringLiteral("QELMOR"));
  setWindowTitle(QStringLiteral("General Filter Design Window"));

  BuildMenus();
  BuildReportBox();

  auto* choices = new QHBoxLayout;
  choices->addWidget(BuildResponseFrame());
  choices->addWidget(BuildTransformationFrame());
  auto* formatAndBoxes = new QVBoxLayout;
  formatAndBoxes->addWidget(BuildFormatFrame());
  formatAndBoxes->addWidget(BuildTerminationBoxes());
  formatAndBoxes->addStretch();
  choices->addLayout(formatAndBoxes);

  auto* reportAndCommands = new QHBoxLayout;
  reportAndCommands->addWidget(Text1, 1);
  reportAndCommands->addWidget(BuildCommandButtons());

  Label5 = Named(new QLabel(QStringLiteral("     FREQ. RANGE  DC - 100GHz"), this), "Label5");
  Label5->setFrameShape(QFrame::StyledPanel);
  Label5->setFrameShadow(QFrame::Sunken);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(BuildStatusRow());
  layout->addLayout(choices);
  layout->addLayout(reportAndCommands);
  layout->addWidget(Label5);

  // Tab goes through the entries, the choices and the commands, then into the report box; the
  // focus starts on SYNTHESIZE, never in the report box.
  std::vector<QWidget*> tabOrder = {Sresist, Lresist, Forder, ButterOpt, ChebyOpt, UserOpt};
  tabOrder.insert(tabOrder.end(), transformationButtons_.begin(), transformationButtons_.end());
  tabOrder.insert(tabOrder.end(), formatButtons_.begin(), formatButtons_.end());
  tabOrder.insert(tabOrder.end(),
                  {StartSYN, Simulate_BTN, SaveCircuit, PrintCktCmd, Command2, Text1});
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
  StartSYN->setFocus(Qt::OtherFocusReason);

  ShowDesign();
  ConnectHandlers();
}

QELMOR::~QELMOR() = default;

void QELMOR::setTextPrinter(std::unique_ptr<qelmor::TextPrinter> printer) {
  textPrinter_ = std::move(printer);
}

void QELMOR::setExportPathChooser(qelmor::ExportPathChooser chooser) {
  chooseExportPath_ = std::move(chooser);
}

void QELMOR::BuildMenus() {
  menuBar_ = Named(new QMenuBar(this), "menuBar");
  auto menu = [this](const char* caption, const char* name) {
    QMenu* entry = Named(menuBar_->addMenu(QString::fromLatin1(caption)), name);
    entry->menuAction()->setObjectName(QString::fromLatin1(name));
    return entry;
  };
  auto action = [](QMenu* menu, const char* caption, const char* name) {
    return Named(menu->addAction(QString::fromLatin1(caption)), name);
  };
  QMenu* file = menu("&File", "mnuFile");
  mnuFile = file->menuAction();
  mnuSaveAs = action(file, "&Save Circuit As...", "mnuSaveAs");
  mnuPrintCktFile = action(file, "&Print Circuit File", "mnuPrintCktFile");
  mnuExportDeck = action(file, "Export &ngspice Deck...", "mnuExportDeck");
  file->addSeparator();
  mnuExit = action(file, "&Exit", "mnuExit");
  QMenu* view = menu("&View", "mnuView");
  mnuView = view->menuAction();
  mnuSweeper = action(view, "&Network Analyzer", "mnuSweeper");
  QMenu* help = menu("&Help", "mnuHelp");
  mnuHelp = help->menuAction();
  mnuIntro = action(help, "&Introduction...", "mnuIntro");
  mnuAboutQelmor = action(help, "&About QELMOR...", "mnuAboutQelmor");
}

QWidget* QELMOR::BuildStatusRow() {
  auto* row = new QWidget(this);
  Label4 = Named(new QLabel(QStringLiteral("INSTRUMENT STATE"), row), "Label4");
  QFont captionFont = Label4->font();
  captionFont.setBold(true);
  Label4->setFont(captionFont);
  CodeBox = Named(new QLineEdit(row), "CodeBox");
  CodeBox->setReadOnly(true);
  CodeBox->setFocusPolicy(Qt::NoFocus);
  QFont stateFont = NetlistFont();
  stateFont.setPointSize(11);
  stateFont.setBold(true);
  CodeBox->setFont(stateFont);
  CodeBox->setStyleSheet(
      QStringLiteral("QLineEdit#CodeBox { background: #0f2a14; color: #6cff7a; "
                     "border: 2px inset #5a5a5a; padding: 2px 6px; }"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Label4);
  layout->addWidget(CodeBox, 1);
  return row;
}

QWidget* QELMOR::BuildResponseFrame() {
  Frame1 = Named(new QGroupBox(QStringLiteral("Freq Response"), this), "Frame1");
  auto* column = new QVBoxLayout(Frame1);
  const auto response = [&](std::string_view caption, const char* name) {
    return OptionButton(Frame1, column, std::string(caption).c_str(), name);
  };
  ButterOpt = response(qelmor::kButterworthResponse, "ButterOpt");
  ChebyOpt = response(qelmor::kChebyshevResponse, "ChebyOpt");
  UserOpt = response(qelmor::kUserDefinedResponse, "UserOpt");
  EllipticOpt = OptionButton(Frame1, column, "Elliptic", "EllipticOpt");
  Option3 = OptionButton(Frame1, column, "Reserved", "Option3");
  column->addStretch();
  ButterOpt->setChecked(true);
  EllipticOpt->setEnabled(false);
  Option3->setEnabled(false);
  return Frame1;
}

QWidget* QELMOR::BuildTransformationFrame() {
  Frame3 = Named(new QGroupBox(QStringLiteral("FilterTransformation"), this), "Frame3");
  auto* column = new QVBoxLayout(Frame3);
  const std::string startCode = qelmor::DesignState{}.TransformationCode;
  for (const qelmor::Transformation& transformation : qelmor::kTransformations) {
    if (!transformation.OnDesignWindow) continue;
    const std::string caption(transformation.OptionCaption);
    const std::string name(transformation.OptionName);
    transformationButtons_.push_back(OptionButton(Frame3, column, caption.c_str(), name.c_str()));
    if (transformation.Code == startCode) transformationButtons_.back()->setChecked(true);
  }
  column->addStretch();
  return Frame3;
}

QWidget* QELMOR::BuildFormatFrame() {
  Frame2 = Named(new QGroupBox(QStringLiteral("Circuit Format "), this), "Frame2");
  auto* column = new QVBoxLayout(Frame2);
  const std::string startFormat = qelmor::DesignState{}.NetlistFormat;
  for (const qelmor::NetlistFormatRow& row : qelmor::kNetlistFormats) {
    formatButtons_.push_back(OptionButton(Frame2, column, std::string(row.Caption).c_str(),
                                          std::string(row.ButtonName).c_str()));
    if (row.Code == startFormat) formatButtons_.back()->setChecked(true);
  }
  return Frame2;
}

QWidget* QELMOR::BuildTerminationBoxes() {
  auto* boxes = new QWidget(this);
  auto box = [boxes](const char* text, const char* name) {
    auto* edit = Named(new QLineEdit(QString::fromLatin1(text), boxes), name);
    edit->setFixedWidth(110);
    return edit;
  };
  auto label = [boxes](const char* caption, const char* name, QLineEdit* buddy) {
    auto* shown = Named(new QLabel(QString::fromLatin1(caption), boxes), name);
    shown->setBuddy(buddy);
    return shown;
  };
  Sresist = box("50", "Sresist");
  Lresist = box("50", "Lresist");
  Forder = box("5", "Forder");
  SourceRes_Label = label("Source Resistance", "SourceRes_Label", Sresist);
  LoadRes_Label = label("Load Resistance", "LoadRes_Label", Lresist);
  Label3 = label("Filter Order N", "Label3", Forder);
  // The caption changes to "System Impedance": keep room for the longer of the two.
  SourceRes_Label->setMinimumWidth(
      SourceRes_Label->fontMetrics().horizontalAdvance(QStringLiteral("System Impedance")) + 8);
  KeepPlaceWhenHidden(LoadRes_Label);
  KeepPlaceWhenHidden(Lresist);

  auto* grid = new QGridLayout(boxes);
  grid->setContentsMargins(4, 8, 4, 0);
  grid->addWidget(SourceRes_Label, 0, 0);
  grid->addWidget(Sresist, 0, 1);
  grid->addWidget(LoadRes_Label, 1, 0);
  grid->addWidget(Lresist, 1, 1);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(Forder, 2, 1);
  return boxes;
}

QWidget* QELMOR::BuildCommandButtons() {
  auto* column = new QWidget(this);
  StartSYN = CommandButton(column, "&SYNTHESIZE", "StartSYN");
  Simulate_BTN = CommandButton(column, "SI&MULATE", "Simulate_BTN");
  SaveCircuit = CommandButton(column, "SAVE &CIRCUIT", "SaveCircuit");
  PrintCktCmd = CommandButton(column, "&PRINT CIRCUIT", "PrintCktCmd");
  Command2 = CommandButton(column, "&QUIT", "Command2");
  QFont commandFont = StartSYN->font();
  commandFont.setBold(true);
  for (QPushButton* button : {StartSYN, Simulate_BTN, SaveCircuit, PrintCktCmd, Command2}) {
    button->setFont(commandFont);
    button->setMinimumWidth(150);
  }
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(StartSYN);
  layout->addWidget(Simulate_BTN);
  layout->addWidget(SaveCircuit);
  layout->addWidget(PrintCktCmd);
  layout->addStretch();
  layout->addWidget(Command2);
  return column;
}

void QELMOR::BuildReportBox() {
  Text1 = Named(new QPlainTextEdit(this), "Text1");
  Text1->setFont(NetlistFont());
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Click and Tab bring the focus (and with it the advisory), a turn of the wheel does not.
  Text1->setFocusPolicy(Qt::StrongFocus);
  // Tab and Shift+Tab move on to the next control instead of typing a tab into the netlist.
  Text1->setTabChangesFocus(true);
  const QFontMetrics metrics(Text1->font());
  Text1->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('M')) * kReportColumns,
                        metrics.lineSpacing() * kReportLines);
  Text1->installEventFilter(this);
}

void QELMOR::ConnectHandlers() {
  const struct {
    QRadioButton* button;
    std::string_view response;
  } responses[] = {
      {ButterOpt, qelmor::kButterworthResponse},
      {ChebyOpt, qelmor::kChebyshevResponse},
      {UserOpt, qelmor::kUserDefinedResponse},
  };
  for (const auto& option : responses) {
    const std::string response(option.response);
    connect(option.button, &QRadioButton::clicked, this, [this, response] {
      qelmor::SelectResponse(workspace_.Design, response);
      ShowDesign();
    });
  }

  for (std::size_t i = 0; i < transformationButtons_.size(); ++i) {
    const std::string code(qelmor::kTransformations[i].Code);
    connect(transformationButtons_[i], &QRadioButton::clicked, this, [this, code] {
      qelmor::SelectTransformation(workspace_.Design, code);
      ShowDesign();
    });
  }

  for (std::size_t i = 0; i < formatButtons_.size(); ++i) {
    const std::string format(qelmor::kNetlistFormats[i].Code);
    connect(formatButtons_[i], &QRadioButton::clicked, this, [this, format] {
      qelmor::SelectNetlistFormat(workspace_.Design, format);
      ShowDesign();
    });
  }

  for (QLineEdit* box : {Sresist, Lresist, Forder}) {
    connect(box, &QLineEdit::textChanged, this, [this] {
      qelmor::DesignBoxEdited(workspace_.Design);
      ShowDesign();
    });
  }

  connect(Text1, &QPlainTextEdit::textChanged, this, &QELMOR::ReportBoxEdited);
  connect(StartSYN, &QPushButton::clicked, this, &QELMOR::SynthesizeClicked);
  connect(Simulate_BTN, &QPushButton::clicked, this, &QELMOR::SimulateClicked);
  connect(SaveCircuit, &QPushButton::clicked, this, &QELMOR::SaveClicked);
  connect(mnuSaveAs, &QAction::triggered, this, &QELMOR::SaveClicked);
  connect(PrintCktCmd, &QPushButton::clicked, this,
          [this] { qelmor::PrintCircuit(workspace_, *textPrinter_, dialogs_); });
  connect(mnuPrintCktFile, &QAction::triggered, this,
          [this] { qelmor::PrintCircuitFile(workspace_, *textPrinter_, dialogs_); });
  connect(mnuExportDeck, &QAction::triggered, this,
          [this] { qelmor::ExportNgspiceDeck(chooseExportPath_, workspace_, dialogs_); });
  connect(Command2, &QPushButton::clicked, qApp, &QApplication::quit);
  connect(mnuExit, &QAction::triggered, qApp, &QApplication::quit);
  connect(mnuSweeper, &QAction::triggered, this, [this] { emit analyzerRequested(false); });
  connect(mnuIntro, &QAction::triggered, this, &QELMOR::ShowIntroduction);
  connect(mnuAboutQelmor, &QAction::triggered, this, &QELMOR::ShowAbout);
}

void QELMOR::ShowDesign() {
  const qelmor::DesignState& design = workspace_.Design;
  showingDesign_ = true;
  CodeBox->setText(QString::fromStdString(design.StatusBox));
  const QString report = qelmor::ToWidgetText(design.DesignReport);
  // The user's own edits are already in the state; rewriting them would move the cursor.
  if (Text1->toPlainText() != report) Text1->setPlainText(report);
  showingDesign_ = false;

  Simulate_BTN->setEnabled(design.Commands.SimulateEnabled);
  SaveCircuit->setEnabled(design.Commands.SaveAndPrintEnabled);
  PrintCktCmd->setEnabled(design.Commands.SaveAndPrintEnabled);
  mnuSaveAs->setEnabled(design.Commands.MenuEntriesEnabled);
  mnuPrintCktFile->setEnabled(design.Commands.MenuEntriesEnabled);
  mnuExportDeck->setEnabled(design.Commands.MenuEntriesEnabled);
  mnuSweeper->setEnabled(design.Commands.MenuEntriesEnabled);

  const bool loadShown = qelmor::LoadResistanceShown(design.TransformationCode);
  LoadRes_Label->setVisible(loadShown);
  Lresist->setVisible(loadShown);
  SourceRes_Label->setText(
      QString::fromStdString(qelmor::SourceResistanceCaption(design.TransformationCode)));
}

void QELMOR::SynthesizeClicked() {
  const qelmor::DesignBoxes boxes{Sresist->text().toStdString(), Lresist->text().toStdString(),
                                  Forder->text().toStdString()};
  qelmor::RunSynthesis(workspace_, dialogs_, boxes);
  ShowDesign();
}

void QELMOR::SimulateClicked() {
  qelmor::PrepareSimulation(workspace_);
  ShowDesign();
  emit analyzerRequested(true);
}

void QELMOR::SaveClicked() {
  qelmor::SystemFileWriter writer;
  qelmor::SaveCircuit(workspace_, dialogs_, writer);
  ShowDesign();
}

void QELMOR::ReportBoxEdited() {
  if (showingDesign_) return;
  workspace_.Design.DesignReport = qelmor::FromWidgetText(Text1->toPlainText());
}

bool QELMOR::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1) {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      reportBoxLeftWithWindow_ =
          reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    } else if (event->type() == QEvent::FocusIn) {
      const bool moved = !reportBoxLeftWithWindow_;
      reportBoxLeftWithWindow_ = false;
      if (moved) ReportBoxFocused();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void QELMOR::ReportBoxFocused() {
  dialogs_.ShowMessage(qelmor::NetListAdvisoryText(), qelmor::NetListAdvisoryTitle());
}

void QELMOR::ShowIntroduction() {
  IntroWindow introduction(this);
  introduction.exec();
}

void QELMOR::ShowAbout() {
  if (!about_) about_ = new AboutBox(this);
  about_->show();
  about_->raise();
  about_->activateWindow();
}
