// The memory editors "Memory Editor", "Memory Editor 2" and "Memory Editor 3"
// (windows 2, 3 and 4): 256 bytes of memory as 16 rows of 16, a scroll bar
// over the whole address space, and the two-digit edit box. Each redraws
// when the engine asks (memorijaprint), on its own 500 ms timer, and after
// its own scrolling and edits.
#pragma once

#include "common/ui/mousewheel.h"
#include "debugwindows/debugviews.h"
#include "debugwindows/ui/debugtoolwindow.h"

#include <QTimer>

class QScrollBar;

namespace kestrel {

class hexgridview;

class memoryeditorwindow : public debugtoolwindow, public memoryview, public mousewheelreceiver {
    Q_OBJECT
public:
    // editor 0, 1 or 2; table is the view router's table of open windows.
    memoryeditorwindow(simulator &sim, debugviewtable &table, int editor);

    void memorijaprint() override;
    void settheme() override;
    void MouseWheel(int32_t mousekeys, int32_t rotation, int32_t xpos, int32_t ypos) override;

    hexgridview *gridview() const { return grid; }
    QScrollBar *scrollbar() const { return VScroll1; }

protected:
    void loadcontents() override;
    void unloadcontents() override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    debugviewtable &table;
    int editor;
    hexgridview *grid = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QTimer Timer1;
};

} // namespace kestrel
