// Text that comes from the web or from the user's files: UTF-8 when its
// bytes are valid UTF-8, else Latin-1, so that no byte is lost.
#pragma once

#include <QByteArray>
#include <QString>

namespace kestrel {

QString decodewebtext(const QByteArray &bytes);

} // namespace kestrel
