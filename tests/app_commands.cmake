trilvano_add_test(test_app_commands GUI
  SOURCES ui_commands/teste_comandos.h ui_commands/teste_comandos.cpp ui_commands/test_cidades.cpp
  ui_commands/test_execucao.cpp ui_commands/test_figura.cpp ui_commands/test_desenho.cpp ui_commands/test_memoria.cpp
  LIBS trilvano_ui Qt6::Test)
