/*
 * Passes the cores' dialog requests to the program's own boxes and the text viewer. The quitting
 * flag lives in the shared dialogexchange: noteprogramclosing sets it, endedunanswered does so
 * through that function, and programclosing reads it.
 */
#include "common/ui/windowdialogs.h"

#include "common/apptitle.h"
#include "common/ui/dialogexchange.h"
#include "common/ui/infobox.h"
#include "common/ui/inputbox.h"
#include "common/ui/messagebox.h"
#include "common/ui/textviewer.h"
#include "common/ui/windowregistry.h"

#include <QWidget>

namespace kestrel {

// Without kestrel:: the name would find this member itself, which takes no title.
int32_t windowdialogs::mymsgbox(const QString &text, int32_t style) { return kestrel::mymsgbox(text, style, apptitle); }

QString windowdialogs::myinputbox(const QString &prompt, const QString &defaulttext)
{
    return kestrel::myinputbox(prompt, apptitle, defaulttext);
}

// Passes nullptr when no window of that number is open.
void windowdialogs::showmessage(int window, const QString &text) { kestrel::showmessage(openwindow(window), text); }

void windowdialogs::showtext(const QString &caption, const QString &text) { showviewer(caption, text); }

bool windowdialogs::programclosing() const { return dialogexchange.programclosing; }

void noteprogramclosing() { dialogexchange.programclosing = true; }

bool endedunanswered(const QWidget &box)
{
    if (!box.isVisible())
        return false;
    noteprogramclosing();
    return true;
}

} // namespace kestrel
