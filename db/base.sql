-- Base form of the database (version 0): the shipped tables before any upgrade step.
PRAGMA journal_mode=DELETE;
BEGIN;
CREATE TABLE CONFIG (id TEXT, NOME TEXT, Atualizacao INTEGER);
INSERT INTO CONFIG (id, NOME, Atualizacao) VALUES ('', '', 0);
COMMIT;
