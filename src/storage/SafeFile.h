// Writing a whole file so that a failure never damages the file that was there.
#pragma once

#include <QByteArray>
#include <QString>

#include "Result.h"

namespace zuviver {

// Writes bytes through a temporary file renamed over the target once it is whole and synced; on
// failure the old file stays as it was and the error names the path and the cause.
Status writeFileSafely(const QString& path, const QByteArray& bytes);

}  // namespace zuviver
