#include "data/UnDMQ.h"

// Placeholder until the dictionary lookup lands: texts come back trimmed, forms untouched.
QString Traduzir(const QString &text)
{
    int b = 0;
    int e = static_cast<int>(text.size());
    while (b < e && text.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

void TraduzirForm(QWidget *) {}
