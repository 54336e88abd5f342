// The "Bug Report Interface" window: the user's name, e-mail address and
// report, the system report that goes with it (shown whole, read-only), and
// the send, info and close buttons with a status line. There is one
// instance; showbugreportwindow opens it or brings the open one up. The
// "Bug Report Interface Info" window explains what is sent.
#pragma once

#include "common/ui/themedwindow.h"
#include "help/bugreport.h"
#include "help/ui/webtransports.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace kestrel {

class Form61 : public QDialog, public themedwindow, private bugreportview {
    Q_OBJECT
public:
    Form61();

    void settheme() override;
    networkposter &poster() { return Winsock1; }

public slots:
    void reject() override; // "Close" and Esc

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setstatus(const QString &text) override;
    void setsendenabled(bool enabled) override;
    void setclipboard(const QString &text) override;
    void reportsentnotice(const QString &text) override;
    void sendreport();

    QLabel *Label1;
    QLineEdit *qname;
    QLabel *Label2;
    QLineEdit *qemail;
    QLabel *Label3;
    QPlainTextEdit *qusrreport;
    QLabel *Label4;
    QTextEdit *qsysreport;
    QPushButton *Command3;
    QPushButton *Command2;
    QPushButton *Command1;
    QLabel *qstatus;
    networkposter Winsock1;
    bugreport report;
};

class Form62 : public QDialog, public themedwindow {
    Q_OBJECT
public:
    explicit Form62(QWidget *parent = nullptr);
    void settheme() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *text;
};

// The 22 lines of the info window, joined by CR LF.
QString bugreportinfotext();

Form61 *showbugreportwindow();

} // namespace kestrel
