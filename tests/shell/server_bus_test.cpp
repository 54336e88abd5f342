// The automation object on the session bus, served by the real program.
// Run under dbus-run-session: the program is started once with a private
// settings and data folder on the offscreen platform.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include <memory>

namespace {

// Talks to the real program over the session bus, as an outside client would. One program process,
// started with its own settings and data folders, serves the whole suite: SetUpTestSuite() seeds
// its settings and waits until it answers, and SetUp() skips without a bus or fails without an
// answer. The tests then go through call() for methods with a result and send() for the rest.
// Since they share the process, memory written by one test is visible to the next. The last test
// starts a process of its own, because it has to run under a file size limit.
const QString service = QStringLiteral("i8085kestrel.server");
const QString path = QStringLiteral("/server");
const QString interface = QStringLiteral("i8085kestrel._server");

class ServerBus : public ::testing::Test {
protected:
    // Both are static because they live as long as the suite. The folder must outlast the process
    // that keeps its settings and data there.
    static inline std::unique_ptr<QTemporaryDir> home;
    static inline std::unique_ptr<QProcess> program;

    // The caller owns the returned process. Each start uses the same home folder, so a second one
    // meets the settings of the first.
    static QProcess *start()
    {
        auto *process = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", home->filePath("config"));
        environment.insert("XDG_DATA_HOME", home->filePath("data"));
        process->setProcessEnvironment(environment);
        // Sends the program's error output to that of the test run, where it can be read beside a
        // failure.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(KESTREL_PROGRAM, {});
        return process;
    }

    // A valid reply needs both a registered service and an int result, so this turns true when the
    // object can really be used, not merely when the process exists.
    static bool answering()
    {
        QDBusInterface server(service, path, interface, QDBusConnection::sessionBus());
        return QDBusReply<int>(server.call("getmem", 0)).isValid();
    }

    static void SetUpTestSuite()
    {
        // Returning here leaves program null. SetUp() makes the same check and does the skipping,
        // and TearDownTestSuite() copes with the null.
        if (!QDBusConnection::sessionBus().isConnected())
            return;
        home = std::make_unique<QTemporaryDir>();
        // The path lies under the XDG_CONFIG_HOME that start() hands to the program, so the
        // program finds these values as its own user settings.
        QSettings stored(home->filePath("config/8085 Kestrel/settings.ini"), QSettings::IniFormat);
        stored.setValue("FF Power On Defaults", "ON");
        stored.setValue("Simulation Rate", "4");
        for (int tip = 1; tip <= 3; ++tip)
            stored.setValue(QString("Tip %1").arg(tip), 1);
        // Writes the values to disk now, because the program is started while this QSettings
        // object is still alive.
        stored.sync();
        // The wait that follows also ends when the process stops, so a failed start doesn't use up
        // the 30 seconds. SetUp() then reports it.
        program.reset(start());
        (void)QTest::qWaitFor([] { return answering() || program->state() == QProcess::NotRunning; }, 30000);
    }

    static void TearDownTestSuite()
    {
        if (program) {
            // Asks for a normal end first and kills after 10 seconds. The further wait collects
            // the killed process before its object and its folder go.
            program->terminate();
            if (!program->waitForFinished(10000))
                program->kill();
            program->waitForFinished(5000);
        }
        program.reset();
        home.reset();
    }

    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus: run under dbus-run-session";
        ASSERT_TRUE(answering()) << "the program does not serve " << service.toStdString();
    }

    template <typename T, typename... Args>
    T call(const char *method, Args... args)
    {
        QDBusInterface server(service, path, interface, QDBusConnection::sessionBus());
        QDBusReply<T> reply = server.call(method, args...);
        // A failed call has no usable value, so the validity check is what tells an error from a
        // genuine 0.
        EXPECT_TRUE(reply.isValid()) << method << ": " << reply.error().message().toStdString();
        return reply.value();
    }

    // For methods whose result doesn't matter. It checks for a bus error alone, so a value the
    // program ignores, such as 256 for a byte, still counts as delivered.
    void send(const char *method, auto... args)
    {
        QDBusInterface server(service, path, interface, QDBusConnection::sessionBus());
        const QDBusMessage reply = server.call(method, args...);
        EXPECT_NE(reply.type(), QDBusMessage::ErrorMessage) << method << ": " << reply.errorMessage().toStdString();
    }
};

} // namespace

TEST_F(ServerBus, MemoryAndPortsWithTheirRanges)
{
    // Addresses run from 0 to 65535. Outside them the answer is -1, which no stored byte from 0 to
    // 255 can be mistaken for.
    EXPECT_EQ(call<int>("getmem", 65536), -1);
    EXPECT_EQ(call<int>("getmem", -1), -1);
    send("setmem", 100, 255);
    EXPECT_EQ(call<int>("getmem", 100), 255);
    // The first call has a value one too large, the second an address one too small. Both are
    // dropped without an error, so address 100 keeps its 255.
    send("setmem", 100, 256);
    send("setmem", -1, 5);
    EXPECT_EQ(call<int>("getmem", 100), 255);
    EXPECT_EQ(call<int>("getmem", 65535), 0);
    EXPECT_EQ(call<int>("getio", 256), -1);
    send("setio", 16, 7);
    EXPECT_EQ(call<int>("getio", 16), 7);
    // Puts the byte back to 0 for the tests that share this program.
    send("setmem", 100, 0);
}

TEST_F(ServerBus, RegistersAfterAStartWithFFPowerOnDefaults)
{
    // The suite seeded "FF Power On Defaults" with ON, so the 8-bit registers read FFH and the
    // stack pointer FFFFH. The program counter is not part of that and starts at 0.
    EXPECT_EQ(call<int>("getf"), 255);
    EXPECT_EQ(call<int>("geta"), 255);
    EXPECT_EQ(call<int>("getl"), 255);
    EXPECT_EQ(call<int>("getsp"), 65535);
    EXPECT_EQ(call<int>("getpc"), 0);
    EXPECT_EQ(call<int>("gethalt"), 0);
    EXPECT_EQ(call<int>("getclockcycles"), 0);
    EXPECT_EQ(call<QString>("getinst"), "");
    EXPECT_EQ(call<QString>("getcrystal"), "4.0");
}

TEST_F(ServerBus, InterruptsAndResetChangeNothingWhileNoSimulationRuns)
{
    // The values are compared with themselves before and after, so the test doesn't depend on the
    // power-on settings.
    const int pc = call<int>("getpc");
    const int sp = call<int>("getsp");
    for (const char *method : {"i8085trap", "i8085rst75", "i8085rst65", "i8085rst55", "i8085intr", "i8085reset"})
        send(method);
    EXPECT_EQ(call<int>("getpc"), pc);
    EXPECT_EQ(call<int>("getsp"), sp);
    EXPECT_EQ(call<int>("getclockcycles"), 0);
    EXPECT_EQ(call<QString>("getinst"), "");
}

TEST_F(ServerBus, ASecondStartEndsAtOnceAndTheFirstKeepsTheService)
{
    std::unique_ptr<QProcess> second(start());
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    // An out-of-range read has a fixed answer, so it shows that the service still works without
    // relying on memory contents.
    EXPECT_EQ(call<int>("getmem", 65536), -1);
    // An answer alone could come from either process. The bus knows the process id behind the
    // name, and that must be the first program's.
    const QDBusReply<uint> owner = QDBusConnection::sessionBus().interface()->servicePid(service);
    ASSERT_TRUE(owner.isValid());
    EXPECT_EQ(static_cast<qint64>(owner.value()), program->processId());
}

// Under a file size limit smaller than its settings file the program's saves
// fail; it goes on serving, and the settings file it had stays whole.
TEST(ServerBusUnderFileSizeLimit, TheProgramGoesOnWhenItsSavesFail)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus: run under dbus-run-session";
    // Declared before the process, so it is destroyed after it.
    QTemporaryDir home;
    const QString settingsfile = home.filePath("config/8085 Kestrel/settings.ini");
    {
        // The inner scope matters: the destructor of QSettings writes the file, which has to be
        // whole before the program starts.
        QSettings stored(settingsfile, QSettings::IniFormat);
        for (int tip = 1; tip <= 3; ++tip)
            stored.setValue(QString("Tip %1").arg(tip), 1);
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child process before the program is loaded, so the limit applies to the program
    // and not to the test.
    program.setChildProcessModifier([] {
        // An ignored signal stays ignored in a started program. With the default action a write
        // over the limit would end the process, so surviving has to be the program's own doing.
        std::signal(SIGXFSZ, SIG_DFL); // as a shell starts it
        rlimit limit{};
        // Reading the limits first keeps the hard limit as it is; the soft one alone is lowered.
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024; // well below the settings the program writes
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start(KESTREL_PROGRAM, {});
    const auto answering = [] {
        QDBusInterface server(service, path, interface, QDBusConnection::sessionBus());
        return QDBusReply<int>(server.call("getmem", 0)).isValid();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return answering() || program.state() == QProcess::NotRunning; }, 30000));
    QTest::qWait(2000); // past the splash and the main window's first saves
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(answering());
    // A settings file cut short or emptied by a failed save would give 0 here.
    EXPECT_EQ(QSettings(settingsfile, QSettings::IniFormat).value("Tip 1").toInt(), 1);

    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    program.waitForFinished(5000);
}
