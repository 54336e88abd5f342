// The program's start: one copy per user, the splash, the data folder, the
// colour theme, then the main window, whose event loop the process lives in.
#include "common/apptitle.h"
#include "common/developerflags.h"
#include "common/filehelpers.h"
#include "common/ui/autosizelabel.h"
#include "debugwindows/ui/debugwindowset.h"
#include "help/deployment.h"
#include "help/ui/developerwindow.h"
#include "shell/colortheme.h"
#include "shell/datafolder.h"
#include "shell/mainwindow.h"
#include "shell/serveradaptor.h"
#include "shell/session.h"
#include "shell/singleinstance.h"
#include "shell/splash.h"
#include "shell/toolwindowcommands.h"

#include <QApplication>
#include <QDate>

namespace {

// Window positions and stacking requests work on X11, not on Wayland.
void choosex11platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace

int main(int argc, char *argv[])
{
    using namespace kestrel;
    ignorefilesizesignal();
    choosex11platform();
    QApplication app(argc, argv);
    keepcaptionswhole();

    singleinstance instance(userdatafolder());
    if (!instance.claim())
        return 0;

    const QString programfolder = QCoreApplication::applicationDirPath();
    apptitle = QStringLiteral("8085 Kestrel");
    showsplash(QDate::currentDate());
    developerflags = {};
    const QString datafolder = setupdatafolder(programfolder, userdatafolder());
    deployment = loaddeployment(deploymentfile(programfolder));
    loadcolortheme();

    session simulation(datafolder, programfolder);
    Form1 form(simulation);
    debugwindowset debugwindows(simulation.simulation(), simulation.dialogservice(), simulation.router().debugviews());
    registertoolwindows(simulation, form, debugwindows);
    new developeraccess(&form, form.centralWidget(), simulation.dialogservice(), datafolder);
    serveradaptor server(simulation.server());
    if (instance.ownsservice())
        server.registerobject();
    form.autostart();
    return QApplication::exec();
}
