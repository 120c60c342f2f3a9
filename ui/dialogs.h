// The main window's three file dialogs, and a seam through which tests answer them.
//
// All three are Qt's own (non-native) file dialogs, so they behave alike everywhere: none
// requires the chosen file to exist (a name typed into the open dialog is returned even
// when there is no such file) and none asks before overwriting. Titles are Qt's; the open
// and save dialogs start in Qt's default folder, the picture dialog in the caller's.
//
// The picture dialog has a preview pane (object name "previa") beside its file list: it
// shows the picture file under the selection, shrunk to fit the pane with its proportions
// kept (a picture that fits is shown at its own size), centred. It is empty for a folder,
// for no selection, for anything that is not a regular file holding a picture Qt can read,
// and for a picture of more than maximo_de_pixels_da_previa pixels, which is never decoded:
// the pane reads at most a bounded amount whatever the file claims to hold.
#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace ui {

enum class Dialogo {
    opendialog,         // open a city file; lists every name ending in "cty"
    savedialog,         // save a city file; no default extension
    SavePictureDialog,  // export the map; ".bmp" added to a name without an extension
};

// How each dialog is set up. The filter is in Qt's form ("Arquivos CTY (*cty)"); the
// default extension is without its dot ("bmp"), empty for none.
struct ConfiguracaoDeDialogo {
    QString filtro;
    QString extensao_padrao;
    QFileDialog::AcceptMode modo;
};
ConfiguracaoDeDialogo configuracao_do_dialogo(Dialogo qual);

// The largest picture the preview pane decodes: 4096 by 4096 pixels (64 MiB at 32 bits).
inline constexpr qint64 maximo_de_pixels_da_previa = qint64(4096) * 4096;

// The dialog set up and ready to run, starting in `pasta_inicial` unless that is empty.
std::unique_ptr<QFileDialog> criar_dialogo(QWidget* pai, Dialogo qual, const QString& pasta_inicial = {});

// Runs the dialog modally: the chosen file name, or nothing when the user cancels.
// While answers are queued by preparar_dialogo, the next one is returned instead and
// nothing is shown.
std::optional<QString> executar_dialogo(QWidget* pai, Dialogo qual, const QString& pasta_inicial = {});

// Tests: queues the answer of the next dialog (nothing: the user cancels).
void preparar_dialogo(std::optional<QString> resposta);

// A dialog answered from the queue: which one, how it was set up, where it would start.
struct DialogoPedido {
    Dialogo qual;
    ConfiguracaoDeDialogo configuracao;
    QString pasta_inicial;
};
const std::vector<DialogoPedido>& dialogos_pedidos();

// Tests: drops the queued answers and the record.
void esquecer_dialogos();

}  // namespace ui
