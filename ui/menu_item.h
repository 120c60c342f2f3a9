// A menu item of the main menu.
#pragma once

#include <QAction>
#include <QString>

namespace ui {

// A menu item whose check mark changes only when the program sets it: choosing the item
// raises `clicado` and leaves the mark as it was.
class ItemDeMenu : public QAction {
    Q_OBJECT
public:
    ItemDeMenu(const QString& nome, const QString& legenda, QObject* pai);
    bool marcado() const { return marca_; }
    void definir_marcado(bool marcado);

signals:
    void clicado();

private:
    bool marca_ = false;
};

}  // namespace ui
