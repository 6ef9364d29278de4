// The agency's headline figures: counts and sums over the whole base, a vehicle's chain and oil changes, the
// twelve months of the chart, and the screen that shows them.
#include "accounts/statistics.h"
#include "accounts/statistics_screen.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using accounts::Month;
using accounts::Statistics;

class TestStatistics : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TempWorkspace> folder_;
    std::unique_ptr<store::Base> base_;

    void run(const QString& sql) { testing::execute(*base_, sql); }

    // 12 clients, 3 companies; three contracts; three vehicles, one out of the fleet; two expenses.
    void fillAgency() {
        for (int i = 1; i <= 12; ++i)
            run(QString("INSERT INTO client (cod_cli, nom) VALUES ('P\\%1', 'Client %1')")
                    .arg(i, 4, 10, QChar('0')));
        run("INSERT INTO client (nom) VALUES ('Sans numéro')"); // not counted, as the number is what counts
        for (int i = 1; i <= 3; ++i)
            run(QString("INSERT INTO Societe (cod_soc, nom_soc) VALUES ('S\\%1', 'Société %1')")
                    .arg(i, 4, 10, QChar('0')));
        run("INSERT INTO CONTRAT_CLI (cod_cont, cod_cli, mate, dat_con, Tot_loc) VALUES "
            "('26/00001', 'P\\0001', '16-123-45', '2026-03-31', 1000.5), "
            "('26/00002', 'P\\0002', '16-123-45', '2026-04-01', 2000)");
        run("INSERT INTO contrat_soc (cod_cont, cod_soc, mate, dat_con, Tot_loc) VALUES "
            "('26/00001', 'S\\0001', '31-777-16', '2025-05-01', 45000)");
        run("INSERT INTO vehicule (mate, mode, choix, c_kelo_act, c_pro_kelo, z_pro_kelo) VALUES "
            "('16-123-45', 'Renault Symbol', 1, 60000, 60000, 65000), "
            "('31-777-16', 'Dacia Logan', 1, 59999, 60000, 59000), "
            "('09-555-31', 'Peugeot 208', 0, NULL, 60000, NULL)");
        run("INSERT INTO Voiture_consomation (cod_mat, typ_con, dat_con, pri_con) VALUES "
            "('16-123-45', 'Pneus', '2026-04-10', 300), ('31-777-16', 'Vidange', '2025-04-30', 700)");
        // Charges in ten-thousandths of a dinar.
        run("INSERT INTO Charge (NUM_CHA, CHARGE, DAT_charg, MONTANT) VALUES "
            "(1, 'Loyer', '2025-05-01', 250000000), (2, 'Loyer', '2025-04-30', 10000)");
    }

private slots:
    void init() {
        folder_ = std::make_unique<testing::TempWorkspace>();
        base_ = std::make_unique<store::Base>();
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
    }

    void cleanup() {
        base_.reset();
        folder_.reset();
    }

    void figuresOfTheWholeBase() {
        QString problem;
        const std::optional<accounts::Figures> empty = Statistics(*base_).figures(&problem);
        QVERIFY2(empty, qPrintable(problem));
        QCOMPARE(empty->cash(), 0); // a sum over no row
        QCOMPARE(empty->customers(), 0);

        fillAgency();
        const std::optional<accounts::Figures> figures = Statistics(*base_).figures(&problem);
        QVERIFY2(figures, qPrintable(problem));
        QCOMPARE(figures->customers(), 15);
        QCOMPARE(figures->individualContracts, 2);
        QCOMPARE(figures->contracts(), 3);
        QCOMPARE(figures->individualCash, 300050);
        QCOMPARE(figures->cash(), 4800050);
        QCOMPARE(figures->activeVehicles, 2); // the vehicle out of the fleet counted in the total only
        QCOMPARE(figures->allVehicles, 3);
        QCOMPARE(figures->expenses, 100000);
    }

    void chainAndOilChanges_data() {
        QTest::addColumn<QString>("mate");
        QTest::addColumn<bool>("chainDue");
        QTest::addColumn<bool>("oilDue");
        QTest::newRow("chain reached, oil ahead") << "16-123-45" << true << false;
        QTest::newRow("chain a kilometre ahead, oil passed") << "31-777-16" << false << true;
        QTest::newRow("current mileage unknown") << "09-555-31" << true << true;
    }

    void chainAndOilChanges() {
        QFETCH(QString, mate);
        fillAgency();
        const std::optional<accounts::VehicleMileage> mileage = Statistics(*base_).mileage(mate);
        QVERIFY(mileage);
        QTEST(mileage->chain.due(), "chainDue");
        QTEST(mileage->oil.due(), "oilDue");
        QCOMPARE(mileage->oil.current, mileage->chain.current); // both count from c_kelo_act
        QVERIFY(!Statistics(*base_).mileage("00-000-00"));
    }

    // Twelve months ending with today's, every month present; a row on either edge of the span lands in its
    // month, one a day before it is left out.
    void lastTwelveMonths() {
        fillAgency();
        QString problem;
        const std::optional<QList<Month>> months =
            Statistics(*base_).lastTwelveMonths(QDate(2026, 4, 15), &problem);
        QVERIFY2(months, qPrintable(problem));
        QCOMPARE(months->size(), 12);
        QCOMPARE(months->first().first, QDate(2025, 5, 1));
        QCOMPARE(months->last().first, QDate(2026, 4, 1));
        const Month& may = months->first();
        QCOMPARE(may.companyRevenue, 4500000);
        QCOMPARE(may.charges, 2500000); // 25 000 dinars; the charge of 30 April left out
        QCOMPARE(may.expenses, 0);      // the expense of 30 April left out
        const Month& march = months->at(10);
        QCOMPARE(march.individualRevenue, 100050);
        const Month& april = months->last();
        QCOMPARE(april.individualRevenue, 200000);
        QCOMPARE(april.expenses, 30000);
        qint64 elsewhere = 0;
        for (int i = 1; i < 10; ++i)
            elsewhere += months->at(i).individualRevenue + months->at(i).companyRevenue +
                         months->at(i).expenses + months->at(i).charges;
        QCOMPARE(elsewhere, 0);
    }

    // "Filter" fills every figure; the vehicle picked gives the mileage groups and the chain's colour; the
    // chart has the twelve months of its four series, read right to left under Arabic.
    void screen_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("French") << Qt::LeftToRight;
        QTest::newRow("Arabic") << Qt::RightToLeft;
    }

    void screen() {
        QFETCH(Qt::LayoutDirection, direction);
        fillAgency();
        testing::ScriptedPrompter prompter;
        QApplication::setLayoutDirection(direction);
        accounts::StatisticsScreen screen(*base_, direction == Qt::RightToLeft ? "AR" : "FR");
        screen.show();
        QCOMPARE(screen.shown("customers"), QString()); // nothing until "Filter"
        screen.findChild<QPushButton*>("filter")->click();
        QCOMPARE(screen.shown("customers"), "15");
        QCOMPARE(screen.shown("contracts"), "3");
        QCOMPARE(screen.shown("cash"), "48,000.50");
        QCOMPARE(screen.shown("activeVehicles"), "2");
        QCOMPARE(screen.shown("expenses"), "1,000.00");

        QComboBox* vehicle = screen.vehicle();
        QCOMPARE(vehicle->count(), 3);
        vehicle->setCurrentIndex(vehicle->findData("16-123-45"));
        QCOMPARE(screen.shown("chainCurrent"), "60000");
        QCOMPARE(screen.findChild<QLineEdit*>("chainCurrent")->property("due"), QVariant(true));
        QCOMPARE(screen.shown("oilNext"), "65000");
        vehicle->setCurrentIndex(vehicle->findData("31-777-16"));
        QCOMPARE(screen.shown("chainCurrent"), "59999");
        QCOMPARE(screen.findChild<QLineEdit*>("chainCurrent")->property("due"), QVariant(false));

        const QList<QAbstractSeries*> series = screen.chart()->series();
        QCOMPARE(series.size(), 1);
        const QList<QBarSet*> sets = static_cast<QBarSeries*>(series.first())->barSets();
        QCOMPARE(sets.size(), 4);
        for (const QBarSet* set : sets)
            QCOMPARE(set->count(), 12);
        auto* months = qobject_cast<QBarCategoryAxis*>(screen.chart()->axes(Qt::Horizontal).first());
        QVERIFY(months);
        // The newest month first under Arabic, last under French.
        const QDate newest(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        const QLocale locale(direction == Qt::RightToLeft ? QLocale::Arabic : QLocale::French,
                             QLocale::Algeria);
        QCOMPARE(direction == Qt::RightToLeft ? months->categories().first() : months->categories().last(),
                 locale.toString(newest, "MMM"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(prompter.unexpected(), 0);
    }
};

QTEST_MAIN(TestStatistics)
#include "test_statistics.moc"
