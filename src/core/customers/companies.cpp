#include "customers/companies.h"

#include "store/schema.h"

#include <algorithm>

namespace customers {

Companies::Companies(store::Base& base)
    : CustomerFile(base, [] {
          Kind kind;
          kind.table = QStringLiteral("Societe");
          kind.key = QStringLiteral("cod_soc");
          kind.prefix = QStringLiteral("S\\");
          kind.contractTable = QStringLiteral("contrat_soc");
          kind.gridColumns = {QStringLiteral("cod_soc"), QStringLiteral("nom_soc"), QStringLiteral("TEL")};
          // The panel limits some fields below their column's width; 0: the column's width.
          const struct {
              const char* column;
              const char* label;
              bool capitals;
              int limit;
          } panel[] = {
              {"nom_soc", QT_TR_NOOP("Entreprise"), true, 0},
              {"res_soc", QT_TR_NOOP("Rasin sociale"), true, 0},
              {"adr_soc", QT_TR_NOOP("Adresse"), true, 60},
              {"RC", QT_TR_NOOP("N° RC"), false, 12},
              {"mat_soc", QT_TR_NOOP("NIS"), true, 15},
              {"nif", QT_TR_NOOP("NIF"), true, 15},
              {"TEL", QT_TR_NOOP("Téléphone"), true, 0},
              {"FAX", QT_TR_NOOP("Fax"), true, 0},
          };
          for (const auto& field : panel) {
              const QString column = QLatin1String(field.column);
              const int width = store::schema::textLimit(kind.table, column);
              kind.fields.append({column, tr(field.label),
                                  field.capitals ? Field::Entry::Capitals : Field::Entry::AsTyped,
                                  field.limit > 0 ? std::min(field.limit, width) : width});
          }
          kind.nameColumn = QStringLiteral("nom_soc");
          kind.addressColumn = QStringLiteral("adr_soc");
          kind.numbersExhausted =
              tr("Plus aucun numéro d'entreprise libre : les numéros s'arrêtent à S\\9999.");
          kind.numberTaken = tr("Le numéro %1 est déjà celui d'une autre entreprise.");
          kind.gone = tr("Cette entreprise n'existe plus.");
          return kind;
      }()) {}

QString Companies::saveQuestion() {
    return tr("Voulez vous enregistre des données");
}

QString Companies::deleteQuestion() {
    return tr(" Voulez vous supprimer des données ");
}

QString Companies::deleteContractQuestion() {
    return tr(" Vooulez vous supprimer contrat");
}

} // namespace customers
