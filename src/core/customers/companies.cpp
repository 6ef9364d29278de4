#include "customers/companies.h"

#include "store/schema.h"

#include <algorithm>

namespace customers {

Companies::Companies(store::Base& base)
    : CustomerFile(base, [] {
          Kind kind;
          using store::FieldKind;
          kind.prefix = QStringLiteral("S\\");
          kind.contractTable = QStringLiteral("contrat_soc");
          // The key is cod_soc, the same column name the Kind says the contract table is keyed by,
          // so one number links a company to its contracts.
          store::TableDescription& d = kind.description;
          d.table = QStringLiteral("Societe");
          d.key = QStringLiteral("cod_soc");
          // This context string equals the one the grid labels are marked in with
          // QT_TRANSLATE_NOOP, so the labels stored untranslated here can be translated later
          // under it.
          d.context = "customers::Companies";
          d.grid = {
              {QStringLiteral("cod_soc"), QT_TRANSLATE_NOOP("customers::Companies", "Numéro Entreprise")},
              {QStringLiteral("nom_soc"), QT_TRANSLATE_NOOP("customers::Companies", "Libellé entreprise")},
              {QStringLiteral("TEL"), QT_TRANSLATE_NOOP("customers::Companies", "Téléphone")}};
          // The panel limits some fields below their column's width; 0: the column's width.
          const struct {
              const char* column;
              const char* label;
              FieldKind kind;
              int limit;
          } panel[] = {
              {"nom_soc", QT_TR_NOOP("Entreprise"), FieldKind::Capitals, 0},
              {"res_soc", QT_TR_NOOP("Rasin sociale"), FieldKind::Capitals, 0},
              {"adr_soc", QT_TR_NOOP("Adresse"), FieldKind::Capitals, 60},
              {"RC", QT_TR_NOOP("N° RC"), FieldKind::Text, 12},
              {"mat_soc", QT_TR_NOOP("NIS"), FieldKind::Capitals, 15},
              {"nif", QT_TR_NOOP("NIF"), FieldKind::Capitals, 15},
              {"TEL", QT_TR_NOOP("Téléphone"), FieldKind::Capitals, 0},
              {"FAX", QT_TR_NOOP("Fax"), FieldKind::Capitals, 0},
              {"interdit", QT_TR_NOOP("Ne pas louer"), FieldKind::Flag, 0},
              {"motif_int", QT_TR_NOOP("Motif"), FieldKind::Capitals, 0},
          };
          for (const auto& field : panel) {
              const QString column = QLatin1String(field.column);
              // The panel's limit can only narrow the column's width. For adr_soc at 60, a 50-wide
              // column gives 50 and a 100-wide column gives 60; a 0 in the table takes the width
              // as it is.
              const int width = store::schema::textLimit(d.table, column);
              d.fields.append({.column = column,
                               .label = field.label,
                               .kind = field.kind,
                               .limit = field.limit > 0 ? std::min(field.limit, width) : width});
          }
          // firstNameColumn stays empty and listsVehicleName stays false, because the printed list
          // of a company has only name and address lines.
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
