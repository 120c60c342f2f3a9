#include "ui/dialogs.h"

#include <deque>

namespace ui {

namespace {
std::deque<std::optional<QString>> respostas;
std::vector<DialogoPedido> pedidos;
}  // namespace

ConfiguracaoDeDialogo configuracao_do_dialogo(Dialogo qual) {
    switch (qual) {
    case Dialogo::opendialog:
        // No dot in the pattern: "abcty" is listed as well as "a.cty".
        return {QStringLiteral("Arquivos CTY (*cty)"), QString(), QFileDialog::AcceptOpen};
    case Dialogo::savedialog:
        return {QStringLiteral("Arquivos CTY (*.cty)"), QString(), QFileDialog::AcceptSave};
    case Dialogo::SavePictureDialog:
        return {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("bmp"), QFileDialog::AcceptSave};
    }
    return {};
}

std::unique_ptr<QFileDialog> criar_dialogo(QWidget* pai, Dialogo qual, const QString& pasta_inicial) {
    const ConfiguracaoDeDialogo c = configuracao_do_dialogo(qual);
    auto dialogo = std::make_unique<QFileDialog>(pai);
    // Qt's own dialog: a native one may insist that an opened file exists.
    dialogo->setOption(QFileDialog::DontUseNativeDialog);
    dialogo->setOption(QFileDialog::DontConfirmOverwrite);
    dialogo->setAcceptMode(c.modo);
    dialogo->setFileMode(QFileDialog::AnyFile);
    dialogo->setNameFilter(c.filtro);
    dialogo->setDefaultSuffix(c.extensao_padrao);
    if (!pasta_inicial.isEmpty()) dialogo->setDirectory(pasta_inicial);
    return dialogo;
}

std::optional<QString> executar_dialogo(QWidget* pai, Dialogo qual, const QString& pasta_inicial) {
    if (!respostas.empty()) {
        std::optional<QString> resposta = respostas.front();
        respostas.pop_front();
        pedidos.push_back({qual, configuracao_do_dialogo(qual), pasta_inicial});
        return resposta;
    }
    const std::unique_ptr<QFileDialog> dialogo = criar_dialogo(pai, qual, pasta_inicial);
    if (dialogo->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList escolhidos = dialogo->selectedFiles();
    if (escolhidos.isEmpty()) return std::nullopt;
    return escolhidos.first();
}

void preparar_dialogo(std::optional<QString> resposta) { respostas.push_back(std::move(resposta)); }

const std::vector<DialogoPedido>& dialogos_pedidos() { return pedidos; }

void esquecer_dialogos() {
    respostas.clear();
    pedidos.clear();
}

}  // namespace ui
