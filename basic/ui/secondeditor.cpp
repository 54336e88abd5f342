/*
 * Runs a BASIC editor window on the base class's menus, loading and closing, and adds a definition
 * search and text formatting. The folder starts from a stored setting; afterwards choosefolder
 * changes the member and the setting together, so the next window starts where this one last
 * worked.
 */
#include "basic/ui/secondeditor.h"

#include "basic/basicsourcefile.h"
#include "common/editor/edittextboxpro.h"
#include "common/filehelpers.h"
#include "common/settingsstore.h"
#include "common/ui/windowregistry.h"
#include "engine/programfiles.h"

#include <QCloseEvent>
#include <QFileInfo>

namespace kestrel {

Form65::Form65(const basicwindowlinks &links) : basiceditorwindow(secondeditorwindow, links, 6375)
{
    menu1 = addmenu(menuBar(), "menu1", "&File", filemenuitems());
    std::vector<menuitem> edit = editmenuitems();
    edit.push_back({"menudefinition", "&Definition", Qt::CTRL | Qt::Key_D, [this] { menudefinition(); }});
    edit.push_back({"menuformat", "Format Text", QKeyCombination(Qt::Key_F12), [this] { edittextboxpro1->formattext(); }});
    menu2 = addmenu(menuBar(), "menu2", "&Edit", edit);
    setupeditor(false);
    folder = getsetting(settings::lastpath2, programs.lastpath);
}

void Form65::choosefolder(const QString &chosen)
{
    folder = chosen;
    savesetting(settings::lastpath2, chosen);
}

void Form65::menudefinition()
{
    const QString word = edittextboxpro1->wordatcaret();
    if (word.isEmpty())
        return;
    // Each search text is tried in turn; a hit does not end the loop.
    for (const QString &text : definitionsearches(word))
        edittextboxpro1->findnext(text);
}

void Form65::prikazifajl(const QString &imefajla, int32_t errorline)
{
    show();
    raise();
    yieldonce();
    if (imefajla.isEmpty())
        return;
    const QFileInfo file(imefajla);
    choosefolder(folderof(imefajla));
    setname(file.fileName());
    if (!loadtext(folder + file.fileName()) || errorline == 0)
        return;
    edittextboxpro1->markline(errorline);
    edittextboxpro1->gotoline(errorline);
}

void Form65::closeEvent(QCloseEvent *event)
{
    closing();
    event->accept();
}

Form65 *showsecondeditor(const basicwindowlinks &links)
{
    return raiseorcreate<Form65>(secondeditorwindow, links);
}

} // namespace kestrel
