#include "common/filehelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <climits>
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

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

namespace {

constexpr int maximumlinks = 40; // as many links as the system follows in one path

bool otherscanwrite(const struct stat &folder)
{
    if (folder.st_mode & S_ISVTX) // sticky: only the owner of a name may replace it
        return false;
    return (folder.st_mode & S_IWOTH) || ((folder.st_mode & S_IWGRP) && folder.st_gid != ::getegid());
}

} // namespace

QString linkrefusal(const QString &path)
{
    const QString refused = QStringLiteral("It is a symbolic link that another user may have put there; "
                                           "it is not followed.");
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < maximumlinks; ++hop) {
        struct stat link {};
        if (::lstat(QFile::encodeName(current).constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return {};
        const QString folder = QFileInfo(current).absolutePath();
        struct stat holder {};
        if (link.st_uid != ::geteuid() || ::stat(QFile::encodeName(folder).constData(), &holder) != 0 ||
            otherscanwrite(holder))
            return refused;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(QFile::encodeName(current).constData(), target.data(), target.size());
        if (length < 0)
            return refused;
        target.truncate(length);
        current = QDir::cleanPath(QDir(folder).absoluteFilePath(QFile::decodeName(target)));
    }
    return refused;
}

QString filenotwritten(const QString &path)
{
    const QString reason = linkrefusal(path);
    return "The file " + path + " could not be written." + (reason.isEmpty() ? QString() : "\r\n" + reason);
}

bool replacefile(const QString &path, const QByteArray &bytes, QString *error)
{
    const auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (const QString refused = linkrefusal(path); !refused.isEmpty())
        return failed(refused);
    // Unbuffered, so that a short write shows in write()'s count: a buffered
    // write reports every byte and the flush at commit does not tell.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    if (!file.commit())
        return failed(file.errorString());
    return true;
}

void ignorefilesizesignal() { std::signal(SIGXFSZ, SIG_IGN); }

QString folderof(const QString &path) { return QFileInfo(path).absolutePath() + '/'; }

QString namebeforedot(const QString &name)
{
    const qsizetype dot = name.indexOf('.');
    return dot < 0 ? name : name.left(dot);
}

} // namespace kestrel
