#include "common/filehelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kestrel {

QString safedir(const QString &pattern)
{
    if (pattern.isEmpty())
        return {};
    const QFileInfo info(pattern);
    if (!info.fileName().contains('*') && !info.fileName().contains('?'))
        return info.isFile() && !info.isHidden() ? info.fileName() : QString();
    const QDir folder = info.dir();
    if (!folder.exists())
        return {};
    const QStringList names = folder.entryList({info.fileName()}, QDir::Files, QDir::Name);
    return names.isEmpty() ? QString() : names.first();
}

void deletefile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return;
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    file.remove();
}

} // namespace kestrel
