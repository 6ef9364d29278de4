-- The eighteen tables of a Tavorin base kept on a PostgreSQL server (15 or later): schema.sql's tables, columns,
-- checks and indexes with the same names and meanings, in PostgreSQL's words. test_schema_engines compares the
-- two column by column and index by index: a change to one needs the same change here, and a new version.
--   names       unquoted, as in schema.sql: PostgreSQL keeps them in lower case, and every query of the program
--               finds them spelled either way
--   text n      text with a length check (never truncated)
--   yes/no      integer 0/1
--   date        text yyyy-MM-dd, a real calendar date (is_iso_date below)
--   short       integer within 16 bits;  long  integer, whose own range is the check
--   decimal     bigint, whole dinars;  currency  bigint, ten-thousandths of a dinar
--   double      double precision;  memo text;  blob bytea
-- Keys and codes compare case-insensitively through the collation nocase below, as schema.sql's COLLATE NOCASE
-- columns do; an index on such a column inherits it, so a unique key refuses "ab-1" beside "AB-1".
-- The statements are split at each ";": none may hold one inside.

-- PostgreSQL has no user_version: the version is the one row of this table, changed by an upgrade in the same
-- transaction as its steps.
CREATE TABLE tavorin_schema (
    version    integer NOT NULL CHECK (version >= 1)
);
CREATE UNIQUE INDEX tavorin_schema_one_row ON tavorin_schema ((true));
INSERT INTO tavorin_schema (version) VALUES (16);

-- Case-insensitive and accent-sensitive (ICU's comparison at its second level), the same on every server
-- whatever its own locale. Being nondeterministic, it makes equality and unique indexes ignore case: a
-- deterministic collation only orders that way, and citext would turn a key compared with plain text back into
-- a case-sensitive comparison without a word, where this collation still wins over the plain text's. Where
-- SQLite's NOCASE folds only A to Z, it folds every letter that has a case ("é" is "É"). PostgreSQL neither
-- matches a pattern nor looks for a part of a text under it (LIKE, ~, strpos): such a condition on one of these
-- columns names the byte collation "C", as the sequence indexes below do.
CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false);

-- Whether `value` is an ISO date yyyy-MM-dd of the calendar ("2024-02-29" is, "2026-02-30" and "2026-2-01" are
-- not), as SQLite's date(value, '+0 days') IS value says; NULL is left to the column (no date).
CREATE FUNCTION is_iso_date(value text) RETURNS boolean
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    RETURN CASE
        WHEN (value COLLATE "C") !~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$' THEN false
        WHEN substr(value, 6, 2)::integer IN (4, 6, 9, 11) THEN substr(value, 9, 2)::integer <= 30
        WHEN substr(value, 6, 2)::integer <> 2 THEN true
        WHEN substr(value, 1, 4)::integer % 4 = 0
            AND (substr(value, 1, 4)::integer % 100 <> 0 OR substr(value, 1, 4)::integer % 400 = 0)
            THEN substr(value, 9, 2)::integer <= 29
        ELSE substr(value, 9, 2)::integer <= 28
    END;

-- The photo last, as in schema.sql.
CREATE TABLE vehicule (
    mate       text COLLATE nocase CHECK (length(mate) <= 15),
    type       text CHECK (length(type) <= 40),
    mode       text CHECK (length(mode) <= 50),
    coul       text CHECK (length(coul) <= 25),
    forc       integer CHECK (forc BETWEEN -32768 AND 32767),
    carb       text CHECK (length(carb) <= 15),
    nbr_pla    integer CHECK (nbr_pla BETWEEN -32768 AND 32767),
    cat        text CHECK (length(cat) <= 20),
    n_sha      text CHECK (length(n_sha) <= 25),
    choix      integer CHECK (choix IN (0, 1)),
    JOU        integer,
    SEM        integer,
    MOI        integer,
    ANS        integer,
    OBS        text,
    z_kelo_ini double precision,
    z_nbr_kelo double precision,
    z_kelo_act double precision,
    z_pro_kelo double precision,
    c_kelo_ini double precision,
    c_nbr_kelo double precision,
    c_kelo_act double precision,
    c_pro_kelo double precision,
    despo      integer CHECK (despo IN (0, 1)),
    Ale_vid    integer,
    ale_che    integer,
    DA_db_as   text CHECK (is_iso_date(DA_db_as)),
    da_fi_as   text CHECK (is_iso_date(da_fi_as)),
    da_db_sa   text CHECK (is_iso_date(da_db_sa)),
    da_fi_sc   text CHECK (is_iso_date(da_fi_sc)),
    alr_as     integer,
    alr_sc     integer,
    PHOTO      bytea
);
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
    cod_cli    text COLLATE nocase CHECK (length(cod_cli) <= 6),
    nom        text CHECK (length(nom) <= 30),
    prenom     text CHECK (length(prenom) <= 30),
    dat_nai    text CHECK (length(dat_nai) <= 50),
    lie_nai    text CHECK (length(lie_nai) <= 50),
    adre       text CHECK (length(adre) <= 50),
    prof       text CHECK (length(prof) <= 25),
    tel_mai    text CHECK (length(tel_mai) <= 15),
    gsm        text CHECK (length(gsm) <= 15),
    gsm1       text CHECK (length(gsm1) <= 15),
    gsm2       text CHECK (length(gsm2) <= 255),
    num_pas    text CHECK (length(num_pas) <= 15),
    dat_pas    text CHECK (is_iso_date(dat_pas)),
    dai_pas    text CHECK (length(dai_pas) <= 50),
    num_per    text CHECK (length(num_per) <= 15),
    dat_per    text CHECK (is_iso_date(dat_per)),
    Dair_per   text CHECK (length(Dair_per) <= 50),
    Type_per   text CHECK (length(Type_per) <= 15),
    num_cart   text CHECK (length(num_cart) <= 50),
    dat_cart   text CHECK (is_iso_date(dat_cart)),
    dair_cart  text CHECK (length(dair_cart) <= 50),
    pre_per    text CHECK (length(pre_per) <= 20),
    nom_mer    text CHECK (length(nom_mer) <= 30),
    interdit   integer CHECK (interdit IN (0, 1)),
    motif_int  text CHECK (length(motif_int) <= 100)
);
CREATE UNIQUE INDEX client_cod_cli ON client (cod_cli);

CREATE TABLE Societe (
    cod_soc    text COLLATE nocase CHECK (length(cod_soc) <= 6),
    res_soc    text CHECK (length(res_soc) <= 50),
    nom_soc    text CHECK (length(nom_soc) <= 100),
    mat_soc    text CHECK (length(mat_soc) <= 100),
    adr_soc    text CHECK (length(adr_soc) <= 60),
    RC         text CHECK (length(RC) <= 15),
    nif        text CHECK (length(nif) <= 20),
    TEL        text CHECK (length(TEL) <= 12),
    FAX        text CHECK (length(FAX) <= 12),
    interdit   integer CHECK (interdit IN (0, 1)),
    motif_int  text CHECK (length(motif_int) <= 100)
);
CREATE UNIQUE INDEX Societe_cod_soc ON Societe (cod_soc);

CREATE TABLE CONTRAT_CLI (
    cod_cont   text COLLATE nocase CHECK (length(cod_cont) <= 8),
    mate       text COLLATE nocase CHECK (length(mate) <= 15),
    cod_cli    text COLLATE nocase CHECK (length(cod_cli) <= 6),
    lie_deb    text CHECK (length(lie_deb) <= 25),
    lie_fin    text CHECK (length(lie_fin) <= 25),
    jou_deb    text CHECK (is_iso_date(jou_deb)),
    jou_fin    text CHECK (is_iso_date(jou_fin)),
    heu_deb    text CHECK (length(heu_deb) <= 5),
    heu_fin    text CHECK (length(heu_fin) <= 5),
    mon_loc    double precision,
    Tot_loc    double precision,
    dat_con    text CHECK (is_iso_date(dat_con)),
    Cod_che    text COLLATE nocase CHECK (length(Cod_che) <= 3),
    obs        text,
    kelo_dem   double precision,
    kelo_arr   double precision,
    qtt_gaz    integer,
    joure      integer,
    mont_rota  integer
);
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
-- The greatest sequence of the well-formed numbers, for the next number: one step down this index. The pattern
-- is schema.sql's written as an anchored regular expression; both sides compare bytes, as SQLite does for a
-- GLOB and for an expression, and PostgreSQL matches no pattern under a case-insensitive collation.
CREATE INDEX CONTRAT_CLI_sequence ON CONTRAT_CLI ((substr(cod_cont, 4) COLLATE "C"))
    WHERE (cod_cont COLLATE "C") ~ '^[0-9][0-9]/[0-9][0-9][0-9][0-9][0-9]$';

CREATE TABLE contrat_soc (
    cod_cont   text COLLATE nocase CHECK (length(cod_cont) <= 8),
    mate       text COLLATE nocase CHECK (length(mate) <= 15),
    cod_soc    text COLLATE nocase CHECK (length(cod_soc) <= 6),
    lie_deb    text CHECK (length(lie_deb) <= 25),
    lie_fin    text CHECK (length(lie_fin) <= 25),
    jou_deb    text CHECK (is_iso_date(jou_deb)),
    jou_fin    text CHECK (is_iso_date(jou_fin)),
    heu_deb    text CHECK (length(heu_deb) <= 5),
    heu_fin    text CHECK (length(heu_fin) <= 5),
    mon_loc    double precision,
    Tot_loc    double precision,
    dat_con    text CHECK (is_iso_date(dat_con)),
    Cod_che    text COLLATE nocase CHECK (length(Cod_che) <= 3),
    obs        text,
    kelo_dem   double precision,
    kelo_arr   double precision,
    qtt_gaz    integer,
    joure      integer,
    mont_rota  integer
);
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
CREATE INDEX contrat_soc_sequence ON contrat_soc ((substr(cod_cont, 4) COLLATE "C"))
    WHERE (cod_cont COLLATE "C") ~ '^[0-9][0-9]/[0-9][0-9][0-9][0-9][0-9]$';

CREATE TABLE Chauffeur (
    cod_che     text COLLATE nocase CHECK (length(cod_che) <= 3),
    nom_che     text CHECK (length(nom_che) <= 50),
    pre_che     text CHECK (length(pre_che) <= 50),
    dat_che     text CHECK (length(dat_che) <= 10),
    lei_che     text CHECK (length(lei_che) <= 50),
    adr         text CHECK (length(adr) <= 50),
    num_per_che text CHECK (length(num_per_che) <= 15),
    dat_per_che text CHECK (length(dat_per_che) <= 10),
    dai_per_che text CHECK (length(dai_per_che) <= 50),
    tel_che     text CHECK (length(tel_che) <= 12)
);
CREATE UNIQUE INDEX Chauffeur_cod_che ON Chauffeur (cod_che);

CREATE TABLE Facture (
    cod_fac    text CHECK (length(cod_fac) <= 7),
    date_fac   text CHECK (is_iso_date(date_fac)),
    cod_soc    text COLLATE nocase CHECK (length(cod_soc) <= 10),
    mate       text COLLATE nocase CHECK (length(mate) <= 15),
    qtt        integer CHECK (qtt BETWEEN -32768 AND 32767),
    PU         bigint,
    jeur       integer CHECK (jeur BETWEEN -32768 AND 32767),
    total      bigint
);
CREATE INDEX Facture_cod_fac ON Facture (cod_fac);
CREATE INDEX Facture_date_fac ON Facture (date_fac);
CREATE INDEX Facture_date_fac_cod_fac ON Facture (date_fac, cod_fac, total);

CREATE TABLE Date_facture (
    cod_fac    text CHECK (length(cod_fac) <= 7),
    date_fac   text CHECK (is_iso_date(date_fac)),
    cod_soc    text COLLATE nocase CHECK (length(cod_soc) <= 6),
    monto      bigint,
    letre      text,
    letre_son  text,
    cod_cont   text COLLATE nocase CHECK (length(cod_cont) <= 8)
);
CREATE INDEX Date_facture_cod_fac ON Date_facture (cod_fac);
CREATE INDEX Date_facture_date_fac ON Date_facture (date_fac);

CREATE TABLE Facure_pro (
    mate       text COLLATE nocase CHECK (length(mate) <= 15),
    qtt        integer CHECK (qtt BETWEEN -32768 AND 32767),
    PU         bigint,
    jeur       integer CHECK (jeur BETWEEN -32768 AND 32767)
);

CREATE TABLE Soc_fac_pro (
    Nom_soc    text CHECK (length(Nom_soc) <= 100),
    Adr        text CHECK (length(Adr) <= 50)
);

CREATE TABLE Voiture_consomation (
    cod_mat    text COLLATE nocase CHECK (length(cod_mat) <= 15),
    typ_con    text CHECK (length(typ_con) <= 60),
    dat_con    text CHECK (is_iso_date(dat_con)),
    obs_con    text CHECK (length(obs_con) <= 60),
    pri_con    bigint
);
CREATE INDEX Voiture_consomation_cod_mat ON Voiture_consomation (cod_mat);
-- The expenses of a period, by date: their list reads a range of it, in its order.
CREATE INDEX Voiture_consomation_dat_con ON Voiture_consomation (dat_con);

-- orth_mont: how the invoices spell amounts in French words, none or 0 as they always have (DEUX MILLES),
-- 1 in standard French (DEUX MILLE).
CREATE TABLE Agence (
    nom_com    text CHECK (length(nom_com) <= 40),
    NOM_com1   text CHECK (length(NOM_com1) <= 30),
    NOM        text CHECK (length(NOM) <= 25),
    PREN       text CHECK (length(PREN) <= 25),
    ADR        text CHECK (length(ADR) <= 100),
    NIS        text CHECK (length(NIS) <= 15),
    RC         text CHECK (length(RC) <= 12),
    N_artr     text CHECK (length(N_artr) <= 11),
    cod_act    text CHECK (length(cod_act) <= 6),
    Lib_act    text CHECK (length(Lib_act) <= 200),
    NIF        text CHECK (length(NIF) <= 15),
    ccp        text CHECK (length(ccp) <= 22),
    Agenc      text CHECK (length(Agenc) <= 10),
    TEL        text CHECK (length(TEL) <= 13),
    MOB        text CHECK (length(MOB) <= 15),
    MOB1       text CHECK (length(MOB1) <= 15),
    FAX        text CHECK (length(FAX) <= 15),
    log        bytea,
    log1       bytea,
    WILAYA     text CHECK (length(WILAYA) <= 30),
    orth_mont  integer CHECK (orth_mont IN (0, 1)),
    ans_permis integer CHECK (ans_permis BETWEEN 0 AND 50),
    age_min    integer CHECK (age_min BETWEEN 0 AND 99)
);

CREATE TABLE Charge (
    NUM_CHA    integer,
    CHARGE     text COLLATE nocase CHECK (length(CHARGE) <= 50),
    DAT_charg  text CHECK (is_iso_date(DAT_charg)),
    MONTANT    bigint,
    OBS        text CHECK (length(OBS) <= 60)
);
CREATE UNIQUE INDEX Charge_NUM_CHA ON Charge (NUM_CHA);
-- The charges of a period, by date.
CREATE INDEX Charge_DAT_charg ON Charge (DAT_charg);

CREATE TABLE Tbale_charg (
    charge     text COLLATE nocase CHECK (length(charge) <= 50)
);

CREATE TABLE reservation (
    mate       text COLLATE nocase CHECK (length(mate) <= 12),
    cod_cli    text COLLATE nocase CHECK (length(cod_cli) <= 6),
    dat_res    text CHECK (is_iso_date(dat_res)),
    dat_fin    text CHECK (is_iso_date(dat_fin)),
    mat_soi_a  text CHECK (length(mat_soi_a) <= 10),
    mat_soi_b  text CHECK (length(mat_soi_b) <= 10),
    note       text CHECK (length(note) <= 100)
);
CREATE INDEX reservation_cod_cli ON reservation (cod_cli);
-- A vehicle's bookings by their first day (overlaps), and the bookings still to come (the planning).
CREATE INDEX reservation_mate_dat_res ON reservation (mate, dat_res, dat_fin);
CREATE INDEX reservation_dat_fin ON reservation (dat_fin, dat_res);

CREATE TABLE Passe (
    Mot        text CHECK (length(Mot) <= 50)
);

-- The people who may sign in. role: 0 manager, 1 agent. mot_passe: an Argon2id hash, never the password.
CREATE TABLE utilisateur (
    nom        text COLLATE nocase NOT NULL CHECK (length(nom) <= 30) CHECK (nom <> ''),
    role       integer NOT NULL CHECK (role IN (0, 1)),
    mot_passe  text NOT NULL CHECK (length(mot_passe) <= 255) CHECK (mot_passe <> ''),
    actif      integer NOT NULL CHECK (actif IN (0, 1))
);
CREATE UNIQUE INDEX utilisateur_nom ON utilisateur (nom);

-- One row for every row a write added, changed or removed, written in that write's transaction.
CREATE TABLE journal (
    num        bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    quand      text NOT NULL CHECK (length(quand) = 19),
    qui        text COLLATE nocase CHECK (length(qui) <= 30),
    tabl       text COLLATE nocase NOT NULL CHECK (length(tabl) <= 30) CHECK (tabl <> ''),
    cle        text COLLATE nocase CHECK (length(cle) <= 100),
    operation  integer NOT NULL CHECK (operation IN (0, 1, 2)),
    avant      text,
    apres      text
);
-- One index, always appended at its end, so that a write pays little for its journal: it orders a period
-- newest first and holds what the journal's filters (user, table, key) and its grid read.
CREATE INDEX journal_quand_num ON journal (quand, num, qui, tabl, cle, operation);
