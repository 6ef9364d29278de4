#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace store {

// The open base: the program's one connection. Screens run their queries on database() and write through
// Transaction, so that open screens hear of every committed change through changed().
class Base : public QObject {
    Q_OBJECT

public:
    using Progress = std::function<void(int done, int total)>;

    explicit Base(QObject* parent = nullptr);
    ~Base() override;

    bool isOpen() const;
    QString filePath() const { return path_; }
    QString fileName() const; // without its folders, as the status bar shows it
    QSqlDatabase database() const;

    // Why `path` cannot be opened as a base of ours (not a regular file, not SQLite, an old Access base,
    // tables missing, made by a newer program); empty when it can.
    static QString problemWith(const QString& path);

    // Checks `path`, then closes the open base and opens this one, reading each table once. On failure the
    // base that was open stays open and the explanation is returned; empty on success.
    QString open(const QString& path, const Progress& progress = {});
    void close();

    // Tells the open screens that `table` changed outside a Transaction.
    void notifyChanged(const QString& table) { emit changed(table); }

signals:
    void opened(const QString& fileName);
    void closed();
    void changed(const QString& table);

private:
    QString connectTo(const QString& path, const Progress& progress);

    QString connectionName_;
    QString path_;
};

// A scoped write: begun on construction, rolled back on destruction unless committed. After a successful
// commit, changed() is emitted once for every table named with touches().
class Transaction {
    Q_DECLARE_TR_FUNCTIONS(store::Transaction)

public:
    explicit Transaction(Base& base);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return active_; }
    void touches(const QString& table) { tables_.insert(table); }
    bool commit();
    void rollback();
    QString error() const { return error_; }

private:
    Base& base_;
    bool active_ = false;
    QSet<QString> tables_;
    QString error_;
};

} // namespace store
