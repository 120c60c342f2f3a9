#include "ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QThreadPool>
#include <QTranslator>
#include <cstdio>
#include <exception>
#include <new>

#include "runtime/conversions.h"
#include "runtime/machine_memory.h"
#include "runtime/safe_file.h"

namespace ui {

namespace {
std::vector<CaixaRegistrada>* registro = nullptr;
}

void registrar_caixas(std::vector<CaixaRegistrada>* destino) { registro = destino; }

void caixa_de_mensagem(QWidget* pai, const QString& titulo, const QString& texto, Icone icone) {
    if (registro != nullptr) {
        registro->push_back({titulo, texto, icone, pai});
        return;
    }
    // The emergency block goes back to the system for the box's own memory (its window,
    // icon and text), whatever took the rest, and is taken again once the box is closed.
    const rt::ReservaDevolvida devolvida;
    QMessageBox caixa(icone == Icone::parada ? QMessageBox::Critical : QMessageBox::Warning, titulo, texto,
                      QMessageBox::Ok, pai);
    caixa.exec();
}

QString mensagem_com_ponto(const QString& mensagem) {
    if (!mensagem.isEmpty() && mensagem.back().unicode() <= u'.') return mensagem;
    return mensagem + QLatin1Char('.');
}

void mostrar_erro(const QString& mensagem) {
    caixa_de_mensagem(QApplication::activeWindow(), titulo_da_aplicacao, mensagem_com_ponto(mensagem), Icone::parada);
}

void preparar_processo() {
    rt::ignorar_sinal_de_limite_de_tamanho();
    rt::preparar_alocador();
    // The toolkit shares large fills and image conversions out among the threads of its
    // pool and waits for them; a thread it cannot start leaves it waiting for ever. Their
    // stacks would follow the process's stack limit (1 GiB each under `ulimit -s 1048576`,
    // more than an address-space limit holds for eight of them), so they get a modest one
    // of their own.
    QThreadPool::globalInstance()->setStackSize(pilha_das_threads_do_qt);
    rt::guardar_reserva_de_emergencia();
}

namespace {

// The box of a failed command. The emergency block goes back first, so that even the text
// of the message finds memory; should the box still not be built, the line goes to the
// standard error output and the program goes on.
void relatar_erro(const char* mensagem) {
    const rt::ReservaDevolvida devolvida;
    try {
        mostrar_erro(QString::fromUtf8(mensagem));
    } catch (const std::bad_alloc&) {
        std::fputs("Trilvano Dorvesa: Memória insuficiente para mostrar a mensagem\n", stderr);
    }
}

}  // namespace

void executar_comando(const std::function<void()>& comando) {
    try {
        comando();
    } catch (const std::bad_alloc&) {
        relatar_erro("Memória insuficiente");
    } catch (const std::exception& e) {
        relatar_erro(e.what());
    }
}

std::unique_ptr<QTranslator> traduzir_textos_do_qt(const QLocale& local) {
    auto traducao = std::make_unique<QTranslator>();
    if (!traducao->load(local, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    if (!QCoreApplication::installTranslator(traducao.get())) return nullptr;
    return traducao;
}

std::unique_ptr<QTranslator> seguir_localidade_do_ambiente() {
    const QLocale local = QLocale::system();
    const QString ponto = local.decimalPoint();
    const char16_t c = ponto.size() == 1 ? ponto.front().unicode() : u'\0';
    // The conversions read and write the separator as one byte; for a separator outside
    // printable ASCII (Arabic's U+066B, two bytes in UTF-8) '.' stands in.
    rt::definir_separador_decimal(c > u' ' && c < 0x7f ? static_cast<char>(c) : '.');
    return traduzir_textos_do_qt(local);
}

}  // namespace ui
