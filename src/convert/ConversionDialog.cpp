// Opening the conversion dialog from the main window.
#include "ConversionDialog.h"

#include "frmStyle.h"

namespace zuviver {

frmStyle* ShowConversionDialog(FigureModel& model, const TextMeasure& measure,
                               std::function<void()> openFileDialog, QWidget* parent) {
  frmStyle* dialog = findStyleDialog(model);
  if (!dialog) dialog = new frmStyle(model, measure, std::move(openFileDialog), parent);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

}  // namespace zuviver
