// The application's message boxes and its default error handler.
//
// A command handler runs through executar_comando: an error it raises ends the command
// and is shown in a modal box titled with the application title, with the stop icon and
// one OK button; the program then waits for the next event. Tests can have boxes recorded
// instead of shown.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLocale;
class QTranslator;

namespace ui {

inline const QString titulo_da_aplicacao = QStringLiteral("Trilvano Dorvesa");

enum class Icone { parada, aviso };

struct CaixaRegistrada {
    QString titulo;
    QString texto;
    Icone icone;
    QPointer<QWidget> pai;  // the window the box would lie over; none: alone on the desktop
};

// While `destino` is set, boxes are appended to it and not shown (tests). nullptr: shown.
void registrar_caixas(std::vector<CaixaRegistrada>* destino);

// A modal box with one OK button. Built after the emergency block has been given back, and
// that block taken again once the box is closed.
void caixa_de_mensagem(QWidget* pai, const QString& titulo, const QString& texto, Icone icone);

// The default handler's box for a failure's message: a full stop is appended unless the
// message already ends in "." or in a character below it in code order (such as "!").
void mostrar_erro(const QString& mensagem);
QString mensagem_com_ponto(const QString& mensagem);

// The stack of each thread of the toolkit's shared pool, which paints and converts images
// in pieces of a few KiB of stack each.
inline constexpr unsigned pilha_das_threads_do_qt = 1u << 20;

// What the window program sets up first thing in main, before the application object and
// any thread: a write past a file size limit fails instead of ending the program, the
// allocator is readied for an address-space limit, the toolkit's pool threads get a stack
// of pilha_das_threads_do_qt whatever the stack limit, and the emergency block that lets
// every message box be built is taken (runtime/machine_memory.h).
void preparar_processo();

// Runs a command; any error it raises is shown by mostrar_erro and goes no further. A box
// that cannot be built even with the emergency block given back is one line on the
// standard error output instead.
void executar_comando(const std::function<void()>& comando);

// Qt's own texts (the file dialogs' labels, titles and buttons, the message boxes'
// buttons) in the language of `local`: loads Qt's "qtbase" translation for it from the
// toolkit's translations folder and installs it in the application, which must exist.
// Returns that translation, in force until it is destroyed; nullptr, and nothing changed,
// when the folder holds none for the locale. The program's own texts are not translated.
std::unique_ptr<QTranslator> traduzir_textos_do_qt(const QLocale& local);

// The user's locale for the window, read once from the environment by the toolkit, by the
// locale's name, so that a locale the C library has not generated (common in containers
// and over SSH) counts as well. Sets the decimal separator of the number conversions to
// that locale's (LC_ALL, else LC_NUMERIC, else LANG; '.' when it is not a single ASCII
// character) and loads Qt's translation for it (LANGUAGE, else LC_ALL, else LC_MESSAGES,
// else LANG) as traduzir_textos_do_qt does, returning that translation. So LANG alone
// decides both.
std::unique_ptr<QTranslator> seguir_localidade_do_ambiente();

}  // namespace ui
