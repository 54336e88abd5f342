/*
 * Passes each dialog call on to the free function that does the work, filling in the application
 * title or the window that belongs to a window number.
 */
#include "common/windowdialogs.h"

#include "common/apptitle.h"
#include "common/infobox.h"
#include "common/inputbox.h"
#include "common/messagebox.h"
#include "common/textviewer.h"
#include "common/windowregistry.h"

namespace kestrel {

// Unqualified, the name would find this member and not the free function.
int32_t windowdialogs::mymsgbox(const QString &text, int32_t style) { return kestrel::mymsgbox(text, style, apptitle); }

QString windowdialogs::myinputbox(const QString &prompt, const QString &defaulttext)
{
    return kestrel::myinputbox(prompt, apptitle, defaulttext);
}

void windowdialogs::showmessage(int window, const QString &text) { kestrel::showmessage(openwindow(window), text); }

void windowdialogs::showtext(const QString &caption, const QString &text) { showviewer(caption, text); }

} // namespace kestrel
