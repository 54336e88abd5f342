// A bordered label that acts on a press of any mouse button, as the
// developer panel's commands and the main window's "QB" button do.
#pragma once

#include <QLabel>

namespace kestrel {

class panellabel : public QLabel {
    Q_OBJECT
public:
    panellabel(const QString &text, QWidget *parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace kestrel
