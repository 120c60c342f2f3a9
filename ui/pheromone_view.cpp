// The ant colony's pheromone on the map: one thick line per pair of cities, in a shade
// of blue that follows the pair's pheromone as a share of the table's largest.

#include <algorithm>

#include "model/tours.h"
#include "runtime/conversions.h"
#include "ui/trilvano_main.h"

void Tmainform::setcolorrgb(double R, double G, double B) {
    // A fraction below 0 (or not a number) is 0, one above 1 is 1.
    auto nivel = [](double fracao) {
        if (!(fracao >= 0.0)) fracao = 0.0;
        if (fracao > 1.0) fracao = 1.0;
        return static_cast<int>(rt::Round(static_cast<long double>(fracao) * 255));
    };
    const QColor cor(nivel(R), nivel(G), nivel(B));
    tela().pincel.cor = cor;
    tela().caneta.cor = cor;
}

void Tmainform::exibir_feromonio(const Tferomonio& tabela) {
    if (tabela.vazia()) return;
    label_menor_distancia->repintar();
    // All the lines shown as one area (a hundred cities make five thousand lines).
    const ui::Superficie::Lote lote(*superficie());

    ui::Tela& mapa = tela();
    mapa.caneta.estilo = ui::EstiloCaneta::solido;
    mapa.caneta.modo = ui::ModoCaneta::mescla;
    mapa.caneta.largura = 10;

    // Only the cities that both the table and the coordinate arrays cover: a table from
    // an earlier, smaller city set draws the pairs it has.
    const std::int64_t n =
        std::min<std::int64_t>({cidades.numerodecidades, std::int64_t(tabela.linhas()) - 1,
                                std::int64_t(cidades.x.size()) - 1, std::int64_t(cidades.y.size()) - 1});
    double maximo = 0.0;
    for (std::int64_t i = 1; i <= n; ++i) {
        const double* linha = tabela[int(i)];
        for (std::int64_t j = i + 1; j <= n; ++j) {
            if (linha[j] > maximo) maximo = linha[j];
        }
    }
    // No positive pheromone: there is no share to show.
    if (!(maximo > 0.0)) return;

    for (std::int64_t i = 1; i <= n; ++i) {
        const double* linha = tabela[int(i)];
        const std::int64_t xi = cidades.x[std::size_t(i)], yi = cidades.y[std::size_t(i)];
        for (std::int64_t j = i + 1; j <= n; ++j) {
            setcolorrgb(0, 0, static_cast<double>(static_cast<long double>(linha[j]) / maximo));
            mapa.mover_para(xi, yi);
            mapa.linha_para(cidades.x[std::size_t(j)], cidades.y[std::size_t(j)]);
        }
    }
}

void Tmainform::Feromnios1Click() {
    exib_feromonio = !exib_feromonio;
    exibir_feromonio(feromonio);
    tracar_rota(melhorindividuo, false);
}
