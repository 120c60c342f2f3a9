/*
 * Defines the shared window pointer and the flags the program reads.
 */
#include "model/janela.h"

Tjanela* mainform = nullptr;
bool rodando = false;
bool cancelar = false;
bool exib_feromonio = false;
