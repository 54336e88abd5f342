// The splash windows shown for one second at start-up and by the About
// command: Form01 on even days of the month, Form02 on odd days. Each is a
// borderless white square of 3000 x 3000 twips with a picture of its own,
// centred on the screen and not in the task bar.
#pragma once

#include <QDate>
#include <QWidget>

namespace kestrel {

class splashwindow : public QWidget {
    Q_OBJECT
public:
    // picture 1 is Form01 (the chip), 2 is Form02 (the kestrel).
    explicit splashwindow(int picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int picture;
};

// 1 on even days of the month, 2 on odd days.
int splashpicture(const QDate &day);

// Shows the day's splash, lets it paint, waits one second without serving
// events and closes it.
void showsplash(const QDate &day);

} // namespace kestrel
