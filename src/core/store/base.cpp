#include "store/base.h"

#include "store/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace store {

namespace {

struct Tr {
    Q_DECLARE_TR_FUNCTIONS(store::Base)
};

QString newConnectionName(const QString& purpose) {
    return QStringLiteral("tavorin-%1-%2").arg(purpose, QUuid::createUuid().toString(QUuid::WithoutBraces));
}

// The first bytes of the file tell an SQLite base from an Access base of the old program.
enum class FileKind { Sqlite, Access, Other };

FileKind kindOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileKind::Other;
    const QByteArray head = file.read(32);
    if (head.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return FileKind::Sqlite;
    const QByteArray signature = head.mid(4, 15);
    if (signature == "Standard Jet DB" || signature == "Standard ACE DB")
        return FileKind::Access;
    return FileKind::Other;
}

// Reads the tables and version of an SQLite file without writing to it.
QString checkContents(const QString& path) {
    const QString connection = newConnectionName(QStringLiteral("check"));
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            QSqlQuery query(db);
            QSet<QString> present;
            if (!query.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'"))) {
                problem = query.lastError().text();
            } else {
                while (query.next())
                    present.insert(query.value(0).toString());
                QStringList missing;
                for (const QString& table : schema::tableNames()) {
                    if (!present.contains(table.toLower()))
                        missing << table;
                }
                if (!missing.isEmpty()) {
                    problem = Tr::tr("Ce fichier n'est pas une base de Tavorin : il y manque les tables %1.")
                                  .arg(missing.join(QLatin1String(", ")));
                } else if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next() &&
                           query.value(0).toInt() > schema::version()) {
                    problem = Tr::tr("Cette base a été créée par une version plus récente de Tavorin.");
                }
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return problem;
}

} // namespace

Base::Base(QObject* parent) : QObject(parent), connectionName_(newConnectionName(QStringLiteral("base"))) {}

Base::~Base() {
    close();
}

bool Base::isOpen() const {
    return !path_.isEmpty();
}

QString Base::fileName() const {
    return path_.isEmpty() ? QString() : QFileInfo(path_).fileName();
}

QSqlDatabase Base::database() const {
    return QSqlDatabase::database(connectionName_, false);
}

QString Base::problemWith(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return Tr::tr("Le fichier %1 n'existe pas.").arg(info.fileName());
    if (!info.isFile())
        return Tr::tr("%1 est un dossier, pas une base de données.").arg(info.fileName());
    switch (kindOf(path)) {
    case FileKind::Access:
        return Tr::tr("%1 est une base Access de l'ancien programme : elle ne peut pas être ouverte. "
                      "Créez une nouvelle base avec « Nouveau dossier ».")
            .arg(info.fileName());
    case FileKind::Other:
        return Tr::tr("%1 n'est pas une base de données de Tavorin.").arg(info.fileName());
    case FileKind::Sqlite:
        break;
    }
    return checkContents(path);
}

QString Base::open(const QString& path, const Progress& progress) {
    if (const QString problem = problemWith(path); !problem.isEmpty())
        return problem;
    const QString previous = path_;
    close();
    const QString problem = connectTo(path, progress);
    if (problem.isEmpty())
        return {};
    // The file looked sound but could not be used: go back to the base that was open.
    if (!previous.isEmpty())
        connectTo(previous, {});
    return problem;
}

QString Base::connectTo(const QString& path, const Progress& progress) {
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db.setDatabaseName(path);
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            QSqlQuery query(db);
            // A base is always one self-contained file that survives a power cut.
            for (const char* pragma : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL"}) {
                if (problem.isEmpty() && !query.exec(QLatin1String(pragma)))
                    problem = query.lastError().text();
            }
            query.finish();
            // An older base is brought up to this program's version before anything reads it.
            if (problem.isEmpty())
                problem = schema::upgrade(db);
            const QStringList tables = schema::tableNames();
            for (int i = 0; problem.isEmpty() && i < tables.size(); ++i) {
                if (!query.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(tables.at(i))))
                    problem = query.lastError().text();
                if (progress)
                    progress(i + 1, int(tables.size()));
            }
            query.finish();
        }
        if (!problem.isEmpty())
            db.close();
    }
    if (!problem.isEmpty()) {
        QSqlDatabase::removeDatabase(connectionName_);
        return Tr::tr("La base %1 n'a pas pu être ouverte : %2").arg(QFileInfo(path).fileName(), problem);
    }
    path_ = path;
    emit opened(fileName());
    return {};
}

void Base::close() {
    if (!QSqlDatabase::contains(connectionName_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    const bool wasOpen = isOpen();
    path_.clear();
    if (wasOpen)
        emit closed();
}

Transaction::Transaction(Base& base) : base_(base) {
    QSqlDatabase db = base_.database();
    active_ = db.isOpen() && db.transaction();
    if (!active_)
        error_ = db.isOpen() ? db.lastError().text() : tr("Aucune base n'est ouverte.");
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::commit() {
    if (!active_)
        return false;
    QSqlDatabase db = base_.database();
    if (!db.commit()) {
        error_ = db.lastError().text();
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
    active_ = false;
}

} // namespace store
