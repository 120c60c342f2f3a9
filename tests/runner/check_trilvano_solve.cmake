# The checks of the headless runner, trilvano_solve: run as a CMake script (cmake -P)
# with MODO (reprodutivel or status), SOLVE (the runner), CIDADES (a city file), TEMP (a
# fresh folder of this check's own), and for reprodutivel SOLVER and GERACOES, for status
# LIMITAR_MEMORIA. tests/runner/CMakeLists.txt registers them.

# Runs trilvano_solve with the arguments ARGN, in the way named by `como`:
#   normal    as it is;
#   cheia     with standard output on /dev/full, where every write fails;
#   limitada, dados, pilha, pilha_e_enderecos  under the shell limits that limites_<way>
#             below names;
#   arquivo   with standard output on a file under a file size limit of 0 bytes;
#   tubo      with `--cities <(cat CIDADES)` added: the cities come through a pipe;
#   fechado   with standard output on a pipe whose only reader is closed before the runner
#             starts, so that its first write fails (EPIPE, or SIGPIPE where not ignored).
# Sets <prefixo>_rc, _out (empty for cheia and fechado) and _err.
# An address space of 256 MiB (an ordinary run needs about 20).
set(limites_limitada "ulimit -v 262144")
# A data size of about 1 GB.
set(limites_dados "ulimit -d 1000000")
# A stack of 4 GiB, which makes that the default stack of every thread.
set(limites_pilha "ulimit -s 4194304")
# A stack of 1 GiB and an address space of about 4 GB.
set(limites_pilha_e_enderecos "ulimit -s 1048576 && ulimit -v 4000000")
function(rodar prefixo como)
  set(comando ${SOLVE} ${ARGN})
  set(saida OUTPUT_VARIABLE out)
  if(como STREQUAL "cheia")
    set(saida OUTPUT_FILE /dev/full)
  elseif(DEFINED limites_${como})
    set(comando sh -c "${limites_${como}} && exec \"$0\" \"$@\"" ${comando})
  elseif(como STREQUAL "arquivo")
    set(comando sh -c "ulimit -f 0 && exec \"$0\" \"$@\" > \"${TEMP}/saida_limitada.txt\"" ${comando})
  elseif(como STREQUAL "tubo")
    set(comando bash -c "exec \"$0\" \"$@\" --cities <(cat \"${CIDADES}\")" ${comando})
  elseif(como STREQUAL "fechado")
    # Opening the pipe for reading and writing does not wait, so the write end then opens at
    # once; the name is removed and that only reader closed before the runner starts.
    set(tubo "${TEMP}/tubo_fechado")
    set(comando bash -c "rm -f \"${tubo}\" && mkfifo \"${tubo}\" && exec 3<>\"${tubo}\" 4>\"${tubo}\" && rm \"${tubo}\" && exec 3>&- && exec \"$0\" \"$@\" >&4 4>&-" ${comando})
  elseif(NOT como STREQUAL "normal")
    message(FATAL_ERROR "modo de execução desconhecido: '${como}'")
  endif()
  set(out "")
  execute_process(COMMAND ${comando} ${saida} RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(${prefixo}_rc "${rc}" PARENT_SCOPE)
  set(${prefixo}_out "${out}" PARENT_SCOPE)
  set(${prefixo}_err "${err}" PARENT_SCOPE)
endfunction()

# The three lines of a finished run.
set(formato_da_saida "^best_length [0-9.e+-]+\nbest_tour( [0-9]+)+\nseconds [0-9.]+\n$")

if(MODO STREQUAL "reprodutivel")
  # The same seed twice: the same best length and tour (the time may differ).
  set(args --solver ${SOLVER} --cities ${CIDADES} --seed 3141592653 --generations ${GERACOES} --population 60)
  rodar(a normal ${args})
  rodar(b normal ${args})
  foreach(r a b)
    if(NOT ${r}_rc EQUAL 0)
      message(FATAL_ERROR "trilvano_solve falhou (${${r}_rc}): ${${r}_err}")
    endif()
    if(NOT ${r}_out MATCHES "${formato_da_saida}")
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
elseif(MODO STREQUAL "status")
  # Each row: name|expected|how it runs|arguments. Expected:
  #   ok       status 0, the three lines on stdout, nothing on stderr;
  #   ajuda    status 0, the usage naming every option (and that --cities takes a pipe) on
  #            stdout, nothing on stderr;
  #   erro     status 2, one line on stderr, nothing on stdout;
  #   memoria  status 2, the out-of-memory message as the one line on stderr, nothing on stdout;
  #   orcamento  as memoria, the budget's refusal naming the cities and what they need;
  #   escrita  status 2, the failed write of the output as the one line on stderr.
  string(REPEAT "9" 5000 longo)
  set(ruim ${TEMP}/trilvano_solve_ruim.cty)
  file(WRITE ${ruim} "numerodecidades;3\r\n1;2\r\nx;4\r\n")
  # Large counts in a few bytes: the cities the file leaves out lie at (0, 0).
  foreach(n 5000 20000)
    set(c${n} ${TEMP}/trilvano_solve_${n}.cty)
    file(WRITE ${c${n}} "numerodecidades;${n}\r\n1;2\r\n")
  endforeach()
  set(curta --seed|1|--generations|1|--population|2)
  set(comum --cities|${CIDADES}|--seed|1)
  set(casos
    "genetico|ok|normal|--solver|ga|${comum}|--generations|10"
    "colonia|ok|normal|--solver|aco|${comum}|--generations|1"
    "cidades_de_um_tubo|ok|tubo|--solver|ga|--seed|1|--generations|10"
    "taxa_com_ponto_genetico|ok|normal|--solver|ga|${comum}|--generations|10|--rate|1.5"
    "taxa_com_ponto_colonia|ok|normal|--solver|aco|${comum}|--generations|1|--rate|0.5"
    "help_sozinho_responde_falta_o_valor|ajuda|normal|--help"
    "help_depois_de_opcoes|ajuda|normal|--solver|ga|--help"
    "help_antes_de_argumentos_ruins|ajuda|normal|--help|--solver|xyz|--seed|abc"
    "saida_cheia_sai_com_zero|erro|cheia|--solver|ga|${comum}|--generations|10"
    "help_em_saida_cheia_sai_com_zero|erro|cheia|--help"
    "saida_alem_do_limite_de_tamanho|erro|arquivo|--solver|ga|${comum}|--generations|10"
    "saida_em_tubo_fechado|escrita|fechado|--solver|ga|${comum}|--generations|10"
    "help_em_tubo_fechado|escrita|fechado|--help"
    "sem_argumentos|erro|normal|"
    "sem_semente_ga|erro|normal|--solver|ga|--cities|${CIDADES}"
    "sem_semente_aco|erro|normal|--solver|aco|--cities|${CIDADES}"
    "taxa_com_virgula_colonia|erro|normal|--solver|aco|${comum}|--generations|2|--rate|0,1"
    "resolvedor_desconhecido|erro|normal|--solver|xyz|${comum}"
    "arquivo_inexistente|erro|normal|--solver|ga|--cities|${TEMP}/nao_existe.cty|--seed|1"
    "arquivo_ruim|erro|normal|--solver|ga|--cities|${ruim}|--seed|1"
    "semente_nao_numerica|erro|normal|--solver|ga|--cities|${CIDADES}|--seed|abc"
    "semente_grande_demais|erro|normal|--solver|ga|--cities|${CIDADES}|--seed|4294967296"
    "semente_negativa|erro|normal|--solver|ga|--cities|${CIDADES}|--seed|-1"
    "semente_sem_valor|erro|normal|--solver|ga|--cities|${CIDADES}|--seed"
    "opcao_desconhecida|erro|normal|--solver|ga|${comum}|--bogus|3"
    "populacao_zero|erro|normal|--solver|ga|${comum}|--population|0"
    "geracoes_negativas|erro|normal|--solver|ga|${comum}|--generations|-1"
    "taxa_com_virgula_genetico|erro|normal|--solver|ga|${comum}|--generations|10|--rate|1,5"
    "elite_nao_numerica|erro|normal|--solver|ga|${comum}|--generations|10|--elite|cinco"
    "semente_com_cr_lf|erro|normal|--solver|ga|--cities|${CIDADES}|--seed|1\r\n2"
    "resolvedor_com_lf|erro|normal|--solver|ga\n|--cities|${CIDADES}|--seed|1"
    "semente_de_5000_digitos|erro|normal|--solver|ga|--cities|${CIDADES}|--seed|${longo}"
    # A thread's stack is reserved address space, not used memory, and the table's threads
    # set their own: a stack limit of 4 GiB refuses no table that fits.
    "pilha_grande_nao_recusa_a_tabela|ok|pilha|--solver|ga|--cities|${c5000}|${curta}")
  # The sanitizers reserve terabytes of address space up front, so the limited runs are
  # left out of their build.
  if(LIMITAR_MEMORIA)
    list(APPEND casos
      "limite_nao_atrapalha_execucao_comum|ok|limitada|--solver|ga|${comum}|--generations|10|--population|60"
      "bad_alloc_genetico_sai_em_ingles|memoria|limitada|--solver|ga|${comum}|--generations|0|--population|2000000"
      "bad_alloc_colonia_sai_em_ingles|memoria|limitada|--solver|aco|${comum}|--generations|0|--population|2000000"
      "pilha_grande_sob_limite_de_enderecos|ok|pilha_e_enderecos|--solver|ga|--cities|${c5000}|${curta}"
      # The data limit counts in the budget, which refuses with its figures before anything
      # is allocated.
      "limite_de_dados_no_orcamento|orcamento|dados|--solver|ga|--cities|${c20000}|${curta}")
  endif()
  set(falhas "")
  foreach(caso IN LISTS casos)
    string(REPLACE "|" ";" argumentos "${caso}")
    list(POP_FRONT argumentos nome esperado como)
    rodar(r ${como} ${argumentos})
    string(REGEX MATCHALL "\n" quebras "${r_err}")
    list(LENGTH quebras linhas)
    set(certo FALSE)
    if(esperado STREQUAL "ok")
      if(r_rc EQUAL 0 AND r_err STREQUAL "" AND r_out MATCHES "${formato_da_saida}")
        set(certo TRUE)
      endif()
    elseif(esperado STREQUAL "ajuda")
      if(r_rc EQUAL 0 AND r_err STREQUAL "" AND r_out MATCHES "^uso: trilvano_solve ")
        set(certo TRUE)
        foreach(opcao --solver --cities --seed --generations --population --elite --crossover --rate)
          string(FIND "${r_out}" "\n  ${opcao} " onde)
          if(onde EQUAL -1)
            set(certo FALSE)
          endif()
        endforeach()
        # The usage says that the cities may come through a pipe.
        if(NOT r_out MATCHES "\n  --cities [^\n]*pipe")
          set(certo FALSE)
        endif()
      endif()
    elseif(esperado MATCHES "^(erro|memoria|orcamento|escrita)$")
      string(LENGTH "${r_err}" tamanho)
      if(r_rc EQUAL 2 AND linhas EQUAL 1 AND NOT tamanho GREATER 500 AND r_err MATCHES "^trilvano_solve: "
         AND r_out STREQUAL "")
        set(certo TRUE)
      endif()
      if(esperado STREQUAL "memoria" AND NOT r_err MATCHES "^trilvano_solve: Memória insuficiente")
        set(certo FALSE)
      endif()
      if(esperado STREQUAL "orcamento" AND NOT r_err MATCHES
         "^trilvano_solve: Memória insuficiente para 20000 cidades: seriam necessários [0-9.]+ GB, e há [0-9.]+ [KMG]B disponíveis\n$")
        set(certo FALSE)
      endif()
      if(esperado STREQUAL "escrita" AND NOT r_err STREQUAL "trilvano_solve: Não foi possível escrever a saída\n")
        set(certo FALSE)
      endif()
    else()
      message(FATAL_ERROR "caso '${nome}': resultado esperado desconhecido: '${esperado}'")
    endif()
    if(NOT certo)
      string(APPEND falhas "\ncaso '${nome}' (${esperado}, ${como}, '${argumentos}'): status ${r_rc}, stderr '${r_err}', stdout '${r_out}'")
    endif()
  endforeach()
  if(NOT falhas STREQUAL "")
    message(FATAL_ERROR "${falhas}")
  endif()
else()
  message(FATAL_ERROR "MODO desconhecido: '${MODO}'")
endif()
