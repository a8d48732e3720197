// How the main window starts a conversion: the settings dialog, then the TeX source window.
#pragma once

#include <functional>

#include "FigureModel.h"
#include "TextMeasure.h"
#include "frmStyle.h"

class QWidget;

namespace zuviver {

class frmStyle;

// Shows the conversion dialog for a figure with elements (an open one is raised instead). The
// dialog and the TeX window it opens belong to parent and use model and measure while they live.
// The TeX window's Save and Save As set FileDialogMode (2 or 3) and FileDialogKind 1, then call
// openFileDialog, which shows the file dialog. settingsChanged hears of every change the dialog
// makes to the figure's own settings.
frmStyle* ShowConversionDialog(FigureModel& model, const TextMeasure& measure,
                               std::function<void()> openFileDialog, QWidget* parent,
                               FigureSettingsChanged settingsChanged = {});

}  // namespace zuviver
