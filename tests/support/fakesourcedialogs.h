// File and printer dialogs that answer in place of the user, and whole-file
// reads and writes for the source window tests.
#pragma once

#include "common/ui/sourcefiledialogs.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kestreltest {

// Over the window's own dialog interface (sourcefiledialogs or one that
// extends it).
template <typename dialogsinterface = kestrel::sourcefiledialogs>
class fakesourcedialogs : public dialogsinterface {
public:
    QString openanswer;
    QString saveanswer;
    int saveasked = 0;
    std::vector<std::pair<QString, QString>> printed; // titles and texts

    QString opensource(QWidget *, const QString &) override { return openanswer; }
    QString savesourceas(QWidget *, const QString &) override
    {
        ++saveasked;
        return saveanswer;
    }
    void print(QWidget *, const QString &title, const QString &text) override { printed.emplace_back(title, text); }
};

// The file's bytes; empty when it cannot be read.
inline QByteArray bytesof(const QString &path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

inline void writebytes(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    if (executable)
        out.setPermissions(out.permissions() | QFileDevice::ExeOwner);
}

} // namespace kestreltest
