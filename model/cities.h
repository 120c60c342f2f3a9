// The city set, the distance table and the city file (".cty").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/real_table.h"

// The city set. Cities are numbered 1..N; element 0 of x and y is allocated and no city.
// Whenever N > 0 both arrays hold at least N+1 elements (exactly N+1 after a file read or
// a map click; clearing sets N to 0 and keeps the arrays).
struct Tcidades {
    std::int32_t numerodecidades = 0;
    std::vector<std::int32_t> x;
    std::vector<std::int32_t> y;
};

// (N+1) x (N+1) Euclidean distances; a distance of exactly 0 (the diagonal included) is
// stored as 0.01. Row 0 and column 0 hold 0.
using Tdistancias = model::TabelaReal;

extern Tcidades cidades;
extern Tdistancias distancias;

// Rebuilds `distancias` from `cidades`. Coordinate differences are taken in 64 bits, the
// sum of squares exactly, its square root in extended precision, stored as a double (the
// same bits computed quickly and on the machine's cores: model/distances.h).
// A table of the size with a block of its own is written in place; otherwise the old
// table is released and a new one takes its place, so the program never holds two (a copy
// of the old one keeps the old values). Raises rt::ErroMemoria, before changing anything,
// when the new table does not fit the memory budget; when the system then refuses the
// block all the same, the error leaves `distancias` empty.
void calcular_distancias();

// Longest line, in characters before its line end, that a city file may hold.
inline constexpr std::size_t maximo_de_caracteres_por_linha = 65536;

// What carrega_cidades reads: a regular file only (the window, which must never wait on a
// pipe without a writer or read a device), or whatever opens for reading, a pipe such as
// `<(…)` or a device included (the headless runner).
enum class OrigemDasCidades { arquivo_comum, qualquer };

// Reads the city file named exactly `nomedoarquivo` and returns a new city set; touches
// no global but the memory budget's reserves. With OrigemDasCidades::arquivo_comum a name
// that is no regular file (links followed) is refused without being opened, with "Não foi
// possível abrir o arquivo '…': não é um arquivo comum". Lines end at LF, CR LF or the end of the
// file (a lone CR is part of the line); lines after the count-th city line are not read.
// Raises rt::ErroEntradaSaida when the file cannot be opened or read, rt::ErroConversao
// for a count or coordinate that is no Integer (a negative count included) and for a line
// longer than maximo_de_caracteres_por_linha (naming its number, having read no further
// into it), and rt::ErroMemoria, before allocating anything, for a count whose cities and
// distance table (what opening the file will hold, the current distance table released)
// do not fit the memory budget.
Tcidades carrega_cidades(const std::string& nomedoarquivo, OrigemDasCidades origem = OrigemDasCidades::arquivo_comum);

// Writes `cidades` to `nomedoarquivo` with ".cty" appended unless the name already ends
// in ".cty" (any letter case); CR LF line ends. The file is replaced whole or not at all
// (rt::GravacaoSegura): on any failure an existing file stays as it was and no other file
// is left behind. Raises rt::ErroEntradaSaida when the file cannot be created, written,
// closed or put in place.
void salvar_cidades(const Tcidades& cidades, const std::string& nomedoarquivo);

// The name salvar_cidades writes to for a chosen name.
std::string nome_do_arquivo_de_cidades(const std::string& nomedoarquivo);
