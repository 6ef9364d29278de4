/*
 * Describes the Agence table, reads and writes its single row, and builds the letterhead data that
 * reports print. agencyTable builds its description once, on first call, and Agency's store::Table
 * works from it. load and save both find the row as the lowest rowid. save checks the licence
 * years, drops rowid and an empty logo, then inserts or changes the row inside one transaction.
 * agencyDataset reads the row straight from a database handle, while agencyTestPage turns typed
 * values into what would be stored.
 */
#include "customers/agency.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace customers {

const store::TableDescription& agencyTable() {
    // A function-local static filled by a lambda: it is built on the first call only, and every
    // later call returns the same description.
    static const store::TableDescription table = [] {
        store::TableDescription d;
        d.table = QStringLiteral("Agence");
        d.key = QStringLiteral("rowid");
        d.context = "customers::Agency";
        // Each panel entry gives a column, its untranslated label and an input mask, which is
        // passed through unchanged even when it is empty.
        const struct {
            const char* column;
            const char* label;
            const char* mask;
        } panel[] = {
            {"nom_com", QT_TRANSLATE_NOOP("customers::Agency", "Nom d'agence"), ""},
            {"NOM_com1", QT_TRANSLATE_NOOP("customers::Agency", "Suite nom d'agnce"), ""},
            {"NOM", QT_TRANSLATE_NOOP("customers::Agency", "Nom"), ""},
            {"PREN", QT_TRANSLATE_NOOP("customers::Agency", "Prénom"), ""},
            {"ADR", QT_TRANSLATE_NOOP("customers::Agency", "Adresse"), ""},
            {"NIF", QT_TRANSLATE_NOOP("customers::Agency", "N° identification fiscale"), "000000000000000"},
            {"RC", QT_TRANSLATE_NOOP("customers::Agency", "N° RC"), ""},
            {"NIS", QT_TRANSLATE_NOOP("customers::Agency", "N° Id Statistique"), "00000000000000"},
            {"WILAYA", QT_TRANSLATE_NOOP("customers::Agency", "Wilaya"), ""},
            {"cod_act", QT_TRANSLATE_NOOP("customers::Agency", "Code activite"), "000000"},
            {"Lib_act", QT_TRANSLATE_NOOP("customers::Agency", "Libellé d'activité"), ""},
            {"N_artr", QT_TRANSLATE_NOOP("customers::Agency", "N° article activite"), "00000000000"},
            {"Agenc", QT_TRANSLATE_NOOP("customers::Agency", "Agence"), ""},
            {"ccp", QT_TRANSLATE_NOOP("customers::Agency", "N° Compte"), ""},
            {"TEL", QT_TRANSLATE_NOOP("customers::Agency", "Tél Fix"), "000-00-00-00"},
            {"FAX", QT_TRANSLATE_NOOP("customers::Agency", "Fax"), ""},
            {"MOB", QT_TRANSLATE_NOOP("customers::Agency", "Mobile1"), "0000-00-00-00"},
            {"MOB1", QT_TRANSLATE_NOOP("customers::Agency", "Mobile2"), "0000-00-00-00"},
        };
        // Every panel entry becomes a Text field, in the order listed, before the option,
        // whole-number and image fields below.
        for (const auto& field : panel)
            d.fields.append({.column = QLatin1String(field.column),
                             .label = field.label,
                             .kind = store::FieldKind::Text,
                             .mask = QLatin1String(field.mask)});
        // Amounts in French words on the invoices: the first as they have always been printed.
        d.fields.append(
            {.column = QStringLiteral("orth_mont"),
             .label = QT_TRANSLATE_NOOP("customers::Agency", "Orthographe des montants"),
             .kind = store::FieldKind::Option,
             .choices = {QT_TRANSLATE_NOOP("customers::Agency", "Comme jusqu'ici (DEUX MILLES)"),
                         QT_TRANSLATE_NOOP("customers::Agency", "Orthographe standard (DEUX MILLE)")}});
        // What the agency asks before handing over the keys: 0 or nothing, no check.
        d.fields.append(
            {.column = QStringLiteral("ans_permis"),
             .label = QT_TRANSLATE_NOOP("customers::Agency", "Ancienneté minimale du permis (années)"),
             .kind = store::FieldKind::Whole,
             .limit = 2});
        // Takes the same two-digit limit as the licence years, but save adds a tighter bound only
        // to the licence.
        d.fields.append(
            {.column = QStringLiteral("age_min"),
             .label = QT_TRANSLATE_NOOP("customers::Agency", "Âge minimal du conducteur (années)"),
             .kind = store::FieldKind::Whole,
             .limit = 2});
        // save drops an empty value of this column, so a stored logo is kept unless a new picture
        // comes in.
        d.fields.append({.column = QStringLiteral("log"),
                         .label = QT_TRANSLATE_NOOP("customers::Agency", "Logo"),
                         .kind = store::FieldKind::Image});
        return d;
    }();
    return table;
}

// A null QVariant means no row came back, so callers treat the table as empty.
QVariant Agency::firstRow() const {
    QSqlQuery query =
        store::runBound(base_, QStringLiteral("SELECT rowid FROM Agence ORDER BY rowid LIMIT 1"), {});
    return query.next() ? query.value(0) : QVariant();
}

store::Record Agency::load() const {
    const QVariant row = firstRow();
    if (row.isNull())
        return {};
    // The row can vanish between the two reads; an empty record then stands for "none".
    store::Record agency = rows_.load(row).value_or(store::Record());
    // The rowid is the table's key, not a field, so callers never see it or send it back.
    agency.remove(QStringLiteral("rowid"));
    return agency;
}

store::Problem Agency::save(const store::Record& agency) {
    // Two digits are the field's own limit; the licence's years stop sooner, as the base does.
    const store::Field* licence = agencyTable().field(QStringLiteral("ans_permis"));
    // The value is converted as the table would store it. For example, 60 years is refused with "0
    // to 50", although the field's two digits would allow 99. An empty value stays null and
    // passes.
    if (const QVariant years = agencyTable().stored(*licence, agency.value(licence->column), nullptr);
        !years.isNull() && years.toLongLong() > longestLicenceYears)
        return {licence->column,
                tr("« %1 » : de 0 à %2 ans.").arg(agencyTable().label(*licence)).arg(longestLicenceYears)};
    store::Record fields = agency;
    fields.remove(QStringLiteral("rowid"));
    // Without this, an empty byte array would overwrite the stored logo on change.
    if (fields.value(QStringLiteral("log")).toByteArray().isEmpty())
        fields.remove(QStringLiteral("log"));
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    // Looked for inside the write, so that two screens saving at once cannot both create the row.
    const QVariant row = firstRow();
    // No row yet means an insert; otherwise the existing lowest rowid is changed.
    const store::Problem problem =
        row.isNull() ? rows_.insert(write, fields) : rows_.change(write, fields, row);
    if (problem)
        return problem;
    // A failed commit comes back as a problem with no field, built from the write's own error
    // text.
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    return {};
}

QString Agency::saved() {
    return tr("Changements ont été enregistrés");
}

reports::Report::Dataset agencyDataset(const QSqlDatabase& db) {
    QSqlQuery query(db);
    // An empty dataset comes back both when the query fails and when the table has no row, so the
    // documents print without a letterhead.
    if (!query.exec(QStringLiteral("SELECT * FROM Agence ORDER BY rowid LIMIT 1")) || !query.next())
        return {};
    QVariantMap row = store::fieldsOf(query);
    // Templates name the province in either case.
    row.insert(QStringLiteral("wilaya"), row.value(QStringLiteral("WILAYA")));
    return {row};
}

reports::Report agencyTestPage(const store::Record& agency) {
    // The values as they would be stored, so that the page shows what a saved letterhead prints.
    const store::TableDescription& table = agencyTable();
    reports::Report::Row row;
    // Every described field is converted, logo included, so the page shows exactly what saving
    // would keep.
    for (const store::Field& field : table.fields)
        row.insert(field.column, table.stored(field, agency.value(field.column), nullptr));
    // The lower-case copy of the province, as agencyDataset adds it, so templates read the same
    // names here.
    row.insert(QStringLiteral("wilaya"), row.value(QStringLiteral("WILAYA")));
    // A report with template "Test", one dataset "Agence" holding the single row, and no further
    // data.
    return {QStringLiteral("Test"), {{QStringLiteral("Agence"), {row}}}, {}};
}

} // namespace customers
