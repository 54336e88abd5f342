/*
 * Exercises four parts of the help code without any window: loading the deployment settings, the
 * about box, the developer switches and the keyword load logs. Settings go through a real file in
 * a temporary folder and are checked field by field, while message boxes land in a recording fake
 * that keeps each text with its kind. The switch and log tests work on the process-wide
 * developerflags and on a process-wide source for the BASIC log. Their fixture therefore resets
 * both, so that no test depends on the order in which they run.
 */
#include "asm/asmkeywords.h"
#include "common/developerflags.h"
#include "help/abouttext.h"
#include "help/deployment.h"
#include "help/developerpanel.h"
#include "tests/support/fakefrontend.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kestrel;

namespace {

// Gives "(missing)" for a file that can't be opened, so that a missing file fails a comparison
// with a telling text and isn't mistaken for an empty one.
QByteArray readall(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(Deployment, ReadsItsOwnFileAndKeepsDefaultsForBadValues)
{
    QTemporaryDir folder;
    // The folder is new and has no settings file yet, so what comes back here are the plain
    // defaults.
    const deploymentsettings defaults = loaddeployment(deploymentfile(folder.path()));
    EXPECT_EQ(defaults.webscheme, "http");
    EXPECT_EQ(defaults.webport, 80);
    EXPECT_EQ(defaults.developeraccesscode, "");

    QFile file(deploymentfile(folder.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // toHex() gives small letters and toUpper() makes them capitals, so the match below has to
    // hold for a digest written in capitals too.
    const QByteArray digest = QCryptographicHash::hash("open sesame", QCryptographicHash::Sha256).toHex().toUpper();
    // No port is given. The scheme is read in any letter case, and the port follows from it: HTTPS
    // becomes "https" with 443, where the default "http" has 80.
    file.write("[Web]\nScheme=HTTPS\nHost=example.org\nSite Name=Example\n[Developer]\nAccess Code SHA256=" + digest + "\n");
    file.close();
    deploymentsettings settings = loaddeployment(file.fileName());
    EXPECT_EQ(settings.webscheme, "https");
    EXPECT_EQ(settings.webport, 443);
    EXPECT_EQ(settings.webhost, "example.org");
    EXPECT_EQ(settings.websitename, "Example");
    EXPECT_TRUE(developeraccesscodematches(settings, "open sesame"));
    EXPECT_FALSE(developeraccesscodematches(settings, "Open sesame"));
    EXPECT_FALSE(developeraccesscodematches(defaults, ""));

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Each of the three values is unusable in its own way: an unsupported scheme, a host with a
    // slash and a blank in it, and a port above 65535. Each falls back to its default.
    file.write("[Web]\nScheme=ftp\nHost=evil.org/x y\nPort=70000\n");
    file.close();
    settings = loaddeployment(file.fileName());
    EXPECT_EQ(settings.webscheme, "http");
    EXPECT_EQ(settings.webhost, defaults.webhost);
    EXPECT_EQ(settings.webport, 80);
}

TEST(AboutText, IsTheTitleVersionAndWebAddress)
{
    deploymentsettings settings;
    settings.websiteaddress = "https://example.org/kestrel";
    EXPECT_EQ(abouttext(settings), "8085 Kestrel v3.36\r\n\r\n\r\n8085 Kestrel official web site is at the following "
                                   "address:\r\nhttps://example.org/kestrel");
    kestrel::testing::recordingdialogs dialog;
    menuabout(dialog, settings);
    // One call shows exactly one box, whose text is the same string that abouttext() returns for
    // these settings.
    ASSERT_EQ(dialog.boxes.size(), 1u);
    EXPECT_EQ(dialog.boxes[0], std::make_pair(abouttext(settings), int32_t(msgok)));
}

class DeveloperPanel : public ::testing::Test {
protected:
    void SetUp() override { developerflags = {}; }
    void TearDown() override
    {
        developerflags = {};
        // The source set by a test is a lambda that would otherwise stay in place for later tests.
        setbasicloadlogsource({});
    }
    kestrel::testing::recordingdialogs dialog;
    QTemporaryDir data;
};

TEST_F(DeveloperPanel, AllOnAndAllOffLeaveTheLoadLogModeAlone)
{
    // Set to 1 beforehand so that the "all off" call has something to destroy: had the load log
    // mode been among the switches, it would be 0 at the end.
    developerflags.loadlogmode = 1;
    setallswitches(1);
    // Each table entry holds a pointer to its member of developerflags, so a switch added to the
    // table is checked here without a change to the test.
    for (const developerswitch &entry : developerswitchtable())
        EXPECT_EQ(developerflags.*entry.flag, 1) << entry.caption;
    setallswitches(0);
    EXPECT_EQ(developerflags.disablelinecrypt, 0);
    EXPECT_EQ(developerflags.loadlogmode, 1);
}

TEST_F(DeveloperPanel, AsmLoadLogListsTheBuildOnceAndIsSavedWithOneLineEnd)
{
    const QString log = takeasmloadlog();
    EXPECT_EQ(developerflags.loadlogmode, 1);
    EXPECT_TRUE(log.startsWith("keyword (main): MOV\r\nkeyword (main): MVI\r\n"));
    EXPECT_TRUE(log.endsWith("keyword (main): END\r\n"));
    // One line end per built-in word shows that the build was logged once, not appended to an
    // earlier log.
    EXPECT_EQ(log.count("\r\n"), builtinasmkeywords().size());
    // Taking the log empties the buffer it was gathered in, and the rebuilt word list has its
    // normal size, so building it again doesn't double the words.
    EXPECT_EQ(asmkeywordlog.text, "");
    EXPECT_EQ(asmkeywords.words.size(), builtinasmkeywords().size());

    const QString folder = data.path() + "/";
    saveloadlog(dialog, folder, "", log);
    saveloadlog(dialog, folder, "_asm_log.txt", "");
    saveloadlog(dialog, folder, "_asm_log.txt", log);
    const QString path = folder + "#load_logs/8085_asm_log.txt";
    // One box per call: two calls find nothing to save and the third reports the path it wrote.
    ASSERT_EQ(dialog.boxes.size(), 3u);
    EXPECT_EQ(dialog.boxes[0], std::make_pair(QString("Nothing to save..."), int32_t(msginfo)));
    EXPECT_EQ(dialog.boxes[1].first, "Nothing to save...");
    EXPECT_EQ(dialog.boxes[2], std::make_pair("File saved:\r\n" + path, int32_t(msgok)));
    // The log already ends in CR LF and gets no second one, while "short" below has none and gets
    // one.
    EXPECT_EQ(readall(path), log.toUtf8());
    saveloadlog(dialog, folder, "_asm_log.txt", "short");
    EXPECT_EQ(readall(path), "short\r\n"); // overwritten
}

TEST_F(DeveloperPanel, CompLoadLogComesFromTheBasicKeywordList)
{
    // No source is set at this point. The log is then empty, yet the call still turns the load log
    // mode on.
    EXPECT_EQ(takecomploadlog(), "");
    EXPECT_EQ(developerflags.loadlogmode, 1);
    setbasicloadlogsource([] { return QString("keyword (main): Dim\r\n"); });
    EXPECT_EQ(takecomploadlog(), "keyword (main): Dim\r\n");
}

} // namespace
