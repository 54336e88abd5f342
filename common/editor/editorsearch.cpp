/*
 * Runs the find and replace dialogues for whichever editor the caller passes in. The last accepted
 * find text is the only state, so findnext can repeat it in another editor, while replaceall
 * neither reads nor changes it.
 */
#include "common/editor/editorsearch.h"

#include "common/dialogs.h"
#include "common/editor/edittextboxpro.h"

#include <algorithm>

namespace kestrel {

void editorsearch::find(edittextboxpro &editor)
{
    const QString answer = dialog.myinputbox("Find what:", editor.wordatcaret());
    if (answer.isEmpty())
        return;
    lastfindtext = answer;
    editor.findnext(lastfindtext);
}

void editorsearch::findnext(edittextboxpro &editor) const { editor.findnext(lastfindtext); }

void editorsearch::replaceall(edittextboxpro &editor)
{
    const QString find = dialog.myinputbox("Find what:", editor.wordatcaret());
    if (find.isEmpty())
        return;
    const QString replacement = dialog.myinputbox("Replace with:", find);
    if (replacement.isEmpty())
        return;
    const int count = editor.replaceall(find, replacement);
    dialog.mymsgbox(QString::number(count) + " words replaced.", msginfo);
}

QString leadingtabs(const QString &line)
{
    // The search ends at the first character that is no tab, so its distance from the start is the
    // count; an empty line gives 0.
    const auto tabs = std::find_if(line.begin(), line.end(), [](QChar c) { return c != '\t'; }) - line.begin();
    return QString(tabs, '\t');
}

} // namespace kestrel
