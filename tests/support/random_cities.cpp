/*
 * Draws reproducible points from a private linear congruential generator and loads them into the
 * global `cidades`. pontos_aleatorios takes a draw for x, then one for y, and loops until it holds
 * n points, so with `distintos` the area must offer n distinct points or the loop never stops.
 * cidades_aleatorias moves the points to indices 1..n.
 */
#include "tests/support/random_cities.h"

#include <algorithm>

#include "model/cities.h"

namespace apoio {

namespace {

class Gerador {
public:
    explicit Gerador(std::uint32_t semente) : estado_(semente) {}
    // An integer in lo..hi.
    std::int32_t entre(std::int32_t lo, std::int32_t hi) {
        estado_ = estado_ * 134775813u + 1u;
        const std::uint64_t n = std::uint64_t(std::int64_t(hi) - lo + 1);
        // (state * n) >> 32 lies in 0..n-1: for 8..632, n = 625, and a state of 2^31 gives 8 + 312
        // = 320.
        return std::int32_t(lo + std::int64_t((std::uint64_t(estado_) * n) >> 32));
    }

private:
    std::uint32_t estado_;
};

}  // namespace

std::vector<Ponto> pontos_aleatorios(std::int32_t n, std::uint32_t semente, const Area& area, bool distintos) {
    Gerador gerador(semente);
    std::vector<Ponto> pontos;
    while (std::int32_t(pontos.size()) < n) {
        Ponto p;
        p.x = gerador.entre(area.x_minimo, area.x_maximo);
        p.y = gerador.entre(area.y_minimo, area.y_maximo);
        if (!distintos || std::find(pontos.begin(), pontos.end(), p) == pontos.end()) pontos.push_back(p);
    }
    return pontos;
}

void cidades_aleatorias(std::int32_t n, std::uint32_t semente, const Area& area) {
    const std::vector<Ponto> pontos = pontos_aleatorios(n, semente, area);
    cidades.numerodecidades = n;
    // One extra slot, because index 0 stays at the origin and cities start at 1.
    cidades.x.assign(pontos.size() + 1, 0);
    cidades.y.assign(pontos.size() + 1, 0);
    for (std::size_t k = 0; k < pontos.size(); ++k) {
        cidades.x[k + 1] = pontos[k].x;
        cidades.y[k + 1] = pontos[k].y;
    }
}

}  // namespace apoio
