/*
 * Picks the program folder or the per-user folder by the presence of a marker file, and fills the
 * latter from the program's "data" folder.
 */
#include "shell/datafolder.h"

#include "common/apptitle.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kestrel {

namespace {

constexpr char devfoldermarker[] = "kestrel.devfolder";

void copymissingfiles(const QString &source, const QString &target)
{
    const QDir from(source);
    QDirIterator files(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // The relative path keeps subfolders: "data/a/b.txt" goes to target + "a/b.txt", so target
        // must end in "/".
        const QString copy = target + from.relativeFilePath(file);
        // A file already there is kept, so the user's changes survive later starts.
        if (QFileInfo::exists(copy))
            continue;
        // QFile::copy() creates no folders.
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::copy(file, copy);
    }
}

} // namespace

QString userdatafolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillbyte/" + apptitle + "/";
}

QString setupdatafolder(const QString &programfolder, const QString &target)
{
    if (QFileInfo(programfolder + '/' + devfoldermarker).isFile())
        return programfolder + '/';
    QDir().mkpath(target);
    copymissingfiles(programfolder + "/data", target);
    return target;
}

} // namespace kestrel
