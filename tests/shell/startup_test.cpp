// The start-up pieces: the data folder and its shipped files, the splash of
// the day and the single-instance claim.
#include "shell/datafolder.h"
#include "shell/singleinstance.h"
#include "shell/splash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// QFile does not create folders, so the path up to the last slash is made first.
void writefile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker text keeps a missing file apart from an empty one and shows up in the failure
// message.
QByteArray readfile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The root folder must be declared before the two paths, whose initializers use it; it is deleted
// with the fixture. The target ends in a slash because file names are appended to it directly,
// while the program path has none.
class DataFolder : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString program = root.filePath("program");
    QString target = root.filePath("user/Quillbyte/8085 Kestrel/");

    void SetUp() override
    {
        // The program file lies outside the data folder and must not be copied. The example lies
        // in a subfolder, so copying has to go deeper than one level.
        writefile(program + "/kestrel", "program");
        writefile(program + "/data/helptopics.txt", "new manual");
        writefile(program + "/data/examples/blink.asm", "example");
    }
};

} // namespace

TEST_F(DataFolder, ShippedFilesAreCopiedWhenMissingAndTheProgramFolderStays)
{
    // The user's file differs from the shipped one, so overwriting it would show.
    writefile(target + "helptopics.txt", "the user's copy");
    EXPECT_EQ(setupdatafolder(program, target), target);
    EXPECT_EQ(readfile(target + "helptopics.txt"), "the user's copy");
    EXPECT_EQ(readfile(target + "examples/blink.asm"), "example");
    EXPECT_FALSE(QFile::exists(target + "kestrel"));
    EXPECT_EQ(readfile(program + "/data/helptopics.txt"), "new manual");
    EXPECT_EQ(readfile(program + "/data/examples/blink.asm"), "example");

    QFile::remove(target + "examples/blink.asm"); // the next start brings back only what is missing
    EXPECT_EQ(setupdatafolder(program, target), target);
    EXPECT_EQ(readfile(target + "examples/blink.asm"), "example");
    EXPECT_EQ(readfile(target + "helptopics.txt"), "the user's copy");
}

TEST_F(DataFolder, ADevelopmentFolderIsItsOwnDataFolder)
{
    // The marker file is empty: its presence alone makes the program folder the data folder, and
    // the target is not even created.
    writefile(program + "/kestrel.devfolder", "");
    EXPECT_EQ(setupdatafolder(program, target), program + '/');
    EXPECT_FALSE(QDir(target).exists());
}

TEST_F(DataFolder, AMissingDataFolderOfTheProgramStillGivesTheTarget)
{
    // With nothing to copy, the target folder must still be created and returned.
    QDir(program + "/data").removeRecursively();
    EXPECT_EQ(setupdatafolder(program, target), target);
    EXPECT_TRUE(QDir(target).exists());
}

TEST(Splash, EvenDaysShowTheFirstPictureOddDaysTheSecond)
{
    // The day of the month decides: 14 and 28 give picture 1, 15 and 1 give picture 2.
    EXPECT_EQ(splashpicture(QDate(2026, 3, 14)), 1);
    EXPECT_EQ(splashpicture(QDate(2026, 3, 15)), 2);
    EXPECT_EQ(splashpicture(QDate(2026, 2, 28)), 1);
    EXPECT_EQ(splashpicture(QDate(2026, 3, 1)), 2);
    EXPECT_EQ(splashwindow(1).objectName(), "Form01");
    EXPECT_EQ(splashwindow(2).objectName(), "Form02");
    EXPECT_EQ(splashwindow(2).size(), QSize(200, 200));
}

TEST(SingleInstance, ASecondClaimFailsUntilTheFirstEnds)
{
    QTemporaryDir folder;
    // The process number keeps test runs at the same time from claiming each other's name.
    const QString service = QString("i8085kestrel.test%1").arg(QCoreApplication::applicationPid());
    // Held by pointer so that the claim can be ended at a chosen moment, by reset() below.
    auto first = std::make_unique<singleinstance>(folder.path() + '/', service);
    ASSERT_TRUE(first->claim());
    {
        singleinstance second(folder.path() + '/', service);
        EXPECT_FALSE(second.claim());
    }
    // Destroying the first object gives up its claim, so a new one with the same folder and name
    // succeeds.
    first.reset();
    singleinstance third(folder.path() + '/', service);
    EXPECT_TRUE(third.claim());
}
