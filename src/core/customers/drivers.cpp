/*
 * Handles the drivers' file, numbered 001 to 999. driverTable() builds the table description once.
 * storedNumber() turns a typed number into its stored three-digit form. add() runs it through
 * checkNewNumber() before storing through rows_, while update() and remove() use the number as
 * given. contractsNaming() counts the contracts of both customer files that name a driver, and
 * deleteQuestion() uses that count in the warning it adds.
 */
#include "customers/drivers.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace customers {

QStringList Drivers::numbers() const {
    QStringList numbers;
    // The first column of each row of the list query is taken as the driver's number, in the order
    // the query gives.
    for (QSqlQuery drivers = listQuery(); drivers.next();)
        numbers << drivers.value(0).toString();
    return numbers;
}

const store::TableDescription& driverTable() {
    // A function-local static, so the description is built on the first call and then shared by
    // every later one.
    static const store::TableDescription table = [] {
        using store::FieldKind;
        store::TableDescription d;
        d.table = QStringLiteral("Chauffeur");
        d.key = QStringLiteral("cod_che");
        d.context = "customers::Drivers";
        d.grid = {{QStringLiteral("cod_che"), QT_TRANSLATE_NOOP("customers::Drivers", "N°")},
                  {QStringLiteral("nom_che"), QT_TRANSLATE_NOOP("customers::Drivers", "Nom chauffeur")},
                  {QStringLiteral("pre_che"), QT_TRANSLATE_NOOP("customers::Drivers", "Prenom chauffeur")}};
        const struct {
            const char* column;
            const char* label;
            FieldKind kind;
        } panel[] = {
            {"cod_che", QT_TRANSLATE_NOOP("customers::Drivers", "N° Chauffeur"), FieldKind::Text},
            {"nom_che", QT_TRANSLATE_NOOP("customers::Drivers", "Nom chauffeur"), FieldKind::Text},
            {"pre_che", QT_TRANSLATE_NOOP("customers::Drivers", "Prénom chauffeur"), FieldKind::Text},
            {"dat_che", QT_TRANSLATE_NOOP("customers::Drivers", "Date de naissance"), FieldKind::DateText},
            {"lei_che", QT_TRANSLATE_NOOP("customers::Drivers", "Lieu de naissance"), FieldKind::Text},
            {"adr", QT_TRANSLATE_NOOP("customers::Drivers", "Adresse"), FieldKind::Text},
            {"num_per_che", QT_TRANSLATE_NOOP("customers::Drivers", "N° permis conduire"), FieldKind::Text},
            {"dat_per_che", QT_TRANSLATE_NOOP("customers::Drivers", "Date de sortie"), FieldKind::DateText},
            {"dai_per_che", QT_TRANSLATE_NOOP("customers::Drivers", "Delivré par"), FieldKind::Text},
            {"tel_che", QT_TRANSLATE_NOOP("customers::Drivers", "Tél"), FieldKind::Text},
        };
        for (const auto& field : panel)
            d.fields.append(
                {.column = QLatin1String(field.column), .label = field.label, .kind = field.kind});
        return d;
    }();
    return table;
}

QString Drivers::storedNumber(const QString& typed, QString* problem) {
    static const QRegularExpression digits(QStringLiteral("^\\d{1,3}$"));
    const QString text = typed.trimmed();
    // Anything that is not one to three digits becomes 0, so the single range check below also
    // refuses it. For example, "12a" and "1000" both fail, and "000" matches but gives 0.
    const int number = digits.match(text).hasMatch() ? text.toInt() : 0;
    if (number < 1 || number > 999) {
        if (problem)
            *problem = tr("Le numéro de chauffeur est un nombre entier de 1 à 999.");
        return {};
    }
    // The number is padded to three digits with zeros, so " 7 " is stored as "007" and 42 as
    // "042".
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

store::Problem Drivers::checkNewNumber(QString& typed) const {
    QString problem;
    // The taken check runs on the padded form, so a typed "7" collides with a stored "007". typed
    // is rewritten only when both checks pass.
    const QString number = storedNumber(typed, &problem);
    if (number.isEmpty())
        return {QStringLiteral("cod_che"), problem};
    if (exists(number))
        return {QStringLiteral("cod_che"), numberTaken()};
    typed = number;
    return {};
}

store::Problem Drivers::add(const store::Record& driver) {
    QString number = driver.value(QStringLiteral("cod_che")).toString();
    if (const store::Problem problem = checkNewNumber(number))
        return problem;
    // The record is copied so that cod_che can be replaced by its padded form before it is stored.
    store::Record stored = driver;
    stored.insert(QStringLiteral("cod_che"), number);
    return rows_.add(stored);
}

store::Problem Drivers::update(const store::Record& driver) {
    store::Record changes = driver;
    // take() removes the key from the changes, so only the other fields are written. The number is
    // used as given, without padding.
    const QString number = changes.take(QStringLiteral("cod_che")).toString(); // a number never changes
    return rows_.update(changes, number);
}

QString Drivers::remove(const QString& number) {
    return rows_.remove(number).message;
}

int Drivers::contractsNaming(const QString& number) const {
    QSqlQuery query =
        store::runBound(base_,
                        QStringLiteral("SELECT (SELECT count(*) FROM CONTRAT_CLI WHERE Cod_che = ?) + "
                                       "(SELECT count(*) FROM contrat_soc WHERE Cod_che = ?)"),
                        {number, number});
    return query.next() ? query.value(0).toInt() : 0;
}

QString Drivers::numberTaken() {
    return tr("Ce chiffre existe déjà");
}

QString Drivers::saveQuestion() {
    return tr("Voulez vous enregsitre des donnneés ");
}

QString Drivers::deleteQuestion(int contracts) {
    const QString question = tr("Voulez vous supprimer chouffeur");
    // A count of zero or less gives the bare question; otherwise %n picks the plural form for the
    // count, and the warning goes above the question.
    if (contracts <= 0)
        return question;
    // The contracts keep his number and will print no driver: the user should know before answering.
    return tr("%n contrat(s) nomment ce chauffeur ; ils garderont son numéro sans chauffeur imprimé.",
              nullptr, contracts) +
           QLatin1Char('\n') + question;
}

} // namespace customers
