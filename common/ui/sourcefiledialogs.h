// The file and printer dialogs of the source windows. A window asks through
// this interface, so that tests can answer in place of the user.
#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace kestrel {

class sourcefiledialogs {
public:
    virtual ~sourcefiledialogs() = default;

    // The chosen file's full path, "" after Cancel; folder ends in "/".
    virtual QString opensource(QWidget *parent, const QString &folder) = 0;
    virtual QString savesourceas(QWidget *parent, const QString &folder) = 0;
    // The printer dialog, then the text in the printer font under the title.
    virtual void print(QWidget *parent, const QString &title, const QString &text) = 0;
};

// The titles and the filter (Qt's form, "Name (*.ext);;All files (*.*)")
// of one kind of source file.
struct sourcefilekind {
    QString opentitle;
    QString savetitle;
    QString filter;
};

// The standard file dialogs (the save dialog does not ask about replacing:
// the windows ask themselves) and the program's Print command.
std::unique_ptr<sourcefiledialogs> standardsourcefiledialogs(const sourcefilekind &kind);

} // namespace kestrel
