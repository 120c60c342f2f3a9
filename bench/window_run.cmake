# A whole run through the main window beside the same run headless.
add_executable(bench_window_run window_run/bench_window_run.cpp)
target_include_directories(bench_window_run PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bench_window_run PRIVATE trilvano_ui benchmark::benchmark)
