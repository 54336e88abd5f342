// The settings of a deployment: where the maker's web server is, how the
// program names it, and the developer access code. They are kept apart from
// the user settings, in "deployment.ini" in the program folder, which the
// program only reads; a bug report never carries them.
//
//   [Web]
//   Scheme=http                 http or https
//   Host=www.quillbyte.example  host name or address
//   Port=80                     1..65535; the scheme's own port when missing
//   Site Name=Quillbyte         the web site's name in the status texts
//   Site Address=http://www.quillbyte.example/
//   [Developer]
//   Access Code SHA256=         hex SHA-256 of the code; empty: F12 asks nothing
#pragma once

#include <QString>

namespace kestrel {

struct deploymentsettings {
    QString webscheme = QStringLiteral("http");
    QString webhost = QStringLiteral("www.quillbyte.example");
    int webport = 80;
    QString websitename = QStringLiteral("Quillbyte");
    QString websiteaddress = QStringLiteral("http://www.quillbyte.example/");
    // The access code of the developer panel, as the hex SHA-256 digest of
    // its UTF-8 bytes, so that the file never holds the code itself.
    QString developeraccesscode;
};

// The deployment of this process: set at start-up, read by the windows.
inline deploymentsettings deployment;

// The file's values over the defaults; a missing file or a value that is
// not valid (another scheme, a port out of range, a host with blanks or
// slashes) keeps the default.
deploymentsettings loaddeployment(const QString &path);

// The file of a program in programfolder.
QString deploymentfile(const QString &programfolder);

// Whether the typed text is the access code; never with an empty code.
bool developeraccesscodematches(const deploymentsettings &settings, const QString &typed);

} // namespace kestrel
