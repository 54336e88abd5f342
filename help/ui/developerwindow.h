// The hidden developer panel "Quillbyte Panel" with its six switches and the
// keyword lists' load logs, and the main window's way to it: F12 asks for
// the deployment's access code, which shows the "QB" button that opens the
// panel.
#pragma once

#include <QDialog>
#include <QObject>

#include <array>

class QCheckBox;
class QPlainTextEdit;

namespace kestrel {

class dialogs;
class panellabel;

class Form09 : public QDialog {
    Q_OBJECT
public:
    // datafolder ends in "/"; qbbutton is the main window's "QB" button,
    // which "Hide QB Panel button" hides.
    Form09(dialogs &dialog, const QString &datafolder, QWidget *qbbutton);

    void refreshswitches();
    void showloadlog(const QString &name, QString (*takelog)());
    void savelogfile();

private:
    dialogs &dialog;
    QString datafolder;
    QString loadlogname;
    std::array<QCheckBox *, 6> switches{};
    QPlainTextEdit *tabla;
};

// Gives the main window its F12 prompt and its hidden "QB" button
// (cmd_quillbyte_panel), which opens the one developer panel.
class developeraccess : public QObject {
    Q_OBJECT
public:
    // surface is the main window's area below the menu bar.
    developeraccess(QWidget *mainwindow, QWidget *surface, dialogs &dialog, const QString &datafolder);

    // F12: asks for the code when the deployment has one; the right code
    // shows the button.
    void f12prompt();
    void openpanel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *mainwindow;
    dialogs &dialog;
    QString datafolder;
    panellabel *cmd_quillbyte_panel;
};

} // namespace kestrel
