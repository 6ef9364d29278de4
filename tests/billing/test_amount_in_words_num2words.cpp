// The standard French spelling against Debian's num2words, an independent implementation of the same rules.
#include "billing/amount_in_words.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <iterator>

using namespace Qt::StringLiterals;

class TestAmountInWordsNum2words : public QObject {
    Q_OBJECT

private slots:
    void agreesWithNum2words();
};

namespace {

// Whole dinars of every length from 1 to 12 digits. Below the leading group, groups of three digits are
// often zero or one of the values with a rule of their own (ET UN, CENTS, QUATRE-VINGTS), which plain random
// digits would seldom give.
QList<qint64> sampleAmounts() {
    constexpr int tricky[] = {1, 21, 71, 80, 81, 91, 100, 180, 200, 201, 280};
    QRandomGenerator random(20240611);
    QList<qint64> amounts;
    for (int i = 0; i < 1000; ++i) {
        const int digits = 1 + i % 12;
        const int groups = (digits + 2) / 3;
        int leadingDigits = digits - 3 * (groups - 1);
        int low = 1;
        while (--leadingDigits > 0)
            low *= 10;
        qint64 amount = random.bounded(low, low * 10);
        for (int group = 1; group < groups; ++group) {
            const int pick = random.bounded(6);
            const int value = pick < 2    ? 0
                              : pick == 2 ? tricky[random.bounded(int(std::size(tricky)))]
                                          : random.bounded(1000);
            amount = amount * 1000 + value;
        }
        amounts << amount;
    }
    return amounts;
}

} // namespace

void TestAmountInWordsNum2words::agreesWithNum2words() {
    const QList<qint64> amounts = sampleAmounts();

    QByteArray input;
    for (const qint64 amount : amounts)
        input += QByteArray::number(amount) + '\n';

    QProcess python;
    python.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"PYTHONIOENCODING"_s, u"utf-8"_s);
        return environment;
    }());
    python.start(QStringLiteral(TAVORIN_NUM2WORDS_PYTHON),
                 {u"-c"_s, u"import sys\n"
                           u"from num2words import num2words\n"
                           u"for line in sys.stdin:\n"
                           u"    print(num2words(int(line), lang='fr'))\n"_s});
    QVERIFY2(python.waitForStarted(),
             qPrintable(u"cannot start %1 (scripts/setup.sh installs python3-num2words): %2"_s.arg(
                 TAVORIN_NUM2WORDS_PYTHON, python.errorString())));
    python.write(input);
    python.closeWriteChannel();
    QVERIFY2(python.waitForFinished(60000), "num2words did not finish");
    QVERIFY2(python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0,
             qPrintable(u"num2words failed (scripts/setup.sh installs python3-num2words): "_s +
                        QString::fromUtf8(python.readAllStandardError())));

    const QStringList expected =
        QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(expected.size(), amounts.size());

    // num2words writes the traditional hyphens (DEUX CENT UN, QUATRE-VINGT-UN), as we do, so the words are
    // compared as they are. Random centimes check that they never leak into the dinars.
    QRandomGenerator centimes(7);
    QStringList disagreements;
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        const double amount = double(amounts[i]) + centimes.bounded(100) / 100.0;
        const QString ours = billing::amountInStandardFrench(amount).section(u" DA"_s, 0, 0);
        const QString theirs = expected[i].toUpper();
        if (ours != theirs)
            disagreements << u"%1: %2 / num2words: %3"_s.arg(amounts[i]).arg(ours, theirs);
    }
    QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(u'\n')));
}

QTEST_APPLESS_MAIN(TestAmountInWordsNum2words)

#include "test_amount_in_words_num2words.moc"
