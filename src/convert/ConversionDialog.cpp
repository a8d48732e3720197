// Opening the conversion dialog from the main window.
#include "ConversionDialog.h"

#include "frmStyle.h"

namespace zuviver {

frmStyle* ShowConversionDialog(FigureModel& model, const TextMeasure& measure,
                               std::function<void()> openFileDialog, QWidget* parent,
                               FigureSettingsChanged settingsChanged) {
  // A dialog already open for this model is raised, focused and returned instead of making a
  // second one; the openFileDialog and settingsChanged passed in this call then go unused.
  if (frmStyle* open = findStyleDialog(model)) {
    open->raise();
    open->activateWindow();
    return open;
  }
  auto* dialog =
      new frmStyle(model, measure, std::move(openFileDialog), parent, std::move(settingsChanged));
  dialog->show();
  return dialog;
}

}  // namespace zuviver
