#include "common/settingsstore.h"

#include "common/filehelpers.h"

#include <QFile>
#include <QSettings>

#include <algorithm>

namespace kestrel {

namespace {

QSettings store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings"); }

QString text(const settingname &name) { return QString::fromLatin1(name.c_str(), static_cast<qsizetype>(name.size())); }

// The file holds one line "name=value" per value (line breaks in values are
// escaped), so a file cut short has fewer whole lines than values.
bool iswhole(const QByteArray &file, qsizetype values)
{
    if (!file.isEmpty() && !file.endsWith('\n'))
        return false;
    qsizetype lines = 0;
    for (const QByteArray &line : file.split('\n'))
        lines += line.contains('=') ? 1 : 0;
    return lines == values;
}

// QSettings writes through QSaveFile, which puts a file that a full disk or
// the file size limit cut short in place of the old one: the failed flush at
// its commit goes unnoticed. So the file is read back, and when it is not
// whole the bytes it had before are put back; the new value is then lost,
// as a failed write is.
void storevalue(QSettings &settings, const QString &name, const QVariant &value)
{
    QFile file(settings.fileName());
    const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    settings.setValue(name, value);
    settings.sync();
    if (file.open(QIODevice::ReadOnly) && iswhole(file.readAll(), settings.allKeys().size()))
        return;
    file.close();
    if (before.isEmpty())
        QFile::remove(file.fileName());
    else
        replacefile(file.fileName(), before);
}

} // namespace

QString getsetting(const QString &name, const QString &defaultvalue)
{
    QSettings settings = store();
    const QVariant value = settings.value(name);
    if (value.isValid())
        return value.toString();
    storevalue(settings, name, defaultvalue);
    return defaultvalue;
}

int32_t getsettingnum(const QString &name, int32_t defaultvalue)
{
    QSettings settings = store();
    bool ok = false;
    const int32_t value = settings.value(name).toInt(&ok);
    if (ok)
        return value;
    storevalue(settings, name, defaultvalue);
    return defaultvalue;
}

void savesetting(const QString &name, const QString &text)
{
    QSettings settings = store();
    storevalue(settings, name, text);
}

void savesettingnum(const QString &name, int32_t value)
{
    QSettings settings = store();
    storevalue(settings, name, value);
}

QString getsetting(const textsetting &setting)
{
    return getsetting(text(setting.name), QString::fromLatin1(setting.defaultvalue));
}

QString getsetting(const textsettingname &setting, const QString &defaultvalue)
{
    return getsetting(text(setting.name), defaultvalue);
}

int32_t getsettingnum(const numbersetting &setting)
{
    return std::clamp(getsettingnum(text(setting.name), setting.defaultvalue), setting.lowest, setting.highest);
}

void savesetting(const textsetting &setting, const QString &value) { savesetting(text(setting.name), value); }

void savesetting(const textsettingname &setting, const QString &value) { savesetting(text(setting.name), value); }

void savesettingnum(const numbersetting &setting, int32_t value) { savesettingnum(text(setting.name), value); }

QString dumpsettings()
{
    QSettings settings = store();
    QString result;
    int index = 0;
    for (const QString &name : settings.allKeys())
        result += QString::number(index++) + '\t' + name + '\t' + settings.value(name).toString() + "\r\n";
    return result;
}

} // namespace kestrel
