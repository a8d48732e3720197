// The main window's construction, start-up, resizing and closing.
#include "frmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QScrollBar>
#include <QTimer>

#include "DialogTwips.h"
#include "EditHistory.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "Geometry.h"
#include "Gestures.h"
#include "LabelFont.h"
#include "MousePosition.h"
#include "WindowSize.h"
#include "frmTool.h"

namespace zuviver {

namespace {

// Where the text entry box waits while the text tool is not placing it, twips.
constexpr double InputLeft = 120;
constexpr double InputTop = 120;
constexpr double InputWidth = 1500;

}  // namespace

frmMain::frmMain(FigureModel& model, WorkDirPlaces places)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      workDirPlaces(std::move(places)),
      model_(model),
      history_(std::make_unique<EditHistory>(*this)) {
  buildMenus();
  buildCanvas();
  choosePdfFile = [this] { return askPdfFile(); };
  move(twipsToPixels(1170), twipsToPixels(1470));
  resize(twipsToPixels(StartWindowWidth), twipsToPixels(StartWindowHeight));
  // The canvas gets its size now, so that start-up can measure it.
  layout()->activate();
  Form_Load();
}

frmMain::~frmMain() = default;

void frmMain::buildCanvas() {
  surface = new FormSurface(this);
  setCentralWidget(surface);
  // The scroll bars lie over the canvas's edges while the drawing area is larger than the view,
  // so that showing them never changes the canvas's size.
  hbar_ = new QScrollBar(Qt::Horizontal, surface);
  vbar_ = new QScrollBar(Qt::Vertical, surface);
  hbar_->hide();
  vbar_->hide();
  const auto scrolled = [this] { surface->scrollTo(QPoint(hbar_->value(), vbar_->value())); };
  connect(hbar_, &QScrollBar::valueChanged, this, scrolled);
  connect(vbar_, &QScrollBar::valueChanged, this, scrolled);
  surface->events.ViewChanged = [this] { viewChanged(); };
  surface->events.FitView = [this](double& zoom, QPoint& scroll) { return fitView(zoom, scroll); };
  controls.attach(surface->host());
  surface->events.Resize = [this] { Form_Resize(); };
  surface->events.MouseMove = [this](int16_t button, int16_t shift, double x, double y) {
    Form_MouseMove(button, shift, x, y);
  };

  txtInput = new TextEntryBox(surface);
  txtInput->setFont(labelFont());
  txtInput->resize(txtInput->width(), txtInput->sizeHint().height());
  txtInput->setLeft(InputLeft);
  txtInput->setTop(InputTop);
  txtInput->setWidth(InputWidth);
  txtInput->hide();

  // An empty label has the height of a line of text, as the preview's placing expects.
  controls.lblText(0).setCaption(std::string());
  gestures_ = std::make_unique<Gestures>(*this);
  wireCanvasEvents();
}

double frmMain::ScaleWidth() const {
  return surface->ScaleWidth();
}
double frmMain::ScaleHeight() const {
  return surface->ScaleHeight();
}

void frmMain::Form_Load() {
  model_.Lines.assign(1, LineRec{});
  model_.Vectors.assign(1, VectorRec{});
  model_.Circles.assign(1, CircleRec{});
  model_.Texts.assign(1, TextRec{});
  model_.Boxes.clear();
  DisableFileMenus();
  ReadWorkDir(model_, QString::fromUtf8(WorkDirFileName), workDirPlaces);

  model_.HandleHalfSize = 40;
  const double side = 2 * model_.HandleHalfSize;
  controls.picSelect(0).setWidth(side);
  controls.picSelect(0).setHeight(side);
  controls.picSelect.Load(1);
  controls.picSelect.Load(2);

  model_.Modified = false;
  setWindowTitle(QString::fromUtf8(StartCaption));

  model_.setCanvasStartWidth(ScaleWidth());
  model_.InputHomeLeft = txtInput->Left();
  model_.InputHomeTop = txtInput->Top();
  model_.InputHomeWidth = txtInput->Width();
  mnuGridShow->setChecked(model_.GridVisible != 0);
  mnuGabsorb->setChecked(model_.GridSnap != 0);
  mnuMouse->setChecked(model_.ShowMousePos);

  showToolPalette();
}

void frmMain::Form_Resize() {
  if (startWidthPending_) {
    startWidthPending_ = false;
    model_.setCanvasStartWidth(ScaleWidth());
  }
  updateDrawingArea();
  syncScrollBars();
  if (mnuGridShow->isChecked()) DrawGrid();
}

void frmMain::ShowMousePosition(double x, double y) {
  lastPosition_ = mousePositionText(x, y);
  showCaption(lastPosition_);
}

void frmMain::closeEvent(QCloseEvent* event) {
  // A close request from the desktop ends the program as Quit does, with the same question.
  if (!confirmDiscard()) {
    event->ignore();
    return;
  }
  event->accept();
  // The program ends with its main window, whatever other windows are open: at once when the
  // event loop runs, or as soon as it starts when the window is closed before (while a message
  // about a figure named on the command line is on screen, say).
  QCoreApplication::exit(0);
  QTimer::singleShot(0, this, [] { QCoreApplication::exit(0); });
}

}  // namespace zuviver
