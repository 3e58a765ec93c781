// A child window that shows one more view of the analyzer's last sweep (the group delay, the
// Smith chart): a picture drawn through the Surface port, redrawn after every sweep, printed
// and exported like the analyzer's plot.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "analyzer/PictureParts.h"
#include "analyzer/Plot.h"
#include "analyzer/ui/ExportFlow.h"
#include "model/Dialogs.h"
#include "model/Printing.h"
#include "model/Surface.h"
#include "model/Workspace.h"

class QLabel;
class QMenuBar;
class QAction;

namespace qelmor {

class PictureBox;
class PictureLayer;

class SweepView : public QWidget {
  Q_OBJECT

 public:
  // The view's parts for a surface that is cleared: in the screen's colours for the window and
  // its exports, for paper when printed.
  using DrawProcedure = std::function<PictureParts(PlotMedium)>;
  // The text under the picture for a mouse position in picture pixels and the picture's size;
  // the empty text shows nothing.
  using Readout = std::function<std::string(double x, double y, double width, double height)>;

  // The view named by its title and object name, drawing with the procedure onto a picture of
  // the size; the readout, when given, follows the mouse over the picture.
  // The workspace names the file an export proposes.
  SweepView(const QString& title, const QString& name, const QSize& pictureSize, DrawProcedure draw,
            const Workspace& workspace, Dialogs& dialogs, Readout readout = {},
            QWidget* parent = nullptr);
  ~SweepView() override;

  QMenuBar* menuBar() const { return menuBar_; }
  // The printer and the file chooser the menus use; tests replace them. A replaced chooser asks
  // only for the file: the export keeps the session's colours (SessionExportMedium).
  void setPlotPrinter(std::unique_ptr<PlotPrinter> printer);
  void setExportPathChooser(ExportPathChooser chooser);

  // Draws the picture afresh from the workspace.
  void Redraw();
  // What the readout shows now.
  QString readoutText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  // The view in a medium's colours, on a surface it clears first.
  std::function<void(Surface&, PlotMedium)> FileDrawing() const;
  void PrintClicked();
  void ExportClicked();

  DrawProcedure draw_;
  const Workspace& workspace_;
  Dialogs& dialogs_;
  Readout readout_;
  std::unique_ptr<PlotPrinter> printer_;
  PictureExportChooser pictureChooser_;

  QMenuBar* menuBar_ = nullptr;
  QAction* mnuPrint = nullptr;
  QAction* mnuExportPlot = nullptr;
  QAction* mnuClose = nullptr;
  PictureBox* picture_ = nullptr;
  // What does not change from sweep to sweep, drawn again only when it changes.
  std::unique_ptr<PictureLayer> layer_;
  QLabel* readoutLabel_ = nullptr;
};

}  // namespace qelmor
