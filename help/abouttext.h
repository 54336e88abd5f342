// The Help menu's About box.
#pragma once

#include <QString>

namespace kestrel {

class dialogs;
struct deploymentsettings;

// The title and version, then the address of the web site, lines joined by
// CR LF.
QString abouttext(const deploymentsettings &settings);

// The Help menu's About: the text in the own message box with an OK button.
void menuabout(dialogs &dialog, const deploymentsettings &settings);

} // namespace kestrel
