-- The eighteen tables of a Tavorin base. The template base location.NEW is built from this file, and so is
-- every new base. Conventions, so that a bad value is refused by the base itself even if a screen errs:
--   text n      TEXT with a length check (never truncated)
--   yes/no      INTEGER 0/1
--   date        TEXT yyyy-MM-dd, a real calendar date
--   short/long  INTEGER within 16/32 bits
--   decimal     INTEGER, whole dinars
--   currency    INTEGER, ten-thousandths of a dinar
--   double      REAL;  memo TEXT;  blob BLOB
-- Keys and codes compare case-insensitively, as names do; an index on such a column inherits the collation.
-- A base of an older version is brought here by the upgrade steps of schema.cpp: a change below needs one.
PRAGMA user_version = 16;

-- The photo last: a column stored after it could not be read without reading the photo too.
CREATE TABLE vehicule (
    mate       TEXT COLLATE NOCASE CHECK (length(mate) <= 15),
    type       TEXT CHECK (length(type) <= 40),
    mode       TEXT CHECK (length(mode) <= 50),
    coul       TEXT CHECK (length(coul) <= 25),
    forc       INTEGER CHECK (forc BETWEEN -32768 AND 32767),
    carb       TEXT CHECK (length(carb) <= 15),
    nbr_pla    INTEGER CHECK (nbr_pla BETWEEN -32768 AND 32767),
    cat        TEXT CHECK (length(cat) <= 20),
    n_sha      TEXT CHECK (length(n_sha) <= 25),
    choix      INTEGER CHECK (choix IN (0, 1)),
    JOU        INTEGER CHECK (JOU BETWEEN -2147483648 AND 2147483647),
    SEM        INTEGER CHECK (SEM BETWEEN -2147483648 AND 2147483647),
    MOI        INTEGER CHECK (MOI BETWEEN -2147483648 AND 2147483647),
    ANS        INTEGER CHECK (ANS BETWEEN -2147483648 AND 2147483647),
    OBS        TEXT,
    z_kelo_ini REAL,
    z_nbr_kelo REAL,
    z_kelo_act REAL,
    z_pro_kelo REAL,
    c_kelo_ini REAL,
    c_nbr_kelo REAL,
    c_kelo_act REAL,
    c_pro_kelo REAL,
    despo      INTEGER CHECK (despo IN (0, 1)),
    Ale_vid    INTEGER CHECK (Ale_vid BETWEEN -2147483648 AND 2147483647),
    ale_che    INTEGER CHECK (ale_che BETWEEN -2147483648 AND 2147483647),
    DA_db_as   TEXT CHECK (date(DA_db_as, '+0 days') IS DA_db_as),
    da_fi_as   TEXT CHECK (date(da_fi_as, '+0 days') IS da_fi_as),
    da_db_sa   TEXT CHECK (date(da_db_sa, '+0 days') IS da_db_sa),
    da_fi_sc   TEXT CHECK (date(da_fi_sc, '+0 days') IS da_fi_sc),
    alr_as     INTEGER CHECK (alr_as BETWEEN -2147483648 AND 2147483647),
    alr_sc     INTEGER CHECK (alr_sc BETWEEN -2147483648 AND 2147483647),
    PHOTO      BLOB
) STRICT;
CREATE UNIQUE INDEX vehicule_mate ON vehicule (mate);
CREATE INDEX vehicule_despo_choix ON vehicule (despo, choix);
-- The active fleet in registration order: the price list reads it from here.
CREATE INDEX vehicule_choix_mate ON vehicule (choix, mate);
-- The alert counts, read from these alone.
CREATE INDEX vehicule_chain ON vehicule (ale_che, c_pro_kelo, c_kelo_act);
CREATE INDEX vehicule_oil ON vehicule (Ale_vid, z_pro_kelo, c_kelo_act);
CREATE INDEX vehicule_insurance ON vehicule (da_fi_as, alr_as);
CREATE INDEX vehicule_inspection ON vehicule (da_fi_sc, alr_sc);

CREATE TABLE client (
    cod_cli    TEXT COLLATE NOCASE CHECK (length(cod_cli) <= 6),
    nom        TEXT CHECK (length(nom) <= 30),
    prenom     TEXT CHECK (length(prenom) <= 30),
    dat_nai    TEXT CHECK (length(dat_nai) <= 50),
    lie_nai    TEXT CHECK (length(lie_nai) <= 50),
    adre       TEXT CHECK (length(adre) <= 50),
    prof       TEXT CHECK (length(prof) <= 25),
    tel_mai    TEXT CHECK (length(tel_mai) <= 15),
    gsm        TEXT CHECK (length(gsm) <= 15),
    gsm1       TEXT CHECK (length(gsm1) <= 15),
    gsm2       TEXT CHECK (length(gsm2) <= 255),
    num_pas    TEXT CHECK (length(num_pas) <= 15),
    dat_pas    TEXT CHECK (date(dat_pas, '+0 days') IS dat_pas),
    dai_pas    TEXT CHECK (length(dai_pas) <= 50),
    num_per    TEXT CHECK (length(num_per) <= 15),
    dat_per    TEXT CHECK (date(dat_per, '+0 days') IS dat_per),
    Dair_per   TEXT CHECK (length(Dair_per) <= 50),
    Type_per   TEXT CHECK (length(Type_per) <= 15),
    num_cart   TEXT CHECK (length(num_cart) <= 50),
    dat_cart   TEXT CHECK (date(dat_cart, '+0 days') IS dat_cart),
    dair_cart  TEXT CHECK (length(dair_cart) <= 50),
    pre_per    TEXT CHECK (length(pre_per) <= 20),
    nom_mer    TEXT CHECK (length(nom_mer) <= 30),
    interdit   INTEGER CHECK (interdit IN (0, 1)),
    motif_int  TEXT CHECK (length(motif_int) <= 100)
) STRICT;
CREATE UNIQUE INDEX client_cod_cli ON client (cod_cli);

CREATE TABLE Societe (
    cod_soc    TEXT COLLATE NOCASE CHECK (length(cod_soc) <= 6),
    res_soc    TEXT CHECK (length(res_soc) <= 50),
    nom_soc    TEXT CHECK (length(nom_soc) <= 100),
    mat_soc    TEXT CHECK (length(mat_soc) <= 100),
    adr_soc    TEXT CHECK (length(adr_soc) <= 60),
    RC         TEXT CHECK (length(RC) <= 15),
    nif        TEXT CHECK (length(nif) <= 20),
    TEL        TEXT CHECK (length(TEL) <= 12),
    FAX        TEXT CHECK (length(FAX) <= 12),
    interdit   INTEGER CHECK (interdit IN (0, 1)),
    motif_int  TEXT CHECK (length(motif_int) <= 100)
) STRICT;
CREATE UNIQUE INDEX Societe_cod_soc ON Societe (cod_soc);

CREATE TABLE CONTRAT_CLI (
    cod_cont   TEXT COLLATE NOCASE CHECK (length(cod_cont) <= 8),
    mate       TEXT COLLATE NOCASE CHECK (length(mate) <= 15),
    cod_cli    TEXT COLLATE NOCASE CHECK (length(cod_cli) <= 6),
    lie_deb    TEXT CHECK (length(lie_deb) <= 25),
    lie_fin    TEXT CHECK (length(lie_fin) <= 25),
    jou_deb    TEXT CHECK (date(jou_deb, '+0 days') IS jou_deb),
    jou_fin    TEXT CHECK (date(jou_fin, '+0 days') IS jou_fin),
    heu_deb    TEXT CHECK (length(heu_deb) <= 5),
    heu_fin    TEXT CHECK (length(heu_fin) <= 5),
    mon_loc    REAL,
    Tot_loc    REAL,
    dat_con    TEXT CHECK (date(dat_con, '+0 days') IS dat_con),
    Cod_che    TEXT COLLATE NOCASE CHECK (length(Cod_che) <= 3),
    obs        TEXT,
    kelo_dem   REAL,
    kelo_arr   REAL,
    qtt_gaz    INTEGER CHECK (qtt_gaz BETWEEN -2147483648 AND 2147483647),
    joure      INTEGER CHECK (joure BETWEEN -2147483648 AND 2147483647),
    mont_rota  INTEGER CHECK (mont_rota BETWEEN -2147483648 AND 2147483647)
) STRICT;
CREATE UNIQUE INDEX CONTRAT_CLI_cod_cont ON CONTRAT_CLI (cod_cont);
CREATE INDEX CONTRAT_CLI_cod_cli_jou_deb ON CONTRAT_CLI (cod_cli, jou_deb);
CREATE INDEX CONTRAT_CLI_mate ON CONTRAT_CLI (mate);
-- The contracts of a search counted from their customers: both join columns in one covering index.
CREATE INDEX CONTRAT_CLI_cod_cli_mate ON CONTRAT_CLI (cod_cli, mate);
-- Where a contract stands among those a search keeps, counted from its customers or its vehicles.
CREATE INDEX CONTRAT_CLI_cod_cli_cod_cont ON CONTRAT_CLI (cod_cli, cod_cont);
CREATE INDEX CONTRAT_CLI_mate_cod_cont ON CONTRAT_CLI (mate, cod_cont);
CREATE INDEX CONTRAT_CLI_Cod_che ON CONTRAT_CLI (Cod_che);
-- The contracts of a period, by date, with their totals: the lists of a period and the monthly revenue.
CREATE INDEX CONTRAT_CLI_dat_con ON CONTRAT_CLI (dat_con, Tot_loc);
-- A vehicle's contracts of a period.
CREATE INDEX CONTRAT_CLI_mate_dat_con ON CONTRAT_CLI (mate, dat_con);
-- The contracts over some weeks (the planning), and a vehicle's over some days (overlaps): by their last day.
CREATE INDEX CONTRAT_CLI_jou_fin ON CONTRAT_CLI (jou_fin, jou_deb);
CREATE INDEX CONTRAT_CLI_mate_jou_fin ON CONTRAT_CLI (mate, jou_fin, jou_deb);
-- The greatest sequence of the well-formed numbers, for the next number: one step down this index.
CREATE INDEX CONTRAT_CLI_sequence ON CONTRAT_CLI (substr(cod_cont, 4))
    WHERE cod_cont GLOB '[0-9][0-9]/[0-9][0-9][0-9][0-9][0-9]';

CREATE TABLE contrat_soc (
    cod_cont   TEXT COLLATE NOCASE CHECK (length(cod_cont) <= 8),
    mate       TEXT COLLATE NOCASE CHECK (length(mate) <= 15),
    cod_soc    TEXT COLLATE NOCASE CHECK (length(cod_soc) <= 6),
    lie_deb    TEXT CHECK (length(lie_deb) <= 25),
    lie_fin    TEXT CHECK (length(lie_fin) <= 25),
    jou_deb    TEXT CHECK (date(jou_deb, '+0 days') IS jou_deb),
    jou_fin    TEXT CHECK (date(jou_fin, '+0 days') IS jou_fin),
    heu_deb    TEXT CHECK (length(heu_deb) <= 5),
    heu_fin    TEXT CHECK (length(heu_fin) <= 5),
    mon_loc    REAL,
    Tot_loc    REAL,
    dat_con    TEXT CHECK (date(dat_con, '+0 days') IS dat_con),
    Cod_che    TEXT COLLATE NOCASE CHECK (length(Cod_che) <= 3),
    obs        TEXT,
    kelo_dem   REAL,
    kelo_arr   REAL,
    qtt_gaz    INTEGER CHECK (qtt_gaz BETWEEN -2147483648 AND 2147483647),
    joure      INTEGER CHECK (joure BETWEEN -2147483648 AND 2147483647),
    mont_rota  INTEGER CHECK (mont_rota BETWEEN -2147483648 AND 2147483647)
) STRICT;
CREATE UNIQUE INDEX contrat_soc_cod_cont ON contrat_soc (cod_cont);
CREATE INDEX contrat_soc_cod_soc_jou_deb ON contrat_soc (cod_soc, jou_deb);
CREATE INDEX contrat_soc_mate ON contrat_soc (mate);
CREATE INDEX contrat_soc_cod_soc_mate ON contrat_soc (cod_soc, mate);
CREATE INDEX contrat_soc_cod_soc_cod_cont ON contrat_soc (cod_soc, cod_cont);
CREATE INDEX contrat_soc_mate_cod_cont ON contrat_soc (mate, cod_cont);
CREATE INDEX contrat_soc_Cod_che ON contrat_soc (Cod_che);
CREATE INDEX contrat_soc_dat_con ON contrat_soc (dat_con, Tot_loc);
CREATE INDEX contrat_soc_mate_dat_con ON contrat_soc (mate, dat_con);
CREATE INDEX contrat_soc_jou_fin ON contrat_soc (jou_fin, jou_deb);
CREATE INDEX contrat_soc_mate_jou_fin ON contrat_soc (mate, jou_fin, jou_deb);
CREATE INDEX contrat_soc_sequence ON contrat_soc (substr(cod_cont, 4))
    WHERE cod_cont GLOB '[0-9][0-9]/[0-9][0-9][0-9][0-9][0-9]';

CREATE TABLE Chauffeur (
    cod_che     TEXT COLLATE NOCASE CHECK (length(cod_che) <= 3),
    nom_che     TEXT CHECK (length(nom_che) <= 50),
    pre_che     TEXT CHECK (length(pre_che) <= 50),
    dat_che     TEXT CHECK (length(dat_che) <= 10),
    lei_che     TEXT CHECK (length(lei_che) <= 50),
    adr         TEXT CHECK (length(adr) <= 50),
    num_per_che TEXT CHECK (length(num_per_che) <= 15),
    dat_per_che TEXT CHECK (length(dat_per_che) <= 10),
    dai_per_che TEXT CHECK (length(dai_per_che) <= 50),
    tel_che     TEXT CHECK (length(tel_che) <= 12)
) STRICT;
CREATE UNIQUE INDEX Chauffeur_cod_che ON Chauffeur (cod_che);

CREATE TABLE Facture (
    cod_fac    TEXT CHECK (length(cod_fac) <= 7),
    date_fac   TEXT CHECK (date(date_fac, '+0 days') IS date_fac),
    cod_soc    TEXT COLLATE NOCASE CHECK (length(cod_soc) <= 10),
    mate       TEXT COLLATE NOCASE CHECK (length(mate) <= 15),
    qtt        INTEGER CHECK (qtt BETWEEN -32768 AND 32767),
    PU         INTEGER,
    jeur       INTEGER CHECK (jeur BETWEEN -32768 AND 32767),
    total      INTEGER
) STRICT;
CREATE INDEX Facture_cod_fac ON Facture (cod_fac);
CREATE INDEX Facture_date_fac ON Facture (date_fac);
CREATE INDEX Facture_date_fac_cod_fac ON Facture (date_fac, cod_fac, total);

CREATE TABLE Date_facture (
    cod_fac    TEXT CHECK (length(cod_fac) <= 7),
    date_fac   TEXT CHECK (date(date_fac, '+0 days') IS date_fac),
    cod_soc    TEXT COLLATE NOCASE CHECK (length(cod_soc) <= 6),
    monto      INTEGER,
    letre      TEXT,
    letre_son  TEXT,
    cod_cont   TEXT COLLATE NOCASE CHECK (length(cod_cont) <= 8)
) STRICT;
CREATE INDEX Date_facture_cod_fac ON Date_facture (cod_fac);
CREATE INDEX Date_facture_date_fac ON Date_facture (date_fac);

CREATE TABLE Facure_pro (
    mate       TEXT COLLATE NOCASE CHECK (length(mate) <= 15),
    qtt        INTEGER CHECK (qtt BETWEEN -32768 AND 32767),
    PU         INTEGER,
    jeur       INTEGER CHECK (jeur BETWEEN -32768 AND 32767)
) STRICT;

CREATE TABLE Soc_fac_pro (
    Nom_soc    TEXT CHECK (length(Nom_soc) <= 100),
    Adr        TEXT CHECK (length(Adr) <= 50)
) STRICT;

CREATE TABLE Voiture_consomation (
    cod_mat    TEXT COLLATE NOCASE CHECK (length(cod_mat) <= 15),
    typ_con    TEXT CHECK (length(typ_con) <= 60),
    dat_con    TEXT CHECK (date(dat_con, '+0 days') IS dat_con),
    obs_con    TEXT CHECK (length(obs_con) <= 60),
    pri_con    INTEGER
) STRICT;
CREATE INDEX Voiture_consomation_cod_mat ON Voiture_consomation (cod_mat);
-- The expenses of a period, by date: their list reads a range of it, in its order.
CREATE INDEX Voiture_consomation_dat_con ON Voiture_consomation (dat_con);

-- orth_mont: how the invoices spell amounts in French words, none or 0 as they always have (DEUX MILLES),
-- 1 in standard French (DEUX MILLE).
CREATE TABLE Agence (
    nom_com    TEXT CHECK (length(nom_com) <= 40),
    NOM_com1   TEXT CHECK (length(NOM_com1) <= 30),
    NOM        TEXT CHECK (length(NOM) <= 25),
    PREN       TEXT CHECK (length(PREN) <= 25),
    ADR        TEXT CHECK (length(ADR) <= 100),
    NIS        TEXT CHECK (length(NIS) <= 15),
    RC         TEXT CHECK (length(RC) <= 12),
    N_artr     TEXT CHECK (length(N_artr) <= 11),
    cod_act    TEXT CHECK (length(cod_act) <= 6),
    Lib_act    TEXT CHECK (length(Lib_act) <= 200),
    NIF        TEXT CHECK (length(NIF) <= 15),
    ccp        TEXT CHECK (length(ccp) <= 22),
    Agenc      TEXT CHECK (length(Agenc) <= 10),
    TEL        TEXT CHECK (length(TEL) <= 13),
    MOB        TEXT CHECK (length(MOB) <= 15),
    MOB1       TEXT CHECK (length(MOB1) <= 15),
    FAX        TEXT CHECK (length(FAX) <= 15),
    log        BLOB,
    log1       BLOB,
    WILAYA     TEXT CHECK (length(WILAYA) <= 30),
    orth_mont  INTEGER CHECK (orth_mont IN (0, 1)),
    ans_permis INTEGER CHECK (ans_permis BETWEEN 0 AND 50),
    age_min    INTEGER CHECK (age_min BETWEEN 0 AND 99)
) STRICT;

CREATE TABLE Charge (
    NUM_CHA    INTEGER CHECK (NUM_CHA BETWEEN -2147483648 AND 2147483647),
    CHARGE     TEXT COLLATE NOCASE CHECK (length(CHARGE) <= 50),
    DAT_charg  TEXT CHECK (date(DAT_charg, '+0 days') IS DAT_charg),
    MONTANT    INTEGER,
    OBS        TEXT CHECK (length(OBS) <= 60)
) STRICT;
CREATE UNIQUE INDEX Charge_NUM_CHA ON Charge (NUM_CHA);
-- The charges of a period, by date.
CREATE INDEX Charge_DAT_charg ON Charge (DAT_charg);

CREATE TABLE Tbale_charg (
    charge     TEXT COLLATE NOCASE CHECK (length(charge) <= 50)
) STRICT;

CREATE TABLE reservation (
    mate       TEXT COLLATE NOCASE CHECK (length(mate) <= 12),
    cod_cli    TEXT COLLATE NOCASE CHECK (length(cod_cli) <= 6),
    dat_res    TEXT CHECK (date(dat_res, '+0 days') IS dat_res),
    dat_fin    TEXT CHECK (date(dat_fin, '+0 days') IS dat_fin),
    mat_soi_a  TEXT CHECK (length(mat_soi_a) <= 10),
    mat_soi_b  TEXT CHECK (length(mat_soi_b) <= 10),
    note       TEXT CHECK (length(note) <= 100)
) STRICT;
CREATE INDEX reservation_cod_cli ON reservation (cod_cli);
-- A vehicle's bookings by their first day (overlaps), and the bookings still to come (the planning).
CREATE INDEX reservation_mate_dat_res ON reservation (mate, dat_res, dat_fin);
CREATE INDEX reservation_dat_fin ON reservation (dat_fin, dat_res);

CREATE TABLE Passe (
    Mot        TEXT CHECK (length(Mot) <= 50)
) STRICT;

-- The people who may sign in. role: 0 manager, 1 agent. mot_passe: an Argon2id hash (libsodium's
-- crypto_pwhash_str), never the password. actif: 0 for someone who may no longer sign in.
CREATE TABLE utilisateur (
    nom        TEXT COLLATE NOCASE NOT NULL CHECK (length(nom) <= 30) CHECK (nom <> ''),
    role       INTEGER NOT NULL CHECK (role IN (0, 1)),
    mot_passe  TEXT NOT NULL CHECK (length(mot_passe) <= 255) CHECK (mot_passe <> ''),
    actif      INTEGER NOT NULL CHECK (actif IN (0, 1))
) STRICT;
CREATE UNIQUE INDEX utilisateur_nom ON utilisateur (nom);

-- One row for every row a write added, changed or removed, written in that write's transaction; the program
-- never changes or removes one. quand: local time yyyy-MM-ddTHH:mm:ss. qui: who was signed in (none without
-- users). cle: the row's key as the journal screen shows it. operation: 0 added, 1 changed, 2 removed.
-- avant, apres: JSON objects column → value, the whole row when added or removed, the changed columns when
-- changed.
CREATE TABLE journal (
    num        INTEGER PRIMARY KEY,
    quand      TEXT NOT NULL CHECK (length(quand) = 19),
    qui        TEXT COLLATE NOCASE CHECK (length(qui) <= 30),
    tabl       TEXT COLLATE NOCASE NOT NULL CHECK (length(tabl) <= 30) CHECK (tabl <> ''),
    cle        TEXT COLLATE NOCASE CHECK (length(cle) <= 100),
    operation  INTEGER NOT NULL CHECK (operation IN (0, 1, 2)),
    avant      TEXT,
    apres      TEXT
) STRICT;
-- One index, always appended at its end, so that a write pays little for its journal: it orders a period
-- newest first and holds what the journal's filters (user, table, key) and its grid read.
CREATE INDEX journal_quand_num ON journal (quand, num, qui, tabl, cle, operation);
