/*
 * Builds, from a report's actual data, the tree of fields the template editor offers: each dataset
 * becomes a record or a band. fieldsOf classes each name as a value, image, nested record or band
 * by the types its values hold, and recurses into records and bands. A fixed table gives each
 * known name a translated label, an order, and sometimes a shape the data alone cannot show.
 * placeOf finds a name's entry, first under its group, then as written, then ignoring case.
 * sortByPlace orders each level by that table, and TemplateField's tag, opening and closing
 * produce the template text to insert.
 */
#include "reports/template_fields.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <climits>
#include <iterator>
#include <tuple>

namespace reports {

namespace {

// Must equal the context string in every QT_TRANSLATE_NOOP below, since translate looks the texts
// up under it.
constexpr const char* context = "reports::TemplateFields";

// What a name holds beyond its data: a blob with no picture in the sample is still a picture, and a
// dataset of one row that prints as many rows as it has is still repeated.
enum class Shape { AsData, Picture, Repeated };

// One entry of the table; its index serves both as its identity for placeOf and as its sort rank.
struct Meaning {
    const char* key; // a name, or "Group.name" where the same name means another thing elsewhere
    const char* text;
    Shape shape = Shape::AsData;
};

// What the names of the data mean to the agency, in the order a reader looks for them within a group.
const Meaning meanings[] = {
    // Datasets and the tables a row carries whole.
    {"Cont", QT_TRANSLATE_NOOP("reports::TemplateFields", "Contrat")},
    {"Contrat", QT_TRANSLATE_NOOP("reports::TemplateFields", "Contrat")},
    {"client", QT_TRANSLATE_NOOP("reports::TemplateFields", "Client")},
    {"Societe", QT_TRANSLATE_NOOP("reports::TemplateFields", "Entreprise")},
    {"vehicule", QT_TRANSLATE_NOOP("reports::TemplateFields", "Véhicule")},
    {"contrat_cli", QT_TRANSLATE_NOOP("reports::TemplateFields", "Contrat")},
    {"contrat_soc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Contrat")},
    {"contrat_cli1", QT_TRANSLATE_NOOP("reports::TemplateFields", "Contrats du client"), Shape::Repeated},
    {"liste", QT_TRANSLATE_NOOP("reports::TemplateFields", "Totaux de la liste")},
    {"Cheff", QT_TRANSLATE_NOOP("reports::TemplateFields", "Chauffeur")},
    {"Agence", QT_TRANSLATE_NOOP("reports::TemplateFields", "Agence")},
    {"Tarif", QT_TRANSLATE_NOOP("reports::TemplateFields", "Véhicules en service"), Shape::Repeated},
    // A contract.
    {"cod_cont", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro du contrat")},
    {"dat_con", QT_TRANSLATE_NOOP("reports::TemplateFields", "Date du contrat")},
    {"jou_deb", QT_TRANSLATE_NOOP("reports::TemplateFields", "Date de départ")},
    {"heu_deb", QT_TRANSLATE_NOOP("reports::TemplateFields", "Heure de départ")},
    {"lie_deb", QT_TRANSLATE_NOOP("reports::TemplateFields", "Lieu de départ")},
    {"jou_fin", QT_TRANSLATE_NOOP("reports::TemplateFields", "Date de retour")},
    {"heu_fin", QT_TRANSLATE_NOOP("reports::TemplateFields", "Heure de retour")},
    {"lie_fin", QT_TRANSLATE_NOOP("reports::TemplateFields", "Destination")},
    {"joure", QT_TRANSLATE_NOOP("reports::TemplateFields", "Nombre de jours")},
    {"mon_loc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Prix par jour")},
    {"Tot_loc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Montant total")},
    {"mont_rota", QT_TRANSLATE_NOOP("reports::TemplateFields", "Montant du retard")},
    {"kelo_dem", QT_TRANSLATE_NOOP("reports::TemplateFields", "Kilométrage au départ")},
    {"kelo_arr", QT_TRANSLATE_NOOP("reports::TemplateFields", "Kilométrage au retour")},
    {"qtt_gaz", QT_TRANSLATE_NOOP("reports::TemplateFields", "Carburant au retour")},
    {"obs", QT_TRANSLATE_NOOP("reports::TemplateFields", "Observations")},
    {"cod_cli", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro du client")},
    {"cod_soc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro de l'entreprise")},
    {"cod_che", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro du chauffeur")},
    // A client.
    {"nom", QT_TRANSLATE_NOOP("reports::TemplateFields", "Nom")},
    {"prenom", QT_TRANSLATE_NOOP("reports::TemplateFields", "Prénom")},
    {"dat_nai", QT_TRANSLATE_NOOP("reports::TemplateFields", "Date de naissance")},
    {"lie_nai", QT_TRANSLATE_NOOP("reports::TemplateFields", "Lieu de naissance")},
    {"pre_per", QT_TRANSLATE_NOOP("reports::TemplateFields", "Prénom du père")},
    {"nom_mer", QT_TRANSLATE_NOOP("reports::TemplateFields", "Nom et prénom de la mère")},
    {"adre", QT_TRANSLATE_NOOP("reports::TemplateFields", "Adresse")},
    {"prof", QT_TRANSLATE_NOOP("reports::TemplateFields", "Profession")},
    {"tel_mai", QT_TRANSLATE_NOOP("reports::TemplateFields", "Téléphone fixe")},
    {"gsm", QT_TRANSLATE_NOOP("reports::TemplateFields", "Mobile")},
    {"gsm1", QT_TRANSLATE_NOOP("reports::TemplateFields", "Mobile 2")},
    {"gsm2", QT_TRANSLATE_NOOP("reports::TemplateFields", "Mobile 3")},
    {"num_per", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro du permis de conduire")},
    {"dat_per", QT_TRANSLATE_NOOP("reports::TemplateFields", "Date du permis de conduire")},
    {"Dair_per", QT_TRANSLATE_NOOP("reports::TemplateFields", "Permis délivré par")},
    {"Type_per", QT_TRANSLATE_NOOP("reports::TemplateFields", "Catégorie du permis")},
    {"num_cart", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro de la carte d'identité")},
    {"dat_cart", QT_TRANSLATE_NOOP("reports::TemplateFields", "Date de la carte d'identité")},
    {"dair_cart", QT_TRANSLATE_NOOP("reports::TemplateFields", "Carte d'identité délivrée par")},
    {"num_pas", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro du passeport")},
    {"dat_pas", QT_TRANSLATE_NOOP("reports::TemplateFields", "Date du passeport")},
    {"dai_pas", QT_TRANSLATE_NOOP("reports::TemplateFields", "Passeport délivré par")},
    // A company.
    {"nom_soc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Nom de l'entreprise")},
    {"res_soc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Raison sociale")},
    {"adr_soc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Adresse de l'entreprise")},
    {"mat_soc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro d'identification statistique")},
    // A driver.
    {"nom_che", QT_TRANSLATE_NOOP("reports::TemplateFields", "Nom du chauffeur")},
    {"pre_che", QT_TRANSLATE_NOOP("reports::TemplateFields", "Prénom du chauffeur")},
    {"dat_che", QT_TRANSLATE_NOOP("reports::TemplateFields", "Date de naissance du chauffeur")},
    {"lei_che", QT_TRANSLATE_NOOP("reports::TemplateFields", "Lieu de naissance du chauffeur")},
    {"num_per_che", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro du permis du chauffeur")},
    {"dat_per_che", QT_TRANSLATE_NOOP("reports::TemplateFields", "Date du permis du chauffeur")},
    {"dai_per_che", QT_TRANSLATE_NOOP("reports::TemplateFields", "Permis du chauffeur délivré par")},
    {"tel_che", QT_TRANSLATE_NOOP("reports::TemplateFields", "Téléphone du chauffeur")},
    // A vehicle.
    {"mate", QT_TRANSLATE_NOOP("reports::TemplateFields", "Immatriculation")},
    {"mode", QT_TRANSLATE_NOOP("reports::TemplateFields", "Marque")},
    {"type", QT_TRANSLATE_NOOP("reports::TemplateFields", "Type du véhicule")},
    {"coul", QT_TRANSLATE_NOOP("reports::TemplateFields", "Couleur")},
    {"n_sha", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro de série")},
    {"forc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Puissance")},
    {"carb", QT_TRANSLATE_NOOP("reports::TemplateFields", "Énergie")},
    {"nbr_pla", QT_TRANSLATE_NOOP("reports::TemplateFields", "Nombre de places")},
    {"cat", QT_TRANSLATE_NOOP("reports::TemplateFields", "Catégorie")},
    {"JOU", QT_TRANSLATE_NOOP("reports::TemplateFields", "Tarif de 24 heures")},
    {"SEM", QT_TRANSLATE_NOOP("reports::TemplateFields", "Tarif d'une semaine")},
    {"MOI", QT_TRANSLATE_NOOP("reports::TemplateFields", "Tarif d'un mois")},
    {"ANS", QT_TRANSLATE_NOOP("reports::TemplateFields", "Tarif d'une année")},
    {"PHOTO", QT_TRANSLATE_NOOP("reports::TemplateFields", "Photo du véhicule"), Shape::Picture},
    {"despo", QT_TRANSLATE_NOOP("reports::TemplateFields", "Disponible")},
    {"choix", QT_TRANSLATE_NOOP("reports::TemplateFields", "En service")},
    {"DA_db_as", QT_TRANSLATE_NOOP("reports::TemplateFields", "Début de l'assurance")},
    {"da_fi_as", QT_TRANSLATE_NOOP("reports::TemplateFields", "Fin de l'assurance")},
    {"da_db_sa", QT_TRANSLATE_NOOP("reports::TemplateFields", "Début du contrôle technique")},
    {"da_fi_sc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Fin du contrôle technique")},
    {"c_kelo_ini", QT_TRANSLATE_NOOP("reports::TemplateFields", "Kilométrage initial")},
    {"c_kelo_act", QT_TRANSLATE_NOOP("reports::TemplateFields", "Kilométrage actuel")},
    {"c_nbr_kelo",
     QT_TRANSLATE_NOOP("reports::TemplateFields", "Kilomètres entre deux changements de chaîne")},
    {"c_pro_kelo",
     QT_TRANSLATE_NOOP("reports::TemplateFields", "Kilométrage du prochain changement de chaîne")},
    {"z_nbr_kelo", QT_TRANSLATE_NOOP("reports::TemplateFields", "Kilomètres entre deux vidanges")},
    {"z_pro_kelo", QT_TRANSLATE_NOOP("reports::TemplateFields", "Kilométrage de la prochaine vidange")},
    // The agency's letterhead.
    {"nom_com", QT_TRANSLATE_NOOP("reports::TemplateFields", "Nom de l'agence")},
    {"NOM_com1", QT_TRANSLATE_NOOP("reports::TemplateFields", "Suite du nom de l'agence")},
    {"Lib_act", QT_TRANSLATE_NOOP("reports::TemplateFields", "Activité")},
    {"cod_act", QT_TRANSLATE_NOOP("reports::TemplateFields", "Code d'activité")},
    {"Agence.NOM", QT_TRANSLATE_NOOP("reports::TemplateFields", "Nom du gérant")},
    {"Agence.PREN", QT_TRANSLATE_NOOP("reports::TemplateFields", "Prénom du gérant")},
    {"adr", QT_TRANSLATE_NOOP("reports::TemplateFields", "Adresse")},
    {"wilaya", QT_TRANSLATE_NOOP("reports::TemplateFields", "Wilaya")},
    {"tel", QT_TRANSLATE_NOOP("reports::TemplateFields", "Téléphone")},
    {"MOB", QT_TRANSLATE_NOOP("reports::TemplateFields", "Mobile")},
    {"MOB1", QT_TRANSLATE_NOOP("reports::TemplateFields", "Mobile 2")},
    {"fax", QT_TRANSLATE_NOOP("reports::TemplateFields", "Fax")},
    {"rc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Registre du commerce")},
    {"nif", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro d'identification fiscale")},
    {"nis", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro d'identification statistique")},
    {"N_artr", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro d'article d'activité")},
    {"ccp", QT_TRANSLATE_NOOP("reports::TemplateFields", "Numéro de compte")},
    {"Agenc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Agence bancaire")},
    {"log", QT_TRANSLATE_NOOP("reports::TemplateFields", "Logo"), Shape::Picture},
    {"log1", QT_TRANSLATE_NOOP("reports::TemplateFields", "Second logo"), Shape::Picture},
    // A proforma: its lines, repeated however many there are, and its addressee.
    {"Facure_pro", QT_TRANSLATE_NOOP("reports::TemplateFields", "Lignes de la facture proforma"),
     Shape::Repeated},
    {"fac_so_m", QT_TRANSLATE_NOOP("reports::TemplateFields", "Destinataire de la facture proforma")},
    {"nom_mat", QT_TRANSLATE_NOOP("reports::TemplateFields", "Modèle du véhicule")},
    {"qtt", QT_TRANSLATE_NOOP("reports::TemplateFields", "Quantité")},
    {"jeur", QT_TRANSLATE_NOOP("reports::TemplateFields", "Nombre de jours")},
    {"PU", QT_TRANSLATE_NOOP("reports::TemplateFields", "Prix unitaire")},
    {"tot", QT_TRANSLATE_NOOP("reports::TemplateFields", "Montant")},
    {"totaux.ht", QT_TRANSLATE_NOOP("reports::TemplateFields", "Total hors taxes")},
    {"totaux.tva", QT_TRANSLATE_NOOP("reports::TemplateFields", "TVA")},
    {"totaux.ttc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Total toutes taxes comprises")},
    // The totals of a list.
    {"liste.date", QT_TRANSLATE_NOOP("reports::TemplateFields", "Date d'impression")},
    {"liste.nombre", QT_TRANSLATE_NOOP("reports::TemplateFields", "Nombre de contrats")},
    {"liste.tot_loc", QT_TRANSLATE_NOOP("reports::TemplateFields", "Total des locations")},
    {"liste.mont_rota", QT_TRANSLATE_NOOP("reports::TemplateFields", "Total des retards")},
    {"liste.general", QT_TRANSLATE_NOOP("reports::TemplateFields", "Total général")},
};

// The place of a key in the table, looked up as written, then whatever its case (the data names a column
// in either: OBS and obs, WILAYA and wilaya); -1 when the table does not know it.
int placeOf(const QString& key) {
    // Built once, on the first call. The exact map holds every key; the folded map keeps only the
    // first entry per lowercased key, so a clash of case resolves to the earlier one in the table.
    static const auto index = [] {
        std::pair<QHash<QString, int>, QHash<QString, int>> found; // as written, folded
        for (int i = 0; i < int(std::size(meanings)); ++i) {
            const QString key = QString::fromLatin1(meanings[i].key);
            found.first.insert(key, i);
            if (!found.second.contains(key.toLower()))
                found.second.insert(key.toLower(), i);
        }
        return found;
    }();
    // Example: OBS is not in the table as written, so it falls through to the folded map and finds
    // obs.
    if (const auto it = index.first.constFind(key); it != index.first.cend())
        return *it;
    return index.second.value(key.toLower(), -1);
}

// The meaning of `name` within `group`: its own, where the table gives the group one, else the name's.
int placeOf(const QString& group, const QString& name) {
    // Inside Agence, NOM finds Agence.NOM before the plain nom; at top level the group is empty
    // and only the bare name is looked up.
    if (!group.isEmpty()) {
        if (const int place = placeOf(group + QLatin1Char('.') + name); place >= 0)
            return place;
    }
    return placeOf(name);
}

Shape shapeOf(int place) {
    // An unknown name (-1) has no shape beyond its data.
    return place >= 0 ? meanings[place].shape : Shape::AsData;
}

// place is an out-parameter the caller keeps for sorting and shape; the meaning falls back to the
// raw name when the table has none.
TemplateField described(TemplateField::Kind kind, const QString& group, const QString& name,
                        const QString& path, int* place) {
    *place = placeOf(group, name);
    TemplateField field;
    field.kind = kind;
    field.name = name;
    field.path = path;
    // translate receives the table's untranslated text as its source string.
    field.meaning = *place >= 0 ? QCoreApplication::translate(context, meanings[*place].text) : name;
    return field;
}

void sortByPlace(QList<std::pair<int, TemplateField>>& placed) {
    // Rank: values before groups (false sorts first), then table order with unknown names last,
    // then the name ignoring case. The stable sort keeps the incoming key order among full ties.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        const auto rank = [](const std::pair<int, TemplateField>& entry) {
            return std::make_tuple(entry.second.isGroup(), entry.first < 0 ? INT_MAX : entry.first,
                                   entry.second.name.toLower());
        };
        return rank(a) < rank(b);
    });
}

QList<TemplateField> withoutPlaces(const QList<std::pair<int, TemplateField>>& placed) {
    QList<TemplateField> fields;
    // Drops the places once sorting no longer needs them.
    fields.reserve(placed.size());
    for (const auto& entry : placed)
        fields << entry.second;
    return fields;
}

// The names of `rows` (those of any row), each as a tag reads it after `prefix`: "Agence." for a record,
// nothing inside a band, where the row itself is the context.
QList<TemplateField> fieldsOf(const QList<QVariantMap>& rows, const QString& group, const QString& prefix) {
    // Gathers each row's value for each name. QMap visits names in key order, so of two spellings
    // the one that sorts first (uppercase before lowercase) is met first and kept.
    QMap<QString, QVariantList> values;
    for (const QVariantMap& row : rows) {
        for (auto it = row.begin(); it != row.end(); ++it)
            values[it.key()] << it.value();
    }

    // A name kept in two cases for the templates' sake is one field to whoever writes a template.
    QHash<QString, QString> firstOfCase;
    // Two spellings count as one field only if every row holds both or neither, with equal values.
    const auto same = [&rows](const QString& a, const QString& b) {
        return std::all_of(rows.begin(), rows.end(), [&](const QVariantMap& row) {
            return row.contains(a) == row.contains(b) && row.value(a) == row.value(b);
        });
    };

    QList<std::pair<int, TemplateField>> placed;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString& name = it.key();
        const QString folded = name.toLower();
        if (const auto first = firstOfCase.constFind(folded);
            first != firstOfCase.cend() && same(*first, name))
            continue;
        // Replaces the remembered spelling even when the two differed, so a third spelling is
        // compared with the latest one.
        firstOfCase.insert(folded, name);

        bool image = false;
        QList<QVariantMap> records;
        QList<QVariantMap> bandRows;
        bool band = false;
        // A name is classed across all rows: any list makes it a band, checked before maps;
        // otherwise any map makes it a record, and any byte array an image. The rows of every
        // row's list are pooled into one band.
        for (const QVariant& value : it.value()) {
            switch (value.typeId()) {
            case QMetaType::QByteArray:
                image = true;
                break;
            case QMetaType::QVariantMap:
                records << value.toMap();
                break;
            case QMetaType::QVariantList:
                band = true;
                for (const QVariant& row : value.toList())
                    bandRows << row.toMap();
                break;
            default:
                break;
            }
        }
        // prefix is empty inside a band and ends with a dot inside a record, so path is either the
        // bare name or Group.name.
        const QString path = prefix + name;
        int place = -1;
        if (band) {
            TemplateField field = described(TemplateField::Kind::Band, group, name, path, &place);
            // Inside a band the row is the context, so inner paths carry no prefix, while the
            // band's name still acts as the group for meanings.
            field.fields = fieldsOf(bandRows, name, QString());
            placed.append({place, field});
        } else if (!records.isEmpty()) {
            TemplateField field = described(TemplateField::Kind::Record, group, name, path, &place);
            // A table carried whole beside its columns (Cont.vehicule) offers only what the row does not
            // already show under the same name: the vehicle's observation beside the contract's.
            const auto shownAbove = [&rows, &name](const TemplateField& inner) {
                // Nested groups are never dropped. A value is dropped when, in every row, the
                // nested table either lacks it or the row holds the same name with an equal value.
                // Example: a row with obs x, mate 1 and vehicule {obs y, mate 1} leaves vehicule
                // offering obs and not mate.
                return !inner.isGroup() && std::all_of(rows.begin(), rows.end(), [&](const QVariantMap& row) {
                    const QVariantMap nested = row.value(name).toMap();
                    return !nested.contains(inner.name) ||
                           (row.contains(inner.name) && row.value(inner.name) == nested.value(inner.name));
                });
            };
            // Inner paths extend this record's path, for instance Cont.vehicule.obs.
            field.fields = fieldsOf(records, name, path + QLatin1Char('.'));
            field.fields.removeIf(shownAbove);
            // A record left with nothing after filtering is not offered at all.
            if (!field.fields.isEmpty())
                placed.append({place, field});
        } else {
            // image is consulted only here; a name that also held a map or a list is classed by
            // that instead.
            TemplateField field = described(TemplateField::Kind::Value, group, name, path, &place);
            // A blob without a picture reads as nothing: the table knows the pictures among them.
            if (image || shapeOf(place) == Shape::Picture)
                field.kind = TemplateField::Kind::Image;
            placed.append({place, field});
        }
    }
    sortByPlace(placed);
    return withoutPlaces(placed);
}

} // namespace

QString TemplateField::tag() const {
    switch (kind) {
    case Kind::Value:
        // A value is a plain tag on its path, such as {{Agence.nom_com}}.
        return QStringLiteral("{{%1}}").arg(path);
    case Kind::Image:
        // Without a picture the section shows nothing, not a broken image.
        return QStringLiteral("{{#%1}}<img src=\"{{%1}}\" height=\"80\">{{/%1}}").arg(path);
    // Groups yield an empty tag; only their inner fields carry text.
    case Kind::Record:
    case Kind::Band:
        break;
    }
    return {};
}

QString TemplateField::opening() const {
    // Only bands open and close a section; a record's fields are reached by their dotted path
    // instead.
    return kind == Kind::Band ? QStringLiteral("{{#%1}}").arg(path) : QString();
}

QString TemplateField::closing() const {
    return kind == Kind::Band ? QStringLiteral("{{/%1}}").arg(path) : QString();
}

QList<TemplateField> templateFields(const Report& report) {
    QList<std::pair<int, TemplateField>> placed;
    for (auto it = report.datasets.begin(); it != report.datasets.end(); ++it) {
        const QString& name = it.key();
        const Report::Dataset& rows = it.value();
        int place = -1;
        // A top-level dataset has no group, and its path is just its name.
        TemplateField dataset = described(TemplateField::Kind::Record, QString(), name, name, &place);
        // The engine gives a dataset of one row as an object, read by its names; any other as a list.
        const bool band = rows.size() != 1 || shapeOf(place) == Shape::Repeated;
        // Example: Agence with one row stays a record whose fields read Agence.nom_com; Tarif with
        // one row is still a band because the table marks it repeated; an empty dataset is a band
        // too.
        if (band)
            dataset.kind = TemplateField::Kind::Band;
        // A band's fields are named alone inside it; a record's fields carry the dataset name and
        // a dot.
        dataset.fields = fieldsOf(rows, name, band ? QString() : name + QLatin1Char('.'));
        placed.append({place, dataset});
    }
    // Datasets are ordered by the same rank as the fields within them.
    sortByPlace(placed);
    return withoutPlaces(placed);
}

} // namespace reports
