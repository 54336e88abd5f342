#include "common/filehelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

// Removing a name needs only a writable folder, so a read-only file is
// deleted as it is. Its permissions are left alone: a refused delete changes
// nothing, and the file behind a link is never touched.
void deletefile(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
}

bool replacefile(const QString &path, const QByteArray &bytes)
{
    // Unbuffered, so that a short write shows in write()'s count: a buffered
    // write reports every byte and the flush at commit does not tell.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString folderof(const QString &path) { return QFileInfo(path).absolutePath() + '/'; }

QString namebeforedot(const QString &name)
{
    const qsizetype dot = name.indexOf('.');
    return dot < 0 ? name : name.left(dot);
}

} // namespace kestrel
