#include "customers/clients.h"

#include "customers/agency.h"
#include "store/formats.h"
#include "store/schema.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>

namespace customers {

namespace {

// A contract is open (its vehicle out) until the return stores an arrival mileage.
QString openCondition(const QString& table) {
    return QStringLiteral("(%1.kelo_arr IS NULL OR %1.kelo_arr = 0)").arg(table);
}

// The typed text as a LIKE pattern that finds it anywhere, its wildcards (and the escape itself, which the
// numbers contain) taken literally.
QString containsPattern(const QString& typed) {
    QString pattern = QStringLiteral("%");
    for (const QChar c : typed) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

// A grid column as its search row sees it: the SQL text of what the grid shows.
struct Searchable {
    QString column;
    QString shown;
    bool amount = false;
};

// "`shown` contains `typed`", whatever the case. SQLite's LIKE folds ASCII letters only, so the text is also
// tried in capitals and in small letters: that finds "é" in what the files store as "É".
QString containsCondition(const Searchable& column, const QString& typed, QVariantList& values) {
    QString text = typed;
    if (column.amount) // amounts are searched as 1234.50, whether the user types "1,234.5" or not
        text.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    QStringList variants{text};
    for (const QString& variant : {text.toUpper(), text.toLower()}) {
        if (!variants.contains(variant))
            variants << variant;
    }
    QStringList alternatives;
    for (const QString& variant : std::as_const(variants)) {
        alternatives << column.shown + QStringLiteral(" LIKE ? ESCAPE '\\'");
        values << containsPattern(variant);
    }
    return QLatin1Char('(') + alternatives.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

// Only columns named in `columns` reach the SQL: a typed map never names a column itself.
Filter containsFilter(const QList<Searchable>& columns, const QMap<QString, QString>& typed) {
    Filter filter;
    QStringList conditions;
    for (const Searchable& column : columns) {
        const QString text = typed.value(column.column);
        if (!text.isEmpty())
            conditions << containsCondition(column, text, filter.values);
    }
    filter.where = conditions.join(QLatin1String(" AND "));
    return filter;
}

QVariant nullText() {
    return QVariant(QMetaType(QMetaType::QString));
}

QVariant printedDate(const QVariant& iso) {
    const QDate date = store::formats::fromIso(iso.toString());
    return date.isValid() ? QVariant(store::formats::showDate(date)) : QVariant();
}

// A row of a query as a report dataset reads it, with the dates and amounts as they are printed.
reports::Report::Row rowOf(const QSqlQuery& query, const QStringList& dates, const QStringList& amounts) {
    reports::Report::Row row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        const QVariant value = query.value(i);
        if (dates.contains(name, Qt::CaseInsensitive))
            row.insert(name, printedDate(value));
        else if (amounts.contains(name, Qt::CaseInsensitive))
            row.insert(name, store::formats::money(value.toDouble()));
        else
            row.insert(name, value);
    }
    return row;
}

} // namespace

QString capitals(const QString& typed) {
    return typed.toUpper();
}

QSqlQuery CustomerFile::prepared(const QString& sql, const QVariantList& values) const {
    QSqlQuery query(base_.database());
    if (query.prepare(sql)) {
        for (const QVariant& value : values)
            query.addBindValue(value);
        query.exec();
    }
    return query;
}

NumberProposal CustomerFile::proposeNumber() const {
    NumberProposal proposal;
    QSqlQuery query(base_.database());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(kind_.table)) || !query.next()) {
        proposal.problem = tr("La base n'a pas pu être lue : %1").arg(query.lastError().text());
        return proposal;
    }
    const qint64 rows = query.value(0).toLongLong();
    const int limit = store::schema::textLimit(kind_.table, kind_.key);
    if (!query.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(kind_.table, kind_.key))) {
        proposal.problem = tr("La base n'a pas pu être lue : %1").arg(query.lastError().text());
        return proposal;
    }
    // Each taken candidate is a row of its own, so the search ends within count() steps.
    for (qint64 n = rows + 1;; ++n) {
        const QString candidate = kind_.prefix + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        if (limit > 0 && candidate.size() > limit) {
            proposal.problem = kind_.numbersExhausted;
            return proposal;
        }
        query.bindValue(0, candidate);
        if (!query.exec()) {
            proposal.problem = tr("La base n'a pas pu être lue : %1").arg(query.lastError().text());
            return proposal;
        }
        if (!query.next()) {
            proposal.number = candidate;
            return proposal;
        }
    }
}

bool CustomerFile::exists(const QString& number) const {
    QSqlQuery query =
        prepared(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(kind_.table, kind_.key), {number});
    return query.next();
}

QSqlQuery CustomerFile::listQuery(const Filter& filter) const {
    QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(kind_.gridColumns.join(QLatin1String(", ")), kind_.table);
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.where;
    return prepared(sql + QStringLiteral(" ORDER BY ") + kind_.key, filter.values);
}

int CustomerFile::count(const Filter& filter) const {
    QString sql = QStringLiteral("SELECT count(*) FROM ") + kind_.table;
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.where;
    QSqlQuery query = prepared(sql, filter.values);
    return query.next() ? query.value(0).toInt() : 0;
}

Filter CustomerFile::filter(const QMap<QString, QString>& typed) const {
    QList<Searchable> columns;
    for (const QString& column : kind_.gridColumns)
        columns.append({column, column});
    return containsFilter(columns, typed);
}

Filter CustomerFile::filter(const QString& anyColumn) const {
    Filter filter;
    if (anyColumn.isEmpty())
        return filter;
    QStringList alternatives;
    for (const QString& column : kind_.gridColumns)
        alternatives << containsCondition({column, column}, anyColumn, filter.values);
    filter.where = QLatin1Char('(') + alternatives.join(QLatin1String(" OR ")) + QLatin1Char(')');
    return filter;
}

std::optional<Record> CustomerFile::load(const QString& number) const {
    QStringList columns{kind_.key};
    for (const Field& field : kind_.fields)
        columns << field.column;
    QSqlQuery query = prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                   .arg(columns.join(QLatin1String(", ")), kind_.table, kind_.key),
                               {number});
    if (!query.next())
        return std::nullopt;
    Record record;
    record.insert(kind_.key, query.value(0).toString());
    for (qsizetype i = 0; i < kind_.fields.size(); ++i) {
        const Field& field = kind_.fields.at(i);
        const QVariant value = query.value(int(i) + 1);
        if (field.entry == Field::Entry::Date)
            record.insert(field.column, store::formats::fromIso(value.toString()));
        else
            record.insert(field.column, value.toString());
    }
    return record;
}

namespace {

// The value a field stores: capitals applied, empty as NULL, dates in ISO. Sets `problem` when it cannot be
// stored.
QVariant storedValue(const Field& field, const QVariant& value, QString* problem) {
    if (field.entry == Field::Entry::Date) {
        QDate date;
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            date = value.toDate();
        } else if (const QString text = value.toString().trimmed(); !text.isEmpty()) {
            date = store::formats::fromIso(text);
            if (!date.isValid())
                date = store::formats::readDate(text);
            if (!date.isValid())
                *problem = CustomerFile::tr("« %1 » : « %2 » n'est pas une date.").arg(field.label, text);
        }
        return date.isValid() ? QVariant(store::formats::isoDate(date)) : nullText();
    }
    const QString text =
        field.entry == Field::Entry::Capitals ? capitals(value.toString()) : value.toString();
    // Counted as SQLite counts: characters, not UTF-16 units.
    if (field.maxLength > 0 && text.toUcs4().size() > field.maxLength)
        *problem = CustomerFile::tr("« %1 » : %2 caractères au plus.").arg(field.label).arg(field.maxLength);
    return text.isEmpty() ? nullText() : QVariant(text);
}

} // namespace

QString CustomerFile::problemWith(const Record& record) const {
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (it.key() == kind_.key)
            continue;
        const auto field = std::find_if(kind_.fields.begin(), kind_.fields.end(),
                                        [&](const Field& f) { return f.column == it.key(); });
        if (field == kind_.fields.end())
            return tr("« %1 » n'est pas un champ de cette fiche.").arg(it.key());
        QString problem;
        storedValue(*field, it.value(), &problem);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

QString CustomerFile::add(const Record& record) {
    if (const QString problem = problemWith(record); !problem.isEmpty())
        return problem;
    const QString number = record.value(kind_.key).toString();
    static const QRegularExpression digits(QStringLiteral("^\\d{4}$"));
    if (!number.startsWith(kind_.prefix) || !digits.match(number.mid(kind_.prefix.size())).hasMatch())
        return tr("Le numéro « %1 » n'est pas valide.").arg(number);

    store::Transaction write(base_);
    if (!write.isActive())
        return write.error();
    if (exists(number))
        return kind_.numberTaken.arg(number);
    QStringList columns{kind_.key};
    QVariantList values{number};
    for (const Field& field : kind_.fields) {
        QString problem;
        columns << field.column;
        values << storedValue(field, record.value(field.column), &problem);
    }
    const QString placeholders = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", "));
    QSqlQuery insert = prepared(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(kind_.table, columns.join(QLatin1String(", ")), placeholders),
                                values);
    if (insert.lastError().isValid())
        return tr("L'enregistrement a échoué : %1").arg(insert.lastError().text());
    write.touches(kind_.table);
    if (!write.commit())
        return tr("L'enregistrement a échoué : %1").arg(write.error());
    return {};
}

QString CustomerFile::update(const Record& record) {
    if (const QString problem = problemWith(record); !problem.isEmpty())
        return problem;
    const QString number = record.value(kind_.key).toString();
    QStringList assignments;
    QVariantList values;
    for (const Field& field : kind_.fields) {
        if (!record.contains(field.column))
            continue;
        QString problem;
        assignments << field.column + QStringLiteral(" = ?");
        values << storedValue(field, record.value(field.column), &problem);
    }
    if (assignments.isEmpty())
        return exists(number) ? QString() : kind_.gone;

    store::Transaction write(base_);
    if (!write.isActive())
        return write.error();
    values << number;
    QSqlQuery change = prepared(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                    .arg(kind_.table, assignments.join(QLatin1String(", ")), kind_.key),
                                values);
    if (change.lastError().isValid())
        return tr("L'enregistrement a échoué : %1").arg(change.lastError().text());
    if (change.numRowsAffected() < 1)
        return kind_.gone;
    write.touches(kind_.table);
    if (!write.commit())
        return tr("L'enregistrement a échoué : %1").arg(write.error());
    return {};
}

QString CustomerFile::freeVehicles(const QStringList& mates, store::Transaction& write) const {
    // A vehicle another open contract still holds stays out.
    const QString sql =
        QStringLiteral(
            "UPDATE vehicule SET despo = 1 WHERE mate = ? "
            "AND NOT EXISTS (SELECT 1 FROM CONTRAT_CLI WHERE CONTRAT_CLI.mate = vehicule.mate AND %1) "
            "AND NOT EXISTS (SELECT 1 FROM contrat_soc WHERE contrat_soc.mate = vehicule.mate AND %2)")
            .arg(openCondition(QStringLiteral("CONTRAT_CLI")), openCondition(QStringLiteral("contrat_soc")));
    for (const QString& mate : mates) {
        QSqlQuery query = prepared(sql, {mate});
        if (query.lastError().isValid())
            return query.lastError().text();
        if (query.numRowsAffected() > 0)
            write.touches(QStringLiteral("vehicule"));
    }
    return {};
}

QString CustomerFile::remove(const QString& number) {
    store::Transaction write(base_);
    if (!write.isActive())
        return write.error();
    const auto failed = [this](const QSqlQuery& query) {
        return tr("La suppression a échoué : %1").arg(query.lastError().text());
    };

    QSqlQuery query =
        prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(kind_.table, kind_.key), {number});
    if (query.lastError().isValid())
        return failed(query);
    if (query.numRowsAffected() < 1)
        return kind_.gone;

    QStringList mates;
    query = prepared(QStringLiteral("SELECT DISTINCT mate FROM %1 WHERE %2 = ? AND mate IS NOT NULL AND %3")
                         .arg(kind_.contractTable, kind_.key, openCondition(kind_.contractTable)),
                     {number});
    while (query.next())
        mates << query.value(0).toString();
    if (query.lastError().isValid())
        return failed(query);

    query =
        prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(kind_.contractTable, kind_.key), {number});
    if (query.lastError().isValid())
        return failed(query);
    // The reservations name clients and companies in one column; every one of this number goes.
    query = prepared(QStringLiteral("DELETE FROM reservation WHERE cod_cli = ?"), {number});
    if (query.lastError().isValid())
        return failed(query);
    if (const QString problem = freeVehicles(mates, write); !problem.isEmpty())
        return tr("La suppression a échoué : %1").arg(problem);

    write.touches(kind_.table);
    write.touches(kind_.contractTable);
    write.touches(QStringLiteral("reservation"));
    if (!write.commit())
        return tr("La suppression a échoué : %1").arg(write.error());
    return {};
}

QSqlQuery CustomerFile::contractsQuery(const QString& number, const Filter& filter) const {
    QString sql = QStringLiteral("SELECT %1.*, (SELECT mode FROM vehicule WHERE vehicule.mate = %1.mate) "
                                 "AS mon_vehicule FROM %1 WHERE %2 = ?")
                      .arg(kind_.contractTable, kind_.key);
    QVariantList values{number};
    if (!filter.isEmpty()) {
        sql += QStringLiteral(" AND ") + filter.where;
        values += filter.values;
    }
    return prepared(sql + QStringLiteral(" ORDER BY jou_deb, cod_cont"), values);
}

ContractTotals CustomerFile::contractTotals(const QString& number, const Filter& filter) const {
    QString sql = QStringLiteral("SELECT count(*), total(Tot_loc), total(mont_rota) FROM %1 WHERE %2 = ?")
                      .arg(kind_.contractTable, kind_.key);
    QVariantList values{number};
    if (!filter.isEmpty()) {
        sql += QStringLiteral(" AND ") + filter.where;
        values += filter.values;
    }
    ContractTotals totals;
    QSqlQuery query = prepared(sql, values);
    if (query.next()) {
        totals.count = query.value(0).toInt();
        totals.rental = query.value(1).toDouble();
        totals.late = query.value(2).toDouble();
    }
    return totals;
}

Filter CustomerFile::contractFilter(const QMap<QString, QString>& typed) const {
    const QString& t = kind_.contractTable;
    const auto date = [&](const char* column) {
        return Searchable{QLatin1String(column),
                          QStringLiteral("strftime('%d/%m/%Y', %1)").arg(QLatin1String(column))};
    };
    const QList<Searchable> columns{
        {QStringLiteral("Tot_loc"),
         QStringLiteral("(CASE WHEN Tot_loc IS NULL THEN NULL ELSE printf('%.2f', Tot_loc) END)"), true},
        date("jou_fin"),
        date("jou_deb"),
        {QStringLiteral("mate"), QStringLiteral("mate")},
        {QStringLiteral("mon_vehicule"),
         QStringLiteral("(SELECT mode FROM vehicule WHERE vehicule.mate = %1.mate)").arg(t)},
        {QStringLiteral("cod_cont"), QStringLiteral("cod_cont")},
    };
    return containsFilter(columns, typed);
}

QString CustomerFile::removeContract(const QString& contractNumber) {
    store::Transaction write(base_);
    if (!write.isActive())
        return write.error();
    QSqlQuery query = prepared(QStringLiteral("SELECT mate, %1 FROM %2 WHERE cod_cont = ?")
                                   .arg(openCondition(kind_.contractTable), kind_.contractTable),
                               {contractNumber});
    if (!query.next())
        return query.lastError().isValid() ? tr("La suppression a échoué : %1").arg(query.lastError().text())
                                           : tr("Ce contrat n'existe plus.");
    const QString mate = query.value(0).toString();
    const bool open = query.value(1).toInt() != 0;
    query = prepared(QStringLiteral("DELETE FROM %1 WHERE cod_cont = ?").arg(kind_.contractTable),
                     {contractNumber});
    if (query.lastError().isValid())
        return tr("La suppression a échoué : %1").arg(query.lastError().text());
    if (open && !mate.isEmpty()) {
        if (const QString problem = freeVehicles({mate}, write); !problem.isEmpty())
            return tr("La suppression a échoué : %1").arg(problem);
    }
    write.touches(kind_.contractTable);
    if (!write.commit())
        return tr("La suppression a échoué : %1").arg(write.error());
    return {};
}

reports::Report CustomerFile::contractListReport(const QString& number, const QDate& printed) const {
    reports::Report report;
    report.templateName = QStringLiteral("liste_contra_client");
    report.datasets.insert(QStringLiteral("Agence"), agencyDataset(base_.database()));

    QStringList dates;
    for (const Field& field : kind_.fields) {
        if (field.entry == Field::Entry::Date)
            dates << field.column;
    }
    reports::Report::Dataset customer;
    QSqlQuery query =
        prepared(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(kind_.table, kind_.key), {number});
    if (query.next()) {
        reports::Report::Row row = rowOf(query, dates, {});
        // The printed list has the client's name lines; a company fills them with its name and address.
        const auto line = [&](const QString& column) {
            return column.isEmpty() ? QVariant() : row.value(column);
        };
        const QVariant name = line(kind_.nameColumn);
        const QVariant firstName = line(kind_.firstNameColumn);
        const QVariant address = line(kind_.addressColumn);
        row.insert(QStringLiteral("nom"), name);
        row.insert(QStringLiteral("prenom"), firstName);
        row.insert(QStringLiteral("adre"), address);
        customer << row;
    }
    report.datasets.insert(QStringLiteral("client"), customer);

    reports::Report::Dataset contracts;
    query = contractsQuery(number);
    while (query.next())
        contracts << rowOf(
            query, {QStringLiteral("jou_deb"), QStringLiteral("jou_fin"), QStringLiteral("dat_con")},
            {QStringLiteral("mon_loc"), QStringLiteral("Tot_loc"), QStringLiteral("mont_rota")});
    report.datasets.insert(QStringLiteral("contrat_cli1"), contracts);

    const ContractTotals totals = contractTotals(number);
    report.datasets.insert(QStringLiteral("liste"),
                           {{{QStringLiteral("date"), store::formats::date(QDateTime(printed, QTime(0, 0)),
                                                                           QStringLiteral("yyyy.MM.DD"))},
                             {QStringLiteral("nombre"), totals.count},
                             {QStringLiteral("tot_loc"), store::formats::money(totals.rental)},
                             {QStringLiteral("mont_rota"), store::formats::money(totals.late)},
                             {QStringLiteral("general"), store::formats::money(totals.general())}}});
    return report;
}

Clients::Clients(store::Base& base)
    : CustomerFile(base, [] {
          Kind kind;
          kind.table = QStringLiteral("client");
          kind.key = QStringLiteral("cod_cli");
          kind.prefix = QStringLiteral("P\\");
          kind.contractTable = QStringLiteral("CONTRAT_CLI");
          kind.gridColumns = {QStringLiteral("cod_cli"), QStringLiteral("nom"), QStringLiteral("prenom"),
                              QStringLiteral("gsm")};
          // Every text of the client file is kept in capitals.
          const struct {
              const char* column;
              const char* label;
              bool date;
          } panel[] = {
              {"nom", QT_TR_NOOP("Nom"), false},
              {"prenom", QT_TR_NOOP("Prénom"), false},
              {"dat_nai", QT_TR_NOOP("Date de naissance"), false},
              {"lie_nai", QT_TR_NOOP("Lieu de naissance"), false},
              {"pre_per", QT_TR_NOOP("Prénom père"), false},
              {"nom_mer", QT_TR_NOOP("Nom/prenom mère"), false},
              {"adre", QT_TR_NOOP("Adresse"), false},
              {"prof", QT_TR_NOOP("Fonction"), false},
              {"tel_mai", QT_TR_NOOP("Téléphone fix"), false},
              {"gsm", QT_TR_NOOP("Mobile"), false},
              {"gsm1", QT_TR_NOOP("Mobile 1"), false},
              {"gsm2", QT_TR_NOOP("Mobile 2"), false},
              {"num_per", QT_TR_NOOP("N° permis de conduire"), false},
              {"dat_per", QT_TR_NOOP("Date de sortie"), true},
              {"Dair_per", QT_TR_NOOP("delivré par"), false},
              {"Type_per", QT_TR_NOOP("Type de permis"), false},
              {"num_cart", QT_TR_NOOP("N° carte d'identité"), false},
              {"dat_cart", QT_TR_NOOP("Date de sortie"), true},
              {"dair_cart", QT_TR_NOOP("delivré par"), false},
              {"num_pas", QT_TR_NOOP("N° passeport"), false},
              {"dat_pas", QT_TR_NOOP("Date de sortie"), true},
              {"dai_pas", QT_TR_NOOP("delivré par"), false},
          };
          for (const auto& field : panel) {
              const QString column = QLatin1String(field.column);
              kind.fields.append({column, tr(field.label),
                                  field.date ? Field::Entry::Date : Field::Entry::Capitals,
                                  field.date ? 0 : store::schema::textLimit(kind.table, column)});
          }
          kind.nameColumn = QStringLiteral("nom");
          kind.firstNameColumn = QStringLiteral("prenom");
          kind.addressColumn = QStringLiteral("adre");
          kind.numbersExhausted = tr("Plus aucun numéro de client libre : les numéros s'arrêtent à P\\9999.");
          kind.numberTaken = tr("Le numéro %1 est déjà celui d'un autre client.");
          kind.gone = tr("Ce client n'existe plus.");
          return kind;
      }()) {}

std::optional<OpenContract> Clients::openContract(const QString& number, QString* problem) const {
    // A contract whose vehicle no longer exists does not hold the client back.
    QSqlQuery query(base().database());
    query.prepare(
        QStringLiteral("SELECT CONTRAT_CLI.cod_cont, CONTRAT_CLI.mate, CONTRAT_CLI.lie_deb, "
                       "CONTRAT_CLI.jou_deb, CONTRAT_CLI.joure, vehicule.mode, CONTRAT_CLI.lie_fin, "
                       "CONTRAT_CLI.jou_fin, vehicule.PHOTO "
                       "FROM CONTRAT_CLI JOIN vehicule ON CONTRAT_CLI.mate = vehicule.mate "
                       "WHERE CONTRAT_CLI.cod_cli = ? AND %1 ORDER BY CONTRAT_CLI.rowid LIMIT 1")
            .arg(openCondition(QStringLiteral("CONTRAT_CLI"))));
    query.addBindValue(number);
    if (!query.exec()) {
        if (problem)
            *problem = CustomerFile::tr("La base n'a pas pu être lue : %1").arg(query.lastError().text());
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    OpenContract contract;
    contract.cod_cont = query.value(0).toString();
    contract.mate = query.value(1).toString();
    contract.lie_deb = query.value(2).toString();
    contract.jou_deb = store::formats::fromIso(query.value(3).toString());
    contract.joure = query.value(4).toLongLong();
    contract.mode = query.value(5).toString();
    contract.lie_fin = query.value(6).toString();
    contract.jou_fin = store::formats::fromIso(query.value(7).toString());
    contract.photo = query.value(8).toByteArray();
    return contract;
}

QString Clients::saveQuestion() {
    return tr("Voulez vous Enregistre des données");
}

QString Clients::deleteQuestion() {
    return tr(" Voulez vous supprimer des données");
}

QString Clients::deleteContractQuestion() {
    return tr(" Voulez vous supprimer contrat");
}

QString Clients::alreadyHoldsVehicle() {
    return tr("Client d'eja reserver véhicule  ");
}

} // namespace customers
