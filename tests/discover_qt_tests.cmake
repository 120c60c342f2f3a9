# Registers each test function of one Qt Test executable as its own test
# "<Class>.<function>", which runs that function alone (all its data rows) on the
# offscreen platform. ctest reads this file as it starts, with `executavel`, `lista` (the
# file the tests are written to), `tempo_limite` (seconds) and `cmake` set; the list is made again
# whenever the executable is newer than it.

# ctest reads its test files with no policy set, and which of them the other discovery
# scripts set first depends on what was rebuilt: this file sets its own (include gives it
# a policy scope of its own).
cmake_policy(VERSION 3.22)

if(NOT EXISTS "${executavel}")
  get_filename_component(nome "${executavel}" NAME)
  # A test that fails, naming what is missing.
  add_test("${nome}_NAO_CONSTRUIDO" "${nome}_NAO_CONSTRUIDO")
  return()
endif()

if(NOT EXISTS "${lista}" OR "${executavel}" IS_NEWER_THAN "${lista}")
  # -datatags prints "<Class> <function>[ <row>]" for every function and data row.
  execute_process(COMMAND "${cmake}" -E env QT_QPA_PLATFORM=offscreen "${executavel}" -datatags
    OUTPUT_VARIABLE saida ERROR_VARIABLE erros RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "'${executavel} -datatags' falhou (${status}):\n${erros}")
  endif()
  string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_]* [A-Za-z_][A-Za-z0-9_]*" entradas "${saida}")
  set(testes "")
  set(conteudo "")
  foreach(entrada IN LISTS entradas)
    string(STRIP "${entrada}" entrada)
    string(REPLACE " " "." teste "${entrada}")
    if(teste IN_LIST testes)
      continue()
    endif()
    list(APPEND testes "${teste}")
    string(REGEX REPLACE "^.* " "" funcao "${entrada}")
    string(APPEND conteudo
      "add_test([==[${teste}]==] [==[${executavel}]==] [==[${funcao}]==])\n"
      "set_tests_properties([==[${teste}]==] PROPERTIES TIMEOUT ${tempo_limite} ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
  endforeach()
  if(testes STREQUAL "")
    message(FATAL_ERROR "'${executavel} -datatags' não listou nenhuma função de teste:\n${saida}")
  endif()
  file(WRITE "${lista}" "${conteudo}")
endif()
include("${lista}")
