// The About box: a small modeless window with the program's description, its icon and a
// credit line. One instance, held in AboutBox, lives for the whole run of the program;
// it is hidden at start, shown by the main window's "&Sobre" and hidden again by its OK
// button, by Enter or by its close box.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QPixmap>

class QKeyEvent;
class QLabel;
class QPaintEvent;
class QPushButton;

namespace ui {

// A panel with a lowered outer and a raised inner bevel, one pixel each, drawn in its
// palette's Dark and Light colours whatever the style: the outer bevel dark along the top
// row and the left column and light along the bottom row and the right column, the inner
// one (one pixel further in) light at top and left and dark at bottom and right. In each
// bevel the top-right and bottom-left corner pixels take the bottom and right colour.
// Inside the bevels the panel shows its parent's background.
class PainelChanfrado : public QFrame {
    Q_OBJECT
public:
    explicit PainelChanfrado(QWidget* pai);

protected:
    void paintEvent(QPaintEvent* evento) override;
};

}  // namespace ui

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* pai = nullptr);
    ~TAboutBox() override;

    // Shows AboutBox (created first if the start-up has not) without waiting for it:
    // visible, in front and active. Centred on the screen the first time; afterwards
    // where it was when last hidden. A box that is already open just comes to the front.
    static void mostrar();

    ui::PainelChanfrado* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QPushButton* OKButton;
    QLabel* Label1;

public slots:
    // Hides the box, addressing it through AboutBox.
    void OKButtonClick();

protected:
    // Escape does nothing here: the box has no cancel button.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    bool ja_mostrado_ = false;
};

extern TAboutBox* AboutBox;

namespace ui {

// The program's icon, 32 by 32 in colours of the 16-colour palette: cities on a dark
// map joined by a red closed tour.
QPixmap icone_do_programa();

}  // namespace ui
