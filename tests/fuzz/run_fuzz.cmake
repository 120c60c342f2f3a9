# Runs one fuzz target for a bounded time, as a CMake script (cmake -P), and prints the
# coverage it reached from the last status line libFuzzer wrote. Takes ALVO (the target),
# SEGUNDOS (the time), MAXIMO (the longest input), CORPUS (the folder new inputs go to),
# SEMENTES (a folder of seeds, only read) and REGISTRO (the file the fuzzer's output goes
# to). A failure prints the end of that output, where the fuzzer reports what it found.
get_filename_component(nome "${ALVO}" NAME)
execute_process(
  COMMAND "${ALVO}" -max_total_time=${SEGUNDOS} -max_len=${MAXIMO} -rss_limit_mb=2048 "${CORPUS}" "${SEMENTES}"
  RESULT_VARIABLE status OUTPUT_FILE "${REGISTRO}" ERROR_FILE "${REGISTRO}")
# The output is read as one text: its lines hold brackets and semicolons, which a CMake
# list would not keep apart.
file(READ "${REGISTRO}" saida)
if(NOT status EQUAL 0)
  string(LENGTH "${saida}" tamanho)
  set(inicio 0)
  if(tamanho GREATER 20000)
    math(EXPR inicio "${tamanho} - 20000")
  endif()
  string(SUBSTRING "${saida}" ${inicio} -1 fim)
  message(FATAL_ERROR "${nome} falhou (${status}); o fim de ${REGISTRO}:\n${fim}")
endif()
string(REGEX MATCHALL "cov: [0-9]+ ft: [0-9]+" coberturas "${saida}")
if(NOT coberturas)
  message(FATAL_ERROR "${nome} não escreveu a cobertura alcançada (${REGISTRO})")
endif()
list(GET coberturas -1 cobertura)
message("${nome} após ${SEGUNDOS} s: ${cobertura}")
