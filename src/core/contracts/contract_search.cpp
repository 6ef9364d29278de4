#include "contracts/contract_search.h"

#include "store/dialect.h"

#include <QSqlQuery>

#include <span>

namespace contracts {

namespace {

using Format = store::ColumnsModel::Format;

struct GridColumn {
    const char* field;
    const char* caption;
    Format format;
    const char* expression; // in the list's SQL
};

// clang-format off
const GridColumn individualColumns[] = {
    {"cod_cont", QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° contrat"),     Format::Text,  "c.cod_cont"},
    {"mate",     QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° véhicule"),    Format::Text,  "v.mate"},
    {"mode",     QT_TRANSLATE_NOOP("contracts::ContractSearch", "Véhicule"),       Format::Text,  "v.mode"},
    {"dat_con",  QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date contrat"),   Format::Date,  "c.dat_con"},
    {"cod_cli",  QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° client"),      Format::Text,  "k.cod_cli"},
    {"nom",      QT_TRANSLATE_NOOP("contracts::ContractSearch", "Nom"),            Format::Text,  "k.nom"},
    {"prenom",   QT_TRANSLATE_NOOP("contracts::ContractSearch", "Prénom"),         Format::Text,  "k.prenom"},
    {"lie_deb",  QT_TRANSLATE_NOOP("contracts::ContractSearch", "Lieu de départ"), Format::Text,  "c.lie_deb"},
    {"joure",    QT_TRANSLATE_NOOP("contracts::ContractSearch", "Nbr de Jour"),    Format::Whole, "c.joure"},
};
const GridColumn companyColumns[] = {
    {"cod_cont", QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° Contrat"),          Format::Text,  "c.cod_cont"},
    {"mate",     QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° Vehicule"),         Format::Text,  "v.mate"},
    {"mode",     QT_TRANSLATE_NOOP("contracts::ContractSearch", "Véhicule"),            Format::Text,  "v.mode"},
    {"cod_soc",  QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° Entreprise"),       Format::Text,  "c.cod_soc"},
    {"nom_soc",  QT_TRANSLATE_NOOP("contracts::ContractSearch", "Entreprise"),          Format::Text,  "k.nom_soc"},
    {"jou_fin",  QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date fin location"),   Format::Date,  "c.jou_fin"},
    {"jou_deb",  QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date début location"), Format::Date,  "c.jou_deb"},
    {"joure",    QT_TRANSLATE_NOOP("contracts::ContractSearch", "Nbr de jour"),         Format::Whole, "c.joure"},
};
// clang-format on

std::span<const GridColumn> gridOf(Kind kind) {
    if (kind == Kind::Individual)
        return individualColumns;
    return companyColumns;
}

} // namespace

ContractSearch::ContractSearch(store::Base& base, Kind kind) : base_(base), kind_(kind) {}

QList<store::ColumnsModel::Column> ContractSearch::columns() const {
    QList<store::ColumnsModel::Column> result;
    for (const GridColumn& column : gridOf(kind_))
        result.append({QLatin1String(column.field), tr(column.caption), column.format});
    return result;
}

QString ContractSearch::from() const {
    return kind_ == Kind::Individual
               ? QStringLiteral(" FROM CONTRAT_CLI c JOIN client k ON k.cod_cli = c.cod_cli "
                                "JOIN vehicule v ON v.mate = c.mate")
               : QStringLiteral(" FROM contrat_soc c JOIN Societe k ON k.cod_soc = c.cod_soc "
                                "JOIN vehicule v ON v.mate = c.mate");
}

QSqlQuery ContractSearch::list(const store::Filter& filter) const {
    QStringList fields;
    for (const GridColumn& column : gridOf(kind_))
        fields
            << QStringLiteral("%1 AS %2").arg(QLatin1String(column.expression), QLatin1String(column.field));
    fields << QStringLiteral("c.kelo_arr AS kelo_arr");
    QString sql = QStringLiteral("SELECT ") + fields.join(QLatin1String(", ")) + from();
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.where;
    return store::runBound(base_, sql + QStringLiteral(" ORDER BY c.cod_cont"), filter.values, true);
}

int ContractSearch::count(const store::Filter& filter) const {
    // From the customers, whose few rows a search on their names reads once each, to their contracts through
    // a covering index: several times quicker than a walk of every contract.
    QString sql = QStringLiteral("SELECT count(*)") +
                  (kind_ == Kind::Individual
                       ? QStringLiteral(" FROM client k CROSS JOIN CONTRAT_CLI c ON c.cod_cli = k.cod_cli "
                                        "CROSS JOIN vehicule v ON v.mate = c.mate")
                       : QStringLiteral(" FROM Societe k CROSS JOIN contrat_soc c ON c.cod_soc = k.cod_soc "
                                        "CROSS JOIN vehicule v ON v.mate = c.mate"));
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.where;
    QSqlQuery query = store::runBound(base_, sql, filter.values);
    return query.next() ? query.value(0).toInt() : 0;
}

int ContractSearch::position(const QString& number, const store::Filter& filter) const {
    QString where = QStringLiteral(" WHERE c.cod_cont = ?");
    QVariantList values{number};
    if (!filter.isEmpty()) {
        where += QStringLiteral(" AND (") + filter.where + QLatin1Char(')');
        values += filter.values;
    }
    if (!store::runBound(base_, QStringLiteral("SELECT 1") + from() + where, values).next())
        return -1;
    // The rows before it, found through the number's index.
    where = QStringLiteral(" WHERE c.cod_cont < ?");
    if (!filter.isEmpty())
        where += QStringLiteral(" AND (") + filter.where + QLatin1Char(')');
    QSqlQuery before = store::runBound(base_, QStringLiteral("SELECT count(*)") + from() + where, values);
    return before.next() ? before.value(0).toInt() : -1;
}

store::Filter ContractSearch::filter(const QMap<QString, QString>& typed) const {
    QList<store::SearchColumn> searched;
    for (const GridColumn& column : gridOf(kind_)) {
        const QString expression = QLatin1String(column.expression);
        searched.append({QLatin1String(column.field),
                         column.format == Format::Date ? store::dialect::shownDate(expression) : expression});
    }
    return store::containsFilter(searched, typed);
}

} // namespace contracts
