// Small helpers for plain text: blanks at the ends of a text, and bytes of
// unknown encoding (UTF-8 when they are valid UTF-8, else Latin-1, so that
// no byte is lost).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace kestrel {

// The text without the blanks (spaces only, not TABs) at both ends.
inline QString trimblanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return text.mid(first, last - first);
}

inline QString decodeplaintext(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace kestrel
