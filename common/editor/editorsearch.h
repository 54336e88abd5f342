// Find, Find Next and Replace All of the source windows, over one code
// editor, with the prompts of the program's own input box.
#pragma once

#include <QString>

namespace kestrel {

class dialogs;
class edittextboxpro;

class editorsearch {
public:
    explicit editorsearch(dialogs &dialog) : dialog(dialog) {}

    // Asks "Find what:" with the word at the caret; a non-empty answer is
    // searched and kept for findnext, an empty one changes nothing.
    void find(edittextboxpro &editor);
    void findnext(edittextboxpro &editor) const;
    // Asks "Find what:" and "Replace with:"; replaces every occurrence and
    // says how many. Either answer empty: nothing happens.
    void replaceall(edittextboxpro &editor);

private:
    dialogs &dialog;
    QString lastfindtext;
};

// The tab characters that begin the line (all of it when it holds only tabs).
QString leadingtabs(const QString &line);

} // namespace kestrel
