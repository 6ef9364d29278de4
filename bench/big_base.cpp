/*
 * Builds the large SQLite base the benchmarks run on, filled with generated agency data, and keeps
 * it beside a stamp file so later runs reuse it. ensureBigBase reads the stamp and either returns
 * at once or calls makeBigBase, which creates an empty base from the program's schema under a
 * ".part" name, fills it in one transaction through fill, and renames it into place. fill draws
 * everything from one fixed-seed Random, so the same generator makes the same base, and writes
 * through Insert, which wraps one prepared statement per table and keeps its first error. The
 * tables are written in dependency order: vehicles, clients, companies and drivers first, then the
 * contracts that name them, the open-contract pass and the availability update, then invoices,
 * expenses, charges, reservations, the agency and the journal.
 */
#include "big_base.h"

#include "billing/amount_in_words.h"
#include "store/schema.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace bench {

namespace {

// Raise it whenever what the generator writes changes, so cached bases are made anew.
constexpr int generatorVersion = 6;

// Draws that are the same on every machine: the engine's sequence is fixed by the standard, the ranges are
// our own (the standard distributions differ between libraries).
class Random {
public:
    // fill uses one Random for every table, so each draw depends on all the draws before it:
    // inserting, removing or reordering a draw changes every later row of the base.
    explicit Random(quint64 seed = 20240611) : engine_(seed) {}
    // n must be positive. The draws are taken modulo n, which keeps them the same on every
    // platform.
    quint64 below(quint64 n) { return engine_() % n; }
    // Both ends are included: between(8, 18) draws one of the 11 values 8 to 18.
    int between(int low, int high) { return low + int(below(quint64(high - low + 1))); }
    // True for 0 to n-1 of 1000, so perMille(300) holds three times in ten.
    bool perMille(int n) { return below(1000) < quint64(n); }
    template <typename T, size_t N> const T& pick(const T (&list)[N]) { return list[below(N)]; }
    QString digits(int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QLatin1Char(char('0' + below(10)));
        return text;
    }
    // Both ends are included: from 2025-01-01 to 2025-12-31, daysTo gives 364 and below(365) adds
    // 0 to 364 days.
    QDate dateIn(const QDate& from, const QDate& to) {
        return from.addDays(qint64(below(from.daysTo(to) + 1)));
    }

private:
    std::mt19937_64 engine_;
};

// One prepared INSERT, its values bound in the order of its columns, then row().
class Insert {
public:
    // One placeholder per comma-separated column, counted from the commas, so a column list "mate,
    // cod_cli, dat_res, dat_fin" has 3 commas and gets 4 placeholders. If preparation fails the
    // error is kept, and row() never steps this statement.
    Insert(sqlite3* db, const char* table, const char* columns) : db_(db), table_(table) {
        const qsizetype count = QByteArray(columns).count(',') + 1;
        QByteArrayList placeholders;
        for (qsizetype i = 0; i < count; ++i)
            placeholders << "?";
        const QByteArray sql = QByteArray("INSERT INTO ") + table + " (" + columns + ") VALUES (" +
                               placeholders.join(", ") + ")";
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &statement_, nullptr) != SQLITE_OK)
            fail();
    }
    ~Insert() { sqlite3_finalize(statement_); }
    // An Insert owns its statement and finalizes it on destruction, so it is neither copied nor
    // assigned.
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // A null QString binds NULL while an empty but non-null one binds ''; the generator relies on
    // QString() for the optional columns that must stay NULL.
    Insert& text(const QString& value) {
        if (value.isNull())
            return null();
        const QByteArray bytes = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because the local array
        // is gone before the row is stepped.
        sqlite3_bind_text(statement_, ++next_, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& text(const char* utf8) { return text(utf8 ? QString::fromUtf8(utf8) : QString()); }
    Insert& whole(qint64 value) {
        sqlite3_bind_int64(statement_, ++next_, value);
        return *this;
    }
    Insert& real(double value) {
        sqlite3_bind_double(statement_, ++next_, value);
        return *this;
    }
    // Valid dates are written as ISO text (yyyy-MM-dd); an invalid QDate binds NULL.
    Insert& date(const QDate& value) { return value.isValid() ? text(value.toString(Qt::ISODate)) : null(); }
    Insert& blob(const QByteArray& value) {
        sqlite3_bind_blob(statement_, ++next_, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& null() {
        sqlite3_bind_null(statement_, ++next_);
        return *this;
    }
    // Values must have been bound for every column, in column order, before row(); after a step
    // the statement is reset, its bindings cleared and next_ set to 0, so the next row binds from
    // index 1 again. Once an error is recorded no further row is stepped, so a table stops at its
    // first failure.
    void row() {
        if (error_.isEmpty() && sqlite3_step(statement_) != SQLITE_DONE)
            fail();
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        next_ = 0;
    }
    QString error() const { return error_; }

private:
    // Keeps only the first message, prefixed with the table name, so the later failures it causes
    // do not hide it.
    void fail() {
        if (error_.isEmpty())
            error_ =
                QStringLiteral("%1: %2").arg(QLatin1String(table_), QString::fromUtf8(sqlite3_errmsg(db_)));
    }

    sqlite3* db_;
    const char* table_;
    sqlite3_stmt* statement_ = nullptr;
    // The index of the last bound parameter; the binders pre-increment it, so the first value goes
    // to parameter 1 as SQLite numbers them.
    int next_ = 0;
    QString error_;
};

// Names and places as an Algerian agency's files hold them: the client file keeps its texts in capitals.
const char* const frenchLastNames[] = {
    "BENALI",  "BENMOUSSA", "BENYAHIA",  "BENSALEM", "BENAISSA", "BOUDIAF",  "MARTIN",   "BERNARD",
    "DUBOIS",  "THOMAS",    "ROBERT",    "RICHARD",  "PETIT",    "DURAND",   "LEROY",    "MOREAU",
    "SIMON",   "LAURENT",   "LEFEBVRE",  "MICHEL",   "GARCIA",   "DAVID",    "BERTRAND", "ROUX",
    "VINCENT", "FOURNIER",  "MOREL",     "GIRARD",   "ANDRE",    "MERCIER",  "BOUZID",   "HAMDI",
    "KHELIL",  "MANSOURI",  "SAIDI",     "BELKACEM", "CHERIF",   "ZERROUKI", "HADJ",     "MEZIANE",
    "LAMBERT", "BONNET",    "FRANCOIS",  "MARTINEZ", "LEGRAND",  "GARNIER",  "FAURE",    "ROUSSEAU",
    "BLANC",   "GUERIN",    "AIT AHMED", "OUALI",    "TOUATI",   "DJEBBAR",
};
const char* const frenchFirstNames[] = {
    "JEAN",   "PIERRE", "MOHAMED", "AHMED",  "KARIM", "SAMIR", "NADIA", "FATIMA",  "SOPHIE", "MARIE",
    "LUC",    "YACINE", "AMINA",   "RACHID", "SALIM", "LEILA", "SARAH", "NICOLAS", "JULIEN", "CAMILLE",
    "KHALED", "MOURAD", "NASSIM",  "HOCINE", "SAMIA", "LYNDA", "OMAR",  "YOUCEF",  "FARID",  "MALIK",
};
const char* const arabicLastNames[] = {
    "بن علي", "بن موسى", "بوضياف", "حمدي",  "خليل",   "منصوري",  "سعيدي",  "بلقاسم", "شريف", "زروقي",
    "مزيان",  "بوزيد",   "العربي", "قاسمي", "يحياوي", "بن صالح", "عيساوي", "طالبي",  "حداد", "بلعيد",
};
const char* const arabicFirstNames[] = {
    "محمد", "أحمد", "كريم", "سمير", "نادية", "فاطمة", "ياسين", "أمينة", "رشيد", "سليم",
    "ليلى", "سارة", "خالد", "مراد", "نسيم",  "حسين",  "سامية", "عمر",   "يوسف", "فريد",
};
const char* const frenchCities[] = {"ALGER",  "ORAN",       "CONSTANTINE", "ANNABA",  "BLIDA",
                                    "SETIF",  "TIZI OUZOU", "BEJAIA",      "TLEMCEN", "BATNA",
                                    "BISKRA", "MOSTAGANEM", "BOUMERDES",   "MEDEA",   "CHLEF"};
const char* const arabicCities[] = {"الجزائر",  "وهران", "قسنطينة", "عنابة", "البليدة", "سطيف",
                                    "تيزي وزو", "بجاية", "تلمسان",  "باتنة", "بسكرة",   "مستغانم"};
const char* const frenchStreets[] = {
    "RUE DIDOUCHE MOURAD",   "BD COLONEL AMIROUCHE", "CITE 500 LOGTS",         "RUE LARBI BEN MHIDI",
    "CITE DES ORANGERS",     "BD DE LA SOUMMAM",     "RUE HASSIBA BEN BOUALI", "CITE AADL",
    "RUE DES FRERES BOUADOU"};
const char* const arabicStreets[] = {"شارع ديدوش مراد", "حي 500 مسكن", "شارع العربي بن مهيدي",
                                     "حي البرتقال",     "نهج الصومام", "شارع حسيبة بن بوعلي"};
const char* const frenchJobs[] = {"COMMERCANT", "ENSEIGNANT",    "MEDECIN", "INGENIEUR",    "ETUDIANT",
                                  "CHAUFFEUR",  "FONCTIONNAIRE", "AVOCAT",  "ENTREPRENEUR", "RETRAITE"};
const char* const arabicJobs[] = {"تاجر", "أستاذ", "طبيب", "مهندس", "طالب", "سائق", "موظف", "محامي"};
// "B" appears four times in six, so most clients draw the plain B licence.
const char* const licenceTypes[] = {"B", "B", "B", "B C", "A B", "B C D"};
const char* const mobilePrefixes[] = {"550", "551", "552", "555", "556", "660", "661", "662",
                                      "665", "670", "770", "771", "772", "775", "790", "796"};
const char* const landlinePrefixes[] = {"21", "23", "24", "25", "31", "38", "41", "43"};

struct Model {
    const char *brand, *type, *category, *fuel;
    int seats;
};
// A vehicle's brand, type, category, fuel and seats all come from one picked row, so they always
// agree with each other.
const Model models[] = {
    {"RENAULT", "SYMBOL 1.6", "TOURISME", "ESSENCE", 5}, {"DACIA", "LOGAN", "TOURISME", "DIESEL", 5},
    {"PEUGEOT", "208 ACTIVE", "TOURISME", "ESSENCE", 5}, {"HYUNDAI", "ACCENT RB", "TOURISME", "ESSENCE", 5},
    {"KIA", "PICANTO", "TOURISME", "ESSENCE", 4},        {"VOLKSWAGEN", "POLO", "TOURISME", "DIESEL", 5},
    {"SEAT", "IBIZA", "TOURISME", "ESSENCE", 5},         {"TOYOTA", "YARIS", "TOURISME", "ESSENCE", 5},
    {"CHEVROLET", "AVEO", "TOURISME", "GPL", 5},         {"FIAT", "TIPO", "TOURISME", "DIESEL", 5},
    {"RENAULT", "KANGOO", "UTILITAIRE", "DIESEL", 5},    {"TOYOTA", "HILUX", "UTILITAIRE", "DIESEL", 5},
    {"HYUNDAI", "H1", "UTILITAIRE", "DIESEL", 9},        {"SKODA", "OCTAVIA", "TOURISME", "DIESEL", 5},
};
const char* const colours[] = {"BLANC", "NOIR", "GRIS", "GRIS METAL", "ROUGE", "BLEU", "BEIGE", "VERT"};
const char* const vehicleNotes[] = {"PARE-BRISE FISSURE", "RAYURE PORTIERE ARRIERE", "ROUE DE SECOURS NEUVE",
                                    "CLIMATISATION A REVOIR"};
const char* const places[] = {"AGENCE",         "AEROPORT ALGER", "AEROPORT ORAN", "GARE ALGER",
                              "HOTEL SHERATON", "AGENCE",         "AGENCE",        "PORT ALGER"};
const char* const contractNotes[] = {"SIEGE BEBE", "GPS", "CAUTION CHEQUE", "CLIENT FIDELE", "RETOUR TARDIF"};
const char* const companyForms[] = {"SARL", "EURL", "SPA", "SNC", "ETS"};
const char* const companyTrades[] = {"TRANSPORT", "BTPH",     "IMPORT EXPORT", "TRAVAUX PUBLICS",
                                     "AGRO",      "SERVICES", "PETROLIERS",    "DISTRIBUTION",
                                     "PHARMA",    "CONSEIL"};
const char* const arabicCompanyTrades[] = {"للنقل", "للأشغال العمومية", "للاستيراد والتصدير", "للخدمات"};
const char* const expenseKinds[] = {
    "VIDANGE", "PNEUMATIQUES", "PLAQUETTES DE FREIN",    "ASSURANCE", "CONTROLE TECHNIQUE",
    "LAVAGE",  "CARBURANT",    "REPARATION CARROSSERIE", "BATTERIE",  "COURROIE DE DISTRIBUTION"};
const char* const chargeKinds[] = {"LOYER",  "ELECTRICITE", "EAU",       "TELEPHONE",       "SALAIRES",
                                   "IMPOTS", "FOURNITURES", "PUBLICITE", "ENTRETIEN LOCAL", "INTERNET"};

// A zero, a mobile prefix and three pairs of digits, in the shape "0550 12 34 56".
QString mobile(Random& random) {
    return QStringLiteral("0%1 %2 %3 %4")
        .arg(QLatin1String(random.pick(mobilePrefixes)), random.digits(2), random.digits(2),
             random.digits(2));
}

// The same shape with a two-digit area code, as in "021 23 45 67".
QString landline(Random& random) {
    return QStringLiteral("0%1 %2 %3 %4")
        .arg(QLatin1String(random.pick(landlinePrefixes)), random.digits(2), random.digits(2),
             random.digits(2));
}

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A car in its colour in front of a sky and on a road, drawn at any size; a scanned print sits on the white
// of the scanner's glass.
QImage carPicture(Random& random, const QSize& size, bool scanned) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(248, 247, 243));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double margin = scanned ? 0.06 : 0;
    painter.translate(size.width() * margin, size.height() * margin);
    painter.scale(size.width() * (1 - 2 * margin) / 160.0, size.height() * (1 - 2 * margin) / 120.0);
    painter.setPen(Qt::NoPen);
    QLinearGradient sky(0, 0, 0, 98);
    sky.setColorAt(
        0, QColor::fromHsv(random.between(190, 230), random.between(40, 140), random.between(190, 250)));
    sky.setColorAt(1,
                   QColor::fromHsv(random.between(20, 60), random.between(10, 60), random.between(180, 240)));
    painter.fillRect(QRectF(0, 0, 160, 98), sky);
    // From two to six buildings, each drawn in the sky area so that the road covers their feet.
    for (int i = random.between(2, 6); i > 0; --i) { // buildings behind the car park
        painter.setBrush(
            QColor::fromHsv(random.between(0, 60), random.between(0, 60), random.between(110, 220)));
        const double width = random.between(12, 40);
        const double height = random.between(20, 60);
        painter.drawRect(QRectF(random.between(-10, 150), 98 - height, width, height));
    }
    QLinearGradient road(0, 98, 0, 120);
    road.setColorAt(0, QColor(160, 160, 160));
    road.setColorAt(1, QColor(110, 110, 115));
    painter.fillRect(QRectF(0, 98, 160, 22), road);
    painter.setBrush(
        QColor::fromHsv(int(random.below(360)), random.between(40, 200), random.between(80, 240)));
    painter.drawRoundedRect(QRectF(14, 52, 132, 34), 8, 8);
    painter.drawRoundedRect(QRectF(40, 30, 78, 30), 10, 10);
    painter.setBrush(QColor(170, 200, 230));
    painter.drawRect(QRectF(47, 36, 28, 18));
    painter.drawRect(QRectF(81, 36, 29, 18));
    painter.setBrush(QColor(30, 30, 30));
    painter.drawEllipse(QPointF(44, 88), 12, 12);
    painter.drawEllipse(QPointF(116, 88), 12, 12);
    // The painter must end before the image is returned while it still paints on it.
    painter.end();
    return image;
}

// Quality -1 leaves the writer's default; the bytes are what the format's writer puts out for the
// whole image.
QByteArray encoded(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// Sensor grain: without it JPEG squeezes the smooth drawing to a few kilobytes, however large.
void addGrain(QImage& image, quint32 seed, int amplitude) {
    quint32 state = seed | 1;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state ^= state << 13; // xorshift: cheap, and the same everywhere
            state ^= state >> 17;
            state ^= state << 5;
            const auto grain = [&](int value, int shift) {
                const int offset = int((state >> shift) & 0xFF) * (2 * amplitude + 1) / 256 - amplitude;
                return std::clamp(value + offset, 0, 255);
            };
            line[x] = qRgb(grain(qRed(line[x]), 0), grain(qGreen(line[x]), 8), grain(qBlue(line[x]), 16));
        }
    }
}

// A photo as a camera (JPEG) or a scanner (BMP) gives it, of about `bytes` bytes: the same scene is drawn
// again at the size the previous attempt's bytes per pixel call for.
QByteArray photo(Random& random, const char* format, qint64 bytes) {
    const bool scanned = qstrcmp(format, "BMP") == 0;
    // Kept below 2^32 so that the same value also serves, cast to 32 bits, as the grain's seed.
    const quint64 seed = random.below(quint64(1) << 32);
    const int amplitude = random.between(14, 24);
    // Width over height: 1.41 for a scan and 4 : 3 for a camera; the height is at least one pixel.
    const double aspect = scanned ? 1.41 : 4.0 / 3.0;
    const auto drawn = [&](int width) {
        Random scene(seed);
        QImage image =
            carPicture(scene, QSize(width, std::max(1, int(std::lround(width / aspect)))), scanned);
        addGrain(image, quint32(seed), amplitude);
        return encoded(image, format, 90);
    };
    int width = 640;
    QByteArray picture = drawn(width);
    for (int attempt = 0; attempt < 6 && std::abs(double(picture.size()) / double(bytes) - 1) > 0.02;
         ++attempt) {
        width = std::max(16, int(std::lround(width * std::sqrt(double(bytes) / double(picture.size())))));
        picture = drawn(width);
    }
    return picture;
}

// The distinct photos the fleet shares: drawing a thousand large pictures would take minutes. Their sizes
// run evenly on a log scale from 200 KB to 3 MB, one in three from a scanner.
std::vector<QByteArray> fleetPhotos(Random& random, const char* cameraFormat) {
    const int count = 12;
    const double smallest = 205'000;
    const double largest = 2'930'000;
    std::vector<QByteArray> photos;
    for (int i = 0; i < count; ++i) {
        const double bytes = smallest * std::pow(largest / smallest, double(i) / (count - 1));
        photos.push_back(photo(random, i % 3 == 1 ? "BMP" : cameraFormat, qint64(bytes)));
    }
    return photos;
}

// The agency's logo: a small picture, as the letterhead keeps it.
QByteArray logo(Random& random) {
    return encoded(carPicture(random, QSize(160, 120), false), "PNG", -1);
}

// What the later tables need of a vehicle: its plate to refer to it, its daily rate to price
// contracts and invoice lines, and whether it may be left out on a contract.
struct VehicleRow {
    QString mate;
    int rate = 0;          // JOU, a day's rental
    bool inService = true; // choix: offered for new contracts
};

// A vehicle's contract that left last so far, the one it may still be out on.
struct LatestContract {
    const char* table = nullptr; // none yet
    QString number;
    QDate start;
    QString hour;
};

// How long a rental lasts: mostly a few days, sometimes weeks.
int rentalDays(Random& random) {
    const quint64 kind = random.below(100);
    if (kind < 70)
        return random.between(1, 5);
    if (kind < 95)
        return random.between(6, 15);
    return random.between(16, 30);
}

// The books (expenses, charges) cover the last five years whatever the size; the contracts go back as far
// as their numbering needs.
const QDate firstDay(2021, 1, 1);
const QDate lastDay(2025, 12, 31);

// A number is yy/nnnnn: a year holds at most 99 999 contracts of a kind. A year is kept well below that, so
// that the program's next proposal, and the contracts the benchmarks save, still fit.
constexpr int contractsPerYear = 90'000;
constexpr int fewestContractYears = 5;
constexpr int mostContractYears = 100; // one per two-digit year
// Below that, a base is too small to be worth timing.
constexpr int fewestContracts = 1'000;
// That is 9 000 000 individual contracts at most.
constexpr int mostContracts = contractsPerYear * mostContractYears;

// Rounds up, with five years at least: 100 000 contracts need ceil(1.11) = 2 years, so five are
// used; 500 000 need (500 000 + 89 999) / 90 000 = 6. That keeps each year's share at or below
// contractsPerYear.
int contractYears(int contracts) {
    return std::max(fewestContractYears, (contracts + contractsPerYear - 1) / contractsPerYear);
}

// Empty when the count is in range, otherwise the message that ensureBigBase and makeBigBase
// return.
QString checkContracts(int contracts) {
    if (contracts < fewestContracts || contracts > mostContracts)
        return QStringLiteral("The big base holds %1 to %2 individual contracts, not %3.")
            .arg(fewestContracts)
            .arg(mostContracts)
            .arg(contracts);
    return {};
}

// Fills the empty base `db` with `contractCount` individual contracts, in one transaction.
QString fill(sqlite3* db, int contractCount) {
    Random random;
    QStringList problems;
    const auto check = [&problems](const Insert& insert) {
        if (!insert.error().isEmpty())
            problems << insert.error();
    };
    // JPEG is used for the camera photos when the Qt build can write it, PNG otherwise.
    const char* photoFormat = QImageWriter::supportedImageFormats().contains("jpeg") ? "JPG" : "PNG";

    // The fleet.
    const std::vector<QByteArray> photos = fleetPhotos(random, photoFormat);
    std::vector<VehicleRow> vehicles;
    {
        Insert insert(
            db, "vehicule",
            "mate, type, mode, coul, forc, carb, nbr_pla, cat, n_sha, choix, JOU, SEM, MOI, ANS, OBS, "
            "z_kelo_ini, z_nbr_kelo, z_kelo_act, z_pro_kelo, c_kelo_ini, c_nbr_kelo, c_kelo_act, "
            "c_pro_kelo, PHOTO, despo, Ale_vid, ale_che, DA_db_as, da_fi_as, da_db_sa, da_fi_sc, "
            "alr_as, alr_sc");
        // Excludes I, O and Q; sizeof minus one leaves out the terminating zero, so 33 characters
        // are drawn from, and "VF1" plus 14 draws makes 17.
        static const char vinLetters[] = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789";
        for (int i = 0; i < 1000; ++i) {
            const Model& model = random.pick(models);
            VehicleRow vehicle;
            // Algerian plates: serial, category and year, wilaya; the serial alone keeps them apart.
            vehicle.mate = QStringLiteral("%1-%2%3-%4")
                               .arg(10000 + (i * 7919) % 90000, 5, 10, QLatin1Char('0'))
                               .arg(qstrcmp(model.category, "UTILITAIRE") == 0 ? 3 : 1)
                               .arg(random.between(15, 25), 2, 10, QLatin1Char('0'))
                               .arg(random.between(1, 58), 2, 10, QLatin1Char('0'));
            // From 3 000 to 12 000 in steps of 100; the week, month and year prices written after
            // it are 6, 25 and 250 times that.
            vehicle.rate = random.between(30, 120) * 100;
            QString vin = QStringLiteral("VF1");
            for (int c = 0; c < 14; ++c)
                vin += QLatin1Char(vinLetters[random.below(sizeof vinLetters - 1)]);
            const int initial = random.between(5, 60) * 1000;
            const int current = initial + random.between(10, 150) * 1000;
            const QDate insured = random.dateIn(QDate(2025, 1, 1), QDate(2025, 12, 31));
            const QDate inspected = random.dateIn(QDate(2025, 1, 1), QDate(2025, 12, 31));
            insert.text(vehicle.mate)
                .text(model.type)
                .text(model.brand)
                .text(random.pick(colours))
                .whole(random.between(4, 12))
                .text(model.fuel)
                .whole(model.seats)
                .text(model.category)
                .text(vin);
            // Three vehicles in a hundred are out of service; they are never left out on a
            // contract below.
            vehicle.inService = !random.perMille(30);
            insert.whole(vehicle.inService ? 1 : 0)
                .whole(vehicle.rate)
                .whole(vehicle.rate * 6)
                .whole(vehicle.rate * 25)
                .whole(vehicle.rate * 250);
            // One vehicle in seven or so gets a note; the others bind NULL so the column order
            // holds.
            if (random.perMille(150))
                insert.text(random.pick(vehicleNotes));
            else
                insert.null();
            // Two groups of four meter readings follow: both start from the same initial and
            // current readings and differ in the fixed step (10 000 and 60 000) and in how far the
            // last value lies past the current one (up to 10 000 or up to 60 000).
            insert.real(initial)
                .real(10000)
                .real(current)
                .real(current + random.between(0, 10) * 1000)
                .real(initial)
                .real(60000)
                .real(current)
                .real(current + random.between(0, 60) * 1000)
                .blob(photos[random.below(photos.size())])
                .whole(1)
                .whole(500)
                .whole(1000)
                .date(insured)
                .date(insured.addYears(1))
                .date(inspected)
                .date(inspected.addYears(1))
                .whole(15)
                .whole(15);
            insert.row();
            vehicles.push_back(vehicle);
        }
        // Checked once per table, after its loop, since Insert keeps only its first error.
        check(insert);
    }

    // The clients: every number their numbering allows, a third of them written in Arabic.
    const int clientCount = 9999;
    {
        Insert insert(
            db, "client",
            "cod_cli, nom, prenom, dat_nai, lie_nai, adre, prof, tel_mai, gsm, gsm1, gsm2, num_pas, "
            "dat_pas, dai_pas, num_per, dat_per, Dair_per, Type_per, num_cart, dat_cart, dair_cart, "
            "pre_per, nom_mer");
        for (int i = 1; i <= clientCount; ++i) {
            // Every third client, i = 3, 6, 9 …, has Arabic names, city, address and job.
            const bool arabic = i % 3 == 0;
            const QString last = u(arabic ? random.pick(arabicLastNames) : random.pick(frenchLastNames));
            const QString first = u(arabic ? random.pick(arabicFirstNames) : random.pick(frenchFirstNames));
            const QString city = u(arabic ? random.pick(arabicCities) : random.pick(frenchCities));
            const QString office = arabic ? u("دائرة ") + u(random.pick(arabicCities))
                                          : QStringLiteral("DAIRA DE ") + u(random.pick(frenchCities));
            const QDate born = random.dateIn(QDate(1950, 1, 1), QDate(2003, 12, 31));
            const QString address =
                QStringLiteral("%1 %2%3%4")
                    .arg(random.between(1, 120))
                    .arg(u(arabic ? random.pick(arabicStreets) : random.pick(frenchStreets)),
                         arabic ? u("، ") : QStringLiteral(", "), city);
            // The C++ "\\" writes one backslash, giving codes P\0001 to P\9999; contracts,
            // invoices and reservations draw the same range, so each reference they make names an
            // existing client.
            insert.text(QStringLiteral("P\\%1").arg(i, 4, 10, QLatin1Char('0')))
                .text(last)
                .text(first)
                .text(born.toString(QStringLiteral("dd/MM/yyyy")))
                .text(city)
                .text(address)
                .text(u(arabic ? random.pick(arabicJobs) : random.pick(frenchJobs)));
            // The landline and the second mobile are each present three times in ten and the third
            // once in twenty; otherwise they bind NULL. The first mobile is always there.
            insert.text(random.perMille(300) ? landline(random) : QString()).text(mobile(random));
            insert.text(random.perMille(300) ? mobile(random) : QString());
            insert.text(random.perMille(50) ? mobile(random) : QString());
            // One client in five has the three passport columns; the others get three NULLs so the
            // later values keep their places.
            if (random.perMille(200)) {
                insert.text(random.digits(9))
                    .date(random.dateIn(QDate(2016, 1, 1), QDate(2025, 6, 30)))
                    .text(office);
            } else {
                insert.null().null().null();
            }
            // The permit is dated between the 18th birthday and mid-2025, so it never precedes the
            // client's majority.
            insert.text(random.digits(9))
                .date(random.dateIn(born.addYears(18), QDate(2025, 6, 30)))
                .text(office)
                .text(random.pick(licenceTypes))
                .text(random.digits(18))
                .date(random.dateIn(QDate(2012, 1, 1), QDate(2025, 6, 30)))
                .text(office)
                .text(u(arabic ? random.pick(arabicFirstNames) : random.pick(frenchFirstNames)))
                .text(arabic ? u(random.pick(arabicFirstNames)) + QLatin1Char(' ') +
                                   u(random.pick(arabicLastNames))
                             : u(random.pick(frenchFirstNames)) + QLatin1Char(' ') +
                                   u(random.pick(frenchLastNames)));
            insert.row();
        }
        check(insert);
    }

    // The companies.
    const int companyCount = 2000;
    {
        Insert insert(db, "Societe", "cod_soc, res_soc, nom_soc, mat_soc, adr_soc, RC, nif, TEL, FAX");
        for (int i = 1; i <= companyCount; ++i) {
            // About 15% of the companies get an Arabic name, built from a family name and a trade.
            const bool arabic = random.perMille(150);
            const QString name = arabic
                                     ? u("شركة ") + u(random.pick(arabicLastNames)) + QLatin1Char(' ') +
                                           u(random.pick(arabicCompanyTrades))
                                     : QStringLiteral("%1 %2 %3")
                                           .arg(u(random.pick(companyForms)), u(random.pick(frenchLastNames)),
                                                u(random.pick(companyTrades)));
            insert.text(QStringLiteral("S\\%1").arg(i, 4, 10, QLatin1Char('0')))
                .text(u(random.pick(frenchFirstNames)) + QLatin1Char(' ') + u(random.pick(frenchLastNames)))
                .text(name)
                .text(QStringLiteral("MF ") + random.digits(15))
                .text(QStringLiteral("ZONE INDUSTRIELLE, LOT %1, %2")
                          .arg(random.between(1, 300))
                          .arg(u(random.pick(frenchCities))))
                .text(QStringLiteral("%1/00-%2B%3")
                          .arg(random.between(1, 48), 2, 10, QLatin1Char('0'))
                          .arg(random.digits(6), random.digits(2)))
                .text(random.digits(15))
                .text(landline(random))
                .text(random.perMille(600) ? landline(random) : QString());
            insert.row();
        }
        check(insert);
    }

    // The drivers a contract may name.
    const int driverCount = 30;
    {
        Insert insert(
            db, "Chauffeur",
            "cod_che, nom_che, pre_che, dat_che, lei_che, adr, num_per_che, dat_per_che, dai_per_che, "
            "tel_che");
        for (int i = 1; i <= driverCount; ++i) {
            // Codes 001 to 030, padded to three digits exactly as contracts write them in Cod_che.
            insert.text(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')))
                .text(random.pick(frenchLastNames))
                .text(random.pick(frenchFirstNames))
                .text(random.dateIn(QDate(1960, 1, 1), QDate(1995, 12, 31))
                          .toString(QStringLiteral("dd/MM/yyyy")))
                .text(random.pick(frenchCities))
                .text(QStringLiteral("%1 %2").arg(random.between(1, 99)).arg(u(random.pick(frenchStreets))))
                .text(random.digits(9))
                .text(random.dateIn(QDate(2000, 1, 1), QDate(2020, 12, 31))
                          .toString(QStringLiteral("dd/MM/yyyy")))
                .text(QStringLiteral("DAIRA DE ") + u(random.pick(frenchCities)))
                .text(QStringLiteral("0%1%2").arg(QLatin1String(random.pick(mobilePrefixes)),
                                                  random.digits(6)));
            insert.row();
        }
        check(insert);
    }

    // The contracts, numbered in order of departure within each year (yy/nnnnn), over the last years. All
    // are written returned; those still out are chosen once both kinds are in.
    const int years = contractYears(contractCount);
    // One entry per vehicle, in the same order as vehicles, updated as each contract is written.
    std::vector<LatestContract> latest(vehicles.size());
    // Writes the contracts of one table over the contract years. customerColumn names the
    // reference column, and prefix with the range 1 to customers builds references like P\0042 or
    // S\0042 to rows written above.
    const auto contracts = [&](const char* table, const char* customerColumn, int count, int customers,
                               QChar prefix) {
        const QByteArray columns =
            QByteArray("cod_cont, mate, ") + customerColumn +
            ", lie_deb, lie_fin, jou_deb, jou_fin, heu_deb, heu_fin, mon_loc, Tot_loc, "
            "dat_con, Cod_che, obs, kelo_dem, kelo_arr, qtt_gaz, joure, mont_rota";
        Insert insert(db, table, columns.constData());
        for (int y = 0; y < years; ++y) {
            const int year = lastDay.year() - years + 1 + y;
            // The latest years take what does not divide evenly: the agency has grown, if only a little.
            const int perYear = count / years + (years - y <= count % years ? 1 : 0);
            const QDate january(year, 1, 1);
            // The days are drawn and then sorted, so numbering k + 1 in that order makes the
            // numbers rise with the departure date; several contracts may leave on the same day.
            std::vector<int> days(size_t(perYear), 0);
            for (int& day : days)
                day = int(random.below(quint64(january.daysInYear())));
            std::sort(days.begin(), days.end());
            for (int k = 0; k < perYear; ++k) {
                const size_t v = random.below(vehicles.size());
                const VehicleRow& vehicle = vehicles[v];
                const QString customer = QStringLiteral("%1\\%2").arg(prefix).arg(
                    random.between(1, customers), 4, 10, QLatin1Char('0'));
                // For example the first contract of 2025 is "25/00001"; the five digits hold up to
                // perYear, which contractYears keeps at or below 90 000.
                const QString number = QStringLiteral("%1/%2")
                                           .arg(year % 100, 2, 10, QLatin1Char('0'))
                                           .arg(k + 1, 5, 10, QLatin1Char('0'));
                const QDate start = january.addDays(days[size_t(k)]);
                const int length = rentalDays(random);
                // Hours from 08:00 to 18:45 in quarter hours, zero-padded so that comparing them
                // as text compares them in time.
                const QString hour = QStringLiteral("%1:%2")
                                         .arg(random.between(8, 18), 2, 10, QLatin1Char('0'))
                                         .arg(random.between(0, 3) * 15, 2, 10, QLatin1Char('0'));
                const int departure = random.between(10, 250) * 1000 + random.between(0, 999);
                insert.text(number)
                    .text(vehicle.mate)
                    .text(customer)
                    .text(random.pick(places))
                    .text(random.pick(places))
                    .date(start)
                    .date(start.addDays(length))
                    .text(hour)
                    .text(hour)
                    .real(vehicle.rate)
                    .real(double(vehicle.rate) * length)
                    .date(start);
                // One contract in ten names a driver; the others bind NULL.
                if (random.perMille(100))
                    insert.text(
                        QStringLiteral("%1").arg(random.between(1, driverCount), 3, 10, QLatin1Char('0')));
                else
                    insert.null();
                insert.text(random.perMille(50) ? u(random.pick(contractNotes)) : QString()).real(departure);
                // The return reading lies 50 to 400 km per day past departure. It is written for
                // every contract, so all start as returned; the pass below clears it for the
                // contracts left out.
                insert.real(departure + length * random.between(50, 400))
                    .whole(random.between(0, 8))
                    .whole(length)
                    .whole(random.perMille(80) ? random.between(5, 50) * 100 : 0);
                insert.row();
                // Of two leaving the same day at the same hour, the one written later is taken as the later.
                LatestContract& last = latest[v];
                // The zero-padded hour makes the text comparison chronological. With >=, a tie
                // goes to the contract written later, and since the individual table is written
                // before the company table, a company contract wins a tie with an individual one.
                if (!last.table || start > last.start || (start == last.start && hour >= last.hour))
                    last = {table, number, start, hour};
            }
        }
        check(insert);
    };
    contracts("CONTRAT_CLI", "cod_cli", contractCount, clientCount, QLatin1Char('P'));
    // Individual contracts are written first, which fixes both the tie order above and every later
    // draw; companies get a tenth as many.
    contracts("contrat_soc", "cod_soc", contractCount / 10, companyCount, QLatin1Char('S'));

    // A vehicle is out on one contract at most, the last it left on: most of the fleet in service is out,
    // as at a busy agency, a few are in the yard for the next customer. A vehicle out of service is in too.
    {
        // Clearing kelo_arr is what marks a contract as still out.
        const QByteArray individual = "UPDATE CONTRAT_CLI SET kelo_arr = NULL WHERE cod_cont = ?";
        const QByteArray company = "UPDATE contrat_soc SET kelo_arr = NULL WHERE cod_cont = ?";
        sqlite3_stmt* statements[2] = {nullptr, nullptr};
        for (int k = 0; k < 2; ++k) {
            const QByteArray& sql = k == 0 ? individual : company;
            if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statements[k], nullptr) !=
                SQLITE_OK)
                problems << QString::fromUtf8(sqlite3_errmsg(db));
        }
        // Stops as soon as any problem has been recorded, whether here or in an earlier table.
        for (size_t v = 0; v < vehicles.size() && problems.isEmpty(); ++v) {
            const LatestContract& last = latest[v];
            // A vehicle is left out only if it has a contract, is in service and passes a 95%
            // draw.
            if (!last.table || !vehicles[v].inService || !random.perMille(950))
                continue;
            sqlite3_stmt* statement = statements[qstrcmp(last.table, "CONTRAT_CLI") == 0 ? 0 : 1];
            const QByteArray number = last.number.toUtf8();
            sqlite3_bind_text(statement, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
            // Exactly one row must change: the number is written only once in its table within the
            // years generated.
            if (sqlite3_step(statement) != SQLITE_DONE || sqlite3_changes(db) != 1)
                problems << QStringLiteral("%1 %2 could not be left open: %3")
                                .arg(QLatin1String(last.table), last.number,
                                     QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_reset(statement);
        }
        for (sqlite3_stmt* statement : statements)
            sqlite3_finalize(statement);
    }
    // The program's own rule: a vehicle still out on a contract is not available.
    if (sqlite3_exec(
            db,
            "UPDATE vehicule SET despo = 0 WHERE mate IN (SELECT mate FROM CONTRAT_CLI WHERE kelo_arr IS "
            "NULL UNION SELECT mate FROM contrat_soc WHERE kelo_arr IS NULL)",
            nullptr, nullptr, nullptr) != SQLITE_OK)
        problems << QString::fromUtf8(sqlite3_errmsg(db));

    // Invoices as the program stores them, one row per line in Facture, with a header of the amount in words:
    // 1 to 8 lines each, to clients and companies, numbered in order of date within each of the contracts'
    // years (yy/nnnn).
    {
        // The line counts are drawn first, each 1 to 8 and the last one cut so they add up to
        // exactly 100 000: with 99 997 lines already drawn and a draw of 6, min(6, 3) gives 3.
        constexpr int invoiceLines = 100'000;
        std::vector<int> lineCounts;
        for (int lines = 0; lines < invoiceLines; lines += lineCounts.back())
            lineCounts.push_back(std::min(random.between(1, 8), invoiceLines - lines));
        // At 4.5 lines on average, that is about 22 000 invoices.
        const int invoices = int(lineCounts.size());
        Insert header(db, "Date_facture", "cod_fac, date_fac, cod_soc, monto, letre, letre_son");
        Insert line(db, "Facture", "cod_fac, date_fac, cod_soc, mate, qtt, PU, jeur, total");
        size_t next = 0;
        for (int y = 0; y < years; ++y) {
            const int year = lastDay.year() - years + 1 + y;
            // Split over the years as the contracts are; the number holds four digits, so a year
            // over 9 999 invoices is reported and the invoices stop there.
            const int perYear = invoices / years + (years - y <= invoices % years ? 1 : 0);
            if (perYear > 9999) {
                problems << QStringLiteral("%1 invoices in %2 do not fit yy/nnnn").arg(perYear).arg(year);
                break;
            }
            const QDate january(year, 1, 1);
            std::vector<int> days(size_t(perYear), 0);
            for (int& day : days)
                day = int(random.below(quint64(january.daysInYear())));
            std::sort(days.begin(), days.end());
            for (int k = 0; k < perYear; ++k) {
                const QString number = QStringLiteral("%1/%2")
                                           .arg(year % 100, 2, 10, QLatin1Char('0'))
                                           .arg(k + 1, 4, 10, QLatin1Char('0'));
                const QDate date = january.addDays(days[size_t(k)]);
                // Six invoices in ten go to companies, the rest to clients.
                const QString customer = random.perMille(600)
                                             ? QStringLiteral("S\\%1").arg(random.between(1, companyCount), 4,
                                                                           10, QLatin1Char('0'))
                                             : QStringLiteral("P\\%1").arg(random.between(1, clientCount), 4,
                                                                           10, QLatin1Char('0'));
                qint64 sum = 0;
                for (int l = 0; l < lineCounts[next]; ++l) {
                    const VehicleRow& vehicle = vehicles[random.below(vehicles.size())];
                    const int rented = rentalDays(random);
                    // As the program reckons a line: days × unit price, the quantity apart.
                    const qint64 amount = qint64(vehicle.rate) * rented;
                    sum += amount;
                    line.text(number)
                        .date(date)
                        .text(customer)
                        .text(vehicle.mate)
                        .whole(random.perMille(900) ? 1 : 2)
                        .whole(vehicle.rate)
                        .whole(rented)
                        .whole(amount);
                    line.row();
                }
                // next walks lineCounts in invoice order across all years; since the yearly shares
                // add up to invoices, each count is used once.
                ++next;
                // The header is written after its lines, when the sum is known; letre and
                // letre_son take that sum in words from billing's NumdFr and NumdAr.
                header.text(number)
                    .date(date)
                    .text(customer)
                    .whole(sum)
                    .text(billing::NumdFr(double(sum)))
                    .text(billing::NumdAr(double(sum)));
                header.row();
            }
        }
        check(header);
        check(line);
    }

    // Expenses on the vehicles.
    {
        // 30 000 expenses on random vehicles, dated in the five years, each 500 to 60 000.
        Insert insert(db, "Voiture_consomation", "cod_mat, typ_con, dat_con, obs_con, pri_con");
        for (int i = 0; i < 30000; ++i) {
            insert.text(vehicles[random.below(vehicles.size())].mate)
                .text(random.pick(expenseKinds))
                .date(random.dateIn(firstDay, lastDay))
                .text(random.perMille(300) ? QStringLiteral("FACTURE N° %1").arg(random.digits(6))
                                           : QString())
                .whole(random.between(5, 600) * 100);
            insert.row();
        }
        check(insert);
    }

    // The agency's charges and their kinds.
    {
        // The ten kinds go to their own table first, and each charge picks from the same list, so
        // every charge's kind is one of those rows.
        Insert kinds(db, "Tbale_charg", "charge");
        for (const char* kind : chargeKinds) {
            kinds.text(kind);
            kinds.row();
        }
        check(kinds);
        Insert insert(db, "Charge", "NUM_CHA, CHARGE, DAT_charg, MONTANT, OBS");
        // NUM_CHA is given explicitly, 1 to 5 000.
        for (int i = 1; i <= 5000; ++i) {
            insert.whole(i)
                .text(random.pick(chargeKinds))
                .date(random.dateIn(firstDay, lastDay))
                .whole(random.between(10, 2000) * 100)
                .text(random.perMille(200) ? QStringLiteral("REGLEMENT PAR CHEQUE") : QString());
            insert.row();
        }
        check(insert);
    }

    // Reservations to come.
    {
        Insert insert(db, "reservation", "mate, cod_cli, dat_res, dat_fin");
        for (int i = 0; i < 300; ++i) {
            // Reservations start between June 2025 and June 2026 and last as long as a rental.
            const QDate from = random.dateIn(QDate(2025, 6, 1), QDate(2026, 6, 30));
            insert.text(vehicles[random.below(vehicles.size())].mate)
                .text(QStringLiteral("P\\%1").arg(random.between(1, clientCount), 4, 10, QLatin1Char('0')))
                .date(from)
                .date(from.addDays(rentalDays(random)));
            insert.row();
        }
        check(insert);
    }

    // The agency itself.
    {
        Insert insert(
            db, "Agence",
            "nom_com, NOM_com1, NOM, PREN, ADR, NIS, RC, N_artr, cod_act, Lib_act, NIF, ccp, Agenc, TEL, "
            "MOB, MOB1, FAX, log, log1, WILAYA");
        // A single agency row; the logo goes to log and log1 stays NULL.
        insert.text("ATLAS LOCATION DE VOITURES")
            .text("أطلس لكراء السيارات")
            .text("BENALI")
            .text("KARIM")
            .text("12 RUE DIDOUCHE MOURAD, ALGER")
            .text(random.digits(15))
            .text("16/00-123456")
            .text(random.digits(11))
            .text("604101")
            .text("LOCATION DE VEHICULES AVEC OU SANS CHAUFFEUR")
            .text(random.digits(15))
            .text("0001234567 CLE 89")
            .text("ALGER")
            .text("021 23 45 67")
            .text("0550 12 34 56")
            .text("0661 98 76 54")
            .text("021 23 45 68")
            .blob(logo(random))
            .null()
            .text("ALGER");
        insert.row();
        check(insert);
    }

    // A year of the journal: a million changes, one every half minute or so, in order of time, signed by
    // the agency's users or by nobody, on the tables the counter writes most.
    {
        // The recursive CTE counts i from 0 to 999 999, a million rows, all in this one statement.
        // Each row is i × 31 536 / 1000 seconds after 2025-01-01 (integer division), about 31.5 s
        // apart, so the last falls about 365 days later. The user cycles every 5 rows with NULL at
        // 0, the table every 4 rows with a key shaped like that table's, the operation every 3:
        // operation 0 has no avant, operation 2 no apres, operation 1 both. Row 6, for example, is
        // 2025-01-01T00:03:09, client, key P\0007, operation 0.
        const char* sql =
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
            "INSERT INTO journal (quand, qui, tabl, cle, operation, avant, apres) "
            "SELECT strftime('%Y-%m-%dT%H:%M:%S', '2025-01-01', '+' || (i * 31536 / 1000) || ' seconds'), "
            "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'Samir' WHEN 2 THEN 'Nadia' WHEN 3 THEN 'Karim' "
            "ELSE 'أمينة' END, "
            "CASE i % 4 WHEN 0 THEN 'CONTRAT_CLI' WHEN 1 THEN 'vehicule' WHEN 2 THEN 'client' ELSE 'Facture' "
            "END, "
            "CASE i % 4 WHEN 0 THEN '25/' || printf('%05d', i % 100000) WHEN 1 THEN '16-' || (100 + i % 900) "
            "|| '-16' WHEN 2 THEN 'P\\' || printf('%04d', i % 9999 + 1) ELSE '25/' || printf('%04d', i % "
            "9999) "
            "END, "
            "i % 3, "
            "CASE WHEN i % 3 = 0 THEN NULL ELSE '{\"obs\":\"valeur ' || (i % 97) || '\"}' END, "
            "CASE WHEN i % 3 = 2 THEN NULL ELSE '{\"obs\":\"قيمة ' || (i % 89) || '\"}' END "
            "FROM n";
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            problems << QStringLiteral("journal: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    return problems.join(QLatin1String("; "));
}

// The generator and the schema that made a base, then its size.
QString stampOf(int contracts) {
    return QStringLiteral("generator %1\nschema %2\ncontracts %3\n")
        .arg(generatorVersion)
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(store::schema::sql().toUtf8(), QCryptographicHash::Sha1).toHex()))
        .arg(contracts);
}

// The individual contracts a stamp says its base holds; 0 when it does not say.
int contractsOf(const QString& stamp) {
    const QLatin1String key("contracts ");
    for (const QString& line : stamp.split(QLatin1Char('\n')))
        if (line.startsWith(key))
            return line.mid(key.size()).toInt();
    return 0;
}

QString stampPath(const QString& path) {
    return path + QStringLiteral(".stamp");
}

} // namespace

// The base is made under path.part, after removing any leftover part and its journal, and renamed
// to path only after the commit succeeded, so an existing base stays untouched until a new one is
// complete. On any failure the part file is removed and the message returned.
QString makeBigBase(const QString& path, int contracts) {
    if (const QString problem = checkContracts(contracts); !problem.isEmpty())
        return problem;
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    QFile::remove(part + QStringLiteral("-journal"));
    if (const QString problem = store::schema::createEmptyBase(part); !problem.isEmpty())
        return problem;

    sqlite3* db = nullptr;
    QString problem;
    // Opened without SQLITE_OPEN_CREATE: the file must be the one createEmptyBase just made, with
    // the schema already in it.
    if (sqlite3_open_v2(part.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        // A half-made file is thrown away, so it needs no protection against a crash while it is made.
        for (const char* sql : {"PRAGMA synchronous = OFF", "PRAGMA journal_mode = MEMORY",
                                "PRAGMA cache_size = -262144", "BEGIN"}) {
            if (problem.isEmpty() && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                problem = QString::fromUtf8(sqlite3_errmsg(db));
        }
        if (problem.isEmpty())
            problem = fill(db, contracts);
        if (problem.isEmpty() && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            problem = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // A failed open usually still hands back a handle, which needs this close too; closing a null
    // handle does nothing.
    sqlite3_close_v2(db);
    if (problem.isEmpty()) {
        // QFile::rename does not replace an existing file, so the old base and its journal are
        // removed first.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        if (!QFile::rename(part, path))
            problem = QStringLiteral("%1 could not be renamed to %2").arg(part, path);
    }
    if (!problem.isEmpty())
        QFile::remove(part);
    return problem;
}

// The stamp is read only if the base file exists. With contracts at 0 or below, the count comes
// from the stamp, or defaultContracts when there is none. The base is kept only if its stamp
// matches exactly, meaning the same generator, the same schema and the same count, and force is
// not set. The old stamp is removed before making and the new one written only after success, so
// an interrupted make leaves no stamp and the next run makes the base again.
QString ensureBigBase(const QString& path, bool force, QTextStream& log, int contracts) {
    const bool there = QFileInfo(path).isFile();
    QString found;
    if (QFile file(stampPath(path)); there && file.open(QIODevice::ReadOnly))
        found = QString::fromUtf8(file.readAll());
    const int made = contractsOf(found);
    if (contracts <= 0)
        contracts = made > 0 ? made : defaultContracts;
    if (const QString problem = checkContracts(contracts); !problem.isEmpty())
        return problem;
    const QString stamp = stampOf(contracts);
    if (!force && there) {
        if (found == stamp)
            return {};
        // Only the count differs when the found stamp matches the one this generator would write
        // for the count it names.
        if (found == stampOf(made))
            log << "The big base " << path << " holds " << made << " contracts, not " << contracts
                << ": making it anew." << Qt::endl;
        else
            log << "The big base " << path
                << " was made by another generator or from another schema: making it anew." << Qt::endl;
    }
    log << "Making the big base " << path << " (" << contracts << " contracts) ..." << Qt::endl;
    QFile::remove(stampPath(path));
    QElapsedTimer timer;
    timer.start();
    if (const QString problem = makeBigBase(path, contracts); !problem.isEmpty())
        return problem;
    QFile file(stampPath(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(stamp.toUtf8()) < 0)
        return QStringLiteral("%1 could not be written").arg(file.fileName());
    // Whole megabytes, rounded down by the integer division.
    log << "Made in " << timer.elapsed() / 1000.0 << " s, " << QFileInfo(path).size() / (1024 * 1024)
        << " MB." << Qt::endl;
    return {};
}

} // namespace bench
