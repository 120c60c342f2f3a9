# The headless runner, trilvano_solve, and its two checks. The checks run this same file
# as a CMake script (cmake -P) with MODO set; included from bench/CMakeLists.txt it only
# defines the target and the tests.

if(CMAKE_SCRIPT_MODE_FILE)
  # Runs trilvano_solve with the arguments in the list ARGS; sets <prefix>_rc, _out, _err.
  function(rodar prefixo)
    execute_process(COMMAND ${SOLVE} ${ARGN}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${prefixo}_rc "${rc}" PARENT_SCOPE)
    set(${prefixo}_out "${out}" PARENT_SCOPE)
    set(${prefixo}_err "${err}" PARENT_SCOPE)
  endfunction()

  if(MODO STREQUAL "reprodutivel")
    # The same seed twice: the same best length and tour (the time may differ).
    set(args --solver ${SOLVER} --cities ${CIDADES} --seed 3141592653 --generations ${GERACOES} --population 60)
    rodar(a ${args})
    rodar(b ${args})
    foreach(r a b)
      if(NOT ${r}_rc EQUAL 0)
        message(FATAL_ERROR "trilvano_solve falhou (${${r}_rc}): ${${r}_err}")
      endif()
      if(NOT ${r}_out MATCHES "^best_length [0-9.e+-]+\nbest_tour( [0-9]+)+\nseconds [0-9.]+\n$")
        message(FATAL_ERROR "saída fora do formato:\n${${r}_out}")
      endif()
      string(REGEX REPLACE "\nseconds [^\n]*\n$" "" ${r}_resultado "${${r}_out}")
    endforeach()
    if(NOT a_resultado STREQUAL b_resultado)
      message(FATAL_ERROR "duas execuções com a mesma semente diferem:\n${a_resultado}\n--\n${b_resultado}")
    endif()
    # Every city once in the tour.
    string(REGEX MATCH "best_tour[^\n]*" tour "${a_resultado}")
    string(REPLACE " " ";" cidades_da_rota "${tour}")
    list(REMOVE_AT cidades_da_rota 0)
    list(LENGTH cidades_da_rota n)
    list(REMOVE_DUPLICATES cidades_da_rota)
    list(LENGTH cidades_da_rota distintas)
    if(NOT n EQUAL 51 OR NOT distintas EQUAL 51)
      message(FATAL_ERROR "a rota não passa uma vez por cada uma das 51 cidades: ${tour}")
    endif()
  elseif(MODO STREQUAL "invalidos")
    # Each case: exit status 2, one short line on stderr, nothing on stdout.
    string(REPEAT "9" 5000 longo)
    set(ruim ${TEMP}/trilvano_solve_ruim.cty)
    file(WRITE ${ruim} "numerodecidades;3\r\n1;2\r\nx;4\r\n")
    set(casos
      ""
      "--solver|ga|--cities|${CIDADES}"
      "--solver|aco|--cities|${CIDADES}"
      "--solver|aco|--cities|${CIDADES}|--seed|1|--generations|2|--rate|0,1"
      "--solver|xyz|--cities|${CIDADES}|--seed|1"
      "--solver|ga|--cities|${TEMP}/nao_existe.cty|--seed|1"
      "--solver|ga|--cities|${ruim}|--seed|1"
      "--solver|ga|--cities|${CIDADES}|--seed|abc"
      "--solver|ga|--cities|${CIDADES}|--seed|4294967296"
      "--solver|ga|--cities|${CIDADES}|--seed|-1"
      "--solver|ga|--cities|${CIDADES}|--seed"
      "--solver|ga|--cities|${CIDADES}|--seed|1|--bogus|3"
      "--solver|ga|--cities|${CIDADES}|--seed|1|--population|0"
      "--solver|ga|--cities|${CIDADES}|--seed|1|--generations|-1"
      "--solver|ga|--cities|${CIDADES}|--seed|1|--generations|10|--rate|1,5"
      "--solver|ga|--cities|${CIDADES}|--seed|1|--generations|10|--elite|cinco"
      "--solver|ga|--cities|${CIDADES}|--seed|1\r\n2"
      "--solver|ga\n|--cities|${CIDADES}|--seed|1"
      "--solver|ga|--cities|${CIDADES}|--seed|${longo}")
    foreach(caso IN LISTS casos)
      string(REPLACE "|" ";" argumentos "${caso}")
      rodar(r ${argumentos})
      string(REGEX MATCHALL "\n" quebras "${r_err}")
      list(LENGTH quebras linhas)
      string(LENGTH "${r_err}" tamanho)
      if(NOT r_rc EQUAL 2 OR NOT linhas EQUAL 1 OR tamanho GREATER 500 OR NOT r_err MATCHES "^trilvano_solve: "
         OR NOT r_out STREQUAL "")
        message(FATAL_ERROR "caso '${caso}': status ${r_rc}, stderr '${r_err}', stdout '${r_out}'")
      endif()
    endforeach()
  else()
    message(FATAL_ERROR "MODO desconhecido: '${MODO}'")
  endif()
  return()
endif()

add_executable(trilvano_solve trilvano_solve.cpp)
target_include_directories(trilvano_solve PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(trilvano_solve PRIVATE trilvano_solvers)

# reprodutivel_ga, reprodutivel_aco (MODO reprodutivel, with the solver and a run length
# that suits it) and invalidos.
foreach(caso reprodutivel_ga reprodutivel_aco invalidos)
  string(REGEX REPLACE "_.*" "" modo ${caso})
  set(solver ga)
  set(geracoes 300)
  if(caso STREQUAL "reprodutivel_aco")
    set(solver aco)
    set(geracoes 3)
  endif()
  add_test(NAME trilvano_solve_${caso}
    COMMAND ${CMAKE_COMMAND} -DMODO=${modo} -DSOLVER=${solver} -DGERACOES=${geracoes}
      -DSOLVE=$<TARGET_FILE:trilvano_solve>
      -DCIDADES=${PROJECT_SOURCE_DIR}/tests/data/eil51.cty -DTEMP=${CMAKE_CURRENT_BINARY_DIR}
      -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(trilvano_solve_${caso} PROPERTIES TIMEOUT 120)
endforeach()
