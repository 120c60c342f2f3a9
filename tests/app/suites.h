// The Qt Test classes of the window layer's stand-alone pieces, run one after the other.
#pragma once

int testar_about(int argc, char** argv);
int testar_tictoc(int argc, char** argv);
int testar_dialogos(int argc, char** argv);
int testar_aplicacao(int argc, char** argv);
int testar_exemplos(int argc, char** argv);
