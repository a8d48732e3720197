// Writing a whole file so that a failure never damages the file that was there.
#pragma once

#include <QByteArray>
#include <QString>

#include "Result.h"

namespace zuviver {

// Writes bytes through a temporary file renamed over the target; the error names the path.
Status writeFileSafely(const QString& path, const QByteArray& bytes);

}  // namespace zuviver
