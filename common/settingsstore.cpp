#include "common/settingsstore.h"

#include <QSettings>

#include <algorithm>

namespace kestrel {

namespace {

QSettings store() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "8085 Kestrel", "settings"); }

QString text(const settingname &name) { return QString::fromLatin1(name.c_str(), static_cast<qsizetype>(name.size())); }

} // namespace

QString getsetting(const QString &name, const QString &defaultvalue)
{
    QSettings settings = store();
    const QVariant value = settings.value(name);
    if (value.isValid())
        return value.toString();
    settings.setValue(name, defaultvalue);
    return defaultvalue;
}

int32_t getsettingnum(const QString &name, int32_t defaultvalue)
{
    QSettings settings = store();
    bool ok = false;
    const int32_t value = settings.value(name).toInt(&ok);
    if (ok)
        return value;
    settings.setValue(name, defaultvalue);
    return defaultvalue;
}

void savesetting(const QString &name, const QString &text) { store().setValue(name, text); }

void savesettingnum(const QString &name, int32_t value) { store().setValue(name, value); }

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
