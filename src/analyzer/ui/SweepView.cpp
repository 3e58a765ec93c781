#include "analyzer/ui/SweepView.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "analyzer/ui/AnalyzerFont.h"
#include "analyzer/ui/ChildWindow.h"
#include "analyzer/ui/PainterSurface.h"
#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/PictureLayer.h"
#include "analyzer/ui/QtPlotPrinter.h"
#include "model/ui/QtText.h"
#include "model/ui/WidgetNames.h"

namespace qelmor {

SweepView::SweepView(const QString& title, const QString& name, const QSize& pictureSize,
                     DrawProcedure draw, const Workspace& workspace, Dialogs& dialogs,
                     Readout readout, QWidget* parent)
    : QWidget(parent),
      draw_(std::move(draw)),
      workspace_(workspace),
      dialogs_(dialogs),
      readout_(std::move(readout)),
      printer_(std::make_unique<PagePlotPrinter>()),
      pictureChooser_(SavePictureDialogChooser(this)),
      layer_(std::make_unique<PictureLayer>()) {
  setObjectName(name);
  setWindowTitle(title);
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(AnalyzerFont());
  BuildMenus();

  picture_ = Named(new PictureBox(pictureSize, ScreenLook(font()).Background, this), "picture");
  auto* column = new QVBoxLayout(this);
  column->setMenuBar(menuBar_);
  column->setSizeConstraint(QLayout::SetFixedSize);
  column->addWidget(picture_);
  if (readout_) {
    readoutLabel_ = Named(new QLabel(this), "readout");
    // One line tall from the start, so the window does not grow under the mouse.
    readoutLabel_->setMinimumHeight(readoutLabel_->fontMetrics().height() + 4);
    column->addWidget(readoutLabel_);
    picture_->setMouseTracking(true);
    picture_->installEventFilter(this);
  }
  Redraw();
}

SweepView::~SweepView() = default;

void SweepView::setPlotPrinter(std::unique_ptr<PlotPrinter> printer) {
  printer_ = std::move(printer);
}

void SweepView::setExportPathChooser(ExportPathChooser chooser) {
  pictureChooser_ = KeepingColours(std::move(chooser));
}

void SweepView::BuildMenus() {
  menuBar_ = OwnMenuBar(this);
  QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
  mnuPrint = Named(file->addAction(QStringLiteral("&Print")), "mnuPrint");
  mnuExportPlot = Named(file->addAction(QStringLiteral("Export P&lot...")), "mnuExportPlot");
  mnuClose = Named(file->addAction(QStringLiteral("&Close")), "mnuClose");
  connect(mnuPrint, &QAction::triggered, this, &SweepView::PrintClicked);
  connect(mnuExportPlot, &QAction::triggered, this, &SweepView::ExportClicked);
  connect(mnuClose, &QAction::triggered, this, [this] { CloseChildWindow(this); });
}

void SweepView::Redraw() {
  picture_->update(layer_->Draw(picture_->image(), ScreenLook(font()), draw_(PlotMedium::Screen)));
}

std::function<void(Surface&, PlotMedium)> SweepView::FileDrawing() const {
  return [this](Surface& surface, PlotMedium medium) {
    surface.Clear();
    DrawPictureParts(draw_(medium), surface);
  };
}

QString SweepView::readoutText() const {
  return readoutLabel_ != nullptr ? readoutLabel_->text() : QString();
}

void SweepView::PrintClicked() {
  PrintPicture(*printer_, dialogs_,
               [this](Surface& page) { DrawPictureParts(draw_(PlotMedium::Paper), page); });
}

void SweepView::ExportClicked() {
  const auto target = ChoosePictureExport(pictureChooser_, workspace_);
  if (target) ExportPicture(*target, {picture_->size(), font()}, FileDrawing(), dialogs_);
}

bool SweepView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture_ && readoutLabel_ != nullptr) {
    if (event->type() == QEvent::MouseMove) {
      const QPointF at = static_cast<QMouseEvent*>(event)->position();
      readoutLabel_->setText(
          ToQString(readout_(at.x(), at.y(), picture_->width(), picture_->height())));
    } else if (event->type() == QEvent::Leave) {
      readoutLabel_->clear();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qelmor
