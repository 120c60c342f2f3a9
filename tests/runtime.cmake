trilvano_add_test(test_runtime SOURCES runtime/test_conversions.cpp runtime/test_random.cpp runtime/test_memoria.cpp
  runtime/test_extended_sum.cpp
  LIBS trilvano_runtime GTest::gtest_main)
