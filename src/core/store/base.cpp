#include "store/base.h"

#include "store/schema.h"
#include "store/server.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUuid>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace store {

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(store::Base)
};

QString newConnectionName(const QString& purpose) {
    return QStringLiteral("tavorin-%1-%2").arg(purpose, QUuid::createUuid().toString(QUuid::WithoutBraces));
}

// SQLite's result codes that the program tells apart (sqlite3.h); an extended code keeps its primary code in
// its low byte.
enum SqliteCode {
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    Constraint = 19,
    NotADatabase = 26,
    ReadOnlyRollback = 8 | (3 << 8),
    ConstraintCheck = 19 | (1 << 8),
    ConstraintNotNull = 19 | (5 << 8),
    ConstraintPrimaryKey = 19 | (6 << 8),
    ConstraintUnique = 19 | (8 << 8),
};

int codeOf(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : -1;
}

bool isDamage(const QSqlError& error) {
    const int primary = codeOf(error) & 0xff;
    return primary == Corrupt || primary == NotADatabase;
}

// The files SQLite keeps beside a base while it writes. One left behind by a crash holds what is needed to
// undo the write it interrupted.
bool hasJournal(const QString& path) {
    return QFileInfo::exists(path + QStringLiteral("-journal")) ||
           QFileInfo::exists(path + QStringLiteral("-wal"));
}

// The first bytes of the file tell an SQLite base from an Access base of the old program.
enum class FileKind { Sqlite, Access, Other, Unreadable };

FileKind kindOf(const QString& path, QString* why = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = explain(file);
        return FileKind::Unreadable;
    }
    const QByteArray head = file.read(32);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return FileKind::Sqlite;
    const QByteArray signature = head.mid(4, 15);
    if (signature == "Standard Jet DB" || signature == "Standard ACE DB")
        return FileKind::Access;
    return FileKind::Other;
}

// Why the file at `path` is not an SQLite file of any kind we could open; empty when it is one.
QString kindProblem(const QString& path) {
    if (const QString problem = regularFileProblem(path); !problem.isEmpty())
        return problem;
    const QString name = QFileInfo(path).fileName();
    QString why;
    switch (kindOf(path, &why)) {
    case FileKind::Access:
        return Tr::tr("%1 est une base Access de l'ancien programme : elle ne peut pas être ouverte. "
                      "Créez une nouvelle base avec « Nouveau dossier ».")
            .arg(name);
    case FileKind::Other:
        return Tr::tr("%1 n'est pas une base de données de Tavorin.").arg(name);
    case FileKind::Unreadable:
        return Tr::tr("Le fichier %1 ne peut pas être lu : %2").arg(name, why);
    case FileKind::Sqlite:
        break;
    }
    return {};
}

QString damaged(const QString& fileName, const QString& detail, Base::Role role = Base::Role::Base) {
    if (role == Base::Role::Archive)
        return Tr::tr("l'archive est endommagée (%1) ; choisissez-en une autre.").arg(detail);
    return Tr::tr("La base %1 est endommagée : %2. Elle ne peut pas être ouverte ; restaurez-la depuis une "
                  "archive avec « Restaurer les données ».")
        .arg(fileName, detail);
}

// An error met while opening `fileName`, in the user's words.
QString openingFailure(const QString& fileName, const QSqlError& error, Base::Role role = Base::Role::Base) {
    if (isDamage(error)) {
        explain(error); // for the log
        return damaged(fileName, Tr::tr("son contenu ne peut pas être lu"), role);
    }
    if (role == Base::Role::Archive)
        return Tr::tr("l'archive n'a pas pu être lue : %1").arg(explain(error));
    return Tr::tr("La base %1 n'a pas pu être ouverte : %2").arg(fileName, explain(error));
}

// A connection of its own to one file, closed and forgotten when it goes unless kept.
class Connection {
public:
    Connection(const QString& name, const QString& path) : name_(name) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(path);
    }
    ~Connection() {
        if (kept_)
            return;
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase& db() { return db_; }
    void keep() { kept_ = true; }

    // Opens read-write (SQLite falls back to read-only for a file it cannot write), each base one
    // self-contained file. EXTRA also puts the folder on the disk once a commit has deleted its journal, so
    // that a save reported done survives a power cut right after it (FULL could roll it back). A search
    // reads the same customers and indexes at every keystroke: 8 MB of pages keep them, where SQLite's
    // 2 MB had them read from the system again each time. Nothing is read yet.
    QSqlError open() {
        if (!db_.open())
            return db_.lastError();
        QSqlQuery query(db_);
        for (const char* pragma :
             {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = EXTRA", "PRAGMA cache_size = -8192"}) {
            if (!query.exec(QLatin1String(pragma)))
                return query.lastError();
        }
        return {};
    }

private:
    QString name_;
    QSqlDatabase db_;
    bool kept_ = false;
};

// Checks that every table has the columns of the schema with their types, so that a base that lost one is
// refused now rather than failing at every save. A base of `version` need not have the columns a later
// version added: its upgrade adds them.
QString checkColumns(QSqlDatabase& db, const QString& fileName, int version, const Base::Progress& progress,
                     Base::Role role = Base::Role::Base) {
    QSqlQuery query(db);
    const QStringList tables = schema::tableNames();
    for (int i = 0; i < tables.size(); ++i) {
        const QString& table = tables.at(i);
        if (schema::tableAddedIn(table) > version)
            continue;
        if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            return openingFailure(fileName, query.lastError(), role);
        QHash<QString, QString> types;
        while (query.next())
            types.insert(query.value(1).toString().toLower(), query.value(2).toString());
        if (query.lastError().isValid())
            return openingFailure(fileName, query.lastError(), role);
        QStringList missing, mistyped;
        for (const schema::Column& column : schema::columns(table)) {
            const auto found = types.constFind(column.name.toLower());
            if (found == types.constEnd()) {
                if (schema::columnAddedIn(table, column.name) <= version)
                    missing << column.name;
            } else if (found->compare(column.type, Qt::CaseInsensitive) != 0) {
                mistyped << column.name;
            }
        }
        if (missing.size() == 1)
            return damaged(fileName, Tr::tr("la table %1 n'a plus la colonne %2").arg(table, missing.first()),
                           role);
        if (!missing.isEmpty())
            return damaged(
                fileName,
                Tr::tr("la table %1 n'a plus les colonnes %2").arg(table, missing.join(QLatin1String(", "))),
                role);
        if (!mistyped.isEmpty())
            return damaged(fileName,
                           Tr::tr("la table %1 a changé le type de ses colonnes %2")
                               .arg(table, mistyped.join(QLatin1String(", "))),
                           role);
        if (progress)
            progress(i + 1, int(tables.size()));
    }
    return {};
}

// Reads the base once (a write a crash interrupted is rolled back here, the connection being read-write),
// then checks that it is one of ours, not newer than this program, and that its pages are sound. Its version
// goes to `version`.
QString inspect(QSqlDatabase& db, const QString& fileName, int* version, Base::Role role,
                bool checkPages = true, const Base::Progress& progress = {}) {
    QSqlQuery query(db);
    QSet<QString> present;
    if (!query.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'")))
        return openingFailure(fileName, query.lastError(), role);
    while (query.next())
        present.insert(query.value(0).toString());
    if (query.lastError().isValid())
        return openingFailure(fileName, query.lastError(), role);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return openingFailure(fileName, query.lastError(), role);
    *version = query.value(0).toInt();
    // A table a later version added comes with the upgrade.
    QStringList missing;
    for (const QString& table : schema::tableNames()) {
        if (!present.contains(table.toLower()) && schema::tableAddedIn(table) <= *version)
            missing << table;
    }
    if (!missing.isEmpty())
        return Tr::tr("Ce fichier n'est pas une base de Tavorin : il y manque les tables %1.")
            .arg(missing.join(QLatin1String(", ")));

    if (*version > schema::version())
        return Tr::tr("Cette base a été créée par une version plus récente de Tavorin.");

    // The columns first: a base that lost one is told so, rather than as a table defined otherwise. Tables
    // have kept their columns through every version; later ones only added some.
    if (const QString problem = checkColumns(db, fileName, *version, progress, role); !problem.isEmpty())
        return problem;

    // A trigger, a view or a check removed would act on the agency's data at the next save: a file that
    // carries anything the program did not make is refused before anything runs on it.
    QSqlError error;
    const QStringList foreign = schema::foreignObjects(db, &error);
    if (error.isValid())
        return openingFailure(fileName, error, role);
    if (!foreign.isEmpty()) {
        qWarning().noquote() << "Objects that are not ours in" << fileName << ":"
                             << foreign.join(QLatin1String("; "));
        const QString listed = foreign.mid(0, 5).join(QLatin1String(", ")) +
                               (foreign.size() > 5 ? QStringLiteral(", …") : QString());
        return role == Base::Role::Archive
                   ? Tr::tr("l'archive contient ce que Tavorin n'a pas créé (%1).").arg(listed)
                   : Tr::tr("La base %1 contient ce que Tavorin n'a pas créé (%2) : elle ne peut pas être "
                            "ouverte. Restaurez-la depuis une archive avec « Restaurer les données ».")
                         .arg(fileName, listed);
    }

    if (!checkPages)
        return {};
    // The pages and the indexes against their tables: the one slow step of opening, and what tells a damaged
    // base from a sound one before anything is written to it.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return openingFailure(fileName, query.lastError(), role);
    QStringList findings;
    while (query.next())
        findings << query.value(0).toString();
    if (query.lastError().isValid())
        return openingFailure(fileName, query.lastError(), role);
    if (findings != QStringList{QStringLiteral("ok")}) {
        qWarning().noquote() << "quick_check of" << fileName << ":" << findings.join(QLatin1String("; "));
        return damaged(fileName, Tr::tr("la vérification de ses pages a trouvé des erreurs"), role);
    }
    return {};
}

// Whether nothing can be written to the base open on `db`: its file or its folder (where the journal of
// every write is made) is read-only.
bool cannotWrite(QSqlDatabase& db, const QString& path) {
    if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable())
        return true;
    // A write that changes nothing, rolled back: SQLite refuses it at once on a file it could only open for
    // reading, or when it cannot make the journal.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false; // busy: another program writes to it
    const bool refused = !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(schema::version()));
    const int code = codeOf(query.lastError()) & 0xff;
    query.exec(QStringLiteral("ROLLBACK"));
    return refused && (code == ReadOnly || code == CantOpen);
}

// errno values the program has words for, found in the system's text of a file error.
int systemCodeOf(const QString& text) {
    static const QList<int> known = {
        ENOSPC, EROFS, EACCES, EPERM, ENAMETOOLONG, ENOENT, ENOTDIR, EIO, EFBIG, EBUSY, EISDIR,
#ifdef EDQUOT
        EDQUOT,
#endif
    };
    for (const int code : known) {
        if (text.contains(qt_error_string(code), Qt::CaseInsensitive))
            return code;
    }
    return 0;
}

} // namespace

QString explain(const QSqlError& error) {
    if (!error.isValid())
        return {};
    qWarning().noquote() << "Database error" << error.nativeErrorCode() << ":" << error.text();
    if (const QString told = server::explainError(error); !told.isEmpty())
        return told;
    const int code = codeOf(error);
    switch (code) {
    case ReadOnlyRollback:
        return Tr::tr(
            "la base a été interrompue pendant une écriture et ne peut pas être remise en état tant "
            "qu'elle est en lecture seule ; rendez le fichier et son dossier modifiables, puis "
            "rouvrez-la.");
    case ConstraintCheck:
        return Tr::tr(
            "une valeur ne respecte pas les règles de la base (longueur, date ou plage de valeurs).");
    case ConstraintUnique:
    case ConstraintPrimaryKey:
        return Tr::tr("une autre fiche porte déjà ce code.");
    case ConstraintNotNull:
        return Tr::tr("une valeur obligatoire manque.");
    default:
        break;
    }
    switch (code & 0xff) {
    case Full:
        return Tr::tr("le disque est plein ; libérez de la place, puis recommencez.");
    case ReadOnly:
        return Tr::tr("la base est en lecture seule : elle peut être consultée, mais rien ne peut y être "
                      "enregistré.");
    case Corrupt:
    case NotADatabase:
        return Tr::tr(
            "la base est endommagée ; restaurez-la depuis une archive avec « Restaurer les données ».");
    case Busy:
    case Locked:
        return Tr::tr("la base est occupée par un autre programme ; réessayez dans un instant.");
    case Constraint:
        return Tr::tr("la base a refusé une valeur contraire à ses règles.");
    case IoError:
        return Tr::tr("le disque n'a pas pu être lu ou écrit (erreur d'entrée-sortie) ; vérifiez-le, puis "
                      "recommencez.");
    case CantOpen:
        return Tr::tr(
            "le fichier de la base ou son journal n'a pas pu être ouvert ; vérifiez que son dossier "
            "existe et qu'il est modifiable.");
    default:
        break;
    }
    if (code < 0)
        return Tr::tr("la base a renvoyé une erreur inattendue.");
    return Tr::tr("la base a renvoyé une erreur inattendue (code %1).").arg(code);
}

QString explainSystemError(int code, const QString& path) {
    switch (code) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Tr::tr("le disque est plein ; libérez de la place, puis recommencez.");
    case EROFS:
        return Tr::tr("le disque est en lecture seule.");
    case EACCES:
    case EPERM:
        return Tr::tr("l'accès est refusé ; vérifiez les droits sur le fichier et sur son dossier.");
    case ENAMETOOLONG:
        return Tr::tr("le nom est trop long pour le disque.");
    case ENOENT:
    case ENOTDIR:
        return Tr::tr("le fichier ou son dossier n'existe plus.");
    case EIO:
        return Tr::tr("le disque n'a pas pu être lu ou écrit (erreur d'entrée-sortie).");
    case EFBIG:
        return Tr::tr("le fichier est trop grand pour ce disque.");
    case EBUSY:
        return Tr::tr("le fichier est occupé par un autre programme.");
    case EISDIR:
        return Tr::tr("c'est un dossier.");
    default:
        break;
    }
    // Some systems give no reason for a full disk: its free room tells.
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (storage.isValid() && storage.bytesAvailable() < 64 * 1024)
        return Tr::tr("le disque est plein ; libérez de la place, puis recommencez.");
    return Tr::tr("le système a refusé l'opération.");
}

QString explain(const QFileDevice& file) {
    const QString text = file.errorString();
    qWarning().noquote() << "File error on" << file.fileName() << ":" << text;
    return explainSystemError(systemCodeOf(text), file.fileName());
}

QString regularFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return Tr::tr("Le fichier %1 n'existe pas.").arg(info.fileName());
    if (info.isDir())
        return Tr::tr("%1 est un dossier, pas une base de données.").arg(info.fileName());
    if (info.isFile())
        return {};
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
            return Tr::tr("%1 n'est pas un fichier : c'est un périphérique du système.").arg(info.fileName());
        if (S_ISFIFO(status.st_mode))
            return Tr::tr("%1 n'est pas un fichier : c'est un tube de communication entre programmes (FIFO).")
                .arg(info.fileName());
        if (S_ISSOCK(status.st_mode))
            return Tr::tr("%1 n'est pas un fichier : c'est une prise de communication entre programmes "
                          "(socket).")
                .arg(info.fileName());
    }
#endif
    return Tr::tr("%1 n'est pas un fichier ordinaire.").arg(info.fileName());
}

Base::Base(QObject* parent) : QObject(parent), connectionName_(newConnectionName(QStringLiteral("base"))) {}

Base::~Base() {
    close();
}

bool Base::isOpen() const {
    return !path_.isEmpty() || !service_.isEmpty();
}

QString Base::fileName() const {
    if (!service_.isEmpty())
        return service_;
    return path_.isEmpty() ? QString() : QFileInfo(path_).fileName();
}

QSqlDatabase Base::database() const {
    return QSqlDatabase::database(connectionName_, false);
}

QString Base::problemWith(const QString& path, Role role) {
    if (const QString problem = kindProblem(path); !problem.isEmpty())
        return problem;
    const QString fileName = QFileInfo(path).fileName();
    Connection connection(newConnectionName(QStringLiteral("check")), path);
    if (const QSqlError error = connection.open(); error.isValid())
        return openingFailure(fileName, error, role);
    int version = 0;
    return inspect(connection.db(), fileName, &version, role);
}

QString Base::recover(const QString& path, const std::function<QString()>& whileLocked) {
    const auto run = [&] {
        return whileLocked ? whileLocked() : QString();
    };
    if (const QString problem = regularFileProblem(path); !problem.isEmpty())
        return problem;
    if (!hasJournal(path) && kindOf(path) != FileKind::Sqlite)
        return run();
    Connection connection(newConnectionName(QStringLiteral("recover")), path);
    QSqlError error = connection.open();
    QSqlQuery query(connection.db());
    // A read transaction: the first read rolls a hot journal back, and its lock keeps writers out.
    if (!error.isValid() &&
        !(query.exec(QStringLiteral("BEGIN")) &&
          query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && query.next()))
        error = query.lastError();
    if (error.isValid()) {
        const QString name = QFileInfo(path).fileName();
        if (hasJournal(path))
            return Tr::tr("La base %1 a été interrompue pendant une écriture et n'a pas pu être remise en "
                          "état : %2")
                .arg(name, explain(error));
        // Nothing to undo: a file SQLite cannot read is refused when it is opened, it may be copied as it is.
        explain(error); // for the log
        query.finish();
        return run();
    }
    const QString problem = run();
    query.finish();
    query.exec(QStringLiteral("COMMIT"));
    return problem;
}

QString Base::open(const QString& path, const Progress& progress, bool pagesChecked) {
    if (const QString problem = kindProblem(path); !problem.isEmpty())
        return problem;
    const QString fileName = QFileInfo(path).fileName();
    // The new base gets a connection of its own: the one open now stays untouched until this one is sound.
    const QString name = newConnectionName(QStringLiteral("base"));
    bool readOnly = false;
    {
        Connection connection(name, path);
        if (const QSqlError error = connection.open(); error.isValid())
            return openingFailure(fileName, error);
        int version = 0;
        if (const QString problem =
                inspect(connection.db(), fileName, &version, Role::Base, !pagesChecked, progress);
            !problem.isEmpty())
            return problem;
        // An older base is brought up to this program's version before anything reads it.
        if (const QString problem = schema::upgrade(connection.db()); !problem.isEmpty())
            return Tr::tr("La base %1 n'a pas pu être ouverte : %2").arg(fileName, problem);
        readOnly = cannotWrite(connection.db(), path);
        connection.keep();
    }
    adopt(name, Engine::Sqlite, path, QString(), readOnly, fileName);
    return {};
}

QString Base::openServer(const QString& service, const Progress& progress) {
    const QString name = newConnectionName(QStringLiteral("server"));
    bool readOnly = false;
    QString problem = server::connect(name, service);
    if (problem.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        int version = 0;
        problem = server::inspect(db, service, &version, progress);
        readOnly = problem.isEmpty() && server::cannotWrite(db);
    }
    if (!problem.isEmpty()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
        return problem;
    }
    adopt(name, Engine::Postgres, QString(), service, readOnly, service);
    return {};
}

QString Base::createServer(const QString& service) {
    const QString name = newConnectionName(QStringLiteral("create"));
    QString problem = server::connect(name, service);
    if (problem.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        problem = server::create(db, service);
    }
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    return problem;
}

void Base::adopt(const QString& name, Engine engine, const QString& path, const QString& service,
                 bool readOnly, const QString& shownName) {
    close();
    connectionName_ = name;
    engine_ = engine;
    path_ = path;
    service_ = service;
    readOnly_ = readOnly;
    actor_ = {};
    // A server base journals its writes by its own triggers, which also tell the other counters of them.
    if (engine == Engine::Sqlite && !changeLog_.attach(database()))
        qWarning("The base's writes cannot be followed: no journal will be kept");
    if (QSqlDriver* driver = database().driver(); engine == Engine::Postgres && driver) {
        if (!driver->subscribeToNotification(QStringLiteral("tavorin_changed")))
            qWarning("The server's changes from other counters will not show until a screen is reopened");
        // This counter's own writes are told by their Transaction, as on a file.
        connect(driver, &QSqlDriver::notification, this,
                [this](const QString&, QSqlDriver::NotificationSource source, const QVariant& table) {
                    if (source == QSqlDriver::OtherSource)
                        emit changed(table.toString());
                });
    }
    if (!readOnly)
        notice_.clear();
    else if (engine == Engine::Postgres)
        notice_ = Tr::tr("La base %1 du serveur est en lecture seule pour ce compte : vous pouvez la "
                         "consulter, mais rien ne pourra y être enregistré.")
                      .arg(shownName);
    else
        notice_ = Tr::tr("La base %1 est en lecture seule : vous pouvez la consulter, mais rien ne pourra y "
                         "être enregistré. Pour y travailler, rendez le fichier et son dossier "
                         "modifiables, puis rouvrez-la.")
                      .arg(shownName);
    emit opened(shownName);
}

void Base::close() {
    if (!QSqlDatabase::contains(connectionName_))
        return;
    changeLog_.detach();
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    const bool wasOpen = isOpen();
    path_.clear();
    service_.clear();
    engine_ = Engine::Sqlite;
    readOnly_ = false;
    notice_.clear();
    if (wasOpen)
        emit closed();
}

// BEGIN and COMMIT run as statements: QSqlDatabase::transaction() and commit() drop SQLite's result code,
// which tells a full disk from a busy base.
Transaction::Transaction(Base& base) : base_(base) {
    QSqlDatabase db = base_.database();
    if (!db.isOpen()) {
        error_ = tr("Aucune base n'est ouverte.");
        return;
    }
    QSqlQuery begin(db);
    active_ = begin.exec(QStringLiteral("BEGIN"));
    if (!active_) {
        error_ = tr("L'écriture n'a pas pu commencer : %1").arg(explain(begin.lastError()));
        return;
    }
    base_.changeLog_.begin();
    // The server's triggers write the journal: they read who works from the transaction.
    if (QSqlError error; base_.engine() == Engine::Postgres && !server::sign(db, base_.actor_.name, &error)) {
        error_ = tr("L'écriture n'a pas pu commencer : %1").arg(explain(error));
        rollback();
    }
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::commit() {
    if (!active_)
        return false;
    // The journal's rows go in the same transaction: the change is stored with them or not at all.
    if (QSqlError error; !base_.changeLog_.write(base_.database(), base_.actor_.name, &error)) {
        error_ = explain(error);
        rollback();
        return false;
    }
    QSqlQuery commit(base_.database());
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        error_ = explain(commit.lastError());
        rollback();
        return false;
    }
    active_ = false;
    for (const QString& table : std::as_const(tables_))
        base_.notifyChanged(table);
    return true;
}

void Transaction::rollback() {
    if (!active_)
        return;
    base_.database().rollback();
    base_.changeLog_.discard();
    active_ = false;
}

void Base::restrictToReading(const QString& notice) {
    QSqlQuery query(database());
    // The engine then refuses every write, whichever statement tries it.
    if (!query.exec(engine_ == Engine::Postgres
                        ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                        : QStringLiteral("PRAGMA query_only = 1")))
        explain(query.lastError()); // for the log; the flag below still keeps the screens from saving
    readOnly_ = true;
    notice_ = notice;
}

void Base::setActor(const Actor& actor) {
    actor_ = actor;
    emit actorChanged();
}

} // namespace store
