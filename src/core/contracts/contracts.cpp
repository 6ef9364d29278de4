/*
 * Keeps the rental contracts of two kinds, which differ only in the table, customer table and key,
 * report template and print settings gathered in a Shape. open() checks a new draft and fills its
 * derived fields, proposeNumber() offers the next free number, save() inserts or changes the row
 * in one transaction, recordReturn() writes the arrival figures and adds the distance to the
 * vehicle, remove() deletes a contract, and printed() builds its report. The vehicule flag despo
 * is shared state: it is cleared when a contract is saved and set again when an open contract is
 * returned or deleted. A contract counts as open while its kelo_arr is zero.
 */
#include "contracts/contracts.h"

#include "staff/rights.h"

#include "contracts/reservations.h"
#include "customers/agency.h"
#include "customers/rental_checks.h"
#include "store/dialect.h"
#include "store/formats.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace contracts {

namespace {

// What differs between the two kinds of contract.
struct Shape {
    // The table this kind of contract is stored in. customerColumn names the customer's key both
    // in that table and in customerTable, so customerOf() and contractRecord() use the same
    // column.
    QString table;
    QString customerColumn;
    QString customerTable;
    // templateName and dataset are the report template printed() asks for and the dataset name the
    // contract's single row goes under.
    QString templateName;
    QString dataset;
    QString driverBlock;   // hidden when the contract prints without its driver
    QString noDriverBlock; // hidden when it prints with him
    // The pattern asPrinted() gives to dates on this kind's printed contract.
    QString datePattern;
};

// Each Shape is built once, as a function-local static, so the references it returns stay valid.
// Every kind other than Individual gets the company shape.
const Shape& shapeOf(Kind kind) {
    static const Shape individual{QStringLiteral("CONTRAT_CLI"), QStringLiteral("cod_cli"),
                                  QStringLiteral("client"),      QStringLiteral("Contrat"),
                                  QStringLiteral("Cont"),        QStringLiteral("rich1"),
                                  QStringLiteral("memo3"),       QStringLiteral("yyyy.mm.dd")};
    static const Shape company{QStringLiteral("contrat_soc"), QStringLiteral("cod_soc"),
                               QStringLiteral("Societe"),     QStringLiteral("Contrat_soc"),
                               QStringLiteral("Contrat"),     QStringLiteral("Rich1"),
                               QStringLiteral("memo6"),       QStringLiteral("dd.mm.yyyy")};
    return kind == Kind::Individual ? individual : company;
}

// A well-formed number, as the partial index CONTRAT_CLI_sequence (and contrat_soc_sequence) selects it.
QString wellFormed(store::Engine engine, const QString& column = QStringLiteral("cod_cont")) {
    // store::dialect writes the condition for the engine. Callers pass aliased columns
    // (a.cod_cont, b.cod_cont) when proposeNumber() reads the table against itself.
    return store::dialect::matches(engine, column, QStringLiteral("[0-9][0-9]/[0-9][0-9][0-9][0-9][0-9]"));
}

// Builds the field list that contractTable() shares with store::Table for loading and checking
// rows. Labels differ slightly by kind, times get the 00:00 mask, whole numbers carry digit
// limits, Tot_loc is marked computed, and the three return figures are zero when left empty.
store::TableDescription describe(Kind kind) {
    using store::FieldKind;
    const bool company = kind == Kind::Company;
    store::TableDescription d;
    d.table = shapeOf(kind).table;
    d.key = QStringLiteral("cod_cont");
    // This must be the same context as the QT_TRANSLATE_NOOP markers below, so that the labels are
    // found when they are translated.
    d.context = "contracts::Contracts";
    const QString time = QStringLiteral("00:00");
    d.fields = {
        {.column = QStringLiteral("mate"), .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Immatricule")},
        {.column = shapeOf(kind).customerColumn,
         .label = company ? QT_TRANSLATE_NOOP("contracts::Contracts", "N° entreprise")
                          : QT_TRANSLATE_NOOP("contracts::Contracts", "N° client")},
        {.column = QStringLiteral("dat_con"),
         .label = company ? QT_TRANSLATE_NOOP("contracts::Contracts", "Date Contrat")
                          : QT_TRANSLATE_NOOP("contracts::Contracts", "Date contrat"),
         .kind = FieldKind::Date},
        {.column = QStringLiteral("jou_deb"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Date départ"),
         .kind = FieldKind::Date},
        {.column = QStringLiteral("heu_deb"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Heure départ"),
         .mask = time},
        {.column = QStringLiteral("lie_deb"),
         .label = company ? QT_TRANSLATE_NOOP("contracts::Contracts", "Lieu départ")
                          : QT_TRANSLATE_NOOP("contracts::Contracts", "Lieu de départ")},
        {.column = QStringLiteral("joure"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Nbr de  Jour(s)"),
         .kind = FieldKind::Whole,
         .limit = 5},
        {.column = QStringLiteral("jou_fin"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Date retour"),
         .kind = FieldKind::Date},
        {.column = QStringLiteral("heu_fin"),
         .label = company ? QT_TRANSLATE_NOOP("contracts::Contracts", "Heure retour ")
                          : QT_TRANSLATE_NOOP("contracts::Contracts", "Heure retour"),
         .mask = time},
        {.column = QStringLiteral("lie_fin"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Déstination")},
        {.column = QStringLiteral("mon_loc"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Montant de location"),
         .kind = FieldKind::Money},
        {.column = QStringLiteral("Tot_loc"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Montant Total"),
         .kind = FieldKind::Money,
         .computed = true},
        {.column = QStringLiteral("kelo_dem"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Kilométrage demarage"),
         .kind = FieldKind::Whole,
         .limit = 9},
        {.column = QStringLiteral("Cod_che"),
         .label = company ? QT_TRANSLATE_NOOP("contracts::Contracts", "N° Chauffeur")
                          : QT_TRANSLATE_NOOP("contracts::Contracts", "N° chaufeur")},
        {.column = QStringLiteral("obs"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Observation sur vehicule")},
        // The return, written by the return dialog: a new contract starts with zeros.
        {.column = QStringLiteral("kelo_arr"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Kilométrage d'arrivée"),
         .kind = FieldKind::Whole,
         .limit = 9,
         .zeroWhenEmpty = true},
        {.column = QStringLiteral("qtt_gaz"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Carburant"),
         .kind = FieldKind::Whole,
         .limit = 9,
         .zeroWhenEmpty = true},
        {.column = QStringLiteral("mont_rota"),
         .label = QT_TRANSLATE_NOOP("contracts::Contracts", "Montant de retard"),
         .kind = FieldKind::Whole,
         .limit = 9,
         .zeroWhenEmpty = true},
    };
    return d;
}

// Only 24-hour hh:mm with a two-digit hour passes: "09:30" and "23:59" match, while "9:30" and
// "24:00" do not.
bool isTime(const QString& text) {
    static const QRegularExpression time(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return time.match(text).hasMatch();
}

// A value as the printed contract shows it: dates in the document's pattern, whole mileages without decimals.
QVariant asPrinted(const QVariant& value, const QString& datePattern) {
    // Only a string that is exactly dddd-dd-dd is treated as a date. One that fromIso cannot read,
    // such as a thirteenth month, is returned unchanged.
    if (value.typeId() == QMetaType::QString) {
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString text = value.toString();
        if (iso.match(text).hasMatch()) {
            const QDate date = store::formats::fromIso(text);
            if (date.isValid())
                return store::formats::date(QDateTime(date, QTime(0, 0)), datePattern);
        }
        return value;
    }
    // A whole double prints without decimals: 12345.0 becomes "12345", while 12345.5 stays a
    // double. The 1e15 bound keeps the cast to qint64 in range, and NaN and infinities are left as
    // they are.
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
    }
    return value;
}

} // namespace

// Exactly two digits, a slash and five digits, anchored at both ends. Surrounding spaces make it
// fail, so open() trims the number first.
bool isWellFormedNumber(const QString& number) {
    static const QRegularExpression format(QStringLiteral("^[0-9]{2}/[0-9]{5}$"));
    return format.match(number).hasMatch();
}

// Gives 0 when either date is invalid. Otherwise the count is signed: it is negative when end
// comes before start and 0 when both are the same day.
int daysBetween(const QDate& start, const QDate& end) {
    if (!start.isValid() || !end.isValid())
        return 0;
    return int(start.daysTo(end));
}

// The day price is rounded to whole centimes before it is multiplied, so the total is an exact
// number of centimes: 2500.50 over 3 days is 250050 × 3 = 750150 centimes, or 7501.50. No days or
// a non-finite price gives 0.
double totalFor(int days, double pricePerDay) {
    if (days <= 0 || !std::isfinite(pricePerDay))
        return 0;
    const qint64 centimes = std::llround(pricePerDay * 100.0);
    return double(centimes * days) / 100.0;
}

// Each description is built once, on first use, and shared by every Contracts and ContractSearch
// of that kind.
const store::TableDescription& contractTable(Kind kind) {
    static const store::TableDescription individual = describe(Kind::Individual);
    static const store::TableDescription company = describe(Kind::Company);
    return kind == Kind::Individual ? individual : company;
}

Contracts::Contracts(store::Base& base, Kind kind) : base_(base), kind_(kind) {}

const QString& Contracts::table() const {
    return shapeOf(kind_).table;
}

const QString& Contracts::customerColumn() const {
    return shapeOf(kind_).customerColumn;
}

// Runs the bound query and returns the first row's fields by name. No row, or a query that failed,
// gives an empty map, and any further rows are ignored.
QVariantMap Contracts::rowOf(const QString& sql, const QVariantList& values) const {
    QSqlQuery query = store::runBound(base_, sql, values);
    if (!query.next())
        return {};
    return store::fieldsOf(query);
}

// Offers the two-digit current year, a slash, and one above the highest well-formed sequence,
// whatever year prefix that number has: with 23/00041 the highest and a year ending in 24, it
// gives 24/00042. Failures go to *problem with an empty result. *notice is set only when the
// lowest free sequence is offered instead.
QString Contracts::proposeNumber(const QDate& today, QString* problem, QString* notice) const {
    const auto failed = [&](const QSqlQuery& query) {
        if (problem)
            *problem = tr("Le numéro du contrat n'a pas pu être proposé : %1")
                           .arg(store::explain(query.lastError()));
        return QString();
    };
    // Only well-formed numbers count, read through their own index: one step, however many contracts.
    const store::Engine engine = base_.engine();
    // The digits after the "NN/" prefix (substr from the fourth character), in the form
    // store::dialect::bytes gives for the engine. Because every well-formed sequence has exactly
    // five digits, max() over this text gives the highest number.
    const auto sequence = [engine](const QString& column) {
        return store::dialect::bytes(engine, QStringLiteral("substr(%1, 4)").arg(column));
    };
    QSqlQuery query =
        store::runBound(base_,
                        QStringLiteral("SELECT max(%1) FROM %2 WHERE %3")
                            .arg(sequence(QStringLiteral("cod_cont")), table(), wellFormed(engine)),
                        {});
    if (!query.next())
        return failed(query);
    // With no well-formed contract yet the maximum is NULL and the sequence starts at 1. Otherwise
    // "00041" becomes 41, so next is 42.
    int next = (query.value(0).isNull() ? 0 : query.value(0).toString().toInt()) + 1;
    if (next > lastSequence) {
        // One number typed at the end of the sequence must not stop every later contract: the lowest
        // sequence no contract holds is offered instead, found along the same index from its start. Each
        // next number is looked up by the index, one row at a time: written as a join, a server that has
        // not yet measured a table just filled could compare every row with every other.
        query = store::runBound(
            base_,
            QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM %1 WHERE %2 "
                           "AND %6 = '00001') THEN 1 ELSE "
                           "(SELECT CAST(substr(a.cod_cont, 4) AS INTEGER) + 1 FROM %1 a WHERE %3 "
                           "AND (SELECT 1 FROM %1 b WHERE %4 AND %8 = %5 LIMIT 1) IS NULL "
                           "ORDER BY %7 LIMIT 1) END, "
                           "(SELECT cod_cont FROM %1 WHERE %2 AND %6 = '99999' LIMIT 1)")
                .arg(table(), wellFormed(engine), wellFormed(engine, QStringLiteral("a.cod_cont")),
                     wellFormed(engine, QStringLiteral("b.cod_cont")),
                     store::dialect::zeroPadded(QStringLiteral("CAST(substr(a.cod_cont, 4) AS INTEGER) + 1"),
                                                5),
                     sequence(QStringLiteral("cod_cont")), sequence(QStringLiteral("a.cod_cont")),
                     sequence(QStringLiteral("b.cod_cont"))),
            {});
        if (!query.next())
            return failed(query);
        // The first column is 1 when no contract holds 00001. Otherwise it is one above the lowest
        // stored sequence whose successor no contract holds: with 00001 to 00003 and 00005 stored,
        // 00003 has no 00004 after it, so 4 is offered. The second column is the number of a
        // contract holding 99999, used for the notice.
        next = query.value(0).toInt();
        // When no gap is found the subquery gives NULL, which toInt() turns into 0. That case and
        // one past lastSequence both mean no number is left.
        if (next < 1 || next > lastSequence) {
            if (problem)
                *problem =
                    tr("Les numéros de contrat sont épuisés : la suite s'arrête à %1.").arg(lastSequence);
            return {};
        }
        if (notice)
            *notice = tr("Le contrat %1 porte le dernier numéro de la suite : le plus petit numéro libre est "
                         "proposé à sa place. Vérifiez ce contrat s'il a été numéroté par erreur.")
                          .arg(query.value(1).toString());
    }
    // The year is reduced to two digits and zero-padded, and the sequence is padded to five: 7
    // becomes 00007.
    return QStringLiteral("%1/%2")
        .arg(today.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(next, 5, 10, QLatin1Char('0'));
}

// Exact match on the number. Only whether a row comes back is read.
bool Contracts::exists(const QString& number) const {
    QSqlQuery query =
        store::runBound(base_, QStringLiteral("SELECT 1 FROM %1 WHERE cod_cont = ?").arg(table()), {number});
    return query.next();
}

// Only vehicles with both despo and choix set, ordered by mode and then registration. open() and
// save() check the same two flags.
QList<Contracts::VehicleChoice> Contracts::availableVehicles() const {
    QSqlQuery query = store::runBound(
        base_,
        QStringLiteral("SELECT mate, mode FROM vehicule WHERE despo = 1 AND choix = 1 ORDER BY mode, mate"),
        {});
    QList<VehicleChoice> vehicles;
    while (query.next())
        vehicles.append({query.value(0).toString(), query.value(1).toString()});
    return vehicles;
}

// A contract that is not found gives a default ReturnFigures. Mileages are read as doubles and
// rounded, while fuel and the late amount are read as whole numbers.
Contracts::ReturnFigures Contracts::returnFigures(const QString& number) const {
    QSqlQuery stored = store::runBound(
        base_,
        QStringLiteral("SELECT kelo_dem, kelo_arr, qtt_gaz, mont_rota FROM %1 WHERE cod_cont = ?")
            .arg(table()),
        {number});
    ReturnFigures figures;
    if (stored.next()) {
        figures.departure = std::llround(stored.value(0).toDouble());
        figures.arrival = std::llround(stored.value(1).toDouble());
        figures.fuel = stored.value(2).toLongLong();
        figures.late = stored.value(3).toLongLong();
    }
    return figures;
}

// Reads the whole customer row from this kind's customer table. An unknown code gives an empty
// map.
QVariantMap Contracts::customerOf(const QString& code) const {
    const Shape& shape = shapeOf(kind_);
    return rowOf(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(shape.customerTable, shape.customerColumn),
        {code});
}

QVariantMap Contracts::vehicleOf(const QString& registration, const QStringList& columns) const {
    // The column names are joined straight into the SQL. An empty list reads every column.
    const QString picked = columns.isEmpty() ? QStringLiteral("*") : columns.join(QLatin1String(", "));
    return rowOf(QStringLiteral("SELECT %1 FROM vehicule WHERE mate = ?").arg(picked), {registration});
}

// Checks in this order and stops at the first problem, named by its field. On success it fills the
// draft's derived values (trimmed number, departure mileage, and default date, place and times)
// and writes nothing; save() repeats the number and vehicle checks inside its own write.
store::Problem Contracts::open(ContractDraft& draft) const {
    if (draft.vehicle.isEmpty())
        return {QStringLiteral("vehicle"), tr("Choisissez le véhicule à louer.")};
    if (!draft.start.isValid())
        return {QStringLiteral("start"), tr("Donnez la date de début de la location.")};
    if (!draft.end.isValid())
        return {QStringLiteral("end"), tr("Donnez la date de fin de la location.")};
    // days() of zero or less, which includes a return on the same day as the start, is refused.
    if (draft.days() <= 0)
        return {QStringLiteral("start"), datesWrong()};
    // Checked for the day the keys are handed over.
    if (const QString refused = customers::RentalChecks::refusal(base_, draft.customer, draft.start);
        !refused.isEmpty())
        return {QStringLiteral("customer"), refused};
    // The number is trimmed before the format check, so spaces typed around it do not cause a
    // refusal, and the trimmed value is kept in the draft.
    draft.number = draft.number.trimmed();
    if (!isWellFormedNumber(draft.number))
        return {QStringLiteral("number"), tr("Le numéro de contrat s'écrit AA/NNNNN, par exemple 24/00042.")};
    if (exists(draft.number))
        return {QStringLiteral("number"), tr("Le contrat N° %1 existe déjà.").arg(draft.number)};
    QSqlQuery vehicle = store::runBound(
        base_, QStringLiteral("SELECT c_kelo_act FROM vehicule WHERE mate = ? AND despo = 1 AND choix = 1"),
        {draft.vehicle});
    if (!vehicle.next())
        return {QStringLiteral("vehicle"), tr("Le véhicule %1 n'est plus disponible.").arg(draft.vehicle)};
    // Promised to someone else over these days: the customer's own booking is no obstacle.
    if (const auto booked =
            Reservations(base_).reservedByAnother(draft.vehicle, draft.start, draft.end, draft.customer))
        return {QStringLiteral("vehicle"), Reservations::conflictMessage(draft.vehicle, *booked)};
    // The departure mileage is the vehicle's current mileage, rounded to a whole number.
    draft.mileageOut = std::llround(vehicle.value(0).toDouble());
    if (!draft.contractDate.isValid())
        draft.contractDate = QDate::currentDate();
    // A new contract leaves from the agency's province, now.
    if (draft.placeFrom.isEmpty())
        draft.placeFrom = customers::Agency(base_).load().value(QStringLiteral("WILAYA")).toString();
    // Both times default to the same current time in hh:mm, which isTime() accepts.
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    if (draft.timeFrom.isEmpty())
        draft.timeFrom = now;
    if (draft.timeTo.isEmpty())
        draft.timeTo = now;
    return {};
}

// Maps the draft onto the contract's columns. The customer column depends on the draft's kind, and
// Tot_loc and joure are computed from the draft at call time. The return figures are left out:
// save() adds zeros for a new contract and leaves a stored one's as they are.
store::Record contractRecord(const ContractDraft& draft) {
    return {
        {QStringLiteral("cod_cont"), draft.number},
        {QStringLiteral("mate"), draft.vehicle},
        {shapeOf(draft.kind).customerColumn, draft.customer},
        {QStringLiteral("lie_deb"), draft.placeFrom},
        {QStringLiteral("lie_fin"), draft.placeTo},
        {QStringLiteral("jou_deb"), draft.start},
        {QStringLiteral("jou_fin"), draft.end},
        {QStringLiteral("heu_deb"), draft.timeFrom},
        {QStringLiteral("heu_fin"), draft.timeTo},
        {QStringLiteral("mon_loc"), draft.pricePerDay},
        {QStringLiteral("Tot_loc"), draft.total()},
        {QStringLiteral("dat_con"), draft.contractDate},
        {QStringLiteral("Cod_che"), draft.driver},
        {QStringLiteral("obs"), draft.remarks},
        {QStringLiteral("kelo_dem"), draft.mileageOut},
        {QStringLiteral("joure"), draft.days()},
    };
}

// Copies only the columns present in the record, and fields whose column is absent keep their
// value. The draft's kind must already be set, because it picks the customer column. Tot_loc,
// joure and the return figures are not read back.
void applyContractRecord(ContractDraft& draft, const store::Record& record) {
    const auto text = [&](const QString& column, QString& into) {
        if (const auto found = record.constFind(column); found != record.constEnd())
            into = found->toString();
    };
    const auto date = [&](const QString& column, QDate& into) {
        if (const auto found = record.constFind(column); found != record.constEnd())
            into = found->toDate();
    };
    text(QStringLiteral("cod_cont"), draft.number);
    text(QStringLiteral("mate"), draft.vehicle);
    text(shapeOf(draft.kind).customerColumn, draft.customer);
    text(QStringLiteral("lie_deb"), draft.placeFrom);
    text(QStringLiteral("lie_fin"), draft.placeTo);
    date(QStringLiteral("jou_deb"), draft.start);
    date(QStringLiteral("jou_fin"), draft.end);
    text(QStringLiteral("heu_deb"), draft.timeFrom);
    text(QStringLiteral("heu_fin"), draft.timeTo);
    date(QStringLiteral("dat_con"), draft.contractDate);
    text(QStringLiteral("Cod_che"), draft.driver);
    text(QStringLiteral("obs"), draft.remarks);
    if (const auto price = record.constFind(QStringLiteral("mon_loc")); price != record.constEnd())
        draft.pricePerDay = price->toDouble();
    if (const auto mileage = record.constFind(QStringLiteral("kelo_dem")); mileage != record.constEnd())
        draft.mileageOut = mileage->toLongLong();
}

std::optional<ContractDraft> Contracts::load(const QString& number) const {
    const std::optional<store::Record> record = store::Table(base_, contractTable(kind_)).load(number);
    if (!record)
        return std::nullopt;
    ContractDraft draft;
    // The kind is set before applyContractRecord(), which reads the customer column chosen by the
    // kind. stored makes save() change this row instead of inserting it.
    draft.kind = kind_;
    applyContractRecord(draft, *record);
    draft.stored = true;
    return draft;
}

// Collects every problem instead of stopping at the first. Empty times pass here, and a NaN or
// negative price is refused.
store::Problem Contracts::checkFields(const ContractDraft& draft) const {
    store::Problem problems;
    if (!draft.start.isValid() || !draft.end.isValid() || draft.days() <= 0)
        problems.add({QStringLiteral("jou_fin"), datesWrong()});
    const store::TableDescription& fields = contractTable(kind_);
    for (const auto& [column, value] : {std::pair{QStringLiteral("heu_deb"), draft.timeFrom},
                                        std::pair{QStringLiteral("heu_fin"), draft.timeTo}}) {
        if (!value.isEmpty() && !isTime(value))
            problems.add({column, tr("« %1 » : %2 n'est pas une heure (hh:mm).")
                                      .arg(fields.label(*fields.field(column)), value)});
    }
    if (!std::isfinite(draft.pricePerDay) || draft.pricePerDay < 0)
        problems.add({QStringLiteral("mon_loc"), tr("Le montant de location ne peut pas être négatif.")});
    return problems;
}

// Checks the fields and, for a new contract, the number format before any write starts. Inside the
// transaction a new contract has its number and vehicle checked again, is inserted with zero
// return figures, and takes the place of its booking. A stored one is changed under its number.
// The vehicle is then marked out unless the contract was already returned. Every early return
// leaves the write uncommitted.
store::Problem Contracts::save(const ContractDraft& draft) {
    store::Record row = contractRecord(draft);
    store::Problem problems = checkFields(draft);
    problems.add(contractTable(kind_).check(row)); // every wrong field at once, not one per try
    if (problems)
        return problems;
    // A stored contract keeps its number even if it does not have this format; only new numbers
    // are checked.
    if (!draft.stored && !isWellFormedNumber(draft.number))
        return store::Problem::of(tr("Le numéro de contrat s'écrit AA/NNNNN, par exemple 24/00042."));
    store::Table rows(base_, contractTable(kind_));
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    const auto failed = [](const QSqlQuery& query) {
        return store::Problem::of(
            store::Table::tr("L'enregistrement a échoué : %1").arg(store::explain(query.lastError())));
    };

    // A new contract always takes its vehicle out; for a stored one this is decided below from its
    // arrival mileage.
    bool marksOut = true;
    if (!draft.stored) {
        // Looked at inside the write: another sheet may have stored this number or rented this vehicle.
        if (exists(draft.number))
            return store::Problem::of(
                tr("Le contrat N° %1 existe déjà : un autre contrat a pris ce numéro.").arg(draft.number));
        // Held until the commit: a second counter renting the same vehicle waits, then finds it out.
        QSqlQuery vehicle = store::runBound(
            base_,
            QStringLiteral("SELECT 1 FROM vehicule WHERE mate = ? AND despo = 1 AND choix = 1") +
                store::dialect::lockingRead(base_.engine()),
            {draft.vehicle});
        if (!vehicle.next())
            return store::Problem::of(
                tr("Le véhicule %1 n'est plus disponible : un autre contrat l'a loué entre-temps.")
                    .arg(draft.vehicle));
        // The return figures start at zero, so isOpen() holds and recordReturn() treats the first
        // return as the one that frees the vehicle.
        row.insert(QStringLiteral("kelo_arr"), 0);
        row.insert(QStringLiteral("qtt_gaz"), 0);
        row.insert(QStringLiteral("mont_rota"), 0);
        if (const store::Problem problem = rows.insert(write, row))
            return problem;
        // The booking becomes this contract: both or neither.
        if (!draft.bookedVehicle.isEmpty()) {
            // The booking is named by its vehicle, customer and first day; the other two members
            // are left empty.
            const Reservation booking{draft.bookedVehicle, draft.customer, draft.bookedFirst, {}, {}};
            if (const store::Problem problem = Reservations(base_).removeWithin(write, booking))
                return problem;
        }
    } else {
        QSqlQuery stored = store::runBound(
            base_, QStringLiteral("SELECT kelo_arr FROM %1 WHERE cod_cont = ?").arg(table()), {draft.number});
        if (!stored.next())
            return store::Problem::of(tr("Le contrat N° %1 n'existe plus.").arg(draft.number));
        // A returned contract has given its vehicle back: changing it must not take the vehicle out again.
        marksOut = stored.value(0).toDouble() == 0;
        // The key is taken out of the row so change() does not rewrite the number; the row is
        // found by draft.number instead.
        row.remove(QStringLiteral("cod_cont"));
        if (const store::Problem problem = rows.change(write, row, draft.number))
            return problem;
    }
    if (marksOut) {
        // Clearing despo takes the vehicle out of availableVehicles() and makes open() and save()
        // refuse it for later contracts.
        QSqlQuery out = store::runBound(base_, QStringLiteral("UPDATE vehicule SET despo = 0 WHERE mate = ?"),
                                        {draft.vehicle});
        if (out.lastError().isValid())
            return failed(out);
        write.touches(QStringLiteral("vehicule"));
    }
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    return {};
}

// The arrival must be positive and is checked against the departure. On the first return the
// distance is arrival minus departure and the vehicle is freed. A later correction adds only the
// difference from the previous arrival: departure 10000 and return 10350 add 350, then correcting
// to 10400 adds 50 more and leaves despo as it is.
store::Problem Contracts::recordReturn(const QString& number, qint64 arrival, qint64 fuel,
                                       qint64 lateAmount) {
    if (arrival <= 0)
        return {QStringLiteral("arrival"), arrivalMissing()};
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    QSqlQuery stored = store::runBound(
        base_, QStringLiteral("SELECT kelo_dem, kelo_arr, mate FROM %1 WHERE cod_cont = ?").arg(table()),
        {number});
    if (!stored.next())
        return store::Problem::of(tr("Le contrat N° %1 n'existe plus.").arg(number));
    const qint64 departure = std::llround(stored.value(0).toDouble());
    const qint64 previous = std::llround(stored.value(1).toDouble());
    const QString vehicle = stored.value(2).toString();
    if (!arrivalAccepted(departure, arrival))
        return {QStringLiteral("arrival"), arrivalBelowDeparture()};
    // previous is the kelo_arr already stored, and a nonzero value means this contract was
    // returned before.
    const bool returned = previous != 0;
    const qint64 driven = returned ? arrival - previous : arrival - departure;

    const auto failed = [](const QSqlQuery& query) {
        return store::Problem::of(
            store::Table::tr("L'enregistrement a échoué : %1").arg(store::explain(query.lastError())));
    };
    QSqlQuery update = store::runBound(
        base_,
        QStringLiteral("UPDATE %1 SET kelo_arr = ?, qtt_gaz = ?, mont_rota = ? WHERE cod_cont = ?")
            .arg(table()),
        {double(arrival), fuel, lateAmount, number});
    if (update.lastError().isValid())
        return failed(update);
    write.touches(table());
    // A NULL current mileage counts as 0 before the distance is added.
    QSqlQuery mileage = store::runBound(
        base_,
        returned
            ? QStringLiteral("UPDATE vehicule SET c_kelo_act = coalesce(c_kelo_act, 0) + ? WHERE mate = ?")
            : QStringLiteral("UPDATE vehicule SET c_kelo_act = coalesce(c_kelo_act, 0) + ?, despo = 1 "
                             "WHERE mate = ?"),
        {double(driven), vehicle});
    if (mileage.lastError().isValid())
        return failed(mileage);
    write.touches(QStringLiteral("vehicule"));
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    return {};
}

// Needs the DeleteContract right. Deleting a number that is not stored gives no problem, just as a
// completed delete does. Only a contract still open sets its vehicle's despo back to 1.
store::Problem Contracts::remove(const QString& number) {
    if (!staff::Rights::allow(base_, staff::Action::DeleteContract))
        return store::Problem::of(staff::Rights::refusal(staff::Action::DeleteContract));
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    QSqlQuery stored = store::runBound(
        base_, QStringLiteral("SELECT kelo_arr, mate FROM %1 WHERE cod_cont = ?").arg(table()), {number});
    // Nothing is deleted, and the empty Problem is the same answer as success.
    if (!stored.next())
        return {};
    // A returned contract's vehicle may be out on a newer contract: only an open one gives it back.
    const bool open = stored.value(0).toDouble() == 0;
    const QString vehicle = stored.value(1).toString();
    const auto failed = [](const QSqlQuery& query) {
        return store::Problem::of(
            store::Table::tr("La suppression a échoué : %1").arg(store::explain(query.lastError())));
    };
    QSqlQuery erase =
        store::runBound(base_, QStringLiteral("DELETE FROM %1 WHERE cod_cont = ?").arg(table()), {number});
    if (erase.lastError().isValid())
        return failed(erase);
    write.touches(table());
    if (open) {
        QSqlQuery free =
            store::runBound(base_, QStringLiteral("UPDATE vehicule SET despo = 1 WHERE mate = ?"), {vehicle});
        if (free.lastError().isValid())
            return failed(free);
        write.touches(QStringLiteral("vehicule"));
    }
    if (!write.commit())
        return store::Problem::of(store::Table::tr("La suppression a échoué : %1").arg(write.error()));
    return {};
}

// Builds the report from the stored contract, its customer and its vehicle. An unstored number
// gives nullopt with notStored() in *problem. The driver's dataset is empty unless withDriver is
// set and the driver code is found, and one of the two driver blocks is hidden to match.
std::optional<reports::Report> Contracts::printed(const QString& number, bool withDriver,
                                                  QString* problem) const {
    const Shape& shape = shapeOf(kind_);
    const QVariantMap contract =
        rowOf(QStringLiteral("SELECT * FROM %1 WHERE cod_cont = ?").arg(table()), {number});
    if (contract.isEmpty()) {
        if (problem)
            *problem = notStored();
        return std::nullopt;
    }
    const QVariantMap customer = customerOf(contract.value(customerColumn()).toString());
    const QVariantMap vehicle = vehicleOf(contract.value(QStringLiteral("mate")).toString());

    // Every column under its own name, the contract's where two tables share one; each table's also under
    // the table's name (vehicule.mate, client.cod_cli...).
    reports::Report::Row row;
    const auto add = [&](const QVariantMap& source, const QString& tableName) {
        QVariantMap own;
        for (auto it = source.begin(); it != source.end(); ++it) {
            const QVariant value = asPrinted(it.value(), shape.datePattern);
            own.insert(it.key(), value);
            row.insert(it.key(), value);
            // Any column spelled obs in any case is also copied under OBS, so templates can use
            // either spelling.
            if (it.key().compare(QLatin1String("obs"), Qt::CaseInsensitive) == 0) // OBS and obs alike
                row.insert(QStringLiteral("OBS"), value);
        }
        row.insert(tableName, own);
    };
    // The vehicle is added first, then the customer and then the contract, so on a shared column
    // name the contract's value is the one left in the row.
    add(vehicle, QStringLiteral("vehicule"));
    add(customer, shape.customerTable);
    add(contract, table().toLower());
    // obs is set to whatever OBS holds, which is the last obs-like value added, so the contract's
    // when it has one.
    row.insert(QStringLiteral("obs"), row.value(QStringLiteral("OBS")));
    // The day count prints with at least two digits: 5 becomes "05".
    row.insert(
        QStringLiteral("joure"),
        QStringLiteral("%1").arg(contract.value(QStringLiteral("joure")).toInt(), 2, 10, QLatin1Char('0')));

    reports::Report report;
    report.templateName = shape.templateName;
    report.datasets.insert(shape.dataset, {row});
    reports::Report::Dataset driver;
    const QString code = contract.value(QStringLiteral("Cod_che")).toString();
    if (withDriver && !code.isEmpty()) {
        const QVariantMap found = rowOf(QStringLiteral("SELECT * FROM Chauffeur WHERE cod_che = ?"), {code});
        if (!found.isEmpty())
            driver << found;
    }
    // The driver dataset is inserted even when it is empty, so the template always finds it.
    report.datasets.insert(QStringLiteral("Cheff"), driver);
    report.datasets.insert(QStringLiteral("Agence"), customers::agencyDataset(base_.database()));
    // With the driver, the block meant for printing without him is hidden, and the other way
    // round.
    report.hidden << (withDriver ? shape.noDriverBlock : shape.driverBlock);
    return report;
}

// These messages are shared with the dialogs and translated under the contracts::Contracts
// context.
QString Contracts::arrivalMissing() {
    return tr("Saiser le Kilométrage Arriver......");
}

QString Contracts::arrivalBelowDeparture() {
    return tr("Kilométrage arrivé < Kilométrage Demarage");
}

QString Contracts::datesWrong() {
    return tr("Il ya une erreur dans la date de reservation");
}

QString Contracts::notStored() {
    return tr("Vous devez réserver contrat avant d'imprimer");
}

QString Contracts::noPriceQuestion() {
    return tr("Le montant total de ce contrat est 0,00. Voulez-vous l'enregistrer quand même ?");
}

// The question is worded slightly differently for each kind.
QString Contracts::saveQuestion(Kind kind) {
    return kind == Kind::Individual ? tr("Voulez vous enregsitre des données ")
                                    : tr("Voules vous enregistre des données");
}

} // namespace contracts
