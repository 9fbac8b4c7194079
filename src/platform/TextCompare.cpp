#include "platform/TextCompare.h"

#include <QList>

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

// Letters without accents and case: the first level of the pt_BR order.
QString baseLetters(QStringView s)
{
    if (isAscii(s))
        return s.toString().toCaseFolded();
    const QString d = s.toString().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

int sign(int v) { return (v > 0) - (v < 0); }

} // namespace

int compareNoCase(QStringView a, QStringView b)
{
    return sign(a.compare(b, Qt::CaseInsensitive));
}

int comparePtBr(QStringView a, QStringView b)
{
    if (int c = baseLetters(a).compare(baseLetters(b)))
        return sign(c);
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
