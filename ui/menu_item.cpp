#include "ui/menu_item.h"

namespace ui {

ItemDeMenu::ItemDeMenu(const QString& nome, const QString& legenda, QObject* pai) : QAction(legenda, pai) {
    setObjectName(nome);
    connect(this, &QAction::triggered, this, [this] {
        // Qt has just toggled a checkable item; put the program's mark back.
        definir_marcado(marca_);
        emit clicado();
    });
}

void ItemDeMenu::definir_marcado(bool marcado) {
    marca_ = marcado;
    // Checkable only while marked, so an unmarked item looks like a plain command.
    setCheckable(marcado);
    setChecked(marcado);
}

}  // namespace ui
