#include "store/schema.h"

#include "store/base.h"
#include "store/change_log.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <functional>

namespace store::schema {

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(store::schema)
};

// The statements of schema.sql, one per element.
QStringList statements() {
    return statementsOf(sql());
}

// Runs `read` on a base built in memory from schema.sql, so that the file stays the one description of every
// table, column and index the program knows.
void readBuiltSchema(const std::function<void(QSqlQuery&)>& read) {
    const QString connection =
        QStringLiteral("schema-built-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            qFatal("No SQLite base in memory: %s", qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        for (const QString& statement : statements()) {
            if (!query.exec(statement))
                qFatal("schema.sql does not build: %s", qPrintable(query.lastError().text()));
        }
        read(query);
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// The statements that rebuild `table` as schema.sql makes it, its rows (and their rowids) kept: for a change
// SQLite cannot make in place, such as the order of the columns. Made from schema.sql's own text, so that
// the rebuilt table is exactly the one a new base has.
QStringList rebuilt(const QString& table) {
    const QString text = sql();
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    const QRegularExpression create(QStringLiteral("CREATE TABLE %1 \\((.*?)\\) STRICT;").arg(table),
                                    QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch definition = create.match(text);
    if (!definition.hasMatch())
        qFatal("The schema has no table %s", qPrintable(table));
    QString body = definition.captured(1);
    body.remove(comment);
    QStringList columns;
    static const QRegularExpression column(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s+(TEXT|INTEGER|REAL|BLOB)"),
        QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : column.globalMatch(body))
        columns << match.captured(1);
    const QString list = columns.join(QLatin1String(", "));
    const QString old = table + QStringLiteral("_before");
    QStringList statements{
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, old),
        definition.captured(0).chopped(1), // without its ";"
        QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM %3").arg(table, list, old),
        QStringLiteral("DROP TABLE %1").arg(old), // and its indexes with it
    };
    const QRegularExpression index(
        QStringLiteral("CREATE (UNIQUE )?INDEX [A-Za-z0-9_]+ ON %1 [^;]*").arg(table));
    for (const QRegularExpressionMatch& match : index.globalMatch(text))
        statements << match.captured(0);
    return statements;
}

// The statements that make `table` and its indexes as schema.sql does, for a table a version adds.
QStringList created(const QString& table) {
    const QString text = sql();
    const QRegularExpression create(QStringLiteral("CREATE TABLE %1 \\(.*?\\) STRICT").arg(table),
                                    QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch definition = create.match(text);
    if (!definition.hasMatch())
        qFatal("The schema has no table %s", qPrintable(table));
    QStringList statements{definition.captured(0)};
    const QRegularExpression index(
        QStringLiteral("CREATE (UNIQUE )?INDEX [A-Za-z0-9_]+ ON %1 [^;]*").arg(table));
    for (const QRegularExpressionMatch& match : index.globalMatch(text))
        statements << match.captured(0);
    return statements;
}

// What brings a base from the version before up to `version`: the statements that make an older base match
// schema.sql. A version that changes schema.sql adds its entry at the end. The steps run in one transaction;
// each statement of the index steps is also safe to repeat (an index made by hand).
struct Upgrade {
    int version;
    QStringList statements;
};

const QList<Upgrade>& upgrades() {
    static const QList<Upgrade> steps = {
        {2,
         {
             // Contracts by customer (their list, the open-contract check) and by vehicle (its return,
             // a new registration), expenses by vehicle, invoice lines by number and date, reservations by
             // customer (a customer delete).
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS CONTRAT_CLI_cod_cli_jou_deb ON CONTRAT_CLI (cod_cli, jou_deb)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS CONTRAT_CLI_mate ON CONTRAT_CLI (mate)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS contrat_soc_cod_soc_jou_deb ON contrat_soc (cod_soc, jou_deb)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS contrat_soc_mate ON contrat_soc (mate)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS Facture_cod_fac ON Facture (cod_fac)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS Facture_date_fac ON Facture (date_fac)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS Date_facture_cod_fac ON Date_facture (cod_fac)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS Date_facture_date_fac ON Date_facture (date_fac)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS Voiture_consomation_cod_mat ON Voiture_consomation (cod_mat)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS reservation_cod_cli ON reservation (cod_cli)"),
         }},
        {3,
         {
             // Contracts by driver (a driver's delete tells how many name him).
             QStringLiteral("CREATE INDEX IF NOT EXISTS CONTRAT_CLI_Cod_che ON CONTRAT_CLI (Cod_che)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS contrat_soc_Cod_che ON contrat_soc (Cod_che)"),
         }},
        {4,
         {
             // The next contract number (the greatest well-formed sequence) and the vehicles a new contract
             // may take.
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS CONTRAT_CLI_sequence ON CONTRAT_CLI (substr(cod_cont, 4)) "
                 "WHERE cod_cont GLOB '[0-9][0-9]/[0-9][0-9][0-9][0-9][0-9]'"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS contrat_soc_sequence ON contrat_soc (substr(cod_cont, 4)) "
                 "WHERE cod_cont GLOB '[0-9][0-9]/[0-9][0-9][0-9][0-9][0-9]'"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS vehicule_despo_choix ON vehicule (despo, choix)"),
         }},
        {5,
         {
             // The contract searches count their rows from the customers, through both join columns.
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS CONTRAT_CLI_cod_cli_mate ON CONTRAT_CLI (cod_cli, mate)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS contrat_soc_cod_soc_mate ON contrat_soc (cod_soc, mate)"),
         }},
        {6,
         {
             // The alert counts read only these indexes, never a vehicle's row and its photo.
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS vehicule_chain ON vehicule (ale_che, c_pro_kelo, c_kelo_act)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS vehicule_oil ON vehicule (Ale_vid, z_pro_kelo, c_kelo_act)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS vehicule_insurance ON vehicule (da_fi_as, alr_as)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS vehicule_inspection ON vehicule (da_fi_sc, alr_sc)"),
         }},
        // The photo moves to the end of a vehicle's row: reading any other column no longer reads it.
        {7, rebuilt(QStringLiteral("vehicule"))},
        {8,
         {
             // A contract's place among those a search keeps, counted from its customers or vehicles.
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS CONTRAT_CLI_cod_cli_cod_cont ON CONTRAT_CLI (cod_cli, "
                 "cod_cont)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS CONTRAT_CLI_mate_cod_cont ON CONTRAT_CLI (mate, cod_cont)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS contrat_soc_cod_soc_cod_cont ON contrat_soc (cod_soc, "
                 "cod_cont)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS contrat_soc_mate_cod_cont ON contrat_soc (mate, cod_cont)"),
         }},
        {9,
         {
             // An invoice is its number and date: its lines are found by both, and the list of invoices
             // groups them in this index's order, their totals read from it alone.
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS Facture_date_fac_cod_fac ON Facture (date_fac, cod_fac, "
                 "total)"),
         }},
        {10,
         {
             // How the invoices spell amounts in French words; none, as a base kept so far, is the
             // spelling they always had.
             QStringLiteral("ALTER TABLE Agence ADD COLUMN orth_mont INTEGER CHECK (orth_mont IN (0, 1))"),
         }},
        {11,
         {
             // The expenses of a period, listed by date.
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS Voiture_consomation_dat_con ON Voiture_consomation (dat_con)"),
         }},
        {12,
         {
             // The contracts and charges of a period, by date; the contracts with their totals.
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS CONTRAT_CLI_dat_con ON CONTRAT_CLI (dat_con, Tot_loc)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS CONTRAT_CLI_mate_dat_con ON CONTRAT_CLI (mate, dat_con)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS contrat_soc_dat_con ON contrat_soc (dat_con, Tot_loc)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS contrat_soc_mate_dat_con ON contrat_soc (mate, dat_con)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS Charge_DAT_charg ON Charge (DAT_charg)"),
         }},
        {13,
         {
             // The active fleet, in registration order.
             QStringLiteral("CREATE INDEX IF NOT EXISTS vehicule_choix_mate ON vehicule (choix, mate)"),
         }},
        {14,
         {
             // Bookings and contracts by vehicle and days, and over some weeks.
             QStringLiteral("CREATE INDEX IF NOT EXISTS reservation_mate_dat_res ON reservation (mate, "
                            "dat_res, dat_fin)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS reservation_dat_fin ON reservation (dat_fin, dat_res)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS CONTRAT_CLI_jou_fin ON CONTRAT_CLI (jou_fin, jou_deb)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS CONTRAT_CLI_mate_jou_fin ON CONTRAT_CLI (mate, "
                            "jou_fin, jou_deb)"),
             QStringLiteral(
                 "CREATE INDEX IF NOT EXISTS contrat_soc_jou_fin ON contrat_soc (jou_fin, jou_deb)"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS contrat_soc_mate_jou_fin ON contrat_soc (mate, "
                            "jou_fin, jou_deb)"),
         }},
        {15,
         QStringList{
             // Customers the agency will not rent to, and the checks it makes before handing over the keys.
             QStringLiteral("ALTER TABLE client ADD COLUMN interdit INTEGER CHECK (interdit IN (0, 1))"),
             QStringLiteral("ALTER TABLE client ADD COLUMN motif_int TEXT CHECK (length(motif_int) <= 100)"),
             QStringLiteral("ALTER TABLE Societe ADD COLUMN interdit INTEGER CHECK (interdit IN (0, 1))"),
             QStringLiteral("ALTER TABLE Societe ADD COLUMN motif_int TEXT CHECK (length(motif_int) <= 100)"),
             QStringLiteral(
                 "ALTER TABLE Agence ADD COLUMN ans_permis INTEGER CHECK (ans_permis BETWEEN 0 AND 50)"),
             QStringLiteral("ALTER TABLE Agence ADD COLUMN age_min INTEGER CHECK (age_min BETWEEN 0 AND 99)"),
             // What was said on the telephone when a booking was taken.
             QStringLiteral("ALTER TABLE reservation ADD COLUMN note TEXT CHECK (length(note) <= 100)"),
         } + created(QStringLiteral("utilisateur")) +
             created(QStringLiteral("journal"))}, // who may sign in, and who changed what
        {16,
         {
             // The journal's three indexes become one, appended at its end: a write that removes a customer
             // and its contracts no longer dirties a page of the key index for every contract.
             QStringLiteral("DROP INDEX IF EXISTS journal_quand"),
             QStringLiteral("DROP INDEX IF EXISTS journal_qui_quand"),
             QStringLiteral("DROP INDEX IF EXISTS journal_tabl_cle_quand"),
             QStringLiteral("CREATE INDEX IF NOT EXISTS journal_quand_num ON journal (quand, num, qui, tabl, "
                            "cle, operation)"),
         }},
    };
    return steps;
}

// A column an upgrade step added to a table in place (ALTER TABLE … ADD COLUMN): a base older than the step
// lacks it, and its table's definition lacks it too, until the upgrade runs.
struct AddedColumn {
    int version;
    QString table;
    QString column;
    QString definition; // as the step writes it: name, type and checks
};

const QList<AddedColumn>& addedColumns() {
    static const QList<AddedColumn> added = [] {
        QList<AddedColumn> result;
        static const QRegularExpression alter(QStringLiteral("^ALTER TABLE (\\w+) ADD COLUMN ((\\w+)\\s.*)$"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
        for (const Upgrade& step : upgrades()) {
            for (const QString& statement : step.statements) {
                if (const QRegularExpressionMatch match = alter.match(statement); match.hasMatch())
                    result.append({step.version, match.captured(1), match.captured(3), match.captured(2)});
            }
        }
        return result;
    }();
    return added;
}

} // namespace

QString sql() {
    QFile file(QStringLiteral(":/store/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The schema is missing from the program's resources");
    return QString::fromUtf8(file.readAll());
}

QString postgresSql() {
    QFile file(QStringLiteral(":/store/schema_pg.sql"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The PostgreSQL schema is missing from the program's resources");
    return QString::fromUtf8(file.readAll());
}

QStringList statementsOf(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines << line;
    }
    QStringList result;
    const QString joined = lines.join(QLatin1Char('\n'));
    QString statement;
    bool inBody = false;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const QChar c = joined.at(i);
        if (c == QLatin1Char('$') && i + 1 < joined.size() && joined.at(i + 1) == QLatin1Char('$'))
            inBody = !inBody;
        if (c == QLatin1Char(';') && !inBody) {
            if (!statement.trimmed().isEmpty())
                result << statement.trimmed();
            statement.clear();
        } else {
            statement += c;
        }
    }
    if (!statement.trimmed().isEmpty())
        result << statement.trimmed();
    return result;
}

QStringList postgresSearch() {
    // Every non-spacing mark of the first plane (the folding reads a text by its UTF-16 units, so a mark
    // beyond it stays), as ranges of a bracket expression; none of them is special inside one.
    QString marks;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (QChar::category(c) != QChar::Mark_NonSpacing)
            continue;
        char32_t last = c;
        while (last + 1 < 0x10000 && QChar::category(last + 1) == QChar::Mark_NonSpacing)
            ++last;
        marks += QString::fromUcs4(&c, 1);
        if (last > c)
            marks += QLatin1Char('-') + QString::fromUcs4(&last, 1);
        c = last;
    }
    // The case as the searches fold it, where that is not the lower case (ς is σ, a Cherokee letter its
    // capital): each lower case letter so folded, mapped after lower().
    QString lowered, caseFolded;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const char32_t lower = QChar::toLower(c);
        const char32_t folded = QChar::toCaseFolded(c);
        if (lower != folded && !lowered.contains(QString::fromUcs4(&lower, 1))) {
            lowered += QString::fromUcs4(&lower, 1);
            caseFolded += QString::fromUcs4(&folded, 1);
        }
    }
    // Decomposed, the accents, short vowels and hamzas are marks of their own, dropped with the tatweel;
    // then the Arabic letters the folding maps, then the case, by ICU's rules whatever the server's locale.
    return {
        QStringLiteral("CREATE FUNCTION fold(value text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
                       "PARALLEL SAFE RETURN translate(lower(translate(regexp_replace(normalize(value "
                       "COLLATE \"C\", NFKD), '[%1\u0640]', '', 'g'), '\u0649\u0629\u0671', "
                       "'\u064A\u0647\u0627') COLLATE \"und-x-icu\"), '%2', '%3')")
            .arg(marks, lowered, caseFolded),
        QStringLiteral("CREATE FUNCTION contains_folded(value text, part text) RETURNS boolean LANGUAGE sql "
                       "IMMUTABLE STRICT PARALLEL SAFE RETURN strpos(fold(value) COLLATE \"C\", part "
                       "COLLATE \"C\") > 0"),
        // A number searched as its text, as SQLite compares any value (a whole number has no decimals).
        QStringLiteral("CREATE FUNCTION contains_folded(value double precision, part text) RETURNS boolean "
                       "LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE RETURN contains_folded(CAST(value AS "
                       "text), part)"),
        // What a search compares of a column, as store/dialect.h writes it for both engines.
        QStringLiteral(
            "CREATE FUNCTION shown_date(value text) RETURNS text LANGUAGE sql IMMUTABLE STRICT "
            "PARALLEL SAFE RETURN CASE WHEN (value COLLATE \"C\") ~ "
            "'^[0-9]{4}-[0-9]{2}-[0-9]{2}$' THEN substr(value, 9, 2) || '/' || substr(value, 6, 2) "
            "|| '/' || substr(value, 1, 4) END"),
        QStringLiteral(
            "CREATE FUNCTION two_decimals(value double precision) RETURNS text LANGUAGE sql "
            "IMMUTABLE STRICT PARALLEL SAFE RETURN CAST(round(CAST(value AS numeric), 2) AS text)"),
        QStringLiteral("CREATE FUNCTION whole_number(value double precision) RETURNS text LANGUAGE sql "
                       "IMMUTABLE STRICT PARALLEL SAFE RETURN CAST(CAST(trunc(value) AS bigint) AS text)")};
}

QStringList postgresJournal() {
    QStringList statements;
    for (const QString& table : tableNames()) {
        if (table.compare(QLatin1String("journal"), Qt::CaseInsensitive) == 0)
            continue;
        const QList<Column> all = columns(table);
        // A column's value as the journal keeps it, from the row `row` (OLD or NEW).
        const auto kept = [&](const Column& column, const QString& row) {
            const QString value = row + QLatin1Char('.') + column.name;
            if (isWithheld(table, column.name))
                return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE '***' END").arg(value);
            if (column.type.compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE '[' || octet_length(%1) || "
                                      "' octets]' END")
                    .arg(value);
            return value;
        };
        // The whole row as one object, its empty columns left out; built by pieces, a function taking at
        // most a hundred arguments.
        const auto whole = [&](const QString& row) {
            QStringList pieces;
            for (qsizetype first = 0; first < all.size(); first += 40) {
                QStringList pairs;
                for (const Column& column : all.mid(first, 40))
                    pairs << QStringLiteral("'%1', %2").arg(column.name, kept(column, row));
                pieces << QStringLiteral("jsonb_build_object(%1)").arg(pairs.join(QLatin1String(", ")));
            }
            return QStringLiteral("jsonb_strip_nulls(%1)").arg(pieces.join(QLatin1String(" || ")));
        };
        QString changes;
        for (const Column& column : all) {
            changes += QStringLiteral("        IF OLD.%1 IS DISTINCT FROM NEW.%1 THEN\n"
                                      "            before := before || jsonb_build_object('%1', %2);\n"
                                      "            after := after || jsonb_build_object('%1', %3);\n"
                                      "        END IF;\n")
                           .arg(column.name, kept(column, QStringLiteral("OLD")),
                                kept(column, QStringLiteral("NEW")));
        }
        const QStringList keys = journalKeyColumns(table);
        const auto key = [&](const QString& row) {
            if (keys.isEmpty()) // named by its place, as on a file
                return QStringLiteral("'#' || %1.rowid").arg(row);
            QStringList parts;
            for (const QString& column : keys)
                parts << QStringLiteral("%1.%2::text").arg(row, column);
            return QStringLiteral("left(array_to_string(ARRAY[%1], ' · ', ''), 100)")
                .arg(parts.join(QLatin1String(", ")));
        };
        const QString function = QStringLiteral("journal_of_") + table.toLower();
        statements << QStringLiteral(
                          "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                          "DECLARE\n"
                          "    before jsonb := '{}';\n"
                          "    after jsonb := '{}';\n"
                          "    key text;\n"
                          "BEGIN\n"
                          "    IF TG_OP = 'INSERT' THEN\n"
                          "        after := %2;\n"
                          "        key := %3;\n"
                          "    ELSIF TG_OP = 'DELETE' THEN\n"
                          "        before := %4;\n"
                          "        key := %5;\n"
                          "    ELSE\n"
                          "%6"
                          "        IF after = '{}' THEN\n"
                          "            RETURN NULL;\n"
                          "        END IF;\n"
                          "        key := %3;\n"
                          "    END IF;\n"
                          "    INSERT INTO journal (quand, qui, tabl, cle, operation, avant, apres)\n"
                          "    VALUES (to_char(localtimestamp, 'YYYY-MM-DD\"T\"HH24:MI:SS'),\n"
                          "            nullif(current_setting('tavorin.actor', true), ''), '%7', key,\n"
                          "            CASE TG_OP WHEN 'INSERT' THEN 0 WHEN 'UPDATE' THEN 1 ELSE 2 END,\n"
                          "            CASE WHEN before = '{}' THEN NULL ELSE before::text END,\n"
                          "            CASE WHEN after = '{}' THEN NULL ELSE after::text END);\n"
                          "    PERFORM pg_notify('tavorin_changed', '%7');\n"
                          "    RETURN NULL;\n"
                          "END\n"
                          "$$")
                          .arg(function, whole(QStringLiteral("NEW")), key(QStringLiteral("NEW")),
                               whole(QStringLiteral("OLD")), key(QStringLiteral("OLD")), changes, table);
        statements << QStringLiteral("CREATE TRIGGER journal AFTER INSERT OR UPDATE OR DELETE ON %1 "
                                     "FOR EACH ROW EXECUTE FUNCTION %2()")
                          .arg(table, function);
    }
    return statements;
}

int version() {
    static const QRegularExpression pragma(QStringLiteral("PRAGMA\\s+user_version\\s*=\\s*(\\d+)"));
    return pragma.match(sql()).captured(1).toInt();
}

QStringList tableNames() {
    static const QRegularExpression create(QStringLiteral("CREATE TABLE (\\w+)"));
    QStringList names;
    for (auto it = create.globalMatch(sql()); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

int textLimit(const QString& table, const QString& column) {
    static const QHash<QString, int> limits = [] {
        QHash<QString, int> result;
        static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE (\\w+)"));
        static const QRegularExpression lengthCheck(
            QStringLiteral("^\\s*(\\w+)\\s+TEXT\\b.*CHECK \\(length\\(\\1\\) <= (\\d+)\\)"));
        QString current;
        for (const QString& line : sql().split(QLatin1Char('\n'))) {
            if (const auto table = createTable.match(line); table.hasMatch())
                current = table.captured(1).toLower();
            else if (const auto check = lengthCheck.match(line); check.hasMatch())
                result.insert(current + QLatin1Char('.') + check.captured(1).toLower(),
                              check.captured(2).toInt());
        }
        return result;
    }();
    return limits.value(table.toLower() + QLatin1Char('.') + column.toLower());
}

int tableAddedIn(const QString& table) {
    const QRegularExpression create(QStringLiteral("^CREATE TABLE %1 \\(").arg(table),
                                    QRegularExpression::CaseInsensitiveOption);
    for (const Upgrade& step : upgrades()) {
        for (const QString& statement : step.statements) {
            if (create.match(statement).hasMatch())
                return step.version;
        }
    }
    return 0;
}

int columnAddedIn(const QString& table, const QString& column) {
    for (const AddedColumn& added : addedColumns()) {
        if (added.table.compare(table, Qt::CaseInsensitive) == 0 &&
            added.column.compare(column, Qt::CaseInsensitive) == 0)
            return added.version;
    }
    return 0;
}

QList<Column> columns(const QString& table) {
    static const QHash<QString, QList<Column>> all = [] {
        QHash<QString, QList<Column>> result;
        readBuiltSchema([&](QSqlQuery& query) {
            for (const QString& table : tableNames()) {
                QList<Column>& list = result[table.toLower()];
                query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
                while (query.next())
                    list.append({query.value(1).toString(), query.value(2).toString()});
            }
        });
        return result;
    }();
    return all.value(table.toLower());
}

namespace {

// A statement as SQLite keeps it, spaced alike whatever its line breaks: "CREATE INDEX IF NOT EXISTS x" is
// kept as "CREATE INDEX x". No space before a comma or a closing bracket: a column that ALTER TABLE added
// is kept as "…\n, col …)" where schema.sql writes "…,\n    col …\n)".
QString normalised(QString sql) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression beforeCloser(QStringLiteral(" (?=[,)])"));
    static const QRegularExpression ifNotExists(
        QStringLiteral("^CREATE (UNIQUE )?(TABLE|INDEX) IF NOT EXISTS "),
        QRegularExpression::CaseInsensitiveOption);
    sql = sql.replace(blanks, QStringLiteral(" ")).trimmed().remove(beforeCloser);
    return sql.replace(ifNotExists, QStringLiteral("CREATE \\1\\2 "));
}

struct Object {
    QString type;
    QString sql; // normalised; empty for an index SQLite makes itself
};

// Every object schema.sql makes, by name in lower case, read from a base built in memory from it.
const QHash<QString, Object>& ownObjects() {
    static const QHash<QString, Object> objects = [] {
        QHash<QString, Object> result;
        readBuiltSchema([&](QSqlQuery& query) {
            query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
            while (query.next())
                result.insert(query.value(1).toString().toLower(),
                              {query.value(0).toString(), normalised(query.value(2).toString())});
        });
        return result;
    }();
    return objects;
}

QString objectLabel(const QString& type, const QString& name) {
    if (type == QLatin1String("trigger"))
        return Tr::tr("le déclencheur %1").arg(name);
    if (type == QLatin1String("view"))
        return Tr::tr("la vue %1").arg(name);
    if (type == QLatin1String("table"))
        return Tr::tr("la table %1").arg(name);
    if (type == QLatin1String("index"))
        return Tr::tr("l'index %1").arg(name);
    return Tr::tr("l'objet %1 (%2)").arg(name, type);
}

} // namespace

namespace {

// The definitions of the tables an upgrade rebuilt, as the versions before it made them.
QHash<QString, QStringList> rebuiltDefinitions() {
    return {
        // Before version 7, the photo in the middle of the row.
        {QStringLiteral("vehicule"),
         {normalised(QStringLiteral("CREATE TABLE vehicule ( "
                                    "mate       TEXT COLLATE NOCASE CHECK (length(mate) <= 15), "
                                    "type       TEXT CHECK (length(type) <= 40), "
                                    "mode       TEXT CHECK (length(mode) <= 50), "
                                    "coul       TEXT CHECK (length(coul) <= 25), "
                                    "forc       INTEGER CHECK (forc BETWEEN -32768 AND 32767), "
                                    "carb       TEXT CHECK (length(carb) <= 15), "
                                    "nbr_pla    INTEGER CHECK (nbr_pla BETWEEN -32768 AND 32767), "
                                    "cat        TEXT CHECK (length(cat) <= 20), "
                                    "n_sha      TEXT CHECK (length(n_sha) <= 25), "
                                    "choix      INTEGER CHECK (choix IN (0, 1)), "
                                    "JOU        INTEGER CHECK (JOU BETWEEN -2147483648 AND 2147483647), "
                                    "SEM        INTEGER CHECK (SEM BETWEEN -2147483648 AND 2147483647), "
                                    "MOI        INTEGER CHECK (MOI BETWEEN -2147483648 AND 2147483647), "
                                    "ANS        INTEGER CHECK (ANS BETWEEN -2147483648 AND 2147483647), "
                                    "OBS        TEXT, "
                                    "z_kelo_ini REAL, "
                                    "z_nbr_kelo REAL, "
                                    "z_kelo_act REAL, "
                                    "z_pro_kelo REAL, "
                                    "c_kelo_ini REAL, "
                                    "c_nbr_kelo REAL, "
                                    "c_kelo_act REAL, "
                                    "c_pro_kelo REAL, "
                                    "PHOTO      BLOB, "
                                    "despo      INTEGER CHECK (despo IN (0, 1)), "
                                    "Ale_vid    INTEGER CHECK (Ale_vid BETWEEN -2147483648 AND 2147483647), "
                                    "ale_che    INTEGER CHECK (ale_che BETWEEN -2147483648 AND 2147483647), "
                                    "DA_db_as   TEXT CHECK (date(DA_db_as, '+0 days') IS DA_db_as), "
                                    "da_fi_as   TEXT CHECK (date(da_fi_as, '+0 days') IS da_fi_as), "
                                    "da_db_sa   TEXT CHECK (date(da_db_sa, '+0 days') IS da_db_sa), "
                                    "da_fi_sc   TEXT CHECK (date(da_fi_sc, '+0 days') IS da_fi_sc), "
                                    "alr_as     INTEGER CHECK (alr_as BETWEEN -2147483648 AND 2147483647), "
                                    "alr_sc     INTEGER CHECK (alr_sc BETWEEN -2147483648 AND 2147483647) "
                                    ") STRICT "))}},
    };
}

// The definitions earlier versions gave a table that a later one rebuilt or added columns to: a base of that
// version is ours until its upgrade brings them up to date (by name in lower case, normalised).
const QHash<QString, QStringList>& formerDefinitions() {
    static const QHash<QString, QStringList> former = [] {
        QHash<QString, QStringList> result = rebuiltDefinitions();
        // Before each version that added columns: today's definition without them and those added since.
        QList<int> versions;
        for (const AddedColumn& added : addedColumns()) {
            if (!versions.contains(added.version))
                versions << added.version;
        }
        for (const int version : std::as_const(versions)) {
            QHash<QString, QString> before;
            for (const AddedColumn& added : addedColumns()) {
                if (added.version < version)
                    continue;
                const QString table = added.table.toLower();
                if (!before.contains(table))
                    before.insert(table, ownObjects().value(table).sql);
                const QString column = QStringLiteral(", ") + normalised(added.definition);
                if (!before[table].contains(column))
                    qFatal("Version %d adds %s.%s otherwise than schema.sql defines it", added.version,
                           qPrintable(added.table), qPrintable(added.column));
                before[table].remove(column);
            }
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                result[it.key()] << it.value();
        }
        return result;
    }();
    return former;
}

// The indexes an upgrade dropped, as the versions before it made them: a base of such a version is still
// ours.
const QHash<QString, Object>& retiredObjects() {
    static const QHash<QString, Object> retired = [] {
        QHash<QString, Object> result;
        for (const char* sql : {"CREATE INDEX journal_quand ON journal (quand)", // before version 16
                                "CREATE INDEX journal_qui_quand ON journal (qui, quand)",
                                "CREATE INDEX journal_tabl_cle_quand ON journal (tabl, cle, quand)"}) {
            const QString statement = QString::fromLatin1(sql);
            result.insert(statement.section(u' ', 2, 2).toLower(),
                          {QStringLiteral("index"), normalised(statement)});
        }
        return result;
    }();
    return retired;
}

} // namespace

QStringList foreignObjects(QSqlDatabase db, QSqlError* error) {
    QStringList foreign;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"))) {
        *error = query.lastError();
        return foreign;
    }
    static const QRegularExpression statistics(QStringLiteral("^sqlite_stat[1-4]$"));
    while (query.next()) {
        const QString type = query.value(0).toString();
        const QString name = query.value(1).toString();
        if (type == QLatin1String("table") && statistics.match(name.toLower()).hasMatch())
            continue;
        if (const auto retired = retiredObjects().constFind(name.toLower());
            retired != retiredObjects().constEnd() && retired->type == type &&
            retired->sql == normalised(query.value(2).toString()))
            continue;
        const auto own = ownObjects().constFind(name.toLower());
        if (own == ownObjects().constEnd() || own->type != type)
            foreign << objectLabel(type, name);
        else if (const QString sql = normalised(query.value(2).toString());
                 own->sql != sql && !formerDefinitions().value(name.toLower()).contains(sql))
            foreign << Tr::tr("%1 (sa définition n'est pas celle de Tavorin)").arg(objectLabel(type, name));
    }
    if (query.lastError().isValid())
        *error = query.lastError();
    return foreign;
}

QString upgrade(QSqlDatabase db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Tr::tr("sa version n'a pas pu être lue (%1)").arg(explain(query.lastError()));
    const int from = query.value(0).toInt();
    query.finish();
    if (from >= version())
        return {};

    // BEGIN and COMMIT as statements, which keep SQLite's result code.
    QSqlError error;
    if (!query.exec(QStringLiteral("BEGIN"))) {
        error = query.lastError();
    } else {
        for (const Upgrade& step : upgrades()) {
            if (step.version <= from)
                continue;
            for (const QString& statement : step.statements) {
                if (!query.exec(statement)) {
                    error = query.lastError();
                    break;
                }
            }
            if (!error.isValid() && !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(step.version)))
                error = query.lastError();
            if (error.isValid())
                break;
        }
        query.finish();
        if (!error.isValid() && !query.exec(QStringLiteral("COMMIT")))
            error = query.lastError();
        if (error.isValid())
            db.rollback();
    }
    if (!error.isValid())
        return {};
    // SQLite's journal undoes whatever the failed transaction had begun, so the base is as it was.
    return Tr::tr("la mise à jour de la version %1 à la version %2 a échoué et rien n'a été modifié (%3)")
        .arg(QString::number(from), QString::number(version()), explain(error));
}

QString createEmptyBase(const QString& path) {
    if (QFileInfo::exists(path))
        return Tr::tr("Le fichier %1 existe déjà.").arg(QFileInfo(path).fileName());

    // Built beside the target under a temporary name, then renamed, so that no half-built base is ever left.
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    QString problem;
    {
        const QString connection =
            QStringLiteral("schema-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(partial);
            if (!db.open()) {
                problem = explain(db.lastError());
            } else {
                QSqlQuery query(db);
                db.transaction();
                for (const QString& statement : statements()) {
                    if (!query.exec(statement)) {
                        problem = explain(query.lastError());
                        break;
                    }
                }
                if (problem.isEmpty() && !db.commit())
                    problem = explain(db.lastError());
                query.finish();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
    }
    if (problem.isEmpty() && !QFile::rename(partial, path))
        problem = Tr::tr("Impossible d'écrire %1.").arg(path);
    if (!problem.isEmpty()) {
        QFile::remove(partial);
        return Tr::tr("La base vide n'a pas pu être créée : %1").arg(problem);
    }
    return {};
}

} // namespace store::schema
