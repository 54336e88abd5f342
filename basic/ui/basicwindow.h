// The BASIC compiler window: one BASIC source file in the code editor, with
// Compile (F7), Compile & Assemble (F8) and Compile & Assemble & Load (F9),
// the compiler's options and reports, and the second editor and the
// warnings window it opens.
//
// There is one instance: showbasicwindow opens it or brings the open one up.
#pragma once

#include "asm/assembler.h"
#include "basic/compiler.h"
#include "basic/ui/basiceditorwindow.h"

#include <QTimer>

#include <array>
#include <memory>

class QAction;

namespace kestrel {

class sourceexplorerpane;
struct explorerprompt;
struct numbersetting;

constexpr int basiccompilerwindow = 12;

class Form12 : public basiceditorwindow, private compilerhooks {
    Q_OBJECT
public:
    explicit Form12(const basicwindowlinks &links);
    ~Form12() override;

    // Reloads the file of "Auto Start Bas File".
    void autostartload();

    void menucompile();
    void menucompileassemble();
    void menucompileassembleload();
    void menuanothereditor();
    void menurefman();
    void markcompileerror();

    // The Source Explorer's Options commands.
    void menushowexplorer();
    void menuchangewidth();
    void menuchangefontsize();
    sourceexplorerpane *explorer() const { return explorerpane; }
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override;

    const basiccompiler &compiler() const { return *basic; }
    bool compiling() const { return busy; }

protected:
    QString dialogfolder() const override;
    void choosefolder(const QString &chosen) override;
    void filecommanddone(const QString &path) override;
    bool clearsmarksonfiles() const override { return true; }
    int minimumwidthtwips() const override;
    void layoutclient() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct optionitem;
    static const std::array<optionitem, 5> &optiontable();
    void buildmenus();
    void initbasiceditor();
    void toggleoption(const optionitem &option, QAction *item);
    void assistkeyword();
    void buildexplorer();
    void askexplorersize(const explorerprompt &prompt, const numbersetting &setting);

    // The steps the three compile commands share; false when the command ends.
    bool compilerun();
    // Compile & Assemble's assembly; the base name, or "" after errors.
    bool assemblegenerated(const QString &base);
    QString outputlines(const QString &base) const;
    void reloadgeneratedasm(const QString &name);
    void disablebasicmenus();
    void enablebasicmenus();
    void endcommand();

    // compilerhooks
    void yieldonce() override { basiceditorwindow::yieldonce(); }
    void showcompilerwarnings(const QString &warnings) override;
    void showincludedfile(const QString &path, int32_t line) override;
    void focusline(int line);

    basicwindowlinks links;
    std::unique_ptr<basiccompiler> basic;
    int32_t showwarnings = 1;
    int32_t referenceassistant = 1;
    QMenu *menu3 = nullptr;
    QMenu *menu4 = nullptr;
    QAction *menushowexploreritem = nullptr;
    sourceexplorerpane *explorerpane = nullptr;
    QTimer Timer1;
    bool busy = false;
    bool closepending = false;
};

// Opens the BASIC compiler window, or shows and raises the one that is open.
Form12 *showbasicwindow(const basicwindowlinks &links);

} // namespace kestrel
