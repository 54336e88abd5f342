// The "Check For Updates" window: a button that fetches the maker's version
// history, a result label, the version log and a status line. There is one
// instance; showupdatewindow opens it or brings the open one up.
#pragma once

#include "common/ui/themedwindow.h"
#include "help/ui/webtransports.h"
#include "help/updatecheck.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kestrel {

class Form60 : public QWidget, public themedwindow, private updateview {
    Q_OBJECT
public:
    Form60();

    void settheme() override;
    updatecheck &check() { return versioncheck; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setstatus(const QString &text) override;
    void setgoonlineenabled(bool enabled) override;
    void showresult(updateresult result) override;
    void setlog(const QString &text) override;

    QPushButton *Command1;
    QLabel *mystatus2;
    QLabel *mystatus3;
    QPlainTextEdit *tabla;
    QLabel *mystatus;
    socketstream Winsock1;
    updatecheck versioncheck;
};

Form60 *showupdatewindow();

} // namespace kestrel
