#pragma once

#include "store/base.h"
#include "store/change_log.h"
#include "store/listing.h"

#include <QCoreApplication>
#include <QDate>
#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace staff {

// What the journal screen filters on; an empty or invalid part keeps every row.
struct JournalFilter {
    QDate from;
    QDate to;
    QString user;  // who signed the change; "-" for the changes made with nobody signed in
    QString table; // as the schema spells it
    QString key;   // a row's key, or the first part of a key of several ("16-ABC-31" for its bookings)
};

// One row of the journal, read back.
struct JournalEntry {
    qint64 number = 0;
    QString when; // yyyy-MM-ddTHH:mm:ss
    QString who;
    QString table;
    QString key;
    store::Operation operation = store::Operation::Added;
    QJsonObject before;
    QJsonObject after;

    // Each column the change touched, in the table's own order, with its value before and after ("" for
    // none): the whole row of an addition or a removal, the changed columns of a change.
    struct Line {
        QString column;
        QString before;
        QString after;
    };
    QList<Line> lines() const;
};

// The journal as its screen lists it, newest first: "Date et heure", "Utilisateur", "Table", "Clé",
// "Opération". Read by page along the index on the time (or on the user, or on the table and key, when
// those are filtered), so that a month of a base with a million rows opens at once.
class JournalList : public store::Listing {
    Q_DECLARE_TR_FUNCTIONS(staff::JournalList)

public:
    explicit JournalList(const store::Base& base) : base_(base) {}

    QList<store::Column> columns() const override;
    QString keyField() const override { return QStringLiteral("num"); }
    QSqlQuery rows(const store::Filter& filter) const override;
    store::Totals totals(const store::Filter& filter) const override;
    bool readsByPage() const override { return true; }
    QSqlQuery page(const store::Filter& filter, int offset, int limit, bool fromEnd, int count,
                   const store::Anchor& anchor) const override;
    std::optional<int> position(const QVariant& key, const store::Filter& filter, int count) const override;

    // The SQL condition of the screen's filter.
    store::Filter filterOf(const JournalFilter& filter) const;
    std::optional<JournalEntry> entry(qint64 number) const;
    // Every entry the filter keeps, newest first, for the printed journal; at most `limit`.
    QList<JournalEntry> entries(const JournalFilter& filter, int limit) const;

    // The names that signed changes: the users of the base (the journal itself is not read through).
    QStringList signers() const;
    static QString operationName(store::Operation operation);
    // "-" in the user filter: the changes made while nobody was signed in.
    static QString nobody() { return QStringLiteral("-"); }

private:
    const store::Base& base_;
};

} // namespace staff
