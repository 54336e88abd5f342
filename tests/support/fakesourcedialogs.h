// File and printer dialogs that answer in place of the user.
#pragma once

#include "common/ui/sourcefiledialogs.h"

#include <QString>

#include <utility>
#include <vector>

namespace kestreltest {

class fakesourcedialogs : public kestrel::sourcefiledialogs {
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

} // namespace kestreltest
