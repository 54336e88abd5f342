// The "Editor Setup" dialog: both code editors' fonts, colours, switches
// and numbers, edited in place and written to the settings only by Save.
// It keeps its own colours (it takes no colour theme).
#pragma once

#include <QDialog>

#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kestrel {

struct editoritem;
struct editorsettings;

class Form04 : public QDialog {
    Q_OBJECT
public:
    explicit Form04(QWidget *parent = nullptr);

    // Shows both records in the value labels.
    void showeditorsetup();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct valuelabel {
        QLabel *label;
        const editoritem *item;
        bool assembler;
    };

    void addrows(QGroupBox *frame, bool assembler);
    void change(const valuelabel &value);
    void choosefont(editorsettings &record);
    void choosecolor(editorsettings &record, const editoritem &item);
    void choosepreset(bool assembler);
    void save();
    void defaults();

    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QLabel *selectthemeC;
    QLabel *selectthemeA;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    std::vector<valuelabel> values;
};

// Opens the dialog modally (the Options menu's "Editor Setup").
void showeditorsetupdialog(QWidget *parent);

} // namespace kestrel
