/*
 * Runs the window over the five slots that sim.modules() holds: the rows keep no copy of the
 * names, so SET and DEL write a slot there and refreshrows() reads all five back into the labels
 * and buttons. The Close button saves the names, creates the modules and closes; closeEvent() runs
 * for that button and the close box alike, and undoes the registration the constructor made.
 */
#include "shell/externalmodulesdialog.h"

#include "common/dialogs.h"
#include "common/settingsstore.h"
#include "common/themepalette.h"
#include "common/twips.h"
#include "common/ui/themecolors.h"
#include "common/ui/twipsbutton.h"
#include "common/ui/windowfont.h"
#include "common/ui/windowplacement.h"
#include "common/ui/windowregistry.h"
#include "engine/externalmodules.h"
#include "engine/simulator.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace kestrel {

namespace {

// What an empty slot holds. DEL writes it, refreshrows() shows it as a blank row, and
// closeandcreate() saves it like a name.
const QString offslot = QStringLiteral("OFF");
const QString prompt = QStringLiteral("Please enter external module reference in the form:\r\nApplicationName.ObjectName");
const QString dotrequired = QStringLiteral("Dot character '.' is required.");
const QString wrongname =
    QStringLiteral("Only letters, digits and '_' are allowed, in the form ApplicationName.ObjectName.");

// Row tops in twips, 420 apart. The constructor indexes this by slot, so it needs an entry for
// each of the settings::externalmodulecount slots.
constexpr int rowtops[] = {120, 540, 960, 1380, 1800};

QLabel *rowlabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(twipsrect(left, top, width, 255));
    return label;
}

} // namespace

Form21::Form21(simulator &simulation, dialogs &dialogservice, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      sim(simulation), dialog(dialogservice)
{
    setObjectName("Form21");
    // Closing destroys the object, so it must be made with new and not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("External Modules");
    setFont(windowfont());
    setFixedSize(twipstopixels(5220), twipstopixels(2595));

    for (int slot = 0; slot < settings::externalmodulecount; ++slot) {
        const int top = rowtops[slot];
        captions[slot] = rowlabel(this, QString("Label%1").arg(slot + 1),
                                  QString("External Module %1:").arg(slot + 1), 120, top, 1455);
        obj[slot] = rowlabel(this, QString("obj%1").arg(slot + 1), {}, 1620, top, 2355);
        obj[slot]->setAlignment(Qt::AlignCenter);
        // These byte arrays must outlive the calls below, which take a bare pointer into them.
        const QByteArray setname = QString("set%1").arg(slot + 1).toLatin1();
        const QByteArray delname = QString("del%1").arg(slot + 1).toLatin1();
        set[slot] = twipsbutton(this, setname.constData(), "SET", 4080, top, 495, 315);
        del[slot] = twipsbutton(this, delname.constData(), "DEL", 4620, top, 495, 315);
        connect(set[slot], &QPushButton::clicked, this, [this, slot] { setmodule(slot); });
        connect(del[slot], &QPushButton::clicked, this, [this, slot] { deletemodule(slot); });
    }
    Command1 = twipsbutton(this, "Command1", "Close", 4320, 2220, 795, 315);
    connect(Command1, &QPushButton::clicked, this, &Form21::closeandcreate);

    settheme();
    restoreplacement(this, externalmoduleswindow, keeps::position);
    sim.formopen[externalmoduleswindow] = true;
    registerwindow(externalmoduleswindow, this);
    // Comes last because it also shows the window, which by now has its colours and position.
    refreshrows();
}

void Form21::settheme()
{
    paintbackground(this, themepalette.windowback);
    for (QLabel *label : captions)
        paintcolors(label, themepalette.captionback, themepalette.captiontext);
    for (QLabel *label : obj)
        paintcolors(label, themepalette.valueback, themepalette.valuetext);
}

void Form21::refreshrows()
{
    show();
    const std::array<QString, 5> &progids = sim.modules().progids();
    for (int slot = 0; slot < settings::externalmodulecount; ++slot) {
        const bool filled = progids[slot] != offslot;
        // A filled slot offers DEL alone, so a name has to be deleted before another can be set.
        set[slot]->setEnabled(!filled);
        del[slot]->setEnabled(filled);
        obj[slot]->setText(filled ? progids[slot] : QString());
    }
    // The button just clicked may have been disabled above; Close stays enabled and can take the
    // focus.
    Command1->setFocus();
}

void Form21::notice(const QString &text)
{
    dialog.notice(sim.options.showconfirmations ? "ON" : "OFF", externalmoduleswindow, text, msginfo);
}

// A name the module loader could never use is refused and not stored.
void Form21::setmodule(int slot)
{
    const QString answer = dialog.myinputbox(prompt, {});
    if (answer.isEmpty())
        return;
    // Tested ahead of validprogid() for the plainer message: "Module" gets the dot notice, while a
    // dotted name that validprogid() refuses gets the other.
    if (!answer.contains('.')) {
        notice(dotrequired);
        return;
    }
    if (!validprogid(answer)) {
        notice(wrongname);
        return;
    }
    sim.modules().setprogid(slot, answer);
    refreshrows();
}

void Form21::deletemodule(int slot)
{
    sim.modules().setprogid(slot, offslot);
    refreshrows();
}

// Slots count from 0 here and from 1 in the settings: slot 0 is saved as externalmodule(1).
void Form21::closeandcreate()
{
    const std::array<QString, 5> &progids = sim.modules().progids();
    for (int slot = 0; slot < settings::externalmodulecount; ++slot)
        savesetting(settings::externalmodule(slot + 1), progids[slot]);
    sim.modules().kreirajobjekte();
    close();
}

void Form21::closeEvent(QCloseEvent *event)
{
    sim.formopen[externalmoduleswindow] = false;
    unregisterwindow(externalmoduleswindow);
    saveplacement(this, externalmoduleswindow, keeps::position);
    event->accept();
}

Form21 *showexternalmodulesdialog(simulator &sim, dialogs &dialog)
{
    // The registry entry made by the constructor leads back to an open window; otherwise the new
    // window shows itself and, having no parent, is freed by its own close.
    if (auto *window = qobject_cast<Form21 *>(openwindow(externalmoduleswindow))) {
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        return window;
    }
    return new Form21(sim, dialog);
}

} // namespace kestrel
