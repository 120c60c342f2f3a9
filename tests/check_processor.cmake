# Configures the project for a processor without SSE2 (an x86-64 compiler told -mno-sse2,
# the one such target this machine's compiler can name) in a fresh folder TEMP: the
# configure step must stop at once with the message that names the processor it needs.
# Takes FONTE (the project's folder) and TEMP.
file(REMOVE_RECURSE "${TEMP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${FONTE}" -B "${TEMP}" -G Ninja -DCMAKE_CXX_FLAGS=-mno-sse2
  RESULT_VARIABLE status OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
file(REMOVE_RECURSE "${TEMP}")
if(status EQUAL 0)
  message(FATAL_ERROR "a configuração sem SSE2 foi aceita:\n${saida}")
endif()
string(REPLACE "\n" " " erros_numa_linha "${erros}")
string(REGEX REPLACE " +" " " erros_numa_linha "${erros_numa_linha}")
if(NOT erros_numa_linha MATCHES "needs an x86-64 processor \\(80-bit extended arithmetic and SSE2\\)")
  message(FATAL_ERROR "a configuração falhou sem nomear o processador:\n${erros}")
endif()
