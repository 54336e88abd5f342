// The three manuals as shipped: their format, their entries and their export.
#include "basic/basickeywords.h"
#include "help/helptext.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// The order matters: the BASIC keyword test picks its manual as manuals[1].
const char *const manuals[] = {"helptopics.txt", "basiccompilerreferencemanual.txt", "externalmodulesmanual.txt"};


QByteArray readmanual(const char *name)
{
    // The check is EXPECT and not ASSERT because ASSERT returns without a value and can't be used
    // in a function that has a result. After a failure the bytes are empty and the caller goes on
    // with those.
    QFile file(QStringLiteral(KESTREL_DATA_DIR) + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// What is wrong with a manual's bytes: line ends other than CR LF, bytes
// outside printable ASCII and TAB, an empty last line, a first line that is
// no topic, unknown tags, keyword lists without their last comma or with an
// empty item, and entries that lead outside the text.
QStringList manualfaults(const QByteArray &bytes)
{
    // Faults are gathered in a fixed order: bytes, the end of the file, the first line, the lines
    // in turn, then the entries. The test of this check compares the whole list in that order.
    QStringList faults;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        // A byte above 127 is caught whether char is signed or not: as a negative number it is
        // below the blank, and as a positive one it is above '~'.
        const char c = bytes[at];
        // Each half looks at the ends of the array first, so an LF as the first byte or a CR as
        // the last one is a fault and nothing outside the array is read.
        if ((c == '\n' && (at == 0 || bytes[at - 1] != '\r')) || (c == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n')))
            faults << QString("a line end other than CR LF at byte %1").arg(at);
        else if (c != '\t' && c != '\r' && c != '\n' && (c < ' ' || c > '~'))
            faults << QString("byte %1 is not printable ASCII").arg(at);
    }
    if (bytes.endsWith("\r\n"))
        faults << "the last line end makes an empty last line";
    static const QStringList tags = {"<topic>", "<subtopic>", "<keywords1>", "<keywords2>", "<style1>", "<style2>", "<style3>"};
    // Blanks before the tag are matched as well and stay in the captured text. An indented "
    // <topic>" is therefore not in the list of tags and is reported, where the parser would show
    // it as plain text.
    static const QRegularExpression taglike(QStringLiteral("^ *<[a-z0-9]+>"));
    // Latin-1 gives one character for each byte, so no byte is lost or merged before the text is
    // parsed.
    const QString text = QString::fromLatin1(bytes);
    const QStringList lines = text.split("\r\n");
    // first() always has an element, as split() gives one empty string even for an empty text.
    if (!lines.first().startsWith("<topic>"))
        faults << "the first line is no topic";
    for (int at = 0; at < lines.size(); ++at) {
        const QString &line = lines[at];
        const QString tag = taglike.match(line).captured();
        if (!tag.isEmpty() && !tags.contains(tag))
            faults << QString("line %1: %2 is no tag").arg(at + 1).arg(tag);
        if (!line.startsWith("<keywords"))
            continue;
        // "<keywords1>" and "<keywords2>" both have 11 characters, so the rest of the line is the
        // list.
        const QString list = line.mid(11);
        if (!list.endsWith(','))
            faults << QString("line %1: the last item lacks its comma").arg(at + 1);
        if (list.contains(",,") || list.startsWith(',') || list.contains(", "))
            faults << QString("line %1: an empty item or a blank after a comma").arg(at + 1);
    }
    // The real parser works out the targets, so this also finds a keywords1 list too close to the
    // top, whose items would lead to line -1.
    const helpdocument document = parsehelptext(text);
    for (const helpentry &entry : document.helpentries)
        if (entry.target < 0 || entry.target > document.lastline)
            faults << "the entry " + stripdash(entry.text) + " leads outside the text";
    return faults;
}

TEST(Manuals, KeepTheFormat)
{
    for (const char *name : manuals)
        EXPECT_EQ(manualfaults(readmanual(name)), QStringList()) << name;
}

TEST(Manuals, TheFormatCheckFindsEachKindOfFault)
{
    const QByteArray broken = "<subtopic>First\nline\r\n<keywords1>A,,B\r\n<topics>x\r\n <style9>y\r\n\xe9\r\n";
    EXPECT_EQ(manualfaults(broken).join(" | ").toStdString(),
              QStringList({"a line end other than CR LF at byte 15", "byte 62 is not printable ASCII",
                           "the last line end makes an empty last line", "the first line is no topic",
                           "line 2: the last item lacks its comma", "line 2: an empty item or a blank after a comma",
                           "line 3: <topics> is no tag", "line 4:  <style9> is no tag",
                           "the entry A leads outside the text", "the entry  leads outside the text",
                           "the entry B leads outside the text"})
                  .join(" | ")
                  .toStdString());
}

TEST(Manuals, TheBasicManualHasAnEntryForEveryKeyword)
{
    // The keywords come from the compiler's own list, so a word added there fails this test until
    // the manual has an entry for it.
    const helpdocument document = parsehelptext(QString::fromLatin1(readmanual(manuals[1])));
    for (const QString &keyword : builtinbasickeywords()) {
        const int entry = findkeywordentry(document, keyword);
        EXPECT_GT(entry, 0) << keyword.toStdString();
        // The lookup counts from one, so without this guard a missing keyword would go on to index
        // -1.
        if (entry > 0) { // the entry leads to a stretch that names the keyword
            // The stretch is the target line and up to 11 lines after it; mid() simply gives fewer
            // near the end of the text.
            EXPECT_TRUE(document.helplines.mid(document.helpentries[entry - 1].target, 12).join(' ').contains(keyword))
                << keyword.toStdString();
        }
    }
    // Guards the loop above against a shortened list, with which it would pass while checking
    // less.
    EXPECT_EQ(builtinbasickeywords().size(), 47);
}

// A keyword entry leads to the subtopic that tells of it: the stretch from
// its target up to the next topic or subtopic names the keyword.
TEST(Manuals, KeywordEntriesLeadToTheSubtopicThatNamesThem)
{
    for (const char *name : manuals) {
        const helpdocument document = parsehelptext(QString::fromLatin1(readmanual(name)));
        for (const helpentry &entry : document.helpentries) {
            const QString keyword = entry.text.trimmed();
            // Subtopics and keywords are both of kind 2. What tells them apart is the dash that a
            // subtopic's text keeps after its indentation.
            if (entry.kind != 2 || keyword.startsWith('-'))
                continue;
            // The target line is taken before the loop, since it may be a subtopic itself and
            // would then end the stretch at once.
            QString stretch = document.helplines[entry.target];
            for (int line = entry.target + 1;
                 line <= document.lastline && document.linekinds[line] != 1 && document.linekinds[line] != 2; ++line)
                stretch += ' ' + document.helplines[line];
            EXPECT_TRUE(stretch.contains(keyword)) << name << ": " << keyword.toStdString();
        }
    }
}

TEST(Manuals, ExportWithAnAnchorForEveryEntry)
{
    for (const char *name : manuals) {
        const helpdocument document = parsehelptext(QString::fromLatin1(readmanual(name)));
        const QString html = exporthtml(document, name, false);
        EXPECT_TRUE(html.startsWith("<html>\r\n")) << name;
        EXPECT_TRUE(html.endsWith("</html>\r\n")) << name;
        // Entries with the same target share one anchor, so anchors are looked up by target and
        // only the links are counted.
        for (const helpentry &entry : document.helpentries)
            EXPECT_TRUE(html.contains("<a name='" + QString::number(entry.target) + "'></a>")) << name;
        // Every entry gives one link in the contents, even when several lead to the same line.
        EXPECT_EQ(html.count("<a href='#"), document.entrycount()) << name;
    }
}

} // namespace
