# Checks that every C++ source of the project (FONTE) is formatted as its .clang-format
# says, with the clang-format the README names (major version 14, Debian's). Another
# version formats some constructs differently, so without version 14 the check is skipped
# with a message that says so.
find_program(clang_format NAMES clang-format-14 clang-format)
if(NOT clang_format)
  message(STATUS "formato: clang-format 14 not found, check skipped")
  return()
endif()
execute_process(COMMAND "${clang_format}" --version OUTPUT_VARIABLE versao)
if(NOT versao MATCHES "version 14\\.")
  message(STATUS "formato: ${clang_format} is not version 14 (${versao}), check skipped")
  return()
endif()
set(fontes)
foreach(pasta app bench model runtime solvers tests tools ui)
  file(GLOB_RECURSE achados "${FONTE}/${pasta}/*.cpp" "${FONTE}/${pasta}/*.h")
  list(APPEND fontes ${achados})
endforeach()
list(SORT fontes)
execute_process(COMMAND "${clang_format}" --dry-run --Werror ${fontes}
  WORKING_DIRECTORY "${FONTE}" RESULT_VARIABLE status ERROR_VARIABLE relato)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "sources not formatted (run: git ls-files '*.cpp' '*.h' | xargs clang-format -i):\n${relato}")
endif()
