// The second BASIC editor: a second BASIC file beside the compiler window,
// typically an included one. It edits, files and prints; it keeps the folder
// of its own file in "Last Path 2" and never changes the last path. The
// compiler opens it at the error line of an included file.
#pragma once

#include "basic/ui/basiceditorwindow.h"

namespace kestrel {

constexpr int secondeditorwindow = 65;

class Form65 : public basiceditorwindow {
    Q_OBJECT
public:
    explicit Form65(const basicwindowlinks &links);

    // Shows the file at the path and marks and shows the line (0: none);
    // unsaved text of this window is replaced without a question.
    void prikazifajl(const QString &imefajla, int32_t errorline);
    void menudefinition();

protected:
    QString dialogfolder() const override { return folder; }
    void choosefolder(const QString &chosen) override;
    void closeEvent(QCloseEvent *event) override;
};

// Opens the second editor, or shows and raises the one that is open.
Form65 *showsecondeditor(const basicwindowlinks &links);

} // namespace kestrel
