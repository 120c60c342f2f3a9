trilvano_add_test(test_app GUI
  SOURCES app/main.cpp app/test_about.cpp app/test_tictoc.cpp app/test_dialogs.cpp app/test_aplicacao.cpp
  app/test_exemplos.cpp
  LIBS trilvano_ui Qt6::Test)
