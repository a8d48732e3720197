// The edit menu's history, clipboard and selection commands, the arrow keys, and the element
// size in the caption.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <limits>

#include "Clipboard.h"
#include "EditHistory.h"
#include "ElementCreation.h"
#include "ElementSize.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "Grid.h"
#include "GroupSelection.h"
#include "MessageBox.h"
#include "Selection.h"
#include "TexSource.h"
#include "frmMain.h"
#include "frmTool.h"

namespace zuviver {

// Does nothing with an empty stack; otherwise it ends any entry in progress and closes the
// settings dialog before the step is undone, then refreshes the caption's size for whatever is now
// selected.
void frmMain::mnuUndo_Click() {
  if (!history_->stack().canUndo()) return;
  endEditing();
  closeSettingsDialog();
  history_->undo();
  ShowElementSize();
}

void frmMain::mnuRedo_Click() {
  if (!history_->stack().canRedo()) return;
  endEditing();
  closeSettingsDialog();
  history_->redo();
  ShowElementSize();
}

// Only reaches the box dialog when one is open.
void frmMain::boxSlotsChanged() {
  if (frmBox_) frmBox_->figureCleared();
}

void frmMain::mnuCopy_Click() {
  if (model_.CurrentTool != Kind::Select) return;
  if (severalSelected(*this)) {
    // Sorted with ElementRef's ordering, so the record and the TeX lines come in one order
    // whatever order the elements were selected in.
    std::vector<ElementRef> elements = selection.items();
    std::sort(elements.begin(), elements.end());
    std::vector<ElementState> states;
    std::vector<std::pair<int16_t, int>> refs;
    states.reserve(elements.size());
    refs.reserve(elements.size());
    for (ElementRef e : elements) {
      states.push_back(captureElement(*this, e.kind, e.index));
      refs.emplace_back(e.kind, e.index);
    }
    // setMimeData takes ownership of this object, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(ElementsMimeType), encodeElements(states));
    // Their lines as the conversion writes them, to paste straight into a TeX source.
    const std::string tex = ElementTexLines(model_, std::move(refs), measure_);
    // Plain text is added only when the conversion yields something; otherwise the clipboard holds
    // just the program's own format.
    if (!tex.empty()) data->setText(QString::fromStdString(tex));
    QGuiApplication::clipboard()->setMimeData(data);
    return;
  }
  // An index below 1 means nothing is selected (slot 0 is the drawing scratch); the index is also
  // checked against the kind's count before capturing.
  if (model_.SelectedIndex < 1) return;
  const int16_t kind = model_.SelectedKind, index = model_.SelectedIndex;
  const int16_t* count = model_.countOf(kind);
  if (!count || index > *count) return;
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(ElementMimeType),
                encodeElement(captureElement(*this, kind, index)));
  // The line the conversion writes for it, to paste straight into a TeX source.
  const std::string tex = ElementTexLine(model_, kind, index, measure_);
  if (!tex.empty()) data->setText(QString::fromStdString(tex));
  QGuiApplication::clipboard()->setMimeData(data);
}

// Only checks that a format is present, without decoding; bytes that will not decode still enable
// Paste, and mnuPaste_Click reports them.
void frmMain::updatePaste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  mnuPaste->setEnabled(data && (data->hasFormat(QString::fromLatin1(ElementMimeType)) ||
                                data->hasFormat(QString::fromLatin1(ElementsMimeType))));
}

void frmMain::mnuPaste_Click() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QString one = QString::fromLatin1(ElementMimeType);
  const QString several = QString::fromLatin1(ElementsMimeType);
  if (!data || !(data->hasFormat(one) || data->hasFormat(several))) return;
  std::optional<std::vector<ElementState>> copied;
  // When both formats are present, the several-element record is the one read.
  if (data->hasFormat(several)) {
    copied = decodeElements(data->data(several));
  } else if (std::optional<ElementState> e = decodeElement(data->data(one))) {
    copied = std::vector<ElementState>{*e};
  }
  if (!copied) {
    MsgBox(tr("クリップボードの図形を読み取れませんでした。"), MsgButtons::OK, {}, this);
    return;
  }
  // A paste is whole or nothing: a kind that has no room for all its copies refuses them all.
  for (int16_t kind : {Kind::Line, Kind::Vector, Kind::Circle, Kind::Text, Kind::Box}) {
    // Example: with 32760 lines and 8 lines being pasted, 32768 > 32767, so the paste is refused
    // before any element is added.
    const auto adding = std::count_if(copied->begin(), copied->end(),
                                      [kind](const ElementState& e) { return e.kind == kind; });
    if (adding > 0 && *model_.countOf(kind) + adding > std::numeric_limits<int16_t>::max()) {
      MsgBox(tr("この種類の図形はこれ以上追加できません（上限 %1 個）。")
                 .arg(std::numeric_limits<int16_t>::max()),
             MsgButtons::OK, {}, this);
      return;
    }
  }
  endEditing();
  const double pixel = surface->twipsPerPixelX();
  // Copies land one grid step away when snapping is on and the spacing is usable at the current
  // pixel size; otherwise 250 twips away.
  const double step = model_.GridSnap != 0 && usableGridSpacing(model_.GridSpacing, pixel)
                          ? model_.GridSpacing
                          : 250;
  std::vector<QSizeF> labels;
  labels.reserve(copied->size());
  for (const ElementState& e : *copied) {
    // Only texts are measured; other kinds get an empty size.
    labels.push_back(e.kind == Kind::Text
                         ? QSizeF(measure_.TextWidth(e.text.Text), measure_.TextHeight(e.text.Text))
                         : QSizeF());
  }
  const QRectF area = canvasArea();
  const std::vector<ElementState> copies =
      pastedCopies(std::move(*copied), step, {area.right(), area.bottom()}, labels);
  std::vector<ElementRef> added;
  added.reserve(copies.size());
  for (const ElementState& copy : copies) {
    // Stops at the first copy AddCopy refuses; the copies added before it stay and are still
    // recorded below.
    if (!AddCopy(*this, copy)) break;
    // The kind's count after the add is the new element's index.
    added.push_back({copy.kind, *model_.countOf(copy.kind)});
  }
  if (added.empty()) return;
  // A single copy is one paste step and is selected as the select tool would select it; several
  // are one step and selected as a group.
  if (added.size() == 1) {
    const auto [kind, n] = added.front();
    history_->pasted(kind, n);
    // The copy is selected, as the select tool would select it.
    model_.SelectedKind = kind;
    model_.SelectedIndex = n;
    if (kind == Kind::Text) {
      // A selected text shows a grey background; the other kinds show selection through
      // SelectElement.
      controls.lblText(n).setBackColor(Colors::LightGrey);
    } else {
      SelectElement(*this, kind, n);
    }
  } else {
    history_->pastedAll(added);
    selectElements(*this, std::move(added));
  }
  // Cut follows the tool: it is enabled only when the select tool is current.
  mnuCut->setEnabled(model_.CurrentTool == Kind::Select);
  ShowElementSize();
}

void frmMain::mnuSelectAll_Click() {
  // Selecting belongs to the select tool, which comes to hand.
  if (model_.CurrentTool != Kind::Select) {
    // Going through the palette's own handler for tool 0 switches tools as a click would; with no
    // palette, any drawing is abandoned and the tool is set directly.
    if (frmTool* palette = toolPalette()) {
      palette->picTool_Click(0);
    } else {
      abandonDrawing();
      model_.CurrentTool = Kind::Select;
    }
  }
  endDrag();
  selectElements(*this, allElements(*this));
  ShowElementSize();
}

void frmMain::nudgeSelection(int dx, int dy, bool fine) {
  // Arrow keys move only what the select tool has selected, and not in the middle of a drag.
  if (model_.CurrentTool != Kind::Select || surface->dragSource()) return;
  const std::vector<ElementRef> elements = selectedElements(*this);
  if (elements.empty()) return;
  constexpr double FineStep = 15;
  const double pixel = surface->twipsPerPixelX();
  // Example: with a fine move or no snapping, each press moves 15 twips; with snapping and a
  // usable spacing of 240, it moves 240, and that step is passed to heldOffset, which gets 0
  // otherwise.
  const bool grid = !fine && model_.GridSnap != 0 && usableGridSpacing(model_.GridSpacing, pixel);
  const double step = grid ? model_.GridSpacing : FineStep;
  const QPointF d = heldOffset(selectionExtent(*this), canvasArea(), QPointF(dx * step, dy * step),
                               grid ? step : 0);
  // A null offset leaves the figure and the history untouched.
  if (d.isNull()) return;
  std::vector<ElementChange> changes;
  changes.reserve(elements.size());
  for (ElementRef e : elements) {
    const ElementState before = captureElement(*this, e.kind, e.index);
    // Before and after are both kept, so the history step can restore or repeat the move.
    changes.push_back({e.index, before, movedBy(before, d)});
  }
  // Moved first, then shown selected again: placing an element gives it its unselected looks.
  for (const ElementChange& c : changes) placeElement(*this, c.after, c.index);
  history_->moved(std::move(changes));
  selectElements(*this, elements);
  ShowElementSize();
}

void frmMain::mnuSize_Click() {
  showSize_ = !showSize_;
  mnuSize->setChecked(showSize_);
  ShowElementSize();
}

void frmMain::ShowElementSize() {
  // The mouse position appears in the caption only when ShowMousePos is set.
  showCaption(model_.ShowMousePos ? lastPosition_ : QString());
}

void frmMain::showCaption(const QString& position) {
  QString size;
  const int16_t kind = model_.SelectedKind, index = model_.SelectedIndex;
  const int16_t* count = model_.countOf(kind);
  // Several selected: the group's count and the size of its extent; otherwise a single selected
  // element in range; in both cases converted with the paper's mm-per-twip scale.
  if (showSize_ && severalSelected(*this)) {
    const QRectF extent = selectionExtent(*this);
    size = groupSizeText(selection.size(), extent.width(), extent.height(), paperMmPerTwip(model_));
  } else if (showSize_ && count && index >= 1 && index <= *count) {
    size = elementSizeText(captureElement(*this, kind, index), paperMmPerTwip(model_));
  }
  if (size.isEmpty()) {
    // When a size was showing, the title it covered comes back, unless there is a position to show
    // instead.
    if (sizeShown_) {
      sizeShown_ = false;
      setWindowTitle(position.isEmpty() ? sizeCovered_ : position);
    } else if (!position.isEmpty()) {
      setWindowTitle(position);
    }
    return;
  }
  // The title is saved only on the first call that shows a size, so later calls cannot save a size
  // caption in place of the real title.
  if (!sizeShown_) {
    sizeCovered_ = windowTitle();
    sizeShown_ = true;
  }
  setWindowTitle(position.isEmpty() ? size : position + QStringLiteral("  ") + size);
}

}  // namespace zuviver
