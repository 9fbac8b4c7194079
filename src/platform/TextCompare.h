#pragma once

#include <QString>
#include <QStringView>

#include <string>

namespace platform {

// Text comparison as the database compares it (also registered as SQL collations, see
// Database.h), for code that sorts or matches in memory.

// Equal when the texts differ only in case, for all of Unicode ("joão" = "JOÃO"); accents count.
int compareNoCase(QStringView a, QStringView b);

// Names in Brazilian Portuguese order: letters first without regard to accents and case
// ("Álvaro" between "alice" and "Ana", "Çé" with the c's), then unaccented before accented, then
// lower case before upper case; texts that are still equal are ordered by their code points, so
// the order is total. The same on every machine (it does not depend on the system's locale data).
int comparePtBr(QStringView a, QStringView b);

// comparePtBr for sorting many texts in memory: each text's levels computed once, then compared
// (comparePtBr itself compares through these).
struct PtBrKey {
    QString text;
    std::u32string base;         // letters without accents and case
    mutable bool levels = false; // the two below are computed when first needed
    mutable QString folded;      // decomposed, without case
    mutable QString decomposed;  // decomposed
};
PtBrKey ptBrKey(QStringView s);
int comparePtBr(const PtBrKey &a, const PtBrKey &b);

// The first level of comparePtBr (letters without accents and case) appended to `out` in UTF-8,
// whose bytes compare as the letters do: for sorting long lists by plain byte comparison, with
// comparePtBr deciding only between texts whose bytes are equal.
void appendPtBrBase(QStringView s, std::string &out);
// The same for one code point, written at `out` (room for 4 bytes): the bytes written, 0 for a
// combining mark. For readers that decode a text themselves.
int ptBrBase(char32_t c, char *out);

// SQL LIKE without regard to case for all of Unicode: '%' any run, '_' one character; `escape`
// (when not null) makes the next character literal.
bool likeNoCase(QStringView pattern, QStringView text, QChar escape = QChar());

} // namespace platform
