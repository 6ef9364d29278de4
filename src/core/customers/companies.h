#pragma once

#include "customers/clients.h"

namespace customers {

// The companies (table Societe, contracts in contrat_soc), numbered S\0001. A company may hold several
// vehicles at once, so it has no open-contract check. Its printed contract list puts nom_soc and adr_soc on
// the name and address lines.
class Companies : public CustomerFile {
    Q_DECLARE_TR_FUNCTIONS(customers::Companies)

public:
    explicit Companies(store::Base& base);

    // The screen's own messages, as the company file words them.
    static QString saveQuestion();
    static QString deleteQuestion();
    static QString deleteContractQuestion();
};

} // namespace customers
