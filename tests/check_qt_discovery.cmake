# Runs discover_qt_tests.cmake as ctest does when a Qt Test executable is newer than its
# list, as a CMake script (cmake -P): no policy is set beforehand, just as in a ctest run
# after only that executable was rebuilt. Takes EXECUTAVEL (a Qt Test executable), TESTE
# (the "<Class>.<function>" of a function with several data rows) and TEMP (a fresh
# folder of this check's own), where the list is written anew. The tests it registers are
# recorded instead of added; TESTE must be among them once.
function(add_test nome)
  set_property(GLOBAL APPEND PROPERTY registrados "${nome}")
endfunction()
function(set_tests_properties)
endfunction()

set(executavel "${EXECUTAVEL}")
set(lista "${TEMP}/lista.cmake")
set(tempo_limite 300)
set(cmake "${CMAKE_COMMAND}")
file(REMOVE "${lista}")
include("${CMAKE_CURRENT_LIST_DIR}/discover_qt_tests.cmake")

get_property(registrados GLOBAL PROPERTY registrados)
set(vezes 0)
foreach(teste IN LISTS registrados)
  if(teste STREQUAL TESTE)
    math(EXPR vezes "${vezes} + 1")
  endif()
endforeach()
if(NOT vezes EQUAL 1)
  message(FATAL_ERROR "${TESTE} registrado ${vezes} vezes entre: ${registrados}")
endif()
