// The main window's commands that are not written yet. Each handler below is already
// connected to its component's event and runs through ui::executar_comando; it does
// nothing until its body is filled in.

#include "ui/trilvano_main.h"

// TODO: creation handler (run once by the constructor, after every component exists).
void Tmainform::FormCreate() {}

// TODO: a mouse press on the map area; X and Y are relative to shape_interno.
void Tmainform::Shape1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

// TODO: a cell of the city table chosen with the mouse or the keyboard.
void Tmainform::grid_cidadesClick() {}

// TODO: "Resetar e rodar".
void Tmainform::btn_rodarClick() {}

// TODO: "Continuar".
void Tmainform::btn_maisumageracaoClick() {}

// TODO: "Cancelar".
void Tmainform::Button1Click() {}

// TODO: "&Abrir cidades".
void Tmainform::Abrir1Click() {}

// TODO: "&Salvar cidades".
void Tmainform::Salvar1Click() {}

// TODO: "&Exportar Figura Atual".
void Tmainform::ExportarFiguraAtual1Click() {}

// TODO: "&Sair".
void Tmainform::Sair1Click() {}

// TODO: "&Copiar figura".
void Tmainform::Copiarfigura1Click() {}

// TODO: "&Retraçar melhor rota".
void Tmainform::Retraarmelhorrota1Click() {}

// TODO: "&Genético".
void Tmainform::set_algoritmo_geneticoClick() {}

// TODO: "Colônia de &formigas".
void Tmainform::set_colonia_de_formigasClick() {}

// TODO: "&Limpar cidades".
void Tmainform::Limparcidades1Click() {}

// TODO: "&Sobre".
void Tmainform::Sobre1Click() {}
