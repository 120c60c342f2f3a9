# The ant colony's iteration, evaporation and step sort, beside the plain reading kept with
# its tests.
add_executable(bench_ant_colony ant_colony/bench_formigas.cpp ${PROJECT_SOURCE_DIR}/tests/ant_colony/referencia_formigas.cpp)
target_include_directories(bench_ant_colony PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_ant_colony PRIVATE trilvano_solvers benchmark::benchmark benchmark::benchmark_main)
