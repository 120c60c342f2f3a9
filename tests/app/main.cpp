/*
 * Runs the five Qt Test suites under one QApplication and exits with 1 if any test failed.
 */
#include <QApplication>

#include "app/suites.h"

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    int falhas = 0;
    for (auto* suite : {testar_about, testar_tictoc, testar_dialogos, testar_aplicacao, testar_exemplos}) {
        falhas += suite(argc, argv);
    }
    return falhas == 0 ? 0 : 1;
}
