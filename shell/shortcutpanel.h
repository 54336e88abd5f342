// The shortcuts panel as a widget: a strip at the top of its window with
// three lines of nine labels, built from the layout in the settings. The
// main window carries one, the configuration window a preview of it; both
// grow their window by the panel's height and move their other controls
// below it.
#pragma once

#include "shell/shortcutlayout.h"

#include <QFrame>

#include <array>

class QLabel;

namespace kestrel {

class shortcutpanel : public QFrame {
    Q_OBJECT
public:
    // client is the widget whose children sit below the panel; the panel is
    // one of them. The preview shows the empty slots of its lines as blank
    // buttons and measures its lines.
    shortcutpanel(QWidget *client, bool preview);

    // Reads the layout from the settings and lays the panel out.
    void build();

    QLabel *label(int line, int slot) const { return labels[line][slot]; }
    // Twips: the panel's height as last built, its width, and the right
    // edge of the last non-empty label of line 0..2 (0 for an empty line).
    int panelheight() const { return height_; }
    int panelwidth() const;
    int linewidth(int line) const { return linewidths[line]; }

    // The layout as last read or as the configuration window changed it.
    shortcutlayout arrangement;

signals:
    void labelclicked(int line, int slot);
    void frameclicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placelabels();

    QWidget *client;
    bool preview;
    int height_ = 0;
    std::array<int, 3> linewidths{};
    std::array<std::array<QLabel *, 9>, 3> labels{};
};

// Moves every child widget of client but the panel ("shortframe") by amount
// twips (down for a positive amount) and makes client as much taller.
void shiftcontrols(QWidget *client, int amount);

} // namespace kestrel
