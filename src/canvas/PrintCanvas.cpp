// Print: the figure as the canvas shows it, without the grid, on the default printer or, without
// one, in a PDF.
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "FigureModel.h"
#include "FormSurface.h"
#include "MessageBox.h"
#include "SafeFile.h"
#include "WorkDir.h"
#include "frmMain.h"

namespace zuviver {

void frmMain::renderCanvas(QPainter& painter, const QRectF& page) {
  // The whole drawing area as it shows at 100 %, whatever the zoom and scroll on screen.
  extentKnown_ = false;
  const QRectF area = areaFor(QRectF(0, 0, ScaleWidth(), ScaleHeight()));
  const QSizeF pixels(area.width() / surface->twipsPerPixelX(),
                      area.height() / surface->twipsPerPixelY());
  const double scale = std::min(page.width() / pixels.width(), page.height() / pixels.height());
  painter.save();
  painter.translate(page.topLeft());
  painter.scale(scale, scale);
  // The figure's controls alone, painted as vectors at the target's resolution, on the page's
  // own white: the grid and the window's colour are the screen's, not the figure's.
  surface->paintArea(painter, area, FormSurface::Underlay::None);
  painter.restore();
}

namespace {
// Paints the canvas onto a page of the layout; the painter starts at the printable area's corner.
template <class Device>
bool paintPage(Device& device, frmMain& window) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRectF printable = device.pageLayout().paintRectPixels(device.resolution());
  window.renderCanvas(painter, QRectF(QPointF(0, 0), printable.size()));
  return painter.end();
}
}  // namespace

bool frmMain::printCanvas(QPrinter& printer) {
  return paintPage(printer, *this);
}

QString frmMain::documentName() const {
  return QString::fromStdString(StripExtension(model_.CurrentFileName));
}

Status frmMain::printPdf(const QString& file) {
  // The page a PDF printer would have, made in memory and then written as any file is, so that
  // a PDF is reported saved only when it is on disk whole.
  const QPrinter printer(QPrinter::HighResolution);
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&bytes);
    pdf.setPageLayout(printer.pageLayout());
    pdf.setResolution(printer.resolution());
    pdf.setTitle(documentName());
    pdf.setCreator(QGuiApplication::applicationDisplayName());
    if (!paintPage(pdf, *this)) {
      return Status::failure(
          tr("%1: PDFを作れません").arg(QDir::toNativeSeparators(file)).toStdString());
    }
  }
  return writeFileSafely(file, bytes.data());
}

QString frmMain::pdfProposal() const {
  // The figure's name without the .fig it carries after a save.
  return QString::fromStdString(model_.WorkDir) + QStringLiteral("/") +
         QString::fromStdString(StripExtension(model_.CurrentFileName)) + QStringLiteral(".pdf");
}

QString frmMain::askPdfFile() {
  return QFileDialog::getSaveFileName(this, tr("PDFファイルに保存"), pdfProposal(),
                                      QStringLiteral("PDF (*.pdf)"));
}

void frmMain::mnuPrint_Click() {
  const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
  if (!defaultPrinter.isNull()) {
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(documentName());
    if (!printCanvas(printer)) MsgBox(tr("印刷できませんでした。"), MsgButtons::OK, {}, this);
    return;
  }
  if (MsgBox(tr("プリンタが見つかりません。代わりにPDFファイルに保存しますか？"),
             MsgButtons::OKCancel, {}, this) != MsgOK) {
    return;
  }
  const QString file = choosePdfFile();
  if (file.isEmpty()) return;
  if (const Status saved = printPdf(file); !saved) {
    MsgBox(tr("PDFファイルを保存できませんでした。\n") + QString::fromStdString(saved.error()),
           MsgButtons::OK, {}, this);
    return;
  }
  MsgBox(tr("PDFファイルに保存しました。\n") + QDir::toNativeSeparators(file), MsgButtons::OK, {},
         this);
}

}  // namespace zuviver
