// The program's start: one copy per user, the splash, the data folder, the
// colour theme, then the main window, whose event loop the process lives in.
#include "asm/ui/asmwindow.h"
#include "asm/ui/disasmwindow.h"
#include "asm/ui/interactivewindow.h"
#include "basic/ui/basicwindow.h"
#include "common/apptitle.h"
#include "common/appversion.h"
#include "common/developerflags.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/breakpointswindow.h"
#include "debugwindows/ui/debugwindowset.h"
#include "debugwindows/ui/logviewerwindow.h"
#include "engine/simulator.h"
#include "help/abouttext.h"
#include "help/deployment.h"
#include "help/ui/bugreportwindow.h"
#include "help/ui/developerwindow.h"
#include "help/ui/helpviewer.h"
#include "help/ui/updatewindow.h"
#include "shell/colortheme.h"
#include "shell/datafolder.h"
#include "shell/mainwindow.h"
#include "shell/menucommands.h"
#include "shell/serveradaptor.h"
#include "shell/session.h"
#include "shell/singleinstance.h"
#include "shell/splash.h"

#include <QApplication>
#include <QDate>

namespace {

// Window positions and stacking requests work on X11, not on Wayland.
void choosex11platform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The windows built apart from the main window give it their menu commands
// here (shell/menucommands.h); an item without one stays disabled.
void registertoolwindows(kestrel::session &simulation, kestrel::Form1 &form, kestrel::debugwindowset &debug)
{
    using namespace kestrel;
    setmenucommand("menuassembler", [&simulation, &form] {
        showasmwindow({simulation.simulation(), simulation.programs(), simulation.dialogservice(), &form});
    });
    const QString datafolder = simulation.simulation().datafolder;
    setmenucommand("menucompiler", [&simulation, &form, datafolder] {
        basicwindowlinks links{simulation.simulation(), simulation.programs(), simulation.dialogservice(), &form};
        links.reloadasmwindow = [] {
            if (auto *assembler = qobject_cast<Form6 *>(openwindow(assemblerwindow)))
                assembler->autostartload();
        };
        links.appversion = appversion;
        links.showreferencemanual = [datafolder] { showhelpmanual(helpmanual::basiccompilerreferencemanual, datafolder); };
        links.followkeyword = followbasickeyword;
        showbasicwindow(links);
    });
    setmenucommand("menudisassembler", [&simulation] {
        showdisasmwindow({simulation.simulation(), simulation.programs(), simulation.dialogservice()});
    });
    const std::pair<const char *, helpmanual> manuals[] = {
        {"menuhelptopics", helpmanual::helptopics},
        {"menubasiccompilerreferencemanual", helpmanual::basiccompilerreferencemanual},
        {"menuexternalmodulesmanual", helpmanual::externalmodulesmanual},
    };
    for (const auto &[item, manual] : manuals)
        setmenucommand(item, [manual, datafolder] { showhelpmanual(manual, datafolder); });
    setmenucommand("menuupdates", [] { showupdatewindow(); });
    setmenucommand("menubugreport", [] { showbugreportwindow(); });
    setmenucommand("menuabout", [&simulation] { menuabout(simulation.dialogservice(), deployment); });
    setmenucommand("menueditor", [&debug] { debug.showmemoryeditor(0); });
    setmenucommand("menueditor2", [&debug] { debug.showmemoryeditor(1); });
    setmenucommand("menueditor3", [&debug] { debug.showmemoryeditor(2); });
    setmenucommand("menuio", [&debug] { debug.showioportseditor(); });
    setmenucommand("menuperipheral", [&debug] { debug.showperipheraldevices(); });
    setmenucommand("menubreak", [&simulation] {
        showbreakpointswindow({simulation.simulation(), simulation.programs(), simulation.dialogservice(),
                               simulation.router().debugviews()});
    });
    setmenucommand("menulogviewer", [&simulation] {
        showlogviewerwindow({simulation.simulation(), simulation.programs(), simulation.dialogservice(),
                             simulation.router().debugviews()});
    });
    setmenucommand("menuinteractive", [&simulation] {
        showinteractivewindow({simulation.simulation(), simulation.programs(), simulation.dialogservice()});
    });
    setmenucommand("menuwatch", [&simulation, &debug] { debug.showwatchvariables(simulation.watches()); });
}

} // namespace

int main(int argc, char *argv[])
{
    using namespace kestrel;
    choosex11platform();
    QApplication app(argc, argv);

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
