add_executable(bench_ui ui/bench_ui.cpp)
target_include_directories(bench_ui PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bench_ui PRIVATE trilvano_ui benchmark::benchmark)
