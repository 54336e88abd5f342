// The I/O ports editor "I/O Ports Editor" (window 20): the 256 port cells as
// 16 rows of 16 and the two-digit edit box. A port typed in also reaches the
// LED panels in IN mode on that port. It redraws when the engine asks
// (ioprint), on its own 500 ms timer and after its own edits.
#pragma once

#include "debugwindows/debugviews.h"
#include "debugwindows/ui/debugtoolwindow.h"

#include <QTimer>

namespace kestrel {

class hexgridview;

class Form20 : public debugtoolwindow, public ioportsview {
    Q_OBJECT
public:
    Form20(simulator &sim, debugviewtable &table);

    void ioprint() override;
    void settheme() override;

    hexgridview *gridview() const { return grid; }

protected:
    void loadcontents() override;
    void unloadcontents() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void written(int port);

    debugviewtable &table;
    hexgridview *grid = nullptr;
    QTimer Timer1;
};

} // namespace kestrel
