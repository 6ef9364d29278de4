// What the template editor offers: the fields of a report read from its data, grouped as the engine reads
// them, each tag printing its value; and the colours of the template's text.
#include "reports/report.h"
#include "reports/template_fields.h"
#include "reports/template_highlighter.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <functional>

using reports::Report;
using reports::TemplateField;
using Role = reports::TemplateHighlighter::Role;

namespace {

// Something of every shape a report carries: a letterhead with a picture and one left empty, a name kept
// in both cases and one no table knows; a contract row with tables carried whole and rows of its own; bands
// of several rows, of one, and of none.
Report sample() {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    Report report;
    report.templateName = "Essai";
    report.datasets.insert("Agence", {{{"nom_com", "SAHEL AUTO"},
                                       {"NOM", "BENALI"},
                                       {"WILAYA", "ORAN"},
                                       {"wilaya", "ORAN"},
                                       {"log", png},
                                       {"log1", QVariant()}, // a picture the agency has not given
                                       {"zz_code", "Z9"}}});
    report.datasets.insert(
        "Cont",
        {{{"cod_cont", "26/00001"},
          {"jou_deb", "12/12/2026"},
          {"nom", "HADJ"},
          {"OBS", "RAYURE"},
          {"obs", "AUTRE"}, // the same name, another value: two fields
          {"mate", "16-123-45"},
          // The vehicle's own columns: its observation differs from the contract's, its number not.
          {"vehicule", QVariantMap{{"coul", "GRIS"}, {"mate", "16-123-45"}, {"OBS", "PNEU"}}},
          {"client", QVariantMap{{"nom", "HADJ"}}}, // nothing the row does not show
          {"lignes", QVariantList{QVariantMap{{"qte", "1"}}, QVariantMap{{"qte", "2"}, {"prix", "300"}}}}}});
    report.datasets.insert("contrat_cli1", {{{"cod_cont", "26/00007"}}});
    report.datasets.insert("factures", {{{"num", "F1"}}, {{"num", "F2"}, {"montant", "900"}}});
    report.datasets.insert("Cheff", {});
    return report;
}

QString kindLetter(TemplateField::Kind kind) {
    switch (kind) {
    case TemplateField::Kind::Value:
        return "V";
    case TemplateField::Kind::Image:
        return "I";
    case TemplateField::Kind::Record:
        return "R";
    case TemplateField::Kind::Band:
        return "B";
    }
    return "?";
}

void outline(const QList<TemplateField>& fields, int depth, QStringList* lines) {
    for (const TemplateField& field : fields) {
        lines->append(QString(depth * 2, ' ') + kindLetter(field.kind) + ' ' + field.path + " = " +
                      field.meaning);
        outline(field.fields, depth + 1, lines);
    }
}

// The format the highlighter gave the character at `position`, or none.
std::optional<QTextCharFormat> formatAt(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    const int column = position - block.position();
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length)
            return range.format;
    }
    return std::nullopt;
}

} // namespace

class TestTemplateEditing : public QObject {
    Q_OBJECT

private slots:
    // Exactly what the data holds, grouped: a one-row dataset is a record read by "Name.field", any other
    // (or one repeated whatever its count) a band whose fields are named alone; values first, in a
    // reader's order, then nested groups; unknown names keep their own name as their meaning.
    void fieldsFollowTheReportsData() {
        QStringList lines;
        outline(reports::templateFields(sample()), 0, &lines);
        const QStringList expected{
            "R Cont = Contrat",
            "  V Cont.cod_cont = Numéro du contrat",
            "  V Cont.jou_deb = Date de départ",
            "  V Cont.OBS = Observations",
            "  V Cont.obs = Observations",
            "  V Cont.nom = Nom",
            "  V Cont.mate = Immatriculation",
            "  R Cont.vehicule = Véhicule",
            "    V Cont.vehicule.OBS = Observations",
            "    V Cont.vehicule.coul = Couleur",
            "  B Cont.lignes = lignes",
            "    V prix = prix",
            "    V qte = qte",
            "B contrat_cli1 = Contrats du client",
            "  V cod_cont = Numéro du contrat",
            "B Cheff = Chauffeur",
            "R Agence = Agence",
            "  V Agence.nom_com = Nom de l'agence",
            "  V Agence.NOM = Nom du gérant",
            "  V Agence.WILAYA = Wilaya",
            "  I Agence.log = Logo",
            "  I Agence.log1 = Second logo",
            "  V Agence.zz_code = zz_code",
            "B factures = factures",
            "  V montant = montant",
            "  V num = num",
        };
        QCOMPARE(lines, expected);
        QVERIFY(reports::templateFields(Report{"Vide", {}, {}}).isEmpty());
    }

    // Each tag offered, written where the editor puts it (inside the bands that hold it), prints a value of
    // the data; a picture's tag shows the picture, and nothing at all when there is none.
    void everyTagOffered_prints() {
        const Report report = sample();
        int checked = 0;
        int pictures = 0;
        const std::function<void(const QList<TemplateField>&, const QString&, const QString&)> check =
            [&](const QList<TemplateField>& fields, const QString& before, const QString& after) {
                for (const TemplateField& field : fields) {
                    if (field.isGroup()) {
                        check(field.fields, before + field.opening(), field.closing() + after);
                        continue;
                    }
                    QMap<QString, QImage> images;
                    QString problem;
                    const QString filled =
                        reports::Engine::fill(before + field.tag() + after, report, &images, &problem);
                    QCOMPARE(problem, QString());
                    if (field.kind == TemplateField::Kind::Image) {
                        QVERIFY2(filled.isEmpty() || (filled.startsWith("<img") && images.size() == 1),
                                 qPrintable(filled));
                        pictures += int(images.size());
                    } else {
                        QVERIFY2(!filled.trimmed().isEmpty(), qPrintable(field.path));
                    }
                    ++checked;
                }
            };
        check(reports::templateFields(report), QString(), QString());
        QCOMPARE(checked, 19);
        QCOMPARE(pictures, 1);
    }

    // Values and sections in their colours wherever they stand, even in an attribute; markup and comments
    // dimmed across lines; a "<" of the text left alone.
    void highlighting_data() {
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("role"); // -1: left as typed
        QTest::newRow("markup") << "class" << int(Role::Markup);
        QTest::newRow("markup continued on the next line") << "style" << int(Role::Markup);
        QTest::newRow("text between tags") << "Bonjour" << -1;
        QTest::newRow("value") << "Agence.nom_com" << int(Role::Field);
        QTest::newRow("value in an attribute") << "Agence.log" << int(Role::Field);
        QTest::newRow("section opened") << "#Cont" << int(Role::Section);
        QTest::newRow("section closed") << "/Cont" << int(Role::Section);
        QTest::newRow("hidden part") << "^hide" << int(Role::Section);
        QTest::newRow("comment across lines") << "suite" << int(Role::Comment);
        QTest::newRow("a sign of the text") << "< 3" << -1;
        QTest::newRow("after the comment") << "fin" << -1;
    }

    void highlighting() {
        QFETCH(QString, at);
        QFETCH(int, role);
        QTextDocument document;
        reports::TemplateHighlighter highlighter(&document);
        document.setPlainText("<td class=\"a\"\n"
                              "    style=\"b\">Bonjour {{Agence.nom_com}} <img src=\"{{Agence.log}}\">\n"
                              "{{#Cont}}x{{/Cont}} {{^hide.rich1}}y{{/hide.rich1}} <!-- note\n"
                              "suite --> 2 < 3 fin");
        highlighter.rehighlight(); // a text given all at once is coloured on the next turn of the loop
        const int position = document.toPlainText().indexOf(at);
        QVERIFY(position >= 0);
        const std::optional<QTextCharFormat> format = formatAt(document, position);
        if (role < 0) {
            QVERIFY2(!format, qPrintable(at));
            return;
        }
        QVERIFY2(format, qPrintable(at));
        const QTextCharFormat expected = reports::TemplateHighlighter::formatOf(Role(role));
        QCOMPARE(format->foreground().color(), expected.foreground().color());
    }
};

QTEST_MAIN(TestTemplateEditing)
#include "test_template_editing.moc"
