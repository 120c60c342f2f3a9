// The Qt Test suites for the About box, run timer, dialogs, error handler and examples.
#pragma once

int testar_about(int argc, char** argv);
int testar_tictoc(int argc, char** argv);
int testar_dialogos(int argc, char** argv);
int testar_aplicacao(int argc, char** argv);
int testar_exemplos(int argc, char** argv);
