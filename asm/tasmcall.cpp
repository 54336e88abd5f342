#include "asm/tasmcall.h"

#include "common/numbertext.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace kestrel {

namespace {

const QString workname = QStringLiteral("00000000");

bool isprogram(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Waits for the process to end, for at most the time-out; the event loop
// serves the windows meanwhile. True when it ended in time.
bool waitfor(QProcess &process, int32_t timeout100ms)
{
    if (timeout100ms < 1)
        return false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    limit.start(timeout100ms * 100);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    return process.state() == QProcess::NotRunning;
}

// Ends the process and whatever it started (they share its process group).
void killgroup(QProcess &process)
{
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process.kill();
    process.waitForFinished(5000);
}

void copyoutput(const QTemporaryDir &folder, const QString &extension, const QString &base)
{
    const QString written = folder.filePath(workname + extension);
    if (QFile::exists(written)) {
        QFile::remove(base + extension);
        QFile::copy(written, base + extension);
    }
}

} // namespace

QString locatetasm(const QString &setting)
{
    const QString path = setting.trimmed();
    if (path.isEmpty())
        return {};
    if (path.contains('/'))
        return isprogram(path) ? path : QString();
    return QStandardPaths::findExecutable(path);
}

int32_t tasmerrorcount(const QString &listing)
{
    const QString number = listing.mid(listing.lastIndexOf('=') + 1).trimmed();
    return roundhalfeven(leadingnumber(number.toStdString()));
}

tasmoutcome runtasm(const QString &program, const QString &sourcepath, const QString &base, int32_t timeout100ms)
{
    const QTemporaryDir folder; // private (0700), removed with its contents
    const QString copy = folder.filePath(workname + ".asm");
    if (!folder.isValid() || !QFile::copy(sourcepath, copy))
        return {tasmoutcome::notstarted, QStringLiteral("Its working files could not be prepared.")};

    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own, so that the time-out also ends what TASM started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, {QStringLiteral("-85"), QStringLiteral("-b"), copy});
    if (!process.waitForStarted(5000))
        return {tasmoutcome::notstarted, process.errorString()};

    if (!waitfor(process, timeout100ms)) {
        killgroup(process);
        return {tasmoutcome::timedout, {}};
    }
    copyoutput(folder, QStringLiteral(".obj"), base);
    copyoutput(folder, QStringLiteral(".lst"), base);
    return {tasmoutcome::finished, {}};
}

} // namespace kestrel
