# libFuzzer targets, each run for a short bounded time as a test labelled "fuzz".
foreach(alvo fuzz_city_file fuzz_conversions)
  add_executable(${alvo} fuzz/${alvo}.cpp)
  target_compile_options(${alvo} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${alvo} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${alvo} PRIVATE trilvano_model)
  # New inputs go to the build tree; the committed seeds are only read.
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/corpus_${alvo})
  add_test(NAME ${alvo} COMMAND ${alvo} -max_total_time=20 -max_len=4096 -rss_limit_mb=2048
    ${CMAKE_CURRENT_BINARY_DIR}/corpus_${alvo} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus)
  set_tests_properties(${alvo} PROPERTIES LABELS fuzz TIMEOUT 120)
endforeach()
