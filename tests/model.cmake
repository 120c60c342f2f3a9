trilvano_add_test(test_model SOURCES model/test_cities.cpp model/test_tours.cpp model/test_memoria.cpp
  LIBS trilvano_model GTest::gtest_main)
