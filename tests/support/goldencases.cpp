/*
 * Lists the cases in a folder and checks a translator's outputs against the files kept beside each
 * source. Both folders are listed through the same filter, which leaves out the source; files are
 * then paired by name and compared byte for byte. Whether they are text or binary matters only to
 * the message that locates a difference. When updating, nothing is compared.
 */
#include "tests/support/goldencases.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace kestreltest {

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "line 12: expected ... / written ..." for text, "byte 0x1F0: ..." for binary.
std::string firstdifference(const QByteArray &expected, const QByteArray &written)
{
    // One NUL byte on either side makes both count as binary.
    const bool text = !expected.contains('\0') && !written.contains('\0');
    if (text) {
        const QList<QByteArray> a = expected.split('\n'), b = written.split('\n');
        for (qsizetype line = 0; line < std::max(a.size(), b.size()); ++line) {
            const QByteArray x = line < a.size() ? a[line] : "(end of file)";
            const QByteArray y = line < b.size() ? b[line] : "(end of file)";
            if (x != y)
                return "line " + std::to_string(line + 1) + "\n  expected: " + x.trimmed().toStdString() +
                       "\n  written:  " + y.trimmed().toStdString();
        }
    }
    const qsizetype end = std::min(expected.size(), written.size());
    qsizetype at = 0;
    // If one side is a prefix of the other, this stops at the shorter length: 3 bytes against 5
    // give "byte 3 of 3 expected, 5 written".
    while (at < end && expected[at] == written[at])
        ++at;
    return "byte " + std::to_string(at) + " of " + std::to_string(expected.size()) + " expected, " +
           std::to_string(written.size()) + " written";
}

QStringList outputsof(const QDir &folder, const std::string &name, const QString &sourceextension)
{
    const QString source = QString::fromStdString(name) + '.' + sourceextension;
    // The dot keeps cases apart: "add.*" takes add.lst but not add2.lst.
    QStringList files = folder.entryList({QString::fromStdString(name) + ".*"}, QDir::Files, QDir::Name);
    files.removeAll(source);
    return files;
}

} // namespace

std::vector<std::string> goldencases(const QString &casesfolder, const QString &sourceextension)
{
    std::vector<std::string> names;
    // Only the last suffix is cut, so a.b.asm becomes a.b and outputsof can rebuild the source's
    // name from it.
    for (const QFileInfo &source : QDir(casesfolder).entryInfoList({"*." + sourceextension}, QDir::Files, QDir::Name))
        names.push_back(source.completeBaseName().toStdString());
    return names;
}

void expectgoldenoutputs(const QString &casesfolder, const std::string &name, const QString &sourceextension,
                         const QString &outputfolder)
{
    const QDir cases(casesfolder), outputs(outputfolder);
    const QStringList expected = outputsof(cases, name, sourceextension);
    const QStringList written = outputsof(outputs, name, sourceextension);

    if (qEnvironmentVariableIntValue("KESTREL_UPDATE_GOLDEN") == 1) {
        // QFile::copy does not overwrite, so the old files must go first.
        for (const QString &file : expected)
            QFile::remove(cases.filePath(file));
        for (const QString &file : written)
            ASSERT_TRUE(QFile::copy(outputs.filePath(file), cases.filePath(file))) << file.toStdString();
        return;
    }
    for (const QString &file : written) {
        if (!expected.contains(file)) {
            ADD_FAILURE() << file.toStdString() << " was written but is not among the expected outputs";
            continue;
        }
        const QByteArray want = contents(cases.filePath(file)), got = contents(outputs.filePath(file));
        EXPECT_TRUE(want == got) << file.toStdString() << " differs at " << firstdifference(want, got);
    }
    for (const QString &file : expected)
        EXPECT_TRUE(written.contains(file)) << file.toStdString() << " is expected but was not written";
}

} // namespace kestreltest
