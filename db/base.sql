-- The database in its base form (version 0): the shipped tables before any upgrade step, with the
-- rows that only the shipped file holds. The program's first start brings it to the current
-- version (src/data/UnDmWeb.cpp); columns, tables and keys that an upgrade step adds are not here.
--
-- Storage: STRICT tables, so that a value of the wrong kind is refused instead of stored.
--   Integer, AutoNumber          INTEGER (AutoNumber: INTEGER PRIMARY KEY AUTOINCREMENT)
--   Currency                     INTEGER, ten-thousandths (R$ 12,34 is 123400)
--   Double                       REAL
--   Date/Time                    TEXT, "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"
--   Text(n), Memo                TEXT; the length n (noted beside each column) is enforced where
--                                users type
--   Picture                      BLOB
-- Key columns are NOT NULL. The two keys named PrimaryKey are dropped by name by the upgrade:
-- the one of DVENDA is a unique index, the one of DiaLigacao a named table constraint (index
-- names are database-wide in SQLite, so both cannot be indexes).

PRAGMA journal_mode=DELETE;
PRAGMA foreign_keys=ON;
BEGIN;

CREATE TABLE CONFIG (
    id TEXT,                 -- 9
    NOME TEXT,               -- 100
    email TEXT,              -- 50
    endereco TEXT,           -- 50
    cidade TEXT,             -- 50
    cep TEXT,                -- 9
    desconto TEXT,           -- 10, a price column of Produtos
    telefone TEXT,           -- 50
    site TEXT                -- 50
) STRICT;

CREATE TABLE Cliente (
    cod_cli INTEGER NOT NULL PRIMARY KEY,
    nome TEXT,               -- 50
    dataini TEXT,
    mperda INTEGER,
    mmanter INTEGER,
    aniver TEXT,
    endereco TEXT,           -- 50
    cidade TEXT,             -- 50
    telefone TEXT,           -- 30
    obs TEXT,                -- 100
    dataapre TEXT,
    profissao TEXT,          -- 50
    fonepro TEXT,            -- 20
    celular TEXT,            -- 20
    email TEXT,              -- 50
    conjuge TEXT,            -- 50
    anivercasamento TEXT,
    Filhos TEXT,             -- 70
    indicadapor TEXT         -- 50
) STRICT;
-- Birthdays and wedding anniversaries are looked up by day and month in any year ("MM-DD" of
-- the ISO date): the reminders and the anniversary list.
CREATE INDEX IxClienteAniver ON Cliente (substr(aniver, 6, 5));
CREATE INDEX IxClienteAniverCasamento ON Cliente (substr(anivercasamento, 6, 5));

CREATE TABLE INDICACAO (
    COD_CLI INTEGER NOT NULL,
    ORDEM INTEGER NOT NULL,
    NOME TEXT,               -- 50
    TELEFONE TEXT,           -- 20
    OBS TEXT,                -- 50
    COD_SIT INTEGER,
    PRIMARY KEY (COD_CLI, ORDEM)
) STRICT;

CREATE TABLE Situacao (
    COD_SIT INTEGER NOT NULL PRIMARY KEY,
    DESC_SIT TEXT            -- 50
) STRICT;

CREATE TABLE Equipe (
    id TEXT NOT NULL PRIMARY KEY, -- 10, "99-9999999"
    nome TEXT,               -- 50
    dataini TEXT,
    aniver TEXT,
    endereco TEXT,           -- 50
    CEP TEXT,                -- 9, "99999-999"
    cidade TEXT,             -- 50
    telefone TEXT,           -- 30
    obs TEXT,                -- 100
    dataapre TEXT,
    indicadapor INTEGER,
    profissao TEXT,          -- 50
    fonepro TEXT,            -- 20
    celular TEXT,            -- 20
    email TEXT,              -- 50
    conjuge TEXT,            -- 50
    anivercasamento TEXT,
    Filhos TEXT,             -- 70
    "1PatrocinadorID" TEXT,  -- 10
    "1PatrocinadorNome" TEXT, -- 50
    "2PatrocinadorID" TEXT,  -- 10
    "2PatrocinadorNome" TEXT, -- 50
    supervisorID TEXT,       -- 10
    supervisorNome TEXT      -- 50
) STRICT;
CREATE INDEX IxEquipeAniver ON Equipe (substr(aniver, 6, 5));
CREATE INDEX IxEquipeContrato ON Equipe (substr(dataapre, 6, 5));

CREATE TABLE DiaLigacao (
    dia INTEGER NOT NULL,
    desc_dia TEXT,           -- 100
    CONSTRAINT PrimaryKey PRIMARY KEY (dia)
) STRICT;

CREATE TABLE TipoProduto (
    cod_tpr INTEGER NOT NULL PRIMARY KEY,
    desc_tpr TEXT            -- 50
) STRICT;

CREATE TABLE Produtos (
    Cod_pro INTEGER NOT NULL PRIMARY KEY,
    DESC_PRO TEXT,           -- 255
    Pontos REAL,
    Venda INTEGER,           -- Currency
    v25 INTEGER,             -- Currency
    V42 INTEGER,             -- Currency
    v50 INTEGER,             -- Currency
    estoque INTEGER,
    estoqueMin INTEGER,
    codquorv TEXT,           -- 5
    cod_tpr INTEGER
) STRICT;

CREATE TABLE TipoVenda (
    cod_tip INTEGER NOT NULL PRIMARY KEY,
    desc_tpv TEXT,           -- 30
    campo_tpv TEXT           -- 10, a price column of Produtos
) STRICT;

CREATE TABLE Venda (
    id_ven INTEGER NOT NULL PRIMARY KEY,
    cod_cli INTEGER,
    tipo INTEGER,
    data TEXT
) STRICT;
-- The sale forms find a customer's sale of a day; reports select sales by date.
CREATE INDEX IxVendaCliData ON Venda (cod_cli, data);
CREATE INDEX IxVendaData ON Venda (data);

CREATE TABLE DVENDA (
    ID_VEN INTEGER NOT NULL,
    COD_PRO INTEGER NOT NULL,
    QTD INTEGER,
    Custo INTEGER,           -- Currency
    Venda INTEGER            -- Currency
) STRICT;
CREATE UNIQUE INDEX PrimaryKey ON DVENDA (ID_VEN, COD_PRO);

-- No part of the program reads or writes it; the upgrade drops it.
CREATE TABLE Entrega (
    ID_VEN INTEGER,
    COD_PRO INTEGER,
    data TEXT,
    QTD INTEGER
) STRICT;

CREATE TABLE Compra (
    id_com INTEGER NOT NULL PRIMARY KEY,
    data TEXT,
    npedido INTEGER,
    Obs TEXT                 -- 255
) STRICT;

CREATE TABLE DCOMPRA (
    ID_COM INTEGER NOT NULL,
    COD_PRO INTEGER NOT NULL,
    QTD INTEGER,
    PRIMARY KEY (ID_COM, COD_PRO)
) STRICT;

CREATE TABLE Cheque (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    cod_cli INTEGER,
    Banco TEXT,              -- 3
    Agencia TEXT,            -- 20
    Conta TEXT,              -- 20
    Cheque TEXT,             -- 6
    Emissao TEXT,
    Vencimento TEXT,
    Valor INTEGER,           -- Currency
    Nome TEXT,               -- 50
    Destino TEXT             -- 50
) STRICT;
CREATE INDEX IxChequeVencimento ON Cheque (Vencimento);

CREATE TABLE BANCO (
    COD_BAN INTEGER NOT NULL PRIMARY KEY,
    DESC_BAN TEXT            -- 50
) STRICT;

CREATE TABLE Movimento (
    cod_con INTEGER NOT NULL,
    data TEXT NOT NULL,
    mes INTEGER,
    Ano INTEGER,
    Valor INTEGER,           -- Currency
    Pontos INTEGER,          -- Currency
    PRIMARY KEY (cod_con, data)
) STRICT;

CREATE TABLE Conta (
    cod_con INTEGER NOT NULL PRIMARY KEY,
    desc_con TEXT            -- 50
) STRICT;

CREATE TABLE Meses (
    cod_mes INTEGER NOT NULL PRIMARY KEY,
    nome_mes TEXT            -- 20
) STRICT;

-- The one configuration row: the distributor fills it in at the first start. The unit cost of
-- sale lines is read from the column named by desconto: the entry level of the sale types above 1.
INSERT INTO CONFIG (id, NOME, email, endereco, cidade, cep, desconto, telefone, site)
VALUES ('', '', '', '', '', '', 'v25', '', '');

-- Sale types 1 to 4 name the four price columns that exist before the upgrade.
INSERT INTO TipoVenda (cod_tip, desc_tpv, campo_tpv) VALUES
    (1, 'Cliente Final', 'Venda'),
    (2, 'Distribuidor (25%)', 'v25'),
    (3, 'Construtor do Sucesso (42%)', 'V42'),
    (4, 'Supervisor (50%)', 'v50');

INSERT INTO TipoProduto (cod_tpr, desc_tpr) VALUES
    (1, 'Nutrição Interna'),
    (2, 'Nutrição Externa');

INSERT INTO Meses (cod_mes, nome_mes) VALUES
    (1, 'Janeiro'), (2, 'Fevereiro'), (3, 'Março'), (4, 'Abril'), (5, 'Maio'), (6, 'Junho'),
    (7, 'Julho'), (8, 'Agosto'), (9, 'Setembro'), (10, 'Outubro'), (11, 'Novembro'),
    (12, 'Dezembro');

-- Call days of the internal nutrition (the upgrade makes them product type 1, gives days 28, 60,
-- 90 and 120 their postcards and adds day 150).
INSERT INTO DiaLigacao (dia, desc_dia) VALUES
    (2, '2º Dia'),
    (7, '7º Dia'),
    (14, '14º Dia'),
    (21, '21º Dia'),
    (28, '28º Dia'),
    (45, '45º Dia'),
    (60, '60º Dia'),
    (90, '90º Dia'),
    (120, '120º Dia');

COMMIT;
