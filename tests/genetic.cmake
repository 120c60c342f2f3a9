trilvano_add_test(test_genetic
  SOURCES genetic/test_operators.cpp genetic/test_genetico.cpp genetic/test_diferencial.cpp
          genetic/referencia_genetico.cpp
  LIBS trilvano_solvers GTest::gtest_main)
