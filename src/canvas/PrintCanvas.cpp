// Print: the canvas as the screen shows it, on the default printer or, without one, in a PDF.
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "FigureModel.h"
#include "FormSurface.h"
#include "MessageBox.h"
#include "WorkDir.h"
#include "frmMain.h"

namespace zuviver {

void frmMain::renderCanvas(QPainter& painter, const QRectF& page) {
  const double scale = std::min(page.width() / surface->width(), page.height() / surface->height());
  painter.save();
  painter.translate(page.topLeft());
  painter.scale(scale, scale);
  // Background drawing and element controls, painted as vectors at the target's resolution.
  surface->paintContent(painter, QRegion(surface->rect()));
  painter.restore();
}

bool frmMain::printCanvas(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter starts at the printable area's corner.
  const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
  renderCanvas(painter, QRectF(QPointF(0, 0), printable.size()));
  return painter.end();
}

QString frmMain::documentName() const {
  return QString::fromStdString(StripExtension(model_.CurrentFileName));
}

bool frmMain::printPdf(const QString& file) {
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(file);
  pdf.setDocName(documentName());
  return printCanvas(pdf);
}

QString frmMain::pdfProposal() const {
  // The figure's name without the .fig it carries after a save.
  return QString::fromStdString(model_.WorkDir) + QStringLiteral("/") +
         QString::fromStdString(StripExtension(model_.CurrentFileName)) + QStringLiteral(".pdf");
}

QString frmMain::askPdfFile() {
  return QFileDialog::getSaveFileName(this, QStringLiteral("PDFファイルに保存"), pdfProposal(),
                                      QStringLiteral("PDF (*.pdf)"));
}

void frmMain::mnuPrint_Click() {
  const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
  if (!defaultPrinter.isNull()) {
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(documentName());
    if (!printCanvas(printer))
      MsgBox(QStringLiteral("印刷できませんでした。"), MsgButtons::OK, {}, this);
    return;
  }
  if (MsgBox(QStringLiteral("プリンタが見つかりません。代わりにPDFファイルに保存しますか？"),
             MsgButtons::OKCancel, {}, this) != MsgOK) {
    return;
  }
  const QString file = choosePdfFile();
  if (file.isEmpty()) return;
  if (!printPdf(file)) {
    MsgBox(QStringLiteral("PDFファイルを保存できませんでした。"), MsgButtons::OK, {}, this);
    return;
  }
  MsgBox(QStringLiteral("PDFファイルに保存しました。\n") + QDir::toNativeSeparators(file),
         MsgButtons::OK, {}, this);
}

}  // namespace zuviver
