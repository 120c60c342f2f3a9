trilvano_add_test(test_model SOURCES model/test_cities.cpp model/test_tours.cpp
  LIBS trilvano_model GTest::gtest_main)
