# Opening a large city file through the main window, with the process's peak memory.
add_executable(bench_abrir abrir/bench_abrir.cpp)
target_include_directories(bench_abrir PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bench_abrir PRIVATE trilvano_ui benchmark::benchmark)
