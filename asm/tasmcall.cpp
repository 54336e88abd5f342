/*
 * Finds the assembler program, runs it on a copy of the source in a temporary folder and brings
 * the results back beside the source. runtasm copies, starts and waits, then either fetches the
 * outputs or kills the process group; nothing is fetched from a run that was cut short. The wait
 * turns an event loop, so other handlers of the program can run before runtasm returns.
 */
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

// Waits for the process to end, in turns of 100 ms up to the time-out; the
// event loop serves the windows meanwhile, and at each turn abandon may end
// the wait.
tasmoutcome::kind waitfor(QProcess &process, int32_t timeout100ms, const std::function<bool()> &abandon)
{
    if (timeout100ms < 1)
        return tasmoutcome::timedout;
    QEventLoop loop;
    QTimer turn;
    turn.setInterval(100);
    int32_t turns = 0;
    bool gaveup = false;
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        // abandon is asked before the turn is counted, so giving up wins over a time-out on the
        // same turn. A limit of 50 ends the wait after about 5 s.
        gaveup = abandon && abandon();
        if (gaveup || ++turns >= timeout100ms)
            loop.quit();
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    turn.start();
    // The process may have ended already during the start; its finished signal would then have
    // gone by unheard, and the loop would run on to the time-out.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() == QProcess::NotRunning)
        return tasmoutcome::finished;
    return gaveup ? tasmoutcome::abandoned : tasmoutcome::timedout;
}

// Ends the process and whatever it started (they share its process group).
void killgroup(QProcess &process)
{
    const qint64 pid = process.processId();
    // The negative id addresses the whole group. An id of 0 must not get here: kill would then
    // signal this program's own group.
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    process.kill();
    process.waitForFinished(5000);
}

void copyoutput(const QTemporaryDir &folder, const QString &extension, const QString &base)
{
    const QString written = folder.filePath(workname + extension);
    if (QFile::exists(written)) {
        // QFile::copy does not replace an existing file, so the old one has to go first.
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

tasmoutcome runtasm(const QString &program, const QString &sourcepath, const QString &base, int32_t timeout100ms,
                    const std::function<bool()> &abandon)
{
    // Declared before the process and so destroyed after it.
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

    if (const tasmoutcome::kind end = waitfor(process, timeout100ms, abandon); end != tasmoutcome::finished) {
        killgroup(process);
        return {end, {}};
    }
    // The exit code plays no part: a process that ended by itself counts as finished, with or
    // without outputs.
    copyoutput(folder, QStringLiteral(".obj"), base);
    copyoutput(folder, QStringLiteral(".lst"), base);
    return {tasmoutcome::finished, {}};
}

} // namespace kestrel
