/*
 * Checks the lookup, deletion and replacement of files against real files, links and folders in
 * temporary directories. The first group covers wildcards, read-only files and operations that are
 * refused, which must leave everything as it was. The second covers writing through symbolic links
 * in a folder open to all users, where the owner of the link and the sticky bit decide. Tests that
 * depend on permissions or on changing a link's owner skip themselves where the current user makes
 * that impossible.
 */
#include "common/filehelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestrel;

namespace {

// The permission bits of the file itself, without those that describe what
// the current user may do.
QFileDevice::Permissions filebits(const QString &path)
{
    // For a file with owner read permission only, Qt also reports ReadUser when the current user
    // is the owner. Masking the user bits leaves plain ReadOwner, which the tests can compare.
    return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// A folder with two visible files, a hidden one and a sub-folder whose name
// matches the same patterns.
class FileHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char *name : {"b.hex", "a.hex", ".hidden.hex", "prog.asm"})
            makefile(name);
        ASSERT_TRUE(QDir(folder.path()).mkdir("c.hex"));
    }

    // Only joins the strings, so wildcards and names with a sub-folder can be passed as well.
    QString path(const QString &name) const { return folder.path() + "/" + name; }

    // The file is closed on return. ASSERT_TRUE needs a void function and leaves only this one
    // when it fails.
    void makefile(const QString &name) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QTemporaryDir folder;
};

TEST_F(FileHelpers, SafedirGivesTheNameWithoutFolder)
{
    // The fixture creates b.hex before a.hex, so a.hex as the answer comes from the order of names
    // and not of creation. The folder c.hex fits the wildcards too but is passed over.
    struct {
        QString pattern;
        QString expected;
    } cases[] = {
        {path("prog.asm"), "prog.asm"},
        {path(".hidden.hex"), ""},      // hidden files are not found
        {path("c.hex"), ""},            // nor folders
        {path("missing.asm"), ""},
        {path("nofolder/prog.asm"), ""},
        {path("nofolder/*.asm"), ""},
        {path("*.hex"), "a.hex"},       // the first visible file, one name only
        {path("?.hex"), "a.hex"},
        {path("*.asm"), "prog.asm"},
        {path("*.lst"), ""},
        {path(".hid*"), ""},
        {folder.path() + "/", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(safedir(c.pattern), c.expected) << c.pattern.toStdString();
}

TEST_F(FileHelpers, DeletefileRemovesAReadOnlyFile)
{
    QFile::setPermissions(path("a.hex"), QFileDevice::ReadOwner);
    deletefile(path("a.hex"));
    EXPECT_FALSE(QFile::exists(path("a.hex")));
    // The neighbour with the same extension shows that only the named file goes.
    EXPECT_TRUE(QFile::exists(path("b.hex")));
}

TEST_F(FileHelpers, DeletefileOfAMissingFileChangesNothing)
{
    deletefile(path("missing.hex"));
    deletefile(path("nofolder/missing.hex"));
    deletefile("");
    // The four are a.hex, b.hex, prog.asm and .hidden.hex, the last counted only because of
    // QDir::Hidden. The folder c.hex is left out by QDir::Files.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST_F(FileHelpers, DeletefileOfALinkLeavesTheFileBehindItAlone)
{
    QFile::setPermissions(path("a.hex"), QFileDevice::ReadOwner);
    const QFileDevice::Permissions readonly = filebits(path("a.hex"));
    // QFile::link() is called with the target first and the name of the link second.
    ASSERT_TRUE(QFile::link(path("a.hex"), path("link.hex")));
    ASSERT_TRUE(QFile::link(path("gone.hex"), path("dangling.hex")));
    deletefile(path("link.hex"));
    deletefile(path("dangling.hex"));
    // isSymLink() looks at the link itself. QFile::exists() follows it and would report the
    // dangling link as absent even before the deletion.
    EXPECT_FALSE(QFileInfo(path("link.hex")).isSymLink());
    EXPECT_FALSE(QFileInfo(path("dangling.hex")).isSymLink());
    // Changing permissions follows a link, so making link.hex writable before deleting it would
    // have changed a.hex.
    EXPECT_EQ(filebits(path("a.hex")), readonly);
}

TEST_F(FileHelpers, DeletefileNeverTouchesAFolder)
{
    deletefile(path("c.hex"));
    EXPECT_TRUE(QFileInfo(path("c.hex")).isDir());
}

TEST_F(FileHelpers, RefusedDeleteChangesNothing)
{
    const QString readonly = path("c.hex");
    {
        // The block closes the file before its permissions and those of the folder are changed.
        QFile file(readonly + "/kept.hex");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(readonly + "/kept.hex", QFileDevice::ReadOwner);
    const QFileDevice::Permissions folderpermissions = QFile::permissions(readonly);
    // Removing a file needs write permission on its folder, which is taken away here. The execute
    // permission stays, so that the file inside can still be looked up.
    QFile::setPermissions(readonly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    deletefile(readonly + "/kept.hex");
    const bool kept = QFile::exists(readonly + "/kept.hex");
    const QFileDevice::Permissions after = filebits(readonly + "/kept.hex");
    // Restored before the skip and the check below, so that the temporary folder can be removed
    // however the test ends.
    QFile::setPermissions(readonly, folderpermissions);
    // Root, for example, is not bound by folder permissions, and the file is then really deleted.
    if (!kept)
        GTEST_SKIP() << "folder permissions are not enforced for this user";
    // The file must still be read-only, also if its permissions were changed for the attempt.
    EXPECT_EQ(after, QFileDevice::ReadOwner);
}

} // namespace

TEST_F(FileHelpers, ReplacefileWritesTheWholeFileOrKeepsTheOldOne)
{
    ASSERT_TRUE(replacefile(path("prog.asm"), "\tNOP\r\n"));
    QFile written(path("prog.asm"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "\tNOP\r\n");
    written.close();
    EXPECT_FALSE(replacefile(path("missing/new.asm"), "\tHLT\r\n"));
    EXPECT_FALSE(replacefile(path("c.hex"), "\tHLT\r\n")); // a folder

    // Without write permission on the folder no file can be created or renamed in it, although
    // prog.asm itself stays writable.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool replaced = replacefile(path("prog.asm"), "\tHLT\r\n");
    // Write permission comes back before the possible skip, as the temporary folder could not be
    // emptied without it.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (replaced)
        GTEST_SKIP() << "folder permissions are not enforced for this user";
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "\tNOP\r\n");
}

namespace {

// A folder that everyone may write to, as /tmp or a shared project folder,
// and a file of the user's own elsewhere that links in it may point to.
class SharedFolderLinks : public ::testing::Test {
protected:
    QTemporaryDir own;
    QTemporaryDir shared;
    // The file the links lead to. Its content tells whether a write went through a link.
    QString victim;

    void SetUp() override
    {
        ASSERT_TRUE(own.isValid() && shared.isValid());
        victim = own.filePath("notes.txt");
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept\n");
    }

    // With the sticky bit, 01777, an entry can be removed or renamed only by its owner, the owner
    // of the folder or root; with 0777 anyone may do it. QFile's permissions have no sticky bit,
    // hence chmod.
    void share(bool sticky) { ASSERT_EQ(::chmod(QFile::encodeName(shared.path()), sticky ? 01777 : 0777), 0); }

    QString link(const QString &name, const QString &target)
    {
        const QString path = shared.filePath(name);
        // EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value.
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }

    // The link then belongs to another user; false when this user cannot do that.
    static bool giveaway(const QString &path)
    {
        // False when there is no such account, when the test already runs under it or when the
        // change of owner is refused, as for ordinary users. lchown changes the link itself, where
        // chown would change the file behind it.
        const passwd *nobody = ::getpwnam("nobody");
        return nobody && nobody->pw_uid != ::geteuid() &&
               ::lchown(QFile::encodeName(path), nobody->pw_uid, nobody->pw_gid) == 0;
    }

    QByteArray victimtext() const
    {
        // An unreadable file gives an empty text, which matches none of the expected contents.
        QFile file(victim);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(SharedFolderLinks, ALinkOfAnotherUserIsNotWrittenThrough)
{
    // The folder is sticky, so the refusal below is due to the owner of the link and not to the
    // folder.
    share(true);
    const QString planted = link("prog.asm", victim);
    // Also one of the user's own links that leads to it.
    const QString chained = link("chain.asm", planted);
    if (!giveaway(planted))
        GTEST_SKIP() << "this user cannot give a link to another user";
    for (const QString &path : {planted, chained}) {
        QString error;
        EXPECT_FALSE(replacefile(path, "\tHLT\r\n", &error)) << path.toStdString();
        // The reason handed back is the text linkrefusal() gives for the same path, and
        // filenotwritten() adds it as a second line.
        EXPECT_EQ(error, linkrefusal(path));
        EXPECT_EQ(filenotwritten(path), "The file " + path + " could not be written.\r\n" + error);
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }
    // Without this, the comparison of the two texts above would also hold if both were empty.
    EXPECT_FALSE(linkrefusal(planted).isEmpty());
    EXPECT_EQ(victimtext(), "kept\n");
    // Only the two links may be there, so a refused write leaves no temporary file behind. The
    // Hidden and System filters make sure that such a leftover would be counted.
    EXPECT_EQ(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST_F(SharedFolderLinks, TheUsersOwnLinkIsWrittenThroughWhereOnlyTheUserCanReplaceIt)
{
    share(true);
    const QString mine = link("prog.asm", victim);
    EXPECT_EQ(linkrefusal(mine), "");
    // With nothing to refuse, the message ends after its first line.
    EXPECT_EQ(filenotwritten(mine), "The file " + mine + " could not be written.");
    ASSERT_TRUE(replacefile(mine, "\tHLT\r\n"));
    // The file behind the link gets the new text, and the link is not replaced by a plain file.
    EXPECT_TRUE(QFileInfo(mine).isSymLink());
    EXPECT_EQ(victimtext(), "\tHLT\r\n");
    // A plain file in the shared folder is no link and is written as always.
    EXPECT_TRUE(replacefile(shared.filePath("plain.asm"), "\tNOP\r\n"));

    // In a folder that is not sticky anyone could have swapped the link.
    share(false);
    QString error;
    EXPECT_FALSE(replacefile(mine, "\tNOP\r\n", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(victimtext(), "\tHLT\r\n");
}
