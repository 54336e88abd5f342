// The windows built apart from the main window give it their menu commands
// (shell/menucommands.h); an item without one stays disabled. The auto
// start opens the windows through the same commands.
#pragma once

namespace kestrel {

class Form1;
class debugwindowset;
class session;

void registertoolwindows(session &simulation, Form1 &form, debugwindowset &debug);

} // namespace kestrel
