// The help viewer "Viewer": the topic grid of a manual on the left, a bar
// that moves the border, and the manual's text on the right. It shows one of
// the three manuals of the data folder at a time, jumps to the line of a
// clicked entry, folds a topic's subtopics, and copies (plain, RTF, HTML),
// prints and resizes the text. It keeps its place, size, border, font size
// and always-on-top state in the settings.
#pragma once

#include "common/ui/mousewheel.h"
#include "common/ui/themedwindow.h"
#include "help/helptext.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTableWidget;
class QTextEdit;

namespace kestrel {

constexpr int helpviewerwindow = 67;

enum class helpmanual { none = 0, helptopics = 1, basiccompilerreferencemanual = 2, externalmodulesmanual = 3 };

class Form67 : public QWidget, public themedwindow, public mousewheelreceiver {
    Q_OBJECT
public:
    using printfunction = void (*)(QWidget *parent, const QString &title, const QString &text);

    explicit Form67(const QString &datafolder);

    // Shows the manual: caption, then the file "*<name>.txt" of the data
    // folder; a missing file leaves the text, grid and mode as they were.
    void showmanual(helpmanual manual);
    helpmanual helpmode() const { return mode; }
    const helpdocument &document() const { return help; }

    // The BASIC editor's assistant: the grid entry of the text's first word,
    // in the BASIC manual only.
    void focuskeyword(const QString &text);
    // The manual's HTML (its body only) on the clipboard.
    void exporthtml(bool bodyonly);

    void settheme() override {} // the viewer keeps its own colours
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override;

    // The commands of the pop-up menus.
    void menucopy();
    void menucopyrtf();
    void menuprint();
    void menufontincrease();
    void menufontdecrease();
    void menufontreset();
    void menualwaysontop();
    void menushowall();
    void menuhideall();

    // The click on a grid row and the double click that folds a topic.
    void entryclick(int row);
    void fold(int row);
    // The line at the top of the text pane.
    int topline() const;

    // The printer dialog and printout; tests replace it.
    static inline printfunction printer = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void parsehelptext(const QString &text);
    void stylehelptext();
    void layout();
    void ontoptoggle();
    void setfontsize(int size);
    void showrows(bool subtopics);
    // The selection as offsets in the document's text, the whole text when none.
    std::pair<qsizetype, qsizetype> selectedrange() const;

    QString datafolder;
    helpdocument help;
    helpmanual mode = helpmanual::none;
    int focuspane = 2;
    bool splitterdrag = false;
    int splittergrab = 0;
    bool resizing = false;

    QTableWidget *Grid1 = nullptr;
    QLabel *Label1;
    QTextEdit *Text1;
    QCheckBox *Check1;
    QMenu *menu1;
    QMenu *menu2;
    QAction *alwaysontopitem;
};

// Opens the viewer (or takes the open one) and shows the manual.
Form67 *showhelpmanual(helpmanual manual, const QString &datafolder);

// The open viewer, or nullptr.
Form67 *openhelpviewer();

// The BASIC editor's reference assistant: the open viewer shows the entry of
// the word; with the viewer closed nothing happens.
void followbasickeyword(const QString &word);

} // namespace kestrel
