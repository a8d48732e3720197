// Safe whole-file writes for Qt's strings and byte arrays.
#include "SafeFile.h"

#include <QFile>

#include "SafeWrite.h"

namespace zuviver {

Status writeFileSafely(const QString& path, const QByteArray& bytes) {
  return writeFileAtomically(QFile::encodeName(path).toStdString(),
                             std::string_view(bytes.constData(), size_t(bytes.size())));
}

}  // namespace zuviver
