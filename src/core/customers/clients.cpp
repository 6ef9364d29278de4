/*
 * Manages customer files, clients here, through one CustomerFile parametrised by a Kind: number
 * prefix, table description, contract table, name columns and messages. Proposing a number, adding
 * and updating go through the table description and a store::Table. Deletions run in one
 * transaction that also removes dependent contracts and reservations and marks vehicles available
 * again. The same Kind drives the per-customer contract list, its totals and the printed contract
 * report. Clients only fills in the Kind for the client table and adds a lookup of a client's open
 * contract.
 */
#include "customers/clients.h"

#include "staff/rights.h"

#include "customers/agency.h"
#include "reports/tabulation.h"
#include "store/dialect.h"
#include "store/formats.h"
#include "store/money.h"
#include "store/schema.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace customers {

namespace {

// A contract is open (its vehicle out) until the return stores an arrival mileage.
QString openCondition(const QString& table) {
    // The table name is placed into the SQL text, so only known table names may be passed. A
    // contract with kelo_arr 0 or NULL counts as open.
    return QStringLiteral("(%1.kelo_arr IS NULL OR %1.kelo_arr = 0)").arg(table);
}

} // namespace

// The whole typed text is converted to upper case.
QString capitals(const QString& typed) {
    return typed.toUpper();
}

QSqlQuery CustomerFile::prepared(const QString& sql, const QVariantList& values, bool scrollable) const {
    return store::runBound(base_, sql, values, scrollable);
}

// Starts at the row count plus one. For example, with 3 rows and prefix "P\" the first candidate
// is "P\0004". It moves up until a number is free, or until the candidate outgrows the key
// column's known text limit.
NumberProposal CustomerFile::proposeNumber() const {
    NumberProposal proposal;
    QSqlQuery query(base_.database());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table())) || !query.next()) {
        proposal.problem = tr("La base n'a pas pu être lue : %1").arg(store::explain(query.lastError()));
        return proposal;
    }
    // All three failure paths return a problem and no number; the caller gets either a number or a
    // message.
    const qint64 rows = query.value(0).toLongLong();
    const int limit = store::schema::textLimit(table(), keyColumn());
    if (!query.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table(), keyColumn()))) {
        proposal.problem = tr("La base n'a pas pu être lue : %1").arg(store::explain(query.lastError()));
        return proposal;
    }
    // Each taken candidate is a row of its own, so the search ends within count() steps.
    for (qint64 n = rows + 1;; ++n) {
        // The number is padded to at least four digits: 12 gives "0012", while 10000 stays five
        // digits long.
        const QString candidate = kind_.prefix + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        // A limit of zero or below means no known limit, and the search then never stops on
        // length.
        if (limit > 0 && candidate.size() > limit) {
            proposal.problem = kind_.numbersExhausted;
            return proposal;
        }
        query.bindValue(0, candidate);
        if (!query.exec()) {
            proposal.problem = tr("La base n'a pas pu être lue : %1").arg(store::explain(query.lastError()));
            return proposal;
        }
        // No matching row means the candidate is free.
        if (!query.next()) {
            proposal.number = candidate;
            return proposal;
        }
    }
}

bool CustomerFile::exists(const QString& number) const {
    return rows_.exists(number);
}

QSqlQuery CustomerFile::listQuery(const Filter& filter) const {
    return rows_.list(filter);
}

int CustomerFile::count(const Filter& filter) const {
    return rows_.count(filter);
}

int CustomerFile::position(const QString& number, const Filter& filter) const {
    return rows_.position(number, filter);
}

Filter CustomerFile::filter(const QMap<QString, QString>& typed) const {
    return rows_.filter(typed);
}

// A search on one typed text across every described column, rather than one value per column.
Filter CustomerFile::filter(const QString& anyColumn) const {
    return store::containsAny(kind_.description.columns(), anyColumn);
}

std::optional<Record> CustomerFile::load(const QString& number) const {
    return rows_.load(number);
}

// The description's own checks come first, so a field error is reported before the
// banned-without-reason rule.
store::Problem CustomerFile::problemWith(const Record& record) const {
    if (store::Problem problem = kind_.description.check(record))
        return problem;
    // A mark nobody can explain later is no help at the counter.
    if (record.value(QStringLiteral("interdit")).toBool() &&
        record.value(QStringLiteral("motif_int")).toString().trimmed().isEmpty())
        return {QStringLiteral("motif_int"),
                tr("Une fiche marquée « Ne pas louer » doit en donner le motif.")};
    return {};
}

store::Problem CustomerFile::add(const Record& record) {
    if (const store::Problem problem = problemWith(record))
        return problem;
    const QString number = record.value(keyColumn()).toString();
    static const QRegularExpression digits(QStringLiteral("^\\d{4}$"));
    // Only the prefix followed by exactly four digits passes. "P\0042" is accepted, while "P\42"
    // or "P\00042" is refused before any write.
    if (!number.startsWith(kind_.prefix) || !digits.match(number.mid(kind_.prefix.size())).hasMatch())
        return store::Problem::of(tr("Le numéro « %1 » n'est pas valide.").arg(number));

    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    // Checked inside the transaction, so a number taken since it was proposed is refused rather
    // than duplicated.
    if (exists(number))
        return store::Problem::of(kind_.numberTaken.arg(number));
    if (const store::Problem problem = rows_.insert(write, record))
        return problem;
    if (!write.commit())
        return store::Problem::of(tr("L'enregistrement a échoué : %1").arg(write.error()));
    return {};
}

store::Problem CustomerFile::update(const Record& record) {
    if (const store::Problem problem = problemWith(record))
        return problem;
    const QString number = record.value(keyColumn()).toString();
    Record changes = record;
    // The number is kept in record only to name the row to change.
    changes.remove(keyColumn()); // the number of a customer never changes
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    // A customer deleted meanwhile gets the kind's "gone" message instead of an update that
    // touches nothing.
    if (!exists(number))
        return store::Problem::of(kind_.gone);
    if (const store::Problem problem = rows_.change(write, changes, number))
        return problem;
    if (!write.commit())
        return store::Problem::of(tr("L'enregistrement a échoué : %1").arg(write.error()));
    return {};
}

// Must run inside write, before it commits. It returns an error text, or an empty string when
// every vehicle was handled.
QString CustomerFile::freeVehicles(const QStringList& mates, store::Transaction& write) const {
    // A vehicle another open contract still holds stays out.
    const QString sql =
        QStringLiteral(
            "UPDATE vehicule SET despo = 1 WHERE mate = ? "
            "AND NOT EXISTS (SELECT 1 FROM CONTRAT_CLI WHERE CONTRAT_CLI.mate = vehicule.mate AND %1) "
            "AND NOT EXISTS (SELECT 1 FROM contrat_soc WHERE contrat_soc.mate = vehicule.mate AND %2)")
            .arg(openCondition(QStringLiteral("CONTRAT_CLI")), openCondition(QStringLiteral("contrat_soc")));
    // One statement per vehicle. A vehicle is counted as changed only when the guarded UPDATE
    // actually set despo.
    for (const QString& mate : mates) {
        QSqlQuery query = prepared(sql, {mate});
        if (query.lastError().isValid())
            return store::explain(query.lastError());
        if (query.numRowsAffected() > 0)
            write.touches(QStringLiteral("vehicule"));
    }
    return {};
}

QString CustomerFile::remove(const QString& number) {
    // The right asked for follows the table name: "client", in any case, means deleting a client;
    // any other table means deleting a company.
    const staff::Action action = table().compare(QLatin1String("client"), Qt::CaseInsensitive) == 0
                                     ? staff::Action::DeleteClient
                                     : staff::Action::DeleteCompany;
    if (!staff::Rights::allow(base_, action))
        return staff::Rights::refusal(action);
    store::Transaction write(base_);
    if (!write.isActive())
        return write.error();
    const auto failed = [this](const QSqlQuery& query) {
        return tr("La suppression a échoué : %1").arg(store::explain(query.lastError()));
    };

    QSqlQuery query =
        prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table(), keyColumn()), {number});
    if (query.lastError().isValid())
        return failed(query);
    // Nothing deleted means the customer is already gone, and the steps below do not run.
    if (query.numRowsAffected() < 1)
        return kind_.gone;

    // The open contracts' vehicles are read before the contracts are deleted; afterwards they
    // could no longer be found.
    QStringList mates;
    query = prepared(QStringLiteral("SELECT DISTINCT mate FROM %1 WHERE %2 = ? AND mate IS NOT NULL AND %3")
                         .arg(kind_.contractTable, keyColumn(), openCondition(kind_.contractTable)),
                     {number});
    while (query.next())
        mates << query.value(0).toString();
    if (query.lastError().isValid())
        return failed(query);

    // All of the customer's contracts go, open or closed.
    query = prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(kind_.contractTable, keyColumn()),
                     {number});
    if (query.lastError().isValid())
        return failed(query);
    // The reservations name clients and companies in one column; every one of this number goes.
    query = prepared(QStringLiteral("DELETE FROM reservation WHERE cod_cli = ?"), {number});
    if (query.lastError().isValid())
        return failed(query);
    // Run after the contracts are deleted, so this customer's own open contracts no longer keep
    // the vehicles out.
    if (const QString problem = freeVehicles(mates, write); !problem.isEmpty())
        return tr("La suppression a échoué : %1").arg(problem);

    // Reports all three tables as changed to the transaction, alongside vehicule when freeVehicles
    // changed it.
    write.touches(table());
    write.touches(kind_.contractTable);
    write.touches(QStringLiteral("reservation"));
    if (!write.commit())
        return tr("La suppression a échoué : %1").arg(write.error());
    return {};
}

QSqlQuery CustomerFile::contractsQuery(const QString& number, const Filter& filter) const {
    // Each contract row carries its vehicle's mode as mon_vehicule, read by a subquery so that
    // contracts whose vehicle is gone still appear.
    QString sql = QStringLiteral("SELECT %1.*, (SELECT mode FROM vehicule WHERE vehicule.mate = %1.mate) "
                                 "AS mon_vehicule FROM %1 WHERE %2 = ?")
                      .arg(kind_.contractTable, keyColumn());
    QVariantList values{number};
    if (!filter.isEmpty()) {
        sql += QStringLiteral(" AND ") + filter.where;
        // The filter's values follow the customer number, matching the order of the placeholders
        // in the SQL.
        values += filter.values;
    }
    return prepared(sql + QStringLiteral(" ORDER BY jou_deb, cod_cont"), values, true); // a grid's
}

// coalesce turns empty sums into 0. If the query fails, the totals keep their default values.
ContractTotals CustomerFile::contractTotals(const QString& number, const Filter& filter) const {
    QString sql =
        QStringLiteral(
            "SELECT count(*), coalesce(sum(Tot_loc), 0), coalesce(sum(mont_rota), 0) FROM %1 WHERE %2 = ?")
            .arg(kind_.contractTable, keyColumn());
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

QList<store::Column> CustomerFile::contractColumns() const {
    using store::Shown;
    const char* context = "customers::CustomerFile";
    QList<store::Column> columns{
        {QStringLiteral("Tot_loc"), QT_TRANSLATE_NOOP("customers::CustomerFile", "Montant"), Shown::Money},
        {QStringLiteral("jou_fin"), QT_TRANSLATE_NOOP("customers::CustomerFile", "Date fin reservation"),
         Shown::Date},
        {QStringLiteral("jou_deb"), QT_TRANSLATE_NOOP("customers::CustomerFile", "Date début reservation"),
         Shown::Date},
        {QStringLiteral("mate"), QT_TRANSLATE_NOOP("customers::CustomerFile", "N° vehicule")},
    };
    // The vehicle name column carries the same subquery as its SQL expression, so it can be used
    // where the alias cannot.
    if (kind_.listsVehicleName)
        columns.append({QStringLiteral("mon_vehicule"),
                        QT_TRANSLATE_NOOP("customers::CustomerFile", "Véhicule"), Shown::Text,
                        QStringLiteral("(SELECT mode FROM vehicule WHERE vehicule.mate = %1.mate)")
                            .arg(kind_.contractTable)});
    columns.append({QStringLiteral("cod_cont"), QT_TRANSLATE_NOOP("customers::CustomerFile", "N° contrat")});
    // The labels are marked for translation under this context, so withContext lets them be
    // translated later.
    return store::withContext(columns, context);
}

store::Totals CustomerContracts::totals(const Filter& filter) const {
    const ContractTotals totals = file_.contractTotals(number_, filter);
    // The rental total goes out in hundredths, rounded to the nearest: 1500.5 becomes 150050.
    return {totals.count, {{QStringLiteral("Tot_loc"), std::llround(totals.rental * 100.0)}}};
}

// Needs the contract-deletion right, whichever customer table this file manages.
QString CustomerFile::removeContract(const QString& contractNumber) {
    if (!staff::Rights::allow(base_, staff::Action::DeleteContract))
        return staff::Rights::refusal(staff::Action::DeleteContract);
    store::Transaction write(base_);
    if (!write.isActive())
        return write.error();
    // The open test is evaluated by SQL, so the flag reads the same way openCondition is written.
    QSqlQuery query = prepared(QStringLiteral("SELECT mate, %1 FROM %2 WHERE cod_cont = ?")
                                   .arg(openCondition(kind_.contractTable), kind_.contractTable),
                               {contractNumber});
    // A failed query and a contract that no longer exists give different messages.
    if (!query.next())
        return query.lastError().isValid()
                   ? tr("La suppression a échoué : %1").arg(store::explain(query.lastError()))
                   : tr("Ce contrat n'existe plus.");
    const QString mate = query.value(0).toString();
    const bool open = query.value(1).toInt() != 0;
    query = prepared(QStringLiteral("DELETE FROM %1 WHERE cod_cont = ?").arg(kind_.contractTable),
                     {contractNumber});
    if (query.lastError().isValid())
        return tr("La suppression a échoué : %1").arg(store::explain(query.lastError()));
    // A closed contract's vehicle is already back. For an open one, freeing runs after the delete,
    // so this contract no longer counts against it.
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

    QList<store::Column> dates;
    // Every Date field of the customer is handed to tabulate as a date column.
    for (const Field& field : fields()) {
        if (field.kind == store::FieldKind::Date)
            dates << store::Column{field.column, nullptr, store::Shown::Date};
    }
    QSqlQuery query =
        prepared(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table(), keyColumn()), {number});
    reports::Report::Dataset customer = reports::tabulate(query, dates).rows;
    if (!customer.isEmpty()) {
        reports::Report::Row& row = customer.first();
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
    }
    report.datasets.insert(QStringLiteral("client"), customer);

    // The list's columns and the other dates and amounts the layout prints.
    QList<store::Column> shown = contractColumns();
    // The listed columns plus the contract date, rental amount and late amount, which the layout
    // also prints.
    shown << store::Column{QStringLiteral("dat_con"), nullptr, store::Shown::Date}
          << store::Column{QStringLiteral("mon_loc"), nullptr, store::Shown::Money}
          << store::Column{QStringLiteral("mont_rota"), nullptr, store::Shown::Money};
    query = contractsQuery(number);
    report.datasets.insert(QStringLiteral("contrat_cli1"), reports::tabulate(query, shown).rows);

    const ContractTotals totals = contractTotals(number);
    // Amounts are turned into hundredths, then into their printed form in centimes.
    const auto amount = [](double dinars) {
        return store::money::onPaper(std::llround(dinars * 100.0), store::money::centimes);
    };
    report.datasets.insert(QStringLiteral("liste"),
                           {{{QStringLiteral("date"), store::formats::date(QDateTime(printed, QTime(0, 0)),
                                                                           QStringLiteral("yyyy.MM.DD"))},
                             {QStringLiteral("nombre"), totals.count},
                             {QStringLiteral("tot_loc"), amount(totals.rental)},
                             {QStringLiteral("mont_rota"), amount(totals.late)},
                             {QStringLiteral("general"), amount(totals.general())}}});
    return report;
}

Clients::Clients(store::Base& base)
    : CustomerFile(base, [] {
          Kind kind;
          using store::FieldKind;
          // In C++ the literal is "P" followed by one backslash, so numbers read as P\0001.
          kind.prefix = QStringLiteral("P\\");
          // Client contracts list the vehicle's name as an extra column.
          kind.listsVehicleName = true;
          kind.contractTable = QStringLiteral("CONTRAT_CLI");
          store::TableDescription& d = kind.description;
          d.table = QStringLiteral("client");
          d.key = QStringLiteral("cod_cli");
          d.context = "customers::Clients";
          d.grid = {{QStringLiteral("cod_cli"), QT_TRANSLATE_NOOP("customers::Clients", "Numéro Client")},
                    {QStringLiteral("nom"), QT_TRANSLATE_NOOP("customers::Clients", "Nom")},
                    {QStringLiteral("prenom"), QT_TRANSLATE_NOOP("customers::Clients", "Prénom")},
                    {QStringLiteral("gsm"), QT_TRANSLATE_NOOP("customers::Clients", "Mobile")}};
          // Every text of the client file is kept in capitals.
          const struct {
              const char* column;
              const char* label;
              FieldKind kind;
          } panel[] = {
              {"nom", QT_TR_NOOP("Nom"), FieldKind::Capitals},
              {"prenom", QT_TR_NOOP("Prénom"), FieldKind::Capitals},
              {"dat_nai", QT_TR_NOOP("Date de naissance"), FieldKind::Capitals},
              {"lie_nai", QT_TR_NOOP("Lieu de naissance"), FieldKind::Capitals},
              {"pre_per", QT_TR_NOOP("Prénom père"), FieldKind::Capitals},
              {"nom_mer", QT_TR_NOOP("Nom/prenom mère"), FieldKind::Capitals},
              {"adre", QT_TR_NOOP("Adresse"), FieldKind::Capitals},
              {"prof", QT_TR_NOOP("Fonction"), FieldKind::Capitals},
              {"tel_mai", QT_TR_NOOP("Téléphone fix"), FieldKind::Capitals},
              {"gsm", QT_TR_NOOP("Mobile"), FieldKind::Capitals},
              {"gsm1", QT_TR_NOOP("Mobile 1"), FieldKind::Capitals},
              {"gsm2", QT_TR_NOOP("Mobile 2"), FieldKind::Capitals},
              {"num_per", QT_TR_NOOP("N° permis de conduire"), FieldKind::Capitals},
              {"dat_per", QT_TR_NOOP("Date de sortie"), FieldKind::Date},
              {"Dair_per", QT_TR_NOOP("delivré par"), FieldKind::Capitals},
              {"Type_per", QT_TR_NOOP("Type de permis"), FieldKind::Capitals},
              {"num_cart", QT_TR_NOOP("N° carte d'identité"), FieldKind::Capitals},
              {"dat_cart", QT_TR_NOOP("Date de sortie"), FieldKind::Date},
              {"dair_cart", QT_TR_NOOP("delivré par"), FieldKind::Capitals},
              {"num_pas", QT_TR_NOOP("N° passeport"), FieldKind::Capitals},
              {"dat_pas", QT_TR_NOOP("Date de sortie"), FieldKind::Date},
              {"dai_pas", QT_TR_NOOP("delivré par"), FieldKind::Capitals},
              // Kept apart from the identity: whether the agency still rents to him, and why not.
              {"interdit", QT_TR_NOOP("Ne pas louer"), FieldKind::Flag},
              {"motif_int", QT_TR_NOOP("Motif"), FieldKind::Capitals},
          };
          // Every panel entry becomes a field, with the label and kind given in the table.
          for (const auto& field : panel)
              d.fields.append(
                  {.column = QLatin1String(field.column), .label = field.label, .kind = field.kind});
          // The printed contract list takes its name and address lines from these columns.
          kind.nameColumn = QStringLiteral("nom");
          kind.firstNameColumn = QStringLiteral("prenom");
          kind.addressColumn = QStringLiteral("adre");
          // Numbers only run to four digits after the prefix; add refuses anything longer.
          kind.numbersExhausted = tr("Plus aucun numéro de client libre : les numéros s'arrêtent à P\\9999.");
          kind.numberTaken = tr("Le numéro %1 est déjà celui d'un autre client.");
          kind.gone = tr("Ce client n'existe plus.");
          return kind;
      }()) {}

// Only the client's first open contract, by rowid, is returned. A read error and "no open
// contract" both give nullopt, and only the error fills *problem, and only when problem is given.
std::optional<OpenContract> Clients::openContract(const QString& number, QString* problem) const {
    // A contract whose vehicle no longer exists does not hold the client back.
    QSqlQuery query = store::runBound(
        base(),
        QStringLiteral("SELECT CONTRAT_CLI.cod_cont, CONTRAT_CLI.mate, CONTRAT_CLI.lie_deb, "
                       "CONTRAT_CLI.jou_deb, CONTRAT_CLI.joure, vehicule.mode, CONTRAT_CLI.lie_fin, "
                       "CONTRAT_CLI.jou_fin, vehicule.PHOTO "
                       "FROM CONTRAT_CLI JOIN vehicule ON CONTRAT_CLI.mate = vehicule.mate "
                       "WHERE CONTRAT_CLI.cod_cli = ? AND %1 ORDER BY CONTRAT_CLI.rowid LIMIT 1")
            .arg(openCondition(QStringLiteral("CONTRAT_CLI"))),
        {number});
    if (query.lastError().isValid()) {
        if (problem)
            *problem =
                CustomerFile::tr("La base n'a pas pu être lue : %1").arg(store::explain(query.lastError()));
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    OpenContract contract;
    contract.cod_cont = query.value(0).toString();
    contract.mate = query.value(1).toString();
    contract.lie_deb = query.value(2).toString();
    // Dates are stored as ISO text and read back through the store's own parser.
    contract.jou_deb = store::formats::fromIso(query.value(3).toString());
    contract.joure = query.value(4).toLongLong();
    contract.mode = query.value(5).toString();
    contract.lie_fin = query.value(6).toString();
    contract.jou_fin = store::formats::fromIso(query.value(7).toString());
    // The vehicle's photo comes with the contract, so a caller can show it without another read.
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
