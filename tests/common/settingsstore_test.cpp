/*
 * Runs the settings store against a real INI file in a temporary folder and compares two views of
 * it: what the store answers in this process, and what a fresh reader finds on disk. The fixture
 * redirects QSettings before a test makes its first store call. Tests either save through the
 * store and look at the file, or write the file by hand and read it through the store.
 * Descriptors, which bring their own name, default and range, are checked against the same keys as
 * plain names.
 */
#include "common/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <limits>

#include <sys/resource.h>

using namespace kestrel;

namespace {

// Every test gets an empty store of its own in a temporary folder.
class SettingsStore : public ::testing::Test {
protected:
    // The path holds for the whole process, so each test replaces the one set before it; without
    // this the store would work on the user's own settings. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }

    // Has to name the very file the store writes, or stored() finds nothing to copy and returns an
    // invalid value for every name.
    QString inifile() const { return folder.path() + "/8085 Kestrel/settings.ini"; }

    // The file as another run of the program finds it, read from a copy so
    // that this process's own cache of the file plays no part.
    QVariant stored(const QString &name) const
    {
        const QString copy = folder.path() + "/copy.ini";
        // QFile::copy does not overwrite, so the copy made by an earlier call has to go first.
        QFile::remove(copy);
        if (!QFile::copy(inifile(), copy))
            return {};
        return QSettings(copy, QSettings::IniFormat).value(name);
    }

    // A settings file left by an earlier run.
    void writeinifile(const QByteArray &text) const
    {
        QDir().mkpath(folder.path() + "/8085 Kestrel");
        QFile file(inifile());
        // ASSERT needs a function returning void, and it leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed as it goes out of scope, so the text is on disk before
        // the store reads.
        file.write(text);
    }

    QTemporaryDir folder;
};

TEST_F(SettingsStore, FirstReadStoresTheDefaultAndLaterReadsKeepIt)
{
    EXPECT_EQ(getsetting("Save Positions", "ON"), "ON");
    // The default is on disk right after the read, so the store writes it out during the call and
    // does not leave it to a later sync.
    EXPECT_EQ(stored("Save Positions").toString(), "ON");
    EXPECT_EQ(getsetting("Save Positions", "OFF"), "ON");

    EXPECT_EQ(getsettingnum("Messages Duration", 2), 2);
    EXPECT_EQ(stored("Messages Duration").toInt(), 2);
    EXPECT_EQ(getsettingnum("Messages Duration", 5), 2);
}

TEST_F(SettingsStore, EmptyTextIsAValueAndNotReplacedByTheDefault)
{
    savesetting("Watch Variables Last Change", "");
    EXPECT_EQ(getsetting("Watch Variables Last Change", "X"), "");
    EXPECT_EQ(stored("Watch Variables Last Change").toString(), "");
}

TEST_F(SettingsStore, EmptyTextLeftByAnEarlierRunReadsAsEmpty)
{
    // In an INI file QSettings writes a space in a key as %20, and keys without a group go under
    // [General]. Nothing after the equals sign is a present but empty value, not a missing one.
    writeinifile("[General]\nAuto%20Start%20Asm%20File=\n");
    EXPECT_EQ(getsetting("Auto Start Asm File", "X"), "");
    EXPECT_EQ(stored("Auto Start Asm File").toString(), "");
}

TEST_F(SettingsStore, TextsReadBackWholeAfterARestart)
{
    QString long300;
    for (int i = 0; i < 300; ++i)
        long300 += QChar(u'a' + i % 26);
    // QSettings takes an unquoted comma as a separator between list items, so one is put into the
    // long text as well.
    long300[100] = u',';
    long300[200] = u' ';
    // These texts hold characters with a meaning of their own in the file: a leading @ marks an
    // encoded value, a backslash starts an escape, a semicolon starts a comment, and unquoted
    // blanks at the ends are trimmed.
    const QString texts[] = {
        long300, "a,b", " leading and trailing ", "@Variant(x)", "c:\\program files\\tasm\\tasm.exe",
        "\"quoted\"", "x;y=z", "#1", "Gr\u00fc\u00dfe \u20ac", "/home/user/8085 Kestrel/",
    };
    int index = 0;
    for (const QString &text : texts) {
        // Each text gets its own name, so a value left from the round before cannot pass for the
        // new one.
        const QString name = "Text " + QString::number(index++);
        savesetting(name, text);
        EXPECT_EQ(getsetting(name, "default"), text);
        EXPECT_EQ(stored(name).toString(), text);
    }
}

TEST_F(SettingsStore, NumbersKeepTheirSignedValueAfterARestart)
{
    const int32_t values[] = {0, 1, -1, 7000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (const int32_t value : values) {
        savesettingnum("Assembler Line Position", value);
        // The default 5 is not among the values, so getting it back would mean that the stored
        // number was lost.
        EXPECT_EQ(getsettingnum("Assembler Line Position", 5), value);
    }
    // This replaces the whole file without the store's knowledge, so the reads below must take in
    // the new content within the same process.
    writeinifile("[General]\nTip%201=1\nWatch%20Variables%20Sort=-3\n");
    EXPECT_EQ(getsettingnum("Tip 1", 0), 1);
    EXPECT_EQ(getsettingnum("Watch Variables Sort", 0), -3);
}

TEST_F(SettingsStore, DumpListsIndexNameAndValueWithCrLf)
{
    writeinifile("[General]\nColor%20Theme=Original Lite\nTip%201=1\n");
    EXPECT_EQ(dumpsettings(), "0\tColor Theme\tOriginal Lite\r\n1\tTip 1\t1\r\n");
}

TEST_F(SettingsStore, DumpOfValuesWrittenInThisRun)
{
    savesetting("Color Theme", "Original Lite");
    savesettingnum("Tip 1", -1);
    // A number saved in this run is listed in the same form as one found in an existing file.
    EXPECT_EQ(dumpsettings(), "0\tColor Theme\tOriginal Lite\r\n1\tTip 1\t-1\r\n");
}

TEST_F(SettingsStore, DescriptorsReadAndWriteUnderTheirNames)
{
    EXPECT_EQ(getsetting(settings::savepositions), "ON");
    EXPECT_EQ(stored("Save Positions").toString(), "ON");
    EXPECT_EQ(getsettingnum(settings::messagesduration), 2);
    EXPECT_EQ(stored("Messages Duration").toInt(), 2);
    EXPECT_EQ(getsetting(settings::windowleft(1)), "2000");
    EXPECT_EQ(stored("Window1 Left").toString(), "2000");
    // A default given in the call is stored on the first read, just like one from the descriptor.
    EXPECT_EQ(getsetting(settings::windowheight(9), "4215"), "4215");
    EXPECT_EQ(stored("Window9 Height").toString(), "4215");

    savesetting(settings::clockfrequency, "2.5");
    EXPECT_EQ(getsetting("Clock Frequency", "4"), "2.5");
    savesetting(settings::lastpath, "/data/");
    EXPECT_EQ(getsetting(settings::lastpath, "/elsewhere/"), "/data/");
    savesettingnum(settings::shortcutframeslot(2, 7), 31);
    EXPECT_EQ(getsettingnum("Shortcut Frame Line2 7", 0), 31);
    EXPECT_EQ(getsettingnum(settings::shortcutframeslot(2, 7)), 31);
}

TEST_F(SettingsStore, NumbersReadThroughTheirDescriptorAreClampedToTheirRange)
{
    // The range belongs to the descriptor and acts on reading only: messagesduration goes from 2
    // to 10, so 2147483647 reads as 10, and assemblerlineposition from 2500 to 7500, so 0 reads as
    // 2500.
    const struct {
        numbersetting setting;
        int32_t stored;
        int32_t read;
    } cases[] = {
        {settings::messagesduration, 2147483647, 10}, {settings::messagesduration, -2147483647 - 1, 2},
        {settings::messagesduration, 7, 7},           {settings::assemblerlineposition, 9999, 7500},
        {settings::assemblerlineposition, 0, 2500},   {settings::tip(1), -3, -3}, // no range: kept
    };
    for (const auto &c : cases) {
        savesettingnum(c.setting, c.stored);
        EXPECT_EQ(getsettingnum(c.setting), c.read) << c.setting.name.c_str();
        EXPECT_EQ(stored(c.setting.name.c_str()).toInt(), c.stored); // the file keeps what it holds
    }
}

} // namespace

// A file size limit (with its signal ignored, as the program does) cuts the
// settings file short as a full disk would: the file keeps its old values.
TEST_F(SettingsStore, AWriteCutShortKeepsTheOldFile)
{
    savesetting("Last Path", "/home/user/");
    for (int n = 1; n <= 40; ++n)
        savesettingnum(QString("Window%1 Left").arg(n), 3000);
    QFile file(inifile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process at the first write past the limit; ignored, it lets the
    // write fail with an error the store can act on.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // The old content plus 16 bytes cannot hold the new entry with its 200 letters. Only the soft
    // limit is lowered, because an ordinary process may not raise its hard limit again.
    const rlimit limited{static_cast<rlim_t>(before.size() + 16), saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
    savesetting("Auto Start Hex File", QString(200, 'x')); // sorts first, so the cut takes the old values
    // The limit holds for the whole process, so it is lifted before stored() writes its copy and
    // before a failed ASSERT could leave the test.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(stored("Last Path").toString(), "/home/user/");
    // The store's own answer has to agree with the old file too, not just the bytes on disk.
    EXPECT_EQ(getsetting("Last Path", ""), "/home/user/");
}
