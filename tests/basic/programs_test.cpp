// Whole BASIC programs through the test tool: compiled, assembled, run on
// the executor, and what they print compared with programs/NAME.out.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

const QString programsfolder = QStringLiteral(KESTREL_BASIC_PROGRAMS_DIR);

// The name serves three times: for the NAME.bas source, for the NAME.out text and as the suffix of
// the test's name. The port is handed to the tool after --run.
struct program {
    const char *name;
    int port;
};

class Programs : public ::testing::TestWithParam<program> {};

TEST_P(Programs, PrintWhatTheirTextMeans)
{
    const QString name = QString::fromUtf8(GetParam().name);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString source = scratch.filePath(name + ".bas");
    // The tool works on a copy because it writes its .asm file beside the source, which would
    // otherwise land in the programs folder.
    ASSERT_TRUE(QFile::copy(QDir(programsfolder).filePath(name + ".bas"), source));
    QFile expectedfile(QDir(programsfolder).filePath(name + ".out"));
    ASSERT_TRUE(expectedfile.open(QIODevice::ReadOnly));
    const QByteArray expected = expectedfile.readAll();

    QProcess tool;
    // Starting from the system environment keeps variables the tool may need to start, such as
    // library paths; just the settings folder is replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", scratch.path()); // the default options
    tool.setProcessEnvironment(environment);
    tool.start(KESTREL_BASIC_TOOL, {"--run", QString::number(GetParam().port), source});
    // waitForFinished also gives false when the tool could not be started, so a wrong tool path
    // fails here and not at a later comparison.
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QByteArray output = tool.readAllStandardOutput();
    EXPECT_EQ(tool.exitCode(), 0) << output.toStdString();

    // The output closes with a line such as "instructions 5120", whose number is not compared. The
    // match finds where that line starts, and the text to its left is the success message and what
    // the program printed.
    static const QRegularExpression count("instructions \\d+\n$");
    const auto match = count.match(QString::fromLatin1(output));
    ASSERT_TRUE(match.hasMatch()) << output.toStdString();
    const QByteArray printed = output.left(match.capturedStart());
    EXPECT_TRUE(printed.startsWith("The compilation process was successful.\n"));
    // Just the two ends of the text are compared, so other lines of the tool may stand between the
    // success message and the program's own output.
    EXPECT_TRUE(printed.endsWith(expected)) << printed.toStdString();
}

// The lambda names each test after its program. GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique, which limits how a new program file can be
// named.
INSTANTIATE_TEST_SUITE_P(Texts, Programs,
                         ::testing::Values(program{"fibonacci", 1}, program{"primes", 1}, program{"bubble", 1},
                                           program{"procedures", 2}, program{"flow", 3}, program{"printvalues", 5}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// Under a file size limit the generated source cannot be written whole: the
// tool says so and ends with its error status, and the old file stays.
TEST(KestrelBasic, ReportsAnOutputCutShortByTheFileSizeLimit)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString source = scratch.filePath("fibonacci.bas");
    ASSERT_TRUE(QFile::copy(QDir(programsfolder).filePath("fibonacci.bas"), source));
    {
        // The inner block closes the file, so its bytes are on disk before the tool starts.
        QFile old(scratch.filePath("fibonacci.asm"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("\tHLT\r\n");
    }

    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", scratch.path());
    tool.setProcessEnvironment(environment);
    // The modifier runs in the child between fork and exec: the limit then holds for the tool
    // alone, and the test process can still write files. Only async-signal-safe calls belong in
    // it.
    tool.setChildProcessModifier([] {
        // An ignored signal stays ignored across exec, so the default is set explicitly. With it,
        // a write past the limit kills the tool unless the tool handles SIGXFSZ itself.
        std::signal(SIGXFSZ, SIG_DFL); // as a shell starts it
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered; it is what the kernel enforces. The 1024 bytes must stay
        // below the size of the generated source, or nothing is cut short.
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    tool.start(KESTREL_BASIC_TOOL, {source});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    // A tool killed by the signal would show CrashExit here, which separates a reported failure
    // from a sudden death.
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(output.startsWith("The generated assembler source could not be written:\n" +
                                  scratch.filePath("fibonacci.asm") + "\n"))
        << output.toStdString();
    QFile old(scratch.filePath("fibonacci.asm"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "\tHLT\r\n");
    // The two files are fibonacci.bas and fibonacci.asm. Folders are not counted, so a settings
    // folder made under the scratch path does not disturb the number.
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files).size(), 2); // no temporary file left
}
