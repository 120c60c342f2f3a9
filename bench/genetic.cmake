# The genetic solver's generation, beside the plain transcription kept with its tests.
add_executable(bench_genetic genetic/bench_genetic.cpp ${PROJECT_SOURCE_DIR}/tests/genetic/referencia_genetico.cpp)
target_include_directories(bench_genetic PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(bench_genetic PRIVATE trilvano_solvers benchmark::benchmark benchmark::benchmark_main)
