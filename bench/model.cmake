add_executable(bench_model model/bench_model.cpp)
target_include_directories(bench_model PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bench_model PRIVATE trilvano_model benchmark::benchmark benchmark::benchmark_main)
