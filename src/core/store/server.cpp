/*
 * Opens, checks and fills a PostgreSQL base reached through a libpq connection service, and turns
 * the server's errors into sentences for the user. connect() registers and opens the connection;
 * inspect() then checks that the base holds our tables, carries exactly this program's version in
 * tavorin_schema and has every schema column with its type. cannotWrite() tells beforehand whether
 * saves would be refused. create() fills an empty schema in one transaction, and sign() names the
 * actor for the current transaction before its writes.
 */
#include "store/server.h"

#include "store/schema.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTimeZone>

namespace store::server {

namespace {

// Gives this file tr() under the context store::Base, so its messages are translated alongside
// those of Base.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(store::Base)
};

// Long enough for a server across a slow network, short enough that a counter is never left waiting.
constexpr int connectSeconds = 10;

// The message for a base that could not be opened: the service's name followed by explain()'s
// reading of the error.
QString failure(const QString& service, const QSqlError& error) {
    return Tr::tr("La base %1 du serveur n'a pas pu être ouverte : %2").arg(service, explain(error));
}

// The kind of a column as schema.sql declares it, from PostgreSQL's name for its type.
QString sqliteTypeOf(const QString& postgresType) {
    // Maps information_schema's data_type onto the names schema::columns() declares, so
    // checkColumns can compare them; any other type is returned unchanged, so "character varying"
    // stays as it is and is reported as mistyped against TEXT.
    if (postgresType == QLatin1String("text"))
        return QStringLiteral("TEXT");
    if (postgresType == QLatin1String("integer") || postgresType == QLatin1String("smallint") ||
        postgresType == QLatin1String("bigint"))
        return QStringLiteral("INTEGER");
    if (postgresType == QLatin1String("double precision"))
        return QStringLiteral("REAL");
    if (postgresType == QLatin1String("bytea"))
        return QStringLiteral("BLOB");
    return postgresType;
}

// The tables' columns and their types as the server describes them, by table and column in lower case.
QString checkColumns(QSqlDatabase& db, const QString& service, const Base::Progress& progress) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT lower(table_name), lower(column_name), data_type "
                                   "FROM information_schema.columns WHERE table_schema = current_schema()")))
        return failure(service, query.lastError());
    // Keyed by lower-cased table, then lower-cased column, matching the toLower() lookups below,
    // so the comparison ignores case in names.
    QHash<QString, QHash<QString, QString>> types;
    while (query.next())
        types[query.value(0).toString()].insert(query.value(1).toString(),
                                                sqliteTypeOf(query.value(2).toString()));
    const QStringList tables = schema::tableNames();
    for (int i = 0; i < tables.size(); ++i) {
        const QString& table = tables.at(i);
        // A table absent from the server yields an empty hash, so every one of its columns counts
        // as missing; columns the server has beyond the schema are not looked at.
        const QHash<QString, QString> present = types.value(table.toLower());
        QStringList missing, mistyped;
        for (const schema::Column& column : schema::columns(table)) {
            const auto found = present.constFind(column.name.toLower());
            if (found == present.constEnd())
                missing << column.name;
            else if (found->compare(column.type, Qt::CaseInsensitive) != 0)
                mistyped << column.name;
        }
        // Stops at the first table with a fault; within a table, missing columns are reported
        // before mistyped ones.
        if (!missing.isEmpty())
            return Tr::tr("La base %1 du serveur n'est pas complète : la table %2 n'a pas les colonnes %3.")
                .arg(service, table, missing.join(QLatin1String(", ")));
        if (!mistyped.isEmpty())
            return Tr::tr("La base %1 du serveur n'est pas complète : la table %2 a changé le type de ses "
                          "colonnes %3.")
                .arg(service, table, mistyped.join(QLatin1String(", ")));
        // Called after each table passes, e.g. 1/18 up to 18/18 for eighteen tables.
        if (progress)
            progress(i + 1, int(tables.size()));
    }
    return {};
}

} // namespace

// The connection is registered under connectionName before any check, so it exists even when this
// returns an error; an empty result means it is open.
QString connect(const QString& connectionName, const QString& service) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // The name goes into libpq's connection string: nothing there may end it or add a setting.
    static const QRegularExpression serviceName(QStringLiteral("^[A-Za-z0-9_.-]{1,63}$"));
    // One to 63 characters, none of them a space, "=" or ";", which could end the setting or add
    // another.
    if (!serviceName.match(service).hasMatch())
        return Tr::tr("« %1 » n'est pas un nom de service de connexion : il ne peut contenir que des "
                      "lettres sans accent, des chiffres, « _ », « - » et « . ».")
            .arg(service);
    // False when Qt cannot load its QPSQL driver.
    if (!db.isValid())
        return Tr::tr("Le pilote PostgreSQL de Qt n'est pas installé sur cet ordinateur (paquet "
                      "libqt6sql6-psql) : les bases du serveur ne peuvent pas être ouvertes.");
    // The connection string reads, for instance,
    // service=x;connect_timeout=10;application_name=Tavorin, with the timeout in seconds.
    db.setConnectOptions(QStringLiteral("service=%1;connect_timeout=%2;application_name=Tavorin")
                             .arg(service)
                             .arg(connectSeconds));
    if (!db.open())
        return failure(service, db.lastError());
    // The journal dates a write in the time of the counter, as a base kept in a file does.
    QSqlQuery query(db);
    // With false, the setting lasts for the whole session rather than one transaction.
    query.prepare(QStringLiteral("SELECT set_config('TimeZone', ?, false)"));
    query.addBindValue(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    // A refused zone only leaves a warning: the connection stays open and the server keeps its own
    // zone.
    if (!query.exec())
        qWarning().noquote() << "The server does not know this computer's time zone:"
                             << query.lastError().text();
    return {};
}

// Checks run in order, each stopping at its first fault: some tables present, all of ours plus
// tavorin_schema present, a version row, that exact version, then the columns. *version is written
// only once the row is read, so earlier failures leave it untouched.
QString inspect(QSqlDatabase& db, const QString& service, int* version, const Base::Progress& progress) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT lower(table_name) FROM information_schema.tables "
                                   "WHERE table_schema = current_schema()")))
        return failure(service, query.lastError());
    QSet<QString> present;
    while (query.next())
        present.insert(query.value(0).toString());
    // No table at all gets its own message, pointing the user to creating the tables.
    if (present.isEmpty())
        return Tr::tr("La base %1 du serveur est vide : créez-y les tables avec « Nouvelle base sur le "
                      "serveur… ».")
            .arg(service);
    QStringList missing;
    const QStringList ours = schema::tableNames() << QStringLiteral("tavorin_schema");
    for (const QString& table : ours) {
        if (!present.contains(table.toLower()))
            missing << table;
    }
    if (!missing.isEmpty())
        return Tr::tr("La base %1 du serveur n'est pas une base de Tavorin : il y manque les tables %2.")
            .arg(service, missing.join(QLatin1String(", ")));
    if (!query.exec(QStringLiteral("SELECT version FROM tavorin_schema")))
        return failure(service, query.lastError());
    if (!query.next())
        return Tr::tr("La base %1 du serveur n'est pas une base de Tavorin : elle ne dit pas sa version.")
            .arg(service);
    *version = query.value(0).toInt();
    // A higher version is refused as newer; a lower one is refused as not ours, since no server
    // base exists before this version.
    if (*version > schema::version())
        return Tr::tr("Cette base a été créée par une version plus récente de Tavorin.");
    // Server bases began with this version: an older one was not made by Tavorin.
    if (*version < schema::version())
        return Tr::tr("La base %1 du serveur n'est pas une base de Tavorin : elle dit la version %2.")
            .arg(service)
            .arg(*version);
    return checkColumns(db, service, progress);
}

// Uses contrat_cli as the table whose rights stand for all of them, along with INSERT on journal.
// Returns true as well when the probe itself fails, so a base whose rights cannot be read is
// treated as read-only.
bool cannotWrite(QSqlDatabase& db) {
    QSqlQuery query(db);
    // A standby server, or an account that may only read: every save would be refused.
    if (!query.exec(QStringLiteral("SELECT current_setting('transaction_read_only') = 'off' "
                                   "AND has_table_privilege('contrat_cli', 'INSERT') AND "
                                   "has_table_privilege('contrat_cli', 'UPDATE') "
                                   "AND has_table_privilege('contrat_cli', 'DELETE') AND "
                                   "has_table_privilege('journal', 'INSERT')")) ||
        !query.next()) {
        // The result is discarded: only the call matters, for the log.
        explain(query.lastError()); // for the log
        return true;
    }
    // Rights held and writing allowed give true here, hence the negation.
    return !query.value(0).toBool();
}

QString create(QSqlDatabase& db, const QString& service) {
    QSqlQuery query(db);
    // Reads the error before ROLLBACK replaces it as the query's last error.
    const auto failed = [&] {
        const QString why = explain(query.lastError());
        query.exec(QStringLiteral("ROLLBACK")); // nothing to undo before BEGIN: refused, harmless
        return Tr::tr("La base %1 du serveur n'a pas pu être créée : %2").arg(service, why);
    };
    // Empty: no table, function or collation of anyone's in the schema the tables would go to.
    if (!query.exec(QStringLiteral(
            "SELECT (SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()) "
            "+ (SELECT count(*) FROM pg_proc WHERE pronamespace = current_schema()::regnamespace) "
            "+ (SELECT count(*) FROM pg_collation WHERE collnamespace = current_schema()::regnamespace)")) ||
        !query.next())
        return failed();
    // Any table, function or collation already in the current schema refuses the creation, before
    // anything is written.
    if (query.value(0).toInt() > 0)
        return Tr::tr("La base %1 du serveur n'est pas vide : les tables d'une nouvelle base ne peuvent être "
                      "créées que dans une base vide.")
            .arg(service);
    // PostgreSQL runs these CREATE statements inside the transaction, so a failure part-way leaves
    // the schema as empty as it was.
    if (!query.exec(QStringLiteral("BEGIN")))
        return failed();
    // The tables come first, since the journal's triggers are created on them.
    for (const QString& statement :
         schema::statementsOf(schema::postgresSql()) + schema::postgresSearch() + schema::postgresJournal()) {
        if (!query.exec(statement))
            return failed();
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return failed();
    return {};
}

// Call it inside the transaction whose writes are to be signed: a local setting made outside a
// transaction block has effect for that one statement only.
bool sign(QSqlDatabase& db, const QString& who, QSqlError* error) {
    QSqlQuery query(db);
    // Local to the transaction: the next one signs afresh, even after a failure.
    query.prepare(QStringLiteral("SELECT set_config('tavorin.actor', ?, true)"));
    query.addBindValue(who);
    if (query.exec())
        return true;
    if (error)
        *error = query.lastError();
    return false;
}

// Returns an empty string for an error that is not the server's (a non-empty code of another
// length), leaving it to whoever reads SQLite's codes.
QString explainError(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    // A server's error carries its SQLSTATE, five characters; SQLite's codes have four digits at most.
    if (code.size() == 5) {
        // Exact codes are tried before their class prefix: 23505 (unique violation) and 23502 (not
        // null) before the rest of class 23, and 23514 (check violation) together with class 22
        // (data exceptions).
        if (code == QLatin1String("23505"))
            return Tr::tr("une autre fiche porte déjà ce code.");
        if (code == QLatin1String("23502"))
            return Tr::tr("une valeur obligatoire manque.");
        if (code == QLatin1String("23514") || code.startsWith(QLatin1String("22")))
            return Tr::tr(
                "une valeur ne respecte pas les règles de la base (longueur, date ou plage de valeurs).");
        if (code.startsWith(QLatin1String("23")))
            return Tr::tr("la base a refusé une valeur contraire à ses règles.");
        // Serialization failure, deadlock and a lock not available: the transaction was undone as
        // a whole, so trying again is sound.
        if (code == QLatin1String("40001") || code == QLatin1String("40P01") ||
            code == QLatin1String("55P03"))
            return Tr::tr("un autre poste enregistrait en même temps ; rien n'a été enregistré, réessayez.");
        // A read-only transaction or a missing privilege.
        if (code == QLatin1String("25006") || code == QLatin1String("42501"))
            return Tr::tr("le serveur ne permet à ce compte que de consulter la base : rien ne peut y être "
                          "enregistré.");
        if (code == QLatin1String("53100"))
            return Tr::tr("le disque du serveur est plein ; rien n'a été enregistré.");
        // Class 28 covers refused authorization.
        if (code.startsWith(QLatin1String("28")))
            return Tr::tr("le serveur a refusé l'utilisateur ou le mot de passe ; vérifiez le fichier "
                          "~/.pgpass de ce compte.");
        if (code == QLatin1String("3D000"))
            return Tr::tr("la base nommée par ce service n'existe pas sur le serveur.");
        // Class 08 is a connection exception; 57P covers a server shutting down or ending the
        // session.
        if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
            return Tr::tr("la connexion au serveur a été perdue ; rien n'a été enregistré. Rouvrez la base "
                          "quand le serveur répond de nouveau.");
        // Class XX is the server's internal errors, such as corrupted data.
        if (code.startsWith(QLatin1String("XX")))
            return Tr::tr("le serveur a trouvé la base endommagée ; prévenez son administrateur.");
        return Tr::tr("le serveur a renvoyé une erreur inattendue (code %1).").arg(code);
    }
    if (!code.isEmpty())
        return {};
    // No code: libpq's own reason, in English, for a connection that failed or was lost.
    const QString text = error.databaseText();
    const auto says = [&](const char* words) {
        return text.contains(QLatin1String(words), Qt::CaseInsensitive);
    };
    if (says("password authentication failed") || says("no password supplied") || says("fe_sendauth"))
        return Tr::tr("le serveur a refusé l'utilisateur ou le mot de passe ; vérifiez le fichier "
                      "~/.pgpass de ce compte.");
    if (says("definition of service") || says("service file"))
        return Tr::tr("ce service de connexion n'est décrit ni dans ~/.pg_service.conf ni dans le "
                      "pg_service.conf du système.");
    if (says("database") && says("does not exist"))
        return Tr::tr("la base nommée par ce service n'existe pas sur le serveur.");
    // Tried after authentication, service file and missing base, which arrive as connection errors
    // too, so a more precise cause wins.
    if (error.type() == QSqlError::ConnectionError)
        return Tr::tr("le serveur ne répond pas ; vérifiez qu'il est démarré et que le réseau fonctionne, "
                      "puis recommencez.");
    if (says("server closed the connection") || says("no connection to the server") || says("connection") ||
        says("terminating"))
        return Tr::tr("la connexion au serveur a été perdue ; rien n'a été enregistré. Rouvrez la base "
                      "quand le serveur répond de nouveau.");
    // Empty when nothing matched, leaving the error to its generic explanation.
    return {};
}

} // namespace store::server
