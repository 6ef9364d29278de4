/*
 * Checks three functions that spell an amount of dinars in words, NumdFr, amountInStandardFrench
 * and NumdAr, each fed a table of doubles with the exact text expected. The rows pin the group
 * words and their agreement, the rounding to the nearest centime, the two-digit centimes part, the
 * sign word and the largest amount spelled, 999,999,999,999.99. All three functions must throw
 * std::out_of_range for amounts from one thousand milliards on, whether positive or negative, and
 * for values that are not finite. A last test calls them over every pair of amounts to show that
 * nothing one call leaves behind changes the next.
 */
#include "billing/amount_in_words.h"

#include <QTest>

#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Each test slot with a _data partner runs once per row the partner adds, QTest matching the two
// by name.
class TestAmountInWords : public QObject {
    Q_OBJECT

private slots:
    void french_data();
    void french();
    void standardFrench_data();
    void standardFrench();
    void arabic_data();
    void arabic();
    void refusesWhatCannotBeSpelled_data();
    void refusesWhatCannotBeSpelled();
    void callsDoNotInfluenceEachOther();
};

void TestAmountInWords::french_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");

    // Units, teens and tens, with their " ET " and "-" joiners.
    QTest::newRow("1") << 1.0 << u"UN DA"_s;
    QTest::newRow("10") << 10.0 << u"DIX DA"_s;
    QTest::newRow("11") << 11.0 << u"ONZE DA"_s;
    QTest::newRow("17") << 17.0 << u"DIX-SEPT DA"_s;
    QTest::newRow("21") << 21.0 << u"VINGT ET UN DA"_s;
    QTest::newRow("22") << 22.0 << u"VINGT-DEUX DA"_s;
    QTest::newRow("70") << 70.0 << u"SOIXANTE-DIX DA"_s;
    QTest::newRow("71") << 71.0 << u"SOIXANTE ET ONZE DA"_s;
    QTest::newRow("77") << 77.0 << u"SOIXANTE-DIX-SEPT DA"_s;
    // In NumdFr, 80 has no final S, unlike in the standard rows.
    QTest::newRow("80") << 80.0 << u"QUATRE-VINGT DA"_s;
    QTest::newRow("81") << 81.0 << u"QUATRE-VINGT ET UN DA"_s;
    // NumdFr keeps ET after QUATRE-VINGT too, so 91 is spelled QUATRE-VINGT ET ONZE, where the
    // standard rows spell it without ET.
    QTest::newRow("91") << 91.0 << u"QUATRE-VINGT ET ONZE DA"_s;
    QTest::newRow("99") << 99.0 << u"QUATRE-VINGT-DIX-NEUF DA"_s;

    // Hundreds keep their S before what follows.
    QTest::newRow("101") << 101.0 << u"CENT UN DA"_s;
    QTest::newRow("180") << 180.0 << u"CENT QUATRE-VINGT DA"_s;
    // 201 keeps the S of CENTS before UN, where the standard rows drop it.
    QTest::newRow("201") << 201.0 << u"DEUX CENTS UN DA"_s;

    // MILLES for four digits only, MILLE from ten thousand on.
    QTest::newRow("1000") << 1000.0 << u"MILLE DA"_s;
    QTest::newRow("1001") << 1001.0 << u"MILLE UN DA"_s;
    // The plural MILLES appears when the thousands group is one digit from two to nine, as in 2
    // 500 here and 2 002 000 below, but not for 15 000 or 200 001.
    QTest::newRow("2500") << 2500.0 << u"DEUX MILLES CINQ CENTS DA"_s;
    QTest::newRow("9999") << 9999.0 << u"NEUF MILLES NEUF CENTS QUATRE-VINGT-DIX-NEUF DA"_s;
    QTest::newRow("10 000") << 10'000.0 << u"DIX MILLE DA"_s;
    QTest::newRow("15 000") << 15'000.0 << u"QUINZE MILLE DA"_s;
    QTest::newRow("21 001") << 21'001.0 << u"VINGT ET UN MILLE UN DA"_s;
    QTest::newRow("200 001") << 200'001.0 << u"DEUX CENTS MILLE UN DA"_s;

    // MILLION only after exactly UN.
    QTest::newRow("1 000 000") << 1'000'000.0 << u"UN MILLION DA"_s;
    QTest::newRow("1 001 000") << 1'001'000.0 << u"UN MILLION MILLE DA"_s;
    QTest::newRow("1 250 000") << 1'250'000.0 << u"UN MILLION DEUX CENTS CINQUANTE MILLE DA"_s;
    QTest::newRow("2 002 000") << 2'002'000.0 << u"DEUX MILLIONS DEUX MILLES DA"_s;
    // MILLIONS is plural after any count but UN alone, VINGT ET UN included.
    QTest::newRow("21 000 000") << 21'000'000.0 << u"VINGT ET UN MILLIONS DA"_s;
    QTest::newRow("100 000 000") << 100'000'000.0 << u"CENT MILLIONS DA"_s;
    QTest::newRow("999 999 999")
        << 999'999'999.0
        << u"NEUF CENTS QUATRE-VINGT-DIX-NEUF MILLIONS NEUF CENTS QUATRE-VINGT-DIX-NEUF "
           u"MILLE NEUF CENTS QUATRE-VINGT-DIX-NEUF DA"_s;

    // Milliards, spelled like the millions.
    QTest::newRow("1 000 000 000") << 1'000'000'000.0 << u"UN MILLIARD DA"_s;
    QTest::newRow("2 500 000 000") << 2'500'000'000.0 << u"DEUX MILLIARDS CINQ CENTS MILLIONS DA"_s;
    QTest::newRow("21 000 000 001") << 21'000'000'001.0 << u"VINGT ET UN MILLIARDS UN DA"_s;
    // The highest amount spelled; one centime more is refused.
    QTest::newRow("largest")
        << 999'999'999'999.99
        << u"NEUF CENTS QUATRE-VINGT-DIX-NEUF MILLIARDS NEUF CENTS QUATRE-VINGT-DIX-NEUF "
           u"MILLIONS NEUF CENTS QUATRE-VINGT-DIX-NEUF MILLE NEUF CENTS QUATRE-VINGT-DIX-NEUF "
           u"DA et 99 Centimes"_s;

    // Centimes in two digits, after rounding to the nearest centime with halves away from zero.
    QTest::newRow("1234.50") << 1234.50 << u"MILLE DEUX CENTS TRENTE-QUATRE DA et 50 Centimes"_s;
    QTest::newRow("3500.75") << 3500.75 << u"TROIS MILLES CINQ CENTS DA et 75 Centimes"_s;
    QTest::newRow("5.05") << 5.05 << u"CINQ DA et 05 Centimes"_s;
    // 1.999 rounds to 2.00, and a zero centime count adds no centimes part.
    QTest::newRow("1.999") << 1.999 << u"DEUX DA"_s;
    QTest::newRow("0.995") << 0.995 << u"UN DA"_s;
    // The double nearest to 1.005 lies a hair below it, yet the text must show 01 centime.
    QTest::newRow("1.005 half up") << 1.005 << u"UN DA et 01 Centimes"_s;
    QTest::newRow("2.994 down") << 2.994 << u"DEUX DA et 99 Centimes"_s;

    // Zero and negatives.
    QTest::newRow("0") << 0.0 << u"ZERO DA"_s;
    QTest::newRow("0.50") << 0.50 << u"ZERO DA et 50 Centimes"_s;
    // The sign is settled after rounding: -0.004 becomes zero and takes no MOINS.
    QTest::newRow("-0.004 rounds to zero") << -0.004 << u"ZERO DA"_s;
    QTest::newRow("-21.5") << -21.5 << u"MOINS VINGT ET UN DA et 50 Centimes"_s;
    // Negatives round away from zero, so -1.005 gives 01 centime.
    QTest::newRow("-1.005") << -1.005 << u"MOINS UN DA et 01 Centimes"_s;
}

void TestAmountInWords::french() {
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(billing::NumdFr(amount), words);
}

void TestAmountInWords::standardFrench_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");

    // Tens and units: hyphens, ET for UN and ONZE up to SOIXANTE only.
    QTest::newRow("0") << 0.0 << u"ZERO DA"_s;
    QTest::newRow("1") << 1.0 << u"UN DA"_s;
    QTest::newRow("16") << 16.0 << u"SEIZE DA"_s;
    QTest::newRow("17") << 17.0 << u"DIX-SEPT DA"_s;
    QTest::newRow("21") << 21.0 << u"VINGT ET UN DA"_s;
    QTest::newRow("22") << 22.0 << u"VINGT-DEUX DA"_s;
    QTest::newRow("61") << 61.0 << u"SOIXANTE ET UN DA"_s;
    QTest::newRow("70") << 70.0 << u"SOIXANTE-DIX DA"_s;
    QTest::newRow("71") << 71.0 << u"SOIXANTE ET ONZE DA"_s;
    // In this spelling, 81 and 91 are hyphened with no ET.
    QTest::newRow("81") << 81.0 << u"QUATRE-VINGT-UN DA"_s;
    QTest::newRow("91") << 91.0 << u"QUATRE-VINGT-ONZE DA"_s;
    QTest::newRow("99") << 99.0 << u"QUATRE-VINGT-DIX-NEUF DA"_s;

    // CENTS and QUATRE-VINGTS at the end of their number only; MILLE invariable and no plural before it.
    QTest::newRow("80") << 80.0 << u"QUATRE-VINGTS DA"_s;
    QTest::newRow("100") << 100.0 << u"CENT DA"_s;
    QTest::newRow("101") << 101.0 << u"CENT UN DA"_s;
    QTest::newRow("180") << 180.0 << u"CENT QUATRE-VINGTS DA"_s;
    QTest::newRow("200") << 200.0 << u"DEUX CENTS DA"_s;
    // 200 ends with CENTS, but 201 does not, because CENT is followed by UN there.
    QTest::newRow("201") << 201.0 << u"DEUX CENT UN DA"_s;
    QTest::newRow("1000") << 1000.0 << u"MILLE DA"_s;
    QTest::newRow("1001") << 1001.0 << u"MILLE UN DA"_s;
    // MILLE never takes an S here, unlike the DEUX MILLES of NumdFr.
    QTest::newRow("2000") << 2000.0 << u"DEUX MILLE DA"_s;
    QTest::newRow("80 000") << 80'000.0 << u"QUATRE-VINGT MILLE DA"_s;
    QTest::newRow("80 080") << 80'080.0 << u"QUATRE-VINGT MILLE QUATRE-VINGTS DA"_s;
    QTest::newRow("200 000") << 200'000.0 << u"DEUX CENT MILLE DA"_s;
    QTest::newRow("200 200") << 200'200.0 << u"DEUX CENT MILLE DEUX CENTS DA"_s;

    // MILLION and MILLIARD are nouns: plural from two, and the number before them ends there.
    QTest::newRow("1 000 000") << 1'000'000.0 << u"UN MILLION DA"_s;
    QTest::newRow("1 001 000") << 1'001'000.0 << u"UN MILLION MILLE DA"_s;
    QTest::newRow("2 000 000") << 2'000'000.0 << u"DEUX MILLIONS DA"_s;
    // Before MILLIONS the number ends, so QUATRE-VINGTS and CENTS keep their S there, unlike
    // before MILLE.
    QTest::newRow("80 000 000") << 80'000'000.0 << u"QUATRE-VINGTS MILLIONS DA"_s;
    QTest::newRow("200 000 000") << 200'000'000.0 << u"DEUX CENTS MILLIONS DA"_s;
    QTest::newRow("1 000 000 000") << 1'000'000'000.0 << u"UN MILLIARD DA"_s;
    // Nothing stands in the millions group and it is left out; CENT drops its S before
    // QUATRE-VINGTS, which keeps its own before MILLIARDS.
    QTest::newRow("280 000 002 000") << 280'000'002'000.0
                                     << u"DEUX CENT QUATRE-VINGTS MILLIARDS DEUX MILLE DA"_s;
    QTest::newRow("largest")
        << 999'999'999'999.99
        << u"NEUF CENT QUATRE-VINGT-DIX-NEUF MILLIARDS NEUF CENT QUATRE-VINGT-DIX-NEUF MILLIONS "
           u"NEUF CENT QUATRE-VINGT-DIX-NEUF MILLE NEUF CENT QUATRE-VINGT-DIX-NEUF DA et 99 Centimes"_s;

    // The envelope is NumdFr's: sign, centimes and rounding.
    QTest::newRow("2500.75") << 2500.75 << u"DEUX MILLE CINQ CENTS DA et 75 Centimes"_s;
    QTest::newRow("1.005 half up") << 1.005 << u"UN DA et 01 Centimes"_s;
    QTest::newRow("0.50") << 0.50 << u"ZERO DA et 50 Centimes"_s;
    QTest::newRow("-0.004 rounds to zero") << -0.004 << u"ZERO DA"_s;
    // MOINS first, QUATRE-VINGT without its S before MILLE, then 50 centimes.
    QTest::newRow("-80 000.5") << -80'000.5 << u"MOINS QUATRE-VINGT MILLE DA et 50 Centimes"_s;
}

void TestAmountInWords::standardFrench() {
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(billing::amountInStandardFrench(amount), words);
}

void TestAmountInWords::arabic_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");

    // Units, teens and tens; the units come first.
    QTest::newRow("1") << 1.0 << u"واحد دينار جزائري"_s;
    QTest::newRow("10") << 10.0 << u"عشرة دينار جزائري"_s;
    QTest::newRow("11") << 11.0 << u"إحدى عشر دينار جزائري"_s;
    QTest::newRow("12") << 12.0 << u"إثنا عشر دينار جزائري"_s;
    QTest::newRow("20") << 20.0 << u"عشرون دينار جزائري"_s;
    // The units come before the tens, joined to them without a space.
    QTest::newRow("21") << 21.0 << u"واحد وعشرون دينار جزائري"_s;

    // Hundreds and four-digit thousands take the spaced joiner.
    QTest::newRow("105") << 105.0 << u"مئة و خمسة دينار جزائري"_s;
    QTest::newRow("121") << 121.0 << u"مئة و واحد وعشرون دينار جزائري"_s;
    QTest::newRow("200") << 200.0 << u"مئتان دينار جزائري"_s;
    QTest::newRow("1001") << 1001.0 << u"ألف و واحد دينار جزائري"_s;
    // Two thousand takes the dual form; three to nine thousand take the plural آلاف.
    QTest::newRow("2000") << 2000.0 << u"ألفان دينار جزائري"_s;
    QTest::newRow("2500") << 2500.0 << u"ألفان و خمسمائة دينار جزائري"_s;
    QTest::newRow("3000") << 3000.0 << u"ثلاثة آلاف دينار جزائري"_s;
    QTest::newRow("9999") << 9999.0 << u"تسعة آلاف و تسعمائة و تسعة وتسعون دينار جزائري"_s;

    // Five- and six-digit thousands: آلاف for ten only, then the tight joiner.
    QTest::newRow("10 000") << 10'000.0 << u"عشرة آلاف دينار جزائري"_s;
    QTest::newRow("10 500") << 10'500.0 << u"عشرة آلاف وخمسمائة دينار جزائري"_s;
    QTest::newRow("11 000") << 11'000.0 << u"إحدى عشر ألف دينار جزائري"_s;
    QTest::newRow("21 000") << 21'000.0 << u"واحد وعشرون ألف دينار جزائري"_s;
    QTest::newRow("100 000") << 100'000.0 << u"مئة ألف دينار جزائري"_s;
    QTest::newRow("250 000") << 250'000.0 << u"مئتان و خمسون ألف دينار جزائري"_s;

    // Millions: the bare word for one, the dual for two, ملايين for three to ten, مليون otherwise.
    QTest::newRow("1 000 000") << 1'000'000.0 << u"مليون دينار جزائري"_s;
    QTest::newRow("1 250 000") << 1'250'000.0 << u"مليون ومئتان و خمسون ألف دينار جزائري"_s;
    QTest::newRow("2 000 000") << 2'000'000.0 << u"مليونان دينار جزائري"_s;
    QTest::newRow("3 000 000") << 3'000'000.0 << u"ثلاثة ملايين دينار جزائري"_s;
    QTest::newRow("10 000 000") << 10'000'000.0 << u"عشرة ملايين دينار جزائري"_s;
    QTest::newRow("11 000 000") << 11'000'000.0 << u"إحدى عشر مليون دينار جزائري"_s;
    QTest::newRow("21 000 000") << 21'000'000.0 << u"واحد وعشرون مليون دينار جزائري"_s;

    // Milliards follow the same pattern.
    QTest::newRow("1 000 000 000") << 1'000'000'000.0 << u"مليار دينار جزائري"_s;
    QTest::newRow("1 000 000 001") << 1'000'000'001.0 << u"مليار وواحد دينار جزائري"_s;
    // The dual of milliard, followed by the millions group.
    QTest::newRow("2 500 000 000") << 2'500'000'000.0 << u"ملياران وخمسمائة مليون دينار جزائري"_s;
    QTest::newRow("10 000 000 000") << 10'000'000'000.0 << u"عشرة مليارات دينار جزائري"_s;
    QTest::newRow("11 000 000 000") << 11'000'000'000.0 << u"إحدى عشر مليار دينار جزائري"_s;
    QTest::newRow("largest") << 999'999'999'999.99
                             << u"تسعمائة و تسعة وتسعون مليار وتسعمائة و تسعة وتسعون مليون وتسعمائة و تسعة "
                                u"وتسعون ألف وتسعمائة و تسعة وتسعون دينار جزائري و 99 سنتيم"_s;

    // Centimes, rounded like the French text.
    QTest::newRow("1234.50") << 1234.50 << u"ألف و مئتان و أربعة وثلاثون دينار جزائري و 50 سنتيم"_s;
    QTest::newRow("15 500.25") << 15'500.25 << u"خمسة عشر ألف وخمسمائة دينار جزائري و 25 سنتيم"_s;
    QTest::newRow("5.05") << 5.05 << u"خمسة دينار جزائري و 05 سنتيم"_s;
    // 1.999 rounds to two dinars and gets no centimes part, as in French.
    QTest::newRow("1.999") << 1.999 << u"إثنان دينار جزائري"_s;

    // Zero and negatives.
    QTest::newRow("0") << 0.0 << u"صفر دينار جزائري"_s;
    QTest::newRow("0.50") << 0.50 << u"صفر دينار جزائري و 50 سنتيم"_s;
    // The sign word comes first; the centimes keep the spaced joiner.
    QTest::newRow("-21.5") << -21.5 << u"ناقص واحد وعشرون دينار جزائري و 50 سنتيم"_s;
}

void TestAmountInWords::arabic() {
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(billing::NumdAr(amount), words);
}

void TestAmountInWords::refusesWhatCannotBeSpelled_data() {
    QTest::addColumn<double>("amount");

    // The first amount beyond the largest one spelled.
    QTest::newRow("one thousand milliards") << 1e12;
    // Written below the limit, but it reaches the limit once rounded, so the refusal must apply to
    // the rounded amount.
    QTest::newRow("rounds up to one thousand milliards") << 999'999'999'999.995;
    QTest::newRow("negative beyond") << -1e12;
    // NaN compares false with every bound, so this row checks that it is refused all the same.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
}

void TestAmountInWords::refusesWhatCannotBeSpelled() {
    QFETCH(double, amount);
    // Each of the three functions must throw rather than return text.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, billing::NumdFr(amount));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, billing::amountInStandardFrench(amount));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, billing::NumdAr(amount));
}

void TestAmountInWords::callsDoNotInfluenceEachOther() {
    // Amounts that go through different digit groups, a sign and centimes: whatever one call left behind
    // would show in the next one, in either language and either order.
    struct Case {
        double amount;
        QString french;
        QString arabic;
    };
    // Six amounts spread over different groups: a negative, centimes with no dinar, a round number
    // of millions and the milliards.
    const Case cases[] = {
        {-1'250'000.75, u"MOINS UN MILLION DEUX CENTS CINQUANTE MILLE DA et 75 Centimes"_s,
         u"ناقص مليون ومئتان و خمسون ألف دينار جزائري و 75 سنتيم"_s},
        {2'002'000.0, u"DEUX MILLIONS DEUX MILLES DA"_s, u"مليونان وألفان دينار جزائري"_s},
        {21.0, u"VINGT ET UN DA"_s, u"واحد وعشرون دينار جزائري"_s},
        {3'000'000'001.0, u"TROIS MILLIARDS UN DA"_s, u"ثلاثة مليارات وواحد دينار جزائري"_s},
        {0.5, u"ZERO DA et 50 Centimes"_s, u"صفر دينار جزائري و 50 سنتيم"_s},
        {101.0, u"CENT UN DA"_s, u"مئة و واحد دينار جزائري"_s},
    };
    // 36 ordered pairs, each amount also following itself.
    for (const Case& first : cases) {
        for (const Case& second : cases) {
            // The results are discarded; these calls run only for whatever they might leave
            // behind.
            billing::NumdFr(first.amount);
            billing::NumdAr(first.amount);
            QCOMPARE(billing::NumdFr(second.amount), second.french);
            QCOMPARE(billing::NumdAr(second.amount), second.arabic);
        }
    }
}

// Builds no application object, since the functions under test only make strings.
QTEST_APPLESS_MAIN(TestAmountInWords)

#include "test_amount_in_words.moc"
