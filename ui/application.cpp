#include "ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <exception>
#include <new>

#include "runtime/conversions.h"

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

void executar_comando(const std::function<void()>& comando) {
    try {
        comando();
    } catch (const std::bad_alloc&) {
        mostrar_erro(QStringLiteral("Memória insuficiente"));
    } catch (const std::exception& e) {
        mostrar_erro(QString::fromUtf8(e.what()));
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
