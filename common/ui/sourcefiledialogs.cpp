/*
 * Answers the source windows' file and print requests with Qt's static file dialogs and the shared
 * print command, taking titles and filter from one sourcefilekind. Callers get the class only
 * through the factory at the end.
 */
#include "common/ui/sourcefiledialogs.h"

#include "common/ui/printtext.h"

#include <QFileDialog>

namespace kestrel {

namespace {

class standarddialogs : public sourcefiledialogs {
public:
    explicit standarddialogs(const sourcefilekind &kind) : kind(kind) {}

    QString opensource(QWidget *parent, const QString &folder) override
    {
        return QFileDialog::getOpenFileName(parent, kind.opentitle, folder, kind.filter);
    }

    QString savesourceas(QWidget *parent, const QString &folder) override
    {
        // The path returned may name an existing file; the null argument leaves the chosen filter
        // unreported.
        return QFileDialog::getSaveFileName(parent, kind.savetitle, folder, kind.filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    void print(QWidget *parent, const QString &title, const QString &text) override
    {
        printwithdialog(parent, title, text);
    }

private:
    sourcefilekind kind;
};

} // namespace

std::unique_ptr<sourcefiledialogs> standardsourcefiledialogs(const sourcefilekind &kind)
{
    return std::make_unique<standarddialogs>(kind);
}

} // namespace kestrel
