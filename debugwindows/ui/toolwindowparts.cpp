/*
 * Ties a check box to a window's topmost state and its saved setting, and turns wheel movement
 * into scroll bar steps. Clicking and restoring both go through apply.
 */
#include "debugwindows/ui/toolwindowparts.h"

#include "common/settingsstore.h"
#include "common/ui/alwaysontop.h"

#include <QCheckBox>
#include <QScrollBar>

#include <algorithm>

namespace kestrel {

namespace {

void apply(QWidget *window, bool ontop)
{
    if (ontop)
        setalwaysontop(window);
    else
        releasealwaysontop(window);
}

} // namespace

QCheckBox *makeontopbox(QWidget *window, int number, QWidget *parent)
{
    auto *box = new QCheckBox(QStringLiteral("Always On Top"), parent);
    box->setObjectName("Check1");
    // setChecked does not emit clicked, so restoreontop can set the box without saving the setting
    // again.
    QObject::connect(box, &QCheckBox::clicked, window, [window, number](bool checked) {
        apply(window, checked);
        savesetting(settings::ontop(number), checked ? "1" : "0");
    });
    return box;
}

void restoreontop(QCheckBox *box, QWidget *window, int number)
{
    if (getsetting(settings::savealwaysontop) != QLatin1String("1"))
        return;
    box->setChecked(getsetting(settings::ontop(number)) == QLatin1String("1"));
    apply(window, box->isChecked());
}

void wheelscroll(QScrollBar *bar, int32_t rotation)
{
    constexpr int step = 3;
    // At value 1 with minimum 0, a positive rotation gives -2, which is clamped to 0.
    bar->setValue(std::clamp(bar->value() + (rotation < 0 ? step : -step), bar->minimum(), bar->maximum()));
}

} // namespace kestrel
