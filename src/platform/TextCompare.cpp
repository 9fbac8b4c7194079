#include "platform/TextCompare.h"

#include <QList>

#include <array>

namespace platform {

namespace {

QList<char32_t> foldedCodePoints(QStringView s)
{
    QList<char32_t> out;
    out.reserve(s.size());
    for (char32_t c : s.toUcs4())
        out.append(QChar::toCaseFolded(c));
    return out;
}

bool isAscii(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// A letter without accent and case, for the first level of the pt_BR order ('Ã' -> 'a').
char32_t baseLetter(char32_t c)
{
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    // Latin letters, the ones names are written with, from a table made once.
    static const auto latin = [] {
        std::array<char32_t, 0x250> t{};
        for (char32_t i = 0; i < t.size(); ++i) {
            char32_t b = i;
            while (QChar::decompositionTag(b) == QChar::Canonical)
                b = QChar::decomposition(b).toUcs4().value(0, b);
            t[i] = QChar::toCaseFolded(b);
        }
        return t;
    }();
    if (c < latin.size())
        return latin[c];
    char32_t b = c;
    while (QChar::decompositionTag(b) == QChar::Canonical)
        b = QChar::decomposition(b).toUcs4().value(0, b);
    return QChar::toCaseFolded(b);
}

// Combining marks (accents written apart) do not count at the first level.
bool isMark(char32_t c) { return c >= 0x300 && QChar::category(c) == QChar::Mark_NonSpacing; }

// UTF-8, whose bytes compare as the code points do: the bytes written at `out`.
int toUtf8(char32_t c, char *out)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

// Walks a text letter by letter at the first level: accents (combining marks) dropped.
class BaseLetters {
public:
    explicit BaseLetters(QStringView s) : m_s(s) {}
    // The next letter, or -1 at the end.
    qint64 next()
    {
        while (m_i < m_s.size()) {
            char32_t c = m_s[m_i++].unicode();
            if (QChar::isHighSurrogate(c) && m_i < m_s.size() && m_s[m_i].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), m_s[m_i++].unicode());
            if (isMark(c))
                continue;
            return baseLetter(c);
        }
        return -1;
    }

private:
    QStringView m_s;
    qsizetype m_i = 0;
};

int sign(int v) { return (v > 0) - (v < 0); }

} // namespace

int compareNoCase(QStringView a, QStringView b) { return sign(a.compare(b, Qt::CaseInsensitive)); }

int comparePtBr(QStringView a, QStringView b)
{
    // Most names differ in their first letters: compare those without building any text.
    BaseLetters la(a), lb(b);
    for (;;) {
        const qint64 x = la.next(), y = lb.next();
        if (x != y)
            return x < y ? -1 : 1;
        if (x < 0)
            break;
    }
    const bool ascii = isAscii(a) && isAscii(b);
    const QString da = ascii ? a.toString() : a.toString().normalized(QString::NormalizationForm_D);
    const QString db = ascii ? b.toString() : b.toString().normalized(QString::NormalizationForm_D);
    // Accents: the unaccented text first.
    if (int c = da.toCaseFolded().compare(db.toCaseFolded()))
        return sign(c);
    // Case: lower case before upper case, the reverse of the code points.
    if (int c = da.compare(db))
        return -sign(c);
    return sign(a.compare(b));
}

PtBrKey ptBrKey(QStringView s)
{
    PtBrKey k;
    k.text = s.toString();
    BaseLetters letters(s);
    for (qint64 c = letters.next(); c >= 0; c = letters.next())
        k.base.push_back(char32_t(c));
    return k;
}

void appendPtBrBase(QStringView s, std::string &out)
{
    BaseLetters letters(s);
    char bytes[4];
    for (qint64 c = letters.next(); c >= 0; c = letters.next())
        out.append(bytes, size_t(toUtf8(char32_t(c), bytes)));
}

int ptBrBase(char32_t c, char *out) { return isMark(c) ? 0 : toUtf8(baseLetter(c), out); }

// The levels of comparePtBr(QStringView, QStringView); the later ones, needed only between
// texts with the same letters, are computed the first time they are.
int comparePtBr(const PtBrKey &a, const PtBrKey &b)
{
    if (int c = a.base.compare(b.base))
        return sign(c);
    if (a.text == b.text)
        return 0;
    for (const PtBrKey *k : {&a, &b}) {
        if (!k->levels) {
            k->decomposed = isAscii(k->text) ? k->text : k->text.normalized(QString::NormalizationForm_D);
            k->folded = k->decomposed.toCaseFolded();
            k->levels = true;
        }
    }
    // Accents: the unaccented text first.
    if (int c = a.folded.compare(b.folded))
        return sign(c);
    // Case: lower case before upper case, the reverse of the code points.
    if (int c = a.decomposed.compare(b.decomposed))
        return -sign(c);
    return sign(a.text.compare(b.text));
}

bool likeNoCase(QStringView pattern, QStringView text, QChar escape)
{
    enum Kind { Literal, One, Any };
    struct Token {
        Kind kind;
        char32_t ch;
    };
    const QList<char32_t> p = foldedCodePoints(pattern);
    const char32_t esc = escape.isNull() ? 0 : QChar::toCaseFolded(char32_t(escape.unicode()));
    QList<Token> tokens;
    tokens.reserve(p.size());
    for (qsizetype i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (esc && c == esc && i + 1 < p.size())
            tokens.append({Literal, p[++i]});
        else if (c == U'%') {
            if (tokens.isEmpty() || tokens.last().kind != Any)
                tokens.append({Any, 0});
        } else if (c == U'_')
            tokens.append({One, 0});
        else
            tokens.append({Literal, c});
    }
    const QList<char32_t> s = foldedCodePoints(text);

    // Greedy match with one backtrack point: the last '%' seen. Linear in practice, at worst
    // pattern length times text length, never exponential.
    qsizetype pi = 0, si = 0, starP = -1, starS = 0;
    while (si < s.size()) {
        if (pi < tokens.size() && (tokens[pi].kind == One || (tokens[pi].kind == Literal && tokens[pi].ch == s[si]))) {
            ++pi;
            ++si;
        } else if (pi < tokens.size() && tokens[pi].kind == Any) {
            starP = pi++;
            starS = si;
        } else if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < tokens.size() && tokens[pi].kind == Any)
        ++pi;
    return pi == tokens.size();
}

} // namespace platform
