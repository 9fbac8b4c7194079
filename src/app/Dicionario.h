#pragma once

#include <QString>

// The dictionary file "AuxTra.txt": one entry a line, language code + "##" + the text as written
// in the program + "@@" + its translation.

struct ResultadoDicionario {
    int incluidas = 0;
    int ignoradas = 0; // lines that are no entry, or that the table cannot hold
};

// Adds the entry unless the language already has that text (found as the translation finds
// it, without regard to case); true when it was added. Runs in the caller's transaction or one
// of its own; throws platform::DbError.
bool GravarDados(const QString &codLin, const QString &textoOri, const QString &textoTra);

// Merges the file into the table in one transaction. UTF-8 or Windows-1252, CR LF or LF. Lines
// that are no entry are skipped and counted, never fatal: blank, without "##" or "@@" (or with
// "@@" first), a language code that is no number or is negative, an empty text, a text over 200
// characters, a NUL or other control character anywhere in the line.
// Throws platform::DbError, and nothing is written then.
ResultadoDicionario ImportarArquivoDicionario(const QString &arquivo);

// Writes the whole table to the file, in key order, UTF-8 with CR LF, replacing the file only
// when complete. Rows the format cannot carry (a text with a line break, a text as written
// holding "@@") are left out. Gives the number of lines, or -1 with `erro` set (the message,
// naming the file and the reason).
int GerarArquivoDicionario(const QString &arquivo, QString *erro = nullptr);
