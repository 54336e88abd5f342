/*
 * Connects menu item names to the functions that open the tool windows. Registering opens nothing
 * itself: the lambdas run when their command is chosen, and collect the simulation, the programs
 * and the dialog service from the session at that moment. They hold references to the session, the
 * main window and the debug window set, so these three must outlive the registered commands.
 */
#include "shell/toolwindowcommands.h"

#include "asm/ui/asmwindow.h"
#include "asm/ui/disasmwindow.h"
#include "asm/ui/interactivewindow.h"
#include "basic/ui/basicwindow.h"
#include "common/appversion.h"
#include "common/ui/windowregistry.h"
#include "debugwindows/ui/breakpointswindow.h"
#include "debugwindows/ui/debugwindowset.h"
#include "debugwindows/ui/logviewerwindow.h"
#include "engine/simulator.h"
#include "help/abouttext.h"
#include "help/deployment.h"
#include "help/ui/bugreportwindow.h"
#include "help/ui/helpviewer.h"
#include "help/ui/updatewindow.h"
#include "shell/mainwindow.h"
#include "shell/menucommands.h"
#include "shell/session.h"

namespace kestrel {

void registertoolwindows(session &simulation, Form1 &form, debugwindowset &debug)
{
    setmenucommand("menuassembler", [&simulation, &form] {
        showasmwindow({simulation.simulation(), simulation.programs(), simulation.dialogservice(), &form});
    });
    // A copy made once, at registration: the lambdas below carry their own copies, and a later
    // change of the simulation's data folder does not reach them.
    const QString datafolder = simulation.simulation().datafolder;
    setmenucommand("menucompiler", [&simulation, &form, datafolder] {
        basicwindowlinks links{simulation.simulation(), simulation.programs(), simulation.dialogservice(), &form};
        // Looks the assembler window up at the time of the call instead of keeping a pointer, as
        // the user may have closed it since. With no such window the cast gives null and nothing
        // is reloaded.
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
    // manual and datafolder are captured by value because the array and the loop variables are
    // gone when the command runs.
    for (const auto &[item, manual] : manuals)
        setmenucommand(item, [manual, datafolder] { showhelpmanual(manual, datafolder); });
    setmenucommand("menuupdates", [] { showupdatewindow(); });
    setmenucommand("menubugreport", [] { showbugreportwindow(); });
    setmenucommand("menuabout", [&simulation] { menuabout(simulation.dialogservice(), deployment); });
    // The editors are numbered from 0 while the item names count from 1: "menueditor3" opens
    // editor 2.
    setmenucommand("menueditor", [&debug] { debug.showmemoryeditor(0); });
    setmenucommand("menueditor2", [&debug] { debug.showmemoryeditor(1); });
    setmenucommand("menueditor3", [&debug] { debug.showmemoryeditor(2); });
    setmenucommand("menuio", [&debug] { debug.showioportseditor(); });
    setmenucommand("menuperipheral", [&debug] { debug.showperipheraldevices(); });
    // Breakpoints and log viewer also receive the router's table of debugging views, through which
    // viewrouter forwards the engine's calls to open windows.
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


} // namespace kestrel
