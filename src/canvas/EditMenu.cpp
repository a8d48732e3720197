// The edit menu's history and clipboard commands, and the element size in the caption.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "Clipboard.h"
#include "EditHistory.h"
#include "ElementCreation.h"
#include "ElementSize.h"
#include "FigureModel.h"
#include "FormSurface.h"
#include "Grid.h"
#include "MessageBox.h"
#include "Selection.h"
#include "TexSource.h"
#include "frmMain.h"

namespace zuviver {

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

void frmMain::boxSlotsChanged() {
  if (frmBox_) frmBox_->figureCleared();
}

void frmMain::mnuCopy_Click() {
  if (model_.CurrentTool != Kind::Select || model_.SelectedIndex < 1) return;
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

void frmMain::updatePaste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  mnuPaste->setEnabled(data && data->hasFormat(QString::fromLatin1(ElementMimeType)));
}

void frmMain::mnuPaste_Click() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QString format = QString::fromLatin1(ElementMimeType);
  if (!data || !data->hasFormat(format)) return;
  const std::optional<ElementState> copied = decodeElement(data->data(format));
  if (!copied) {
    MsgBox(tr("クリップボードの図形を読み取れませんでした。"), MsgButtons::OK, {}, this);
    return;
  }
  endEditing();
  const double pixel = surface->twipsPerPixelX();
  const double step = model_.GridSnap != 0 && usableGridSpacing(model_.GridSpacing, pixel)
                          ? model_.GridSpacing
                          : 250;
  QSizeF label;
  if (copied->kind == Kind::Text) {
    label = {measure_.TextWidth(copied->text.Text), measure_.TextHeight(copied->text.Text)};
  }
  const QRectF area = canvasArea();
  const ElementState copy = pastedCopy(*copied, step, {area.right(), area.bottom()}, label);
  if (!AddCopy(*this, copy)) return;
  const int16_t kind = copy.kind, n = *model_.countOf(kind);
  history_->pasted(kind, n);

  // The copy is selected, as the select tool would select it.
  model_.SelectedKind = kind;
  model_.SelectedIndex = n;
  if (kind == Kind::Text) {
    controls.lblText(n).setBackColor(Colors::LightGrey);
  } else {
    SelectElement(*this, kind, n);
  }
  mnuCut->setEnabled(model_.CurrentTool == Kind::Select);
  ShowElementSize();
}

void frmMain::mnuSize_Click() {
  showSize_ = !showSize_;
  mnuSize->setChecked(showSize_);
  ShowElementSize();
}

void frmMain::ShowElementSize() {
  showCaption(model_.ShowMousePos ? lastPosition_ : QString());
}

void frmMain::showCaption(const QString& position) {
  QString size;
  const int16_t kind = model_.SelectedKind, index = model_.SelectedIndex;
  const int16_t* count = model_.countOf(kind);
  if (showSize_ && count && index >= 1 && index <= *count) {
    size = elementSizeText(captureElement(*this, kind, index), paperMmPerTwip(model_));
  }
  if (size.isEmpty()) {
    if (sizeShown_) {
      sizeShown_ = false;
      setWindowTitle(position.isEmpty() ? sizeCovered_ : position);
    } else if (!position.isEmpty()) {
      setWindowTitle(position);
    }
    return;
  }
  if (!sizeShown_) {
    sizeCovered_ = windowTitle();
    sizeShown_ = true;
  }
  setWindowTitle(position.isEmpty() ? size : position + QStringLiteral("  ") + size);
}

}  // namespace zuviver
