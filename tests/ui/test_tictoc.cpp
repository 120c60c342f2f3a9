// The run timer, on a clock the test moves by hand and on the real monotonic clock.
#include <QTest>
#include <chrono>

#include "ui/tictoc.h"

namespace {

std::chrono::steady_clock::time_point instante{};
std::chrono::steady_clock::time_point relogio_de_teste() { return instante; }

}  // namespace

class TestTictoc : public QObject {
    Q_OBJECT

private slots:
    void init() {
        instante = std::chrono::steady_clock::time_point(std::chrono::hours(1000));
        tictoc::usar_relogio(relogio_de_teste);
    }
    void cleanup() { tictoc::usar_relogio(nullptr); }

    void toc_repetido_nao_muda_o_inicio() {
        tic();
        instante += std::chrono::milliseconds(1500);
        QCOMPARE(number_toc(), 1.5L);
        QCOMPARE(number_toc(), 1.5L);
        instante += std::chrono::milliseconds(250);
        QCOMPARE(number_toc(), 1.75L);
        tic();
        QCOMPARE(number_toc(), 0.0L);
    }

    // A time-of-day timer loses a whole day on a run that passes midnight.
    void corrida_que_passa_da_meia_noite_conta_o_tempo_todo() {
        tic();
        instante += std::chrono::hours(25) + std::chrono::microseconds(1);
        QCOMPARE(number_toc(), 90000.000001L);
    }

    void relogio_real_monotono() {
        tictoc::usar_relogio(nullptr);
        tic();
        long double anterior = number_toc();
        QVERIFY(anterior >= 0.0L);
        for (int k = 0; k < 1000; ++k) {
            const long double agora = number_toc();
            QVERIFY(agora >= anterior);
            anterior = agora;
        }
        QVERIFY(anterior < 60.0L);
    }
};

QTEST_MAIN(TestTictoc)

#include "test_tictoc.moc"
