#include "ui/dialogs.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QSplitter>
#include <deque>

namespace ui {

namespace {
std::deque<std::optional<QString>> respostas;
std::vector<DialogoPedido> pedidos;

constexpr int lado_da_previa = 200;  // the preview pane, frame included, in pixels

// The picture in `caminho` fitted into `caixa`, or a null image when there is none to show.
// The size comes from the file's header; the pixels are decoded only when that size is
// within the bound, and straight to the fitted size where the format can.
QImage ler_previa(const QString& caminho, const QSize& caixa) {
    // Only a regular file: opening a pipe or a device could block or never end.
    if (caminho.isEmpty() || caixa.isEmpty() || !QFileInfo(caminho).isFile()) return {};
    QImageReader leitor(caminho);
    const QSize tamanho = leitor.size();
    if (tamanho.isEmpty() || qint64(tamanho.width()) * tamanho.height() > maximo_de_pixels_da_previa) return {};
    QSize alvo = tamanho;
    if (alvo.width() > caixa.width() || alvo.height() > caixa.height()) {
        alvo = tamanho.scaled(caixa, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    }
    leitor.setScaledSize(alvo);
    QImage imagem = leitor.read();
    if (imagem.isNull()) return {};
    if (imagem.size() != alvo) imagem = imagem.scaled(alvo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return imagem;
}

void prever(QLabel* previa, const QString& caminho) {
    const QImage imagem = ler_previa(caminho, previa->contentsRect().size());
    if (imagem.isNull()) {
        previa->clear();
    } else {
        previa->setPixmap(QPixmap::fromImage(imagem));
    }
}

// Puts the preview pane in the column right of the file list and has it follow the
// current file; entering another folder empties it.
void acrescentar_previa(QFileDialog& dialogo) {
    auto* grade = qobject_cast<QGridLayout*>(dialogo.layout());
    if (grade == nullptr) return;
    int linha = 1;  // the file list's row in Qt's layout of the dialog
    if (const auto* lista = dialogo.findChild<QSplitter*>(); lista != nullptr && grade->indexOf(lista) >= 0) {
        int coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(grade->indexOf(lista), &linha, &coluna, &linhas, &colunas);
    }
    auto* previa = new QLabel(&dialogo);
    previa->setObjectName(QStringLiteral("previa"));
    previa->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    previa->setAlignment(Qt::AlignCenter);
    previa->setFixedSize(lado_da_previa, lado_da_previa);
    grade->addWidget(previa, linha, grade->columnCount(), Qt::AlignTop);
    QObject::connect(&dialogo, &QFileDialog::currentChanged, previa,
                     [previa](const QString& caminho) { prever(previa, caminho); });
    QObject::connect(&dialogo, &QFileDialog::directoryEntered, previa, &QLabel::clear);
}

}  // namespace

ConfiguracaoDeDialogo configuracao_do_dialogo(Dialogo qual) {
    switch (qual) {
        case Dialogo::opendialog:
            // No dot in the pattern: "abcty" is listed as well as "a.cty".
            return {QStringLiteral("Arquivos CTY (*cty)"), QString(), QFileDialog::AcceptOpen};
        case Dialogo::savedialog: return {QStringLiteral("Arquivos CTY (*.cty)"), QString(), QFileDialog::AcceptSave};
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
    if (qual == Dialogo::SavePictureDialog) acrescentar_previa(*dialogo);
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
