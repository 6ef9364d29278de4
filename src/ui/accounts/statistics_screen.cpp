/*
 * Builds a read-only page of the agency's figures from a Statistics object over the base: four
 * framed groups of counts and cash, a vehicle picker with its chain and oil mileages, and a bar
 * chart of the last twelve months. Each figure is a named read-only QLineEdit made by figure();
 * filter() and showMileage() find these by object name to write into them, and shown() reads them
 * back without the isolation marks. The constructor fills only the picked vehicle's mileage, so
 * the other figures and the chart stay empty until filter() runs. Changing the vehicle re-reads
 * only its mileage, while filter() reloads everything and rebuilds the chart's series and axes.
 */
#include "accounts/statistics_screen.h"

#include "fleet/expenses.h"
#include "store/money.h"
#include "widgets/prompter.h"
#include "widgets/top_bar.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace accounts {

using widgets::prompter;

namespace {

// Amounts left to right inside an Arabic line, so that their digits, separators and sign keep their order.
QString isolated(const QString& value) {
    // Wraps the value between a left-to-right isolate and its closing pop; shown() strips exactly
    // these two characters, so the two must stay in step.
    return QChar(0x2066) + value + QChar(0x2069);
}

// Money figures come in centimes; store::money does the formatting, and the result is isolated
// like every number on this page.
QString amount(qint64 centimes) {
    return isolated(store::money::onScreen(centimes, store::money::centimes));
}

// Counts get no grouping or padding, only the isolation marks.
QString whole(qint64 value) {
    return isolated(QString::number(value));
}

// The chart's bars in dinars: a month's centimes would only make the axis longer.
double inDinars(qint64 centimes) {
    // Divides in floating point with no rounding, so 150050 centimes gives a bar of 1500.5.
    return double(centimes) / 100.0;
}

} // namespace

StatisticsScreen::StatisticsScreen(store::Base& base, const QString& languageCode, QWidget* parent)
    : QWidget(parent), base_(base), statistics_(base), languageCode_(languageCode) {
    setObjectName(QStringLiteral("statistics"));
    setWindowTitle(tr("Statistqiue"));

    auto* filterButton = new QPushButton(tr("Filter"));
    filterButton->setObjectName(QStringLiteral("filter"));
    // The quit button takes the style's standard close icon, so it looks like the platform's own
    // close button.
    auto* quitButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));
    auto* top = new widgets::TopBar(tr("Statistiques"));
    top->addButton(filterButton);
    top->addButton(quitButton);

    // A framed group of read-only figures, each under its caption.
    const auto group = [this](const QString& title,
                              std::initializer_list<std::pair<QString, const char*>> rows) {
        auto* box = new QGroupBox(title);
        auto* form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        for (const auto& [caption, name] : rows)
            form->addRow(caption, figure(name));
        return box;
    };
    auto* figures = new QGridLayout;
    // The four groups sit side by side in the grid's first row, columns 0 to 3.
    figures->addWidget(group(tr("Clients  Parteculiers :"),
                             {{tr("Nombre de Clients :"), "clients"},
                              {tr("Nombre de contrats ( Parteculiers ) :"), "individualContracts"},
                              {tr("Caisse totale  contrat parteculier :"), "individualCash"}}),
                       0, 0);
    figures->addWidget(
        group(tr("Entreprises :"), {{tr("Nombre d'entreprisess :"), "companies"},
                                    {tr("Nombre de contrats ( Entreprises ) :"), "companyContracts"},
                                    {tr("Caisse totale  contrat entreprise :"), "companyCash"}}),
        0, 1);
    figures->addWidget(group(tr("Total :"), {{tr("Total clients :"), "customers"},
                                             {tr("Total contrats :"), "contracts"},
                                             {tr("Total caisse :"), "cash"}}),
                       0, 2);
    figures->addWidget(group(tr("Véhicules :"), {{tr("Nombre des véhicules Actuel :"), "activeVehicles"},
                                                 {tr("Nombre des véhicules total :"), "allVehicles"},
                                                 {tr("Consommation totale :"), "expenses"}}),
                       0, 3);

    // The chain and oil changes of the vehicle picked.
    vehicle_ = new QComboBox;
    vehicle_->setObjectName(QStringLiteral("vehicle"));
    // Each entry shows the isolated registration and the mode, and carries the bare registration
    // as its data; showMileage() reads that data as a string.
    for (const fleet::VehicleChoice& choice : fleet::vehicleChoices(base_))
        vehicle_->addItem(isolated(choice.mate) + QStringLiteral("  ") + choice.mode, choice.mate);
    auto* vehicleBox = new QGroupBox(tr("Véhicule :"));
    auto* vehicleRow = new QVBoxLayout(vehicleBox);
    vehicleRow->addWidget(vehicle_);
    vehicleRow->addStretch(1);
    auto* mileage = new QHBoxLayout;
    mileage->addWidget(vehicleBox, 2);
    mileage->addWidget(group(tr("Chaine :"), {{tr("kilométrage actuel :"), "chainCurrent"},
                                              {tr("Prochaine kilométrage :"), "chainNext"}}),
                       1);
    mileage->addWidget(group(tr("Vidange :"), {{tr("kilométrage actuel :"), "oilCurrent"},
                                               {tr("Prochaine kilométrage :"), "oilNext"}}),
                       1);

    chartView_ = new QChartView;
    chartView_->setObjectName(QStringLiteral("chart"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumHeight(300);
    // showMonths() replaces this title with one naming the first and last month once filter() has
    // run.
    chartView_->chart()->setTitle(tr("Les douze derniers mois"));
    chartView_->chart()->legend()->setAlignment(Qt::AlignBottom);

    // The figures in a row, the vehicle's changes under them, and the months across the whole width.
    auto* body = new QVBoxLayout;
    body->addLayout(figures);
    body->addLayout(mileage);
    body->addWidget(chartView_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(8, 8, 8, 8);
    content->addLayout(body, 1);
    layout->addLayout(content, 1);

    // The lambda calls filter() with no argument, so its default date is taken afresh at each
    // click rather than when the screen was built.
    connect(filterButton, &QPushButton::clicked, this, [this] { filter(); });
    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
    // Only the mileage is read again when the vehicle changes; the other figures keep what the
    // last filter() showed.
    connect(vehicle_, &QComboBox::currentIndexChanged, this, &StatisticsScreen::showMileage);
    // Shows the first vehicle's mileage at opening, before any filter.
    showMileage();
    filterButton->setFocus();
}

StatisticsScreen::~StatisticsScreen() = default;

QLineEdit* StatisticsScreen::figure(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    // With no focus the figures are skipped by Tab and cannot be typed into, even by selection.
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(90);
    return field;
}

// Returns an empty string for a name that no figure has, and the text without the isolation marks,
// so callers compare plain figures.
QString StatisticsScreen::shown(const QString& name) const {
    const auto* field = findChild<QLineEdit*>(name);
    if (!field)
        return {};
    QString text = field->text();
    text.remove(QChar(0x2066)).remove(QChar(0x2069));
    return text;
}

QChart* StatisticsScreen::chart() const {
    return chartView_->chart();
}

// The months are read only when the figures were, so `problem` holds the first failure's message;
// on failure nothing on screen changes.
bool StatisticsScreen::filter(const QDate& today) {
    QString problem;
    const std::optional<Figures> figures = statistics_.figures(&problem);
    std::optional<QList<Month>> months;
    if (figures)
        months = statistics_.lastTwelveMonths(today, &problem);
    if (!figures || !months) {
        prompter().error(this, tr("Statistiques"), problem);
        return false;
    }
    // The name must be one that figure() was given; findChild returns null for any other name.
    const auto set = [this](const char* name, const QString& text) {
        findChild<QLineEdit*>(QLatin1String(name))->setText(text);
    };
    set("clients", whole(figures->clients));
    set("individualContracts", whole(figures->individualContracts));
    set("individualCash", amount(figures->individualCash));
    set("companies", whole(figures->companies));
    set("companyContracts", whole(figures->companyContracts));
    set("companyCash", amount(figures->companyCash));
    set("customers", whole(figures->customers()));
    set("contracts", whole(figures->contracts()));
    set("cash", amount(figures->cash()));
    set("activeVehicles", whole(figures->activeVehicles));
    set("allVehicles", whole(figures->allVehicles));
    set("expenses", amount(figures->expenses));
    // The picked vehicle's mileage is read again with the rest, so one Filter brings the whole
    // page up to date.
    showMileage();
    showMonths(*months);
    return true;
}

void StatisticsScreen::showMileage() {
    // The vehicle's registration is the combo's item data, not its shown text.
    const std::optional<VehicleMileage> mileage = statistics_.mileage(vehicle_->currentData().toString());
    const auto set = [this](const char* name, const std::optional<qint64>& value) {
        findChild<QLineEdit*>(QLatin1String(name))->setText(value ? whole(*value) : QString());
    };
    // A vehicle with no mileage read takes default-built Mileage values, and its colour is cleared
    // below.
    const Mileage chain = mileage ? mileage->chain : Mileage{};
    const Mileage oil = mileage ? mileage->oil : Mileage{};
    set("chainCurrent", chain.current);
    set("chainNext", chain.next);
    set("oilCurrent", oil.current);
    set("oilNext", oil.next);
    // The chain's change due shows red, one still ahead yellow; no vehicle, no colour.
    auto* current = findChild<QLineEdit*>(QStringLiteral("chainCurrent"));
    // The "due" property holds the same state as the colour in a readable form: true when due,
    // false when ahead, invalid when no vehicle.
    current->setProperty("due", mileage ? QVariant(chain.due()) : QVariant());
    current->setStyleSheet(!mileage ? QString()
                           : chain.due()
                               ? QStringLiteral("QLineEdit { background: #e74c3c; color: white; }")
                               : QStringLiteral("QLineEdit { background: #f4d03f; color: black; }"));
}

void StatisticsScreen::showMonths(const QList<Month>& months) {
    QChart* chart = chartView_->chart();
    // The previous filter's series and axes are taken off first, so repeated filters do not pile
    // them up.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);

    // Right to left under Arabic: the months read from the right, the newest at the left end, and the
    // amounts' axis on the right. A category axis cannot be reversed: the months are given in that order.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // The title below still reads the unreversed list, so it names the oldest month first in
    // either direction; `months` must hold at least one entry, as first() and last() are read.
    QList<Month> ordered = months;
    if (rightToLeft)
        std::reverse(ordered.begin(), ordered.end());

    // "AR" picks Arabic month names and any other code French, both for Algeria.
    const QLocale locale(languageCode_ == QLatin1String("AR") ? QLocale::Arabic : QLocale::French,
                         QLocale::Algeria);
    auto* series = new QBarSeries;
    // The pointer to a Month member picks each set's amount, so one loop builds all four sets.
    struct Bars {
        QString label;
        qint64 Month::*value;
        QColor colour;
    };
    QList<Bars> sets{
        {tr("Contrats particuliers"), &Month::individualRevenue, QColor(0x2e, 0x86, 0xc1)},
        {tr("Contrats entreprises"), &Month::companyRevenue, QColor(0x1a, 0xbc, 0x9c)},
        {tr("Consommations"), &Month::expenses, QColor(0xe6, 0x7e, 0x22)},
        {tr("Charges"), &Month::charges, QColor(0xc0, 0x39, 0x2b)},
    };
    // Each month's bars, and the legend with them, read from the right under Arabic too.
    if (rightToLeft)
        std::reverse(sets.begin(), sets.end());
    // The tallest bar across all sets and months sets the height of the amounts' axis.
    double highest = 0;
    for (const Bars& each : sets) {
        auto* set = new QBarSet(each.label);
        set->setColor(each.colour);
        for (const Month& month : ordered) {
            const double value = inDinars(month.*each.value);
            set->append(value);
            highest = std::max(highest, value);
        }
        series->append(set);
    }
    chart->addSeries(series);
    // The months' names alone under the bars: the title tells their years.
    const QString span = QStringLiteral("MMMM yyyy");
    chart->setTitle(tr("Les douze derniers mois : %1 – %2")
                        .arg(isolated(locale.toString(months.first().first, span)),
                             isolated(locale.toString(months.last().first, span))));

    QStringList categories;
    for (const Month& month : ordered)
        categories << locale.toString(month.first, QStringLiteral("MMM"));
    auto* monthsAxis = new QBarCategoryAxis;
    monthsAxis->append(categories);
    monthsAxis->setLabelsAngle(-45); // a month's whole name, however narrow the bars
    auto* amounts = new QValueAxis;
    // Leaves a tenth of headroom: a highest bar of 2000 gives 0 to 2200 before nice numbers round
    // it; with every bar at zero the range is 0 to 1, so the axis still has a span.
    amounts->setRange(0, highest > 0 ? highest * 1.1 : 1);
    // Axis labels show whole dinars.
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    amounts->applyNiceNumbers();
    amounts->setTitleText(tr("DA"));
    // The axes are added to the chart before they are attached, and the series was added at
    // addSeries above, as attachAxis needs both on the chart.
    chart->addAxis(monthsAxis, Qt::AlignBottom);
    chart->addAxis(amounts, rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    series->attachAxis(monthsAxis);
    series->attachAxis(amounts);
}

} // namespace accounts
