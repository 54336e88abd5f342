#include "help/deployment.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace kestrel {

namespace {

bool validhost(const QString &host)
{
    if (host.isEmpty() || host.contains(QRegularExpression(QStringLiteral("[\\s/?#@\\\\]"))))
        return false;
    QUrl url;
    url.setHost(host, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

} // namespace

deploymentsettings loaddeployment(const QString &path)
{
    deploymentsettings settings;
    if (!QFileInfo(path).isFile())
        return settings;
    QSettings file(path, QSettings::IniFormat);
    const QString scheme = file.value("Web/Scheme", settings.webscheme).toString().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        settings.webscheme = scheme;
    settings.webport = settings.webscheme == QLatin1String("https") ? 443 : 80;
    bool isnumber = false;
    const int port = file.value("Web/Port", settings.webport).toInt(&isnumber);
    if (isnumber && port >= 1 && port <= 65535)
        settings.webport = port;
    const QString host = file.value("Web/Host", settings.webhost).toString().trimmed();
    if (validhost(host))
        settings.webhost = host;
    settings.websitename = file.value("Web/Site Name", settings.websitename).toString();
    settings.websiteaddress = file.value("Web/Site Address", settings.websiteaddress).toString();
    settings.developeraccesscode = file.value("Developer/Access Code SHA256").toString().trimmed().toLower();
    return settings;
}

QString deploymentfile(const QString &programfolder) { return programfolder + "/deployment.ini"; }

bool developeraccesscodematches(const deploymentsettings &settings, const QString &typed)
{
    if (settings.developeraccesscode.isEmpty())
        return false;
    const QByteArray digest = QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256).toHex();
    return digest == settings.developeraccesscode.toLatin1();
}

} // namespace kestrel
