#pragma once

#include "reports/report.h"
#include "store/base.h"
#include "store/listing.h"
#include "store/table.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace customers {

// Text as the client and company files keep it: in capitals, whatever the case it was typed in.
QString capitals(const QString& typed);

// A client or a company as its file edits it (the key column, cod_cli or cod_soc, holds the number), the
// fields of its panel and what its search row types.
using Record = store::Record;
using Field = store::Field;
using Filter = store::Filter;

// The number "Nouveau" gives, or why there is none.
struct NumberProposal {
    QString number;
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};

// The footer and summary of a contract list.
struct ContractTotals {
    int count = 0;
    double rental = 0; // sum of Tot_loc
    double late = 0;   // sum of mont_rota
    double general() const { return rental + late; }
};

// What the client and company files share: one table of customers, numbered with a letter, a backslash and
// four digits, each with its own table of contracts. Writes go through one store::Transaction each.
class CustomerFile {
    Q_DECLARE_TR_FUNCTIONS(customers::CustomerFile)

public:
    virtual ~CustomerFile() = default;

    const store::TableDescription& description() const { return kind_.description; }
    const QString& table() const { return kind_.description.table; }
    const QString& keyColumn() const { return kind_.description.key; }
    const QString& contractTable() const { return kind_.contractTable; }
    // The columns the grid shows, in its order.
    QStringList gridColumns() const { return kind_.description.gridColumns(); }
    // The panel's fields in their order (the number is not one of them: the file gives it).
    const QList<Field>& fields() const { return kind_.description.fields; }

    // The number of a new entry: the number of rows plus one, moved up by one while it is taken. Refused when
    // it no longer fits its column (beyond P\9999, S\9999).
    NumberProposal proposeNumber() const;
    bool exists(const QString& number) const;

    // The grid: its columns (gridColumns()) for the rows the filter keeps, by number; how many there are;
    // where a customer stands among them (-1 when the filter leaves him out).
    QSqlQuery listQuery(const Filter& filter = {}) const;
    void listInto(QSqlQueryModel& model, const Filter& filter = {}) const {
        model.setQuery(listQuery(filter));
    }
    int count(const Filter& filter = {}) const;
    int position(const QString& number, const Filter& filter = {}) const;
    // Case-insensitive "contains" in the grid's columns: every typed column must match (column → text), or,
    // for one search box, any column.
    Filter filter(const QMap<QString, QString>& typed) const;
    Filter filter(const QString& anyColumn) const;

    std::optional<Record> load(const QString& number) const;
    // Why the record cannot be stored (a value longer than its field allows, a date that is no date, a column
    // that is no field, a "Ne pas louer" mark without its motif), naming the field; empty when it can.
    store::Problem problemWith(const Record& record) const;
    // Stores a new entry under the number proposeNumber() gave, or the fields present in `record` of an
    // existing one; capitals are applied where the field says. On failure nothing is stored and the problem
    // says why, naming the field at fault.
    store::Problem add(const Record& record);
    store::Problem update(const Record& record);
    // Deletes the entry, its contracts and every reservation of its number, and makes the vehicles of its
    // open contracts available again, all or nothing. Returns an explanation, empty on success.
    QString remove(const QString& number);

    // The contract list: every column of the contract table plus mon_vehicule (the vehicle's mode, empty when
    // the vehicle no longer exists), in order of departure; its totals; its search row.
    QSqlQuery contractsQuery(const QString& number, const Filter& filter = {}) const;
    void contractsInto(QSqlQueryModel& model, const QString& number, const Filter& filter = {}) const {
        model.setQuery(contractsQuery(number, filter));
    }
    ContractTotals contractTotals(const QString& number, const Filter& filter = {}) const;
    // The contract list's columns: amount, end, start, vehicle (and for clients its name), number.
    QList<store::Column> contractColumns() const;
    Filter contractFilter(const QMap<QString, QString>& typed) const {
        return store::containsFilter(contractColumns(), typed);
    }
    // Deletes one contract; a contract still open makes its vehicle available again.
    QString removeContract(const QString& contractNumber);

    // "Imprimer Liste ": template liste_contra_client with the datasets Agence; client (every column, and the
    // name and address lines as nom, prenom, adre); contrat_cli1 (the contracts as contractsQuery() gives
    // them, dates dd/MM/yyyy and amounts #,##0.00); liste (date printed yyyy.MM.dd, nombre, tot_loc,
    // mont_rota, general).
    reports::Report contractListReport(const QString& number,
                                       const QDate& printed = QDate::currentDate()) const;

protected:
    struct Kind {
        store::TableDescription description;
        QString prefix;                                     // "P\"
        QString contractTable;                              // the contracts, keyed by the same column name
        QString nameColumn, firstNameColumn, addressColumn; // what fills the printed list's name lines
        QString numbersExhausted;                           // no number fits the column any more
        QString numberTaken;                                // %1: the number
        QString gone;                                       // the entry was deleted meanwhile
        bool listsVehicleName = false;                      // the contract list shows the vehicle's mode
    };

    CustomerFile(store::Base& base, Kind kind)
        : base_(base), kind_(std::move(kind)), rows_(base, kind_.description) {}

    store::Base& base() const { return base_; }

private:
    QSqlQuery prepared(const QString& sql, const QVariantList& values, bool scrollable = false) const;
    QString freeVehicles(const QStringList& mates, store::Transaction& write) const;

    store::Base& base_;
    Kind kind_;
    store::Table rows_; // reads and writes the customers' own table
};

// One customer's contracts, as the list of his contracts shows them: by departure, the footer counting them
// and summing their amounts (Tot_loc).
class CustomerContracts : public store::Listing {
public:
    CustomerContracts(const CustomerFile& file, QString number) : file_(file), number_(std::move(number)) {}

    QList<store::Column> columns() const override { return file_.contractColumns(); }
    QString keyField() const override { return QStringLiteral("cod_cont"); }
    QSqlQuery rows(const Filter& filter) const override { return file_.contractsQuery(number_, filter); }
    store::Totals totals(const Filter& filter) const override;

private:
    const CustomerFile& file_;
    QString number_;
};

// The contract a client still holds, as the notice clein_cont_exit shows it.
struct OpenContract {
    QString cod_cont;
    QString mate;
    QString lie_deb;
    QDate jou_deb;
    qint64 joure = 0;
    QString mode; // the vehicle's
    QString lie_fin;
    QDate jou_fin;
    QByteArray photo; // the vehicle's PHOTO
};

// The individual clients (table client, contracts in CONTRAT_CLI), numbered P\0001.
class Clients : public CustomerFile {
    Q_DECLARE_TR_FUNCTIONS(customers::Clients)

public:
    explicit Clients(store::Base& base);

    // The first contract of the client whose vehicle has not come back (kelo_arr 0 or empty) and still
    // exists; none when a new contract may be made. A failed query is told in `problem` (and gives none).
    std::optional<OpenContract> openContract(const QString& number, QString* problem = nullptr) const;

    // The screen's own messages, as the client file words them.
    static QString saveQuestion();
    static QString deleteQuestion();
    static QString deleteContractQuestion();
    static QString alreadyHoldsVehicle();
};

} // namespace customers
