#pragma once

#include "reports/report.h"

#include <QList>
#include <QString>

namespace reports {

// Something a template can show of a report, as the template editor offers it to be inserted.
struct TemplateField {
    enum class Kind {
        Value,  // a text, a number, a date: {{Agence.nom_com}}
        Image,  // a picture from the base, shown only when there is one
        Record, // values read by their names, once: Agence, Cont.vehicule
        Band,   // rows repeated, {{#contrat_cli1}} ... {{/contrat_cli1}}, its fields named alone inside
    };

    Kind kind = Kind::Value;
    QString name; // as the data names it: "nom_com"
    QString path; // as a tag names it where it may be written: "Agence.nom_com", "cod_cont" inside its band
    QString meaning;             // in the interface language; the name itself when the program knows none
    QList<TemplateField> fields; // a record's or a band's

    bool isGroup() const { return kind == Kind::Record || kind == Kind::Band; }
    // The text that shows a value or an image; nothing for a group.
    QString tag() const;
    // What goes around the text a band repeats; nothing for anything else.
    QString opening() const;
    QString closing() const;
};

// Everything the report's data offers a template, dataset by dataset, read from the data itself so that no
// field is named that the program does not fill. A dataset of one row is a record; one of several rows (or
// none, or one the program repeats whatever its count) is a band. Within a group, values come first in the
// order a reader expects (a contract's number and dates before its client and vehicle), then nested groups.
// Two names that differ only by case and always hold the same value ("obs" and "OBS") are offered once, and
// a table carried whole in a row (Cont.vehicule) offers only what the row's own names do not already show.
QList<TemplateField> templateFields(const Report& report);

} // namespace reports
