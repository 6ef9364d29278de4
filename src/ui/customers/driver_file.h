#pragma once

#include "customers/drivers.h"
#include "widgets/entry_screen.h"

namespace customers {

// The driver file: the agency's drivers in a grid, one in the detail panel. A new driver starts with his
// number, typed and checked before the other fields open; Escape in the number box abandons the entry.
class DriverFile : public widgets::EntryScreen {
    Q_OBJECT

public:
    explicit DriverFile(store::Base& base, QWidget* parent = nullptr);
    ~DriverFile() override;

protected:
    store::Problem checkKey(QString& typed) override;
    store::Problem write(const store::Record& record) override;
    QString saveQuestion() const override { return Drivers::saveQuestion(); }
    QString deleteQuestion(const QVariant& key) const override;

private:
    Drivers drivers_;
};

} // namespace customers
