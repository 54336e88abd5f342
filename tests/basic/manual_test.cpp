// The BASIC Compiler Reference Manual against the compiler: its example
// programs compile (or are refused with the message they name), its literal
// notations read as the compiler reads them, and its lists of messages are
// the compiler's own.
#include "tests/basic/basictesting.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kestrel;
using namespace kestrel::testing;

namespace {

QStringList manuallines()
{
    QFile file(QStringLiteral(KESTREL_DATA_DIR) + "/basiccompilerreferencemanual.txt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromLatin1(file.readAll()).split("\r\n");
}

// Each run of consecutive lines with the tag, the tag removed.
QList<QStringList> taggedruns(const QStringList &lines, const QString &tag)
{
    QList<QStringList> runs;
    bool inrun = false;
    for (const QString &line : lines) {
        const bool tagged = line.startsWith(tag);
        if (tagged && !inrun)
            runs.append(QStringList());
        if (tagged)
            runs.last().append(line.mid(tag.size()));
        inrun = tagged;
    }
    return runs;
}

// The heads (the text before " - ") of the style3 lines of a subtopic.
QStringList listheads(const QStringList &lines, const QString &subtopic)
{
    QStringList heads;
    const qsizetype start = lines.indexOf("<subtopic>" + subtopic);
    EXPECT_GE(start, 0) << subtopic.toStdString();
    for (qsizetype at = start + 1; at >= 1 && at < lines.size(); ++at) {
        const QString &line = lines[at];
        if (line.startsWith("<topic>") || line.startsWith("<subtopic>"))
            break;
        if (line.startsWith("<style3>"))
            heads << line.mid(8).section(" - ", 0, 0);
    }
    return heads;
}

TEST(ReferenceManual, EveryExampleProgramCompilesAndRunsOrIsRefusedAsItSays)
{
    const QList<QStringList> examples = taggedruns(manuallines(), "<style2>");
    ASSERT_GE(examples.size(), 20);
    const QString refused = "' Refused: ";
    for (const QStringList &example : examples) {
        const std::string shown = example.join(" | ").toStdString();
        if (example.first().startsWith(refused)) {
            const compiledprogram program = compilebasic(example);
            EXPECT_NE(program.result.compileerrorline, 0) << shown;
            ASSERT_FALSE(program.errors().isEmpty()) << shown;
            EXPECT_TRUE(program.errors().first().endsWith(": " + example.first().mid(refused.size()))) << shown;
            continue;
        }
        const runresult run = compileandrun(example);
        EXPECT_TRUE(run.compiled) << shown << "\n" << run.program.errors().join("\n").toStdString();
        EXPECT_EQ(run.asmerrors, 0) << shown;
    }
}

TEST(ReferenceManual, TheNotationsOfEachKindOfLiteralReadAsOneValue)
{
    const QStringList lines = manuallines();
    const qsizetype table = lines.indexOf("Numbers and characters may be written in these notations:");
    ASSERT_GE(table, 0);
    const QList<std::pair<QString, int32_t>> kinds = {{"decimal", 123}, {"hexadecimal", 255}, {"binary", 10}, {"character", 65}};
    for (qsizetype at = 0; at < kinds.size(); ++at) {
        const QStringList words = lines[table + 1 + at].mid(8).split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(words.first(), kinds[at].first);
        for (const QString &literal : words.mid(1)) {
            const runresult run = compileandrun({"Const k = " + literal, "Dim x As Integer", "x = k", "End"});
            ASSERT_TRUE(run.compiled) << literal.toStdString();
            EXPECT_EQ(run.word(run.program.addressof("x")), kinds[at].second) << literal.toStdString();
        }
    }
}

// Every text the compiler sources hand to an error or a warning (": " and
// the message, cut at the first part that is filled in) is listed, and every
// listed message begins with one of them.
TEST(ReferenceManual, ListsTheMessagesOfTheCompilerAndNoOthers)
{
    QStringList pieces;
    static const QRegularExpression messagetext(QStringLiteral(R"re("(: [^"]+)")re"));
    const QDir sources(QStringLiteral(KESTREL_SOURCE_DIR) + "/basic");
    for (const QString &name : sources.entryList({"*.cpp"})) {
        QFile file(sources.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString code = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &match : messagetext.globalMatch(code))
            pieces << match.captured(1).mid(2).replace("\\r\\n", " ");
    }
    pieces.removeDuplicates();
    ASSERT_GE(pieces.size(), 60);

    const QStringList lines = manuallines();
    const QStringList listed = listheads(lines, "- Errors") + listheads(lines, "- Warnings");
    const auto startswithany = [](const QString &text, const QStringList &starts) {
        return std::any_of(starts.begin(), starts.end(), [&](const QString &start) { return text.startsWith(start); });
    };
    for (const QString &piece : pieces)
        EXPECT_TRUE(startswithany(piece, listed) || std::any_of(listed.begin(), listed.end(), [&](const QString &head) {
                        return head.startsWith(piece);
                    })) << "not in the manual: " << piece.toStdString();
    for (const QString &head : listed)
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const QString &piece) { return head.startsWith(piece); }))
            << "not a message of the compiler: " << head.toStdString();
}

} // namespace
