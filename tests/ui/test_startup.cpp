// The program's start-up, run as the real executable on the offscreen platform.
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

namespace {

// Whether the process `pid` ignores `sinal`, from its SigIgn line in /proc.
bool ignora(qint64 pid, int sinal) {
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& linha : status.readAll().split('\n')) {
        if (!linha.startsWith("SigIgn:")) continue;
        bool ok = false;
        const qulonglong mascara = linha.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mascara >> (sinal - 1) & 1) != 0;
    }
    return false;
}

}  // namespace

class TestInicio : public QObject {
    Q_OBJECT

private slots:
    // A save or an export past a file size limit used to end the program with SIGXFSZ,
    // losing the cities in the window; ignored, the write fails and is reported in a box.
    void ignora_o_sinal_do_limite_de_tamanho() {
        QProcess programa;
        programa.setProgram(QStringLiteral(PROGRAMA));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("QT_QPA_PLATFORM", "offscreen");
        programa.setProcessEnvironment(ambiente);
        // The signal's default action, whatever this process does with it: an ignored
        // signal would be inherited and prove nothing.
        programa.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
        programa.start();
        QVERIFY(programa.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(ignora(programa.processId(), SIGXFSZ) || programa.state() != QProcess::Running, 10000);
        QCOMPARE(programa.state(), QProcess::Running);
        programa.kill();
        programa.waitForFinished();
    }
};

QTEST_MAIN(TestInicio)

#include "test_startup.moc"
