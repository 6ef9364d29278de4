// The printed contracts, individual and company, in both languages, with and without the driver: one page,
// every tag filled from the columns the program gives, the contract's values printed and no price. With
// TAVORIN_PDF_OUT set, the PDFs are kept there to be looked at.
#include "reports/report.h"
#include "support/helpers.h"
#include "support/temp_workspace.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

using reports::Report;

namespace {

// Returns PNG bytes for an image column: a white picture of the given size with a 4-pixel white
// border around a block of the given colour, so 320 by 240 gives a 312 by 232 block at (4, 4). The
// bytes go into the vehicle's PHOTO and the agency's log, the two pictures the fill must decode.
QByteArray picture(int width, int height, Qt::GlobalColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The QPainter is a temporary, so its painting ends with this statement, before the image is
    // saved.
    QPainter(&image).fillRect(image.rect().adjusted(4, 4, -4, -4), colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Folds several rows into one. A key found in more than one row ends with the value of the later
// row, so the order of the list decides which value wins.
Report::Row merged(std::initializer_list<Report::Row> rows) {
    Report::Row all;
    for (const Report::Row& row : rows)
        all.insert(row);
    return all;
}

// What the program puts in a contract's row, as text, long where the columns allow it: the vehicle's
// columns, then the customer's, then the contract's over both.
Report::Row vehicle() {
    // Every value is text except PHOTO. JOU, SEM, MOI and ANS are rates the test requires to be
    // absent from the PDF. mate is the same as the contract's mate, so the merge keeps one value
    // either way.
    return {{"mate", "12345-119-31"},
            {"type", "Berline"},
            {"mode", "Hyundai Accent 1.6 CRDi Prestige BVA"},
            {"coul", "Gris argent métallisé"},
            {"forc", "7"},
            {"carb", "Gasoil"},
            {"nbr_pla", "5"},
            {"cat", "Tourisme"},
            {"n_sha", "KMHCT41BAEU123456"},
            {"choix", "1"},
            {"JOU", "3700"},
            {"SEM", "24000"},
            {"MOI", "90000"},
            {"ANS", "960000"},
            {"PHOTO", picture(320, 240, Qt::darkCyan)},
            {"despo", "0"},
            {"c_kelo_act", "45200"}};
}

// The customer's code goes under cod_soc for a company and cod_cli for an individual. It is the
// same C00412 that company() and client() carry. Tot_loc 11100 is mon_loc 3700 times the 03 days
// in joure, and both figures are checked to be unprinted.
Report::Row contract(bool company) {
    // Dates come in each kind's pattern, with arg padding the day to two digits: date(9) gives
    // "09.05.2023" for a company and "2023.05.09" for an individual, the strings the PDF must
    // contain.
    const auto date = [company](int day) {
        return company ? QString("%1.05.2023").arg(day, 2, 10, QChar('0'))
                       : QString("2023.05.%1").arg(day, 2, 10, QChar('0'));
    };
    // obs is long text, and only its first words, "Rayure légère", are searched for in the PDF.
    return {
        {"cod_cont", company ? "23/00417" : "23/00928"},
        {"mate", "12345-119-31"},
        {company ? "cod_soc" : "cod_cli", "C00412"},
        {"lie_deb", "Oran, aéroport Es-Senia"},
        {"lie_fin", "Tamanrasset"},
        {"jou_deb", date(10)},
        {"jou_fin", date(13)},
        {"heu_deb", "08:30"},
        {"heu_fin", "18:45"},
        {"mon_loc", "3700.00"},
        {"Tot_loc", "11100.00"},
        {"dat_con", date(9)},
        {"Cod_che", "C01"},
        {"obs",
         "Rayure légère sur la portière arrière gauche, rétroviseur droit recollé. Roue de secours, cric et "
         "gilet présents. Pare-brise fêlé côté passager, déjà signalé à l'assurance."},
        {"kelo_dem", "45200"},
        {"kelo_arr", "0"},
        {"qtt_gaz", "0"},
        {"joure", "03"},
        {"mont_rota", "0"}};
}

// The individual customer's names, places and addresses are in Arabic, and its dates use the
// yyyy.MM.dd pattern. nom, prenom, dat_nai, num_cart and the start of Dair_per are among the
// values the PDF must show.
Report::Row client() {
    return {{"cod_cli", "C00412"},      {"nom", "بن عبد الرحمان"},
            {"prenom", "محمد أمين"},    {"dat_nai", "1985.03.12"},
            {"lie_nai", "عين تموشنت"},  {"adre", "حي 320 مسكن عمارة ب رقم 14، بئر الجير، وهران"},
            {"prof", "مهندس"},          {"tel_mai", "041-22-33-44"},
            {"gsm", "0770-11-22-33"},   {"gsm1", "0661-00-11-22"},
            {"num_pas", "198765432"},   {"dat_pas", "2020.01.15"},
            {"dai_pas", "دائرة وهران"}, {"num_per", "310987654321"},
            {"dat_per", "2015.06.20"},  {"Dair_per", "دائرة بئر الجير، ولاية وهران"},
            {"Type_per", "B"},          {"num_cart", "109870123456789012"},
            {"dat_cart", "2019.11.04"}, {"dair_cart", "بلدية بئر الجير"},
            {"pre_per", "عبد القادر"},  {"nom_mer", "بلحاج فاطمة"}};
}

// The company row has the same code as the contract's cod_soc. Only the end of nom_soc, "EL
// BARAKA", is searched for. mat_soc and nif are equal, so the check on that number passes if
// either is printed.
Report::Row company() {
    return {{"cod_soc", "C00412"},
            {"res_soc", "Directeur des moyens généraux"},
            {"nom_soc", "SARL ENTREPRISE DES TRAVAUX PUBLICS ET D'HYDRAULIQUE EL BARAKA"},
            {"mat_soc", "000531098765432"},
            {"adr_soc", "Zone industrielle Hassi Ameur, lot 45, 31000 Oran"},
            {"RC", "31/00-0123456B"},
            {"nif", "000531098765432"},
            {"TEL", "041-55-66-77"},
            {"FAX", "041-55-66-78"}};
}

// The driver's row for the Cheff dataset; its cod_che matches the contract's Cod_che. nom_che and
// lei_che are what the test looks for to tell whether the driver block printed.
Report::Row driver() {
    return {{"cod_che", "C01"},
            {"nom_che", "BOUZIDI"},
            {"pre_che", "Rachid"},
            {"dat_che", "02/08/1979"},
            {"lei_che", "Sidi Bel Abbès"},
            {"adr", "12 rue Larbi Ben M'hidi, Oran"},
            {"num_per_che", "310456789012"},
            {"dat_per_che", "15/03/2001"},
            {"dai_per_che", "Daïra d'Oran"},
            {"tel_che", "0550-44-55-66"}};
}

// The row for the Agence dataset. Its logo is the second of the two pictures the fill must decode.
// TEL, MOB and MOB1 must print in every combination. Its RC, TEL and FAX keys also exist in the
// company row, but they live in another dataset.
Report::Row agency() {
    return {{"nom_com", "SAHEL AUTO LOCATION DE VEHICULES"},
            {"NOM_com1", "لكراء السيارات السياحية"},
            {"NOM", "Benali"},
            {"PREN", "Karim"},
            {"ADR", "Cité 200 logements, bloc C n° 12, route de l'aéroport Es-Senia, 31000 Oran"},
            {"NIS", "000316098765432"},
            {"RC", "31/00-123456"},
            {"N_artr", "31012345678"},
            {"cod_act", "607010"},
            {"Lib_act", "Location de véhicules"},
            {"NIF", "000316098765432"},
            {"ccp", "0020041200123456789012"},
            {"Agenc", "BNA 0412"},
            {"TEL", "041-23-45-67"},
            {"MOB", "0555-12-34-56"},
            {"MOB1", "0661-98-76-54"},
            {"FAX", "041-23-45-68"},
            {"log", picture(200, 120, Qt::darkRed)},
            {"WILAYA", "وهران"}};
}

// Builds what the engine gets for one contract. The template name and the contract's dataset name
// follow the kind. Cheff holds the driver's row only with a driver, and Agence holds one row.
// hidden receives exactly one of the two names the template guards with {{^hide.…}}: memo6 or
// memo3 with a driver, Rich1 or rich1 without.
Report fixture(bool isCompany, bool withDriver) {
    Report report;
    report.templateName = isCompany ? "Contrat_soc" : "Contrat";
    report.datasets.insert(isCompany ? "Contrat" : "Cont",
                           {merged({vehicle(), isCompany ? company() : client(), contract(isCompany)})});
    // Without a driver, Cheff is still present as an empty list, so the report always has its
    // three datasets.
    report.datasets.insert("Cheff", withDriver ? Report::Dataset{driver()} : Report::Dataset{});
    report.datasets.insert("Agence", {agency()});
    if (isCompany)
        report.hidden << (withDriver ? "memo6" : "Rich1");
    else
        report.hidden << (withDriver ? "memo3" : "rich1");
    return report;
}

} // namespace

// Runs one contract template through the fill and the PDF writer for each combination of kind,
// language and driver.
class TestContractTemplates : public QObject {
    Q_OBJECT

private slots:
    // Builds eight rows (kind × language × driver), named like "particulier-FR-avec". The row's
    // name also becomes the PDF's file name.
    void contracts_data() {
        QTest::addColumn<bool>("isCompany");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("withDriver");
        for (const bool isCompany : {false, true})
            for (const char* language : {"FR", "AR"})
                for (const bool withDriver : {true, false})
                    QTest::addRow("%s-%s-%s", isCompany ? "entreprise" : "particulier", language,
                                  withDriver ? "avec" : "sans")
                        << isCompany << QString(language) << withDriver;
    }

    // Checks the template first as text (hide sections and tag names), then filled in memory, then
    // as a one-page PDF whose extracted text is searched.
    void contracts() {
        QFETCH(bool, isCompany);
        QFETCH(QString, language);
        QFETCH(bool, withDriver);
        const bool arabic = language == "AR";
        const Report report = fixture(isCompany, withDriver);
        // Each row gets its own temporary workspace with the templates installed, and the engine
        // picks that language's template from it.
        testing::TempWorkspace folder;
        folder.installTemplates();
        const reports::Engine engine(folder.workspace(), language);

        QFile source(engine.templatePath(report.templateName));
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
        const QString text = QString::fromUtf8(source.readAll());
        // The fixture hides one name or the other depending on the driver, so the kind's template
        // must hold both inverted sections.
        for (const QString& hideable :
             isCompany ? QStringList{"Rich1", "memo6"} : QStringList{"rich1", "memo3"})
            QVERIFY2(text.contains("{{^hide." + hideable + "}}"), qPrintable(hideable));

        // Every tag names a column the program gives: one that does not exist would print nothing.
        const Report complete = fixture(isCompany, true);
        // A tag is {{, an optional #, ^ or /, then dataset.column and }}, with spaces allowed
        // inside the braces. For example, "{{#Cont.obs}}" captures "Cont" and "obs". A tag with a
        // deeper dotted path does not match and is not checked here.
        static const QRegularExpression tag(QStringLiteral("\\{\\{[#^/]?\\s*(\\w+)\\.(\\w+)\\s*\\}\\}"));
        for (const QRegularExpressionMatch& match : tag.globalMatch(text)) {
            const QString dataset = match.captured(1);
            // hide.X tags refer to the report's hidden list, not to a dataset, and were checked
            // above.
            if (dataset == "hide")
                continue;
            QVERIFY2(complete.datasets.contains(dataset), qPrintable(match.captured()));
            QVERIFY2(complete.datasets.value(dataset).first().contains(match.captured(2)),
                     qPrintable(match.captured()));
        }

        QMap<QString, QImage> images;
        QString problem;
        QStringList warnings;
        // images receives the pictures the fill decodes. problem and warnings must both stay
        // empty.
        const QString filled = reports::Engine::fill(text, report, &images, &problem, &warnings);
        QCOMPARE(problem, QString());
        QCOMPARE(warnings, QStringList());
        // With no "{{" left, every tag, section and hide marker has been replaced.
        QVERIFY(!filled.contains("{{"));
        QCOMPARE(images.size(), 2); // the logo and the vehicle's photo

        // The PDF goes to TAVORIN_PDF_OUT when it is set, and otherwise into the temporary
        // workspace, which is removed with the test.
        QString out = qEnvironmentVariable("TAVORIN_PDF_OUT");
        if (out.isEmpty())
            out = folder.root();
        QDir().mkpath(out);
        const QString pdf = QString("%1/%2.pdf").arg(out, QTest::currentDataTag());
        // writePdf returns an empty string on success. warnings is reused from the fill, so it
        // must still be empty after this second call.
        QCOMPARE(engine.writePdf(report, pdf, &warnings), QString());
        QCOMPARE(warnings, QStringList());
        QCOMPARE(testing::pdfPages(pdf), 1);

        const QString printed = testing::pdfText(pdf);
        // These values print in every combination: the vehicle's registration, model and chassis
        // number, the start time, the starting mileage, the remarks' first words and three agency
        // phone numbers.
        QStringList shown{"12345-119-31",  "Hyundai Accent", "KMHCT41BAEU123456", "08:30",       "45200",
                          "Rayure légère", "0555-12-34-56",  "0661-98-76-54",     "041-23-45-67"};
        // By kind: the contract number and the contract, start and end dates (9, 10 and 13 May) in
        // that kind's pattern, then the customer's data. The company list also expects the
        // vehicle's fuel.
        shown += isCompany
                     ? QStringList{"23/00417",  "09.05.2023",      "10.05.2023",     "13.05.2023",
                                   "EL BARAKA", "000531098765432", "31/00-0123456B", "Gasoil"}
                     : QStringList{"23/00928",   "2023.05.09",     "2023.05.10",         "2023.05.13",
                                   "1985.03.12", "Tamanrasset",    "109870123456789012", "بن عبد الرحمان",
                                   "محمد أمين",  "دائرة بئر الجير"};
        // Captions in the template's own language: the title, the contract-date label and the
        // signature line.
        shown += arabic ? QStringList{"عقد كراء", "تاريخ العقد", "إمضاء و بصمة الزبون"}
                        : QStringList{"CONTRAT DE LOCATION", "Date de contrat",
                                      "Signature et empreinte du client"};
        if (isCompany && !arabic)
            shown += {"Information sur l'entreprise", "Information sur le véhicule", "Energie"};
        if (!isCompany && arabic)
            shown += {"معلومات الزبون", "معلومات السيارة"};
        for (const QString& value : shown)
            QVERIFY2(printed.contains(value), qPrintable(value + "\n" + printed));
        // Every caption keeps its line to fill on its own line: none pushed to the next one.
        static const QRegularExpression leftOver(QStringLiteral("^\\s*[.…]{4,}"),
                                                 QRegularExpression::MultilineOption);
        QVERIFY2(!printed.contains(leftOver), qPrintable(printed));

        // The driver only when he drives, the notice only when nobody does; never a price, nor a rate.
        QCOMPARE(printed.contains("BOUZIDI"), withDriver);
        QCOMPARE(printed.contains("Sidi Bel Abbès"), withDriver);
        // The no-driver notice in each language is matched without regard to case, and it must
        // appear exactly when Cheff is empty.
        const QString notice = arabic ? "بدون سائق" : "SANS CHAUFFEUR";
        QCOMPARE(printed.contains(notice, Qt::CaseInsensitive), !withDriver);
        // These are the vehicle's JOU, SEM, MOI and ANS and the contract's Tot_loc; "3700" is also
        // mon_loc. This is a plain substring search, so any printed value containing these digits
        // fails it too.
        for (const char* price : {"3700", "11100", "24000", "90000", "960000"})
            QVERIFY2(!printed.contains(price), price);
    }
};

// QTEST_MAIN supplies main, which creates the application and runs the private slots. The moc
// include compiles the meta-object code for this Q_OBJECT class defined in a .cpp.
QTEST_MAIN(TestContractTemplates)
#include "test_contract_templates.moc"
