// Safe whole-file writes through QSaveFile.
#include "SafeFile.h"

#include <QSaveFile>

namespace zuviver {

Status writeFileSafely(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return Status::failure(path.toStdString() + ": 書き込めません (" +
                           file.errorString().toStdString() + ")");
  }
  return Status::success();
}

}  // namespace zuviver
