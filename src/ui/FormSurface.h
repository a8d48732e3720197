// The client area of a form: paints its persistent background drawing, then the windowless
// controls (lines, shapes, labels), then picture boxes and handles; repaints only what changed;
// routes mouse and drag events to the control under the pointer or to the form. Twips outside,
// pixels only inside.
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Controls.h"
#include "PersistentDrawing.h"
#include "View.h"

class QTimer;

namespace zuviver {

struct PaintCache;

// Handlers of the form itself; coordinates are twips in the client area.
struct FormEvents {
  std::function<void(int16_t Button, int16_t Shift, double X, double Y)> MouseDown;
  std::function<void(int16_t Button, int16_t Shift, double X, double Y)> MouseMove;
  std::function<void(int16_t Button, int16_t Shift, double X, double Y)> MouseUp;
  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void(Control& Source, double X, double Y, int16_t State)> DragOver;
  std::function<void(Control& Source, double X, double Y)> DragDrop;
  std::function<void()> Resize;
  // The zoom or the scroll position changed.
  std::function<void()> ViewChanged;
  // The view that shows every element (全体表示), asked for while nothing else is to be done, so
  // that on a large figure it can be painted ahead; false when there is none.
  std::function<bool(double& zoom, QPoint& scroll)> FitView;
};

class FormSurface : public QWidget, private ControlHost {
 public:
  explicit FormSurface(QWidget* parent = nullptr);
  ~FormSurface() override;

  FormEvents events;

  // The host to give control arrays: ControlArray::attach(surface.host()).
  ControlHost* host() { return this; }

  // The persistent background drawing, under every control; Cls clears it.
  PersistentDrawing& drawing() { return drawing_; }

  // Background colour under the drawing.
  OleColor BackColor() const { return backColor_; }
  void setBackColor(OleColor color);

  // Client size in twips at 100 %, and the twips a screen pixel covers at 100 %.
  double ScaleWidth() const;
  double ScaleHeight() const;
  double twipsPerPixelX() const;
  double twipsPerPixelY() const;
  // Twips to the widget's pixels and back, through the zoom and the scroll position.
  QRect toPixels(const QRectF& twips) const;
  QPointF toTwips(const QPointF& pixels) const;
  QPoint toPixel(QPointF twips) const;

  // The view: zoom (one of ZoomSteps) and the pixel of the zoomed drawing at the top left, held
  // inside the drawing area. A change tells events.ViewChanged.
  double zoom() const { return view_.zoom; }
  QPoint scrollPosition() const { return view_.scroll; }
  void setView(double zoom, QPoint scroll);
  void scrollTo(QPoint scroll) { setView(view_.zoom, scroll); }
  // Zooms keeping the point under anchor (widget pixels) where it is.
  void zoomAbout(double zoom, QPointF anchor);
  // The twips the widget shows.
  QRectF viewTwips() const;
  // The area the view may show and scroll over, twips; the view is held inside it.
  void setDrawingArea(const QRectF& twips);
  const QRectF& drawingArea() const { return area_; }
  // The scroll positions the area allows: from topLeft to bottomRight.
  QRect scrollRange() const;
  // Twips that look as long on screen as twips100 do at 100 %: a tolerance, a handle.
  double screenTwips(double twips100) const { return twips100 / view_.zoom; }

  // Pointer input in twips (the Qt mouse events arrive here after conversion). Button is one of
  // MouseButton; for a move, the mask of held buttons.
  void pointerPress(double x, double y, int16_t button, int16_t shift = 0);
  void pointerMove(double x, double y, int16_t buttons, int16_t shift = 0);
  void pointerRelease(double x, double y, int16_t button, int16_t shift = 0);
  void pointerDoubleClick(double x, double y, int16_t button, int16_t shift = 0);

  // The topmost visible, enabled control taking events at (x, y); null for the form itself.
  Control* controlAt(double x, double y) const;
  // The control being dragged, or null.
  Control* dragSource() const { return dragSource_; }

  // What has been asked to repaint since the last paint, in pixels.
  const QRegion& pendingRegion() const { return pending_; }
  // How many controls the last paint drew.
  int lastPaintedControls() const { return lastPainted_; }
  // After a zoom over more controls than one frame can paint, the view first shows the earlier
  // view scaled, then paints itself afresh a band at a time between events: whether bands are
  // left, and painting them all at once.
  bool refining() const { return !stale_.isEmpty(); }
  void finishRefining();
  // Whether the view that shows every element has been painted ahead, whole.
  bool fitViewPrepared() const;
  // What the widget shows, as last painted, in device pixels.
  const QImage& shownImage() const { return shown_; }

  // What lies under the controls: the background colour and drawing, as on screen, or nothing at
  // all, so that a page shows the controls alone on its own paper.
  enum class Underlay { Background, None };
  // Paints the form's content over clip, in the painter's pixels: the underlay, then controls. A
  // scaled painter, as for printing, gets the background drawn afresh at its resolution.
  void paintContent(QPainter& painter, const QRegion& clip,
                    Underlay underlay = Underlay::Background);
  // Paints the twips area at 100 % with its top left at the painter's (0, 0), whatever the view
  // shows: for printing.
  void paintArea(QPainter& painter, const QRectF& twips, Underlay underlay);
  // The colour a stored colour stands for, system colours resolved.
  QColor toQColor(OleColor color) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void controlAdded(Control& control) override;
  void controlRemoved(Control& control) override;
  void controlChanged(Control& control) override;
  void controlDrag(Control& control, int16_t action) override;

  void invalidate(const QRegion& pixels);
  // Repaints the background drawing's change, which does not count against the overview.
  void invalidateDrawing(const QRegion& pixels);
  ViewTransform transform() const;
  // A region in the zoomed drawing's pixels, moved into the widget's.
  QRegion onWidget(const QRegion& drawingPixels) const;
  // A drag that reaches the edge scrolls toward it; true when it did.
  bool scrollAtEdge(QPointF position);
  void paintBackground(QPainter& painter, const QRegion& clip);
  // Whether painting the whole view afresh would take longer than a frame.
  // Whether shown_ has the widget's size, and an image of that size in the background colour.
  bool shownFitsWidget() const;
  QImage blankView() const;
  bool costlyView();
  bool costlyToPaint(const QRect& pixels);
  // Shows what was on screen under the view before, scaled to the present one, to be refined.
  void beginRefining(const ViewTransform& before);
  void refineStep();
  struct Overview;
  // What shows, where it is worth keeping for a way back (see overview_).
  std::optional<Overview> viewAsPainted() const;
  bool overviewFits() const;
  void showOverview();
  void overviewShown();
  void deliverDragOver(double x, double y);
  void deliverDragDrop(double x, double y);

  struct Index;
  std::unique_ptr<Index> index_;
  std::unique_ptr<PaintCache> cache_;
  PersistentDrawing drawing_;
  OleColor backColor_ = Colors::Window;
  std::optional<QImage> background_;  // the drawing as last painted, remade after any change
  QPointF backgroundTwips_;           // twips per pixel it was painted at
  QPoint backgroundScroll_;           // and the scroll position
  ViewTransform view_;
  QRectF area_;
  // The last drag move beyond the edge, repeated while the pointer stays there.
  QTimer* edgeTimer_ = nullptr;
  QPointF edgePosition_;
  int16_t edgeButtons_ = 0, edgeShift_ = 0;
  QRegion pending_;
  int lastPainted_ = 0;
  // What the widget shows, in device pixels, painted first and copied to the screen; the part of
  // it that still holds a scaled earlier view, and the height of the next band to paint afresh.
  QImage shown_;
  QRegion stale_;
  QRegion copyOnly_;  // up to date in shown_, to be copied to the screen without painting
  QRegion toPaint_;   // asked to be painted afresh since the last paint
  QRegion asked_;     // what Qt has been asked to repaint since the last paint
  QRegion unmapped_;  // changes not yet carried into the kept and the prepared views
  void carryChanges();
  void addToPaint(const QRegion& area);
  // The overlay controls (see Control::Overlay), drawn over shown_ on the screen alone, and the
  // pixels they cover now.
  std::vector<int> overlays_;
  QRegion overlayPixels() const;
  void paintOverlays(QPainter& painter, const QRegion& clip);
  void overlayChanged(const QRegion& pixels);
  QTimer* refineTimer_ = nullptr;
  int refineRows_ = 64;
  qint64 lastPaintNs_ = 0;
  // The view that showed before the last zoom, as painted: coming back to it (全体表示 after work
  // on a part, or a step out after a step in) shows it at once, and paints afresh only what
  // changed since.
  struct Overview {
    QImage image;
    ViewTransform view;
    uint64_t drawing = 0;  // the background drawing's fingerprint then
    QRegion dirty;         // its pixels that changed since
  };
  std::optional<Overview> overview_;
  // The view that shows every element, painted ahead in bands while the editor is idle (controls
  // only, over nothing), and what of it is still to be painted; shown at once when a zoom goes
  // there, under the bands that then paint it exactly.
  struct Prepared;
  std::unique_ptr<Prepared> prepared_;
  QTimer* prepareTimer_ = nullptr;
  int prepareRows_ = 64;
  void prepareStep();
  void showPrepared();
  // Widget pixels of the present view, in the pixels of view to, within an image of size.
  QRegion mapPixels(const QRegion& pixels, const ViewTransform& to, const QSize& size) const;
  // While the view comes back to the overview: the drawing it was painted with and what changed.
  bool showingOverview_ = false;
  uint64_t shownDrawing_ = 0;
  QRegion shownDirty_;
  Control* capture_ = nullptr;  // control that got the press, until release
  bool formCapture_ = false;
  bool suppressClick_ = false;
  Control* dragSource_ = nullptr;
  Control* dragTarget_ = nullptr;  // null with dragOverForm_ for the form
  bool dragOverForm_ = false;
};

}  // namespace zuviver
