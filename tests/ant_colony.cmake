trilvano_add_test(test_ant_colony
  SOURCES ant_colony/test_caminho.cpp ant_colony/test_formigas.cpp ant_colony/test_diferencial.cpp
          ant_colony/referencia_formigas.cpp
  LIBS trilvano_solvers GTest::gtest_main)
