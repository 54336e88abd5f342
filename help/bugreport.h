// The bug report: the user's report with a system report of the settings and
// the last used files, sent to the maker's web server as one form post of
// the fields xpackage, xname, xemail and xmessage.
#pragma once

#include "help/webconnection.h"

#include <QString>

namespace kestrel {

struct deploymentsettings;

// The path on the web host that takes the form.
inline constexpr char bugreportpath[] = "/bugreport.php";

// A file of the system report larger than this is named but not attached.
inline constexpr qint64 maximumreportfile = 256 * 1024;

// The settings dump and the last used HEX, BAS and ASM files, every line
// ended by CR LF, framed by lines of asterisks.
QString systemreport();

// The user's report without its trailing line ends, four CR LF, the
// supplement's head line and the system report.
QString fullreport(const QString &userreport, const QString &system);

// The form's "xpackage": the title up to its first blank, then "Kestrel".
QString reportpackage();

// The urlencoded form body of the four fields.
QByteArray reportformbody(const QString &name, const QString &email, const QString &message);

// Name, e-mail and report are given, and the e-mail holds "@" and ".".
bool reportfieldsvalid(const QString &name, const QString &email, const QString &userreport);

class bugreportview {
public:
    virtual void setstatus(const QString &text) = 0;
    virtual void setsendenabled(bool enabled) = 0;
    // Replaces the clipboard's content by the text.
    virtual void setclipboard(const QString &text) = 0;
    // The notice of a report that went through.
    virtual void reportsentnotice(const QString &text) = 0;

protected:
    ~bugreportview() = default;
};

class bugreport : private postlistener {
public:
    bugreport(bugreportview &view, formposter &poster, const deploymentsettings &settings);

    // "Send Report!".
    void send(const QString &name, const QString &email, const QString &userreport, const QString &system);
    // The window closes: a post under way ends unseen.
    void close();

    bool sending() const { return state != idle; }
    bool reportsent() const { return sent; }

private:
    enum reportstate { idle, posting };

    void postsending() override;
    void postfinished(bool accepted) override;

    bugreportview &view;
    formposter &poster;
    const deploymentsettings &settings;
    reportstate state = idle;
    bool sent = false;
    QString report; // the full report of the send under way
};

} // namespace kestrel
