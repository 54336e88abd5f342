// The file and printer dialogs of the assembler window. The window asks
// through this interface, so that tests can answer in place of the user.
#pragma once

#include <QString>

class QWidget;

namespace kestrel {

class asmfiledialogs {
public:
    virtual ~asmfiledialogs() = default;

    // The chosen file's full path, "" after Cancel; folder ends in "/".
    virtual QString opensource(QWidget *parent, const QString &folder) = 0;
    virtual QString savesourceas(QWidget *parent, const QString &folder) = 0;
    // "Please Locate TASM Assembler Executable File".
    virtual QString locatetasm(QWidget *parent, const QString &folder) = 0;
    // The printer dialog, then the text in the printer font under the title.
    virtual void print(QWidget *parent, const QString &title, const QString &text) = 0;
};

// The standard file dialogs and the program's Print command.
class standardasmfiledialogs : public asmfiledialogs {
public:
    QString opensource(QWidget *parent, const QString &folder) override;
    QString savesourceas(QWidget *parent, const QString &folder) override;
    QString locatetasm(QWidget *parent, const QString &folder) override;
    void print(QWidget *parent, const QString &title, const QString &text) override;
};

} // namespace kestrel
