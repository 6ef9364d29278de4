#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace shell {

// One running program per working folder: a second start asks the first to come forward and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `key` names the instance; the program derives it from its working folder.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only instance (it then listens for later starts). False when another one runs:
    // it has been asked to come forward.
    bool claim();
    // Takes the working folder without listening for later starts (a task run with no window): false when
    // the program has it open. A program started meanwhile finds it taken and ends.
    bool hold();

    static QString keyFor(const QString& workingFolder);

signals:
    // A later start asked this instance to come forward.
    void activationRequested();

private:
    QString key_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace shell
